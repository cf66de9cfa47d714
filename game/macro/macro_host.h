// What the macro instructions call outside the interpreter and the engine: the messages, the
// maps and their waiting loops, the saves, and the modules above the game (card battle and its
// party, party roster, shop, tactical-battle bridge, the battle library's money and bag).
//
// MacroHost's own bodies do the game's plain thing: the engine's messages and fatal path, the
// game's map, overlay and save calls, and, for the modules above the game, nothing (no battle ran,
// no money, no items, an empty roster). The program installs a host that reaches those modules
// (gorsin/game_hooks.h); tests install recording hosts. fnSetMacroHost(nullptr)
// puts the plain host back.
#pragma once

#include <cstdint>

// The three fields of the card party that the instructions change (null when there is none).
struct CardPartyFields {
  int32_t* bPresent = nullptr;      // 4 entries
  int32_t* nBattleOrder = nullptr;  // 4 entries, -1 free
  int32_t* nChosen = nullptr;
};

class MacroHost {
 public:
  virtual ~MacroHost() = default;

  // Messages and the fatal path (in the program the latter does not return).
  virtual void ShowMessageBox(const char* text);  // the waiting box
  virtual void ReportMessage(const char* text);   // the message line, no wait
  virtual void FatalError(const char* text);

  // Scene map, RPG map and camera.
  virtual int32_t LoadScenePositions(const char* name);
  virtual void LoadScene(const char* name);
  virtual void FreeScene();
  virtual int32_t LoadRpgMap(const char* name);
  virtual void ClearMapAnims();
  virtual void RedrawMap(int32_t present);  // one view step, the map frame and the cursor
  virtual void WaitCameraPan();
  virtual int32_t MapWidth();  // cells of the loaded RPG map
  virtual int32_t MapHeight();

  // Characters.
  virtual bool LoadNpcSprites(int32_t slot, int32_t set);
  virtual uint32_t FindPath(int32_t slot, int32_t x, int32_t y);
  virtual void WaitNpcMoves();
  virtual void ResetNpcTable();
  virtual int32_t NpcImageCount(int32_t slot);  // images of the slot's sprite set

  // Overlays and waiting loops.
  virtual void WaitMs(int32_t ms);
  virtual void MapModalLoop();
  virtual void GainedItemsLoop();
  virtual void WaitAnimations();
  virtual void StartItcAnim(int32_t slot, int32_t interval, const char* name);  // "ITC\<name>"
  virtual void AddNpcMarker(const char* path, int32_t npc);
  virtual void RemoveNpcMarker(int32_t npc);
  virtual void AddMapAnim(const char* path, int32_t fps, int32_t x, int32_t y, int32_t kind, int32_t play);
  virtual void RemoveMapAnim(const char* path);

  // Saves (the plain host: the player says no, no save is loaded, no return point is found).
  virtual uint8_t ConfirmBox(const char* text);
  virtual uint8_t SaveSlotScreen(int32_t mode);
  virtual bool RestoreMagicDoor();

  // Card battle and its party.
  virtual void StartCardBattle(int32_t fighter, int32_t group) {
    (void)fighter;
    (void)group;
  }
  virtual void GainItem(int32_t category, int32_t item, int32_t count) {
    (void)category;
    (void)item;
    (void)count;
  }
  virtual void ShowGainedItems() {}
  virtual CardPartyFields CardParty() { return {}; }
  // The starting card party of a new game.
  virtual void InitCardParty() {}

  // Party roster (slots counted from 1 in GetMember).
  virtual bool RosterAdd(int32_t n) {
    (void)n;
    return false;
  }
  virtual bool RosterRemove(int32_t n) {
    (void)n;
    return false;
  }
  virtual bool RosterContains(int32_t n) {
    (void)n;
    return false;
  }
  virtual int32_t RosterMember(int32_t slot) {
    (void)slot;
    return -1;
  }

  // Shop.
  virtual void OpenShop(const char* name) { (void)name; }
  virtual void LoadShops(const char* file) { (void)file; }

  // Tactical battle: false when it did not run; the result 0 won, 1 lost, 3 quit, -1 none.
  virtual bool EnterSlgGame(int32_t scenario) {
    (void)scenario;
    return false;
  }
  virtual int32_t SlgResult() { return -1; }

  // The battle library's money and bag.
  virtual int32_t GetMoney() { return 0; }
  virtual void SetMoney(int32_t money) { (void)money; }
  virtual bool AddObject(const char* name, int32_t count) {
    (void)name;
    (void)count;
    return false;
  }
  virtual bool DelObject(const char* name, int32_t count) {
    (void)name;
    (void)count;
    return false;
  }
};

// The host the instructions call; never null.
MacroHost& fnMacroHost();
// Installs `host` (not owned); null puts the plain host back.
void fnSetMacroHost(MacroHost* host);
