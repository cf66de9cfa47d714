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
    // 14 items of the shops, the smith and the party's gear, and the seven of a kill's loot; the
    // party's seven members, the villager and the two enemies of the town's battle, the hunter and
    // the three enemies of the pass's.
    EXPECT_EQ(npc.nAllPropCount, 21);
    EXPECT_EQ(npc.nAllNpcCount, 14);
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
                          {"coal", "\xC4\xBE\xCC\xBF", 0, 2},
                          // The loot: 小还丹, 铁片, 玉佩 (an accessory).
                          {"item291", "\xD0\xA1\xBB\xB9\xB5\xA4", 9, 10},
                          {"item304", "\xCC\xFA\xC6\xAC", 0, 4},
                          {"item297", "\xD3\xF1\xC5\xE5", 10, 80}};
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
    EXPECT_EQ(npc.GetNpc(0)->nNextLevelExp, 60);
    // Every item of the loot table has its record.
    for (const char* key : {"item291", "item296", "item306", "item304", "item293", "item294", "item297"}) {
      EXPECT_NE(npc.FindPropRecord(fnGetStringId(key)), nullptr) << key;
    }
  }
  fnFreeNameList();
}

// Each item's type is the slot it is worn in (1 to 6 HEAD, NECK, BODY, HAND, FINGER, SHOES as the RPG
// menu names them, 10 the accessory worn for its effect): the blades in the hand, the leather armour,
// the cape and the belt on the body, the gloves and the bracer on the fingers, the amulet at the
// neck, the boots and both pairs of shoes on the feet; and the members' own gear sits in its slot
// (石头's dagger in the hand).
TEST(DemoBattleTables, EveryItemIsOfTheSlotItIsWornIn) {
  DemoDataCopy copy(GORSIN_DEMO_DATA, {"inf"});
  plat::SetDataFolder(copy.Folder());
  ASSERT_TRUE(fnLoadNameList());
  {
    LNPC npc;
    struct Gear {
      const char* key;
      int32_t type;
    };
    const Gear gear[] = {{"sword", 4},   {"dagger", 4},  {"armour", 3},  {"cape", 3},  {"belt", 3},
                         {"gloves", 5},  {"item294", 5}, {"amulet", 2},  {"boots", 6}, {"sandals", 6},
                         {"item293", 6}, {"charm", 10},  {"item297", 10}};
    for (const Gear& g : gear) {
      const PropRecord* prop = npc.FindPropRecord(fnGetStringId(g.key));
      ASSERT_NE(prop, nullptr) << g.key;
      EXPECT_EQ(prop->nType, g.type) << g.key;
    }
    npc.InitGlobalData();
    for (int32_t i = 0; i < 7; ++i) ASSERT_EQ(npc.AddNpc(i), i);
    const auto fits = [](int32_t slot, int32_t type) {
      return slot < 6 ? type == slot + 1 : slot == 6 ? type == 7 || type == 8 : type == 10;
    };
    for (int32_t i = 0; i < 7; ++i) {
      for (int32_t s = 0; s < kEquipSlots; ++s) {
        const PropRecord* worn = npc.GetNpc(i)->aEquip[s].pProp;
        if (worn == nullptr) continue;
        EXPECT_TRUE(fits(s, worn->nType)) << "member " << i << " slot " << s;
      }
    }
    ASSERT_NE(npc.GetNpc(2)->aEquip[3].pProp, nullptr);
    EXPECT_EQ(npc.GetNpc(2)->aEquip[3].pProp->nPropId, fnGetStringId("dagger"));
  }
  fnFreeNameList();
}

// The first battle's blows, by the normal attack's rule (5 x level x the level factor of AT - DF,
// 1 + d x 0.05 for d of 1 or more): the leader (AT 14, his sword's 6) strikes either enemy (DF 0)
// for 5 x 2.0 = 10, the mage (AT 14) for 5 x 1.7 = 8, each enough for an enemy's 8 HP; a level-3
// enemy (AT 14) strikes the leader (DF 10) for 15 x 1.2 = 18 of his 120.
TEST(DemoBattleTables, OneBlowOfTheLeaderOrTheMageKillsAnEnemy) {
  DemoDataCopy copy(GORSIN_DEMO_DATA, {"inf"});
  plat::SetDataFolder(copy.Folder());
  ASSERT_TRUE(fnLoadNameList());
  {
    LNPC npc;
    npc.InitGlobalData();
    const int32_t leader = npc.AddNpc(fnGetStringId("npc000"));
    const int32_t mage = npc.AddNpc(fnGetStringId("npc001"));
    const int32_t bandit = npc.AddNpc(fnGetStringId("foe000"));
    const int32_t fox = npc.AddNpc(fnGetStringId("foe001"));
    ASSERT_GE(leader, 0);
    ASSERT_GE(mage, 0);
    ASSERT_GE(bandit, 0);
    ASSERT_GE(fox, 0);
    EXPECT_EQ(npc.GetNpc(bandit)->nHp, 8);
    EXPECT_EQ(npc.GetNpc(fox)->nHp, 8);
    ASSERT_TRUE(npc.Attack(bandit, leader));
    EXPECT_EQ(npc.GetNpc(leader)->nHp, 120 - 18);
    ASSERT_TRUE(npc.Attack(leader, bandit));
    EXPECT_EQ(npc.GetNpc(bandit)->nHp, 0);
    EXPECT_EQ(npc.GetNpc(leader)->nExp, 8);  // the damage dealt, cut to the HP there was
    ASSERT_TRUE(npc.Attack(mage, fox));
    EXPECT_EQ(npc.GetNpc(fox)->nHp, 0);
  }
  fnFreeNameList();
}

}  // namespace
