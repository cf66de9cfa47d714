// The party roster and the card party, card and tactical battles, gains, the shop, the save
// prompt, money, items and the script records.
#include <algorithm>
#include <cstdio>

#include "engine/shell/display.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "game/game_state.h"
#include "game/macro/macro_handlers.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_vm.h"
#include "menu/menu_canvas.h"
#include "menu/menu_codes.h"
#include "menu/menu_system.h"
#include "platform/random.h"

// "是否要储存进度？" in GB2312.
const char kSavePromptText[] = "\xCA\xC7\xB7\xF1\xD2\xAA\xB4\xA2\xB4\xE6\xBD\xF8\xB6\xC8\xA3\xBF";

namespace {
constexpr int32_t kMaxVarMoney = 32767;
}  // namespace

// 0x6D add, 0x6F remove, 0x6E member of a slot into a variable, 0x70 whether slots 1..3 hold an id.
int32_t fnOpRoster(uint8_t op, const MacroArgs& a, int32_t*) {
  MacroHost& host = fnMacroHost();
  switch (op) {
    case 0x6D: host.RosterAdd(a.n[0]); break;
    case 0x6F: host.RosterRemove(a.n[0]); break;
    case 0x6E:
      if (fnMacroVarValid(a.n[1]))
        fnSetMacroVar(a.n[1], host.RosterMember(a.n[0]));
      else
        gDebugOutput.Log("Script Variable Error!", kFromProgram);
      break;
    case 0x70:
      if (fnMacroVarValid(a.n[1])) {
        bool held = false;
        for (int32_t slot = 1; slot <= 3; ++slot) held = held || host.RosterMember(slot) == a.n[0];
        fnSetMacroVar(a.n[1], held ? 1 : 0);
      }
      break;
  }
  return kMacroGoOn;
}

// 0x5E joins member k (listed in the stepping-in order once), 0x5F lets it go.
int32_t fnOpCardParty(uint8_t op, const MacroArgs& a, int32_t*) {
  const int32_t k = a.n[0];
  const CardPartyFields party = fnMacroHost().CardParty();
  if (k < 0 || k > 3 || !party.bPresent) return kMacroGoOn;
  if (op == 0x5F) {
    party.bPresent[k] = 0;
    return kMacroGoOn;
  }
  party.bPresent[k] = 1;
  int32_t* order = party.nBattleOrder;
  if (std::find(order, order + 4, k) != order + 4) return kMacroGoOn;
  int32_t* free = std::find(order, order + 4, -1);
  if (free != order + 4) *free = k;
  return kMacroGoOn;
}

// The loss mark is cleared first, so only this battle's defeat ends the run.
int32_t fnOpCardBattle(uint8_t, const MacroArgs& a, int32_t*) {
  const CardPartyFields party = fnMacroHost().CardParty();
  const int32_t chosen = party.nChosen ? *party.nChosen : 0;
  sGameConfig.nBattleLost = 0;
  fnMacroHost().StartCardBattle(chosen + 1, a.n[0]);
  if (sGameConfig.nBattleLost != 1) return kMacroGoOn;
  sGameConfig.nLossMark2 = 0;
  sGameConfig.nLossMark1 = 1;
  return kMacroCardBattleLost;
}

constexpr const char* kEnterSlgError = "Enter SLG Error!";

// A scenario below 1 never reaches the battle library, which asserts on it.
int32_t fnOpTacticalBattle(uint8_t, const MacroArgs& a, int32_t*) {
  fnSoundControl(kMusicChannel, 0);
  fnReleaseSound();
  char picture[64];
  std::snprintf(picture, sizeof picture, "image\\interface\\loading%d.agf", plat::Random() % 5);
  gMenuCanvas.DrawImage(0, 0, picture);
  fnPresentFrame(gFrameBuffer);
  const bool ran = a.n[0] >= 1 && fnMacroHost().EnterSlgGame(a.n[0]);
  if (!ran) {
    // The player is told, over the loading picture, why no battle came; the script goes on.
    gDebugOutput.Log(kEnterSlgError, kFromProgram);
    fnMacroHost().ShowMessageBox(kEnterSlgError);
  }
  fnInitDirectSound();
  sGameFlow.szMusicName[0] = 0;
  const int32_t result = ran ? fnMacroHost().SlgResult() : -1;
  if (result != 3 && result != 1) return kMacroGoOn;
  sGameFlow.bLeaveMap = 1;
  sGameFlow.bInGame = 0;
  char empty[1] = {0};
  gMenuSystem.Command("MAIN_MENU", menu_cmd::kShow, empty);
  return kMacroLeave;
}

int32_t fnOpGain(uint8_t, const MacroArgs& a, int32_t*) {
  MacroHost& host = fnMacroHost();
  host.GainItem(a.n[0], a.n[1], a.n[2]);
  host.ShowGainedItems();
  if (sGameConfig.nMapMode == 0)
    host.MapModalLoop();
  else if (sGameConfig.nMapMode == 1)
    host.GainedItemsLoop();
  return kMacroGoOn;
}

int32_t fnOpShop(uint8_t op, const MacroArgs& a, int32_t*) {
  if (op == 0x64)
    fnMacroHost().OpenShop(a.s);
  else
    fnMacroHost().LoadShops("shop.ini");
  return kMacroGoOn;
}

int32_t fnOpSavePrompt(uint8_t, const MacroArgs&, int32_t*) {
  if (fnMacroHost().ConfirmBox(kSavePromptText)) fnMacroHost().SaveSlotScreen(1);
  return kMacroGoOn;
}

// 0x72 earn, 0x73 pay when the money suffices, 0x74 the money into a variable (at most 32767, so
// a comparison with any 16-bit number still answers right).
int32_t fnOpMoney(uint8_t op, const MacroArgs& a, int32_t*) {
  MacroHost& host = fnMacroHost();
  const int32_t amount = a.n[0];
  switch (op) {
    case 0x72:
      if (amount > 0) host.SetMoney(host.GetMoney() + amount);
      break;
    case 0x73:
      if (amount > 0 && host.GetMoney() - amount >= 0) host.SetMoney(host.GetMoney() - amount);
      break;
    case 0x74:
      if (fnMacroVarValid(amount)) fnSetMacroVar(amount, std::min(host.GetMoney(), kMaxVarMoney));
      break;
  }
  return kMacroGoOn;
}

// 0x75 gain, 0x76 test (a removed item is put back), 0x77 loss; names are lower-cased first.
int32_t fnOpItem(uint8_t op, const MacroArgs& a, int32_t*) {
  MacroHost& host = fnMacroHost();
  char* name = gMacroVm.szString;
  fnLowerMacroName(name);
  switch (op) {
    case 0x75:
      host.AddObject(name, 1);
      gDebugOutput.Log("Get", name);
      break;
    case 0x76:
      if (!fnMacroVarValid(a.n[0])) break;
      if (host.DelObject(name, 1)) {
        host.AddObject(name, 1);
        fnSetMacroVar(a.n[0], 1);
      } else {
        fnSetMacroVar(a.n[0], -1);
      }
      break;
    case 0x77: host.DelObject(name, 1); break;
  }
  return kMacroGoOn;
}

int32_t fnOpScriptRecord(uint8_t op, const MacroArgs& a, int32_t*) {
  const int32_t i = a.n[0];
  if (i < 0 || i >= kScriptRecordCount) return kMacroGoOn;
  int32_t* r = gScriptRecords[i];
  switch (op) {
    case 0x13:
      r[1] = a.n[1];
      r[2] = a.n[2];
      break;
    case 0x14:
      r[1] = 0;
      r[2] = 0;
      r[3] = a.n[1];
      r[4] = a.n[2];
      r[5] = a.n[3];
      r[6] = a.n[4];
      break;
    case 0x16:
      r[1] = 10;
      r[2] = a.n[1];
      r[3] = a.n[2];
      break;
    case 0x17: r[6] = a.n[1]; break;
    case 0x63:
      r[0] = a.n[1];
      r[3] = a.n[2];
      break;
  }
  return kMacroGoOn;
}
