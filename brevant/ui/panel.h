// LPanel: a container of up to 1024 widgets, owned and deleted with it. Children are built with
// coordinates relative to the panel: AddChild moves a child by the panel's position, after which it
// lives in screen coordinates. Moving the panel (SetX, SetY, and through them SetCenter, SetPos and
// SetRect) moves every child by the same amount. The battle code finds a panel's parts by their
// indices (GetChild).
#pragma once

#include <array>
#include <cstdint>

#include "brevant/ui/widget.h"

inline constexpr int32_t kPanelMaxChildren = 1024;

class LPanel : public LWidget {
 public:
  LPanel(int32_t x, int32_t y, int32_t w, int32_t h);
  // Deletes every child.
  ~LPanel() override;

  // Moves every child by the change, then stores the panel's value.
  bool SetX(int32_t x) override;
  bool SetY(int32_t y) override;
  // False when hidden; else the panel's own picture, then every child in order (on top).
  bool Draw(uint16_t* buffer) override;
  // False when hidden; else the panel's own state machine, then every child's with the same record.
  bool HandleMouse(const MouseRecord& record) override;
  // Passed on to every child; true.
  bool SetMessage(int32_t message) override;

  // False for null or when 1024 children are held; else appended and moved by the panel's position.
  virtual bool AddChild(LWidget* pChild);
  // False for a negative index, an index not below the count, null, or 1024 children held; else
  // inserted before the child at that index, its position unchanged.
  virtual bool InsertChildAt(int32_t index, LWidget* pChild);
  // Finds the child and removes it as RemoveChildAt does; false when absent.
  virtual bool RemoveChild(LWidget* pChild, bool bDelete);
  // False for an index outside 0..count-1 or an empty entry; deletes the child when asked and
  // closes the gap.
  virtual bool RemoveChildAt(int32_t index, bool bDelete);
  // Removes every child from the last to the first; true.
  virtual bool RemoveAll(bool bDelete);

  // The child, or null outside 0..count-1.
  LWidget* GetChild(int32_t index) const;
  int32_t GetChildCount() const { return m_nChildCount; }

 private:
  std::array<LWidget*, kPanelMaxChildren> m_apChildren{};
  int32_t m_nChildCount = 0;
};
