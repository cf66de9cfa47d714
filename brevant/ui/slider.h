// LSlider: a value between a minimum and a maximum in `range` thumb steps (position 0..range),
// with an optional thumb widget (owned). A press (a down event) sets the position from where it
// fell, a drag carries it along and its release, on the slider or off it, is the click that
// applies it. The slider draws no picture of its own, only the thumb, or without one a bar 10
// pixels wide of the raw pixel value 0x00FF. A range of 0, a maximum equal to the minimum and a
// thumb as wide as the slider leave nothing to divide by: the position is 0 then.
#pragma once

#include <cstdint>

#include "brevant/ui/widget.h"

class LSlider : public LWidget {
 public:
  // Position 0, no thumb.
  LSlider(int32_t x, int32_t y, int32_t w, int32_t h, int32_t nMinimum, int32_t nMaximum, int32_t nRange);
  ~LSlider() override;

  // Thumb x = x + position x w / range. No thumb: the bar over the slider's height at that x.
  // A thumb: that x held to x + w - thumb width at most, the thumb moved there (at the slider's y)
  // and drawn. False when hidden.
  bool Draw(uint16_t* buffer) override;
  // False when hidden. With tw the thumb's width (10 without a thumb), the track w - tw wide and
  // dx the record's x less x:
  // - the slider's state machine, then the thumb's; the release that ends a drag first sets
  //   position = range x dx / (w - tw) with dx held to 0 .. w - tw, and a release off the slider
  //   (no event in the state machine) is a click all the same, so that the listener's OnClick
  //   applies the value where the drag ended;
  // - while dragging (state 104), the position follows dx held to 0 .. w - tw; true;
  // - on a down event, with dy the record's y less y: false when dx < 0, dy < 0, dx >= w or
  //   dy > h; else position = range x min(w - tw, dx) / (w - tw); true;
  // - any other record: true.
  bool HandleMouse(const MouseRecord& record) override;
  // True.
  bool SetMessage(int32_t message) override;

  // False for null; else the slider owns it (a previous thumb is deleted).
  bool SetThumb(LWidget* pThumb);
  // minimum + (maximum - minimum) x position / range.
  int32_t GetValue() const;
  // False outside minimum..maximum; else position = (value - minimum) x range / (maximum - minimum).
  bool SetValue(int32_t nValue);

  int32_t GetPosition() const { return m_nPosition; }
  const LWidget* GetThumb() const { return m_pThumb; }

 private:
  // The position for a pointer at x (see HandleMouse); bHeldToTrack holds dx to 0 .. w - tw.
  void PlaceAt(int32_t x, bool bHeldToTrack);

  int32_t m_nMinimum;
  int32_t m_nMaximum;
  int32_t m_nRange;
  int32_t m_nPosition = 0;
  LWidget* m_pThumb = nullptr;
};
