// Restoring the return point.
#include "game/save/magic_door.h"

#include <cstring>
#include <vector>

#include "game/save/save_records.h"
#include "platform/files.h"

// Reads the return point from its file and puts it into the script state, the leader's slot and
// the view state. The file's three records are first decoded into locals, and the globals are
// written only once all of them have passed, so a failure changes nothing.
bool fnRestoreMagicDoor() {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile("Map\\MagicDoor.map", &bytes, kMagicDoorFileLimit)) return false;
  return fnRestoreMagicDoorFrom(bytes.data(), bytes.size());
}

bool fnRestoreMagicDoorFrom(const uint8_t* bytes, size_t size) {
  // Bytes beyond the three records are ignored.
  if (size < kMagicDoorBytes) return false;
  MacroVars vars{};
  RpgNpc leader{};
  GameConfig config{};
  if (!fnMacroVarsFromBytes(bytes, &vars) || !fnRpgNpcFromBytes(bytes + kMacroVarsBytes, &leader) ||
      !fnGameConfigFromBytes(bytes + kMacroVarsBytes + kRpgNpcBytes, &config))
    return false;

  // The current name must move to the previous one before it is overwritten.
  std::memcpy(gMacroVars.szPreviousFile, gMacroVars.szCurrentFile, sizeof gMacroVars.szPreviousFile);
  std::memcpy(gMacroVars.szCurrentFile, vars.szCurrentFile, sizeof gMacroVars.szCurrentFile);
  gRpgNpcTable[0] = leader;
  sGameConfig.nSceneX = config.nSceneX;
  sGameConfig.nSceneY = config.nSceneY;
  sGameConfig.bSceneReady = config.bSceneReady;
  // Set to 1 whatever the stored record says.
  sGameConfig.bReturnPoint = 1;
  std::memcpy(sGameConfig.szReturnMacro, config.szReturnMacro, sizeof config.szReturnMacro);
  std::memcpy(sGameConfig.szScenePosFile, config.szScenePosFile, sizeof config.szScenePosFile);
  std::memcpy(sGameConfig.szReturnName, config.szReturnName, sizeof config.szReturnName);
  return true;
}
