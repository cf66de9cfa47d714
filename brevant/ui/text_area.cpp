/*
 * Keeps a text as one string and splits it at the newlines only while drawing, on top of the
 * picture that LWidget::Draw paints. The setters just store values, so a change shows at the next
 * Draw.
 */
#include "brevant/ui/text_area.h"

#include "brevant/engine/pixels.h"
#include "brevant/engine/text.h"

LTextArea::LTextArea(int32_t x, int32_t y, int32_t w, int32_t h, int32_t nLineSpacing, int32_t nLeftMargin,
                     int32_t nTopMargin, int32_t nFontSize)
    : LWidget(x, y, w, h), m_nLineSpacing(nLineSpacing), m_nLeftMargin(nLeftMargin), m_nTopMargin(nTopMargin) {
  if (!SetFontSize(nFontSize)) {
    m_nFontSize = 16;
  }
}

bool LTextArea::SetFontSize(int32_t nFontSize) {
  if (nFontSize != 8 && nFontSize != 16 && nFontSize != 24) {
    return false;
  }
  m_nFontSize = nFontSize;
  return true;
}

bool LTextArea::SetText(const char* text) {
  if (text == nullptr) {
    return false;
  }
  m_sText = text;
  return true;
}

bool LTextArea::SetTextString(const std::string& text) {
  m_sText = text;
  return true;
}

bool LTextArea::Draw(uint16_t* buffer) {
  if (!LWidget::Draw(buffer)) {
    return false;
  }
  fnSetTextAttr(kTextAttrFontSize, m_nFontSize);
  // The colour set here stays in force for later text drawing, which is why it goes back to 0xFFFF
  // after the last line.
  fnSetTextAttr(kTextAttrColour, fnMakePixelRGB(128, 77, 22));
  const int32_t nLeft = m_nX + m_nLeftMargin;
  int32_t nTop = m_nY + m_nTopMargin;
  size_t start = 0;
  while (start < m_sText.size()) {
    const size_t end = m_sText.find('\n', start);
    if (end == std::string::npos) {
      fnDrawString(nLeft, nTop, m_sText.substr(start).c_str(), buffer);
      break;
    }
    fnDrawString(nLeft, nTop, m_sText.substr(start, end - start).c_str(), buffer);
    nTop += m_nLineSpacing;
    // Steps over the newline. For "a\nb\n" start goes 0, 2, 4, and 4 is the size, so no empty
    // third line is drawn.
    start = end + 1;
  }
  fnSetTextAttr(kTextAttrColour, 0xFFFF);
  return true;
}
