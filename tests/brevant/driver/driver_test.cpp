// The battle driver: the battle window procedure's events and double clicks, the player phase's
// routing, the loading screen and its pick rule, and one battle's way out (result mapping, a
// failing scenario list or scene).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/driver/battle_pass.h"
#include "brevant/driver/party.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/message_list.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/units/scene.h"
#include "brevant/units/slg_states.h"
#include "driver_world.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tools/battle_data/world/world_maker.h"
#include "tools/image/agf_writer.h"
#include "tools/wav/wav_writer.h"

namespace {

using Codes = std::vector<int32_t>;

// The codes queued since the last call (the queue emptied).
Codes Drain() {
  MouseEvent events[kMouseEventCapacity];
  const int32_t n = fnDrainMouseEvents(events);
  Codes codes;
  for (int32_t i = 0; i < n; ++i) codes.push_back(events[i].code);
  return codes;
}

void Send(uint32_t kind, int x, int y, uint32_t time) {
  nGameTime = time;
  fnSlgWinProc(1, kind, 0, plat::MouseLongParam(x, y));
}

class ProcTest : public DriverWorld {};

struct Press {
  uint32_t kind;
  int x, y;
  uint32_t time;
};
struct ClickCase {
  const char* what;
  std::vector<Press> presses;
  Codes codes;
};

TEST_F(ProcTest, DoubleClicksNeedAQuickPressWithinFivePixels) {
  using plat::kMsgLButtonDown, plat::kMsgRButtonDown, plat::kMsgMButtonDown;
  const std::vector<ClickCase> cases = {
      {"two quick presses 4 apart", {{kMsgLButtonDown, 10, 10, 1000}, {kMsgLButtonDown, 14, 10, 1100}}, {10, 10, 12}},
      {"a third quick press",
       {{kMsgLButtonDown, 10, 10, 1000}, {kMsgLButtonDown, 14, 10, 1100}, {kMsgLButtonDown, 14, 10, 1200}},
       {10, 10, 12, 10}},
      {"5 apart on both axes", {{kMsgLButtonDown, 10, 10, 1000}, {kMsgLButtonDown, 15, 5, 1100}}, {10, 10, 12}},
      {"6 apart", {{kMsgLButtonDown, 10, 10, 1000}, {kMsgLButtonDown, 16, 10, 1100}}, {10, 10}},
      {"6 apart upwards", {{kMsgLButtonDown, 10, 10, 1000}, {kMsgLButtonDown, 10, 4, 1100}}, {10, 10}},
      {"499 ms later", {{kMsgLButtonDown, 10, 10, 1000}, {kMsgLButtonDown, 10, 10, 1499}}, {10, 10, 12}},
      {"500 ms later", {{kMsgLButtonDown, 10, 10, 1000}, {kMsgLButtonDown, 10, 10, 1500}}, {10, 10}},
      {"right", {{kMsgRButtonDown, 50, 50, 2000}, {kMsgRButtonDown, 51, 51, 2100}}, {20, 20, 22}},
      {"middle", {{kMsgMButtonDown, 50, 50, 2000}, {kMsgMButtonDown, 51, 51, 2100}}, {30, 30, 32}},
      // Each button keeps its own time: a right press after a left one is no double click.
      {"left then right", {{kMsgLButtonDown, 50, 50, 2000}, {kMsgRButtonDown, 50, 50, 2100}}, {10, 20}},
      // The position is shared: a right press between two left ones moves it away.
      {"left, right far away, left",
       {{kMsgLButtonDown, 10, 10, 2000}, {kMsgRButtonDown, 300, 300, 2050}, {kMsgLButtonDown, 10, 10, 2100}},
       {10, 20, 10}},
  };
  for (const ClickCase& c : cases) {
    fnSlgResetClicks();
    MouseEventQueue.nCount = 0;
    for (const Press& p : c.presses) Send(p.kind, p.x, p.y, p.time);
    EXPECT_EQ(Drain(), c.codes) << c.what;
  }
}

TEST_F(ProcTest, ButtonsKeysAndReleases) {
  Send(plat::kMsgLButtonDown, 100, 200, 5000);
  EXPECT_EQ(nMouseButtons, kSlgMouseLeft);
  EXPECT_EQ(nMouseX, 100);
  EXPECT_EQ(nMouseY, 200);
  Send(plat::kMsgRButtonDown, 100, 200, 5000);
  Send(plat::kMsgMButtonDown, 100, 200, 5000);
  EXPECT_EQ(nMouseButtons, kSlgMouseLeft | kSlgMouseRight | kSlgMouseMiddle);
  Send(plat::kMsgLButtonUp, 101, 201, 5000);
  Send(plat::kMsgRButtonUp, 102, 202, 5000);
  Send(plat::kMsgMButtonUp, 103, 203, 5000);
  EXPECT_EQ(nMouseButtons, 0u);
  MouseEvent events[kMouseEventCapacity];
  ASSERT_EQ(fnDrainMouseEvents(events), 6);
  EXPECT_EQ(events[3].code, 11);
  EXPECT_EQ(events[3].x, 101);
  EXPECT_EQ(events[4].code, 21);
  EXPECT_EQ(events[5].code, 31);
  EXPECT_EQ(events[5].y, 203);
  // Signed words: a position left of the window.
  Send(plat::kMsgLButtonUp, -3, 7, 5000);
  ASSERT_EQ(fnDrainMouseEvents(events), 1);
  EXPECT_EQ(events[0].x, -3);
  // The system's double-click messages are not the battle's.
  Send(plat::kMsgLButtonDblClk, 1, 1, 5000);
  EXPECT_EQ(fnDrainMouseEvents(events), 0);
  fnSlgWinProc(1, plat::kMsgKeyDown, 0, plat::KeyLongParam(0x1C, false, false, false));
  EXPECT_NE(sKeyTables.aPlain[0x1C], 0);
  fnSlgWinProc(1, plat::kMsgKeyUp, 0, plat::KeyLongParam(0x1C, false, true, true));
  EXPECT_EQ(sKeyTables.aPlain[0x1C], 0);
  bAppPaused = 1;
  fnSlgWinProc(1, plat::kMsgCreate, 0, 0);
  EXPECT_EQ(bAppPaused, 0);
}

// What the player phase hands to the map, in order.
class Recorder : public SlgInputTarget {
 public:
  std::vector<std::string> calls;
  void Add(const std::string& name, int32_t x, int32_t y) {
    calls.push_back(name + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnMouseMove(int32_t x, int32_t y) override { Add("move", x, y); }
  void OnLButtonDown(int32_t x, int32_t y) override { Add("ldown", x, y); }
  void OnLButtonUp(int32_t x, int32_t y) override { Add("lup", x, y); }
  void OnLButtonDblClk(int32_t x, int32_t y) override { Add("ldbl", x, y); }
  void OnRButtonDown(int32_t x, int32_t y) override { Add("rdown", x, y); }
  void OnRButtonUp(int32_t x, int32_t y) override { Add("rup", x, y); }
  void OnKey(int32_t key) override { calls.push_back("key " + std::to_string(key)); }
};

TEST_F(ProcTest, PlayerPhaseRoutesClicksOldestFirstAndEscAsARightRelease) {
  g_nSlgLastMouseX = 0;
  g_nSlgLastMouseY = 0;
  Recorder r;
  fnPushMouseEvent(1, 2, 10);
  fnPushMouseEvent(1, 2, 11);
  fnPushMouseEvent(1, 2, 12);
  fnPushMouseEvent(3, 4, 30);
  fnPushMouseEvent(3, 4, 31);
  fnPushMouseEvent(3, 4, 32);
  fnPushMouseEvent(5, 6, 20);
  fnPushMouseEvent(5, 6, 22);
  fnPushMouseEvent(5, 6, 21);
  fnSlgRoutePlayerInput(r, 0, 0, 0);
  EXPECT_EQ(r.calls,
            (std::vector<std::string>{"ldown 1,2", "lup 1,2", "ldbl 1,2", "rdown 5,6", "rdown 5,6", "rup 5,6"}));
  EXPECT_EQ(MouseEventQueue.nCount, 0);
  r.calls.clear();
  fnSlgRoutePlayerInput(r, 40, 50, 27);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"move 40,50", "rup 1,1", "key 27"}));
  r.calls.clear();
  // The same position moves nothing; another key goes to OnKey alone.
  fnSlgRoutePlayerInput(r, 40, 50, 13);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"key 13"}));
  r.calls.clear();
  fnSlgRoutePlayerInput(r, 40, 50, 0);
  EXPECT_TRUE(r.calls.empty());
}

TEST_F(ProcTest, LoadingPickAvoidsTheLastPictureByABump) {
  struct Step {
    int32_t remembered, draw, shown, kept;
  };
  const std::vector<Step> steps = {
      {-1, 2, 2, 2}, {2, 2, 3, 2}, {2, 3, 3, 3}, {3, 4, 4, 4}, {4, 4, 0, 4}, {4, 0, 0, 0},
  };
  for (const Step& s : steps) {
    g_nSlgLoadingPick = s.remembered;
    EXPECT_EQ(fnSlgPickLoadingPicture(s.draw), s.shown) << s.remembered << " " << s.draw;
    EXPECT_EQ(g_nSlgLoadingPick, s.kept) << s.remembered << " " << s.draw;
  }
}

// Five loading pictures of five colours: a screen fades one in over 32 presents of 20 ms or more
// and ends on its colour.
TEST_F(ProcTest, LoadingScreenFadesAPictureInOver32Frames) {
  ASSERT_TRUE(SetPointer());
  const uint16_t colours[5] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0x8410};
  ASSERT_TRUE(plat::MakeFolder("image"));
  ASSERT_TRUE(plat::MakeFolder("image\\interface"));
  for (int i = 0; i < 5; ++i) {
    auto frame = image_writers::MakeFrame(
        800, 600, [&](int, int) { return colours[i]; }, [](int, int) { return 31; });
    image_writers::WrittenFile file = image_writers::WriteAgf({frame});
    ASSERT_TRUE(plat::WriteWholeFile("image\\interface\\loading" + std::to_string(i) + ".agf", file.bytes.data(),
                                     file.bytes.size()));
  }
  for (int round = 0; round < 3; ++round) {
    const int32_t before = g_nSlgLoadingPick;
    const uint64_t frames = plat::headless::PresentedFrameCount();
    const uint64_t start = plat::headless::ElapsedVirtualTime();
    fnSlgLoadingScreen(1);
    EXPECT_EQ(plat::headless::PresentedFrameCount() - frames, 32u);
    EXPECT_GE(plat::headless::ElapsedVirtualTime() - start, 640u);
    ASSERT_GE(g_nSlgLoadingPick, 0);
    const std::vector<uint16_t>& last = plat::headless::LastPresentedFrame();
    ASSERT_EQ(last.size(), 800u * 600u);
    // The picture shown is the one remembered, or the next one after a bump.
    const uint16_t shown = last[300 * 800 + 400];
    const bool bumped = g_nSlgLoadingPick == before;
    EXPECT_EQ(shown, colours[bumped ? (before + 1) % 5 : g_nSlgLoadingPick]) << round;
    EXPECT_EQ(last[0], shown);
  }
}

// One battle on a world from the world maker: the map's result is handed back when it is 0..3,
// as -1 otherwise; a missing scene gives -1 with its line.
class BattleTest : public DriverWorld {
 protected:
  void MakeWorld(const std::set<std::string>& leaveOut = {}) {
    std::string text, error;
    ASSERT_TRUE(battle_world::ReadDescription(SKIRMISH_WORLD, &text, &error)) << error;
    battle_world::Options options;
    options.fonts = battle_world::Fonts::kSynthetic;
    options.leaveOut = leaveOut;
    ASSERT_TRUE(battle_world::MakeAndPut(text, options, &error)) << error;
    written_ = true;
    ASSERT_TRUE(SetPointer());
    // The skirmish's party of seven fills roster slots 0-6.
    ASSERT_TRUE(fnSlgNewGame());
    ASSERT_NE(g_pSlgMap->GetNpc(kMainNpcCount - 1), nullptr);
  }
  static void EndWith(int32_t result) {
    gResult = result;
    fnSlgSetPassHook([](LSlgMap* map) {
      ++gPasses;
      map->SetPhase(kPhaseFinished);
      map->nResult = gResult;
    });
  }
  static inline int32_t gResult = 0;
  static inline int gPasses = 0;
};

TEST_F(BattleTest, TheMapsResultComesBackWhenItIsOneOfTheFour) {
  MakeWorld();
  for (auto [result, expected] :
       std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, -1}, {5, -1}, {-7, -1}}) {
    EndWith(result);
    gPasses = 0;
    EXPECT_EQ(slg_enter(0), expected) << result;
    EXPECT_EQ(gPasses, 1);
    // Only the party is left on the roster, and the script is gone.
    EXPECT_EQ(g_pSlgMap->pScript, nullptr);
    for (int32_t i = kMainNpcCount; i < g_pSlgMap->nNpcCapacity; ++i) EXPECT_EQ(g_pSlgMap->GetNpc(i), nullptr) << i;
  }
  std::vector<std::string> lines = LogLines();
  auto begin = std::find(lines.begin(), lines.end(), "slg begin: 1 ");
  EXPECT_NE(begin, lines.end());
  // The loading screen follows the end (its picture is missing here: two lines).
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "slg End: 1 ");
  // The library's entry hands a 2 on to the program as it is.
  EndWith(2);
  EXPECT_EQ(fnSlgEnterGame(true, 1), 2);
}

TEST_F(BattleTest, AScenePastTheListGivesMinusOne) {
  MakeWorld();
  EndWith(0);
  EXPECT_EQ(slg_enter(5), -1);
  EXPECT_EQ(LogLines().back(), "setSene error in slg,slg_enter().");
  EXPECT_EQ(slg_enter(0), 0);  // the next battle runs
}

TEST_F(BattleTest, AMissingScenarioListGivesMinusOne) {
  MakeWorld({"inf\\slg\\gb\\slggame.dat"});
  EndWith(0);
  gPasses = 0;
  EXPECT_EQ(slg_enter(0), -1);
  EXPECT_EQ(gPasses, 0);
  EXPECT_EQ(LogLines().back(), "preLoadScenes() error in slg.");
}

// Each battle begins with an empty message list: a volume line of the battle before is not on the
// next one's screen.
TEST_F(BattleTest, EachBattleBeginsWithAnEmptyMessageList) {
  MakeWorld();
  gMessageList.AddLine("Music Vol: 40");
  ASSERT_EQ(gMessageList.Count(), 1);
  static int32_t seen = -1;
  fnSlgSetPassHook([](LSlgMap* map) {
    seen = gMessageList.Count();
    map->SetPhase(kPhaseFinished);
    map->nResult = 0;
  });
  EXPECT_EQ(slg_enter(0), 0);
  EXPECT_EQ(seen, 0);
  const uint16_t* overlay = gMessageList.Overlay();
  EXPECT_TRUE(std::all_of(overlay, overlay + CMessageList::kOverlayWidth * CMessageList::kOverlayHeight,
                          [](uint16_t p) { return p == 0; }));
}

// While the application is in the background the battle stands still: the pass waits for the
// activation to come back.
TEST_F(BattleTest, DeactivationHoldsTheBattle) {
  MakeWorld();
  EndWith(0);
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\nat 100000 activate 1\n", &error)) << error;
  ASSERT_NE(plat::SetWindowProc(window_, fnSlgWinProc), nullptr);
  bAppPaused = 1;
  gPasses = 0;
  EXPECT_EQ(slg_enter(0), 0);
  EXPECT_EQ(gPasses, 1);
  EXPECT_GE(plat::headless::ElapsedVirtualTime(), 100000u);
}

// The pass policy: the passes drawn are the multiples of drawEvery (none for 0), and a battle
// decided (phase 12) ends at that pass only when the policy says so; otherwise the next pass's
// tick takes it to phase 11 (a quit shows no banner and no prompt). Pass 5 decides it here.
TEST_F(BattleTest, ThePassPolicyChoosesTheDrawnPassesAndWhereTheBattleEnds) {
  MakeWorld();
  struct Case {
    int32_t drawEvery;
    bool endWhenDecided;
    std::vector<int32_t> drawn;
    int32_t passes;
    int32_t lastPhase;
  };
  const Case cases[] = {
      {1, false, {1, 2, 3, 4, 5, 6}, 6, 11},
      {2, false, {2, 4, 6}, 6, 11},
      {0, false, {}, 6, 11},
      {1, true, {1, 2, 3, 4, 5}, 5, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawEvery + (c.endWhenDecided ? 100 : 0));
    SlgBattle battle(*g_pSlgMap, *g_pSlgMapLoader, 0);
    ASSERT_TRUE(battle.Ready());
    std::vector<int32_t> ticked;
    std::vector<int32_t> drawn;
    SlgPassPolicy policy;
    policy.drawEvery = c.drawEvery;
    policy.endWhenDecided = c.endWhenDecided;
    policy.afterTick = [&](LSlgMap& map, int32_t pass) {
      ticked.push_back(pass);
      if (pass == 5) {
        map.SetPhase(12);
        map.nResult = kSlgQuit;
      }
    };
    policy.afterPresent = [&](LSlgMap&, int32_t pass) { drawn.push_back(pass); };
    while (battle.Passes() < 10 && battle.PlayPass(policy)) {
    }
    EXPECT_EQ(battle.Passes(), c.passes);
    EXPECT_EQ(battle.Phase(), c.lastPhase);
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(static_cast<int32_t>(ticked.size()), c.passes);
  }
}

// The scene's event list runs in the pass whose tick leaves the action state at 0 (ready) or 46
// (an action just ended), and in no other: the skirmish's first event (placing the party, no
// condition, once) has run after the first pass only then. The tick's own action state is
// replaced after the tick, before the pass looks at it.
TEST_F(BattleTest, TheEventListRunsAfterATickThatLeavesTheActionStateReadyOrEnded) {
  MakeWorld();
  struct Case {
    int32_t state;
    bool runs;
  };
  const Case cases[] = {
      {kActionReady, true}, {kActionEnded, true},        {kActionSystemBar, false},
      {kActionIdle, false}, {kActionCommandMenu, false}, {kActionAttackBlow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SlgBattle battle(*g_pSlgMap, *g_pSlgMapLoader, 0);
    ASSERT_TRUE(battle.Ready());
    ASSERT_NE(g_pSlgMap->pScript, nullptr);
    const SlgScene* scene = g_pSlgMap->pScript->GetScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->events.empty());
    ASSERT_EQ(scene->events[0].runs, 0);
    SlgPassPolicy policy;
    policy.afterTick = [&c](LSlgMap& map, int32_t) { map.nActionState = c.state; };
    ASSERT_TRUE(battle.PlayPass(policy));
    EXPECT_EQ(scene->events[0].runs, c.runs ? 1 : 0);
  }
}

// A battle's tear-down stops its music: a lost battle plays the loss theme (music\mu014.wav,
// looping) under its closing prompt, which a key press ends, and nothing of it is heard once the
// battle is over, under the loading screen that follows it. What the mixer put out is taken at
// every presented frame: while the battle's script exists, and after it is gone from the loading
// screen's second frame on (what its first frame takes still holds the battle's last moments).
struct HeardInBattle {
  bool begun = false;
  int32_t passes = 0;
  int32_t framesAfter = 0;
  std::vector<int16_t> during;
  std::vector<int16_t> after;
};
HeardInBattle gHeard;

TEST_F(BattleTest, TheLossThemeIsNotHeardOnceTheBattleIsOver) {
  MakeWorld();
  std::filesystem::create_directories(folder_ + "/music");
  const image_writers::WrittenFile theme = wav_writer::WriteWav(wav_writer::ToneSpec(400));
  ASSERT_TRUE(plat::WriteWholeFile("music\\mu014.wav", theme.bytes.data(), theme.bytes.size()));
  // The loading screens before and after the battle show a grey picture.
  ASSERT_TRUE(plat::MakeFolder("image\\interface"));
  for (int i = 0; i < 5; ++i) {
    const image_writers::WrittenFile loading = image_writers::WriteAgf({image_writers::MakeFrame(
        800, 600, [](int, int) { return uint16_t{0x8410}; }, [](int, int) { return 31; })});
    ASSERT_TRUE(plat::WriteWholeFile("image\\interface\\loading" + std::to_string(i) + ".agf", loading.bytes.data(),
                                     loading.bytes.size()));
  }
  gHeard = HeardInBattle{};
  // The second pass decides the battle lost; the next tick plays the loss theme, shows the loss
  // and ends the battle.
  fnSlgSetPassHook([](LSlgMap* map) {
    gHeard.begun = true;
    if (++gHeard.passes == 2) {
      map->SetPhase(kPhaseBattleOver);
      map->nResult = kSlgLost;
    }
  });
  plat::headless::SetFrameHook([](uint64_t, uint64_t) {
    const std::vector<int16_t> out = plat::headless::TakeSoundOutput();
    if (!gHeard.begun) return;
    if (g_pSlgMap->pScript != nullptr) {
      gHeard.during.insert(gHeard.during.end(), out.begin(), out.end());
    } else if (++gHeard.framesAfter > 1) {
      gHeard.after.insert(gHeard.after.end(), out.begin(), out.end());
    }
  });
  std::string error;
  const uint64_t key = plat::headless::ElapsedVirtualTime() + 5000;  // well after the prompt shows
  ASSERT_TRUE(
      plat::headless::LoadInputScript("gorsin-input 1\nat " + std::to_string(key) + " key press 0x1C\n", &error))
      << error;
  plat::headless::CaptureSoundOutput(true);
  EXPECT_EQ(fnSlgEnterGame(true, 1), kSlgLost);
  plat::headless::SetFrameHook(nullptr);
  plat::headless::CaptureSoundOutput(false);
  EXPECT_GE(plat::headless::ElapsedVirtualTime(), key);
  EXPECT_EQ(gHeard.passes, 3);
  auto silent = [](const std::vector<int16_t>& out) {
    return std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; });
  };
  EXPECT_FALSE(silent(gHeard.during)) << "the loss theme under the prompt";
  EXPECT_EQ(gHeard.framesAfter, 32) << "the loading screen's frames after the battle";
  EXPECT_TRUE(silent(gHeard.after)) << "the loss theme under the loading screen after the battle";
}

}  // namespace
