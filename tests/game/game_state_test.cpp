// The game's two records: the view state's fixed layout (the saves hold it byte for byte), its
// view-start accessors, and the start-up values the game's defaults give it.
#include "game/game_state.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "game/map_defaults.h"

namespace {

// One row sets the offset the compiler gives a field beside the offset the saves rely on; the name
// only labels a failure.
struct FieldAt {
  const char* name;
  size_t offset;
  size_t expected;
};

TEST(GameConfig, KeepsEveryFieldAtItsOffset) {
  // Each expected value is a literal, so a field that is inserted, resized or reordered fails here
  // along with those it moves. The 64-byte names show in the steps: szMapFile at 4 puts szMgfFile
  // at 4 + 64 = 68.
  const FieldAt fields[] = {
      {"nBattleLost", offsetof(GameConfig, nBattleLost), 0},
      {"szMapFile", offsetof(GameConfig, szMapFile), 4},
      {"szMgfFile", offsetof(GameConfig, szMgfFile), 68},
      {"szMacroName", offsetof(GameConfig, szMacroName), 132},
      {"nLossMark1", offsetof(GameConfig, nLossMark1), 196},
      {"bCameraOn", offsetof(GameConfig, bCameraOn), 200},
      {"szReturnName", offsetof(GameConfig, szReturnName), 204},
      {"szScenePosFile", offsetof(GameConfig, szScenePosFile), 268},
      {"szReturnMacro", offsetof(GameConfig, szReturnMacro), 332},
      {"nLossMark2", offsetof(GameConfig, nLossMark2), 396},
      {"nSceneX", offsetof(GameConfig, nSceneX), 400},
      {"nSceneY", offsetof(GameConfig, nSceneY), 404},
      {"bSceneReady", offsetof(GameConfig, bSceneReady), 408},
      {"bHarder", offsetof(GameConfig, bHarder), 412},
      {"nMapMode", offsetof(GameConfig, nMapMode), 416},
      {"bReturnPoint", offsetof(GameConfig, bReturnPoint), 420},
      {"nLastViewX", offsetof(GameConfig, nLastViewX), 424},
      {"nLastViewY", offsetof(GameConfig, nLastViewY), 428},
      {"bReturned", offsetof(GameConfig, bReturned), 432},
      {"nMapStartX", offsetof(GameConfig, nMapStartX), 436},
      {"nMapStartY", offsetof(GameConfig, nMapStartY), 440},
  };
  for (const FieldAt& f : fields) EXPECT_EQ(f.offset, f.expected) << f.name;
  // The last field listed starts at 440, so 444 leaves four bytes for it. A field appended after
  // it would move no offset above and is caught only by this size.
  EXPECT_EQ(sizeof(GameConfig), 444u);
}

TEST(GameConfig, TheViewStartIsKeptWithinItsRange) {
  struct Case {
    int32_t x, keptX, y, keptY;
  };
  // x is kept in 0..100 and y in 0..150: x 150 becomes 100, while y 150 stays and 151 becomes 150.
  // The setters return true even when they cut the value.
  for (const Case& c : {Case{150, 100, -5, 0}, Case{50, 50, 150, 150}, Case{-1, 0, 151, 150}, Case{100, 100, 0, 0}}) {
    GameConfig config{};
    EXPECT_TRUE(config.SetMapStartX(c.x));
    EXPECT_TRUE(config.SetMapStartY(c.y));
    EXPECT_EQ(config.GetMapStartX(), c.keptX) << c.x;
    EXPECT_EQ(config.GetMapStartY(), c.keptY) << c.y;
  }
}

TEST(GameFlow, BothRecordsAreZeroAtProgramStartAndTheDefaultsGiveTheView) {
  const GameFlowFlags zeroFlow{};
  EXPECT_EQ(std::memcmp(&sGameFlow, &zeroFlow, sizeof zeroFlow), 0);
  // Values other than zero go in first, so the zeros expected below must come from
  // fnSetGameDefaults and not from start-up.
  sGameConfig.nMapStartX = 7;
  sGameConfig.nSceneY = 3;
  fnSetGameDefaults();
  EXPECT_EQ(sGameConfig.bCameraOn, 1);
  EXPECT_EQ(sGameConfig.bSceneReady, 1);
  EXPECT_EQ(sGameConfig.nSceneX, 0);
  EXPECT_EQ(sGameConfig.nSceneY, 0);
  EXPECT_EQ(sGameConfig.nMapStartX, 0);
  EXPECT_EQ(sGameConfig.nMapStartY, 0);
}

}  // namespace
