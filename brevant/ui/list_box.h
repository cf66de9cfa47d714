// LListBox: a list of entries of two "\n"-terminated lines each (the text shown, then a value),
// `rows` rows of `row height` pixels from the top index. The hovered row and the selection follow
// the mouse: the selection is the entry under the pointer. A scroll mode (-1 none, 0 up, 1 down)
// steps the top index once every 100 ms of the platform clock while the list is drawn. A list with
// a row height of 0 has no rows. The list's own HandleMouse runs no state machine, so a list's
// listener is never called.
//
// LListScrollListener drives a list from the up (mode 0) and down (mode 1) buttons beside it.
#pragma once

#include <cstdint>
#include <string>

#include "brevant/ui/widget.h"

class LListBox : public LWidget {
 public:
  // Height rows x row height; negative rows or row height count as 0, and a row height of 0
  // leaves no rows. Empty text, top 0, no hovered row, no selection, scroll mode -1; the font size
  // through SetFontSize, 16 when it refuses.
  LListBox(int32_t x, int32_t y, int32_t w, int32_t nRows, int32_t nRowHeight, int32_t nFontSize);

  // False when hidden. A scroll mode 0 or 1 with more than 100 ms since its time: Scroll and a new
  // time. The picture; with entries and rows, the hovered row's band blended half and half with the
  // raw pixel 0x0F50, then each visible entry's first line at (x + 5, y + row x row height +
  // (row height - 16) / 2), transparent, at the list's font size, in RGB (128, 77, 22); white after.
  bool Draw(uint16_t* buffer) override;
  // False when hidden. With (dx, dy) the record less (x, y), inside when 0 <= dx <= w and
  // 0 <= dy <= h: row = dy / row height; a row below the count and the rows is hovered and selects
  // top + row, any other leaves neither; true. Outside: neither, false.
  bool HandleMouse(const MouseRecord& record) override;

  // Replaces the entries (count = number of "\n" / 2), clamps the top index to 0..count - rows
  // (0 when all fit), no hovered row and no selection; true.
  bool SetText(const std::string& text);
  // 0 up one, 1 down one, clamped as in SetText.
  void Scroll(int32_t nMode);
  // Stores the mode (-1 stops) and stamps the time.
  void SetScrollMode(int32_t nMode);
  // 8, 16 or 24; false for any other size.
  bool SetFontSize(int32_t nFontSize);
  // The decimal value of the selected entry's second line; -1 when nothing is selected.
  int32_t GetSelectedValue() const;
  void ClearSelection() { m_nSelected = -1; }

  const std::string& GetText() const { return m_sText; }
  int32_t GetTopIndex() const { return m_nTop; }
  int32_t GetEntryCount() const { return m_nCount; }
  int32_t GetRows() const { return m_nRows; }
  int32_t GetRowHeight() const { return m_nRowHeight; }
  int32_t GetHoveredRow() const { return m_nHovered; }
  int32_t GetSelectedIndex() const { return m_nSelected; }
  int32_t GetScrollMode() const { return m_nScrollMode; }
  int32_t GetFontSize() const { return m_nFontSize; }

 private:
  void ClampTop();
  // Line `index` (from 0) of the text without its "\n"; empty past the end.
  std::string Line(int32_t index) const;

  std::string m_sText;
  int32_t m_nRows;
  int32_t m_nRowHeight;
  int32_t m_nTop = 0;
  int32_t m_nCount = 0;
  int32_t m_nFontSize = 16;
  int32_t m_nHovered = -1;
  int32_t m_nSelected = -1;
  int32_t m_nScrollMode = -1;
  uint32_t m_nScrollTime = 0;
};

// OnDown starts automatic scrolling in its mode while the record's button is held, and stops it
// when the button is already released (a release outside straight after the press comes as a
// down); OnClick scrolls once and stops; OnEnter and OnLeave stop. Each gives false without a
// list. The list is not owned.
class LListScrollListener : public LWidgetListener {
 public:
  LListScrollListener(LListBox* pList, int32_t nMode);
  bool OnDown(const MouseRecord& record) override;
  bool OnClick(const MouseRecord& record) override;
  bool OnEnter(const MouseRecord& record) override;
  bool OnLeave(const MouseRecord& record) override;

 private:
  LListBox* m_pList;
  int32_t m_nMode;
};
