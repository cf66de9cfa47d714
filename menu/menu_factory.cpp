#include "menu/menu_factory.h"

#include <new>

#include "menu/menu_base.h"
#include "menu/widget_keys.h"

CMenuBase* fnMakeMenuBase(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuBase(canvas, node);
}

// A kind is added by giving its maker (declared in the kind's header) in its row.
// clang-format off
const MenuKind kMenuKinds[kMenuKindCount] = {
    {"BASE_TYPE", fnMakeMenuBase},
    {"LABEL_TYPE", nullptr},
    {"ACTIVE_LABEL_TYPE", nullptr},
    {"BUTTON_TYPE", nullptr},
    {"DRAG_TYPE", nullptr},
    {"MENU_GROUP_TYPE", nullptr},
    {"MOUSE_LABEL_TYPE", nullptr},
    {"GROUP_TYPE", nullptr},
    {"MODE_BUTTON_TYPE", nullptr},
    {"SLIDER_TYPE", nullptr},
    {"LIST_TYPE", nullptr},
    {"TEXT_BOX_TYPE", nullptr},
};
// clang-format on

bool CMenuBase::CreateItem(CMenuBase** out, CPropertyNode* item) {
  if (out == nullptr || item == nullptr) return false;
  *out = nullptr;
  for (const MenuKind& kind : kMenuKinds) {
    if (!widget_keys::TextIs(item, "MENU_TYPE", kind.type)) continue;
    if (kind.make == nullptr) return false;
    *out = kind.make(canvas, item);
    return *out != nullptr;
  }
  return false;
}
