// The demo's battle tables, as the build writes them into the demo data.
#include <gtest/gtest.h>

#include <string>

#include "brevant/engine/name_list.h"
#include "brevant/units/lnpc.h"
#include "platform/files.h"
#include "tests/brevant/units/demo_data_copy.h"

namespace {

TEST(DemoBattleTables, LoadWithThePartyFirstAndTheShopsItems) {
  // Loading logs to gamelog.txt in the data folder: a copy of the tables keeps the demo folder as it
  // was written.
  DemoDataCopy copy(GORSIN_DEMO_DATA, {"inf"});
  plat::SetDataFolder(copy.Folder());
  ASSERT_TRUE(fnLoadNameList());
  {
    LNPC npc;
    EXPECT_EQ(npc.nWorkCount, 6);
    EXPECT_EQ(npc.nAllPropCount, 14);
    EXPECT_EQ(npc.nAllNpcCount, 9);
    EXPECT_EQ(npc.nDblhitCount, 1);
    EXPECT_EQ(npc.nEfcCount, 1);
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(npc.pAllNpc[i].nNpcNumber, i);  // npc000..npc006: ids 0-6
    struct Item {
      const char* key;
      const char* name;  // GB2312
      int32_t type, price;
    };
    const Item items[] = {{"herb", "\xB2\xDD\xD2\xA9", 9, 5},
                          {"sword", "\xCC\xFA\xBD\xA3", 4, 30},
                          {"ore", "\xCC\xFA\xBF\xF3", 0, 4},
                          {"coal", "\xC4\xBE\xCC\xBF", 0, 2}};
    for (const Item& item : items) {
      const PropRecord* prop = npc.FindPropRecord(fnGetStringId(item.key));
      ASSERT_NE(prop, nullptr) << item.key;
      EXPECT_STREQ(fnGetNameText(prop->nDisplayName), item.name);
      EXPECT_EQ(prop->nType, item.type);
      EXPECT_EQ(prop->nPrice, item.price);
    }
    // Swordsman, swordmaster, swordsaint, blademaster; mage, archmage.
    EXPECT_EQ(npc.pWork[0].pNextJob, &npc.pWork[1]);
    EXPECT_EQ(npc.pWork[2].pNextJob, &npc.pWork[3]);
    EXPECT_EQ(npc.pWork[5].pPrevJob, &npc.pWork[4]);
    npc.InitGlobalData();
    EXPECT_EQ(npc.nBagCapacity, 500);
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(npc.AddNpc(i), i);
    EXPECT_EQ(npc.GetNpc(0)->aEquip[3].pProp->nPropId, fnGetStringId("sword"));
    EXPECT_EQ(npc.GetNpc(0)->nNextLevelExp, 100);
  }
  fnFreeNameList();
}

}  // namespace
