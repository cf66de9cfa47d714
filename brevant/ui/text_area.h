// LTextArea: lines of text separated by "\n", drawn from the first at (x + left margin,
// y + top margin + k x line spacing) in RGB (128, 77, 22) at the area's font size (8, 16 or 24;
// anything but 24 draws at 16). A last line without "\n" is drawn when it is not empty. Lines are
// not clipped to the area's height.
#pragma once

#include <cstdint>
#include <string>

#include "brevant/ui/widget.h"

class LTextArea : public LWidget {
 public:
  // Empty text; the font size through SetFontSize, 16 when it refuses.
  LTextArea(int32_t x, int32_t y, int32_t w, int32_t h, int32_t nLineSpacing, int32_t nLeftMargin, int32_t nTopMargin,
            int32_t nFontSize);

  // The picture, then the lines; the colour is white again afterwards. False when hidden.
  bool Draw(uint16_t* buffer) override;

  // False for null; else replaces the text.
  bool SetText(const char* text);
  // Replaces the text (a wrapped text, for one).
  bool SetTextString(const std::string& text);
  // 8, 16 or 24; false for any other size.
  bool SetFontSize(int32_t nFontSize);
  // The left margin (callers wrap a text to w - 2 x margin).
  int32_t GetMargin() const { return m_nLeftMargin; }

  const std::string& GetText() const { return m_sText; }
  int32_t GetFontSize() const { return m_nFontSize; }

 private:
  std::string m_sText;
  int32_t m_nFontSize = 16;
  int32_t m_nLineSpacing;
  int32_t m_nLeftMargin;
  int32_t m_nTopMargin;
};
