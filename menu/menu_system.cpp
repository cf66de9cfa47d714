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
  CMenuBase view(canvas, &root);
  return view.Input(mouse, 0, 0);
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
