/*
 * Gives menu widgets their common behaviour as views over property nodes. What must last, such as
 * visibility, position, image names, movie ids and the armed mouse button, lives in the node, so a
 * view can be built for one call and thrown away. Commands travel down a path of child names,
 * while mouse input and drawing pass from a widget to its children; events climb from the widget
 * to the root and from there to the game. A list of the nodes under live views keeps RemoveKey and
 * ClearGroup from deleting a node that a running call still stands on.
 */
#include "menu/menu_base.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/text/text.h"
#include "menu/menu_codes.h"
#include "menu/menu_events.h"
#include "menu/number_text.h"
#include "menu/widget_keys.h"
#include "menu/widget_path.h"

using widget_keys::MenuBox;

namespace {

// The nodes of the views alive now, innermost last.
std::vector<CPropertyNode*>& LiveNodes() {
  static std::vector<CPropertyNode*> nodes;
  return nodes;
}
// Grows before each removal made through RemoveKey or ClearGroup, so a caller holding node
// pointers can compare two RemovalCount readings to learn that nodes may have gone.
uint32_t gRemovals = 0;

constexpr int32_t kDefaultMovieFps = 20;
constexpr int32_t kDebugLabelRise = 16;  // the debug label sits this far above the widget
constexpr int32_t kDebugCross = 4;       // half the size of the debug cross

// A missing or different MOVIE_CONTROL text falls through to holding the last frame.
int32_t MovieLoopMode(const CPropertyNode* movie) {
  if (widget_keys::TextIs(movie, "MOVIE_CONTROL", "MOVIE_LOOP")) return movie_loop::kLoop;
  if (widget_keys::TextIs(movie, "MOVIE_CONTROL", "MOVIE_ONCE")) return movie_loop::kOnce;
  return movie_loop::kHoldLast;
}

}  // namespace

CMenuBase::CMenuBase(CMenuCanvas* canvasIn, CPropertyNode* nodeIn) : canvas(canvasIn), node(nodeIn), debug(0) {
  LiveNodes().push_back(node);
}

// Searches from the back, so with several views on one node the newest entry goes. A reverse
// iterator's base() lies one element further on, hence std::next: for {A, B, A} the erase hits
// index 2 and leaves {A, B}.
CMenuBase::~CMenuBase() {
  auto& nodes = LiveNodes();
  auto it = std::find(nodes.rbegin(), nodes.rend(), node);
  if (it != nodes.rend()) nodes.erase(std::next(it).base());
}

// Walks from each live node up through its parents, so a node counts as in use when a view stands
// on it or anywhere below it. With a view on an item of a list, the item, the list and their
// ancestors are in use, but the item's siblings are not.
bool CMenuBase::InUse(CPropertyNode* item) {
  if (item == nullptr) return false;
  for (CPropertyNode* live : LiveNodes()) {
    for (CPropertyNode* p = live; p != nullptr;) {
      if (p == item) return true;
      if (!p->GetParent(&p)) break;
    }
  }
  return false;
}

bool CMenuBase::RemoveKey(CPropertyNode* container, const char* name) {
  CPropertyNode* child = nullptr;
  if (container == nullptr || !container->FindChild(name, &child) || InUse(child)) return false;
  ++gRemovals;
  return container->RemoveChild(name);
}

bool CMenuBase::ClearGroup(CPropertyNode* container) {
  if (container == nullptr) return false;
  CPropertyNode* child = nullptr;
  // Checks every child before anything is removed, so a refusal leaves the group whole.
  for (int32_t i = 0; container->GetChild(i, &child); ++i) {
    if (InUse(child)) return false;
  }
  ++gRemovals;
  return container->Clear();
}

uint32_t CMenuBase::RemovalCount() { return gRemovals; }

bool CMenuBase::Hidden() const { return widget_keys::TextIs(node, "MENU_STATE", "UNDISPLAY_STATE"); }

// Both X and Y are needed. Under a parent at (100, 50), X 10 and Y 20 give (110, 70); with either
// missing the result is (100, 50) and false, and children are then laid out from the parent's
// origin.
bool CMenuBase::AbsolutePosition(int32_t x, int32_t y, int32_t* ax, int32_t* ay) const {
  int32_t ox = 0, oy = 0;
  if (widget_keys::ReadInt(node, "X", &ox) && widget_keys::ReadInt(node, "Y", &oy)) {
    *ax = widget_keys::AddClamped(x, ox);
    *ay = widget_keys::AddClamped(y, oy);
    return true;
  }
  *ax = x;
  *ay = y;
  return false;
}

namespace {
uint64_t gMenuEventsRaised = 0;
}  // namespace

uint64_t fnMenuEventsRaised() { return gMenuEventsRaised; }

bool CMenuBase::RaiseEvent(int32_t event, const char* param) {
  // Counted before delivery, so events that never reach the game are included; the steps of Notify
  // up the tree add nothing.
  ++gMenuEventsRaised;
  return Notify("", event, param);
}

std::unique_ptr<CMenuBase> CMenuBase::MakeView(CPropertyNode* item) {
  CMenuBase* view = nullptr;
  if (!CreateItem(&view, item)) return nullptr;
  return std::unique_ptr<CMenuBase>(view);
}

bool CMenuBase::StartMovie(CPropertyNode* movie) {
  char name[kPropertyTextSize];
  if (movie == nullptr || !widget_keys::ReadText(movie, "MOVIE_NAME", name) || name[0] == 0) return false;
  int32_t id = 0;
  const int32_t fps = widget_keys::IntOr(movie, "FPS", kDefaultMovieFps);
  if (!canvas->AddMovie(name, &id, 0, fps, MovieLoopMode(movie))) return false;
  // The id is kept in the tree because the view does not last; later draws find the running movie
  // by it instead of taking another slot.
  return widget_keys::PutInt(movie, "MOVIE_ID", id);
}

bool CMenuBase::Show() {
  if (!Hidden()) return false;
  node->SetChildString("MENU_STATE", "NORMAL_STATE");
  // Raised after the state is stored, so a handler already finds the widget shown. Showing a
  // visible widget returns false earlier and raises nothing.
  RaiseEvent(menu_event::kShown);
  return true;
}

bool CMenuBase::Hide() {
  // A widget without a MENU_STATE key cannot be hidden, and hiding a hidden one raises no second
  // event.
  if (!node->HasChild("MENU_STATE") || Hidden()) return false;
  if (!node->SetChildString("MENU_STATE", "UNDISPLAY_STATE")) return false;
  RaiseEvent(menu_event::kHidden);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CMenuBase::RouteCommand(const char* path, int32_t cmd, char* arg) {
  // Each level takes one name off the path and hands the rest to a temporary view of that child;
  // an empty rest makes the child carry out the command itself. The views live until the command
  // returns, so InUse covers the whole chain meanwhile.
  std::string first, rest;
  widget_path::Split(path, &first, &rest);
  CPropertyNode* child = nullptr;
  if (!node->FindChild(first.c_str(), &child)) return false;
  std::unique_ptr<CMenuBase> view = MakeView(child);
  return view != nullptr && view->Command(rest.c_str(), cmd, arg);
}

bool CMenuBase::SetImage(const char* group, const char* name) {
  return widget_keys::PutText(widget_keys::MakeGroup(node, group), "IMAGE_NAME", name);
}

bool CMenuBase::Command(const char* path, int32_t cmd, char* arg) {
  // arg may not be null even for commands that ignore it; such callers pass an empty text.
  if (path == nullptr || arg == nullptr) return false;
  if (path[0] != 0) return RouteCommand(path, cmd, arg);
  switch (cmd) {
    case menu_cmd::kShow: return Show();
    case menu_cmd::kHide: return Hide();
    case menu_cmd::kToggle: return Hidden() ? Show() : Hide();
    case menu_cmd::kSetNowImage: return SetImage("NOW_IMAGE", arg);
    case menu_cmd::kSetNormalImage: return SetImage("NORMAL_IMAGE", arg);
    case menu_cmd::kSetActiveImage: return SetImage("ACTIVE_IMAGE", arg);
    case menu_cmd::kSetActionImage: return SetImage("ACTION_IMAGE", arg);
    case menu_cmd::kSetX:
    case menu_cmd::kSetY: {
      const char* key = cmd == menu_cmd::kSetX ? "X" : "Y";
      // Changes a coordinate only where its key exists, so this command cannot give a position to
      // a widget that has none.
      return node->HasChild(key) && node->SetChildInt(key, number_text::ReadDecimal(arg));
    }
    case menu_cmd::kGetX:
    case menu_cmd::kGetY: {
      int32_t v = 0;
      if (!widget_keys::ReadInt(node, cmd == menu_cmd::kGetX ? "X" : "Y", &v)) return false;
      // arg is the output here and must have room for kMenuNumberTextSize bytes, whatever text it
      // held on entry; the longest value, -2147483648, takes 12 with its terminator.
      std::snprintf(arg, kMenuNumberTextSize, "%d", v);
      return true;
    }
    default: return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool CMenuBase::Input(MenuMouseState* mouse, int32_t x, int32_t y) {
  if (mouse == nullptr || Hidden()) return false;
  int32_t ax = 0, ay = 0;
  const bool placed = AbsolutePosition(x, y, &ax, &ay);
  // Children lie over their parent: they see the mouse first, and every one of them sees it.
  bool taken = false;
  ForEachChildWidget([&](CMenuBase& child) {
    if (child.Input(mouse, ax, ay)) taken = true;
  });
  MenuBox area;
  if (placed && widget_keys::ReadBox(node, "AREA", ax, ay, &area)) {
    const bool inside = area.Contains(mouse->x, mouse->y);
    // Zero means held down in this record.
    const bool rightDown = mouse->right == 0;
    // A click takes two calls: the button held inside the area arms the widget, and its release
    // inside raises the event, while a release outside only disarms. Holding the button while
    // moving into the area arms it too.
    if (rightDown && inside) widget_keys::PutText(node, "MOUSE_RIGHT_BUTTON_STATE", "READY_STATE");
    if (!rightDown && widget_keys::TextIs(node, "MOUSE_RIGHT_BUTTON_STATE", "READY_STATE")) {
      // Disarmed before the event is raised, so a handler that leads back into Input cannot raise
      // the same click again.
      widget_keys::PutText(node, "MOUSE_RIGHT_BUTTON_STATE", "NORMAL_STATE");
      if (inside) {
        RaiseEvent(menu_event::kRightClick);
        return true;
      }
    }
  }
  return taken;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CMenuBase::DrawImageAndMovie(int32_t left, int32_t top, int32_t width, int32_t height) {
  // NOW_IMAGE takes precedence, and NORMAL_IMAGE serves only when that group is absent; the movies
  // below follow the same rule.
  CPropertyNode* image = widget_keys::Group(node, "NOW_IMAGE");
  if (image == nullptr) image = widget_keys::Group(node, "NORMAL_IMAGE");
  char name[kPropertyTextSize];
  if (widget_keys::ReadText(image, "IMAGE_NAME", name) && name[0] != 0) {
    const int32_t ix = widget_keys::AddClamped(left, widget_keys::IntOr(image, "X", 0));
    const int32_t iy = widget_keys::AddClamped(top, widget_keys::IntOr(image, "Y", 0));
    if (widget_keys::TextIs(node, "ALIGN_IMAGE_MODE", "ALIGN_CENTER")) {
      canvas->DrawImageCentred(ix, iy, width, height, name);
    } else {
      canvas->DrawImage(ix, iy, name);
    }
  }

  // A state change since the last draw restarts the movie shown.
  if (!node->HasChild("MENU_LAST_STATE")) node->AddChildString(PropertyNodeType::PROPERTY, "MENU_LAST_STATE", "");
  bool changed = false;
  char state[kPropertyTextSize];
  // The remembered state starts as an empty text, so the first draw with a MENU_STATE such as
  // NORMAL_STATE counts as a change and the next one does not.
  if (widget_keys::ReadText(node, "MENU_STATE", state) && !node->ChildStringEquals("MENU_LAST_STATE", state)) {
    changed = true;
    node->SetChildString("MENU_LAST_STATE", state);
  }

  // Only NORMAL_MOVIE is started here, and only while it has no MOVIE_ID; a NOW_MOVIE is drawn if
  // its group already carries an id.
  if (!node->HasChild("NOW_MOVIE")) {
    CPropertyNode* normal = widget_keys::Group(node, "NORMAL_MOVIE");
    if (normal != nullptr && !normal->HasChild("MOVIE_ID")) StartMovie(normal);
  }
  CPropertyNode* movie = widget_keys::Group(node, "NOW_MOVIE");
  if (movie == nullptr) movie = widget_keys::Group(node, "NORMAL_MOVIE");
  int32_t id = 0;
  if (widget_keys::ReadInt(movie, "MOVIE_ID", &id)) {
    // Rewound before the draw, so the new state opens on the movie's first frame.
    if (changed) canvas->ControlMovie(id, movie_control::kRewind);
    canvas->DrawMovie(widget_keys::AddClamped(left, widget_keys::IntOr(movie, "X", 0)),
                      widget_keys::AddClamped(top, widget_keys::IntOr(movie, "Y", 0)), id);
  }
}

// The label prints the node's own X and Y, relative to its parent, while the cross marks the
// absolute point they lead to.
void CMenuBase::DrawDebugLabel(int32_t ax, int32_t ay) {
  char name[kPropertyTextSize];
  char type[kPropertyTextSize];
  node->GetName(name);
  widget_keys::ReadText(node, "MENU_TYPE", type);
  // Name and kind may each be up to 1023 bytes: the label is formatted to its full length.
  const std::string label = "$RED$[" + std::to_string(widget_keys::IntOr(node, "X", 0)) + "," +
                            std::to_string(widget_keys::IntOr(node, "Y", 0)) + "]" + name + ":" + type + "$NOR$";
  fnTextOut16(ax, widget_keys::AddClamped(ay, -kDebugLabelRise), label.c_str(), canvas->Buffer());
  const int32_t x0 = widget_keys::AddClamped(ax, -kDebugCross), x1 = widget_keys::AddClamped(ax, kDebugCross);
  const int32_t y0 = widget_keys::AddClamped(ay, -kDebugCross), y1 = widget_keys::AddClamped(ay, kDebugCross);
  canvas->DrawLine(x0, y0, x1, y1, canvas_colour::kRed);
  canvas->DrawLine(x0, y1, x1, y0, canvas_colour::kRed);
}

// The widget's own picture comes first, so its children are painted over it. A widget without a
// position or an AREA draws no picture but still draws its children; true means only that it was
// not hidden.
bool CMenuBase::Draw(int32_t x, int32_t y) {
  if (Hidden()) return false;
  int32_t ax = 0, ay = 0;
  const bool placed = AbsolutePosition(x, y, &ax, &ay);
  MenuBox area;
  if (placed && widget_keys::ReadBox(node, "AREA", ax, ay, &area)) {
    DrawImageAndMovie(area.left, area.top, area.width, area.height);
    if (debug) {
      const int32_t right = area.Right(), bottom = area.Bottom();
      canvas->DrawLine(area.left, area.top, right, area.top, canvas_colour::kGrey);
      canvas->DrawLine(right, area.top, right, bottom, canvas_colour::kGrey);
      canvas->DrawLine(right, bottom, area.left, bottom, canvas_colour::kGrey);
      canvas->DrawLine(area.left, bottom, area.left, area.top, canvas_colour::kGrey);
    }
  }
  if (debug && placed) DrawDebugLabel(ax, ay);
  ForEachChildWidget([&](CMenuBase& child) {
    // Child views are built with debug off, so the setting has to be handed down on each draw.
    if (debug) child.SetDebug();
    child.Draw(ax, ay);
  });
  return true;
}

// ---------------------------------------------------------------------------------------------
// Events

bool CMenuBase::Notify(const char* childPath, int32_t event, const char* param) {
  // Each step puts the widget's own name in front of the path and passes it to the parent. A
  // button in a dialog under the root starts with its own name, gains the dialog's name before it,
  // and goes to the game without the root's name.
  if (childPath == nullptr) return false;
  char name[kPropertyTextSize];
  node->GetName(name);
  const std::string path = widget_path::Join(name, childPath);
  CPropertyNode* parent = nullptr;
  // A node with no parent has no way to the game, so its event ends here with false.
  if (!node->GetParent(&parent)) return false;
  char parentName[kPropertyTextSize];
  parent->GetName(parentName);
  if (std::string_view(parentName) == widget_path::kRootName) return fnMenuEventToGame(path.c_str(), event, param);
  std::unique_ptr<CMenuBase> view = MakeView(parent);
  return view != nullptr && view->Notify(path.c_str(), event, param);
}
