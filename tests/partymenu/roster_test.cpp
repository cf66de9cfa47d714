// The party roster: slots, the leader rule, the formation rows and places, map sprites of the
// followers, the rows after a drag followed by a removal, and a full party through a text save.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/image/image_group.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_ops.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "game/save/text_save.h"
#include "menu/menu_codes.h"
#include "party_test.h"
#include "partymenu/party_roster.h"
#include "platform/files.h"
#include "tools/maps/map_writer.h"
#include "tools/maps/npc_writer.h"

namespace party_test {
namespace {

std::string Row(int id) { return "RPG_MENU:=:MM4_TABLE:=:NO_" + std::to_string(id); }

// The formation places of the menu writer: x 40, y 20 + 60 k.
int PlaceY(int slot) { return 20 + 60 * slot; }

class RosterTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    gPartyRoster = CPartyRoster{};
    ASSERT_TRUE(plat::MakeFolder("npc") && plat::MakeFolder("npc\\rpg"));
    for (int id = 0; id < 7; ++id) {
      for (const std::string& name : map_writers::NpcSetFileNames(id)) {
        const auto file = map_writers::WriteNpcSet({});
        ASSERT_TRUE(plat::WriteWholeFile("npc\\rpg\\" + name, file.bytes.data(), file.bytes.size()));
      }
    }
    for (int id = 0; id < 7; ++id) fnReleaseMemberSprites(id);
  }
  void TearDown() override {
    for (int id = 0; id < 7; ++id) fnReleaseMemberSprites(id);
    PartyTest::TearDown();
  }
  static void Party(std::initializer_list<int> ids) {
    for (int id : ids) ASSERT_TRUE(gPartyRoster.Add(id)) << id;
  }
  static std::vector<int> Slots() {
    std::vector<int> out;
    for (int i = 1; i <= 7; ++i) out.push_back(gPartyRoster.GetMember(i));
    return out;
  }
  static bool HasSprites(int id) { return gNpcSpriteGroups[id].nImageCount > 0; }
  // Every member's row stands at its slot's place.
  static void ExpectRowsOnPlaces() {
    for (int s = 0; s < 7; ++s) {
      const int id = gPartyRoster.GetMember(s + 1);
      if (id < 0) continue;
      EXPECT_EQ(Int(Row(id), "Y"), PlaceY(s)) << "member " << id << " in slot " << s;
      EXPECT_EQ(Int(Row(id), "X"), 40);
      EXPECT_TRUE(Shown(Row(id)));
    }
  }
};

TEST_F(RosterTest, TheHeroLeadsAndAFollowerTakesTheLeadersCell) {
  EXPECT_FALSE(gPartyRoster.Add(3));  // slot 0 is the hero's
  EXPECT_FALSE(Shown(Row(3)));
  ASSERT_TRUE(gPartyRoster.Add(0));
  gRpgNpcTable[0].nCellX = 12;
  gRpgNpcTable[0].nCellY = 34;
  gRpgNpcTable[0].bVisible = 1;
  ASSERT_TRUE(gPartyRoster.Add(3));
  EXPECT_EQ(Slots(), (std::vector<int>{0, 3, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(Shown(Row(3)));
  EXPECT_EQ(Int(Row(3), "Y"), PlaceY(1));
  EXPECT_TRUE(HasSprites(3));
  EXPECT_TRUE(HasSprites(kNpcRunBase + 3));
  const RpgNpc& npc = gRpgNpcTable[3];
  EXPECT_EQ(npc.nCellX, 12);
  EXPECT_EQ(npc.nCellY, 34);
  EXPECT_EQ(npc.nHomeX, 12);
  EXPECT_EQ(npc.nHomeY, 34);
  EXPECT_EQ(npc.bVisible, 1);
  EXPECT_FALSE(gPartyRoster.Add(0));
  EXPECT_FALSE(gPartyRoster.Add(3));
  EXPECT_FALSE(gPartyRoster.Add(7));
  EXPECT_FALSE(gPartyRoster.Add(-1));
  Party({1, 2, 4, 5, 6});
  EXPECT_FALSE(HasSprites(4));  // slots 3..6 travel without map sprites
  EXPECT_FALSE(gPartyRoster.Add(0));
  ExpectRowsOnPlaces();
}

TEST_F(RosterTest, ARemovedMemberWalksToTheEnd) {
  Party({0, 2, 5, 6});
  ASSERT_TRUE(gPartyRoster.Remove(2));
  EXPECT_EQ(Slots(), (std::vector<int>{0, 5, 6, -1, -1, -1, -1}));
  EXPECT_TRUE(HasSprites(5));
  EXPECT_TRUE(HasSprites(6));
  EXPECT_FALSE(HasSprites(2));
  EXPECT_EQ(gRpgNpcTable[2].bSlotUsed, 0);
  EXPECT_FALSE(Shown(Row(2)));
  ExpectRowsOnPlaces();
  EXPECT_FALSE(gPartyRoster.Remove(2));
  EXPECT_FALSE(gPartyRoster.Remove(9));
  // The start of a game: members 1..6 out, then 0, then 0 again.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(gPartyRoster.Remove(n), n == 5 || n == 6) << n;
  EXPECT_TRUE(gPartyRoster.Remove(0));
  EXPECT_EQ(Slots(), std::vector<int>(7, -1));
  EXPECT_FALSE(HasSprites(0));
  ASSERT_TRUE(gPartyRoster.Add(0));
  EXPECT_EQ(Slots(), (std::vector<int>{0, -1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(HasSprites(0));
}

TEST_F(RosterTest, RemoveAfterADragLeavesEveryRowOnItsPlace) {
  Party({0, 1, 2, 3});
  // Row NO_1 was dragged from its place and dropped on NO_2.
  CPropertyNode* row1 = Node(Row(1));
  row1->AddChild(PropertyNodeType::VALUE, "MENU_X_OLD", 40);
  row1->AddChild(PropertyNodeType::VALUE, "MENU_Y_OLD", PlaceY(1));
  row1->SetChildInt("X", 200);
  row1->SetChildInt("Y", 150);
  Event(Row(2), menu_event::kMouseEnter);
  Event(Row(1), menu_event::kDrop);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 2, 1, 3, -1, -1, -1}));
  ExpectRowsOnPlaces();
  // NO_1's drag started at place 1, now NO_2's.
  ASSERT_TRUE(gPartyRoster.Remove(1));
  EXPECT_EQ(Slots(), (std::vector<int>{0, 2, 3, -1, -1, -1, -1}));
  ExpectRowsOnPlaces();
  EXPECT_FALSE(Shown(Row(1)));
}

TEST_F(RosterTest, TheLeadersRowNeverSwaps) {
  Party({0, 1, 2, 3, 4});
  CPropertyNode* row4 = Node(Row(4));
  row4->AddChild(PropertyNodeType::VALUE, "MENU_X_OLD", 40);
  row4->AddChild(PropertyNodeType::VALUE, "MENU_Y_OLD", PlaceY(4));
  row4->SetChildInt("Y", PlaceY(0));
  EXPECT_FALSE(fnSwapPartyRows(4, 0));
  EXPECT_EQ(Int(Row(4), "Y"), PlaceY(4));
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 4, -1, -1}));
  EXPECT_TRUE(gPartyRoster.Swap(2, 2));
  EXPECT_FALSE(gPartyRoster.Swap(0, 2));
  EXPECT_FALSE(gPartyRoster.Swap(2, 6));  // 6 is not in the party
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 4, -1, -1}));
  ExpectRowsOnPlaces();
}

TEST_F(RosterTest, AMemberEnteringTheFollowersTakesTheOthersPlaceOnTheMap) {
  Party({0, 1, 2, 3, 4});
  gRpgNpcTable[2].nCellX = 7;
  gRpgNpcTable[2].nCellY = 8;
  ASSERT_TRUE(gPartyRoster.Swap(2, 4));
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 4, 3, 2, -1, -1}));
  EXPECT_TRUE(HasSprites(4));
  EXPECT_EQ(gRpgNpcTable[4].nCellX, 7);
  EXPECT_EQ(gRpgNpcTable[4].nCellY, 8);
  EXPECT_EQ(gRpgNpcTable[4].nSpriteSet, 4);
  EXPECT_FALSE(HasSprites(2));
  EXPECT_EQ(gRpgNpcTable[2].nCellX, 0);
  ExpectRowsOnPlaces();
}

TEST_F(RosterTest, BoundsAndReleaseAtTheEnd) {
  EXPECT_EQ(gPartyRoster.GetMember(0), -1);
  EXPECT_EQ(gPartyRoster.GetMember(8), -1);
  EXPECT_EQ(gPartyRoster.GetMember(1), -1);
  EXPECT_FALSE(gPartyRoster.Contains(7));
  EXPECT_FALSE(gPartyRoster.Contains(-1));
  Party({0, 1, 2, 3});
  EXPECT_EQ(gPartyRoster.GetMember(7), -1);
  EXPECT_TRUE(gPartyRoster.Contains(3));
  gPartyRoster.ReleaseFollowers();
  for (int id : {0, 1, 2}) {
    EXPECT_FALSE(HasSprites(id)) << id;
    EXPECT_FALSE(HasSprites(kNpcRunBase + id)) << id;
    EXPECT_FALSE(HasSprites(kNpcWaitBase + 7 * 3 + id)) << id;
    EXPECT_EQ(gRpgNpcTable[id].bSlotUsed, 0);
  }
}

// A member added when slots 0 and 1 are taken goes straight into slot 2, a follower's slot: it
// gets its map sprites and the leader's cell.
TEST_F(RosterTest, AMemberAddedIntoSlotTwoHasItsMapSprites) {
  Party({0, 1});
  gRpgNpcTable[0].nCellX = 9;
  gRpgNpcTable[0].nCellY = 4;
  ASSERT_TRUE(gPartyRoster.Add(5));
  EXPECT_EQ(gPartyRoster.GetMember(3), 5);
  EXPECT_TRUE(HasSprites(5));
  EXPECT_TRUE(HasSprites(kNpcRunBase + 5));
  EXPECT_EQ(gRpgNpcTable[5].nCellX, 9);
  EXPECT_EQ(gRpgNpcTable[5].nCellY, 4);
  EXPECT_EQ(gRpgNpcTable[5].nSpriteSet, 5);
}

// The two followers of slots 1 and 2 swapped exchange their cells on the map, and keep their sprites.
TEST_F(RosterTest, SwappingTheTwoFollowersExchangesTheirCells) {
  Party({0, 2, 6});
  gRpgNpcTable[2].nCellX = 3;
  gRpgNpcTable[2].nCellY = 4;
  gRpgNpcTable[6].nCellX = 5;
  gRpgNpcTable[6].nCellY = 6;
  ASSERT_TRUE(gPartyRoster.Swap(2, 6));
  EXPECT_EQ(Slots(), (std::vector<int>{0, 6, 2, -1, -1, -1, -1}));
  EXPECT_EQ(gRpgNpcTable[6].nCellX, 3);
  EXPECT_EQ(gRpgNpcTable[6].nCellY, 4);
  EXPECT_EQ(gRpgNpcTable[2].nCellX, 5);
  EXPECT_EQ(gRpgNpcTable[2].nCellY, 6);
  EXPECT_EQ(gRpgNpcTable[6].nSpriteSet, 6);
  EXPECT_EQ(gRpgNpcTable[2].nSpriteSet, 2);
  EXPECT_TRUE(HasSprites(2));
  EXPECT_TRUE(HasSprites(6));
  ExpectRowsOnPlaces();
}

// The script's roster instructions on this roster, as the program's host has them.
class PartyHost : public MacroHost {
 public:
  bool RosterAdd(int32_t n) override { return gPartyRoster.Add(n); }
  bool RosterRemove(int32_t n) override { return gPartyRoster.Remove(n); }
  int32_t RosterMember(int32_t slot) override { return gPartyRoster.GetMember(slot); }
};

// All seven slots filled: GetMember(7) is the seventh, and a text save brings the whole party back
// in its order.
TEST_F(RosterTest, SevenMembersFillEverySlotAndComeBackFromATextSave) {
  const std::vector<int> seven = {0, 3, 1, 6, 2, 5, 4};
  for (int id : seven) ASSERT_TRUE(gPartyRoster.Add(id)) << id;
  EXPECT_EQ(Slots(), seven);
  EXPECT_EQ(gPartyRoster.GetMember(7), 4);
  EXPECT_FALSE(gPartyRoster.Add(4));
  ExpectRowsOnPlaces();

  ASSERT_TRUE(plat::MakeFolder("save") && plat::MakeFolder("map") && plat::MakeFolder("map\\rpg"));
  map_writers::MapSource map;
  map.grid = {"....", "...."};
  map.tiles['.'] = map_writers::TileSpec{false, 0x07E0, 0x07E0, false};
  map.tileOrder.push_back('.');
  const auto mapFile = map_writers::WriteMap(map);
  ASSERT_TRUE(plat::WriteWholeFile("map\\rpg\\town.map", mapFile.bytes.data(), mapFile.bytes.size()));
  std::strcpy(szRpgMapName, "town");
  PartyHost host;
  fnSetMacroHost(&host);
  ASSERT_TRUE(fnSaveGame(0));
  for (int id : {4, 5, 2, 6, 1, 3}) ASSERT_TRUE(gPartyRoster.Remove(id));
  ASSERT_EQ(gPartyRoster.GetMember(2), -1);
  const bool loaded = fnLoadGame(0);
  fnSetMacroHost(nullptr);
  fnFreeRpgMap();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Slots(), seven);
  EXPECT_EQ(gPartyRoster.GetMember(7), 4);
  ExpectRowsOnPlaces();
}

TEST_F(RosterTest, ARowWithoutAPositionGivesPlaceZero) {
  ASSERT_TRUE(Node(Row(5))->RemoveChild("Y"));
  Party({0, 1, 2, 3, 4, 6});
  EXPECT_EQ(Int(Row(6), "Y"), 0);  // slot 5's place was read as "0"
  EXPECT_EQ(Int(Row(6), "X"), 40);
}

}  // namespace
}  // namespace party_test
