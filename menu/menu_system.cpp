#include "menu/menu_system.h"

#include "menu/menu_base.h"
#include "menu/widget_path.h"

CMenuSystem gMenuSystem(&gMenuCanvas, CMenuSystem::LoadTime::kFirstUse);

namespace {
constexpr const char* kMenuFile = "menu_gb.ini";
}

CMenuSystem::CMenuSystem(CMenuCanvas* canvasIn, LoadTime when)
    : canvas(canvasIn),
      root(PropertyNodeType::CONTAINER, widget_path::kRootName, 0),
      loaded(0),
      debug(0),
      loadPending(when == LoadTime::kFirstUse) {
  if (!loadPending) Load();
}

bool CMenuSystem::Load() {
  // Never under a view that is running (from inside an event, say): its node would be freed.
  if (CMenuBase::InUse(&root)) return false;
  loadPending = false;
  loaded = 0;
  debug = 0;
  if (!root.LoadFile(kMenuFile)) return false;
  loaded = 1;
  if (root.ChildStringEquals("MENU_DEBUG", "ON")) debug = 1;
  return true;
}

void CMenuSystem::LoadOnFirstUse() {
  if (loadPending) Load();
}

CPropertyNode* CMenuSystem::Root() {
  LoadOnFirstUse();
  return &root;
}

bool CMenuSystem::Input(MenuMouseState* mouse) {
  LoadOnFirstUse();
  // A held button may be told again on purpose (a dragged knob follows it each time): only a
  // mouse at rest with both buttons up is answered from the last walk.
  const bool buttonsUp = mouse != nullptr && mouse->left != 0 && mouse->right != 0;
  if (buttonsUp && steady.valid && steady.changes == fnPropertyTreeChanges() && steady.events == fnMenuEventsRaised() &&
      steady.mouse.x == mouse->x && steady.mouse.y == mouse->y && steady.mouse.left == mouse->left &&
      steady.mouse.right == mouse->right) {
    return steady.taken;
  }
  const uint64_t before = fnPropertyTreeChanges();
  const uint64_t eventsBefore = fnMenuEventsRaised();
  CMenuBase view(canvas, &root);
  const bool taken = view.Input(mouse, 0, 0);
  steady.valid = buttonsUp && fnPropertyTreeChanges() == before && fnMenuEventsRaised() == eventsBefore;
  if (steady.valid) {
    steady.mouse = *mouse;
    steady.changes = before;
    steady.events = eventsBefore;
    steady.taken = taken;
  }
  return taken;
}

bool CMenuSystem::Command(const char* path, int32_t cmd, char* arg) {
  LoadOnFirstUse();
  CMenuBase view(canvas, &root);
  return view.Command(path, cmd, arg);
}

bool CMenuSystem::Draw() {
  LoadOnFirstUse();
  CMenuBase view(canvas, &root);
  if (debug) view.SetDebug();
  view.Draw(0, 0);
  return true;
}
