/*
 * Gives a macro test a cleared script state and a host that logs calls instead of drawing or
 * playing. Source text is assembled, written to the data folder, loaded from there and run by PROC
 * number; what the script asks of the host collects in `calls` until Take empties it. The script
 * state is global, so SetUp clears it before installing the host, and TearDown unhooks the host
 * while the fixture still owns it.
 */
#include "macro_world.h"

#include <algorithm>
#include <cstring>

#include "engine/shell/app_shell.h"
#include "engine/startup/debug_output.h"
#include "game/game_state.h"
#include "game/macro/macro_ops.h"
#include "game/macro/macro_vm.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "game/scene_map.h"
#include "platform/files.h"
#include "platform/random.h"

namespace macro_test {

void RecordingHost::StartCardBattle(int32_t fighter, int32_t group) {
  Note("card_battle", fighter, group);
  // Sets the flag but does not clear it on a win; the card_battle instruction drops an earlier
  // defeat.
  if (loseCardBattle) sGameConfig.nBattleLost = 1;
}

bool RecordingHost::EnterSlgGame(int32_t scenario) {
  Note("slg", scenario);
  if (scenario < 0) return false;
  slgResult = slgBattle;
  return slgBattle != -1;
}

void RecordingHost::SetMoney(int32_t m) {
  Note("set_money", m);
  // The log keeps the amount asked for: 1000020 is noted as such but stored as 999999.
  money = std::clamp(m, 0, 999999);
}

bool RecordingHost::AddObject(const char* name, int32_t count) {
  Note("add_object", name, count);
  bag[name] += count;
  return true;
}

bool RecordingHost::DelObject(const char* name, int32_t count) {
  Note("del_object", name, count);
  auto it = bag.find(name);
  if (it == bag.end() || it->second < count) return false;
  // An emptied entry is erased, so tests can compare the whole bag without leftover zero counts.
  if ((it->second -= count) == 0) bag.erase(it);
  return true;
}

std::vector<std::string> RecordingHost::Take() {
  std::vector<std::string> out;
  out.swap(calls);
  return out;
}

void ResetScriptState() {
  std::memset(&gMacroVars, 0, sizeof gMacroVars);
  fnFreeMacroVm();
  gMacroVm.nDepth = 0;
  gMacroVm.nEffectChannel = 0;
  sTalkState = TalkState{};
  std::memset(szRpgMapName, 0, sizeof szRpgMapName);
  std::memset(gScriptRecords, 0, sizeof gScriptRecords);
  std::memset(gRpgNpcTable, 0, sizeof gRpgNpcTable);
  std::memset(gScenePoints, 0, sizeof gScenePoints);
  gMapCamera = MapCamera{};
  sGameConfig = GameConfig{};
  sGameFlow = GameFlowFlags{};
  gDebugOutput = CDebugOutput{};
  plat::SeedRandom(1);
}

macro_asm::Assembly AssembleOrFail(std::string_view source) {
  macro_asm::Assembly a;
  std::string error;
  // ASSERT_ needs a void function, so after a failure the caller still gets `a`.
  EXPECT_TRUE(macro_asm::Assemble(source, &a, &error)) << error;
  return a;
}

void LoadProgram(std::string_view source) {
  const std::vector<uint8_t> bytes = AssembleOrFail(source).file.bytes;
  ASSERT_TRUE(plat::MakeFolder("mac") && plat::MakeFolder("mac\\gb"));
  ASSERT_TRUE(plat::WriteWholeFile("mac\\gb\\T.MAC", bytes.data(), bytes.size()));
  ASSERT_EQ(fnLoadMacroFile("T.MAC"), 0);
}

void MacroWorld::SetUp() {
  HeadlessSound::SetUp();
  ResetScriptState();
  fnSetMacroHost(&host);
}

void MacroWorld::TearDown() {
  fnSetMacroHost(nullptr);
  fnFreeMacroVm();
  gDebugOutput = CDebugOutput{};
  HeadlessSound::TearDown();
}

macro_asm::Assembly MacroWorld::Assemble(std::string_view source) { return AssembleOrFail(source); }

void MacroWorld::WriteMacro(const std::string& name, const std::vector<uint8_t>& bytes) {
  Write("mac\\gb\\" + name, bytes);
}

void MacroWorld::Load(std::string_view source) { LoadProgram(source); }

int32_t MacroWorld::Run(std::string_view source, int32_t proc) {
  // Loading keeps the script variables, so values carry over between Runs in one test.
  Load(source);
  return fnRunMacroProc(proc);
}

int32_t MacroWorld::Var(int32_t i) { return gMacroVars.anVars[i]; }

}  // namespace macro_test
