/*
 * Keeps child widgets in a packed array and forwards drawing, mouse records and messages to them
 * in index order, so later children paint over earlier ones. Entries below the count are not null,
 * because adding refuses null and removal closes the gap. Inserting or removing shifts the indices
 * of the children behind, which matters to code that finds them through GetChild.
 */
#include "brevant/ui/panel.h"

LPanel::LPanel(int32_t x, int32_t y, int32_t w, int32_t h) : LWidget(x, y, w, h) {}

// Each child must come from new and be held only once, since a widget added twice would be deleted
// twice.
LPanel::~LPanel() {
  for (int32_t i = 0; i < m_nChildCount; ++i) {
    delete m_apChildren[i];
    m_apChildren[i] = nullptr;
  }
  m_nChildCount = 0;
}

bool LPanel::SetX(int32_t x) {
  // The change is computed before m_nX is overwritten: moving the panel from 100 to 130 takes a
  // child at 110 to 140.
  const int32_t dx = x - m_nX;
  for (int32_t i = 0; i < m_nChildCount; ++i) {
    if (m_apChildren[i] != nullptr) {
      m_apChildren[i]->SetX(m_apChildren[i]->GetX() + dx);
    }
  }
  m_nX = x;
  return true;
}

bool LPanel::SetY(int32_t y) {
  const int32_t dy = y - m_nY;
  for (int32_t i = 0; i < m_nChildCount; ++i) {
    if (m_apChildren[i] != nullptr) {
      m_apChildren[i]->SetY(m_apChildren[i]->GetY() + dy);
    }
  }
  m_nY = y;
  return true;
}

bool LPanel::Draw(uint16_t* buffer) {
  if (!m_bVisible) {
    return false;
  }
  LWidget::Draw(buffer);
  for (int32_t i = 0; i < m_nChildCount; ++i) {
    if (m_apChildren[i] != nullptr) {
      m_apChildren[i]->Draw(buffer);
    }
  }
  return true;
}

bool LPanel::HandleMouse(const MouseRecord& record) {
  if (!m_bVisible) {
    return false;
  }
  // The result is not used: children get the record even when it lies outside the panel, so a list
  // box, for example, can drop its hovered row.
  LWidget::HandleMouse(record);
  for (int32_t i = 0; i < m_nChildCount; ++i) {
    if (m_apChildren[i] != nullptr) {
      m_apChildren[i]->HandleMouse(record);
    }
  }
  return true;
}

bool LPanel::SetMessage(int32_t message) {
  for (int32_t i = 0; i < m_nChildCount; ++i) {
    if (m_apChildren[i] != nullptr) {
      m_apChildren[i]->SetMessage(message);
    }
  }
  return true;
}

bool LPanel::AddChild(LWidget* pChild) {
  if (pChild == nullptr || m_nChildCount >= kPanelMaxChildren) {
    return false;
  }
  m_apChildren[m_nChildCount++] = pChild;
  // A child built at x 10 for a panel at 200 ends up at 210. Adding a removed child again would
  // shift it a second time.
  pChild->SetX(pChild->GetX() + m_nX);
  pChild->SetY(pChild->GetY() + m_nY);
  return true;
}

bool LPanel::InsertChildAt(int32_t index, LWidget* pChild) {
  if (index < 0 || index >= m_nChildCount || pChild == nullptr || m_nChildCount >= kPanelMaxChildren) {
    return false;
  }
  // Copying from the end down moves each pointer before its slot is overwritten; the capacity test
  // above guarantees the extra slot.
  for (int32_t i = m_nChildCount; i > index; --i) {
    m_apChildren[i] = m_apChildren[i - 1];
  }
  // The child is not moved here, so it must already be in screen coordinates.
  m_apChildren[index] = pChild;
  ++m_nChildCount;
  return true;
}

bool LPanel::RemoveChildAt(int32_t index, bool bDelete) {
  if (index < 0 || index >= m_nChildCount || m_apChildren[index] == nullptr) {
    return false;
  }
  // Without bDelete the caller becomes the owner of the child, which keeps its screen coordinates.
  if (bDelete) {
    delete m_apChildren[index];
  }
  for (int32_t i = index; i + 1 < m_nChildCount; ++i) {
    m_apChildren[i] = m_apChildren[i + 1];
  }
  // After the shift the last slot holds a duplicate pointer, or the removed one, so it is cleared.
  m_apChildren[--m_nChildCount] = nullptr;
  return true;
}

bool LPanel::RemoveChild(LWidget* pChild, bool bDelete) {
  for (int32_t i = 0; i < m_nChildCount; ++i) {
    if (m_apChildren[i] == pChild) {
      // Returning at the first match means the loop does not go on over the shifted indices.
      return RemoveChildAt(i, bDelete);
    }
  }
  return false;
}

bool LPanel::RemoveAll(bool bDelete) {
  // Going from last to first leaves nothing to shift; counting upwards would skip the child that
  // moves into each freed place.
  for (int32_t i = m_nChildCount - 1; i >= 0; --i) {
    RemoveChildAt(i, bDelete);
  }
  return true;
}

LWidget* LPanel::GetChild(int32_t index) const {
  if (index < 0 || index >= m_nChildCount) {
    return nullptr;
  }
  return m_apChildren[index];
}
