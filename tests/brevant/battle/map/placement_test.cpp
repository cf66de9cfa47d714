// Units on the map: adding, placing, moving, removing.
#include <cstring>

#include "map_world.h"

namespace {

class Placement : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    Build();
    // Terrain bits 0, 1 and 2 at (1,0), (2,0), (3,0); an uninterpreted bit at (4,0).
    PutMap(Open(6, 5, {0, 1, 2, 4, 0x100}));
    ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
  }
  std::vector<uint32_t> Flags() const { return {map_->pCellFlags, map_->pCellFlags + 30}; }
  std::vector<uint16_t> Units() const { return {map_->pCellNpc, map_->pCellNpc + 30}; }
};

TEST_F(Placement, AddedUnitWaitsOffTheMap) {
  ASSERT_TRUE(map_->MacAddNpc(Id("npc000"), 1));
  const SlgUnit* u = map_->allNpc.FindByAlias(Id("npc000"));
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->nRosterIndex, 0);
  EXPECT_EQ(u->pNpc, map_->GetNpc(0));
  EXPECT_EQ(u->nCellX, -1);
  EXPECT_EQ(u->nCellY, -1);
  EXPECT_EQ(u->nInterval, 40);
  EXPECT_EQ(u->nSide, 1);
  EXPECT_EQ(u->bSpriteVisible, 1);
  EXPECT_EQ(map_->sideNpc[1].GetCount(), 1);
  EXPECT_EQ(map_->drawOrder.size(), 1u);
  EXPECT_EQ(map_->bDrawOrderDirty, 1);
  EXPECT_EQ(map_->GetNpcSide(0), 1);
  EXPECT_EQ(map_->GetNpcSide(1), -1);
}

TEST_F(Placement, AnAliasOnTheMapIsNotAddedTwice) {
  ASSERT_TRUE(map_->MacAddNpc(Id("e1"), 0));
  EXPECT_FALSE(map_->MacAddNpc(Id("e1"), 0));
  EXPECT_FALSE(map_->MacAddNpc(Id("e1"), 2));
  EXPECT_EQ(map_->allNpc.GetCount(), 1);
  EXPECT_EQ(map_->sideNpc[0].GetCount(), 1);
  EXPECT_EQ(map_->sideNpc[2].GetCount(), 0);
}

TEST_F(Placement, UnknownAliasIsLogged) {
  EXPECT_FALSE(map_->MacAddNpc(9999, 0));
  EXPECT_EQ(map_->allNpc.GetCount(), 0);
  const std::vector<std::string> log = LogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "LSlgMap::MacAddNpc() false npcAliasNo:9999 npcAlias:");
}

TEST_F(Placement, SidesByTheLowByte) {
  ASSERT_TRUE(map_->MacAddNpc(Id("e1"), 4));
  ASSERT_TRUE(map_->MacAddNpc(Id("e2"), 257));  // low byte 1
  ASSERT_TRUE(map_->MacAddNpc(Id("e3"), 3));
  EXPECT_EQ(map_->allNpc.GetCount(), 3);
  EXPECT_NE(map_->allNpc.FindByAlias(Id("e1")), nullptr);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(map_->sideNpc[s].FindByAlias(Id("e1")), nullptr) << s;
  EXPECT_NE(map_->sideNpc[1].FindByAlias(Id("e2")), nullptr);
  EXPECT_NE(map_->sideNpc[3].FindByAlias(Id("e3")), nullptr);
  EXPECT_EQ(map_->GetNpcSide(map_->allNpc.FindByAlias(Id("e1"))->nRosterIndex), 4);
  // A side-4 unit can be placed and found by name.
  EXPECT_TRUE(map_->MacNpcSetPos(Id("e1"), 0, 2, 1));
  EXPECT_EQ(map_->allNpc.FindByName("e1"), map_->allNpc.FindByAlias(Id("e1")));
}

TEST_F(Placement, RefusalsChangeNothing) {
  ASSERT_TRUE(map_->MacAddNpc(Id("e1"), 0));
  ASSERT_TRUE(map_->MacAddNpc(Id("e2"), 0));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("e2"), 2, 2, 0));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("e1"), 0, 1, 0));
  const auto flags = Flags();
  const auto units = Units();
  const struct {
    const char* what;
    int32_t alias, x, y;
  } rows[] = {
      {"x below 0", Id("e1"), -1, 0},    {"y below 0", Id("e1"), 0, -1},
      {"x = columns", Id("e1"), 6, 0},   {"y = rows", Id("e1"), 0, 5},
      {"terrain bit 0", Id("e1"), 1, 0}, {"terrain bit 1", Id("e1"), 2, 0},
      {"terrain bit 2", Id("e1"), 3, 0}, {"another unit's cell", Id("e1"), 2, 2},
      {"no such unit", Id("e3"), 5, 4},  {"own cell, same facing", Id("e1"), 0, 1},
  };
  for (const auto& r : rows) {
    EXPECT_FALSE(map_->MacNpcSetPos(r.alias, r.x, r.y, 0)) << r.what;
    EXPECT_EQ(Flags(), flags) << r.what;
    EXPECT_EQ(Units(), units) << r.what;
  }
  // A bit outside 0-2 is no terrain.
  EXPECT_TRUE(map_->MacNpcSetPos(Id("e1"), 4, 0, 0));
  EXPECT_EQ(map_->CellFlags(4, 0), 0x140u);
}

TEST_F(Placement, PlacingTurningMoving) {
  ASSERT_TRUE(map_->MacAddNpc(Id("npc000"), 1));
  SlgUnit* u = map_->allNpc.FindByAlias(Id("npc000"));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("npc000"), 2, 3, 2));
  EXPECT_EQ(map_->CellFlags(2, 3), 0x40u);
  EXPECT_EQ(map_->CellNpc(2, 3), 0xFF00);  // roster index 0, step byte as it was
  EXPECT_EQ(u->nCellX, 2);
  EXPECT_EQ(u->nCellY, 3);
  // Row 3 is odd: centre (2 * 64, 3 * 32 / 2) = (128, 48).
  EXPECT_EQ(u->nScreenX, 128);
  EXPECT_EQ(u->nScreenY, 48);
  EXPECT_EQ(u->pNpc->nScreenX, 128);
  EXPECT_EQ(u->pNpc->nScreenY, 48);
  EXPECT_EQ(u->pNpc->nFacing, 2);
  // The own cell with another facing only turns the unit.
  const auto flags = Flags();
  const auto units = Units();
  EXPECT_TRUE(map_->MacNpcSetPos(Id("npc000"), 2, 3, 0));
  EXPECT_EQ(u->pNpc->nFacing, 0);
  EXPECT_EQ(Flags(), flags);
  EXPECT_EQ(Units(), units);
  // A move frees the old cell.
  EXPECT_TRUE(map_->MacNpcSetPos(Id("npc000"), 5, 4, 3));
  EXPECT_EQ(map_->CellFlags(2, 3), 0u);
  EXPECT_EQ(map_->CellNpc(2, 3), 0xFFFF);
  EXPECT_EQ(map_->CellFlags(5, 4), 0x40u);
  EXPECT_EQ(map_->CellNpc(5, 4), 0xFF00);
  // Row 4 is even: (5 * 64 + 32, 64).
  EXPECT_EQ(u->nScreenX, 352);
  EXPECT_EQ(u->nScreenY, 64);
}

TEST_F(Placement, RemovingUnits) {
  // Party slots 0-6 first, then an eighth unit in slot 7.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(map_->MacAddNpc(Id("npc00" + std::to_string(i)), 1));
  ASSERT_TRUE(map_->MacAddNpc(Id("e1"), 0));
  ASSERT_EQ(map_->allNpc.FindByAlias(Id("e1"))->nRosterIndex, 7);
  ASSERT_TRUE(map_->MacNpcSetPos(Id("npc003"), 1, 1, 0));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("e1"), 4, 4, 0));
  map_->GetNpc(3)->nExp = 123;
  map_->pCurUnit = map_->allNpc.FindByAlias(Id("npc003"));

  EXPECT_TRUE(map_->MacDelNpc(Id("npc003")));
  ASSERT_NE(map_->GetNpc(3), nullptr);
  EXPECT_EQ(map_->GetNpc(3)->nExp, 123);
  EXPECT_EQ(map_->pCurUnit, nullptr);
  EXPECT_EQ(map_->CellFlags(1, 1), 0u);
  EXPECT_EQ(map_->CellNpc(1, 1), 0xFFFF);
  EXPECT_EQ(map_->sideNpc[1].GetCount(), 6);
  EXPECT_EQ(map_->drawOrder.size(), 7u);

  EXPECT_TRUE(map_->MacDelNpc(Id("e1")));
  EXPECT_EQ(map_->GetNpc(7), nullptr);
  EXPECT_EQ(map_->CellFlags(4, 4), 0u);
  EXPECT_FALSE(map_->MacDelNpc(Id("e1")));

  // A unit never placed leaves every cell as it was.
  const auto flags = Flags();
  const auto units = Units();
  EXPECT_TRUE(map_->MacDelNpc(Id("npc005")));
  EXPECT_EQ(Flags(), flags);
  EXPECT_EQ(Units(), units);

  map_->pCurUnit = map_->allNpc.FindByAlias(Id("npc000"));
  map_->DelAllNpc();
  EXPECT_EQ(map_->pCurUnit, nullptr);
  EXPECT_EQ(map_->allNpc.GetCount(), 0);
  EXPECT_EQ(map_->sideNpc[1].GetCount(), 0);
  EXPECT_NE(map_->GetNpc(0), nullptr);
}

TEST_F(Placement, FreeMapForgetsTheSelectedUnit) {
  ASSERT_TRUE(map_->MacAddNpc(Id("e1"), 0));
  map_->pCurUnit = map_->allNpc.First();
  map_->FreeMap();
  EXPECT_EQ(map_->pCurUnit, nullptr);
  EXPECT_EQ(map_->allNpc.GetCount(), 0);
  EXPECT_FALSE(map_->MacNpcSetPos(Id("e1"), 0, 0, 0));
}

TEST_F(Placement, DrawOrderByRow) {
  ASSERT_TRUE(map_->MacAddNpc(Id("e1"), 0));
  ASSERT_TRUE(map_->MacAddNpc(Id("e2"), 0));
  ASSERT_TRUE(map_->MacAddNpc(Id("e3"), 0));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("e1"), 0, 4, 0));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("e2"), 0, 1, 0));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("e3"), 0, 2, 0));
  map_->SortUnitsByRow();
  EXPECT_EQ(map_->drawOrder, (std::vector<int32_t>{1, 2, 0}));
}

}  // namespace

namespace {

// The rectangle MacNpcSetPos marks dirty: the union of the sprite's rectangle before and after
// (left = screen x - anchor x, top = screen y - anchor y, frame width and height), layers 1 and 2,
// clamped to the screen. The unit has no sprite set here, so its frame rectangle stays as set:
// 40 x 60 with the anchor at (20, 50).
TEST_F(Placement, MovesMarkTheSpritesOldAndNewRectangles) {
  ASSERT_TRUE(map_->MacAddNpc(Id("e1"), 0));
  ASSERT_TRUE(map_->MacAddNpc(Id("e2"), 0));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("e2"), 0, 4, 0));
  SlgUnit* u = map_->allNpc.FindByAlias(Id("e1"));
  u->nFrameWidth = 40;
  u->nFrameHeight = 60;
  u->nAnchorX = 20;
  u->nAnchorY = 50;
  const struct {
    const char* what;
    int32_t x, y, facing;
    int32_t scrollX, scrollY;
    bool placed;
    std::vector<int32_t> rect;  // x1, y1, x2, y2
  } rows[] = {
      // Never placed, the sprite stood at (0, 0): (-20, -50, 20, 10) with (140, 14, 180, 74).
      {"first placement at (2, 4), centre (160, 64)", 2, 4, 0, 0, 0, true, {0, 0, 180, 74}},
      // (140, 14, 180, 74) with (172, -2, 212, 58), cut at the screen's top.
      {"move to (3, 3), centre (192, 48)", 3, 3, 0, 0, 0, true, {140, 0, 212, 74}},
      {"turn on the own cell", 3, 3, 2, 0, 0, true, {172, 0, 212, 58}},
      {"the own cell, the same facing", 3, 3, 2, 0, 0, false, {}},
      {"terrain", 1, 0, 0, 0, 0, false, {}},
      {"another unit's cell", 0, 4, 0, 0, 0, false, {}},
      {"off the map", 6, 0, 0, 0, 0, false, {}},
      // Scrolled by (100, 20): centre (64 - 100, 16 - 20) = (-36, -4), the sprite at (-56, -54,
      // -16, 6); the old rectangle (172, -2, 212, 58) as drawn before the scroll.
      {"move to (1, 1) on a scrolled map", 1, 1, 0, 100, 20, true, {0, 0, 212, 58}},
      // Scrolled by (-500, -400): centre (5 * 64 + 32 + 500, 64 + 400) = (852, 464), the sprite at
      // (832, 414, 872, 474), the old one at (-56, -54, -16, 6): clamped to the screen's 800.
      {"move to (5, 4) scrolled the other way", 5, 4, 1, -500, -400, true, {0, 0, 800, 474}},
  };
  for (const auto& r : rows) {
    map_->grid.scrollX = r.scrollX;
    map_->grid.scrollY = r.scrollY;
    map_->nDirtyCount = 0;
    EXPECT_EQ(map_->MacNpcSetPos(Id("e1"), r.x, r.y, r.facing), r.placed) << r.what;
    if (!r.placed) {
      EXPECT_EQ(map_->nDirtyCount, 0) << r.what;
      continue;
    }
    ASSERT_EQ(map_->nDirtyCount, 1) << r.what;
    const SlgDirtyRect& d = map_->dirtyList[0];
    EXPECT_EQ(std::vector<int32_t>({d.x1, d.y1, d.x2, d.y2}), r.rect) << r.what;
    EXPECT_EQ(d.nLayers, kLayerMap | kLayerUnits) << r.what;
  }
}

// A roster of 260 units: the unit byte of a cell (0xFF none) names slots 0 to 254 only.
class CrowdedRoster : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    std::string error;
    for (int i = 0; i < 260; ++i) {
      // As the fixture's own rows: level 1, HP 100, MP 50, room for 4 skills, no texts or items.
      std::string cells = "{m" + std::to_string(i) + "}, -1, 0, 1, 99, 0, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0, 4";
      for (int c = 17; c <= 33; ++c) cells += ", -1";
      ASSERT_TRUE(writer_.AddRow(battle_data::Table::kNpcBase, cells, &error)) << error;
    }
    Build();
    PutMap(Open(6, 5));
    ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
  }
  std::string Key(int i) const { return "m" + std::to_string(i); }
};

TEST_F(CrowdedRoster, AUnitBeyondSlot254IsRefused) {
  // Slots 0..253 filled through the roster; slot 254 goes to a unit placed on the map.
  for (int i = 0; i < 254; ++i) ASSERT_EQ(map_->AddNpc(Id(Key(i))), i);
  ASSERT_TRUE(map_->MacAddNpc(Id(Key(254)), 0));
  ASSERT_EQ(map_->allNpc.FindByAlias(Id(Key(254)))->nRosterIndex, 254);
  ASSERT_TRUE(map_->MacNpcSetPos(Id(Key(254)), 2, 2, 0));
  EXPECT_EQ(map_->CellNpc(2, 2) & 0xFF, 254);
  // A new unit would take slot 255, whose byte reads as no unit: refused, logged, and the roster
  // entry made for it removed again.
  const int32_t count = map_->nNpcCount;
  EXPECT_FALSE(map_->MacAddNpc(Id(Key(255)), 0));
  EXPECT_EQ(map_->nNpcCount, count);
  EXPECT_EQ(map_->GetNpc(255), nullptr);
  EXPECT_EQ(map_->allNpc.FindByAlias(Id(Key(255))), nullptr);
  EXPECT_EQ(map_->sideNpc[0].GetCount(), 1);
  EXPECT_EQ(map_->drawOrder.size(), 1u);
  const std::vector<std::string> log = LogLines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "LSlgMap::MacAddNpc() false npcAliasNo:" + std::to_string(Id(Key(255))) + " npcAlias:m255");
  // A unit already in the roster beyond slot 254 is refused too, and keeps its roster entry.
  ASSERT_EQ(map_->AddNpc(Id(Key(255))), 255);
  ASSERT_EQ(map_->AddNpc(Id(Key(256))), 256);
  EXPECT_FALSE(map_->MacAddNpc(Id(Key(256)), 1));
  EXPECT_NE(map_->GetNpc(256), nullptr);
  EXPECT_EQ(map_->allNpc.GetCount(), 1);
}

}  // namespace
