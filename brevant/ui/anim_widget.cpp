/*
 * Decodes an animation frame by frame into one view, which each draw copies to the 16-bit screen
 * buffer. Load opens the source and takes the first frame, Play stamps the clock, and each DrawEx
 * then decides from the elapsed time whether to step before it draws. Load does not start playback
 * by itself. Stop and the destructor release everything through Unload, so a stopped widget must
 * be loaded again before it shows anything.
 */
#include "brevant/ui/anim_widget.h"

#include <string>

#include "brevant/engine/game_log.h"
#include "brevant/engine/images_out.h"
#include "brevant/engine/utilities.h"
#include "platform/clock.h"

namespace {

void LogLine(const char* before, const char* path, const char* after) {
  fnGameLog((std::string(before) + path + after).c_str());
}

}  // namespace

LAnimWidget::LAnimWidget(int32_t x, int32_t y, int32_t w, int32_t h) : LWidget(x, y, w, h) {}

LAnimWidget::~LAnimWidget() { Unload(); }

void LAnimWidget::Unload() {
  // The animation is closed before the group because in mode 1 it reads from an entry of the
  // mapped group.
  fnAgfClose(&m_sAnim);
  fnNpcFreeImage(&m_sGroup);
  m_bLoaded = false;
}

bool LAnimWidget::Load(const char* path, int32_t mode, int32_t index) {
  Unload();
  if (fnCheckFile(path) != 0) {
    LogLine("", path, " no exists, please check");
    // Code that polls IsDone sees a missing file as an animation that has finished.
    m_bDone = true;
    return false;
  }
  if (mode == 0) {
    if (fnAgfOpen(path, &m_sAnim, 0) == 0) {
      LogLine("", path, " open error, please check");
      return false;
    }
  } else if (mode == 1) {
    // The entry is opened in place: the group stays mapped while the animation plays.
    const bool bOpened = fnNpcLoadImage(path, &m_sGroup, 0) != 0 && index >= 0 && index < m_sGroup.nImageCount &&
                         fnAgfOpenMemory(m_sGroup.lpImages[index], m_sGroup.lpImageSizes[index], &m_sAnim) != 0;
    if (!bOpened) {
      LogLine("open file ", path, " error");
      LogLine("", path, " open error, please check");
      // The failure may have come after the group was opened, so both are released before
      // returning.
      fnAgfClose(&m_sAnim);
      fnNpcFreeImage(&m_sGroup);
      return false;
    }
  } else {
    return false;
  }
  // Taking the first frame here gives DrawEx a picture before any delay has passed.
  fnAgfNextFrame(&m_sAnim, 0);
  m_nFrameCount = fnAgfFrameCount(&m_sAnim);
  m_nAnimW = fnAgfImageWidth(&m_sAnim);
  m_nAnimH = fnAgfImageHeight(&m_sAnim);
  m_nHotX = fnAgfHotSpotX(&m_sAnim);
  m_nHotY = fnAgfHotSpotY(&m_sAnim);
  m_nFrame = 0;
  m_bLoaded = true;
  m_bDone = false;
  return true;
}

void LAnimWidget::Play() {
  m_bPlaying = true;
  m_nLastTime = plat::MediaTime();
}

void LAnimWidget::Stop() {
  m_bPlaying = false;
  Unload();
}

bool LAnimWidget::FitToImage() {
  if (!m_bLoaded) {
    return false;
  }
  m_nW = m_nAnimW;
  m_nH = m_nAnimH;
  return true;
}

bool LAnimWidget::Draw(uint16_t* buffer) { return DrawEx(buffer, 1); }

bool LAnimWidget::DrawEx(uint16_t* buffer, int32_t advance) {
  if (!m_bLoaded || !m_bVisible) {
    return false;
  }
  if (advance == 1 && m_bPlaying) {
    const uint32_t now = plat::MediaTime();
    // Without this test the unsigned difference would wrap: a last time of 1000 and a clock of 990
    // give 4294967286, which would step the frame at once.
    if (now < m_nLastTime) {
      m_nLastTime = now;
    } else if (now - m_nLastTime > m_nDelay) {
      // The stamp is the current time, not the last time plus the delay, so a late draw does not
      // catch up: after a gap of 200 ms the animation still moves by one frame.
      m_nLastTime = now;
      ++m_nFrame;
      if (m_bLoop) {
        fnAgfNextFrame(&m_sAnim, 1);
        if (m_nFrame >= m_nFrameCount) {
          m_nFrame = 0;
        }
      } else if (m_nFrame >= m_nFrameCount) {
        // With 3 frames the counter shows 0, 1 and 2, and the step to 3 comes here, so the last
        // frame has had its full delay before the release.
        Unload();
        m_bDone = true;
        return false;
      } else {
        fnAgfNextFrame(&m_sAnim, 0);
      }
    }
  }
  // The steps above wrap the counter or unload, so this holds only for a frame count of 0 or less.
  if (m_nFrame >= m_nFrameCount) {
    return false;
  }
  const int32_t x = m_bUseHotspot ? m_nX - m_nHotX : m_nX;
  const int32_t y = m_bUseHotspot ? m_nY - m_nHotY : m_nY;
  fnImageOut(&m_sAnim.sView, buffer, x, y, 0, 0, kWidgetScreenW, kWidgetScreenH, kWidgetScreenW, kWidgetScreenH);
  return true;
}
