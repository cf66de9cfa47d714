/*
 * Places one text inside a rectangle. The offsets are worked out when the text or the alignment is
 * set, and Draw only adds them to the current position, so moving the label needs no new
 * measurement. They depend on the width and height at that moment, so a change of size shows only
 * after the next SetAlignment or SetText.
 */
#include "brevant/ui/label.h"

#include "brevant/engine/text.h"

namespace {

constexpr int32_t kLabelColour = 0xFFFF;  // white in both pixel layouts
constexpr int32_t kLabelDrawSize = 16;

}  // namespace

LLabel::LLabel(int32_t x, int32_t y, int32_t w, int32_t h, const std::string& text, int32_t nAlignment,
               int32_t nFontSize)
    : LWidget(x, y, w, h), m_sText(text), m_nFontSize(nFontSize) {
  // This runs after the members are initialised because the measurement reads the text and the
  // font size.
  SetAlignment(nAlignment);
}

bool LLabel::SetText(const std::string& text) {
  m_sText = text;
  SetAlignment(m_nAlignment);
  return true;
}

bool LLabel::SetAlignment(int32_t nAlignment) {
  if (m_sText.empty()) {
    // With no text there is nothing to measure; the code is kept unchecked, and SetText applies it
    // once text arrives.
    m_nAlignment = nAlignment;
    return false;
  }
  int32_t nTextW = 0;
  int32_t nTextH = 0;
  fnMeasureCodedString(m_sText.c_str(), m_nFontSize, &nTextW, &nTextH);
  bool bValid = true;
  // Code 21 means right and centred down: with w 100, h 30, a text width of 40 and font size 16,
  // the offsets are 60 and 7.
  switch (nAlignment / 10) {
    case 0: m_nAcross = 0; break;
    // A text wider than the label gets a negative offset and overhangs both sides: width 140 in
    // 100 gives -20.
    case 1: m_nAcross = (m_nW - nTextW) / 2; break;
    case 2: m_nAcross = m_nW - nTextW; break;
    default:
      m_nAcross = 0;
      bValid = false;
      break;
  }
  switch (nAlignment % 10) {
    case 0: m_nDown = 0; break;
    case 1: m_nDown = (m_nH - m_nFontSize) / 2; break;
    case 2: m_nDown = m_nH - m_nFontSize; break;
    default:
      m_nDown = 0;
      bValid = false;
      break;
  }
  if (bValid) {
    m_nAlignment = nAlignment;
  }
  return bValid;
}

bool LLabel::Draw(uint16_t* buffer) {
  if (!LWidget::Draw(buffer)) {
    return false;
  }
  if (!m_sText.empty()) {
    fnSetTextAttr(kTextAttrColour, kLabelColour);
    fnDrawCodedString(m_nX + m_nAcross, m_nY + m_nDown, m_sText.c_str(), buffer, 1, kLabelDrawSize);
    fnSetTextAttr(kTextAttrFontSize, kLabelDrawSize);
    fnSetTextAttr(kTextAttrColour, kLabelColour);
  }
  return true;
}
