/*
 * Turns a tree node into a widget view by matching its MENU_TYPE text against one table of names
 * and makers. CreateItem and fnIsMenuWidget share the lookup in fnFindMenuKind, so they agree on
 * which nodes are widgets.
 */
#include "menu/menu_factory.h"

#include <new>

#include "menu/menu_base.h"
#include "menu/widgets/active_label.h"
#include "menu/widgets/button.h"
#include "menu/widgets/drag.h"
#include "menu/widgets/group.h"
#include "menu/widgets/label.h"
#include "menu/widgets/list.h"
#include "menu/widgets/menu_group.h"
#include "menu/widgets/mode_button.h"
#include "menu/widgets/mouse_label.h"
#include "menu/widgets/slider.h"
#include "menu/widgets/text_box.h"

CMenuBase* fnMakeMenuBase(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuBase(canvas, node);
}

// A kind is added by giving its maker (declared in the kind's header) in its row.
// clang-format off
const MenuKind kMenuKinds[kMenuKindCount] = {
    {"BASE_TYPE", fnMakeMenuBase},
    {"LABEL_TYPE", fnMakeMenuLabel},
    {"ACTIVE_LABEL_TYPE", fnMakeMenuActiveLabel},
    {"BUTTON_TYPE", fnMakeMenuButton},
    {"DRAG_TYPE", fnMakeMenuDrag},
    {"MENU_GROUP_TYPE", fnMakeMenuMenuGroup},
    {"MOUSE_LABEL_TYPE", fnMakeMenuMouseLabel},
    {"GROUP_TYPE", fnMakeMenuGroup},
    {"MODE_BUTTON_TYPE", fnMakeMenuModeButton},
    {"SLIDER_TYPE", fnMakeMenuSlider},
    {"LIST_TYPE", fnMakeMenuList},
    {"TEXT_BOX_TYPE", fnMakeMenuTextBox},
};
// clang-format on

const MenuKind* fnFindMenuKind(const CPropertyNode* node) {
  // MENU_TYPE is looked up once and its text compared with the kinds' names.
  const CPropertyNode* type = node != nullptr ? node->Child("MENU_TYPE") : nullptr;
  // Covers both a null node and a node without MENU_TYPE.
  if (type == nullptr) return nullptr;
  for (const MenuKind& kind : kMenuKinds) {
    if (type->StringEquals(kind.type)) return &kind;
  }
  return nullptr;
}

bool fnIsMenuWidget(const CPropertyNode* node) {
  const MenuKind* kind = fnFindMenuKind(node);
  return kind != nullptr && kind->make != nullptr;
}

bool CMenuBase::CreateItem(CMenuBase** out, CPropertyNode* item) {
  // A null item returns before `*out` is touched, so the caller's pointer keeps its old value;
  // failures after this point leave it null.
  if (out == nullptr || item == nullptr) return false;
  *out = nullptr;
  const MenuKind* kind = fnFindMenuKind(item);
  if (kind == nullptr || kind->make == nullptr) return false;
  *out = kind->make(canvas, item);
  // Makers that allocate with nothrow new, as fnMakeMenuBase does, report a failed allocation as
  // null, which becomes false here.
  return *out != nullptr;
}
