// Scene and RPG maps, the camera and the characters on the map.
#include <cstring>
#include <string>

#include "engine/shell/frame_step.h"
#include "game/game_state.h"
#include "game/macro/macro_ops.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "game/scene_map.h"
#include "macro_world.h"
#include "platform/random.h"

namespace macro_test {
namespace {

using Calls = std::vector<std::string>;

class MacroMapTest : public MacroWorld {};

TEST_F(MacroMapTest, MapsLoadOrTakeTheFatalPath) {
  sGameConfig.nMapMode = 1;
  EXPECT_EQ(Run("proc 0\nmap \"town\"\nscene \"hall\"\nfree_scene\nret\n"), 1);
  EXPECT_EQ(host.Take(), (Calls{"clear_anims", "map:town", "scene_pos:hall", "scene:hall", "free_scene"}));
  // A loaded RPG map leaves mode 0, as the end of this test checks, so the 1 comes from the scene
  // instructions after it.
  EXPECT_EQ(sGameConfig.nMapMode, 1);
  EXPECT_STREQ(szRpgMapName, "town");
  // Both loaders now answer 0. The recording host's FatalError returns, so the script goes on to
  // the scene and the run still ends with 1.
  host.mapLoad = 0;
  host.scenePositions = 0;
  EXPECT_EQ(Run("proc 0\nmap \"cave\"\nscene \"cellar\"\nret\n"), 1);
  EXPECT_EQ(host.Take(), (Calls{"clear_anims", "map:cave", "fatal:MAP FILE ERROR!!!", "scene_pos:cellar",
                                "fatal:Data File error!!!"}));
  // A failed load keeps the previous map's name.
  EXPECT_STREQ(szRpgMapName, "town");
  host.mapLoad = 1;
  EXPECT_EQ(Run("proc 0\nmap \"cave\"\nret\n"), 1);
  EXPECT_EQ(sGameConfig.nMapMode, 0);
}

// "map\rpg\" + name + ".map" and "map\" + name + ".pos" must fit the 64-byte fields.
TEST_F(MacroMapTest, MapNamesThatDoNotFitAreRefused) {
  // The prefix "map\rpg\" is 8 bytes and ".map" 4: 8 + 51 + 4 = 63, plus the closing zero makes
  // 64. For scenes it is 4 + 55 + 4 = 63. One more letter leaves no room for the zero.
  const std::string rpgFits(51, 'r'), rpgLong(52, 'r');
  const std::string sceneFits(55, 's'), sceneLong(56, 's');
  EXPECT_EQ(Run("proc 0\nmap \"" + rpgLong + "\"\nscene \"" + sceneLong + "\"\nmap \"" + rpgFits + "\"\nscene \"" +
                sceneFits + "\"\nret\n"),
            1);
  // A refused name is reported before any host work: no clear_anims or load call comes from the
  // long names, and the run goes on.
  EXPECT_EQ(host.Take(), (Calls{"line:NAME TOO LONG(" + rpgLong + ")", "line:NAME TOO LONG(" + sceneLong + ")",
                                "clear_anims", "map:" + rpgFits, "scene_pos:" + sceneFits, "scene:" + sceneFits}));
  EXPECT_EQ(szRpgMapName, rpgFits);
}

TEST_F(MacroMapTest, ViewAndCamera) {
  EXPECT_EQ(Run("proc 0\nview 120, -4\nscene_view -17, 18\nredraw 1\nredraw 0\npan_to 10, 20, 40\npan\n"
                "pan_to 1, 2, 3\nwait_pan\nret\n"),
            1);
  EXPECT_EQ(sGameConfig.nMapStartX, 100);
  EXPECT_EQ(sGameConfig.nMapStartY, 0);
  // No whole divisor takes -17 to exactly -2, so rounding down would have given -3.
  EXPECT_EQ(sGameConfig.nSceneX, -2);  // quotients toward zero
  EXPECT_EQ(sGameConfig.nSceneY, 4);
  EXPECT_EQ(gMapCamera.nPanTargetX, 10);  // the second target came while the pan ran
  EXPECT_EQ(gMapCamera.nPanTargetY, 20);
  // The speed is not stored as given: 40 becomes 10 here, and -3 becomes 1 further down.
  EXPECT_EQ(gMapCamera.nPanSpeed, 10);
  EXPECT_EQ(gMapCamera.bPanActive, 1);
  EXPECT_EQ(gMapCamera.nFollowNpc, 0);
  EXPECT_EQ(host.Take(), (Calls{"redraw:1", "redraw:0", "wait_pan"}));
  // The host's WaitCameraPan just records the call, so the pan is still active after the run. It
  // must be ended by hand, or the next pan_to would be ignored like the second one above.
  gMapCamera.bPanActive = 0;
  EXPECT_EQ(Run("proc 0\npan_to 1, 2, -3\nret\n"), 1);
  EXPECT_EQ(gMapCamera.nPanSpeed, 1);
  struct Case {
    const char* text;
    int32_t follow;
  } cases[] = {{"ON", 9}, {"on", 9}, {"1", 9}, {"OFF", -1}, {"yes", -1}, {"", -1}};
  // Unknown or empty text switches following off, whereas `fade` treats such text as on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // 3 is neither expected result, so an instruction that did nothing would show.
    gMapCamera.nFollowNpc = 3;
    EXPECT_EQ(Run("proc 0\nfollow \"" + std::string(c.text) + "\", 9\nret\n"), 1);
    EXPECT_EQ(gMapCamera.nFollowNpc, c.follow);
  }
}

// A change of NPC 0 spreads to the followers present (roster members 2 and 3).
TEST_F(MacroMapTest, ChangesOfTheLeaderSpreadToTheFollowers) {
  // Member 0 goes in first: the roster turns away another member while the leader is missing.
  host.roster.Add(0);
  host.roster.Add(4);
  EXPECT_EQ(Run("proc 0\nplace 0, 7, 8\nvisible 0, 1\nplace 9, 3, 4\nplace 255, 1, 1\nplace -1, 1, 1\nret\n"), 1);
  for (int32_t n : {0, 4}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(gRpgNpcTable[n].nCellX, 7);
    EXPECT_EQ(gRpgNpcTable[n].nHomeY, 8);
    EXPECT_EQ(gRpgNpcTable[n].bVisible, 1);
  }
  EXPECT_EQ(gRpgNpcTable[9].nHomeX, 3);
  EXPECT_EQ(gRpgNpcTable[3].nCellX, 0);
  // Slot 255 is refused, not pulled down to its neighbour 254, and the run still returns 1.
  EXPECT_EQ(gRpgNpcTable[254].nCellX, 0);
  // The facing needs the image in each set: the follower's has two.
  host.images[4] = 2;
  // Images count from 0, so facing 8 is one too many for NPC 9's default 8 images. Facing 5
  // exceeds the follower's two, 1 suits both, and the refused -1 leaves that 1 in place.
  EXPECT_EQ(Run("proc 0\nface 0, 5\nface 0, 1\nface 0, -1\nface 9, 8\nret\n"), 1);
  EXPECT_EQ(gRpgNpcTable[0].nFacing, 1);
  EXPECT_EQ(gRpgNpcTable[4].nFacing, 1);
  EXPECT_EQ(gRpgNpcTable[9].nFacing, 0);
}

TEST_F(MacroMapTest, SpriteSetsTakeAMemberOutOfTheRoster) {
  host.roster.Add(0);
  host.roster.Add(3);
  host.roster.Add(5);
  EXPECT_EQ(Run("proc 0\nsprites 3, 40\nsprites 0, 1\nsprites 300, 1\nret\n"), 1);
  // NPC 3 leaves the roster before its sprites load, so the leader's change reaches just follower
  // 5, which loads set 5 and not the leader's set 1. Slot 300 causes no call.
  EXPECT_EQ(host.Take(), (Calls{"roster_remove:3", "sprites:3,40", "sprites:0,1", "sprites:5,5"}));
  EXPECT_FALSE(host.roster.Contains(3));
}

TEST_F(MacroMapTest, CharacterFields) {
  nFrameTime = 777;
  gRpgNpcTable[8].nMoveMode = 2;  // an idle wait: the walk makes it walk
  // Fields 1 and 2 of a scene point are the column and row that place_at reads.
  gScenePoints[3][1] = 120;
  gScenePoints[3][2] = 64;
  EXPECT_EQ(Run("proc 0\ntalk_proc 8, 12\ntalk_proc 8, 0\ntalk_proc 8, 255\nwalk 8, 5, 6\nanim_ms 7, 90\n"
                "animate 7, 2\nanimate 6, 0\nanimate_switch 5, \"On\"\nanimate_switch 4, \"0\"\n"
                "animate_switch 5, \"maybe\"\nplace_at 9, 3\nplace_at 9, 500\nscene_point 3, 44\nscene_point 500, 1\n"
                "wait_walk\nreset_npcs\nwait_ms 250\nret\n"),
            1);
  // PROC numbers 0 and 255 are refused, so the 12 set first remains.
  EXPECT_EQ(gRpgNpcTable[8].nTalkProc, 12);
  EXPECT_EQ(gRpgNpcTable[8].nAnimInterval, 50);
  EXPECT_EQ(gRpgNpcTable[8].nMoveMode, 0);
  EXPECT_EQ(gRpgNpcTable[8].bOnPath, 1);
  EXPECT_EQ(gRpgNpcTable[7].nAnimInterval, 90);
  EXPECT_EQ(gRpgNpcTable[7].nAnimTime, 777);
  // The operand 2 is stored as 1.
  EXPECT_EQ(gRpgNpcTable[7].bAnimate, 1);
  EXPECT_EQ(gRpgNpcTable[6].bAnimate, 0);
  // "maybe" comes after "On" and does not switch the animation off.
  EXPECT_EQ(gRpgNpcTable[5].bAnimate, 1);
  EXPECT_EQ(gRpgNpcTable[9].nCellX, 120);
  EXPECT_EQ(gRpgNpcTable[9].nCellY, 64);
  // place_at moves the cell but not the home, while `place` sets both.
  EXPECT_EQ(gRpgNpcTable[9].nHomeX, 0);
  EXPECT_EQ(gScenePoints[3][6], 44);
  EXPECT_EQ(host.Take(), (Calls{"path:8,5,6", "wait_walk", "reset_npcs", "wait_ms:250"}));
  host.pathFound = 0;
  // The first walk left the flag at 1, so it is cleared to show that a walk without a path does
  // not set it.
  gRpgNpcTable[8].bOnPath = 0;
  EXPECT_EQ(Run("proc 0\nwalk 8, 1, 1\nret\n"), 1);
  EXPECT_EQ(gRpgNpcTable[8].bOnPath, 0);
}

// The draws from seed 1 are 41, 18467, 6334, 26500, 19169: the radius (41 % 10 + 2) x 5 = 15; the
// column 18467 is odd, so minus, 6334 % 15 + 5 = 9 cells: 20 - 9 = 11; the row 26500 is even, so
// plus, 19169 % 15 + 5 = 19 cells: 10 + 19 = 29, the map's last row.
TEST_F(MacroMapTest, AWandererDrawsItsFirstGoal) {
  nFrameTime = 4242;
  gRpgNpcTable[20].nHomeX = 20;
  gRpgNpcTable[20].nHomeY = 10;
  // The goal is measured from the home cell 20, 10; the current cell is still 0, 0.
  EXPECT_EQ(Run("proc 0\nwander 20, 1\nret\n"), 1);
  const RpgNpc& npc = gRpgNpcTable[20];
  EXPECT_EQ(npc.nWander, 1);
  EXPECT_EQ(npc.nWanderArg, 1);
  EXPECT_EQ(npc.nWanderRadius, 15);
  EXPECT_EQ(npc.nWanderTime, 4242);
  EXPECT_EQ(npc.nWanderDelay, 10000);
  EXPECT_EQ(npc.bOnPath, 1);
  EXPECT_EQ(host.Take(), Calls{"path:20,11,29"});
  // With a goal past the map's last row the clamp keeps it on the map.
  host.mapHeight = 20;
  // The same seed repeats the draws, so the column is 11 again and the row 29 is cut to 20 - 1 =
  // 19. The second operand is now 0, yet a goal is still drawn.
  plat::SeedRandom(1);
  EXPECT_EQ(Run("proc 0\nwander 20, 0\nret\n"), 1);
  EXPECT_EQ(host.Take(), Calls{"path:20,11,19"});
}

}  // namespace
}  // namespace macro_test
