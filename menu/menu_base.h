// CMenuBase, the widget view: a short-lived object over one widget node of the menu tree. Every
// call into the menus makes a view for the node concerned, lets it draw, take the mouse, run a
// command or pass an event up, and deletes it; everything that must last is written into the
// node as keys. The base behaviour (show and hide, images, movies, the right click, the debug
// view, path routing and event delivery) serves every widget kind; the kinds derive from it and
// CreateItem picks the class by the node's MENU_TYPE (menu_factory.h).
//
// Rules for the kinds, because events run game code in the middle of a call (and that code sends
// commands back, nested):
//   - After any call that can raise an event (a child's Draw, Input or Command, RaiseEvent, a
//     Notify), look keys and groups up again by name; keep no node pointer but `node` itself
//     across such a call. ForEachChildWidget walks children by index and is safe.
//   - Remove keys and groups only with RemoveKey or ClearGroup: they refuse to free a node that a
//     live view stands on (or one above it), so no view is ever left on a freed node.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/shell/mouse_state.h"
#include "menu/menu_canvas.h"
#include "menu/property_tree.h"

class CMenuBase {
 public:
  CMenuBase(CMenuCanvas* canvas, CPropertyNode* node);
  virtual ~CMenuBase();
  CMenuBase(const CMenuBase&) = delete;
  CMenuBase& operator=(const CMenuBase&) = delete;

  // (x, y): the parent's absolute position. A hidden widget draws nothing, not even its
  // children (false); otherwise true.
  virtual bool Draw(int32_t x, int32_t y);
  // `path` below this widget ("" for the widget itself), a command code (menu_codes.h) and its
  // text argument (for the get commands an output buffer of kMenuNumberTextSize bytes). True when
  // the widget at the path handled it. A null path or argument is refused.
  virtual bool Command(const char* path, int32_t cmd, char* arg);
  // True when this widget or one below it took the mouse. Hidden widgets take nothing.
  virtual bool Input(MenuMouseState* mouse, int32_t x, int32_t y);
  // Passes an event up towards the game: `childPath` is the path of the raising widget below
  // this one ("" for this widget itself); the game receives the whole path below MENU_ROOT.
  virtual bool Notify(const char* childPath, int32_t event, const char* param);

  // The factory: a view of the kind named by the node's MENU_TYPE, on this view's canvas, in
  // `*out` (the caller deletes it). False for a node that is no widget.
  bool CreateItem(CMenuBase** out, CPropertyNode* item);
  void SetDebug() { debug = 1; }

  CPropertyNode* Node() const { return node; }

  // Removes the child `name` of `container` (RemoveChild), or every child (Clear), unless a live
  // view stands on the node or below it: then nothing changes and the result is false.
  static bool RemoveKey(CPropertyNode* container, const char* name);
  static bool ClearGroup(CPropertyNode* container);
  // Whether a live view stands on `item` or on a node below it.
  static bool InUse(CPropertyNode* item);
  // Counts the removals made through RemoveKey and ClearGroup; a view that must hold a group
  // pointer across an event can compare it before and after.
  static uint32_t RemovalCount();

 protected:
  // MENU_STATE is UNDISPLAY_STATE.
  bool Hidden() const;
  // (ax, ay) = (x + X, y + Y) when the widget has both X and Y (true), else (x, y) (false).
  bool AbsolutePosition(int32_t x, int32_t y, int32_t* ax, int32_t* ay) const;
  // Raises an event of this widget (Notify with an empty path).
  bool RaiseEvent(int32_t event, const char* param = "");
  // CreateItem, owned; null for a node that is no widget.
  std::unique_ptr<CMenuBase> MakeView(CPropertyNode* item);
  // Calls fn(view) for a view of every child widget in child order (walked by index, so the
  // children may change under it).
  template <typename Fn>
  void ForEachChildWidget(Fn&& fn) {
    for (int32_t i = 0;; ++i) {
      CPropertyNode* child = nullptr;
      if (!node->GetChild(i, &child)) return;
      if (std::unique_ptr<CMenuBase> view = MakeView(child)) fn(*view);
    }
  }
  // Starts the movie of the group `movie` (MOVIE_NAME, FPS default 20, MOVIE_CONTROL) in a canvas
  // slot from its first frame and stores the slot as MOVIE_ID.
  bool StartMovie(CPropertyNode* movie);
  // Commands 0 and 1: change MENU_STATE and raise event 0 or 1; false when already so or when
  // the widget has no MENU_STATE.
  bool Show();
  bool Hide();

  CMenuCanvas* canvas;
  CPropertyNode* node;
  uint8_t debug;

 private:
  bool RouteCommand(const char* path, int32_t cmd, char* arg);
  bool SetImage(const char* group, const char* name);
  // Draw steps on the complete AREA box.
  void DrawImageAndMovie(int32_t left, int32_t top, int32_t width, int32_t height);
  void DrawDebugLabel(int32_t ax, int32_t ay);
};

// How many events the widgets have raised so far (every RaiseEvent, whatever became of it).
uint64_t fnMenuEventsRaised();
