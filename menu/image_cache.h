// The menu canvas's store of AGF animations: 100 image slots filled by file name on first use
// and replaced round robin (the oldest loaded first), and 1024 movie slots, each playing an
// animation from the image slots against the tick count (plat::TickCount).
//
// An AgfAnim handed out by GetImage or AdvanceMovie is valid only until the next call into the
// cache (a later lookup may close it to load another name): use it at once, never keep it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/common/agf.h"

constexpr int32_t kImageSlots = 100;
constexpr int32_t kMovieSlots = 1024;
constexpr size_t kImageNameSize = 1024;  // file names of at most 1023 bytes

namespace movie_loop {
constexpr int32_t kLoop = 0;      // after the last frame comes the first
constexpr int32_t kHoldLast = 1;  // stays on the last frame
constexpr int32_t kOnce = 2;      // plays once, then the slot stops
constexpr int32_t kFree = 3;      // the slot is free
}  // namespace movie_loop

namespace movie_control {
constexpr int32_t kPlaying = 1;
constexpr int32_t kStopped = 2;  // draws nothing
constexpr int32_t kRewind = 3;   // asked for: back to the first frame, playing
constexpr int32_t kNew = 4;      // rewound at its first draw
}  // namespace movie_control

// A slot idle for longer than this many milliseconds starts again at its first frame instead of
// catching up.
constexpr uint32_t kMovieRestartMs = 10000;

struct MovieSlot {
  char name[kImageNameSize];  // AGF file name of the animation
  int32_t interval;           // milliseconds per frame (1000 / frames per second, at least 1)
  int32_t firstFrame;
  int32_t frame;      // current frame
  uint32_t lastTick;  // tick count up to which frames were advanced
  int32_t loopMode;   // movie_loop
  int32_t control;    // movie_control
};

class CImageCache {
 public:
  CImageCache();   // every image slot empty, every movie slot free
  ~CImageCache();  // closes the images
  CImageCache(const CImageCache&) = delete;
  CImageCache& operator=(const CImageCache&) = delete;

  // The animation of that file name (compared byte for byte), opened and decoded to its first
  // frame when not yet held. False for a null, empty or over-long name, a null `out`, or a file
  // that cannot be opened (every slot then stays as it was, and so does the replacement order).
  bool GetImage(const char* name, AgfAnim** out);

  // Takes the first free movie slot for the animation `name`, at `startFrame`, playing `fps`
  // frames a second. False for a null, empty or over-long name, a rate of 0 or below, or when
  // all 1024 slots are taken.
  bool AddMovie(const char* name, int32_t* id, int32_t startFrame, int32_t fps, int32_t loopMode);
  // Frees the slot. False for an id outside 0..1023.
  bool FreeMovie(int32_t id);
  // Stores a control (movie_control); rewinding and stopping both go back to the first frame,
  // a rewind then plays. The frame clock restarts now. False for an id outside 0..1023.
  bool ControlMovie(int32_t id, int32_t control);
  // Moves the slot on by the frames due since it last advanced and gives its animation showing
  // the frame to draw. False (nothing to draw) for a bad id, a free or stopped slot, or an
  // animation that cannot be loaded.
  bool AdvanceMovie(int32_t id, AgfAnim** out);

  // The slot's record, or null for an id outside 0..1023.
  const MovieSlot* Movie(int32_t id) const;
  // The file name held by image slot i ("" when empty), or null outside 0..99.
  const char* ImageSlotName(int32_t i) const;

 private:
  bool ValidMovie(int32_t id) const { return id >= 0 && id < kMovieSlots; }
  static void SetControl(MovieSlot& slot, int32_t control, uint32_t now);
  void AdvanceFrames(MovieSlot& slot, uint32_t rounds, AgfAnim* anim);

  int32_t next;  // the image slot to replace next
  char names[kImageSlots][kImageNameSize];
  AgfAnim images[kImageSlots];
  MovieSlot movies[kMovieSlots];
};
