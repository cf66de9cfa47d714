#include "brevant/ui/slider.h"

#include <algorithm>

#include "engine/common/fills.h"

namespace {

constexpr int32_t kBarWidth = 10;
constexpr uint16_t kBarColour = 0x00FF;

// a x b / c in 64 bits, 0 when c is 0.
int32_t MulDiv(int64_t a, int64_t b, int64_t c) { return c == 0 ? 0 : static_cast<int32_t>(a * b / c); }

}  // namespace

LSlider::LSlider(int32_t x, int32_t y, int32_t w, int32_t h, int32_t nMinimum, int32_t nMaximum, int32_t nRange)
    : LWidget(x, y, w, h), m_nMinimum(nMinimum), m_nMaximum(nMaximum), m_nRange(nRange) {}

LSlider::~LSlider() { delete m_pThumb; }

bool LSlider::SetThumb(LWidget* pThumb) {
  if (pThumb == nullptr) {
    return false;
  }
  if (pThumb != m_pThumb) {
    delete m_pThumb;
    m_pThumb = pThumb;
  }
  return true;
}

int32_t LSlider::GetValue() const {
  return m_nMinimum + MulDiv(int64_t{m_nMaximum} - m_nMinimum, m_nPosition, m_nRange);
}

bool LSlider::SetValue(int32_t nValue) {
  if (nValue < m_nMinimum || nValue > m_nMaximum) {
    return false;
  }
  m_nPosition = MulDiv(int64_t{nValue} - m_nMinimum, m_nRange, int64_t{m_nMaximum} - m_nMinimum);
  return true;
}

bool LSlider::HandleMouse(const MouseRecord& record) {
  if (!m_bVisible) {
    return false;
  }
  // A drag ends at its release, on the track or off it: the position is taken where the pointer
  // let go before the listener hears of it, and a release off the slider, which the state machine
  // gives no event, is a click all the same, so that the setting follows the thumb.
  const bool bDragEnds = m_nState == kWidgetDragging && record.button == 0;
  if (bDragEnds) {
    PlaceAt(record.x, true);
  }
  LWidget::HandleMouse(record);
  if (bDragEnds && m_nEvent == kWidgetEventNone) {
    m_nEvent = kWidgetEventClick;
    NotifyListener(record);
  }
  if (m_pThumb != nullptr) {
    m_pThumb->HandleMouse(record);
  }
  // A press sets the position where it lands; a drag that began on the slider (the thumb pressed
  // and moved) carries the position along with the pointer, held to the track's ends.
  if (m_nState == kWidgetDragging) {
    PlaceAt(record.x, true);
    return true;
  }
  if (m_nEvent != kWidgetEventDown) {
    return true;
  }
  const int64_t dx = int64_t{record.x} - m_nX;
  const int64_t dy = int64_t{record.y} - m_nY;
  if (dx < 0 || dy < 0 || dx >= m_nW || dy > m_nH) {
    return false;
  }
  PlaceAt(record.x, false);
  return true;
}

void LSlider::PlaceAt(int32_t x, bool bHeldToTrack) {
  const int32_t nThumbW = m_pThumb != nullptr ? m_pThumb->GetW() : kBarWidth;
  const int64_t nTrack = int64_t{m_nW} - nThumbW;
  int64_t dx = int64_t{x} - m_nX;
  if (bHeldToTrack) {
    dx = std::clamp<int64_t>(dx, 0, std::max<int64_t>(nTrack, 0));
  }
  m_nPosition = nTrack == 0 ? 0 : MulDiv(m_nRange, std::min(nTrack, dx), nTrack);
}

bool LSlider::Draw(uint16_t* buffer) {
  if (!m_bVisible) {
    return false;
  }
  int32_t nThumbX = m_nX + MulDiv(m_nPosition, m_nW, m_nRange);
  if (m_pThumb == nullptr) {
    fnFillRect(nThumbX, m_nY, nThumbX + kBarWidth, m_nY + m_nH, kBarColour, buffer);
    return true;
  }
  nThumbX = std::min(nThumbX, m_nX + m_nW - m_pThumb->GetW());
  m_pThumb->SetPos(nThumbX, m_nY);
  m_pThumb->Draw(buffer);
  return true;
}

bool LSlider::SetMessage(int32_t) { return true; }
