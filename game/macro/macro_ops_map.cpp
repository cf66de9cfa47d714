// Scene and RPG maps, the camera and the characters on the map.
#include <cstdio>

#include "engine/shell/frame_step.h"
#include "game/game_state.h"
#include "game/macro/macro_handlers.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_vm.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "game/scene_map.h"
#include "platform/random.h"

namespace {

constexpr int32_t kPathBytes = 64;  // the map and position paths of sGameConfig

bool NpcValid(int32_t n) { return n >= 0 && n < kNpcSlots; }

// The followers that a change of NPC 0 spreads to: roster members 2 and 3 when present.
template <typename Change>
void Spread(int32_t n, Change change) {
  change(n);
  if (n != 0) return;
  for (int32_t slot = 2; slot <= 3; ++slot) {
    const int32_t m = fnMacroHost().RosterMember(slot);
    if (NpcValid(m)) change(m);
  }
}

int32_t Clamp(int32_t v, int32_t low, int32_t high) {
  if (v > high) v = high;
  if (v < low) v = low;
  return v;
}

}  // namespace

// The position file's path must fit sGameConfig's 64-byte field.
int32_t fnOpSceneMap(uint8_t, const MacroArgs& a, int32_t*) {
  char path[kPathBytes];
  if (!fnMacroNameFits("map\\%s.pos", a.s, path, kPathBytes)) return kMacroFailed;
  if (fnMacroHost().LoadScenePositions(a.s) != 1) {
    fnMacroHost().FatalError("Data File error!!!");
    return kMacroFailed;
  }
  fnMacroHost().LoadScene(a.s);
  sGameConfig.nMapMode = 1;
  return kMacroGoOn;
}

int32_t fnOpFreeScene(uint8_t, const MacroArgs&, int32_t*) {
  fnMacroHost().FreeScene();
  return kMacroGoOn;
}

// The name must fit szRpgMapName and its map path sGameConfig's 64-byte field.
int32_t fnOpRpgMap(uint8_t, const MacroArgs& a, int32_t*) {
  char path[kPathBytes];
  if (!fnMacroNameFits("map\\rpg\\%s.map", a.s, path, kPathBytes)) return kMacroFailed;
  fnMacroHost().ClearMapAnims();
  if (fnMacroHost().LoadRpgMap(a.s) != 1) {
    fnMacroHost().FatalError("MAP FILE ERROR!!!");
    return kMacroFailed;
  }
  sGameConfig.nMapMode = 0;
  std::snprintf(szRpgMapName, sizeof szRpgMapName, "%s", a.s);
  return kMacroGoOn;
}

int32_t fnOpViewStart(uint8_t, const MacroArgs& a, int32_t*) {
  sGameConfig.SetMapStartX(a.n[0]);
  sGameConfig.SetMapStartY(a.n[1]);
  return kMacroGoOn;
}

int32_t fnOpRedraw(uint8_t, const MacroArgs& a, int32_t*) {
  fnMacroHost().RedrawMap(a.n[0]);
  return kMacroGoOn;
}

// 0x1F pan target, 0x20 pan start, 0x21 pan wait, 0x22 follow.
int32_t fnOpCamera(uint8_t op, const MacroArgs& a, int32_t*) {
  switch (op) {
    case 0x1F:
      if (!gMapCamera.bPanActive) {
        gMapCamera.nPanTargetX = a.n[0];
        gMapCamera.nPanTargetY = a.n[1];
        gMapCamera.nPanSpeed = Clamp(a.n[2], 1, 10);
      }
      break;
    case 0x20:
      gMapCamera.bPanActive = 1;
      gMapCamera.nFollowNpc = 0;
      break;
    case 0x21: fnMacroHost().WaitCameraPan(); break;
    case 0x22: gMapCamera.nFollowNpc = fnMacroSwitch(a.s) == 1 ? a.n[0] : -1; break;
  }
  return kMacroGoOn;
}

int32_t fnOpSceneView(uint8_t, const MacroArgs& a, int32_t*) {
  sGameConfig.nSceneX = a.n[0] / 8;
  sGameConfig.nSceneY = a.n[1] / 4;
  return kMacroGoOn;
}

int32_t fnOpScenePoint(uint8_t, const MacroArgs& a, int32_t*) {
  if (a.n[0] >= 0 && a.n[0] < kScenePointCount) gScenePoints[a.n[0]][6] = a.n[1];
  return kMacroGoOn;
}

// The instructions on one NPC slot 0x23..0x2D, 0x51, 0x53; a slot outside 0..254 is ignored.
int32_t fnOpNpc(uint8_t op, const MacroArgs& a, int32_t*) {
  MacroHost& host = fnMacroHost();
  if (op == 0x29) {
    host.WaitNpcMoves();
    return kMacroGoOn;
  }
  if (op == 0x2A) {
    host.ResetNpcTable();
    return kMacroGoOn;
  }
  if (op == 0x2D) {
    host.WaitMs(a.n[0]);
    return kMacroGoOn;
  }
  const int32_t n = a.n[0];
  if (!NpcValid(n)) return kMacroGoOn;
  RpgNpc& npc = gRpgNpcTable[n];
  switch (op) {
    case 0x23:  // sprite set
      if (n != 0 && host.RosterContains(n)) host.RosterRemove(n);
      host.LoadNpcSprites(n, a.n[1]);
      if (n == 0) {
        for (int32_t slot = 2; slot <= 3; ++slot) {
          const int32_t m = host.RosterMember(slot);
          if (NpcValid(m)) host.LoadNpcSprites(m, m);
        }
      }
      break;
    case 0x24:  // place, home too
      Spread(n, [&a](int32_t m) {
        gRpgNpcTable[m].nCellX = gRpgNpcTable[m].nHomeX = a.n[1];
        gRpgNpcTable[m].nCellY = gRpgNpcTable[m].nHomeY = a.n[2];
      });
      break;
    case 0x25: Spread(n, [&a](int32_t m) { gRpgNpcTable[m].bVisible = a.n[1]; }); break;
    case 0x26:  // facing, when the sprite set has that image
      Spread(n, [&a, &host](int32_t m) {
        if (a.n[1] >= 0 && a.n[1] < host.NpcImageCount(m)) gRpgNpcTable[m].nFacing = a.n[1];
      });
      break;
    case 0x27:
      if (a.n[1] >= 1 && a.n[1] <= 254) npc.nTalkProc = a.n[1];
      break;
    case 0x28:  // walk; an NPC in idle-wait mode would never step, so the walk is a walk
      npc.nAnimInterval = 50;
      npc.nMoveMode = 0;
      if (host.FindPath(n, a.n[1], a.n[2]) != 0) npc.bOnPath = 1;
      break;
    case 0x2B:
      if (a.n[1] >= 0 && a.n[1] < kScenePointCount) {
        npc.nCellX = gScenePoints[a.n[1]][1];
        npc.nCellY = gScenePoints[a.n[1]][2];
      }
      break;
    case 0x2C:
      npc.nAnimInterval = a.n[1];
      npc.nAnimTime = static_cast<int32_t>(nFrameTime);
      break;
    case 0x51: npc.bAnimate = a.n[1] > 0 ? 1 : 0; break;
    case 0x53: {
      const int32_t on = fnMacroSwitch(a.s);
      if (on >= 0) npc.bAnimate = on;
      break;
    }
  }
  return kMacroGoOn;
}

// Wandering about the home cell, with a first goal drawn column first, then row.
int32_t fnOpWander(uint8_t, const MacroArgs& a, int32_t*) {
  const int32_t n = a.n[0];
  if (!NpcValid(n)) return kMacroGoOn;
  RpgNpc& npc = gRpgNpcTable[n];
  npc.nWander = 1;
  npc.nWanderArg = a.n[1];
  npc.nWanderRadius = (plat::Random() % 10 + 2) * 5;
  npc.nWanderTime = static_cast<int32_t>(nFrameTime);
  npc.nWanderDelay = 10000;
  auto draw = [&npc](int32_t home, int32_t size) {
    const int32_t sign = plat::Random() % 2 == 0 ? 1 : -1;
    return Clamp(home + sign * (plat::Random() % npc.nWanderRadius + 5), 0, size - 1);
  };
  const int32_t x = draw(npc.nHomeX, fnMacroHost().MapWidth());
  const int32_t y = draw(npc.nHomeY, fnMacroHost().MapHeight());
  if (fnMacroHost().FindPath(n, x, y) == 1) npc.bOnPath = 1;
  return kMacroGoOn;
}
