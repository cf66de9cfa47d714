#include "menu/widgets/mouse_label.h"

#include <new>

#include "menu/widget_keys.h"

namespace {

constexpr int64_t kScreenRight = 800;
constexpr int64_t kScreenBottom = 600;

// The position that puts the box [at + offset, at + offset + size) on 0 .. screen - 1 where the
// mouse allows: at the mouse, pulled back from the far edge, pushed off the near edge.
int32_t Follow(int64_t mouse, int64_t offset, int64_t size, int64_t screen) {
  int64_t at = mouse;
  if (mouse + offset + size >= screen + 1) at = screen - offset - size;
  if (mouse + offset < 0) at = -offset;
  return widget_keys::AddClamped(at, 0);
}

}  // namespace

CMenuBase* fnMakeMenuMouseLabel(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuMouseLabel(canvas, node);
}

bool CMenuMouseLabel::Input(MenuMouseState* mouse, int32_t, int32_t) {
  widget_keys::MenuBox area;
  if (mouse == nullptr || !node->HasChild("X") || !node->HasChild("Y") ||
      !widget_keys::ReadBox(node, "AREA", 0, 0, &area)) {
    return false;
  }
  widget_keys::PutInt(node, "X", Follow(mouse->x, area.left, area.width, kScreenRight));
  widget_keys::PutInt(node, "Y", Follow(mouse->y, area.top, area.height, kScreenBottom));
  return false;
}

bool CMenuMouseLabel::Draw(int32_t, int32_t) { return CMenuLabel::Draw(0, 0); }
