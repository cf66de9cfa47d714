// The widget kinds by MENU_TYPE, in the order CMenuBase::CreateItem tests them. Each kind's
// class lives in a file of its own and offers a maker here; a kind whose maker is not yet listed
// in menu_factory.cpp is refused like an unknown MENU_TYPE (the node is no widget).
#pragma once

#include <cstdint>

class CMenuBase;
class CMenuCanvas;
class CPropertyNode;

// Makes a view of one kind over `node` (new (std::nothrow)); null when the allocation fails.
using MenuViewMaker = CMenuBase* (*)(CMenuCanvas* canvas, CPropertyNode* node);

struct MenuKind {
  const char* type;    // the MENU_TYPE text
  MenuViewMaker make;  // null while the kind is not built in
};

constexpr int32_t kMenuKindCount = 12;
// BASE_TYPE, LABEL_TYPE, ACTIVE_LABEL_TYPE, BUTTON_TYPE, DRAG_TYPE, MENU_GROUP_TYPE,
// MOUSE_LABEL_TYPE, GROUP_TYPE, MODE_BUTTON_TYPE, SLIDER_TYPE, LIST_TYPE, TEXT_BOX_TYPE.
extern const MenuKind kMenuKinds[kMenuKindCount];

// The kind named by the node's MENU_TYPE, or null when it names none.
const MenuKind* fnFindMenuKind(const CPropertyNode* node);
// Whether CMenuBase::CreateItem makes a view of the node: its MENU_TYPE names a kind that is
// built in (so rows can be counted without making views of them).
bool fnIsMenuWidget(const CPropertyNode* node);

// The plain base view (BASE_TYPE).
CMenuBase* fnMakeMenuBase(CMenuCanvas* canvas, CPropertyNode* node);
