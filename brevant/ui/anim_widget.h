// LAnimWidget: an animation player. It plays an AGF file (mode 0, copied into memory) or one
// entry of an AGG group (mode 1) at one frame per 40 ms of the platform clock, looping or not,
// drawn at its top-left corner or with the animation's hot spot at (x, y). A non-looping
// animation unloads itself after its last frame and reports done until it is loaded again.
#pragma once

#include <cstdint>

#include "brevant/engine/images_agf.h"
#include "brevant/ui/widget.h"

inline constexpr uint32_t kAnimFrameDelayMs = 40;

class LAnimWidget : public LWidget {
 public:
  // Nothing loaded, not playing, loop off, use-hotspot off.
  LAnimWidget(int32_t x, int32_t y, int32_t w, int32_t h);
  ~LAnimWidget() override;

  // w and h from the animation; false when nothing is loaded.
  bool FitToImage() override;
  // DrawEx(buffer, 1).
  bool Draw(uint16_t* buffer) override;
  // False when nothing is loaded or hidden. With `advance` 1, playing and more than 40 ms since
  // the last frame: the time is stamped, the counter goes up by one and the animation advances;
  // with loop on the counter wraps to 0 at the frame count (the animation starting again), with
  // loop off reaching the frame count unloads the animation and sets done. A clock that reads
  // earlier than the last frame's time becomes that time. Then false when the counter has reached
  // the frame count; else the current frame at (x, y), or (x - hot spot x, y - hot spot y) with
  // use-hotspot, clipped to the screen; true.
  virtual bool DrawEx(uint16_t* buffer, int32_t advance);

  // Unloads first. A missing file: "%s no exists, please check" in the game log, done, false.
  // Mode 0: the AGF file copied into memory ("%s open error, please check" when it cannot be
  // opened). Mode 1: entry `index` of the AGG group ("open file %s error" and "%s open error,
  // please check" when the group cannot be opened or has no such entry). Another mode: false.
  // Then the first frame, the frame count, size and hot spot; loaded, not done; true.
  bool Load(const char* path, int32_t mode, int32_t index);
  // Playing, the last frame's time now.
  void Play();
  // Not playing; unloads.
  void Stop();
  void SetLoop(bool bLoop) { m_bLoop = bLoop; }
  void SetUseHotspot(bool bUseHotspot) { m_bUseHotspot = bUseHotspot; }
  bool IsDone() const { return m_bDone; }

  bool IsLoaded() const { return m_bLoaded; }
  bool IsPlaying() const { return m_bPlaying; }
  int32_t GetFrameCount() const { return m_nFrameCount; }
  int32_t GetFrameCounter() const { return m_nFrame; }
  int32_t GetHotspotX() const { return m_nHotX; }
  int32_t GetHotspotY() const { return m_nHotY; }
  uint32_t GetLastFrameTime() const { return m_nLastTime; }
  const AgfFrameView& GetFrame() const { return m_sAnim.sView; }

 private:
  void Unload();

  AgfAnim m_sAnim;
  ImageGroup m_sGroup;
  int32_t m_nFrameCount = 0;
  int32_t m_nAnimW = 0;
  int32_t m_nAnimH = 0;
  int32_t m_nHotX = 0;
  int32_t m_nHotY = 0;
  int32_t m_nFrame = 0;
  uint32_t m_nDelay = kAnimFrameDelayMs;
  uint32_t m_nLastTime = 0;
  bool m_bPlaying = false;
  bool m_bLoop = false;
  bool m_bDone = false;
  bool m_bLoaded = false;
  bool m_bUseHotspot = false;
};
