/*
 * Shows a scrolling window over a text whose even lines are displayed and whose odd lines hold
 * values. HandleMouse turns the pointer position into a row and an entry, GetSelectedValue reads
 * that entry's value line, and Draw both steps the automatic scrolling and paints. The text stays
 * one string, and Line searches it from the start on each call. The listener at the end connects a
 * pair of buttons to Scroll and SetScrollMode.
 */
#include "brevant/ui/list_box.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "brevant/engine/pixels.h"
#include "brevant/engine/text.h"
#include "platform/clock.h"

namespace {

constexpr uint32_t kScrollStepMs = 100;
constexpr uint16_t kHoverColour = 0x0F50;
constexpr int32_t kTextLeft = 5;
constexpr int32_t kTextHeight = 16;

}  // namespace

LListBox::LListBox(int32_t x, int32_t y, int32_t w, int32_t nRows, int32_t nRowHeight, int32_t nFontSize)
    : LWidget(x, y, w, 0), m_nRows(std::max(nRows, 0)), m_nRowHeight(std::max(nRowHeight, 0)) {
  if (m_nRowHeight == 0) {
    m_nRows = 0;
  }
  // The product is taken in 64 bits and capped, since it can exceed 32: 100000 rows of 100000
  // pixels give INT32_MAX.
  SetH(static_cast<int32_t>(std::min<int64_t>(int64_t{m_nRows} * m_nRowHeight, INT32_MAX)));
  if (!SetFontSize(nFontSize)) {
    m_nFontSize = 16;
  }
}

bool LListBox::SetFontSize(int32_t nFontSize) {
  if (nFontSize != 8 && nFontSize != 16 && nFontSize != 24) {
    return false;
  }
  m_nFontSize = nFontSize;
  return true;
}

// With 10 entries and 4 rows the top stays within 0..6. When all entries fit, the inner max turns
// a negative difference into 0, because std::clamp needs a lower bound that is not above the upper
// one.
void LListBox::ClampTop() { m_nTop = std::clamp(m_nTop, 0, std::max(m_nCount - m_nRows, 0)); }

bool LListBox::SetText(const std::string& text) {
  m_sText = text;
  // A value line counts only with its line feed: "A\n1\nB\n2" has three of them and gives one
  // entry.
  m_nCount = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n') / 2);
  ClampTop();
  // Both indices referred to the old text, so they are dropped until the next mouse record.
  m_nHovered = -1;
  m_nSelected = -1;
  return true;
}

void LListBox::Scroll(int32_t nMode) {
  if (nMode == 0) {
    --m_nTop;
  } else if (nMode == 1) {
    ++m_nTop;
  }
  ClampTop();
}

void LListBox::SetScrollMode(int32_t nMode) {
  m_nScrollMode = nMode;
  m_nScrollTime = plat::MediaTime();
}

std::string LListBox::Line(int32_t index) const {
  size_t start = 0;
  for (int32_t i = 0; i < index; ++i) {
    const size_t end = m_sText.find('\n', start);
    if (end == std::string::npos) {
      return {};
    }
    start = end + 1;
  }
  const size_t end = m_sText.find('\n', start);
  return m_sText.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int32_t LListBox::GetSelectedValue() const {
  if (m_nSelected < 0) {
    return -1;
  }
  // atoi's reading, held to 32 bits.
  const std::string value = Line(m_nSelected * 2 + 1);
  // A value line that does not begin with a number reads as 0.
  const long long n = std::strtoll(value.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

bool LListBox::HandleMouse(const MouseRecord& record) {
  if (!m_bVisible) {
    return false;
  }
  // The scroll buttons start the auto-scroll on a press; a press that became a drag and ended off
  // its button brings that button no event, so the list itself stops it once no button is held.
  if (record.button == 0 && (m_nScrollMode == 0 || m_nScrollMode == 1)) {
    m_nScrollMode = -1;
  }
  // The differences are taken in 64 bits because subtracting two 32-bit coordinates can overflow.
  const int64_t dx = int64_t{record.x} - m_nX;
  const int64_t dy = int64_t{record.y} - m_nY;
  m_nHovered = -1;
  m_nSelected = -1;
  if (dx < 0 || dx > m_nW || dy < 0 || dy > m_nH) {
    return false;
  }
  if (m_nRowHeight > 0) {
    const int64_t row = dy / m_nRowHeight;
    // The bottom edge counts as inside, so with 4 rows of 20 pixels a dy of 80 gives row 4, which
    // is turned away here. Since the top index is clamped, these two tests also keep top + row
    // below the count: 10 entries, top 6 and row 3 select entry 9.
    if (row < m_nCount && row < m_nRows) {
      m_nHovered = static_cast<int32_t>(row);
      m_nSelected = m_nTop + m_nHovered;
    }
  }
  return true;
}

bool LListBox::Draw(uint16_t* buffer) {
  if (!m_bVisible) {
    return false;
  }
  if (m_nScrollMode == 0 || m_nScrollMode == 1) {
    const uint32_t now = plat::MediaTime();
    // The unsigned difference stays right when the 32-bit clock wraps past zero. At most one step
    // is made per draw, before painting, so this draw already shows the new top.
    if (now - m_nScrollTime > kScrollStepMs) {
      Scroll(m_nScrollMode);
      m_nScrollTime = now;
    }
  }
  LWidget::Draw(buffer);
  if (m_nCount == 0 || m_nRows == 0) {
    return true;
  }
  if (m_nHovered >= 0 && m_nHovered < m_nRows && m_nHovered < m_nCount) {
    const int32_t top = m_nY + m_nHovered * m_nRowHeight;
    // The band is blended before the text is drawn, so the text keeps its full colour.
    fnBlendRectHalf(m_nX, top, m_nX + m_nW, top + m_nRowHeight, kHoverColour, buffer);
  }
  fnSetTextAttr(kTextAttrTransparent, 1);
  fnSetTextAttr(kTextAttrFontSize, m_nFontSize);
  fnSetTextAttr(kTextAttrColour, fnMakePixelRGB(128, 77, 22));
  for (int32_t i = m_nTop; i < m_nTop + m_nRows && i < m_nCount; ++i) {
    // Centring uses the fixed height of 16 whatever the font size: a row height of 24 puts the
    // text 4 pixels below the top of its row.
    const int32_t y = m_nY + (i - m_nTop) * m_nRowHeight + (m_nRowHeight - kTextHeight) / 2;
    fnDrawString(m_nX + kTextLeft, y, Line(i * 2).c_str(), buffer);
  }
  fnSetTextAttr(kTextAttrColour, 0xFFFF);
  return true;
}

// The pointer is kept and used on later events, so the list must outlive them.
LListScrollListener::LListScrollListener(LListBox* pList, int32_t nMode) : m_pList(pList), m_nMode(nMode) {}

bool LListScrollListener::OnDown(const MouseRecord& record) {
  if (m_pList == nullptr) {
    return false;
  }
  m_pList->SetScrollMode(record.button != 0 ? m_nMode : -1);
  return true;
}

bool LListScrollListener::OnClick(const MouseRecord&) {
  if (m_pList == nullptr) {
    return false;
  }
  // A press shorter than the 100 ms step may end before Draw scrolls at all, so the click itself
  // moves the list by one.
  m_pList->Scroll(m_nMode);
  m_pList->SetScrollMode(-1);
  return true;
}

bool LListScrollListener::OnEnter(const MouseRecord&) {
  if (m_pList == nullptr) {
    return false;
  }
  m_pList->SetScrollMode(-1);
  return true;
}

bool LListScrollListener::OnLeave(const MouseRecord&) {
  if (m_pList == nullptr) {
    return false;
  }
  m_pList->SetScrollMode(-1);
  return true;
}
