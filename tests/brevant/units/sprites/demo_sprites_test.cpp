// The demo's battle pictures, as the build writes them into the demo data: every unit's four sets,
// the items' pictures and effect sets and hurt.agg, loaded through LNPC, and a unit drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "brevant/engine/bmp.h"
#include "brevant/engine/name_list.h"
#include "brevant/units/lnpc.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/brevant/units/demo_data_copy.h"
#include "tests/brevant/units/sprites/frame_hash.h"
#include "tests/support/frame_pin.h"

namespace {

class DemoSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::SetDataFolder(copy_.Folder());
    UseLayout(false);
    ASSERT_TRUE(fnLoadNameList());
  }
  void TearDown() override { fnFreeNameList(); }
  // The battle files only (loading logs to gamelog.txt in the data folder; the BMP is written there).
  DemoDataCopy copy_{GORSIN_DEMO_DATA, {"inf", "npc/slg", "image/prop", "movie/slg_movie"}};
};

TEST_F(DemoSprites, EveryUnitHasItsFourSets) {
  LNPC npc;
  // The party's seven members, the villager and the two enemies of the town's battle, the hunter
  // and the three enemies of the pass's.
  ASSERT_EQ(npc.nAllNpcCount, 14);
  for (int32_t i = 0; i < npc.nAllNpcCount; ++i) {
    const int32_t slot = npc.AddNpc(npc.pAllNpc[i].nNpcNumber);
    ASSERT_GE(slot, 0);
    const NpcUnit* unit = npc.GetNpc(slot);
    const int32_t entries[4] = {8, 4, 4, 4};
    for (int32_t s = 0; s < 4; ++s) {
      ASSERT_NE(unit->aSets[s], nullptr) << fnGetNameText(unit->nImageName) << " set " << s;
      for (int32_t e = 0; e < entries[s]; ++e) EXPECT_GT(unit->aSets[s]->aActions[e].nFrameCount, 0) << s << e;
      EXPECT_EQ(unit->aSets[s]->aActions[entries[s]].nFrameCount, 0) << s;
    }
  }
  // Fourteen units, each with four sets; the pass's lackey and fox share theirs with the town's
  // bandit and fox: twelve pictures of four sets.
  EXPECT_EQ(npc.nSpriteSetCount, 48);
  // The swordmaster's sets npc_file.txt names.
  for (const char* suffix : {".npc", "a.npc", "b.npc", "c.npc"}) {
    EXPECT_NE(npc.LoadNpcImage((std::string("npc\\slg\\img_npc000_master") + suffix).c_str()), nullptr) << suffix;
  }
}

TEST_F(DemoSprites, EveryItemHasItsPictureAndTheAccessoriesTheirEffects) {
  LNPC npc;
  // The fourteen items of the town and the party, the seven of the loot.
  ASSERT_EQ(npc.nAllPropCount, 21);
  for (int32_t i = 0; i < npc.nAllPropCount; ++i) {
    const std::string name = fnGetNameText(npc.pAllProp[i].nImageName);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile("image\\prop\\" + name + ".agf", &bytes, plat::kAnySize)) << name;
    AgfAnim anim;
    EXPECT_EQ(fnAgfOpenMemory(bytes.data(), bytes.size(), &anim), 1) << name;
    EXPECT_EQ(fnAgfImageWidth(&anim), 40) << name;
    fnAgfClose(&anim);
    NpcSpriteSet* effect = npc.LoadNpcImage(("image\\prop\\" + name + ".agg").c_str());
    // Slot 7 (type 10) items play an effect set of four facings.
    EXPECT_EQ(effect != nullptr, npc.pAllProp[i].nType == 10) << name;
    if (effect != nullptr) {
      EXPECT_GT(effect->aActions[3].nFrameCount, 0) << name;
    }
  }
}

TEST_F(DemoSprites, HurtAggHoldsTheDigitsSignsAndLabels) {
  LNPC npc;
  NpcSpriteSet* glyphs = npc.LoadNpcImage("movie\\slg_movie\\hurt.agg");
  ASSERT_NE(glyphs, nullptr);
  for (int32_t g = 0; g < 20; ++g) {
    EXPECT_EQ(glyphs->aActions[g].nHeight, 26) << g;  // a line's height: offset 0
    EXPECT_EQ(glyphs->aActions[g].nFrameCount, 6) << g;
  }
  // A digit or sign advances (width - 10) by its ink and outline; the labels of kinds 4-7 are
  // clear and advance nothing.
  for (int32_t g = 0; g < 12; ++g) EXPECT_GT(glyphs->aActions[g].nWidth, 14) << g;
  for (int32_t g = 12; g < 16; ++g) EXPECT_GT(glyphs->aActions[g].nWidth, glyphs->aActions[0].nWidth) << g;
  for (int32_t g = 16; g < 20; ++g) EXPECT_EQ(glyphs->aActions[g].nWidth, 10) << g;
  EXPECT_EQ(glyphs->aActions[20].nFrameCount, 0);
}

TEST_F(DemoSprites, AUnitStrikesAndNumbersFloat) {
  // Reviewed picture: demo_units.bmp in this test's build folder: the swordsman in blue, outlined,
  // winding up his blow with the blade raised over his head, the bandit struck, flashing red as he
  // is thrown back, both with shadows; over the bandit "HP-999999999" and "MP+25" in the demo
  // font, outlined.
  const uint64_t kHash = 0x6a99697a49e831e8ull;
  std::vector<uint16_t> buf(800 * 600, fnMakePixelRGB(60, 120, 60));
  {
    LNPC npc;
    const int32_t striker = npc.AddNpc(0);
    const int32_t struck = npc.AddNpc(npc.pAllNpc[7].nNpcNumber);  // foe000
    NpcUnit* a = npc.GetNpc(striker);
    a->SetFacing(3);
    a->SetActionAttack();
    a->nFrame = 2;
    a->nScreenX = 60;
    a->nScreenY = 90;
    NpcUnit* b = npc.GetNpc(struck);
    b->SetFacing(2);
    b->SetActionHurt();
    b->nScreenX = 140;
    b->nScreenY = 90;
    b->numbers.Clear();
    ASSERT_TRUE(b->numbers.Add(-1234567890, 0, 1));  // shown as -999999999
    ASSERT_TRUE(b->numbers.Add(25, 1, 0));
    b->nEffectState = 9;
    b->nSubFrame = 1;
    npc.DrawNpc(striker, buf.data(), 0, 0, 800, 600);
    npc.DrawNpc(struck, buf.data(), 0, 0, 800, 600);
  }
  std::vector<uint16_t> region;
  for (int y = 0; y < 120; ++y) region.insert(region.end(), buf.begin() + y * 800, buf.begin() + y * 800 + 300);
  ASSERT_EQ(fnFileBmpSave("demo_units.bmp", 0, 0, 300, 120, buf.data()), 0);
  std::filesystem::copy_file(copy_.Folder() + "/demo_units.bmp", std::string(SHOT_DIR) + "/demo_units.bmp",
                             std::filesystem::copy_options::overwrite_existing);
  frame_pin::ExpectPinned(Hash(region), kHash, std::string(SHOT_DIR) + "/demo_units.bmp");
}

}  // namespace
