// CBrevant: the one-time set-up over the program's window and display, and the library's end.
// No battle runs yet (-1); new game, save and load succeed, and the party has no money, items or
// skills.
#include "brevant/brevant.h"

#include <cstdio>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/text.h"
#include "brevant/engine/utilities.h"
#include "engine/common/pixel_math.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/random.h"

namespace {

// Game.dat read whole into gGameDatRecord; false (after its box) when it is missing or short.
bool ReadGameDat(plat::WindowId owner) {
  FILE* file = plat::OpenStream("Game.dat", "rb");
  if (!file) {
    plat::ShowMessageBox(owner, "Cannot open \"Game.dat\" file.", "Message", plat::BoxButtons::kOk,
                         plat::BoxIcon::kNone, false);
    return false;
  }
  GameDatRecord record;
  size_t got = std::fread(&record, 1, sizeof record, file);
  std::fclose(file);
  if (got != sizeof record) {
    plat::ShowMessageBox(owner, "Cannot read \"Game.dat\" file.", "Message", plat::BoxButtons::kOk,
                         plat::BoxIcon::kNone, false);
    return false;
  }
  gGameDatRecord = record;
  return true;
}

}  // namespace

CBrevant::CBrevant() { Init(); }

CBrevant::~CBrevant() {
  fnRunExitCallbacks();
  fnGameLog("Clean all ...");
  fnGameLog("End");
}

CBrevant& CBrevant::operator=(const CBrevant& other) {
  bInitFlag = other.bInitFlag;
  return *this;
}

bool CBrevant::Init() {
  bInitFlag = false;
  return true;
}

bool CBrevant::SetPointer(plat::WindowId hWnd, uintptr_t hInstance, plat::Display* lpDisplay,
                          plat::Surface* lpPrimary, plat::Surface* lpBack) {
  if (bInitFlag || hWnd == 0 || hInstance == 0 || !lpDisplay || !lpPrimary || !lpBack) return false;
  if (!ReadGameDat(hWnd)) return false;
  fnGameLogHeader();
  g_hMainWnd = hWnd;
  g_hInstance = hInstance;
  lpDD = lpDisplay;
  lpDDSPrimary = lpPrimary;
  lpDDSBack = lpBack;
  bNoDisplay = 0;
  fnGameLog("DDraw init aucceed");
  if (fnInitGraphics() != 0) return false;
  fnGameLog("Graphics init aucceed");
  if (fnCreateTimers() != 0) return false;
  fnInitTintTables();
  if (fnLoadFonts() != 0) return false;
  fnGameLog("Text init aucceed");
  fnStirRandom();
  // The generator is the program's as well (one platform library): from here on its draws, the
  // program's and the library's, follow this seed.
  plat::SeedRandom(plat::MediaTime());
  bInitFlag = true;
  return true;
}

int32_t CBrevant::EnterSlgGame(int32_t) { return -1; }
bool CBrevant::NewGame() { return true; }
bool CBrevant::Load(int32_t) { return true; }
bool CBrevant::Save(int32_t) { return true; }
int32_t CBrevant::GetMoney() { return 0; }
bool CBrevant::SetMoney(int32_t) { return true; }
bool CBrevant::GetNpcProperty(int32_t, NpcPropertyStruct&) { return false; }
bool CBrevant::GetObjectProperty(char* const, ObjectPropertyStruct&) { return false; }
bool CBrevant::GetObjectID(char**, int32_t category) { return category >= 0 && category <= 7; }
int32_t CBrevant::GetTotalObject(int32_t) { return 0; }
bool CBrevant::UseObject(char* const, int32_t) { return false; }
bool CBrevant::UnladeObject(char* const, int32_t) { return false; }
bool CBrevant::AddObject(char* const, int32_t) { return false; }
bool CBrevant::DelObject(char* const, int32_t) { return false; }
bool CBrevant::SortObject() { return true; }
int32_t CBrevant::GetTotalNpcSkill(int32_t) { return 0; }
bool CBrevant::GetSkillID(char**, int32_t) { return false; }
bool CBrevant::GetSkillProperty(char* const, SkillPropertyStruct&, int32_t) { return false; }
