/*
 * Keeps recent battle messages in a ring and a ready-drawn picture of them. AddLine writes a slot,
 * moves the ring on and calls Render, which redraws the whole picture; Draw then only blits it, so
 * a frame costs no text drawing. Pixels of 0 mean "nothing here" to the blit, which is why
 * clearing fills with 0.
 */
#include "brevant/engine/message_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/pixels.h"
#include "brevant/engine/text.h"

CMessageList gMessageList;

CMessageList::CMessageList() : entries_(kLines), overlay_(static_cast<size_t>(kOverlayWidth) * kOverlayHeight, 0) {
  Clear();
}

void CMessageList::Clear() {
  for (Entry& e : entries_) {
    e.szText[0] = 0;
    e.nTime = 0;
  }
  next_ = 0;
  count_ = 0;
  std::fill(overlay_.begin(), overlay_.end(), uint16_t{0});
}

void CMessageList::AddLine(const char* text) {
  if (text == nullptr) return;
  // The search stops at 200 bytes, so the longest text stored has 199 characters and its NUL.
  const size_t length = strnlen(text, kTextBytes);
  if (length >= static_cast<size_t>(kTextBytes)) return;
  Entry& e = entries_[static_cast<size_t>(next_)];
  std::memcpy(e.szText, text, length + 1);
  e.nTime = nGameTime;
  next_ = (next_ + 1) % kLines;
  count_ = count_ + 1 < kLines ? count_ + 1 : kLines;
  Render();
}

void CMessageList::Render() {
  std::fill(overlay_.begin(), overlay_.end(), uint16_t{0});
  fnSetTextAttr(kTextAttrTransparent, 1);
  const uint16_t newest = fnMakePixelRGB(0, 255, 255);
  const uint16_t older = fnMakePixelRGB(255, 255, 0);
  // Adding kLines - 1 steps back without a negative remainder: next_ 0 gives slot 14.
  int32_t slot = (next_ + kLines - 1) % kLines;
  for (int32_t i = 0; i < count_; ++i) {
    const Entry& e = entries_[static_cast<size_t>(slot)];
    fnSetTextAttr(kTextAttrColour, i == 0 ? newest : older);
    std::snprintf(line_, sizeof line_, "%d: %s", static_cast<int32_t>(e.nTime), e.szText);
    // The slot, not the line's age, gives the row. The overlay is 300 rows high: the text is
    // clipped to it (drawn as into a whole frame it would run past the overlay's end).
    fnDrawStringInBuffer(5, 20 * slot, line_, overlay_.data(), kOverlayHeight);
    slot = (slot + kLines - 1) % kLines;
  }
  fnSetTextAttr(kTextAttrColour, 0xFFFF);
}

void CMessageList::Draw(uint16_t* frame) const {
  fnBlitKeyed(0, 300, kOverlayWidth, kOverlayHeight, overlay_.data(), frame);
}
