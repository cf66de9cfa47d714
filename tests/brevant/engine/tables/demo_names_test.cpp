// The demo's battle files as the build writes them: the name list gives the party's units and
// the items that the town's shop, the smith's script and recipe name their ids, and Game.dat is
// its 126-byte record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/engine/name_list.h"
#include "platform/files.h"

namespace {

TEST(DemoBattleFiles, TheNameListHoldsTheDemosKeyNames) {
  plat::SetDataFolder(GORSIN_DEMO_DATA);
  ASSERT_TRUE(fnLoadNameList());
  const std::vector<std::string> keys = {"npc000", "npc001", "npc002", "npc003", "npc004", "npc005",
                                         "npc006", "herb",   "sword",  "ore",    "coal"};
  EXPECT_GE(nNameCount, static_cast<int32_t>(keys.size()));  // the battle tables' names follow
  for (size_t id = 0; id < keys.size(); ++id) {
    EXPECT_EQ(fnGetStringId(keys[id].c_str()), static_cast<int32_t>(id)) << keys[id];
  }
  fnFreeNameList();
}

TEST(DemoBattleFiles, GameDatIsOneRecordWithItsTwoTexts) {
  plat::SetDataFolder(GORSIN_DEMO_DATA);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("Game.dat", &bytes, plat::kAnySize));
  ASSERT_EQ(bytes.size(), 126u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Brevant \xD5\xBD\xB6\xB7\xD1\xDD\xCA\xBE");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 51), "\xD1\xDD\xCA\xBE\xCA\xFD\xBE\xDD 1.0");
}

}  // namespace
