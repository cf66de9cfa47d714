// A whole battle played by the computer on every side: the skirmish world of the world maker (the
// party's swordsman and mage, an allied villager, three enemies), run headless by the battle
// driver's passes with the AI playing the party's phase too. The clock starts at a
// fixed origin and the generator at a fixed seed; key presses scripted from a virtual minute on
// (the battle is decided at 45 s) close the final prompt. The battle must reach phase 11 within
// the watchdog, pass the allied phases, and give the same result, HP, bag and frames in two runs,
// in 565 and in 555.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "brevant/driver/party.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/bmp.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/name_list.h"
#include "driver_world.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/random.h"
#include "tests/brevant/driver/skirmish_battle.h"
#include "tests/support/frame_pin.h"
#include "tools/battle_data/world/world_maker.h"

namespace {

constexpr int32_t kWatchdog = 20000;   // passes
constexpr uint32_t kClockTick = 5000;  // the clock's origin
constexpr uint32_t kClockMedia = 70000;
constexpr uint32_t kSeed = 12345;
constexpr int32_t kRosterSlots = 11;  // the party's seven, the ally and the three enemies

struct Outcome {
  int32_t result = -1;
  int32_t passes = 0;
  int32_t rounds = 0;
  std::set<int32_t> phases;
  std::map<std::string, int32_t> slots;  // each unit's roster slot, by key name, as placed
  std::vector<int32_t> hp;               // roster slots 0-10, -1 for an empty one
  std::vector<std::pair<std::string, int32_t>> bag;
  int32_t money = 0;
  uint64_t frames = 0;
  std::vector<uint64_t> hashes;  // the frames of the chosen passes

  bool operator==(const Outcome& o) const {
    return result == o.result && passes == o.passes && rounds == o.rounds && phases == o.phases && slots == o.slots &&
           hp == o.hp && bag == o.bag && money == o.money && frames == o.frames && hashes == o.hashes;
  }
};

class Replay : public DriverWorld {
 protected:
  void MakeWorld(bool is555) {
    plat::headless::SetPixelLayout555(is555);
    plat::headless::SetClockOrigin(kClockTick, kClockMedia);
    std::string text, error;
    ASSERT_TRUE(battle_world::ReadDescription(SKIRMISH_WORLD, &text, &error)) << error;
    battle_world::Options options;
    options.fonts = battle_world::Fonts::kSynthetic;
    ASSERT_TRUE(battle_world::MakeAndPut(text, options, &error)) << error;
    written_ = true;
    // The final prompt waits for a key: one every virtual minute, the first after the battle is
    // decided.
    std::string script = "gorsin-input 1\n";
    for (int32_t k = 1; k <= 10; ++k) script += "at " + std::to_string(k * 60000) + " key press 57\n";
    std::filesystem::create_directories(AI_REPLAY_SHOT_DIR);
    script += "at 55000 shot " + ShotFolder(is555 ? "555_" : "565_") + "prompt.bmp\n";
    ASSERT_TRUE(plat::headless::LoadInputScript(script, &error)) << error;
    ASSERT_TRUE(SetPointer());
    // The new game fills roster slots 0-6 with the party; the scene's other units come after.
    ASSERT_TRUE(fnSlgNewGame());
    plat::SeedRandom(kSeed);
  }

  // A fresh data folder and set-up for a second run.
  void Again(bool is555) {
    TearDown();
    SetUp();
    initFlag_ = false;
    written_ = false;
    MakeWorld(is555);
  }

  // The chosen frames are written into AI_REPLAY_SHOT_DIR for review (BMP, named with the prefix
  // given and the pass), the win prompt as <prefix>prompt.bmp.
  static std::string ShotFolder(const std::string& prefix) { return std::string(AI_REPLAY_SHOT_DIR) + "/" + prefix; }

  // One battle of scene 0, the AI on every side.
  Outcome Play(const std::vector<int32_t>& shotPasses, const std::string& shotPrefix = "") {
    Outcome out;
    plat::headless::RecordFrameHashes(true);
    SlgPassPolicy policy;
    policy.party = SlgPartyPlayer::kAi;
    policy.afterTick = [&](LSlgMap& map, int32_t) {
      out.phases.insert(map.GetPhase());
      for (const SlgUnit* u = map.allNpc.First(); u != nullptr; u = map.allNpc.Next(u)) {
        out.slots.emplace(fnGetNameText(u->npcAliasNo), u->nRosterIndex);
      }
    };
    policy.afterPresent = [&](LSlgMap&, int32_t pass) {
      if (std::find(shotPasses.begin(), shotPasses.end(), pass) == shotPasses.end()) return;
      const std::vector<uint16_t>& frame = plat::headless::LastPresentedFrame();
      out.hashes.push_back(plat::headless::HashFrame(frame.data(), frame.size()));
      if (!shotPrefix.empty()) WritePicture(shotPrefix + std::to_string(pass) + ".bmp", frame);
    };
    bool played = false;
    out.passes = skirmish_battle::Play(policy, kWatchdog, [&](SlgBattle& battle) {
      played = true;
      const LSlgMap& map = battle.Map();
      // The win prompt: the frame before the last pass's own.
      const std::vector<uint64_t>& all = plat::headless::FrameHashes();
      out.hashes.push_back(all.size() >= 2 ? all[all.size() - 2] : 0);
      out.result = map.nResult;
      out.rounds = map.nRound;
      for (int32_t i = 0; i < kRosterSlots; ++i) {
        const NpcUnit* npc = map.GetNpc(i);
        out.hp.push_back(npc == nullptr ? -1 : npc->nHp);
      }
      for (int32_t i = 0; i < map.nBagCount; ++i) {
        out.bag.emplace_back(fnGetNameText(map.lpBag[i].pProp->nPropId), map.lpBag[i].nCount);
      }
      out.money = map.nMoney;
      out.frames = plat::headless::PresentedFrameCount();
    });
    EXPECT_TRUE(played) << "the scene was not set";
    return out;
  }

  // A frame as a picture for review (a 24-bit BMP, as the battle library writes its shots).
  static void WritePicture(const std::string& path, const std::vector<uint16_t>& frame) {
    const std::filesystem::path file(path);
    const std::string data = plat::DataFolder();
    plat::SetDataFolder(file.parent_path().string());
    std::filesystem::remove(file);
    EXPECT_EQ(fnFileBmpSave(file.filename().string().c_str(), 0, 0, 800, 600, frame.data()), 0) << path;
    plat::SetDataFolder(data);
  }
};

// The passes whose frames are pinned: a party unit walking its path in the first player phase,
// the mage's fire striking its area in the first enemy phase, a victim fading in the last allied
// phase; then the win prompt.
const std::vector<int32_t> kShots = {26, 476, 851};

// The frames of kShots' passes and the win prompt, each against its pin and its shot.
void ExpectPinnedFrames(const Outcome& o, const std::string& prefix, const std::vector<uint64_t>& pinned,
                        const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  ASSERT_EQ(o.hashes.size(), kShots.size() + 1);
  ASSERT_EQ(pinned.size(), kShots.size() + 1);
  for (size_t i = 0; i < pinned.size(); ++i) {
    const std::string name = i < kShots.size() ? std::to_string(kShots[i]) : "prompt";
    frame_pin::ExpectPinned(o.hashes[i], pinned[i], std::string(AI_REPLAY_SHOT_DIR) + "/" + prefix + name + ".bmp",
                            file, line);
  }
}

void ExpectTheBattle(const Outcome& o) {
  // Won (no enemy left) in the second round's allied phase, within the watchdog.
  EXPECT_EQ(o.result, 0);
  EXPECT_LT(o.passes, kWatchdog);
  EXPECT_EQ(o.passes, 864);
  EXPECT_EQ(o.rounds, 2);
  EXPECT_EQ(o.phases, (std::set<int32_t>{kPhaseOpening, kPhaseRoundStart, kPhasePlayer, kPhasePlayerEnd,
                                         kPhaseEnemyStart, kPhaseEnemy, kPhaseRoundEnd, kPhaseAlliedStart, kPhaseAllied,
                                         kPhaseAlliedEnd, kPhaseFinished, kPhaseBattleOver}));
  // The new game's party in slots 0-6, the scene's ally and enemies after it in the order the
  // opening events place them.
  EXPECT_EQ(o.slots, (std::map<std::string, int32_t>{
                         {"npc000", 0}, {"npc001", 1}, {"ally000", 7}, {"foe000", 8}, {"foe001", 9}, {"foe002", 10}}));
  // Slots 0 and 1: the swordsman at level 2 (120 + 12 HP) and the mage at level 3 (80 + 12 + 12),
  // each level-up filling the HP; slots 2-6 the members left out of the scene, at their tables'
  // HP; slot 7 the ally, hurt; slots 8-10 empty: the three enemies, killed outside the party's
  // slots, left the roster.
  EXPECT_EQ(o.hp, (std::vector<int32_t>{132, 104, 110, 70, 130, 75, 65, 46, -1, -1, -1}));
  // The opening event's herb; the party's kills brought money but no item.
  EXPECT_EQ(o.bag, (std::vector<std::pair<std::string, int32_t>>{{"herb", 1}}));
  EXPECT_EQ(o.money, 120);
  EXPECT_EQ(o.frames, 1559u);  // the prompt shown until the first key, at one minute
}

TEST_F(Replay, AiAgainstAiIn565) {
  MakeWorld(false);
  ASSERT_FALSE(HasFatalFailure());
  const Outcome first = Play(kShots, ShotFolder("565_"));
  ExpectTheBattle(first);
  ExpectPinnedFrames(first, "565_",
                     {0xb7db2df2561f01fbull, 0x51b1fc9b8822d98bull, 0xa606877ceda9fd48ull, 0x47d606760c763bccull});
  Again(false);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Play(kShots), first);
}

TEST_F(Replay, AiAgainstAiIn555) {
  MakeWorld(true);
  ASSERT_FALSE(HasFatalFailure());
  const Outcome first = Play(kShots, ShotFolder("555_"));
  ExpectTheBattle(first);
  // The same battle and the same pictures in the screen's layout; the selected unit's spot and
  // the small map's marks are 16-bit values whatever the layout, so they differ in colour.
  ExpectPinnedFrames(first, "555_",
                     {0xf21a034ec233fea5ull, 0x9ae17e9a44ccf2bfull, 0x3b8120365e1a95caull, 0x4a60930742a15833ull});
  Again(true);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Play(kShots), first);
}

}  // namespace
