// Test support for the combat rules, skills and growth: a headless world with a private data
// folder holding a small set of battle tables from the battle-data writer (a party of three, an
// enemy, a job chain of five steps, skills of every kind with their tiers, accessories and items),
// and an LNPC whose prompts are recorded.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "brevant/engine/name_list.h"
#include "brevant/units/lnpc.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tools/battle_data/units/battle_data_writer.h"

namespace combat_test {

// The tables. The party's NPC numbers are the first seven names; npc000 is the first npc_base row.
// Units start at level 10 with HP 200, MP 100, AT/DF/MDF 20 and room for 8 skills; tests set the
// values a case needs.
// UTF-8, as the writer reads its sources (the test's own literals are GB2312).
inline const char8_t kTables[] =
    u8R"([jobs]
{fighter},"战士",-1,1,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1
{knight},"骑士",{fighter},20,10,1,30,0,5,4,3,2,1,6,{fire},-1,-1,-1
{lord},"领主",{knight},20,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1
{hero},"英雄",{lord},20,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1
{legend},"传奇",{hero},20,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1
{mage},"法师",-1,1,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1
{monk},"武僧",-1,1,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1
{abbot},"方丈",{monk},20,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1
[efcs]
1,-1,-1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1
[prop]
{ring0},"力量戒指",{fx0},10,0,10,0,0,0,0,100,0,0,0,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,0,100,-1
{ring1},"守护戒指",{fx1},10,0,10,0,0,0,0,0,50,0,0,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,1,100,-1
{ring1never},"破戒指",{fx1},10,0,10,0,0,0,0,0,50,0,0,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,1,0,-1
{elixir},"仙药",-1,9,0,50,100,0,50,0,5,6,7,8,9,10,20,0,10,0,0,0,0,0,-1,-1,-1,-1,-1,0,0,-1
{power},"力量果",-1,9,0,50,0,0,0,0,9999,0,0,0,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,0,0,-1
{poison},"毒针",-1,11,0,5,-50,0,0,0,-100,0,0,0,0,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,0,0,-1
{tonic},"补药",-1,9,0,5,10,1,0,0,0,0,0,0,0,0,10,1,-200,0,0,0,0,0,-1,-1,-1,-1,-1,0,0,-1
[npc_dblhit]
{npc000},{npc001},-1
[npc_base]
{npc000},"阿明",{fighter},10,99,0,200,100,20,20,20,0,0,0,0,0,8,-1,{ming},-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1
{npc001},"小红",{fighter},10,99,0,200,100,20,20,20,0,0,0,0,0,8,-1,{hong},-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1
{npc002},"老王",{mage},10,10,0,200,100,20,20,20,0,0,0,0,0,2,-1,{wang},-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1
{npc003},"阿强",{monk},20,99,0,200,100,20,20,20,0,0,0,0,0,8,-1,{qiang},-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1
{enemy01},"山贼",{fighter},10,99,0,200,100,20,20,20,0,0,0,0,0,8,-1,{bandit},-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1
[global]
0,0,0,500
[skills]
{slash},"斩击",1,0,-30,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{slasha},"斩击二",1,0,-40,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{slashab},"斩击三",1,0,-50,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{slashabc},"斩击四",1,0,-60,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{大斩击},"大斩",1,0,-30,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{大斩击a},"大斩二",1,0,-40,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{longblade1},"长剑",1,0,-30,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{longblada},"长剑二",1,0,-40,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{fire},"火球",0,0,-20,0,0,0,0,12,0,0,0,0,-1,-1,-1,-1,-1,-1
{heal},"治疗",0,1,30,0,0,0,0,8,0,0,0,0,-1,-1,-1,-1,-1,-1
{drain},"吸魔",0,0,0,0,-50,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{quarter},"四分",0,0,-25,1,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{rally},"鼓舞",0,2,20,0,0,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1
{texts},"文字",0,0,0,0,0,0,1,2,3,4,5,6,{t14},{t15},{t16},{t17},{t18},{t19}
[npc_upg]
{npc001},11,100,20,10,3,2,1,{fire},{heal},-1
{npc000},11,100,20,10,3,2,1,{fire},{fire},{heal}
{npc000},12,150,5,5,1,1,1,-1,-1,-1
{npc002},11,100,20,10,3,2,1,-1,-1,-1
[npc_file]
{npc000},{knight},{ming2}
{npc000},{lord},{ming3}
{npc000},{hero},{ming4}
{npc000},{legend},{ming5}
)";

inline std::vector<std::string> PartyNames() {
  return {"npc000", "npc001", "npc002", "npc003", "npc004", "npc005", "npc006"};
}

// An LNPC that records the prompts it is asked to show.
class RecordingNpc : public LNPC {
 public:
  struct Prompt {
    std::string text;
    int32_t autoClose;
  };
  std::vector<Prompt> prompts;

 protected:
  void ShowPrompt(const char* szText, int32_t bAutoClose) override { prompts.push_back({szText, bAutoClose}); }
};

class CombatWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    char pattern[] = "/tmp/brevant-combat-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder_ = made;
    plat::SetDataFolder(folder_);
    std::string error;
    ASSERT_TRUE(writer_.AddSource(reinterpret_cast<const char*>(kTables), &error)) << error;
    ASSERT_TRUE(battle_data::Put(writer_.Files(), &error)) << error;
    ASSERT_TRUE(fnLoadNameList());
    npc_ = std::make_unique<RecordingNpc>();
  }
  void TearDown() override {
    npc_.reset();
    fnFreeNameList();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // The name id of a key name or display text (GB2312) of the tables, from the name list.
  static int32_t Id(const std::string& text) {
    const int32_t id = fnGetStringId(text.c_str());
    EXPECT_NE(id, -1) << text;
    return id;
  }
  // The unit of an NPC number's key name, added to the roster.
  NpcUnit& Add(const std::string& key, int32_t* index = nullptr) {
    const int32_t slot = npc_->AddNpc(Id(key));
    EXPECT_GE(slot, 0) << key;
    if (index != nullptr) *index = slot;
    return *npc_->GetNpc(slot);
  }
  // The skills.txt row of a key name, as a unit learns it.
  SkillRecord Skill(NpcUnit& unit, const std::string& key) {
    const int32_t slot = unit.LearnSkill(Id(key));
    EXPECT_GE(slot, 0) << key;
    return slot >= 0 ? unit.pSkills[slot] : SkillRecord{};
  }
  // Moves the virtual multimedia time on until the first draw after reseeding with it gives
  // `draw` modulo `range`: the rule of the C generator, state = seed x 214013 + 2531011.
  static void ClockForDraw(int32_t draw, int32_t range) {
    for (int i = 0; i < 100000; ++i) {
      const uint32_t state = SettledMediaTime() * 214013u + 2531011u;
      if (static_cast<int32_t>((state >> 16) & 0x7FFF) % range == draw) return;
      plat::headless::AdvanceClock(1);
    }
    FAIL() << "no time gives the draw " << draw;
  }

  // The multimedia time the next reader of the clock sees: the headless clock gives a reader that
  // never pumps messages a millisecond a read after a few reads, so the queue is pumped before
  // and after.
  static uint32_t SettledMediaTime() {
    plat::Message message;
    while (plat::PollMessage(&message)) {
    }
    const uint32_t now = plat::MediaTime();
    while (plat::PollMessage(&message)) {
    }
    return now;
  }

  battle_data::Writer writer_{PartyNames()};
  std::unique_ptr<RecordingNpc> npc_;
  std::string folder_;
};

}  // namespace combat_test
