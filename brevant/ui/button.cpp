/*
 * Draws a button from its own picture or from one of two optional widgets, chosen by m_nState.
 * LoadStateImage creates those widgets when first needed, and the position setters keep them on
 * the button's rectangle, since each draws at its own coordinates.
 */
#include "brevant/ui/button.h"

#include "brevant/engine/text.h"

LButton::LButton(int32_t x, int32_t y, int32_t w, int32_t h, const std::string& caption)
    : LWidget(x, y, w, h), m_sCaption(caption) {}

LButton::~LButton() {
  // A state whose picture was never requested still has a null pointer, which delete accepts.
  delete m_pPressed;
  delete m_pInside;
}

bool LButton::SetRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  // The test comes before any assignment, so a refused call leaves the button and its state
  // pictures where they were.
  if (w < 0 || h < 0) {
    return false;
  }
  m_nX = x;
  m_nY = y;
  m_nW = w;
  m_nH = h;
  for (LWidget* p : {m_pPressed, m_pInside}) {
    if (p != nullptr) {
      p->SetRect(x, y, w, h);
    }
  }
  return true;
}

bool LButton::SetX(int32_t x) {
  m_nX = x;
  for (LWidget* p : {m_pPressed, m_pInside}) {
    if (p != nullptr) {
      p->SetX(x);
    }
  }
  return true;
}

bool LButton::SetY(int32_t y) {
  m_nY = y;
  for (LWidget* p : {m_pPressed, m_pInside}) {
    if (p != nullptr) {
      p->SetY(y);
    }
  }
  return true;
}

bool LButton::Draw(uint16_t* buffer) {
  if (!m_bVisible) {
    return false;
  }
  if (m_nState == kWidgetInside) {
    if (m_pInside != nullptr) {
      m_pInside->Draw(buffer);
    } else {
      LWidget::Draw(buffer);
    }
    // The caption comes after the picture so that it lies on top.
    if (!m_sCaption.empty()) {
      fnSetTextAttr(kTextAttrTransparent, 1);
      fnDrawString(m_nX + 5, m_nY + 5, m_sCaption.c_str(), buffer);
    }
  } else if (m_nState == kWidgetPressed) {
    if (m_pPressed != nullptr) {
      m_pPressed->Draw(buffer);
    } else {
      LWidget::Draw(buffer);
    }
  } else {
    LWidget::Draw(buffer);
  }
  // The results of the picture draws are not used; true says only that the button is visible.
  return true;
}

bool LButton::ShowTooltip() { return !m_sCaption.empty(); }

bool LButton::LoadStateImage(int32_t nState, const char* path) {
  // Pointing at the member itself lets both states share the creation code below and store the new
  // widget in the right place.
  LWidget** ppTarget = nullptr;
  if (nState == 0) {
    return LoadImage(path);
  }
  if (nState == 1) {
    ppTarget = &m_pPressed;
  } else if (nState == 2) {
    ppTarget = &m_pInside;
  } else {
    return false;
  }
  if (*ppTarget == nullptr) {
    *ppTarget = new LWidget(m_nX, m_nY, m_nW, m_nH);
  }
  return (*ppTarget)->LoadImage(path);
}
