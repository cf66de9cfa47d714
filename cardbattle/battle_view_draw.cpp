// The animations of blows, spells, card slides and the enemy's death.
#include "cardbattle/battle_view_draw.h"

#include <cstdio>

#include "cardbattle/battle_draw.h"
#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_state.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "engine/image/agf_file.h"
#include "engine/raster/pixel_ops.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/file_checks.h"
#include "engine/text/sys_colors.h"

using namespace battle_draw;

namespace {

// nChosen can come from a restored block, so a number outside 0..3 becomes member 0. PlayerBlow
// relies on this when it uses the result as a row of gFighterVoiceFrames.
int32_t Fighting() { return fnCheckedMember(sCardParty.nChosen) < 0 ? 0 : sCardParty.nChosen; }

// Steps `anim` from frame 0 to its last frame, one frame every 100 ms, drawing a frame each turn
// of the loop; `frame(k)` draws the picture for frame k of the animation.
template <typename FrameFn>
void Play(AgfAnim* anim, FrameFn frame) {
  const int32_t count = fnAgfFrameCount(anim);
  fnAgfSeek(anim, 0);
  int32_t k = 0;
  fnStartIntervalTimer(100);
  for (;;) {
    fnFrameTick();
    frame(k);
    // The picture is drawn before this test, so an image of one frame is still shown once. With
    // count 3, k runs 0, 1, 2, and the loop leaves without holding the last frame for its 100 ms.
    if (k >= count - 1) break;
    // The loop turns freely between the 100 ms steps, so frame(k) may run many times with the same
    // k. A callback that must act once needs its own flag.
    if (fnIntervalElapsed()) {
      fnAgfNextFrame(anim, 0);
      ++k;
    }
  }
}

void PlayIfThere(const char* file, int32_t channel) {
  // Testing the file first leaves the channel's present sound playing when there is no new one.
  if (!fnIsFileReadable(file)) return;
  fnStopSound(channel);
  Sound(file, 0, channel);
}

}  // namespace

void DrawingBattleView::CardSlide(bool enemyCard, bool playerCard) {
  CardBattleState& b = sCardBattle;
  // An absent card, or one without an image, gives null, and the loop condition then counts that
  // side as arrived.
  AgfAnim* enemy = enemyCard ? Image(gBattleImages.cards, b.enemyCard.attribute) : nullptr;
  AgfAnim* player = playerCard ? Image(gBattleImages.cards, b.playerCard.attribute) : nullptr;
  int32_t ex = 490, px = 40, step = 20;
  while ((enemy != nullptr && ex > 301) || (player != nullptr && px < 280)) {
    fnMarkTime();
    fnFrameTick();
    BackgroundAndEnemy();
    if (enemy != nullptr) {
      Draw(*enemy, ex, 40);
      Draw(gBattleImages.icoCard, ex - 9, 30);
    }
    if (player != nullptr) {
      Draw(*player, px, 230);
      Draw(gBattleImages.icoCard, px - 9, 220);
    }
    // The log is written afresh on the log box, not over the last frame's lines.
    OverlayOutsideBattleArea();
    EndFrame(sCardParty.nActing);
    fnWaitSinceMark(50);
    // The step eases off as the cards come near the middle.
    ex -= step;
    px += step;
    // The step falls from 20 by 2 a frame and stays at 4: px goes 40, 60, 78, 94, reaches 144
    // after eight frames, then climbs by 4 to 280. A step that fell to 0 would never let the loop
    // end.
    if (step > 4) step -= 2;
  }
}

void DrawingBattleView::PlayerBlow(int32_t a, const std::function<void()>& atFirstThird) {
  AgfAnim* blow = Image(gBattleImages.fighters[kPlayerSide], a);
  if (blow == nullptr || fnAgfFrameCount(blow) < 1) {
    // The caller's rule does its work in this callback, so it has to run even with nothing to
    // draw.
    atFirstThird();
    return;
  }
  const int32_t m = Fighting();
  const int32_t count = fnAgfFrameCount(blow);
  // Seven entries for each member, one for each blow: member 2 with blow 3 reads entry 17. A blow
  // outside 0..6 uses the member's entry 0.
  const int32_t voiceFrame = gFighterVoiceFrames[m * 7 + (a >= 0 && a < 7 ? a : 0)];
  bool logged = false, voiced = false;
  AgfAnim* hurt = Image(gBattleImages.fighters[kEnemySide], 2);
  if (hurt != nullptr) fnAgfSeek(hurt, 0);
  Play(blow, [&](int32_t k) {
    DrawAtHeader(gBattleImages.background);
    AgfAnim* idle = Image(gBattleImages.fighters[kEnemySide], 0);
    // The same bound, count / 3 rounded down, starts the hurt picture here and atFirstThird below.
    // With 10 frames, the enemy stands idle for k 0..2 and is hurt from 3; with fewer than 3
    // frames, both start at once.
    if (k < count / 3) {
      if (idle != nullptr) DrawAtHeader(*idle);
    } else if (hurt != nullptr) {
      DrawAtHeader(*hurt);
      // This steps once each turn of the loop, not once each 100 ms, so the hurt image runs at its
      // own pace beside the blow.
      fnAgfNextFrame(hurt, 0);
    }
    DrawAtHeader(*blow);
    if (!voiced && k >= voiceFrame) {
      voiced = true;
      char name[64];
      std::snprintf(name, sizeof name, "Wav\\fig%03d_%1d.wav", m + 1, a + 1);
      PlayIfThere(name, 1);
    }
    if (!logged && k >= count / 3) {
      logged = true;
      // Called ahead of Overlay and EndFrame, so the state it changes is already in place when
      // they finish this frame.
      atFirstThird();
    }
    Overlay();
    EndFrame(sCardParty.nActing);
  });
  // With at least one frame, the last k is count - 1, which is not below count / 3, so the
  // callback has already run here. The line keeps the promise of one call if Play's loop is ever
  // changed.
  if (!logged) atFirstThird();
}

void DrawingBattleView::EnemyBlow(bool attributeBlow, const std::function<void()>& atEnd) {
  AgfAnim* blow = Image(gBattleImages.fighters[kEnemySide], attributeBlow ? 3 : 1);
  const int32_t fighter = sCardBattle.enemy.fighter;
  // Two entries for each enemy, the plain blow first: fighter 7 reads entry 14, or 15 for its
  // attribute blow. An index outside the table's 200 entries puts the voice at frame 0.
  const int32_t index = fighter * 2 + (attributeBlow ? 1 : 0);
  const int32_t voiceFrame = index >= 0 && index < 200 ? gEnemyVoiceFrames[index] : 0;
  bool voiced = false;
  if (blow != nullptr && fnAgfFrameCount(blow) > 0) {
    Play(blow, [&](int32_t k) {
      DrawAtHeader(gBattleImages.background);
      DrawAtHeader(*blow);
      if (!voiced && k >= voiceFrame) {
        voiced = true;
        fnStopSound(0);
        char name[64];
        // Files 1 to 4 belong to the four members (m + 1 in PlayerBlow), so enemy 0 starts at 5.
        // The last digit is the image number plus 1.
        std::snprintf(name, sizeof name, "Wav\\fig%03d_%1d.wav", fighter + 5, attributeBlow ? 4 : 2);
        if (fnIsFileReadable(name)) Sound(name, 0, 2);
      }
      Overlay();
      EndFrame(sCardParty.nActing);
    });
  }
  // The last frame: the battle area flashes red.
  for (int32_t y = 0; y < 360; ++y) {
    // The tint goes over what gFrameBuffer holds at this point, with no redraw before it. It runs
    // even when the enemy has no blow image, as does atEnd.
    for (int32_t x = 0; x < 640; ++x) fnTintPixelAt(x, y, gSysColors[kSysRed], gFrameBuffer, 12);
  }
  atEnd();
  EndFrame(sCardParty.nActing);
}

void DrawingBattleView::MagAnimation(int32_t n) {
  char name[64];
  std::snprintf(name, sizeof name, "CMT\\MAG%03d.agf", n);
  AgfAnim anim;
  if (fnAgfOpen(name, &anim, 1) <= 0) fnFatalError("File Open Error!");
  fnAgfNextFrame(&anim, 0);
  const int32_t count = fnAgfFrameCount(&anim);
  const int32_t soundFrame = n >= 0 && n < 40 ? gMagSoundFrames[n] : 0;
  AgfAnim* hurt = Image(gBattleImages.fighters[kEnemySide], 2);
  for (int32_t k = 0; k < count; ++k) {
    fnMarkTime();
    fnFrameTick();
    DrawAtHeader(gBattleImages.background);
    // The enemy changes from idle to hurt halfway: with 9 frames, k 0..3 are idle and 4..8 hurt.
    AgfAnim* enemy = k < count / 2 ? Image(gBattleImages.fighters[kEnemySide], 0) : hurt;
    if (enemy != nullptr) DrawAtHeader(*enemy);
    // Centres the image on the 640 pixel width: one 200 wide starts at x 220.
    Draw(anim, 320 - W(anim) / 2, 0);
    // A plain equality is enough because each k is drawn once here, unlike in Play.
    if (k == soundFrame) {
      std::snprintf(name, sizeof name, "Wav\\Mag%03d.wav", n);
      PlayIfThere(name, 1);
    }
    Overlay();
    EndFrame(sCardParty.nActing);
    fnWaitSinceMark(50);
    fnAgfNextFrame(&anim, 0);
  }
  // This image was opened for this call alone and is not part of gBattleImages, so it has to be
  // closed here.
  fnAgfClose(&anim);
}

void DrawingBattleView::EnemyDeath() {
  AgfAnim* death = Image(gBattleImages.fighters[kEnemySide], 4);
  if (death == nullptr) return;
  const int32_t count = fnAgfFrameCount(death);
  // The image is kept between calls and may stand at any frame, so it is rewound first.
  fnAgfSeek(death, 0);
  for (int32_t k = 0; k < count; ++k) {
    fnMarkTime();
    fnFrameTick();
    DrawAtHeader(gBattleImages.background);
    DrawAtHeader(*death);
    Overlay();
    EndFrame(sCardParty.nActing);
    fnWaitSinceMark(50);
    fnAgfNextFrame(death, 0);
  }
}

void DrawingBattleView::ReloadPlayerFighter(int32_t m) {
  // The old set goes before the new one is loaded into the same side, so an image pointer taken
  // from it must not be kept across this call.
  fnFreeFighter(kPlayerSide);
  fnLoadFighter(m + 1, kPlayerSide);
}
