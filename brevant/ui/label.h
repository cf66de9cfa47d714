// LLabel: one text with "~" codes, drawn in white at font size 16 and placed in the label's
// rectangle by an alignment code: across digit (code / 10) and down digit (code % 10), each
// 0 (left or top), 1 (centred) or 2 (right or bottom). 0 is top-left, 11 centred, 22 bottom-right.
// The label's own font size (kept as given) enters only the alignment.
#pragma once

#include <cstdint>
#include <string>

#include "brevant/ui/widget.h"

class LLabel : public LWidget {
 public:
  LLabel(int32_t x, int32_t y, int32_t w, int32_t h, const std::string& text, int32_t nAlignment, int32_t nFontSize);

  // The picture; then a text that is not empty, with its codes, in white at (x + across offset,
  // y + down offset) at size 16, transparent; afterwards size 16 and white again. False when hidden.
  bool Draw(uint16_t* buffer) override;

  // Replaces the text and applies the stored alignment code again.
  bool SetText(const std::string& text);
  // An empty text: only the code is stored (false). Else the text is measured at the label's font
  // size: across 0 -> 0, 1 -> (w - text width) / 2, 2 -> w - text width; down 0 -> 0,
  // 1 -> (h - font size) / 2, 2 -> h - font size. A digit other than 0..2 makes its offset 0 and
  // gives false without storing the code; else the code is stored, true.
  bool SetAlignment(int32_t nAlignment);

  const std::string& GetText() const { return m_sText; }
  int32_t GetAlignment() const { return m_nAlignment; }
  int32_t GetFontSize() const { return m_nFontSize; }
  int32_t GetAcrossOffset() const { return m_nAcross; }
  int32_t GetDownOffset() const { return m_nDown; }

 private:
  std::string m_sText;
  int32_t m_nFontSize;
  int32_t m_nAlignment = 0;
  int32_t m_nAcross = 0;
  int32_t m_nDown = 0;
};
