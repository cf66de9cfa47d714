// The round flow: the phase traces of a round with and without allies, the banners each phase
// asks for and how one plays, a battle decided at a round's start, a view event running a Tick
// from the event list, phase 12 for each result with its sound and prompt, the modal prompt's
// timing, edge scrolling and its limits, keeping a walker on screen, the re-centre request, and
// the acted bytes of a side.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle_world.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/music_effects.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "platform/backend.h"
#include "platform/sound.h"
#include "tools/image/agf_writer.h"

namespace {

// Two rows of six cells: npc000 on the left, an enemy on the right, room between.
const char kTwoUnits[] =
    " . . . . . .\n"
    ". @ . . a .\n"
    " . . . . . .\n";

const char kWithAllies[] =
    " . . . . . .\n"
    ". @ . x a .\n"
    " . . . . . .\n";

class Phases : public BattleWorld {
 protected:
  // The banner files the animation player was asked for, in order (the missing-file lines).
  std::vector<std::string> Banners() const {
    std::vector<std::string> names;
    const std::string folder = "movie\\slg_movie\\";
    for (const std::string& line : LogLines()) {
      const size_t at = line.find(folder);
      const size_t end = line.find(" no exists");
      if (at != std::string::npos && end != std::string::npos)
        names.push_back(line.substr(at + folder.size(), end - at - folder.size()));
    }
    return names;
  }
  int32_t Step() {
    map_->Tick();
    return map_->nPhase;
  }
};

TEST_F(Phases, ARoundWithoutAlliesRunsPlayerThenEnemyAndStartsTheNextRound) {
  Load(kTwoUnits);
  GivePanels();
  std::vector<int32_t> phases;
  std::vector<int32_t> sides;
  auto step = [&] {
    phases.push_back(Step());
    sides.push_back(map_->nActSide);
  };
  step();  // 0: full redraw
  step();  // 1: the opening banner, round 1
  EXPECT_EQ(map_->nRound, 1);
  step();  // 2: the player's phase begins
  EXPECT_EQ(map_->nActionState, kActionIdle);
  step();  // 3: nobody has acted yet
  map_->SetSideActed(1, 1);
  step();  // 3 -> 4
  step();  // 4 -> 5: no allies
  step();  // 5 -> 6
  EXPECT_EQ(map_->nActionState, kActionIdle);
  map_->SetSideActed(0, 1);
  step();  // 6 -> 7
  step();  // 7 -> 2: round 2
  EXPECT_EQ(map_->nRound, 2);
  step();  // 2 -> 3
  EXPECT_EQ(phases, (std::vector<int32_t>{1, 2, 3, 3, 4, 5, 6, 7, 2, 3}));
  EXPECT_EQ(sides, (std::vector<int32_t>{-1, -1, 1, 1, 1, -1, 0, 0, -1, 1}));
  EXPECT_EQ(Banners(), (std::vector<std::string>{"slg_fight.agf", "slg_r1.agf", "slg_round.agf", "slg_player.agf",
                                                 "slg_enemy.agf", "slg_r2.agf", "slg_round.agf", "slg_player.agf"}));
  // A new side phase: acted bytes cleared, units idle.
  EXPECT_EQ(Unit('@')->bActed, 0);
  EXPECT_EQ(Unit('@')->pNpc->nAction, 1);
}

TEST_F(Phases, AlliesActBetweenThePlayerAndTheEnemiesWithoutABanner) {
  Load(kWithAllies);
  GivePanels();
  map_->nPhase = kPhasePlayerEnd;
  std::vector<int32_t> phases;
  std::vector<int32_t> sides;
  for (int i = 0; i < 5; ++i) {
    if (map_->nPhase == kPhaseAllied) map_->SetSideActed(2, 1);
    phases.push_back(Step());
    sides.push_back(map_->nActSide);
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{8, 9, 10, 5, 6}));
  EXPECT_EQ(sides, (std::vector<int32_t>{-1, 2, 2, -1, 0}));
  EXPECT_EQ(Banners(), (std::vector<std::string>{"slg_enemy.agf"}));
}

TEST_F(Phases, ThePhasesNobodyStepsDoNothing) {
  Load(kTwoUnits);
  for (int32_t phase : {11, 13, -1}) {
    map_->nPhase = phase;
    EXPECT_EQ(Step(), phase);
  }
}

TEST_F(Phases, TheEndOfTheBattleShowsItsResultAndFinishes) {
  // "~CFFFFFF" then 战斗胜利 / 战斗失败 in GB2312.
  const std::string won = "~CFFFFFF\xd5\xbd\xb6\xb7\xca\xa4\xc0\xfb";
  const std::string lost = "~CFFFFFF\xd5\xbd\xb6\xb7\xca\xa7\xb0\xdc";
  struct Case {
    int32_t result;
    std::string prompt;  // empty: no prompt
    const char* banner;
    bool effect;  // mu013 on an effect channel
    bool music;   // mu014 looping on channel 3
    bool grey;
  };
  const Case cases[] = {
      {0, won, "slg_win.agf", true, false, false},
      {1, lost, "slg_lost.agf", false, true, true},
      {3, "", nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    TearDown();
    SetUp();
    Load(kTwoUnits);
    GivePanels();
    PutWav("music\\mu013.wav");
    PutWav("music\\mu014.wav");
    PutWav("music\\battle.wav");
    ASSERT_TRUE(fnSlgPlayMusic("music\\battle.wav"));
    // A red picture: red on the screen, 0x4A69 once greyed (green 5 x 62 / 16 = 19, red and blue 9).
    std::fill(map_->mapImage, map_->mapImage + map_->mapWidth * map_->mapHeight, uint16_t{0xF800});
    std::fill(screen_buff, screen_buff + kSlgScreenPixels, uint16_t{0xF800});
    Script("at 500 key press 0x1E\n");
    map_->nPhase = kPhaseBattleOver;
    map_->nResult = c.result;
    map_->Tick();
    EXPECT_EQ(map_->nPhase, kPhaseFinished);
    EXPECT_EQ(map_->nActSide, -1);
    ASSERT_GT(map_->nDirtyCount, 0);
    const SlgDirtyRect& last = map_->dirtyList[static_cast<size_t>(map_->nDirtyCount - 1)];
    EXPECT_EQ((std::vector<int32_t>{last.x1, last.y1, last.x2, last.y2, last.nLayers}),
              (std::vector<int32_t>{0, 0, 800, 600, 0xFF}));
    // The prompt waits for the key; without one the battle ends at once.
    if (!c.prompt.empty()) {
      EXPECT_GE(Now(), 500u);
      EXPECT_EQ(map_->pPromptBar->GetText(), c.prompt);
    } else {
      EXPECT_LT(Now(), 500u);
      EXPECT_EQ(map_->pPromptBar->GetText(), "");
    }
    std::vector<std::string> banners = Banners();
    EXPECT_EQ(std::count(banners.begin(), banners.end(), c.banner == nullptr ? "" : c.banner), c.banner ? 1 : 0);
    // The battle's music stopped; the win plays its effect once, the loss its music in a loop.
    EXPECT_EQ(lpSoundChannels.aBuffers[0] != 0, c.effect);
    const plat::SoundStatus music = plat::GetSoundStatus(lpSoundChannels.aBuffers[3]);
    EXPECT_EQ(lpSoundChannels.aBuffers[3] != 0, c.music);
    if (c.music) {
      EXPECT_TRUE(music.playing);
      EXPECT_TRUE(music.looping);
      EXPECT_STREQ(g_szSlgMusicName, "music\\mu014.wav");
    }
    // The loss greys the whole picture behind its prompt.
    for (size_t i : {size_t{0}, size_t{799}, size_t{kSlgScreenPixels - 1}}) {
      const uint16_t shown = map_->promptFrame.empty() ? screen_buff[i] : map_->promptFrame[i];
      EXPECT_EQ(shown, c.grey ? 0x4A69 : 0xF800) << i;
    }
  }
}

// A prompt greys the picture behind it only when it tells of a loss: in phase 12 with result 1;
// not in another phase with result 1, nor in phase 12 with another result.
TEST_F(Phases, ThePromptGreysThePictureOnlyInPhase12OfALoss) {
  Load(kTwoUnits);
  GivePanels();
  struct Case {
    int32_t phase;
    int32_t result;
    bool grey;
  };
  const Case cases[] = {{kPhaseBattleOver, 1, true}, {kPhaseBattleOver, 0, false}, {kPhaseBattleOver, 3, false},
                        {kPhasePlayer, 1, false},    {kPhaseEnemy, 1, false},      {kPhaseFinished, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("phase " + std::to_string(c.phase) + ", result " + std::to_string(c.result));
    // A red picture: 0x4A69 once greyed (green 5 x 62 / 16 = 19, red and blue 9).
    std::fill(map_->mapImage, map_->mapImage + map_->mapWidth * map_->mapHeight, uint16_t{0xF800});
    std::fill(screen_buff, screen_buff + kSlgScreenPixels, uint16_t{0xF800});
    map_->AddDirtyRect(0, 0, 800, 600, 0xFF);
    map_->nPhase = c.phase;
    map_->nResult = c.result;
    Script("at 10 key press 0x1E\n");
    map_->ShowPrompt("~CFFFFFFok", 0);
    ASSERT_FALSE(map_->promptFrame.empty());
    for (size_t i : {size_t{0}, size_t{799}, size_t{kSlgScreenPixels - 1}}) {
      EXPECT_EQ(map_->promptFrame[i], c.grey ? 0x4A69 : 0xF800) << i;
    }
    origin_ = plat::headless::ElapsedVirtualTime();
  }
}

TEST_F(Phases, ThePromptClosesItselfAfterTwoSecondsOrWaitsForInput) {
  Load(kTwoUnits);
  GivePanels();
  struct Case {
    const char* what;
    int32_t autoClose;
    std::string script;
    uint64_t notBefore;
    uint64_t before;
  };
  const Case cases[] = {
      {"auto-close, no input", 1, "", 2001, 2100},
      {"auto-close, a key first", 1, "at 700 key press 0x1E\n", 700, 800},
      {"no auto-close: a key", 0, "at 3000 key press 0x39\n", 3000, 3100},
      {"no auto-close: a button, then its release", 0, "at 2500 mouse left down 5 5\nat 2600 mouse left up 5 5\n", 2600,
       2700},
      {"flag 2 is no auto-close", 2, "at 4000 mouse right click 5 5\n", 4000, 4100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script(c.script);
    const uint64_t start = Now();
    map_->ShowPrompt("~CFFFFFFok", c.autoClose);
    const uint64_t took = Now() - start;
    EXPECT_GE(took, c.notBefore);
    EXPECT_LT(took, c.before);
    EXPECT_EQ(map_->pPromptBar->GetText(), "~CFFFFFFok");
    // The input is cleared afterwards.
    EXPECT_EQ(nMouseButtons, 0u);
    EXPECT_EQ(fnAnyKeyDown(), 1);
    origin_ = plat::headless::ElapsedVirtualTime();
  }
  const uint64_t start = Now();
  map_->ShowPrompt(nullptr, 0);
  EXPECT_EQ(Now(), start);
  EXPECT_EQ(map_->pPromptBar->GetText(), "~CFFFFFFok");
}

// A map of 14 x 40 cells (64 x 32), big enough for the pictures below.
std::string OpenGrid(int columns, int rows) {
  std::string grid;
  for (int y = 0; y < rows; ++y) {
    std::string row = y % 2 == 0 ? " " : "";
    for (int x = 0; x < columns; ++x) row += x == 0 ? "." : " .";
    grid += row + "\n";
  }
  return grid;
}

TEST_F(Phases, EdgeScrollingMovesTwentyPixelsAFrameUpToItsLimits) {
  struct Case {
    const char* what;
    uint32_t pictureW, pictureH;
    int32_t mouseX, mouseY;
    int32_t startX, startY;
    std::vector<std::pair<int32_t, int32_t>> scrolls;  // after each frame
  };
  const Case cases[] = {
      {"left", 1000, 900, 10, 300, 30, 0, {{10, 0}, {0, 0}, {0, 0}}},
      {"right", 1000, 900, 790, 300, 150, 0, {{170, 0}, {190, 0}, {200, 0}, {200, 0}}},
      {"down", 1000, 900, 400, 590, 0, 250, {{0, 270}, {0, 290}, {0, 300}, {0, 300}}},
      {"up", 1000, 900, 400, 10, 0, 30, {{0, 10}, {0, 0}}},
      {"the bottom-right corner", 1000, 900, 795, 595, 170, 270, {{190, 290}, {200, 300}, {200, 300}}},
      {"the margins themselves do not scroll", 1000, 900, 20, 580, 100, 100, {{100, 100}}},
      {"780 and 20 do not scroll", 1000, 900, 780, 20, 100, 100, {{100, 100}}},
      {"a small picture never scrolls below 0", 600, 400, 790, 590, 0, 0, {{0, 0}, {0, 0}}},
      {"nor to the left", 600, 400, 5, 5, 0, 0, {{0, 0}}},
      {"a picture of exactly 800 x 600", 800, 600, 790, 590, 0, 0, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Load(OpenGrid(14, 40), {}, c.pictureW, c.pictureH);
    GivePanels();
    map_->pAnimPlayer->SetPos(500, 500);
    map_->nPhase = kPhaseFinished;
    map_->grid.scrollX = map_->nAppliedScrollX = c.startX;
    map_->grid.scrollY = map_->nAppliedScrollY = c.startY;
    nMouseX = c.mouseX;
    nMouseY = c.mouseY;
    for (const auto& [x, y] : c.scrolls) {
      map_->Tick();
      EXPECT_EQ(map_->grid.scrollX, x);
      EXPECT_EQ(map_->grid.scrollY, y);
      EXPECT_EQ(map_->nAppliedScrollX, x);
      EXPECT_EQ(map_->nAppliedScrollY, y);
    }
    // The animation player moves with the picture.
    EXPECT_EQ(map_->pAnimPlayer->GetX(), 500 - (map_->grid.scrollX - c.startX));
    EXPECT_EQ(map_->pAnimPlayer->GetY(), 500 - (map_->grid.scrollY - c.startY));
  }
}

TEST_F(Phases, NoEdgeScrollingInTheComputersPhasesWhileWalkingOrInTheCloseUpView) {
  struct Case {
    const char* what;
    int32_t phase;
    int32_t state;
    uint8_t closeUp;
  };
  const Case cases[] = {
      {"enemy phase", kPhaseEnemy, kActionReady, 0},
      {"allied phase", kPhaseAllied, kActionReady, 0},
      {"walking", kPhaseFinished, kActionWalking, 0},
      {"close-up view", kPhaseFinished, kActionReady, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Load(OpenGrid(14, 40));
    map_->nPhase = c.phase;
    map_->nActionState = c.state;
    map_->bCloseUp = c.closeUp;
    map_->grid.scrollX = map_->nAppliedScrollX = 100;
    map_->grid.scrollY = map_->nAppliedScrollY = 100;
    nMouseX = 795;
    nMouseY = 595;
    map_->Tick();
    EXPECT_EQ(map_->grid.scrollX, 100);
    EXPECT_EQ(map_->grid.scrollY, 100);
  }
}

TEST_F(Phases, AScrollChangeMovesTheBoxSpritesAndMarksTheWholeScreen) {
  Load(OpenGrid(14, 40));
  map_->nPhase = kPhaseFinished;
  map_->nBX = 2;
  map_->pBX = new SceneBoxSprite[2];
  map_->pBX[0].bx_img = new LAnimWidget(300, 200, 10, 10);
  map_->grid.scrollX = 40;
  map_->grid.scrollY = 16;
  map_->nDirtyCount = 0;
  nMouseX = 400;
  nMouseY = 300;
  map_->Tick();
  EXPECT_EQ(map_->pBX[0].bx_img->GetX(), 260);
  EXPECT_EQ(map_->pBX[0].bx_img->GetY(), 184);
  EXPECT_EQ(map_->nScrollDeltaX, 40);
  EXPECT_EQ(map_->nScrollDeltaY, 16);
  ASSERT_GE(map_->nDirtyCount, 1);
  EXPECT_EQ(map_->dirtyList[0].x2, 800);
  EXPECT_EQ(map_->dirtyList[0].y2, 600);
  EXPECT_EQ(map_->dirtyList[0].nLayers, 0xFF);
  // In the close-up view a changed scroll waits.
  map_->bCloseUp = 1;
  map_->grid.scrollX = 0;
  map_->Tick();
  EXPECT_EQ(map_->nAppliedScrollX, 40);
  EXPECT_EQ(map_->pBX[0].bx_img->GetX(), 260);
}

// An open grid with npc000 ('@') at cell (column, row).
std::string GridWithWalker(int columns, int rows, size_t column, size_t row) {
  std::string grid = OpenGrid(columns, rows);
  size_t at = 0;
  for (size_t r = 0; r < row; ++r) at = grid.find('\n', at) + 1;
  grid[at + (row % 2 == 0 ? 1 : 0) + 2 * column] = '@';
  return grid;
}

TEST_F(Phases, AWalkerLeavingTheScreenBringsTheViewAlong) {
  // 30 x 30 cells of 64 x 32 on a 2000 x 1200 picture: limits 1200 and 600. npc000 at (20, 25),
  // an odd row: world (1280, 400).
  Load(GridWithWalker(30, 30, 20, 25), {}, 2000, 1200);
  SlgUnit* walker = Unit('@');
  ASSERT_NE(walker, nullptr);
  ASSERT_EQ(walker->nCellX, 20);
  ASSERT_EQ(walker->nCellY, 25);
  map_->nPhase = kPhaseFinished;
  map_->nActionState = kActionWalking;
  map_->pCurUnit = walker;
  nMouseX = 400;
  nMouseY = 300;
  map_->Tick();
  // Its right edge passed 800: the scroll moves by (left - 400, top - 300).
  EXPECT_EQ(map_->grid.scrollX, 880);
  EXPECT_EQ(map_->grid.scrollY, 100);
  map_->Tick();  // on screen now
  EXPECT_EQ(map_->grid.scrollX, 880);
  EXPECT_EQ(map_->grid.scrollY, 100);

  // The re-centre request centres the view on the selected unit once.
  map_->nActionState = kActionReady;
  map_->grid.scrollX = 0;
  map_->grid.scrollY = 0;
  map_->bRecentre = 1;
  map_->Tick();
  EXPECT_EQ(map_->bRecentre, 0);
  EXPECT_EQ(map_->grid.scrollX, 880);
  EXPECT_EQ(map_->grid.scrollY, 100);
  // Without a selected unit it is only cleared.
  map_->pCurUnit = nullptr;
  map_->bRecentre = 1;
  map_->nActionState = kActionWalking;
  map_->grid.scrollX = 5;
  map_->Tick();
  EXPECT_EQ(map_->bRecentre, 0);
  EXPECT_EQ(map_->grid.scrollX, 5);
}

// Each edge of the walker's frame rectangle in turn, one pixel inside and one pixel past it: the
// view moves only when the rectangle leaves the screen (left or top below 0, right past 800, bottom
// at 601 or more) and the view can still move that way.
TEST_F(Phases, AWalkerIsKeptOnScreenAtEachEdge) {
  // 30 x 60 cells of 64 x 32 on a 2000 x 1200 picture: limits 1200 and 600.
  Load(GridWithWalker(30, 60, 20, 45), {}, 2000, 1200);
  SlgUnit* walker = Unit('@');
  ASSERT_NE(walker, nullptr);
  map_->nPhase = kPhaseFinished;
  map_->nActionState = kActionWalking;
  map_->pCurUnit = walker;
  nMouseX = 400;
  nMouseY = 300;
  // The rectangle at scroll (0, 0).
  int32_t sx = 0, sy = 0, w = 0, h = 0, ax = 0, ay = 0;
  map_->grid.scrollX = 0;
  map_->grid.scrollY = 0;
  map_->CellToScreen(walker->nCellX, walker->nCellY, &sx, &sy);
  map_->GetNpcRect(walker->nRosterIndex, &w, &h, &ax, &ay);
  const int32_t left = sx - ax;
  const int32_t top = sy - ay;
  ASSERT_GT(top + h - 601, 0);
  ASSERT_LT(top + h - 600, 600);
  struct Case {
    const char* edge;
    int32_t scrollX, scrollY;
    bool moves;
  } cases[] = {
      {"left and top at 0", left, top, false},      {"left at -1", left + 1, top, true},
      {"top at -1", left, top + 1, true},           {"right at 800", left + w - 800, top, false},
      {"right at 801", left + w - 801, top, true},  {"bottom at 600", left, top + h - 600, false},
      {"bottom at 601", left, top + h - 601, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    map_->grid.scrollX = c.scrollX;
    map_->grid.scrollY = c.scrollY;
    map_->Tick();
    // A move adds the rectangle's place on screen less (400, 300): the scroll becomes the world
    // place less (400, 300), within the limits.
    const int32_t wantX = std::clamp(left - 400, 0, 1200);
    const int32_t wantY = std::clamp(top - 300, 0, 600);
    EXPECT_EQ(map_->grid.scrollX, c.moves ? wantX : c.scrollX);
    EXPECT_EQ(map_->grid.scrollY, c.moves ? wantY : c.scrollY);
  }
}

TEST_F(Phases, ASideHasActedWhenEveryUnitHasOrNobodyIsThere) {
  Load(kTwoUnits);
  ASSERT_TRUE(map_->MacAddNpc(Id("e9"), 3));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("e9"), 0, 2, 0));
  SlgUnit* fourth = map_->allNpc.FindByAlias(Id("e9"));
  SlgUnit* player = Unit('@');
  EXPECT_FALSE(map_->IsSideAllActed(1));
  EXPECT_FALSE(map_->IsSideAllActed(0));
  EXPECT_TRUE(map_->IsSideAllActed(2));  // empty
  EXPECT_FALSE(map_->IsSideAllActed(3));
  EXPECT_FALSE(map_->IsSideAllActed(-1));
  EXPECT_FALSE(map_->IsSideAllActed(4));

  player->bRested = 1;
  map_->SetSideActed(1, 1);
  EXPECT_TRUE(map_->IsSideAllActed(1));
  EXPECT_EQ(player->bActed, 1);
  EXPECT_EQ(player->bRested, 0);
  EXPECT_EQ(player->pNpc->nAction, 2);  // done
  map_->SetSideActed(1, 0);
  EXPECT_FALSE(map_->IsSideAllActed(1));
  EXPECT_EQ(player->pNpc->nAction, 1);  // idle

  fourth->bRested = 1;
  map_->SetSideActed(3, 1);
  EXPECT_EQ(fourth->bActed, 0);
  EXPECT_EQ(fourth->bRested, 1);
  EXPECT_FALSE(map_->IsSideAllActed(3));
}

// Lose and win lists that do not hold before the battle's end (phase 12 with the result lost).
const std::string kUndecided = "lost 102,,,,,,,0\nwin 102,,,,,,,0\n";

TEST_F(Phases, ABattleDecidedAtTheRoundsStartShowsNoPlayerBanner) {
  // No enemy on the map: the end check at phase 2 wins the battle; its event list runs then.
  Load(" . . . .\n. @ . .\n");
  GivePanels();
  UseScene(kUndecided + "event 1,1\n  if 101,,,,,,,0\n  do 501,,,,,,\n");
  Step();  // 0
  Step();  // 1: opening banner
  EXPECT_EQ(Step(), 12);
  EXPECT_EQ(map_->nActSide, -1);
  EXPECT_EQ(map_->nActionState, kActionReady);
  // The event list ran at once: its event (guarded by "won") set the result to lost.
  EXPECT_EQ(map_->nResult, 1);
  const std::vector<std::string> banners = Banners();
  EXPECT_EQ(std::count(banners.begin(), banners.end(), "slg_player.agf"), 0);
  Script("at 100 key press 0x1C\n");
  EXPECT_EQ(Step(), 11);
  const std::vector<std::string> after = Banners();
  EXPECT_EQ(after.back(), "slg_lost.agf");
}

TEST_F(Phases, AViewEventRunsAWholeTickInsideTheEventList) {
  // At the player's phase start (phase 2) the event centres the view on world (900, 700) and runs
  // a Tick, which takes the phase step too.
  Load(OpenGrid(14, 40), {}, 2000, 1200);
  GivePanels();
  ASSERT_TRUE(map_->MacAddNpc(Id("npc000"), 1));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("npc000"), 2, 2, 0));
  ASSERT_TRUE(map_->MacAddNpc(Id("e1"), 0));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("e1"), 6, 6, 0));
  UseScene(kUndecided + "event 7,1\n  if 200,,1,,,,,0\n  do 803,,900,700,,,\n");
  map_->nPhase = kPhaseRoundStart;
  map_->nActionState = kActionReady;
  nMouseX = 400;
  nMouseY = 300;
  // The driver runs the event list while the action state is 0.
  ASSERT_TRUE(map_->pScript->Run(3));
  EXPECT_EQ(map_->grid.scrollX, 500);
  EXPECT_EQ(map_->grid.scrollY, 400);
  EXPECT_EQ(map_->nAppliedScrollX, 500);
  EXPECT_EQ(map_->nAppliedScrollY, 400);
  EXPECT_EQ(map_->nPhase, kPhasePlayer);
  EXPECT_EQ(map_->nActSide, 1);
  // The next frame goes on from there, and the event is spent.
  map_->Tick();
  EXPECT_EQ(map_->nPhase, kPhasePlayer);
  map_->nPhase = kPhaseRoundStart;
  map_->nActionState = kActionReady;
  map_->grid.scrollX = 0;
  map_->pScript->Run(3);
  EXPECT_EQ(map_->grid.scrollX, 0);
  EXPECT_EQ(map_->nPhase, kPhaseRoundStart);
}

TEST_F(Phases, ABannerPlaysOnceCentredOnTheScreensCentreUnlessAKeyEndsIt) {
  Load(kTwoUnits);
  GivePanels();
  // A banner of three red frames, 100 x 60.
  const image_writers::AgfFrame frame = image_writers::MakeFrame(
      100, 60, [](int, int) { return 0xF800; }, [](int, int) { return 31; });
  const image_writers::WrittenFile agf = image_writers::WriteAgf({frame, frame, frame});
  std::filesystem::create_directories(folder_ + "/movie/slg_movie");
  PutBytes("movie\\slg_movie\\slg_enemy.agf", agf.bytes);
  struct Case {
    const char* what;
    std::string script;
    uint64_t notBefore, before;
  };
  const Case cases[] = {
      {"played to its end: three frames of more than 40 ms", "", 120, 200},
      {"a key held ends it", "at 50 key down 0x1E\nat 150 key up 0x1E\n", 50, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script(c.script);
    const uint64_t start = Now();
    map_->nPhase = kPhaseEnemyStart;
    map_->Tick();
    EXPECT_EQ(map_->nPhase, kPhaseEnemy);
    const uint64_t took = Now() - start;
    EXPECT_GE(took, c.notBefore);
    EXPECT_LT(took, c.before);
    const LAnimWidget* player = map_->pAnimPlayer;
    // Sized to the animation and centred on (400, 300): its corner at (400 - 50, 300 - 30).
    EXPECT_EQ(player->GetX(), 350);
    EXPECT_EQ(player->GetY(), 270);
    EXPECT_EQ(player->GetW(), 100);
    EXPECT_EQ(player->GetH(), 60);
    EXPECT_FALSE(player->IsVisible());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(fnAnyKeyDown(), 1);
    origin_ = plat::headless::ElapsedVirtualTime();
  }
}

TEST_F(Phases, ABattleDecidedAtTheRoundsEndRunsItsEventsAndStops) {
  Load(" . . . .\n. @ . .\n");
  GivePanels();
  UseScene(kUndecided + "event 1,1\n  if 101,,,,,,,0\n  do 501,,,,,,\n");
  map_->nPhase = kPhaseRoundEnd;
  map_->nRound = 4;
  map_->nActSide = 0;
  EXPECT_EQ(Step(), 12);
  EXPECT_EQ(map_->nRound, 4);  // no next round
  EXPECT_EQ(map_->nActSide, 0);
  EXPECT_EQ(map_->nResult, 1);  // the event list ran at once
  const std::vector<std::string> banners = Banners();
  EXPECT_EQ(std::count(banners.begin(), banners.end(), "slg_r5.agf"), 0);
}

}  // namespace
