/*
 * Implements the rectangle, picture and mouse behaviour that the other widgets build on.
 * HandleMouse passes each record through the state table in UpdateMouseState, adds the drag rules
 * the table lacks, and then reports the resulting event to the listener. The table compares the
 * new record with the previous one, so the last record, the inside flag and the state must all
 * survive from call to call. The picture is loaded separately from the rectangle, and the two
 * agree in size only after FitToImage.
 */
#include "brevant/ui/widget.h"

#include <string>

#include "brevant/engine/game_log.h"
#include "brevant/engine/images_agf.h"
#include "brevant/engine/images_out.h"
#include "brevant/engine/utilities.h"

namespace {

constexpr int8_t kAny = -1;
// Cannot be mistaken for a state, since those run from 100 to 104. The event column has no such
// marker: a matching row sets the event every time.
constexpr int32_t kUnchanged = -1;

// One row of the state table: what the row matches (kAny matches everything) and what it gives.
struct MouseStateRow {
  int8_t nInsideNow;
  int8_t nHeldNow;
  int8_t nInsideBefore;
  int8_t nHeldBefore;
  int8_t nPressedBefore;  // 1: the state before was 101; 0: any other state
  int32_t nNewState;
  int32_t nEvent;
};

// The rows in order; the first that matches applies. Every combination matches exactly one row.
constexpr MouseStateRow kMouseStateTable[] = {
    {1, 1, kAny, 0, kAny, kWidgetPressed, kWidgetEventDown}, {1, 1, kAny, 1, kAny, kUnchanged, kWidgetEventNone},
    {1, 0, 1, 1, 1, kWidgetInside, kWidgetEventClick},       {1, 0, 1, 1, 0, kUnchanged, kWidgetEventNone},
    {1, 0, 1, 0, kAny, kWidgetInside, kWidgetEventNone},     {1, 0, 0, 1, 1, kWidgetInside, kWidgetEventClick},
    {1, 0, 0, 1, 0, kUnchanged, kWidgetEventNone},           {1, 0, 0, 0, kAny, kWidgetInside, kWidgetEventEnter},
    {0, 1, kAny, kAny, kAny, kUnchanged, kWidgetEventNone},  {0, 0, 1, 1, 1, kWidgetOutside, kWidgetEventDown},
    {0, 0, 1, 1, 0, kWidgetOutside, kWidgetEventNone},       {0, 0, 1, 0, kAny, kWidgetOutside, kWidgetEventLeave},
    {0, 0, 0, 1, 1, kWidgetOutside, kWidgetEventClick},      {0, 0, 0, 1, 0, kWidgetOutside, kWidgetEventNone},
    {0, 0, 0, 0, kAny, kUnchanged, kWidgetEventNone},
};

// Any non-zero pattern other than kAny stands for true, so a column holds 1, 0 or kAny.
bool Matches(int8_t nPattern, bool bValue) { return nPattern == kAny || (nPattern != 0) == bValue; }

void LogPathLine(const char* path, const char* text) { fnGameLog((std::string(path) + text).c_str()); }

}  // namespace

LWidgetListener::~LWidgetListener() = default;
bool LWidgetListener::OnDown(const MouseRecord&) { return false; }
bool LWidgetListener::OnClick(const MouseRecord&) { return false; }
bool LWidgetListener::OnEnter(const MouseRecord&) { return false; }
bool LWidgetListener::OnLeave(const MouseRecord&) { return false; }
bool LWidgetListener::OnDragBegin(const MouseRecord&) { return false; }
bool LWidgetListener::OnDrag(const MouseRecord&) { return false; }

LCommandListener::LCommandListener(LCommandTarget* pTarget, int32_t nCommand)
    : m_pTarget(pTarget), m_nCommand(nCommand) {}

bool LCommandListener::OnDown(const MouseRecord&) { return true; }

// The command waits for the click. OnDown does nothing, so the down event the table gives for a
// press released outside runs no command.
bool LCommandListener::OnClick(const MouseRecord&) {
  if (m_pTarget != nullptr) {
    m_pTarget->DoCommand(m_nCommand);
  }
  return true;
}

bool LCommandListener::OnEnter(const MouseRecord&) { return true; }
bool LCommandListener::OnLeave(const MouseRecord&) { return true; }

// The zeroed last record means the first mouse record is compared with a released button at (0,
// 0).
LWidget::LWidget(int32_t x, int32_t y, int32_t w, int32_t h) : m_pLastRecord(new MouseRecord{}) {
  // The base operations, not the overrides of a kind still being built.
  if (w >= 0 && h >= 0) {
    LWidget::SetX(x);
    LWidget::SetY(y);
    LWidget::SetW(w);
    LWidget::SetH(h);
  }
}

LWidget::~LWidget() {
  delete m_pLastRecord;
  delete m_pListener;
  FreeImage();
}

bool LWidget::SetRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  // Both sizes are checked before the first setter runs, so a refused call cannot leave the widget
  // moved but not resized. The setters are virtual, so an override in a derived widget sees these
  // changes too.
  if (w < 0 || h < 0) {
    return false;
  }
  SetX(x);
  SetY(y);
  SetW(w);
  SetH(h);
  return true;
}

bool LWidget::SetX(int32_t x) {
  m_nX = x;
  return true;
}

bool LWidget::SetY(int32_t y) {
  m_nY = y;
  return true;
}

bool LWidget::SetW(int32_t w) {
  if (w < 0) {
    return false;
  }
  m_nW = w;
  return true;
}

bool LWidget::SetH(int32_t h) {
  if (h < 0) {
    return false;
  }
  m_nH = h;
  return true;
}

bool LWidget::SetSize(int32_t w, int32_t h) {
  if (w < 0 || h < 0) {
    return false;
  }
  SetW(w);
  SetH(h);
  return true;
}

bool LWidget::SetCenter(int32_t cx, int32_t cy) {
  // Uses the current size, so set the size or call FitToImage first. Halves are cut to whole
  // pixels: a width of 41 centred on 100 gives x 80.
  SetX(cx - m_nW / 2);
  SetY(cy - m_nH / 2);
  return true;
}

bool LWidget::SetPos(int32_t x, int32_t y) {
  SetX(x);
  SetY(y);
  return true;
}

bool LWidget::FitToImage() {
  if (m_pImage == nullptr) {
    return false;
  }
  // Writes the fields directly, so overrides of SetW and SetH are not called here.
  m_nW = m_pImage->nWidth;
  m_nH = m_pImage->nHeight;
  return true;
}

void LWidget::FreeImage() {
  if (m_pImage != nullptr) {
    fnAgfFreeImage(m_pImage);
    delete m_pImage;
    // The null pointer lets LoadImage and the destructor call this again without freeing the
    // picture twice.
    m_pImage = nullptr;
  }
}

bool LWidget::LoadImage(const char* path) {
  if (fnCheckFile(path) != 0) {
    LogPathLine(path, " no exists, please check");
    return false;
  }
  // The old picture goes first, and with it the pointer: a failed open leaves no picture.
  FreeImage();
  AgfAnim anim;
  if (fnAgfOpen(path, &anim, 1) == 0) {
    LogPathLine(path, " open error,please check");
    return false;
  }
  // The frame is fetched and copied into m_pImage before the file is closed, because anim is local
  // and the picture has to outlast it.
  fnAgfNextFrame(&anim, 0);
  m_pImage = new AgfFrameView{};
  fnAgfFrameToImage(&anim, m_pImage);
  fnAgfClose(&anim);
  return true;
}

bool LWidget::Draw(uint16_t* buffer) {
  if (!m_bVisible) {
    return false;
  }
  if (m_pImage != nullptr) {
    fnImageOut(m_pImage, buffer, m_nX, m_nY, 0, 0, kWidgetScreenW, kWidgetScreenH, kWidgetScreenW, kWidgetScreenH);
  }
  // Having no picture still counts as drawn, so LTextArea::Draw goes on to its lines.
  return true;
}

bool LWidget::HitTest(int32_t x, int32_t y) const {
  // In 64 bits: a widget near the end of the coordinate range must not wrap.
  const int64_t left = m_nX;
  const int64_t top = m_nY;
  // With left 10 and w 20, x from 11 to 29 is inside. A picture 12 pixels wide then cuts that to
  // 11 to 22, so a picture smaller than the widget shrinks the area that reacts to the mouse.
  if (!(x > left && x < left + m_nW && y > top && y < top + m_nH)) {
    return false;
  }
  if (m_pImage != nullptr) {
    return x >= left && x <= left + m_pImage->nWidth && y >= top && y <= top + m_pImage->nHeight;
  }
  return true;
}

void LWidget::UpdateMouseState(const MouseRecord& record) {
  const bool bInsideNow = HitTest(record.x, record.y);
  const bool bHeldNow = record.button != 0;
  // Comes from the previous record, so a press is a change from released to held. A button already
  // held when the pointer enters from outside matches the second row and presses nothing.
  const bool bHeldBefore = m_pLastRecord->button != 0;
  const bool bPressedBefore = m_nState == kWidgetPressed;
  for (const MouseStateRow& row : kMouseStateTable) {
    if (Matches(row.nInsideNow, bInsideNow) && Matches(row.nHeldNow, bHeldNow) &&
        Matches(row.nInsideBefore, m_bInside) && Matches(row.nHeldBefore, bHeldBefore) &&
        Matches(row.nPressedBefore, bPressedBefore)) {
      if (row.nNewState != kUnchanged) {
        m_nState = row.nNewState;
      }
      m_nEvent = row.nEvent;
      break;
    }
  }
  // Stored only after the search, because the rows need the old inside flag and the old record.
  m_bInside = bInsideNow;
  *m_pLastRecord = record;
}

void LWidget::NotifyListener(const MouseRecord& record) {
  if (m_pListener == nullptr) {
    return;
  }
  switch (m_nEvent) {
    case kWidgetEventDown: m_pListener->OnDown(record); break;
    case kWidgetEventClick: m_pListener->OnClick(record); break;
    case kWidgetEventLeave: m_pListener->OnLeave(record); break;
    case kWidgetEventEnter: m_pListener->OnEnter(record); break;
    default: break;
  }
}

bool LWidget::HandleMouse(const MouseRecord& record) {
  if (!m_bVisible) {
    return false;
  }
  // Copied now because UpdateMouseState overwrites the last record, and the movement test needs
  // the old position.
  const int32_t nPrevX = m_pLastRecord->x;
  const int32_t nPrevY = m_pLastRecord->y;
  const bool bMoved = record.x != nPrevX || record.y != nPrevY;
  m_nEvent = kWidgetEventNone;
  UpdateMouseState(record);
  // The table leaves state 104 unchanged on a release inside, and this turns it into a click. On a
  // release outside the table has already moved the state to 103 with no event, so this test
  // fails; LSlider::HandleMouse adds its own click for that case.
  if (m_nState == kWidgetDragging && record.button == 0) {
    m_nEvent = kWidgetEventClick;
    m_nState = kWidgetInside;
  }
  // The record that presses the button carries a down event, so it cannot begin a drag even if the
  // pointer moved with it. The next held record at another position does, wherever the pointer is
  // by then.
  if (m_nEvent == kWidgetEventNone && m_nState == kWidgetPressed && bMoved) {
    m_nEvent = kWidgetEventDragBegin;
    m_nState = kWidgetDragging;
  }
  // The record that begins a drag already passes this test, so the listener gets OnDrag first and
  // OnDragBegin after it.
  if (m_nState == kWidgetDragging && bMoved && m_pListener != nullptr) {
    m_pListener->OnDrag(record);
  }
  NotifyListener(record);
  // NotifyListener passes over the drag begin event, so it is delivered here.
  if (m_nEvent == kWidgetEventDragBegin && m_pListener != nullptr) {
    m_pListener->OnDragBegin(record);
  }
  return true;
}

bool LWidget::SetMessage(int32_t) { return false; }

bool LWidget::SetVisible(bool bVisible) {
  m_bVisible = bVisible;
  return true;
}

bool LWidget::SetListener(LWidgetListener* pListener) {
  // Setting the same listener again must not delete it. Null removes the current listener and
  // leaves the widget without one.
  if (pListener != m_pListener) {
    delete m_pListener;
    m_pListener = pListener;
  }
  return true;
}
