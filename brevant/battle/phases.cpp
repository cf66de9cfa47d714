// Battle phases and round flow: Tick (scrolling, keeping a walker on screen, the re-centre request,
// the scroll applied, unit animation, one step of the phase machine), the modal banners and the
// modal prompt, and the acted bytes of a side.
//
// Tick keeps no state of its own between its steps: the event script may run a whole Tick from
// inside the event list that Tick itself runs at an end check.
#include <algorithm>
#include <cstring>
#include <string>

#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/music_effects.h"
#include "brevant/engine/pixels.h"
#include "brevant/engine/services.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/label.h"
#include "brevant/ui/round_banner.h"
#include "brevant/units/slg_states.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {

// Moves a battle from its opening to its result, one phase step per Tick, with nPhase choosing the
// step. A round runs player, allied and enemy turn in that order, the allied one only if that side
// has units, and a turn lasts until IsSideAllActed is true for its side. SetSideActed clears the
// acted bytes at the start of a turn, so that RunAction has units to work through. ShowBanner,
// ShowPrompt and the round banner run loops of their own inside a step, so a single Tick can last
// many frames.
constexpr int32_t kEdgeStep = 20;    // pixels a frame of edge scrolling
constexpr int32_t kEdgeLow = 20;     // the mouse below this scrolls left or up
constexpr int32_t kEdgeHighX = 780;  // and beyond these right or down
constexpr int32_t kEdgeHighY = 580;
constexpr uint32_t kBannerPassMs = 30;  // a modal banner's pass
constexpr uint32_t kRoundBannerPassMs = 20;
constexpr uint32_t kPromptPassMs = 30;  // the prompt presents at most this often
constexpr uint32_t kPromptAutoCloseMs = 2000;
constexpr char kBannerFolder[] = "movie\\slg_movie\\";

// A key read or a mouse button held ends every modal wait.
bool InputEndsWait() { return fnReadKey() != 0 || nMouseButtons != 0; }

// Runs frame steps until `ms` milliseconds have passed since `mark`.
void WaitSince(uint32_t mark, uint32_t ms) {
  // The wait counts from mark, not from the call: if drawing already took longer than ms, the body
  // does not run and the pass gets no extra delay.
  while (plat::MediaTime() - mark < ms) {
    fnFrameTick();
    plat::WaitForMessageUntilMediaTime(mark + ms);
  }
}

}  // namespace

// Zero on a map no wider than the screen, which also keeps the upper bound of ClampScroll from
// falling below its lower bound, as std::clamp requires.
int32_t LSlgMap::ScrollLimitX() const { return std::max(0, mapWidth - kSlgScreenWidth); }
int32_t LSlgMap::ScrollLimitY() const { return std::max(0, mapHeight - kSlgScreenHeight); }

void LSlgMap::ClampScroll() {
  grid.scrollX = std::clamp(grid.scrollX, 0, ScrollLimitX());
  grid.scrollY = std::clamp(grid.scrollY, 0, ScrollLimitY());
}

// Shifts the scroll by the unit's distance from the middle of the screen: a unit 100 pixels right
// of it adds 100 to scrollX. ClampScroll then holds the view on the map, so a unit near the border
// ends off centre.
void LSlgMap::CentreOnUnit(const SlgUnit* pUnit) {
  if (pUnit == nullptr) return;
  int32_t sx = 0;
  int32_t sy = 0;
  CellToScreen(pUnit->nCellX, pUnit->nCellY, &sx, &sy);
  grid.scrollX += sx - kSlgScreenWidth / 2;
  grid.scrollY += sy - kSlgScreenHeight / 2;
  ClampScroll();
}

// The steps before ApplyScroll may all change the scroll, so it comes after them and the units are
// animated once the view is settled. The phase step is last because it may block in a banner or
// prompt.
void LSlgMap::Tick() {
  // 1. Edge scrolling.
  if (nPhase != kPhaseEnemy && nPhase != kPhaseAllied && nActionState != kActionWalking && !bCloseUp) {
    // The last step is cut short at the border: from scrollX 15 a step of 20 would give -5, and
    // the view stops at 0.
    if (nMouseX < kEdgeLow) grid.scrollX = std::max(0, grid.scrollX - kEdgeStep);
    if (nMouseX > kEdgeHighX) {
      // A step that would pass the far border lands on the limit instead: with a map 30 pixels
      // wider than the screen, scrollX goes 0, 20, 30.
      grid.scrollX = grid.scrollX + kSlgScreenWidth + kEdgeStep > mapWidth ? ScrollLimitX() : grid.scrollX + kEdgeStep;
    }
    if (nMouseY < kEdgeLow) grid.scrollY = std::max(0, grid.scrollY - kEdgeStep);
    if (nMouseY > kEdgeHighY) {
      grid.scrollY =
          grid.scrollY + kSlgScreenHeight + kEdgeStep > mapHeight ? ScrollLimitY() : grid.scrollY + kEdgeStep;
    }
  }

  // 2. A walker kept on screen.
  if (nActionState == kActionWalking && pCurUnit != nullptr) {
    int32_t sx = 0;
    int32_t sy = 0;
    CellToScreen(pCurUnit->nCellX, pCurUnit->nCellY, &sx, &sy);
    int32_t w = 0;
    int32_t h = 0;
    int32_t ax = 0;
    int32_t ay = 0;
    GetNpcRect(pCurUnit->nRosterIndex, &w, &h, &ax, &ay);
    const int32_t left = sx - ax;
    const int32_t top = sy - ay;
    // A side counts only while the map can still scroll that way. Otherwise a walker overlapping
    // the map's border would shift the view on both axes at each Tick.
    if ((left < 0 && grid.scrollX > 0) || (top < 0 && grid.scrollY > 0) ||
        (left + w > kSlgScreenWidth && grid.scrollX < ScrollLimitX()) ||
        (top + h >= kSlgScreenHeight + 1 && grid.scrollY < ScrollLimitY())) {
      // Brings the top left corner of the frame, not the cell, to the middle of the screen.
      grid.scrollX += left - kSlgScreenWidth / 2;
      grid.scrollY += top - kSlgScreenHeight / 2;
      ClampScroll();
    }
  }

  // 3. The re-centre request.
  if (bRecentre != 0) {
    // Cleared first, so a request is served once; without a current unit it is used up and the
    // view stays.
    bRecentre = 0;
    CentreOnUnit(pCurUnit);
  }

  // 4, 5.
  ApplyScroll();
  AnimateUnits();

  // 6. The phase step.
  switch (nPhase) {
    case kPhaseStart:
      nPhase = kPhaseOpening;
      AddDirtyRect(0, 0, kSlgScreenWidth, kSlgScreenHeight, kLayerAll);
      break;
    case kPhaseOpening:
      ShowBanner("slg_fight.agf");
      nRound = 1;
      // Started here because the round-start step waits for this banner and skips it when it has
      // no digits.
      g_RoundBanner.Start(nRound);
      nPhase = kPhaseRoundStart;
      break;
    case kPhaseRoundStart:
    case kPhaseRoundEnd:
      // When Run(0) gives true, Run(3) follows and this step does not advance the phase, so a
      // later Tick repeats the check unless the phase was changed elsewhere.
      if (pScript != nullptr && pScript->Run(0)) {
        pScript->Run(3);
        break;
      }
      if (nPhase == kPhaseRoundEnd) {
        // The new round begins at the next Tick through kPhaseRoundStart, so Run(0) is asked once
        // more before the player's turn.
        nActSide = kSideNone;
        ++nRound;
        g_RoundBanner.Start(nRound);
        nPhase = kPhaseRoundStart;
        break;
      }
      nActSide = kSidePlayer;
      for (SlgUnit* u = sideNpc[1].First(); u != nullptr; u = sideNpc[1].Next(u)) {
        if (u->pNpc != nullptr) u->pNpc->SetActionIdle(u->pNpc->nAction);
      }
      nActionState = kActionIdle;
      bNotMoved = 0;
      // Without this the bytes set during the last round would make IsSideAllActed true at once
      // and the turn would end before it began.
      SetSideActed(1, 0);
      nPhase = kPhasePlayer;
      {
        // The round banner, modally; a banner with nothing to show (never started) is not waited
        // for, since it would never finish.
        uint16_t* buffer = lpBackBuffer;
        uint32_t mark = plat::MediaTime();
        while (g_RoundBanner.GetDigitCount() > 0 && !g_RoundBanner.IsDone()) {
          fnFrameTick();
          // Input is not reset after this loop, so a mouse button still held also ends the player
          // banner that follows.
          if (InputEndsWait()) break;
          if (buffer != nullptr) {
            DrawDirty(buffer, nMouseX, nMouseY);
            g_RoundBanner.Draw(buffer);
          }
          Present(nMouseX, nMouseY);
          WaitSince(mark, kRoundBannerPassMs);
          mark = plat::MediaTime();
        }
        g_RoundBanner.Reset();
      }
      ShowBanner("slg_player.agf");
      break;
    case kPhasePlayer:
    case kPhaseEnemy:
    case kPhaseAllied: {
      const int32_t side = nPhase == kPhasePlayer ? kSidePlayer : nPhase == kPhaseEnemy ? kSideEnemy : kSideAllied;
      // A side without units counts as having acted, so its turn ends at its first Tick.
      if (IsSideAllActed(side)) {
        nPhase = nPhase == kPhasePlayer ? kPhasePlayerEnd : nPhase == kPhaseEnemy ? kPhaseRoundEnd : kPhaseAlliedEnd;
      } else {
        RunAction();
      }
      break;
    }
    case kPhasePlayerEnd:
      nActSide = kSideNone;
      nPhase = sideNpc[2].GetCount() > 0 ? kPhaseAlliedStart : kPhaseEnemyStart;
      break;
    case kPhaseEnemyStart:
    case kPhaseAlliedStart: {
      const int32_t side = nPhase == kPhaseEnemyStart ? kSideEnemy : kSideAllied;
      nActSide = side;
      for (SlgUnit* u = sideNpc[side].First(); u != nullptr; u = sideNpc[side].Next(u)) {
        if (u->pNpc != nullptr) u->pNpc->SetActionIdle(u->pNpc->nAction);
      }
      nActionState = kActionIdle;
      bNotMoved = 0;
      SetSideActed(side, 0);
      if (side == kSideEnemy) {
        nPhase = kPhaseEnemy;
        ShowBanner("slg_enemy.agf");
      } else {
        // The allied turn starts without a banner; only the enemy's shows one here.
        nPhase = kPhaseAllied;
      }
      break;
    }
    case kPhaseAlliedEnd:
      nActSide = kSideNone;
      nPhase = kPhaseEnemyStart;
      break;
    case kPhaseBattleOver:
      // Stopped before the result's own sound starts, since stopping afterwards would cut that
      // sound off.
      fnSlgStopEffects();
      fnSlgStopMusic();
      if (nResult == kSlgWon) {
        fnSlgPlayEffect("music\\mu013.wav", 0);
        ShowBanner("slg_win.agf");
        ShowPrompt("~CFFFFFF战斗胜利", 0);
      } else if (nResult == kSlgLost) {
        fnSlgPlayMusic("music\\mu014.wav");
        ShowBanner("slg_lost.agf");
        ShowPrompt("~CFFFFFF战斗失败", 0);
      }
      nActSide = kSideNone;
      // Set only after the prompt, which tests for kPhaseBattleOver to grey the screen of a lost
      // battle. A result that is neither won nor lost comes here without banner or prompt.
      nPhase = kPhaseFinished;
      AddDirtyRect(0, 0, kSlgScreenWidth, kSlgScreenHeight, kLayerAll);
      break;
    // A finished battle lands here: the phase stays, while scrolling and unit animation go on in
    // the steps above.
    default: break;
  }
}

void LSlgMap::ShowBanner(const char* szFile) {
  if (pAnimPlayer == nullptr || szFile == nullptr) return;
  const std::string path = std::string(kBannerFolder) + szFile;
  pAnimPlayer->Load(path.c_str(), 0, 0);
  pAnimPlayer->FitToImage();
  // Centred on the screen's centre, as every animation placed at a point is.
  pAnimPlayer->SetCenter(kSlgScreenWidth / 2, kSlgScreenHeight / 2);
  // Played once, so that IsDone can end the loop below when no input comes.
  pAnimPlayer->SetLoop(false);
  pAnimPlayer->Play();
  pAnimPlayer->SetVisible(true);
  uint32_t mark = plat::MediaTime();
  while (!pAnimPlayer->IsDone()) {
    fnFrameTick();
    if (InputEndsWait()) break;
    if (lpBackBuffer != nullptr) {
      // The map is drawn first and the animation over it on each pass, so the map stays visible
      // behind the banner.
      DrawDirty(lpBackBuffer, nMouseX, nMouseY);
      pAnimPlayer->Draw(lpBackBuffer);
    }
    Present(nMouseX, nMouseY);
    WaitSince(mark, kBannerPassMs);
    mark = plat::MediaTime();
  }
  pAnimPlayer->SetVisible(false);
  pAnimPlayer->Stop();
  // The input that cut the banner short must not count again: after a won battle it would close
  // the prompt that follows.
  fnSlgResetInput();
}

// Draws the prompt into the back buffer once, then presents copies of it with the cursor on top
// until input or the time limit ends the wait.
void LSlgMap::ShowPrompt(const char* szText, int32_t bAutoClose) {
  if (szText == nullptr) return;
  if (pPromptBar != nullptr) pPromptBar->SetText(szText);
  if (lpBackBuffer != nullptr) {
    DrawDirty(lpBackBuffer, nMouseX, nMouseY);
    // The grey goes on before the bar is drawn, so the bar keeps its own colours.
    if (nPhase == kPhaseBattleOver && nResult == kSlgLost)
      fnGreyRect(0, 0, kSlgScreenWidth, kSlgScreenHeight, lpBackBuffer);
    if (pPromptBar != nullptr) pPromptBar->Draw(lpBackBuffer);
  }
  // The cursor is drawn on this copy, refreshed from the back buffer before each presentation, so
  // a moving cursor leaves no trail.
  promptFrame.assign(static_cast<size_t>(kSlgScreenPixels), 0);
  const uint32_t start = plat::MediaTime();
  uint32_t shown = start;
  bool first = true;
  for (;;) {
    const uint32_t now = plat::MediaTime();
    // The first pass presents at once. Later ones need more than 30 ms, which is why the sleep
    // below aims at 31 ms after the last presentation.
    if (first || now - shown > kPromptPassMs) {
      first = false;
      shown = now;
      if (lpBackBuffer != nullptr) std::memcpy(promptFrame.data(), lpBackBuffer, promptFrame.size() * sizeof(uint16_t));
      if (pMouseCursor != nullptr) {
        pMouseCursor->SetPos(nMouseX, nMouseY);
        pMouseCursor->Draw(promptFrame.data());
      }
      fnPresentFrame(promptFrame.data());
    }
    // Only the value 1 sets a time limit: at 2000 ms the prompt still waits, at 2001 it closes.
    if (bAutoClose == 1 && now - start > kPromptAutoCloseMs) break;
    if (InputEndsWait()) break;
    fnFrameTick();
    // Asleep until input, a timer tick or the next presentation is due.
    plat::WaitForMessageUntilMediaTime(shown + kPromptPassMs + 1);
  }
  fnSlgResetInput();
}

bool LSlgMap::IsSideAllActed(int32_t nSide) const {
  // An unknown side gives false, unlike an empty one, which gives true.
  if (nSide < 0 || nSide > 2) return false;
  for (SlgUnit* u = sideNpc[nSide].First(); u != nullptr; u = sideNpc[nSide].Next(u)) {
    if (u->bActed == 0) return false;
  }
  return true;
}

void LSlgMap::SetSideActed(int32_t nSide, int32_t bFlag) {
  if (nSide < 0 || nSide > 2) return;
  for (SlgUnit* u = sideNpc[nSide].First(); u != nullptr; u = sideNpc[nSide].Next(u)) {
    u->bActed = static_cast<uint8_t>(bFlag);
    // Cleared whichever value bFlag has, so a rest does not carry over when the acted bytes are
    // set or cleared.
    u->bRested = 0;
    if (u->pNpc == nullptr) continue;
    if (bFlag != 0) {
      u->pNpc->SetActionDone();
    } else {
      u->pNpc->SetActionIdle(u->pNpc->nAction);
    }
  }
}
