// LWidget: the battle interface's widget base. A widget is a rectangle on the 800 x 600 screen with
// an optional picture (the first frame of an AGF file, owned), a visible flag, a mouse state
// machine that turns mouse records into events, and one owned listener that receives them.
// Widgets never poll the mouse: the battle map hands each MouseRecord to the widgets of the open
// panel and draws them into its screen buffer when it composes a frame.
//
// Mouse state: 100 normal (initial), 101 pressed, 102 mouse inside, 103 mouse outside,
// 104 dragging. Event of the last HandleMouse: 0 none, 2 drag begins, 3 down, 4 click, 5 leave,
// 6 enter. The hit test leaves the border outside: a point is inside when left < x < left + w and
// top < y < top + h and, for a widget with a picture, also within the picture placed at the
// widget's top-left corner (bounds inclusive).
//
// UpdateMouseState, from the record now and the record and inside flag of the previous call
// ("held" = the button is down; "-" = any):
//
//   inside now  button now  inside before  button before  state before  ->  state      event
//   yes         held        -              released       -                 101        3 down
//   yes         held        -              held           -                 unchanged  0
//   yes         released    yes            held           101               102        4 click
//   yes         released    yes            held           other             unchanged  0
//   yes         released    yes            released       -                 102        0
//   yes         released    no             held           101               102        4 click
//   yes         released    no             held           other             unchanged  0
//   yes         released    no             released       -                 102        6 enter
//   no          held        -              -              -                 unchanged  0
//   no          released    yes            held           101               103        3 down
//   no          released    yes            held           other             103        0
//   no          released    yes            released       -                 103        5 leave
//   no          released    no             held           101               103        4 click
//   no          released    no             held           other             103        0
//   no          released    no             released       -                 unchanged  0
//
// A release outside straight after a press inside gives a down event (row 10); listeners that
// start something on a down check the record's button themselves.
//
// HandleMouse: hidden, false; else the state table; a drag (104) released becomes a click inside
// (event 4, state 102); a press (101) with no event whose position moved begins a drag (event 2,
// state 104); a drag that moved calls OnDrag; then the event goes to the listener (3 OnDown,
// 4 OnClick, 5 OnLeave, 6 OnEnter) and event 2 to OnDragBegin; true.
//
// The kinds built on LWidget override these virtual operations in this order and add their own
// after them.
#pragma once

#include <cstdint>

#include "engine/common/agf.h"

// One mouse event as the battle map passes it on: screen pixels and whether the button is held.
struct MouseRecord {
  int32_t x = 0;
  int32_t y = 0;
  uint8_t button = 0;  // non-zero: held
};

// Mouse states and events.
inline constexpr int32_t kWidgetNormal = 100;
inline constexpr int32_t kWidgetPressed = 101;
inline constexpr int32_t kWidgetInside = 102;
inline constexpr int32_t kWidgetOutside = 103;
inline constexpr int32_t kWidgetDragging = 104;

inline constexpr int32_t kWidgetEventNone = 0;
inline constexpr int32_t kWidgetEventDragBegin = 2;
inline constexpr int32_t kWidgetEventDown = 3;
inline constexpr int32_t kWidgetEventClick = 4;
inline constexpr int32_t kWidgetEventLeave = 5;
inline constexpr int32_t kWidgetEventEnter = 6;

// The screen buffer every widget draws into.
inline constexpr int32_t kWidgetScreenW = 800;
inline constexpr int32_t kWidgetScreenH = 600;

// Receives a widget's events. Every operation gets the record; nobody reads the answer. The base
// answers false to all six.
class LWidgetListener {
 public:
  virtual ~LWidgetListener();
  virtual bool OnDown(const MouseRecord& record);
  virtual bool OnClick(const MouseRecord& record);
  virtual bool OnEnter(const MouseRecord& record);
  virtual bool OnLeave(const MouseRecord& record);
  virtual bool OnDragBegin(const MouseRecord& record);
  virtual bool OnDrag(const MouseRecord& record);
};

// What a command listener drives: the battle map's DoCommand, which carries out the numbered
// commands of the open bar.
class LCommandTarget {
 public:
  virtual ~LCommandTarget() = default;
  virtual void DoCommand(int32_t nCommand) = 0;
};

// The listener of every bar button and slider of the battle panels: a click runs the target's
// DoCommand with the command number; down, enter and leave answer true and do nothing; drag begin
// and drag keep the base behaviour. The target is not owned.
class LCommandListener : public LWidgetListener {
 public:
  LCommandListener(LCommandTarget* pTarget, int32_t nCommand);
  bool OnDown(const MouseRecord& record) override;
  bool OnClick(const MouseRecord& record) override;
  bool OnEnter(const MouseRecord& record) override;
  bool OnLeave(const MouseRecord& record) override;

  LCommandTarget* GetTarget() const { return m_pTarget; }
  int32_t GetCommand() const { return m_nCommand; }

 private:
  LCommandTarget* m_pTarget;
  int32_t m_nCommand;
};

class LWidget {
 public:
  // Visible, no picture, no listener, state 100, event 0, not inside, last record (0, 0,
  // released); then SetRect(x, y, w, h) with the base operations (a negative size stays 0).
  LWidget(int32_t x, int32_t y, int32_t w, int32_t h);
  LWidget(const LWidget&) = delete;
  LWidget& operator=(const LWidget&) = delete;

  // Frees the last record, the listener and the picture.
  virtual ~LWidget();
  // False for a negative w or h (nothing changes); else SetX, SetY, SetW, SetH.
  virtual bool SetRect(int32_t x, int32_t y, int32_t w, int32_t h);
  virtual bool SetX(int32_t x);
  virtual bool SetY(int32_t y);
  // False when negative, else stored.
  virtual bool SetW(int32_t w);
  virtual bool SetH(int32_t h);
  // False when either is negative; else SetW, SetH.
  virtual bool SetSize(int32_t w, int32_t h);
  // SetX(cx - w / 2), SetY(cy - h / 2).
  virtual bool SetCenter(int32_t cx, int32_t cy);
  virtual bool SetPos(int32_t x, int32_t y);
  // w and h from the picture's size; false without a picture.
  virtual bool FitToImage();
  // A missing file: "%s no exists, please check" in the game log, false, the old picture kept.
  // Else the old picture is freed, the file opened (mapped), its first frame copied into a new
  // picture and the file closed; true. A file that cannot be opened: "%s open error,please
  // check", no picture, false. w and h do not change.
  virtual bool LoadImage(const char* path);
  // False when hidden; else the picture (if any) at (x, y) into the 800 x 600 buffer, clipped to
  // the screen; true.
  virtual bool Draw(uint16_t* buffer);
  // False when hidden; else the state machine and the listener's calls; true.
  virtual bool HandleMouse(const MouseRecord& record);
  // False (a container passes the message on to its children).
  virtual bool SetMessage(int32_t message);

  bool SetVisible(bool bVisible);
  bool IsVisible() const { return m_bVisible; }
  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }
  int32_t GetW() const { return m_nW; }
  int32_t GetH() const { return m_nH; }
  // Takes ownership; the previous listener is deleted.
  bool SetListener(LWidgetListener* pListener);
  LWidgetListener* GetListener() const { return m_pListener; }

  int32_t GetState() const { return m_nState; }
  int32_t GetEvent() const { return m_nEvent; }
  bool IsInside() const { return m_bInside; }
  const MouseRecord& GetLastRecord() const { return *m_pLastRecord; }
  const AgfFrameView* GetImage() const { return m_pImage; }

  // The hit test (see the opening comment).
  bool HitTest(int32_t x, int32_t y) const;
  // One step of the state table: sets state and event from the record, then takes the record's
  // inside flag and keeps a copy of it as the last record.
  void UpdateMouseState(const MouseRecord& record);
  // The event to the listener: 3 OnDown, 4 OnClick, 5 OnLeave, 6 OnEnter; nothing for other
  // events or without a listener.
  void NotifyListener(const MouseRecord& record);

 protected:
  void FreeImage();

  int32_t m_nEvent = kWidgetEventNone;
  int32_t m_nState = kWidgetNormal;
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nW = 0;
  int32_t m_nH = 0;
  bool m_bVisible = true;
  AgfFrameView* m_pImage = nullptr;
  LWidgetListener* m_pListener = nullptr;
  MouseRecord* m_pLastRecord = nullptr;
  bool m_bInside = false;
};
