/*
 * Forwards the game layer's requests to the modules above it. One macro host object answers its
 * calls from global functions and objects and keeps no state of its own; the free functions beside
 * it do the same for the roster, save and number hooks. fnInstallGameHooks registers them all and
 * must run before the game layer relies on them. When a save is loaded, the card party's bytes are
 * meant to pass CardPartyCheck first and reach sCardParty only through CardPartyApply.
 */
#include "gorsin/game_hooks.h"

#include <cstdio>
#include <string>

#include "brevant/save_file_name.h"
#include "cardbattle/card_battle.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "cardbattle/gains.h"
#include "game/macro/macro_host.h"
#include "game/map_waits.h"
#include "game/rpg_npc.h"
#include "game/save/magic_door.h"
#include "game/save/save_screen.h"
#include "game/save/srb_format.h"
#include "game/save/text_save.h"
#include "partymenu/party_roster.h"
#include "partymenu/shop.h"
#include "partymenu/slg_bridge.h"

namespace {

class ProgramMacroHost final : public MacroHost {
  uint8_t ConfirmBox(const char* text) override { return fnConfirmBox(text); }
  uint8_t SaveSlotScreen(int32_t mode) override { return fnSaveSlotScreen(mode); }
  bool RestoreMagicDoor() override { return fnRestoreMagicDoor(); }

 public:
  void StartCardBattle(int32_t fighter, int32_t group) override { fnStartCardBattle(fighter, group); }
  void GainItem(int32_t category, int32_t item, int32_t count) override { fnGainItem(category, item, count); }
  // Only raises the flag; the drawing is left to fnDrawGainedItems, which is hooked into the
  // waiting loops below.
  void ShowGainedItems() override { gGainedItems.bReady = 1; }
  void InitCardParty() override { fnInitCardParty(); }
  // nChosen goes out as a pointer into sCardParty, so its holder works on the live field rather
  // than on a copy.
  CardPartyFields CardParty() override { return {sCardParty.bPresent, sCardParty.nBattleOrder, &sCardParty.nChosen}; }

  bool RosterAdd(int32_t n) override { return gPartyRoster.Add(n); }
  bool RosterRemove(int32_t n) override { return gPartyRoster.Remove(n); }
  bool RosterContains(int32_t n) override { return gPartyRoster.Contains(n); }
  int32_t RosterMember(int32_t slot) override { return gPartyRoster.GetMember(slot); }

  void OpenShop(const char* name) override { gShop.Open(name); }
  void LoadShops(const char* file) override { gShop.LoadShops(file); }

  bool EnterSlgGame(int32_t scenario) override { return gSlgBridge.EnterSlgGame(scenario); }
  int32_t SlgResult() override { return gSlgBridge.GetResult(); }

  int32_t GetMoney() override { return gBrevant.GetMoney(); }
  void SetMoney(int32_t money) override { gBrevant.SetMoney(money); }
  bool AddObject(const char* name, int32_t count) override {
    return gBrevant.AddObject(const_cast<char*>(name), count);
  }
  bool DelObject(const char* name, int32_t count) override {
    return gBrevant.DelObject(const_cast<char*>(name), count);
  }
};

// Registered by address, so it has to outlive its use by the game layer; static storage gives it
// that.
ProgramMacroHost gProgramHost;

int32_t RosterMember(int32_t i) { return gPartyRoster.GetMember(i); }
bool RosterContains(int32_t n) { return gPartyRoster.Contains(n); }

// The SRB save's card party is the card battle's block; a block is taken only once it parsed.
std::vector<uint8_t> CardPartyBytes() { return fnCardPartyToBytes(sCardParty); }
bool CardPartyCheck(const uint8_t* bytes, size_t size) {
  // Parses into a party nobody reads, so sCardParty stays untouched even when the bytes are
  // refused halfway.
  static CardParty scratch;
  return fnCardPartyFromBytes(bytes, size, &scratch);
}
bool BrevantSave(int32_t slot) { return gBrevant.Save(slot); }
bool BrevantLoad(int32_t slot) { return gBrevant.Load(slot); }
// The battle library's file of a slot, by the name its save writes.
std::string BrevantSaveName(int32_t slot) { return fnSlgSavePath(slot); }
const char* ChineseNumber(int32_t value) {
  // The text is built in the shared gChineseNumber, so a later call overwrites what an earlier
  // caller was given.
  fnFormatChineseNumber(value);
  return gChineseNumber;
}
// Reports nothing back, so the same bytes must have passed CardPartyCheck before.
void CardPartyApply(const uint8_t* bytes, size_t size) { fnCardPartyFromBytes(bytes, size, &sCardParty); }

}  // namespace

void fnInstallGameHooks() {
  fnSetMacroHost(&gProgramHost);
  fnSetNpcRosterHooks(NpcRosterHooks{RosterMember, RosterContains});
  // The gained-items panel of the waiting loops is the card battle's; the waits empty it when they end.
  fnSetGainedItemsHooks(GainedItemsHooks{fnDrawGainedItems, fnClearGainedItems});
  fnSetSrbCardPartyHooks(SrbCardPartyHooks{CardPartyBytes, CardPartyCheck, CardPartyApply});
  fnSetTextSaveHooks(TextSaveHooks{BrevantSave, BrevantLoad, BrevantSaveName});
  fnSetChineseNumberHook(ChineseNumber);
}
