// LButton: a push button with a caption and up to three pictures: its own (normal), one shown
// while pressed (state 101) and one while the mouse is inside (state 102). The two state pictures
// are plain widgets made on demand with the button's rectangle, owned, and moved with the button.
#pragma once

#include <cstdint>
#include <string>

#include "brevant/ui/widget.h"

class LButton : public LWidget {
 public:
  LButton(int32_t x, int32_t y, int32_t w, int32_t h, const std::string& caption);
  ~LButton() override;

  // Own values first, then the same call to both state pictures that exist; SetRect refuses a
  // negative size.
  bool SetRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
  bool SetX(int32_t x) override;
  bool SetY(int32_t y) override;
  // Nothing when hidden (false). Mouse inside: the mouse-inside picture (else the own one), then a
  // caption that is not empty at (x + 5, y + 5), transparent, in the renderer's current colour.
  // Pressed: the pressed picture (else the own one). Otherwise the own picture. True.
  bool Draw(uint16_t* buffer) override;
  // True when the caption is not empty; it shows nothing.
  virtual bool ShowTooltip();

  // 0 loads the button's own picture; 1 (pressed) and 2 (mouse inside) make the state's picture
  // widget when absent, with the button's current rectangle, and load the picture into it; other
  // states false.
  bool LoadStateImage(int32_t nState, const char* path);

  const std::string& GetCaption() const { return m_sCaption; }
  const LWidget* GetPressedImage() const { return m_pPressed; }
  const LWidget* GetInsideImage() const { return m_pInside; }

 private:
  std::string m_sCaption;
  LWidget* m_pPressed = nullptr;
  LWidget* m_pInside = nullptr;
};
