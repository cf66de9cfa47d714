// The units' sprites: the set cache, decoding on first draw, the animation states as a table, the
// hit sequence with the heal accessory, the floating numbers, drawn frames in both layouts and the
// attack sound. Units come from npc_base rows of the battle-data writer; their sets from the
// sprite writers, whose entries each have their own size, anchor and frame count (base entry e:
// 4 + e frames, a: 5 + e, b: 3 + e, c: 6 + e; hurt.agg glyph g: 14 + g wide, 6 + g high,
// 1 + g % 4 frames).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "brevant/engine/bmp.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/music_effects.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/pixels.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/units/lnpc.h"
#include "brevant/units/sprite_draw.h"
#include "engine/common/blend_row.h"
#include "engine/common/pixel_math.h"
#include "tests/brevant/units/sprites/frame_hash.h"
#include "tests/platform/sound/sound_test_support.h"
#include "tests/support/frame_pin.h"
#include "tools/battle_data/sprites/battle_sprites.h"
#include "tools/battle_data/units/battle_data_writer.h"

namespace {

constexpr const char* kNoItems = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";

// An npc_base row: HP 100, MP 20, image and sound key names.
std::string NpcRow(const std::string& key, const std::string& image) {
  return "{" + key + "},\"" + key + "\",-1,1,10,0,100,20,10,5,5,5,5,5,0,0,0,\"t1\",{" + image +
         "},{swing},\"t2\",\"t3\"," + kNoItems;
}
// A heal accessory (type 10, effect kind 2) healing 30 HP at `chance` percent, its effect set
// image\prop\IMAGE.agg.
std::string RingRow(const std::string& key, const std::string& image, int chance) {
  return "{" + key + "},\"Ring\",{" + image +
         "},10,0,0,30,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"a\",\"b\",\"c\",\"d\",\"e\",2," + std::to_string(chance) +
         ",\"desc\"";
}

// The battle map's hooks: the cursor's cell is one screen point, the action state a number.
class TestMap : public LNPC {
 public:
  int32_t cursorX = -1000;
  int32_t cursorY = -1000;
  int32_t state = 0;

 protected:
  bool IsSameCell(int32_t, int32_t, int32_t x2, int32_t y2) override { return x2 == cursorX && y2 == cursorY; }
  int32_t GetActionState() override { return state; }
};

class SpriteWorld : public sound_test::HeadlessSound {
 protected:
  void SetUp() override {
    HeadlessSound::SetUp();
    UseLayout(false);
    battle_data::Writer writer;
    std::string error;
    for (const char* row : {"npc000", "npc001", "npc002", "npc003", "npc004"}) {
      ASSERT_TRUE(writer.AddRow(battle_data::Table::kNpcBase,
                                NpcRow(row, row == std::string("npc002") ? "archer" : "knight"), &error))
          << error;
    }
    for (const auto& [key, image, chance] : {std::tuple<const char*, const char*, int>{"ring100", "glow", 100},
                                             {"ring0", "glow", 0},
                                             {"ringnone", "none", 100}}) {
      ASSERT_TRUE(writer.AddRow(battle_data::Table::kProp, RingRow(key, image, chance), &error)) << error;
    }
    ids_ = writer;
    ASSERT_TRUE(battle_data::Put(writer.Files(), &error)) << error;
    const auto knight = battle_sprites::WriteUnitSets({});
    const auto names = battle_sprites::UnitSetNames("knight");
    for (size_t s = 0; s < 4; ++s) Write(names[s], knight[s].bytes);
    battle_sprites::UnitLook archer;
    archer.body = 0x2C4A;
    const auto archerSets = battle_sprites::WriteUnitSets(archer);
    const auto archerNames = battle_sprites::UnitSetNames("archer");
    for (size_t s : {0u, 2u, 3u}) Write(archerNames[s], archerSets[s].bytes);  // no a-set
    Write("image\\prop\\glow.agg", battle_sprites::WriteEffectSet(20, 3, 0x07FF).bytes);
    Write("movie\\slg_movie\\hurt.agg", battle_sprites::WriteHurtAgg(battle_sprites::TestGlyphs()).bytes);
    ASSERT_TRUE(fnLoadNameList());
    map_ = std::make_unique<TestMap>();
  }
  void TearDown() override {
    map_.reset();
    fnFreeNameList();
    HeadlessSound::TearDown();
  }
  NpcUnit* Add(const std::string& key) {
    const int32_t index = map_->AddNpc(ids_.Find(key));
    EXPECT_GE(index, 0) << key;
    return map_->GetNpc(index);
  }
  void Wear(NpcUnit* unit, const std::string& ring) { unit->aEquip[7].pProp = map_->FindPropRecord(ids_.Find(ring)); }

  battle_data::Writer ids_;
  std::unique_ptr<TestMap> map_;
};

TEST_F(SpriteWorld, UnitsShareTheCachedSetsAndReleaseThem) {
  NpcUnit* a = Add("npc000");
  NpcUnit* b = Add("npc001");
  ASSERT_NE(a->aSets[0], nullptr);
  ASSERT_EQ(map_->nSpriteSetCount, 4);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(a->aSets[s], b->aSets[s]);
    EXPECT_EQ(a->aSets[s]->nRefCount, 2);
  }
  // Sizes and frame counts are read when the set loads: base entry 5 is 24 + 10 wide, 45 high, 9
  // frames; a entry 3 is 24 + 6 + 4 wide, 5 + 3 frames.
  EXPECT_EQ(a->aSets[0]->aActions[5].nWidth, 34);
  EXPECT_EQ(a->aSets[0]->aActions[5].nHeight, 45);
  EXPECT_EQ(a->aSets[0]->aActions[5].nFrameCount, 9);
  EXPECT_EQ(a->aSets[1]->aActions[3].nWidth, 34);
  EXPECT_EQ(a->aSets[1]->aActions[3].nFrameCount, 8);
  EXPECT_EQ(a->aSets[0]->nDecodedMask, 0u);
  NpcSpriteSet* base = a->aSets[0];
  map_->RemoveNpc(1);
  EXPECT_EQ(map_->nSpriteSetCount, 4);
  EXPECT_EQ(base->nRefCount, 1);
  NpcSpriteSet stranger;
  EXPECT_EQ(map_->ReleaseNpcImage(&stranger), -1);
  EXPECT_EQ(map_->ReleaseNpcImage(nullptr), -1);
  EXPECT_EQ(map_->nSpriteSetCount, 4);
  // A file that cannot be opened: null, its empty set stays cached and is shared, never reopened.
  EXPECT_EQ(map_->LoadNpcImage("npc\\slg\\none.npc"), nullptr);
  EXPECT_EQ(map_->nSpriteSetCount, 5);
  NpcSpriteSet* failed = map_->lpSpriteSets[4];
  EXPECT_EQ(failed->bFileFailed, 1);
  EXPECT_EQ(map_->LoadNpcImage("npc\\slg\\none.npc"), failed);
  EXPECT_EQ(failed->nRefCount, 2);
  // Every set goes, and no unit keeps a pointer to one.
  a->pEffectImage = map_->LoadNpcImage("image\\prop\\glow.agg");
  ASSERT_NE(a->pEffectImage, nullptr);
  map_->ReleaseAllImages();
  EXPECT_EQ(map_->nSpriteSetCount, 0);
  for (NpcSpriteSet* s : a->aSets) EXPECT_EQ(s, nullptr);
  EXPECT_EQ(a->pEffectImage, nullptr);
}

// A drawing of the whole 800 x 600 buffer, filled first with `fill`.
std::vector<uint16_t> Draw(LNPC& map, int32_t index, uint16_t fill) {
  std::vector<uint16_t> buf(800 * 600, fill);
  map.DrawNpc(index, buf.data(), 0, 0, 800, 600);
  return buf;
}

TEST_F(SpriteWorld, AnActionIsDecodedOnItsFirstDrawOnly) {
  NpcUnit* unit = Add("npc000");
  unit->nAction = 1;
  unit->nFacing = 2;
  unit->nScreenX = 100;
  unit->nScreenY = 100;
  const auto first = Draw(*map_, 0, 0x1234);
  EXPECT_EQ(unit->aSets[0]->nDecodedMask, 1u << 2);
  EXPECT_EQ(unit->aSets[0]->aActions[2].nDecoded, 30);
  EXPECT_NE(first, std::vector<uint16_t>(800 * 600, 0x1234));
  std::filesystem::remove(folder_ + "/npc/slg/knight.npc");
  EXPECT_EQ(Draw(*map_, 0, 0x1234), first);
}

TEST_F(SpriteWorld, NextFrameSteps) {
  struct Case {
    const char* unit;
    int32_t action, facing, steps, action2, frame2;
  };
  // Facing 1: base entry 1 has 5 frames, entry 5 9; a entry 1 6, b 4, c 7.
  // clang-format off
  const Case cases[] = {
      {"npc000", 1, 1, 4, 1, 4}, {"npc000", 1, 1, 5, 1, 0}, {"npc000", 2, 1, 9, 2, 0}, {"npc000", 2, 1, 10, 2, 1},
      {"npc000", 4, 1, 5, 4, 5}, {"npc000", 4, 1, 6, 2, 0}, {"npc000", 5, 1, 3, 5, 3}, {"npc000", 5, 1, 4, 2, 0},
      {"npc000", 6, 1, 6, 6, 6}, {"npc000", 6, 1, 7, 2, 0},
      // No a-set: the attack pose ends at once.
      {"npc002", 4, 1, 1, 2, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    NpcUnit* unit = Add(c.unit);
    unit->SetFacing(c.facing);
    unit->nAction = c.action;
    unit->nFrame = 0;
    for (int i = 0; i < c.steps; ++i) unit->NextFrame();
    EXPECT_EQ(unit->nAction, c.action2) << c.unit << " action " << c.action << " steps " << c.steps;
    EXPECT_EQ(unit->nFrame, c.frame2) << c.unit << " action " << c.action << " steps " << c.steps;
    EXPECT_EQ(unit->IsActionDone(), c.action2 == 1 || c.action2 == 2) << c.action;
  }
  // Dying: 32 steps of fading, then done.
  NpcUnit* unit = Add("npc000");
  unit->nHp = 0;
  unit->nEffectState = 0;
  unit->FinishHit();
  EXPECT_EQ(unit->nAction, 11);
  for (int i = 0; i < 31; ++i) unit->NextFrame();
  EXPECT_EQ(unit->nFrame, 31);
  EXPECT_FALSE(unit->IsActionDone());
  unit->NextFrame();
  EXPECT_EQ(unit->nFrame, 31);
  EXPECT_TRUE(unit->IsActionDone());
}

struct HitStep {
  int32_t steps, state, hp;
};

TEST_F(SpriteWorld, TheHitSequence) {
  struct Case {
    const char* ring;
    int32_t hp;
    std::vector<HitStep> steps;
    int32_t action;
  };
  // Digits: 4 frames at most (3 steps then the end); glow facing 0: 3 frames.
  const Case cases[] = {
      {"ring100", 50, {{0, 9, 50}, {3, 9, 50}, {1, 8, 50}, {2, 8, 50}, {1, 9, 80}, {3, 9, 80}, {1, 12, 80}}, 2},
      {"ring0", 50, {{0, 9, 50}, {3, 9, 50}, {1, 12, 50}}, 2},
      // The effect set's file is missing: the effect ends at its first step.
      {"ringnone", 50, {{0, 9, 50}, {4, 8, 50}, {1, 9, 80}, {4, 12, 80}}, 2},
      {"ring0", 0, {{0, 9, 0}, {4, 0, 0}}, 11},
  };
  for (const Case& c : cases) {
    NpcUnit* unit = Add("npc000");
    Wear(unit, c.ring);
    unit->nHp = c.hp;
    unit->numbers.Clear();
    ASSERT_TRUE(unit->numbers.Add(-20, 0, 1));
    unit->nNumbersPending = 1;
    unit->nSuppress = 0;
    unit->ShowHitResult(*map_);
    EXPECT_EQ(unit->nEffectKind, std::string(c.ring) == "ring0" ? -1 : 2) << c.ring;
    for (const HitStep& s : c.steps) {
      for (int i = 0; i < s.steps; ++i) unit->NextFrame();
      EXPECT_EQ(unit->nEffectState, s.state) << c.ring;
      EXPECT_EQ(unit->nHp, s.hp) << c.ring;
    }
    EXPECT_EQ(unit->nAction, c.action) << c.ring;
    if (c.hp > 0 && std::string(c.ring) != "ring0") {
      // The heal shows one line of 30 with the plus sign.
      EXPECT_EQ(unit->numbers.nLineCount, 1);
      EXPECT_EQ(unit->numbers.aValues[0], 30);
      EXPECT_EQ(unit->numbers.aLines[0].nGlyphCount, 3);
      EXPECT_EQ(unit->numbers.aLines[0].aGlyphs[2], 10);
    }
    map_->RemoveNpc(0);
  }
}

TEST_F(SpriteWorld, DamageNumbers) {
  NpcUnit* unit = Add("npc000");
  DamageNumbers& n = unit->numbers;
  n.Clear();
  ASSERT_TRUE(n.Add(-123, 0, 1));
  EXPECT_EQ(n.aLines[0].nGlyphCount, 4);
  EXPECT_EQ(std::vector<int32_t>(n.aLines[0].aGlyphs, n.aLines[0].aGlyphs + 4), (std::vector<int32_t>{3, 2, 1, 11}));
  // The HP label (glyph 12, 26 wide), then each of 3, 2, 1 and the minus sign minus 10.
  EXPECT_EQ(n.nWidest, 26 + 7 + 6 + 5 + 15);
  // Drawn left to right: label, minus, 1, 2, 3, each glyph at its vertical offset (26 - h) / 2
  // and over the one before it.
  std::vector<uint16_t> buf(800 * 600, 0);
  lpNpcDrawBuffer = buf.data();
  aNpcDrawClip[0] = 0;
  aNpcDrawClip[1] = 0;
  aNpcDrawClip[2] = 800;
  aNpcDrawClip[3] = 600;
  n.Draw(0, 300, 200);
  const int32_t left = 300 - 59 / 2;
  struct Glyph {
    int32_t g, x;
  };
  for (const Glyph& g :
       {Glyph{12, left}, Glyph{11, left + 16}, Glyph{1, left + 31}, Glyph{2, left + 36}, Glyph{3, left + 42}}) {
    const int32_t y = 200 - 26 + (26 - (6 + g.g)) / 2;
    EXPECT_EQ(buf[static_cast<size_t>(y + 1) * 800 + g.x + 1], static_cast<uint16_t>(0x0841 * (g.g + 1))) << g.g;
  }
  // Sign flag 0 shows plus for a negative value; INT_MIN shows nine nines.
  ASSERT_TRUE(n.Add(-5, 1, 0));
  EXPECT_EQ(n.aLines[1].aGlyphs[1], 10);
  ASSERT_TRUE(n.Add(INT_MIN, 2, 1));
  EXPECT_EQ(n.aLines[2].nGlyphCount, 10);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(n.aLines[2].aGlyphs[i], 9);
  EXPECT_EQ(n.aLines[2].aGlyphs[9], 11);
  EXPECT_FALSE(n.Add(1, 8, 0));
  EXPECT_FALSE(n.Add(1, -1, 0));
  for (int i = 3; i < 10; ++i) EXPECT_TRUE(n.Add(i, 0, 0));
  EXPECT_FALSE(n.Add(1, 0, 0));
  EXPECT_EQ(n.nLineCount, 10);
}

TEST_F(SpriteWorld, FourLinesStandTwentySixApart) {
  NpcUnit* unit = Add("npc000");
  DamageNumbers& n = unit->numbers;
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(n.Add(0, 0, 0));
  std::vector<uint16_t> buf(800 * 600, 0);
  lpNpcDrawBuffer = buf.data();
  aNpcDrawClip[2] = 800;
  aNpcDrawClip[3] = 600;
  n.Draw(0, 400, 300);
  // The label of line i (glyph 12, 18 high, offset 4) fills rows top + 26i + 5 .. + 20.
  const int32_t left = 400 - n.nWidest / 2;
  for (int i = 0; i < 4; ++i) {
    const int32_t row = 300 - 4 * 26 + 26 * i + 4;
    EXPECT_EQ(buf[static_cast<size_t>(row) * 800 + left + 1], 0) << i;
    EXPECT_EQ(buf[static_cast<size_t>(row + 1) * 800 + left + 1], 0x0841 * 13) << i;
    EXPECT_EQ(buf[static_cast<size_t>(row + 16) * 800 + left + 1], 0x0841 * 13) << i;
    EXPECT_EQ(buf[static_cast<size_t>(row + 17) * 800 + left + 1], 0) << i;
  }
}

// Five units on grass: standing with its shadow; under the cursor brightened; floating -123 over
// it; dying half faded (frame 16: level 15); with the effect playing (the unit at level 16, the
// effect over it).
std::vector<uint16_t> Scene(SpriteWorld& world, TestMap& map, bool is555) {
  UseLayout(is555);
  std::vector<uint16_t> buf(800 * 600, fnMakePixelRGB(60, 120, 60));
  for (int i = 0; i < 5; ++i) {
    NpcUnit* unit = map.GetNpc(i);
    unit->nAction = 1;
    unit->nFacing = 1;
    unit->nFrame = 1;
    unit->nScreenX = 50 + 80 * i;
    unit->nScreenY = 110;
  }
  map.cursorX = 130;
  map.cursorY = 110;
  map.state = kActionIdle;
  NpcUnit* numbers = map.GetNpc(2);
  numbers->nEffectState = 9;
  numbers->numbers.Clear();
  numbers->numbers.Add(-123, 0, 1);
  NpcUnit* dying = map.GetNpc(3);
  dying->nAction = 11;
  dying->nFrame = 16;
  NpcUnit* effect = map.GetNpc(4);
  effect->nEffectState = 8;
  effect->nSubFrame = 1;
  effect->pEffectImage = map.LoadNpcImage("image\\prop\\glow.agg");
  for (int i = 0; i < 5; ++i) map.DrawNpc(i, buf.data(), 0, 0, 800, 600);
  (void)world;
  return buf;
}

TEST_F(SpriteWorld, DrawnFramesInBothLayouts) {
  // Reviewed pictures: units_565.bmp and units_555.bmp in this test's build folder.
  const struct {
    bool is555;
    const char* name;
    uint64_t hash;
  } layouts[] = {{false, "units_565.bmp", 0x8569ab17f187bec5ull}, {true, "units_555.bmp", 0x03d68cc117c9cb54ull}};
  for (const auto& layout : layouts) {
    // Frames decode in the layout of the screen: a fresh map, units and digit set for each.
    UseLayout(layout.is555);
    map_ = std::make_unique<TestMap>();
    for (const char* key : {"npc000", "npc001", "npc003", "npc004", "npc002"}) Add(key);
    const auto buf = Scene(*this, *map_, layout.is555);
    std::vector<uint16_t> region;
    for (int y = 0; y < 140; ++y) region.insert(region.end(), buf.begin() + y * 800, buf.begin() + y * 800 + 420);
    ASSERT_EQ(fnFileBmpSave(layout.name, 0, 0, 420, 140, buf.data()), 0);
    std::filesystem::copy_file(folder_ + "/" + layout.name, std::string(SHOT_DIR) + "/" + layout.name,
                               std::filesystem::copy_options::overwrite_existing);
    frame_pin::ExpectPinned(Hash(region), layout.hash, std::string(SHOT_DIR) + "/" + layout.name);
  }
  UseLayout(false);
}

TEST_F(SpriteWorld, TheAttackSoundPlaysOnceWhenItsFileExists) {
  bAppPaused = 0;
  g_nSlgMusicChannel = 3;
  g_nSlgEffectNext = 0;
  g_nSlgSoundVolume = 50;
  ASSERT_EQ(fnInitDirectSound(), 0);
  NpcUnit* unit = Add("npc000");
  unit->SetActionAttack();
  EXPECT_EQ(unit->nAction, 4);
  EXPECT_EQ(g_nSlgEffectNext, 0);  // no file: no effect asked for
  EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
  WriteWav("wav\\swing.wav", wav_writer::ToneSpec(100));
  unit->nFrame = 3;
  unit->SetActionAttack();
  EXPECT_EQ(unit->nFrame, 0);
  EXPECT_EQ(g_nSlgEffectNext, 1);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 1);
  const plat::SoundStatus status = plat::GetSoundStatus(lpSoundChannels.aBuffers[0]);
  EXPECT_TRUE(status.playing);
  EXPECT_FALSE(status.looping);
  fnReleaseSound();
}

}  // namespace

namespace {

TEST_F(SpriteWorld, ADamagedEntryDrawsNothingAndIsReadOnce) {
  auto sets = battle_sprites::WriteUnitSets({});
  sets[0].Fill("image[5]", 0xFF);
  Write(battle_sprites::UnitSetNames("knight")[0], sets[0].bytes);
  NpcUnit* unit = Add("npc000");
  EXPECT_EQ(unit->aSets[0]->aActions[5].nFrameCount, 0);
  EXPECT_EQ(unit->aSets[0]->aActions[4].nFrameCount, 8);
  unit->nAction = 2;
  unit->nFacing = 1;
  unit->nScreenX = 100;
  unit->nScreenY = 100;
  EXPECT_EQ(Draw(*map_, 0, 0x1234), std::vector<uint16_t>(800 * 600, 0x1234));
  EXPECT_EQ(unit->aSets[0]->nDecodedMask, 0u);
  EXPECT_EQ(unit->aSets[0]->nFailedMask, 1u << 5);
  // The group is not read again on later draws: with the file mended it still draws nothing,
  // while a group never tried before decodes from the mended file.
  Write(battle_sprites::UnitSetNames("knight")[0], battle_sprites::WriteUnitSets({})[0].bytes);
  EXPECT_EQ(Draw(*map_, 0, 0x1234), std::vector<uint16_t>(800 * 600, 0x1234));
  unit->nFacing = 0;
  EXPECT_NE(Draw(*map_, 0, 0x1234), std::vector<uint16_t>(800 * 600, 0x1234));
  unit->nFacing = 1;
  unit->NextFrame();
  EXPECT_EQ(unit->nFrame, 0);
  // A group past the file's images draws nothing either.
  std::vector<uint16_t> buf(800 * 600, 0x1234);
  map_->DrawNpc(0, buf.data(), 0, 0, 800, 600);
  map_->DrawNpcFrame(unit->aSets[1], 7, 0, 100, 100, 1, 31);
  map_->DrawNpcFrame(unit->aSets[1], 40, 0, 100, 100, 1, 31);
  EXPECT_EQ(buf, std::vector<uint16_t>(800 * 600, 0x1234));
}

}  // namespace

namespace {

// Freeing a set's frames forgets its failed groups with its decoded ones: the set read again from
// a mended file decodes the group that failed before.
TEST_F(SpriteWorld, FreedFramesForgetTheFailedGroups) {
  const std::string name = battle_sprites::UnitSetNames("knight")[0];
  auto sets = battle_sprites::WriteUnitSets({});
  sets[0].Fill("image[5]", 0xFF);
  Write(name, sets[0].bytes);
  NpcSpriteSet set;
  set.strFileName = name;
  ASSERT_TRUE(fnNpcSetReadEntries(&set));
  EXPECT_EQ(fnNpcSetFrame(&set, 5, 0), nullptr);
  ASSERT_EQ(set.nFailedMask, 1u << 5);
  ASSERT_NE(fnNpcSetFrame(&set, 4, 0), nullptr);
  set.FreeFrames();
  EXPECT_EQ(set.nFailedMask, 0u);
  EXPECT_EQ(set.nDecodedMask, 0u);
  EXPECT_TRUE(set.strFileName.empty());
  Write(name, battle_sprites::WriteUnitSets({})[0].bytes);
  set.strFileName = name;
  ASSERT_TRUE(fnNpcSetReadEntries(&set));
  EXPECT_NE(fnNpcSetFrame(&set, 5, 0), nullptr);
  EXPECT_EQ(set.nDecodedMask, 1u << 5);
  set.FreeFrames();
}

TEST_F(SpriteWorld, FrameRectOfEveryAction) {
  struct Case {
    const char* unit;
    int32_t action;
    int32_t width, height, anchorX, anchorY;  // -7: untouched
  };
  // Facing 1. Set s, entry e: 24 + 2e + 4s wide, 40 + e + 2s high, anchored at (width / 2,
  // height - 1 - s). Base entry 1: 26 x 41 at (13, 40); base entry 5: 34 x 45 at (17, 44); a entry
  // 1: 30 x 43 at (15, 41); b: 34 x 45 at (17, 42); c: 38 x 47 at (19, 43).
  // clang-format off
  const Case cases[] = {
      {"npc000", 1, 26, 41, 13, 40},  {"npc000", 2, 34, 45, 17, 44},  {"npc000", 3, 26, 41, 13, 40},
      {"npc000", 4, 30, 43, 15, 41},  {"npc000", 5, 34, 45, 17, 42},  {"npc000", 6, 38, 47, 19, 43},
      {"npc000", 8, 34, 45, 17, 44},  {"npc000", 9, 34, 45, 17, 44},  {"npc000", 11, 26, 41, 13, 40},
      {"npc000", 0, -7, -7, -7, -7},  {"npc000", 7, -7, -7, -7, -7},  {"npc000", 10, -7, -7, -7, -7},
      {"npc000", 12, -7, -7, -7, -7},
      // No a-set: the attack pose has no rectangle.
      {"npc002", 4, -7, -7, -7, -7},
  };
  // clang-format on
  for (const Case& c : cases) {
    NpcUnit* unit = Add(c.unit);
    unit->SetFacing(1);
    // The anchor is read when the entry is first decoded.
    for (NpcSpriteSet* set : unit->aSets) {
      for (int32_t g = 0; g < 8; ++g) fnNpcSetFrame(set, g, 0);
    }
    unit->nAction = c.action;
    int32_t w = -7, h = -7, ax = -7, ay = -7;
    unit->GetFrameRect(&w, &h, &ax, &ay);
    EXPECT_EQ(w, c.width) << c.unit << " action " << c.action;
    EXPECT_EQ(h, c.height) << c.unit << " action " << c.action;
    EXPECT_EQ(ax, c.anchorX) << c.unit << " action " << c.action;
    EXPECT_EQ(ay, c.anchorY) << c.unit << " action " << c.action;
  }
}

// The painted sets (a person in each entry) keep every entry's size, anchor and frame count of the
// flat sets, as do the painted effect set and chest of the flat effect set.
TEST_F(SpriteWorld, PaintedSetsKeepTheEntriesOfTheFlatOnes) {
  paint::FigureLook person;
  person.weapon = paint::Weapon::kStaff;
  const auto painted = battle_sprites::WritePaintedUnitSets({}, person, paint::Rgb{255, 160, 60});
  const auto flat = battle_sprites::WriteUnitSets({});
  const auto paintedNames = battle_sprites::UnitSetNames("painted");
  for (size_t s = 0; s < 4; ++s) {
    EXPECT_NE(painted[s].bytes, flat[s].bytes) << s;
    Write(paintedNames[s], painted[s].bytes);
  }
  const auto names = battle_sprites::UnitSetNames("knight");
  std::vector<std::pair<std::string, std::string>> pairs;
  for (size_t s = 0; s < 4; ++s) pairs.push_back({paintedNames[s], names[s]});
  Write("image\\prop\\sparks.agg", battle_sprites::WritePaintedEffectSet(20, 3, 0x07FF, false).bytes);
  Write("image\\prop\\slash.agg", battle_sprites::WritePaintedEffectSet(20, 3, 0x07FF, true).bytes);
  Write("image\\prop\\chest.agg", battle_sprites::WritePaintedChest(20, 3).bytes);
  for (const char* effect : {"image\\prop\\sparks.agg", "image\\prop\\slash.agg", "image\\prop\\chest.agg"}) {
    pairs.push_back({effect, "image\\prop\\glow.agg"});
  }
  for (const auto& [paintedName, flatName] : pairs) {
    NpcSpriteSet* a = map_->LoadNpcImage(paintedName.c_str());
    NpcSpriteSet* b = map_->LoadNpcImage(flatName.c_str());
    ASSERT_NE(a, nullptr) << paintedName;
    ASSERT_NE(b, nullptr) << flatName;
    for (int32_t g = 0; g < 8; ++g) {
      fnNpcSetFrame(a, g, 0);
      fnNpcSetFrame(b, g, 0);
      const NpcSpriteAction& p = a->aActions[g];
      const NpcSpriteAction& f = b->aActions[g];
      EXPECT_EQ(p.nFrameCount, f.nFrameCount) << paintedName << " " << g;
      EXPECT_EQ(p.nWidth, f.nWidth) << paintedName << " " << g;
      EXPECT_EQ(p.nHeight, f.nHeight) << paintedName << " " << g;
      EXPECT_EQ(p.nAnchorX, f.nAnchorX) << paintedName << " " << g;
      EXPECT_EQ(p.nAnchorY, f.nAnchorY) << paintedName << " " << g;
    }
  }
}

TEST_F(SpriteWorld, WithoutHurtAggTheNumbersDrawNothingAndEndAtOnce) {
  std::filesystem::remove(folder_ + "/movie/slg_movie/hurt.agg");
  NpcUnit* unit = Add("npc000");
  EXPECT_EQ(fnDigitFrameCount(), 0);
  unit->nAction = 2;
  unit->nFacing = 1;
  unit->nScreenX = 100;
  unit->nScreenY = 100;
  const auto plain = Draw(*map_, 0, 0x1234);
  ASSERT_TRUE(unit->numbers.Add(-123, 0, 1));
  EXPECT_EQ(unit->numbers.nWidest, 0);
  unit->nEffectState = 9;
  unit->nNumbersPending = 1;
  EXPECT_EQ(Draw(*map_, 0, 0x1234), plain);
  // The file written now is not opened while the digit set lives: still nothing.
  Write("movie\\slg_movie\\hurt.agg", battle_sprites::WriteHurtAgg(battle_sprites::TestGlyphs()).bytes);
  EXPECT_EQ(Draw(*map_, 0, 0x1234), plain);
  // The numbers end at their first step; HP above 0: the hit is over.
  unit->NextFrame();
  EXPECT_EQ(unit->nNumbersPending, 0);
  EXPECT_EQ(unit->nEffectState, 12);
  EXPECT_TRUE(unit->IsActionDone());
}

}  // namespace
