// The battle's on-screen message list: the last fifteen lines, each stamped with the game clock
// when it was added, rendered into an 800 x 300 overlay that is drawn over the lower half of the
// frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CMessageList {
 public:
  static constexpr int32_t kLines = 15;
  static constexpr int32_t kTextBytes = 200;
  static constexpr int32_t kOverlayWidth = 800;
  static constexpr int32_t kOverlayHeight = 300;

  struct Entry {
    char szText[kTextBytes];  // NUL-terminated
    uint32_t nTime;           // nGameTime when added
  };

  // Allocates the entries and the overlay (zeroed), then clears.
  CMessageList();

  // Every entry empty with time 0; next and count 0; the overlay cleared.
  void Clear();
  // Stores `text` (a null text, or one of 200 bytes or more, is ignored) in the slot `next` with
  // the game clock, advances the ring and renders.
  void AddLine(const char* text);
  // Redraws the overlay: transparent text, the newest line cyan and the others yellow, each as
  // "%d: %s" (time, text) at x 5, y = 20 x its slot; the text colour goes back to 0xFFFF. The
  // lines stay inside the overlay whatever the text attributes.
  void Render();
  // Copies the overlay to rows 300..599 of the 800 x 600 frame, skipping its pixels of 0.
  void Draw(uint16_t* frame) const;

  const Entry& EntryAt(int32_t slot) const { return entries_[static_cast<size_t>(slot)]; }
  int32_t Next() const { return next_; }
  int32_t Count() const { return count_; }
  const uint16_t* Overlay() const { return overlay_.data(); }

 private:
  std::vector<Entry> entries_;
  int32_t next_ = 0;
  int32_t count_ = 0;
  char line_[220] = {};
  std::vector<uint16_t> overlay_;
};

extern CMessageList gMessageList;
