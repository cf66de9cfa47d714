// The game's answer to widget events. A path is compared byte for byte with the rows of the
// dispatch tables, in table order; at most one row acts, and only for its event. After that chain
// the formation rows and the shop rows are tested on every call.
#include "partymenu/menu_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shell/app_shell.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "game/game_state.h"
#include "game/macro/macro_ops.h"
#include "game/save/text_save.h"
#include "menu/config_trees.h"
#include "menu/menu_codes.h"
#include "menu/number_text.h"
#include "menu/tagged_text.h"
#include "partymenu/menu_send.h"
#include "partymenu/party_roster.h"
#include "partymenu/rpg_menu_pages.h"
#include "partymenu/shop.h"
#include "partymenu/slg_bridge.h"
#include "partymenu/smithing.h"
#include "platform/dialog.h"
#include "platform/files.h"

// Turns widget events into game actions. Each action is a table row pairing a path and an event
// code with a function that changes the shared sGameFlow and sTalkState flags, calls the page,
// smithing or shop objects, or sends commands back to widgets. fnOnMenuCommand hands an event to
// RunTable, which asks MatchRow for the number inside the path and passes it to the action.
// Commands sent from an action can raise further events, which come back through fnOnMenuCommand
// before the action goes on, so the order of statements inside an action matters. gMenuNpc and
// gHoverRow carry the selection from one event to the next.
int32_t gMenuNpc = 0;
// Written when the mouse enters a formation row and read when a row is dropped: row 2 dropped
// after the mouse entered row 5 calls fnSwapPartyRows(2, 5). It keeps its value when the mouse
// leaves the rows, and is 0 until one is entered.
int32_t gHoverRow = 0;

// This file is compiled with GB2312 as its execution character set: these texts are GB2312.
const char kAboutPageCaption[] = "关于游戏";
const char kAboutPageUnnamed[] = "system.ini 没有指定关于游戏的网页（ABOUT_PAGE）。";
// OpenAboutPage passes this text and the next two to snprintf as formats with a single string
// argument, so a changed wording must keep exactly one %s and write a literal percent sign as %%.
const char kAboutPageRefused[] = "无法打开关于游戏的网页“%s”：只能打开 http 或 https 网址，或游戏数据文件夹里的文件。";
const char kAboutPageNoOpener[] = "无法打开关于游戏的网页“%s”：找不到 xdg-open。";
const char kAboutPageOpenerFailed[] = "xdg-open 没能打开关于游戏的网页“%s”。";

namespace {

// Lets a row match whatever the event is. The volume knob's DRAG_OCX row uses it with an empty
// action, so events on that path end the chain without effect.
constexpr int32_t kAnyEvent = -1;
constexpr char kAboutPageKey[] = "ABOUT_PAGE";
constexpr char kSystemIniFile[] = "system.ini";

// A row: the path (with one "%d" for rows that stand for `count` paths, n = first ..
// first + count - 1), the event, and the action with n and the event's text.
struct CommandRow {
  // When count is above 0 this is a printf format and may hold no conversion but the one %d; when
  // count is 0 it is compared as it stands.
  const char* path;
  int32_t event;
  // A plain function pointer, so the lambdas in the tables cannot capture anything: what an action
  // needs must come through n, param or globals.
  void (*act)(int32_t n, const char* param);
  // 0 marks a row for one fixed path, and its action then receives n = 0.
  int32_t count = 0;
  int32_t first = 0;
};

// The n of the row's path that equals `path`; -1 when none does.
int32_t MatchRow(const CommandRow& row, const char* path) {
  // 0 here means "matched", not a number taken from the path; callers test for a negative result.
  if (row.count == 0) return std::strcmp(row.path, path) == 0 ? 0 : -1;
  // With first 1 and count 8, "RPG_MENU:=:TABLE:=:MM%d" is tried as MM1 to MM8, and a path ending
  // in MM3 gives 3. Comparing whole strings instead of parsing digits means that MM03 or MM9 does
  // not match.
  for (int32_t n = row.first; n < row.first + row.count; ++n) {
    char expanded[256];
    std::snprintf(expanded, sizeof expanded, row.path, n);
    if (std::strcmp(expanded, path) == 0) return n;
  }
  return -1;
}

// Runs the first row of `table` whose path and event match; true when a row's path matched.
template <size_t N>
bool RunTable(const CommandRow (&table)[N], const char* path, int32_t event, const char* param) {
  // Remembers a path that was found under another event. A right click on MAIN_MENU meets its
  // shown and hidden rows, runs neither and still returns true, which keeps the later tables of
  // the chain from being searched.
  bool pathSeen = false;
  for (const CommandRow& row : table) {
    const int32_t n = MatchRow(row, path);
    if (n < 0) continue;
    pathSeen = true;
    if (row.event == kAnyEvent || row.event == event) {
      row.act(n, param);
      // The search ends with the first action, so a second row with the same path and event
      // further down the table would not run.
      return true;
    }
  }
  return pathSeen;
}

void Show(const char* path) { fnMenuSend(path, menu_cmd::kShow); }
void Hide(const char* path) { fnMenuSend(path, menu_cmd::kHide); }
void Press(const char* path) { fnMenuSend(path, menu_cmd::kPress); }
void Release(const char* path) { fnMenuSend(path, menu_cmd::kRelease); }
void Refresh() { gRpgMenuPages.Refresh(); }

// ---- 1. Talk boxes ------------------------------------------------------------------------------

void Answer(const char* box, int32_t n) {
  Hide(box);
  // n is only the position of the clicked line (0 to 3); anAnswer translates it into the value
  // that the question assigned to that line.
  sTalkState.nLastAnswer = sTalkState.anAnswer[n];
  sTalkState.bQuestionOpen = 0;
  sGameFlow.bTalkDone = 1;
}

void CloseTalk(const char* box) {
  // While a question is open, a click on the box itself is ignored, so the talk cannot end here
  // without an answer; the QUESTION rows close the box through Answer, which clears this flag.
  if (sTalkState.bQuestionOpen) return;
  Hide(box);
  sGameFlow.bTalkDone = 1;
}

const CommandRow kTalkRows[] = {
    {"TALK_BOX0:=:BODY:=:QUESTION%d", menu_event::kClick, [](int32_t n, const char*) { Answer("TALK_BOX0", n); }, 4},
    {"TALK_BOX1:=:BODY:=:QUESTION%d", menu_event::kClick, [](int32_t n, const char*) { Answer("TALK_BOX1", n); }, 4},
    {"TALK_BOX0", menu_event::kClick, [](int32_t, const char*) { CloseTalk("TALK_BOX0"); }},
    {"TALK_BOX1", menu_event::kClick, [](int32_t, const char*) { CloseTalk("TALK_BOX1"); }},
};

// ---- 2. Title and loading menus ---------------------------------------------------------------

// The about page: system.ini's ABOUT_PAGE (the layer opens http and https addresses and files
// inside the data folder, nothing else). A web address is read from its line as it stands, where
// the comment rule would have cut it after "https:". A page that cannot be opened is told.
void OpenAboutPage() {
  char cut[kPropertyTextSize] = "";
  if (!gSystemIni.GetChildString(kAboutPageKey, cut)) {
    plat::ShowMessageBox(g_hWnd, kAboutPageUnnamed, kAboutPageCaption, plat::BoxButtons::kOk,
                         plat::BoxIcon::kExclamation, false);
    return;
  }
  // Starting from the value already read leaves something to open when the file cannot be read a
  // second time below.
  std::string address = cut;
  std::vector<uint8_t> bytes;
  if (plat::ReadWholeFile(kSystemIniFile, &bytes, tagged_text::kFileLimit)) {
    tagged_text::ReadAddressValue(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                  kAboutPageKey, cut, &address);
  }
  // Stays null only for kOpened, which returns from the switch. A new PageOpening value needs its
  // own case, or the null would reach snprintf as the format.
  const char* format = nullptr;
  switch (plat::TryOpenPage(address.c_str())) {
    case plat::PageOpening::kOpened: return;
    case plat::PageOpening::kRefused: format = kAboutPageRefused; break;
    case plat::PageOpening::kNoOpener: format = kAboutPageNoOpener; break;
    case plat::PageOpening::kOpenerFailed: format = kAboutPageOpenerFailed; break;
  }
  // The 256 extra bytes leave room for the fixed words around the address; snprintf cuts whatever
  // does not fit.
  char text[kPropertyTextSize + 256];
  std::snprintf(text, sizeof text, format, address.c_str());
  plat::ShowMessageBox(g_hWnd, text, kAboutPageCaption, plat::BoxButtons::kOk, plat::BoxIcon::kExclamation, false);
}

const CommandRow kTitleRows[] = {
    {"MAIN_MENU", menu_event::kShown,
     [](int32_t, const char*) { fnPlayWav("music\\menu.wav", 1, kMusicChannel, nullptr); }},
    {"MAIN_MENU", menu_event::kHidden, [](int32_t, const char*) { fnSoundControl(kMusicChannel, 0); }},
    {"MAIN_MENU:=:NEW_GAME", menu_event::kClick,
     [](int32_t, const char*) {
       // Hiding the menu raises its hidden event, and that row acts on the music channel, so the
       // music needs no handling here.
       Hide("MAIN_MENU");
       sGameFlow.bInGame = 1;
       // Clears what an earlier RequestLoad may have left set, so that this start is not taken for
       // a load.
       sGameFlow.bLoadRequested = 0;
     }},
    {"MAIN_MENU:=:LOAD_GAME", menu_event::kClick,
     [](int32_t, const char*) {
       Hide("MAIN_MENU");
       Show("MAIN_LOAD_MENU");
     }},
    {"MAIN_MENU:=:ABOUT_GAME", menu_event::kClick, [](int32_t, const char*) { OpenAboutPage(); }},
    {"MAIN_MENU:=:EXIT", menu_event::kClick, [](int32_t, const char*) { sGameFlow.bRunning = 0; }},
    {"LOADING_MENU", menu_event::kClick, [](int32_t, const char*) { Hide("LOADING_MENU"); }},
};

// ---- 3. RPG menu frame: tabs and the member selector -------------------------------------------

void ShowOnlyEffigy() {
  // Sends a command to all seven pictures, showing one and hiding six, so it need not know which
  // was visible before. gMenuNpc must already hold the new member.
  for (int32_t i = 0; i < 7; ++i)
    fnMenuSendAt(i == gMenuNpc ? menu_cmd::kShow : menu_cmd::kHide, "", "RPG_MENU:=:NPC:=:NPC%d_EFFIGY", i);
}

// Up to seven steps down (-1) or up (+1) to a member of the party; off the ends the first or last
// place, and the old member when that place is empty.
void WalkSelector(int32_t step) {
  // Kept for the case where no member lies in that direction. With members 0 and 3, a step up from
  // 0 passes 1 and 2 and stops at 3; another step up runs to 10, is held to 6, finds that place
  // empty and returns to 3.
  const int32_t old = gMenuNpc;
  // Seven steps from a place in 0..6 end outside that range (0 + 7 = 7, 6 - 7 = -1), so a walk
  // that finds nobody reaches the correction below. Contains is therefore also asked about places
  // outside 0..6 and has to answer false for them.
  for (int32_t k = 0; k < 7; ++k) {
    gMenuNpc += step;
    if (gPartyRoster.Contains(gMenuNpc)) break;
  }
  if (gMenuNpc < 0 || gMenuNpc >= 7) {
    gMenuNpc = gMenuNpc < 0 ? 0 : 6;
    if (!gPartyRoster.Contains(gMenuNpc)) gMenuNpc = old;
  }
  // The page object learns the member before the refresh, which takes no argument and so depends
  // on what was selected beforehand.
  gRpgMenuPages.SelectNpc(gMenuNpc);
  Refresh();
  ShowOnlyEffigy();
}

// What a page presses between the refresh and showing it.
const char* const kPageSetUp[8] = {
    nullptr,
    "RPG_MENU:=:MM2_TABLE:=:SORT_TABLE:=:UNSORT",
    "RPG_MENU:=:MM3_TABLE:=:SORT_TABLE:=:UNSORT",
    nullptr,
    "RPG_MENU:=:MM5_TABLE:=:UNIQUE",
    "RPG_MENU:=:MM6_TABLE:=:SORT_TABLE:=:UNSORT",
    nullptr,
    nullptr,
};

// Tab n (1..8): the odd pages carry the member selector.
void PressTab(int32_t n) {
  // The widgets count tabs from 1 and the page object from 0: MM3 becomes SetTab(2), and its entry
  // in kPageSetUp is also number 2.
  gRpgMenuPages.SetTab(n - 1);
  Refresh();
  // Pressing an UNSORT button leads through RunCategoryButtons to PickCategory, which sets
  // category 0 and refreshes again, so the page does not open with the category picked earlier.
  if (kPageSetUp[n - 1] != nullptr) Press(kPageSetUp[n - 1]);
  fnMenuSendAt(menu_cmd::kShow, "", "RPG_MENU:=:MM%d_TABLE", n);
  for (int32_t other = 1; other <= 8; ++other)
    if (other != n) fnMenuSendAt(menu_cmd::kRelease, "", "RPG_MENU:=:TABLE:=:MM%d", other);
  // Must come after the releases above. Going from MM1 to MM3, the release of MM1 runs
  // ReleaseTab(1), which hides the selector; shown any earlier, it would disappear again.
  if (n % 2 == 1) Show("RPG_MENU:=:NPC");
}

// Normally runs nested inside PressTab, when the newly pressed tab releases the others. It hides
// the page but does not change the tab stored in gRpgMenuPages, which PressTab has already set.
void ReleaseTab(int32_t n) {
  fnMenuSendAt(menu_cmd::kHide, "", "RPG_MENU:=:MM%d_TABLE", n);
  if (n % 2 == 1) Hide("RPG_MENU:=:NPC");
}

const CommandRow kFrameRows[] = {
    {"RPG_MENU", menu_event::kShown,
     [](int32_t, const char*) {
       // Brings tabs and sort buttons to a known state whenever the menu opens. The presses run
       // their own rows, such as PressTab(1), before the lines below select a member.
       for (const char* button : {"RPG_MENU:=:TABLE:=:MM1", "RPG_MENU:=:MM2_TABLE:=:SORT_TABLE:=:UNSORT",
                                  "RPG_MENU:=:MM3_TABLE:=:SORT_TABLE:=:UNSORT", "RPG_MENU:=:MM5_TABLE:=:UNIQUE",
                                  "RPG_MENU:=:MM6_TABLE:=:SORT_TABLE:=:UNSORT"})
         Press(button);
       sGameFlow.bMenuOnly = 1;
       gMenuNpc = 0;
       // Shows picture 0 without hiding the others, relying on the hidden row below to have put
       // away the last one.
       Show("RPG_MENU:=:NPC:=:NPC0_EFFIGY");
       gRpgMenuPages.SelectNpc(0);
       // The presses above may have refreshed the pages for the member selected last time; this
       // refresh follows SelectNpc(0).
       Refresh();
     }},
    {"RPG_MENU", menu_event::kHidden,
     [](int32_t, const char*) {
       sGameFlow.bMenuOnly = 0;
       // Needs the old gMenuNpc, so it has to come before the reset to 0.
       fnMenuSendAt(menu_cmd::kHide, "", "RPG_MENU:=:NPC:=:NPC%d_EFFIGY", gMenuNpc);
       gMenuNpc = 0;
     }},
    {"RPG_MENU", menu_event::kRightClick, [](int32_t, const char*) { Hide("RPG_MENU"); }},
    {"RPG_MENU:=:NPC:=:NPC_NAME:=:LEFT_BUTTON", menu_event::kClick, [](int32_t, const char*) { WalkSelector(-1); }},
    {"RPG_MENU:=:NPC:=:NPC_NAME:=:RIGHT_BUTTON", menu_event::kClick, [](int32_t, const char*) { WalkSelector(1); }},
    {"RPG_MENU:=:TABLE:=:MM%d", menu_event::kPressed, [](int32_t n, const char*) { PressTab(n); }, 8, 1},
    {"RPG_MENU:=:TABLE:=:MM%d", menu_event::kReleased, [](int32_t n, const char*) { ReleaseTab(n); }, 8, 1},
};

// ---- 4. RPG menu pages --------------------------------------------------------------------------

const char* const kCategories[6] = {"UNSORT", "MIX", "ADORN", "DEFEND", "WEAPON", "MEDICINE"};

// Category button c of page `page` (2, 3 or 6) pressed: the other five are released.
void PickCategory(int32_t page, int32_t c) {
  // A new category on the smithing page starts the smithing over, just as hiding that page or its
  // cancel button does.
  if (page == 6) gSmithing.Reset(0);
  gRpgMenuPages.SetCategory(c);
  // Follows SetCategory because the refresh takes no argument. The releases afterwards come back
  // as events that RunCategoryButtons ignores, so they neither refresh again nor call this
  // function again.
  Refresh();
  for (int32_t other = 0; other < 6; ++other)
    if (other != c)
      fnMenuSendAt(menu_cmd::kRelease, "", "RPG_MENU:=:MM%d_TABLE:=:SORT_TABLE:=:%s", page, kCategories[other]);
}

// The hovered item of the MM2 list: its picture, bonuses and text.
void ShowItemDetails(const char* key) {
  ObjectPropertyStruct r{};
  // When no record is found, the details of the item shown before stay on the page.
  if (!gBrevant.GetObjectProperty(BrevantKey(key), r)) return;
  // The last byte of both arrays is forced to zero because they are passed on as C strings, and a
  // text filling its whole array would otherwise have no end.
  r.szImage[sizeof r.szImage - 1] = r.szReadme[sizeof r.szReadme - 1] = '\0';
  fnMenuSend("RPG_MENU:=:MM2_TABLE:=:OBJECT_IMAGE", menu_cmd::kSetNormalImage, r.szImage);
  struct Bonus {
    const char* widget;
    int32_t value;
    bool percent;
  } const bonuses[] = {
      {"OBJECT_AT", r.lAt, false},        {"OBJECT_DF", r.lDf, false},          {"OBJECT_HP", r.lHp, r.bHpPercent},
      {"OBJECT_MP", r.lMp, r.bMpPercent}, {"OBJECT_MOVE", r.lMovePoint, false}, {"OBJECT_LUCK", r.lLuck, false},
  };
  // The plus sign is added by hand while a minus comes from %d: 5 gives "+5", -3 gives "-3", 0
  // gives "+0", and 10 with the percent flag gives "+10%".
  for (const Bonus& b : bonuses)
    fnMenuSendf((std::string("RPG_MENU:=:MM2_TABLE:=:") + b.widget).c_str(), menu_cmd::kSetCaption, "%s%d%s",
                b.value >= 0 ? "+" : "", b.value, b.percent ? "%" : "");
  fnMenuSend("RPG_MENU:=:MM2_TABLE:=:OBJECT_README", menu_cmd::kSetCaption, r.szReadme);
}

void ShowSkillText(const char* key) {
  const int32_t npc = gRpgMenuPages.GetNpc();
  SkillPropertyStruct skill{};
  // With no member selected (-1) or no record for the key, the text already shown stays. The
  // member is part of the lookup, so the same skill key can be refused for one member and found
  // for another.
  if (npc == -1 || !gBrevant.GetSkillProperty(BrevantKey(key), skill, npc)) return;
  skill.szReadme[sizeof skill.szReadme - 1] = '\0';
  fnMenuSend("RPG_MENU:=:MM5_TABLE:=:README", menu_cmd::kSetCaption, skill.szReadme);
}

// Volume slider: the knob's percentage, held to 0..100, into the volume; the channels' buffers
// follow when they hold one.
void SetVolume(const char* param, int32_t* volume, std::initializer_list<int32_t> channels) {
  gDebugOutput.Log(param, kFromProgram);
  *volume = std::clamp(number_text::ReadDecimal(param), 0, 100);
  // The setting has been stored by now, so it is kept even if none of these channels holds a
  // buffer. A text of "130" was stored as 100, and "-5" as 0.
  for (const int32_t ch : channels) {
    const plat::SoundBuffer buffer = lpSoundChannels.aBuffers[ch];
    if (buffer != 0) plat::SetSoundVolume(buffer, fnChannelVolume(*volume));
  }
}

void UseAndRefresh(const char* key) {
  // The refresh follows whatever UseItem did, since the action does not look at a result.
  gRpgMenuPages.UseItem(key);
  Refresh();
}

void UnequipAndRefresh(const char* slot) {
  gRpgMenuPages.Unequip(slot);
  Refresh();
}

void Scroll(const char* list, int32_t cmd) { fnMenuSend(list, cmd); }

// Rows for pages MM2 to MM8, apart from the category buttons and the formation rows, which are
// handled separately. For the list rows the event's text is the key of the item or skill
// concerned. The name given to UnequipAndRefresh is the last part of the widget's path, except for
// PET_IMAGE, which stands for the slot PET.
const CommandRow kPageRows[] = {
    {"RPG_MENU:=:MM2_TABLE:=:LIST_UP", menu_event::kClick,
     [](int32_t, const char*) { Scroll("RPG_MENU:=:MM2_TABLE:=:OBJECT_LIST", menu_cmd::kListScrollUp); }},
    {"RPG_MENU:=:MM2_TABLE:=:LIST_DOWN", menu_event::kClick,
     [](int32_t, const char*) { Scroll("RPG_MENU:=:MM2_TABLE:=:OBJECT_LIST", menu_cmd::kListScrollDown); }},
    {"RPG_MENU:=:MM2_TABLE:=:SORT_BUTTON", menu_event::kClick,
     [](int32_t, const char*) {
       // Sorting changes the stored objects and not the list on screen, so the refresh has to come
       // after it.
       gBrevant.SortObject();
       Refresh();
     }},
    {"RPG_MENU:=:MM2_TABLE:=:OBJECT_LIST", menu_event::kMouseEnter,
     [](int32_t, const char* key) { ShowItemDetails(key); }},
    {"RPG_MENU:=:MM3_TABLE:=:LIST_UP", menu_event::kClick,
     [](int32_t, const char*) { Scroll("RPG_MENU:=:MM3_TABLE:=:OBJECT_LIST", menu_cmd::kListScrollUp); }},
    {"RPG_MENU:=:MM3_TABLE:=:LIST_DOWN", menu_event::kClick,
     [](int32_t, const char*) { Scroll("RPG_MENU:=:MM3_TABLE:=:OBJECT_LIST", menu_cmd::kListScrollDown); }},
    {"RPG_MENU:=:MM3_TABLE:=:OBJECT_LIST", menu_event::kListChosen,
     [](int32_t, const char* key) { UseAndRefresh(key); }},
    {"RPG_MENU:=:MM3_TABLE:=:NPC_ARM:=:HEAD", menu_event::kClick,
     [](int32_t, const char*) { UnequipAndRefresh("HEAD"); }},
    {"RPG_MENU:=:MM3_TABLE:=:NPC_ARM:=:NECK", menu_event::kClick,
     [](int32_t, const char*) { UnequipAndRefresh("NECK"); }},
    {"RPG_MENU:=:MM3_TABLE:=:NPC_ARM:=:BODY", menu_event::kClick,
     [](int32_t, const char*) { UnequipAndRefresh("BODY"); }},
    {"RPG_MENU:=:MM3_TABLE:=:NPC_ARM:=:HAND", menu_event::kClick,
     [](int32_t, const char*) { UnequipAndRefresh("HAND"); }},
    {"RPG_MENU:=:MM3_TABLE:=:NPC_ARM:=:FINGER", menu_event::kClick,
     [](int32_t, const char*) { UnequipAndRefresh("FINGER"); }},
    {"RPG_MENU:=:MM3_TABLE:=:NPC_ARM:=:SHOES", menu_event::kClick,
     [](int32_t, const char*) { UnequipAndRefresh("SHOES"); }},
    {"RPG_MENU:=:MM5_TABLE:=:UNIQUE", menu_event::kPressed,
     [](int32_t, const char*) {
       // UNIQUE and MAGIC act as a pair: pressing one releases the other and sets mode 0 or 1. The
       // tables hold no released row for either, so the release does not set off another change.
       Release("RPG_MENU:=:MM5_TABLE:=:MAGIC");
       gRpgMenuPages.SetSkillMode(0);
       Refresh();
     }},
    {"RPG_MENU:=:MM5_TABLE:=:MAGIC", menu_event::kPressed,
     [](int32_t, const char*) {
       Release("RPG_MENU:=:MM5_TABLE:=:UNIQUE");
       gRpgMenuPages.SetSkillMode(1);
       Refresh();
     }},
    {"RPG_MENU:=:MM5_TABLE:=:OBJECT_LIST", menu_event::kMouseEnter,
     [](int32_t, const char* key) { ShowSkillText(key); }},
    {"RPG_MENU:=:MM5_TABLE:=:LIST_UP", menu_event::kClick,
     [](int32_t, const char*) { Scroll("RPG_MENU:=:MM5_TABLE:=:OBJECT_LIST", menu_cmd::kListScrollUp); }},
    {"RPG_MENU:=:MM5_TABLE:=:LIST_DOWN", menu_event::kClick,
     [](int32_t, const char*) { Scroll("RPG_MENU:=:MM5_TABLE:=:OBJECT_LIST", menu_cmd::kListScrollDown); }},
    {"RPG_MENU:=:MM6_TABLE", menu_event::kHidden, [](int32_t, const char*) { gSmithing.Reset(0); }},
    {"RPG_MENU:=:MM6_TABLE:=:LEFT_LIST_UP", menu_event::kClick,
     [](int32_t, const char*) {
       // The smithing rows that scroll the left list call Reset(1) and those for the right list
       // Reset(2), before the list moves; Reset(0) is used where the whole page starts over.
       gSmithing.Reset(1);
       Scroll("RPG_MENU:=:MM6_TABLE:=:LEFT_LIST", menu_cmd::kListScrollUp);
     }},
    {"RPG_MENU:=:MM6_TABLE:=:LEFT_LIST_DOWN", menu_event::kClick,
     [](int32_t, const char*) {
       gSmithing.Reset(1);
       Scroll("RPG_MENU:=:MM6_TABLE:=:LEFT_LIST", menu_cmd::kListScrollDown);
     }},
    {"RPG_MENU:=:MM6_TABLE:=:RIGHT_LIST_UP", menu_event::kClick,
     [](int32_t, const char*) {
       gSmithing.Reset(2);
       Scroll("RPG_MENU:=:MM6_TABLE:=:RIGHT_LIST", menu_cmd::kListScrollUp);
     }},
    {"RPG_MENU:=:MM6_TABLE:=:RIGHT_LIST_DOWN", menu_event::kClick,
     [](int32_t, const char*) {
       gSmithing.Reset(2);
       Scroll("RPG_MENU:=:MM6_TABLE:=:RIGHT_LIST", menu_cmd::kListScrollDown);
     }},
    {"RPG_MENU:=:MM6_TABLE:=:LEFT_LIST", menu_event::kMouseEnter,
     [](int32_t, const char* key) { gSmithing.ShowLeftItem(key); }},
    {"RPG_MENU:=:MM6_TABLE:=:LEFT_LIST", menu_event::kPressed,
     [](int32_t, const char* key) { gSmithing.PickLeft(key); }},
    {"RPG_MENU:=:MM6_TABLE:=:RIGHT_LIST", menu_event::kMouseEnter,
     [](int32_t, const char* key) { gSmithing.ShowRightItem(key); }},
    {"RPG_MENU:=:MM6_TABLE:=:RIGHT_LIST", menu_event::kPressed,
     [](int32_t, const char* key) { gSmithing.PickRight(key); }},
    {"RPG_MENU:=:MM6_TABLE:=:SMITHING_OK", menu_event::kClick,
     [](int32_t, const char*) {
       // The page is refreshed only when Forge reports success; otherwise it is left as it stands.
       if (gSmithing.Forge()) Refresh();
     }},
    {"RPG_MENU:=:MM6_TABLE:=:SMITHING_CANCEL", menu_event::kClick, [](int32_t, const char*) { gSmithing.Reset(0); }},
    {"RPG_MENU:=:MM7_TABLE:=:OBJECT_LIST", menu_event::kListChosen,
     [](int32_t, const char* key) { UseAndRefresh(key); }},
    {"RPG_MENU:=:MM7_TABLE:=:PET_IMAGE", menu_event::kClick, [](int32_t, const char*) { UnequipAndRefresh("PET"); }},
    {"RPG_MENU:=:MM7_TABLE:=:LIST_UP", menu_event::kClick,
     [](int32_t, const char*) { Scroll("RPG_MENU:=:MM7_TABLE:=:OBJECT_LIST", menu_cmd::kListScrollUp); }},
    {"RPG_MENU:=:MM7_TABLE:=:LIST_DOWN", menu_event::kClick,
     [](int32_t, const char*) { Scroll("RPG_MENU:=:MM7_TABLE:=:OBJECT_LIST", menu_cmd::kListScrollDown); }},
    {"RPG_MENU:=:MM8_TABLE:=:MUSIC", menu_event::kDrop,
     [](int32_t, const char* param) { SetVolume(param, &gMusicVolume, {kMusicChannel}); }},
    {"RPG_MENU:=:MM8_TABLE:=:SOUND", menu_event::kDrop,
     [](int32_t, const char* param) {
       // One voice setting governs channels 0, 1 and 2, while the music slider above governs the
       // music channel alone.
       SetVolume(param, &gVoiceVolume, {0, 1, 2});
     }},
    {"RPG_MENU:=:MM8_TABLE:=:SOUND:=:DRAG_OCX", kAnyEvent, [](int32_t, const char*) {}},
    {"RPG_MENU:=:MM8_TABLE:=:EXIT", menu_event::kClick,
     [](int32_t, const char*) {
       Hide("RPG_MENU");
       Show("MAIN_MENU");
       sGameFlow.bLeaveMap = 1;
       sGameFlow.bInGame = 0;
     }},
    {"RPG_MENU:=:MM8_TABLE:=:SAVE", menu_event::kClick,
     [](int32_t, const char*) {
       // Hiding comes first: the hidden row of RPG_MENU clears bMenuOnly and the shown row of
       // SAVING_MENU sets it. In the other order the save menu would be open with the flag at 0.
       // The LOAD row below depends on the same order.
       Hide("RPG_MENU");
       Show("SAVING_MENU");
     }},
    {"RPG_MENU:=:MM8_TABLE:=:LOAD", menu_event::kClick,
     [](int32_t, const char*) {
       Hide("RPG_MENU");
       Show("MAIN_LOAD_MENU");
     }},
};

// The category buttons of pages MM2, MM3 and MM6: path "RPG_MENU:=:MM<page>_TABLE:=:SORT_TABLE:=:<c>".
bool RunCategoryButtons(const char* path, int32_t event) {
  for (const int32_t page : {2, 3, 6}) {
    for (int32_t c = 0; c < 6; ++c) {
      char expected[96];
      std::snprintf(expected, sizeof expected, "RPG_MENU:=:MM%d_TABLE:=:SORT_TABLE:=:%s", page, kCategories[c]);
      if (std::strcmp(path, expected) != 0) continue;
      // Other events on a category button do nothing but still count as handled. The releases that
      // PickCategory sends arrive here and stop, so buttons do not keep triggering one another.
      if (event == menu_event::kPressed) PickCategory(page, c);
      return true;
    }
  }
  return false;
}

// ---- 5. Save and load menus --------------------------------------------------------------------

// The slot rows of a save or load menu: date and time of each slot's text save, and the faces
// of its party (version 4) lined up from x 141 in steps of 38.
void FillSlotRows(const char* rowFormat) {
  for (int32_t n = 0; n < 4; ++n) {
    char row[64];
    std::snprintf(row, sizeof row, rowFormat, n);
    const std::string base = row;
    // Both captions are emptied and all seven faces hidden before the file is opened, so a slot
    // with no save, or one of another version, shows as blank instead of keeping old contents.
    fnMenuSend((base + ":=:DATE").c_str(), menu_cmd::kSetCaption, "");
    fnMenuSend((base + ":=:TIME").c_str(), menu_cmd::kSetCaption, "");
    for (int32_t i = 0; i < 7; ++i) fnMenuSendAt(menu_cmd::kHide, "", "%s:=:NPC%d", row, i);
    char name[64];
    fnTextSaveName(n, name, sizeof name);
    FILE* file = plat::OpenStream(name, "rb");
    // Nothing is open yet at this point, so skipping the slot needs no fclose; the paths further
    // down all reach the one at the end.
    if (file == nullptr) continue;
    char line[kSaveLineBytes];
    // The save is read strictly in line order: version, date, time, then seven party lines. A read
    // added or left out here would shift the meaning of all that follow.
    fnReadSaveLine(file, line);
    const int32_t version = number_text::ReadDecimal(line);
    if (version == 3 || version == 4) {
      fnReadSaveLine(file, line);
      fnMenuSend((base + ":=:DATE").c_str(), menu_cmd::kSetCaption, line);
      fnReadSaveLine(file, line);
      fnMenuSend((base + ":=:TIME").c_str(), menu_cmd::kSetCaption, line);
    }
    if (version == 4) {
      // One step before the first face, since x is raised before it is used: 103 + 38 = 141, then
      // 179, 217 and so on.
      int32_t x = 103;
      for (int32_t i = 0; i < 7; ++i) {
        fnReadSaveLine(file, line);
        const int32_t id = number_text::ReadDecimal(line);
        // An empty place uses up its line but no room on screen: the ids 0, -1, 2 put face 0 at x
        // 141 and face 2 at x 179, with no gap between them.
        if (id == -1) continue;
        x += 38;
        char face[96];
        std::snprintf(face, sizeof face, "%s:=:NPC%d", row, id);
        Show(face);
        fnMenuSendf(face, menu_cmd::kSetX, "%d", x);
      }
    }
    std::fclose(file);
  }
}

void RequestLoad(int32_t n) {
  char name[64];
  fnTextSaveName(n, name, sizeof name);
  // A slot without a readable save does nothing, and the load menu stays open for another choice.
  if (!fnFileReadable(name)) return;
  Hide("MAIN_LOAD_MENU");
  char text[16];
  std::snprintf(text, sizeof text, "LOAD %d", n);
  gDebugOutput.Log(text, kFromProgram);
  // Nothing is loaded here. The flags and the slot number only record the request, and
  // bLoadRequested is what tells it apart from the EXIT row of page MM8, which sets the first two
  // in the same way.
  sGameFlow.bLeaveMap = 1;
  sGameFlow.bInGame = 0;
  sGameFlow.bLoadRequested = 1;
  sGameFlow.nLoadSlot = n;
}

const CommandRow kSaveRows[] = {
    {"SAVING_MENU", menu_event::kShown,
     [](int32_t, const char*) {
       sGameFlow.bMenuOnly = 1;
       FillSlotRows("SAVING_MENU:=:SAVE_%d");
     }},
    {"SAVING_MENU", menu_event::kHidden, [](int32_t, const char*) { sGameFlow.bMenuOnly = 0; }},
    {"SAVING_MENU", menu_event::kRightClick, [](int32_t, const char*) { Hide("SAVING_MENU"); }},
    {"SAVING_MENU:=:SAVE_%d", menu_event::kClick,
     [](int32_t n, const char*) {
       // Closing the menu first lets its hidden row clear bMenuOnly before fnSaveGame runs.
       Hide("SAVING_MENU");
       char text[16];
       std::snprintf(text, sizeof text, "save %d", n);
       gDebugOutput.Log(text, kFromProgram);
       fnSaveGame(n);
     },
     4},
    {"MAIN_LOAD_MENU", menu_event::kShown,
     [](int32_t, const char*) {
       sGameFlow.bMenuOnly = 1;
       FillSlotRows("MAIN_LOAD_MENU:=:LOAD_%d");
     }},
    {"MAIN_LOAD_MENU", menu_event::kHidden, [](int32_t, const char*) { sGameFlow.bMenuOnly = 0; }},
    // Hidden first: its event 1 clears the menu-only flag, which the menu shown next sets again.
    {"MAIN_LOAD_MENU", menu_event::kRightClick,
     [](int32_t, const char*) {
       Hide("MAIN_LOAD_MENU");
       // The load menu can be opened from the title menu or from the RPG menu; bInGame tells which
       // of them to return to.
       Show(sGameFlow.bInGame ? "RPG_MENU" : "MAIN_MENU");
     }},
    {"MAIN_LOAD_MENU:=:LOAD_%d", menu_event::kClick, [](int32_t n, const char*) { RequestLoad(n); }, 4},
};

// ---- Formation rows: the row the mouse entered last, and a dropped row swapped with it ---------

const CommandRow kFormationRows[] = {
    {"RPG_MENU:=:MM4_TABLE:=:NO_%d", menu_event::kMouseEnter, [](int32_t n, const char*) { gHoverRow = n; }, 7},
    {"RPG_MENU:=:MM4_TABLE:=:NO_%d", menu_event::kDrop, [](int32_t n, const char*) { fnSwapPartyRows(n, gHoverRow); },
     7},
};

// ---- Shop -------------------------------------------------------------------------------------

void ShowShopItem(const char* key) {
  ObjectPropertyStruct record{};
  // An unknown key leaves the previous picture and text in place.
  if (!gBrevant.GetObjectProperty(BrevantKey(key), record)) return;
  record.szImage[sizeof record.szImage - 1] = record.szReadme[sizeof record.szReadme - 1] = '\0';
  fnMenuSend("SHOP_MENU:=:OBJECT_IMAGE", menu_cmd::kSetNormalImage, record.szImage);
  fnMenuSend("SHOP_MENU:=:README", menu_cmd::kSetCaption, record.szReadme);
}

const CommandRow kShopRows[] = {
    {"SHOP_MENU", menu_event::kShown,
     [](int32_t, const char*) {
       // Leads to the BUY row below, which releases SALE and fills the buying page, so the shop
       // opens on that page whichever one was used last.
       fnMenuSend("SHOP_MENU:=:BUY", menu_cmd::kPress);
       sGameFlow.bMenuOnly = 1;
     }},
    {"SHOP_MENU", menu_event::kHidden, [](int32_t, const char*) { sGameFlow.bMenuOnly = 0; }},
    {"SHOP_MENU", menu_event::kRightClick, [](int32_t, const char*) { gShop.Close(); }},
    {"SHOP_MENU:=:BUY", menu_event::kPressed,
     [](int32_t, const char*) {
       // Only the pressed events of BUY and SALE have rows, so releasing the other button ends
       // there and does not switch the page back.
       fnMenuSend("SHOP_MENU:=:SALE", menu_cmd::kRelease);
       gShop.ShowBuyPage();
     }},
    {"SHOP_MENU:=:SALE", menu_event::kPressed,
     [](int32_t, const char*) {
       fnMenuSend("SHOP_MENU:=:BUY", menu_cmd::kRelease);
       gShop.ShowSellPage();
     }},
    {"SHOP_MENU:=:EXIT", menu_event::kClick, [](int32_t, const char*) { gShop.Close(); }},
    {"SHOP_MENU:=:LEFT_LIST_UP", menu_event::kClick,
     [](int32_t, const char*) { fnMenuSend("SHOP_MENU:=:LEFT_LIST", menu_cmd::kListScrollUp); }},
    {"SHOP_MENU:=:LEFT_LIST_DOWN", menu_event::kClick,
     [](int32_t, const char*) { fnMenuSend("SHOP_MENU:=:LEFT_LIST", menu_cmd::kListScrollDown); }},
    {"SHOP_MENU:=:RIGHT_LIST_UP", menu_event::kClick,
     [](int32_t, const char*) { fnMenuSend("SHOP_MENU:=:RIGHT_LIST", menu_cmd::kListScrollUp); }},
    {"SHOP_MENU:=:RIGHT_LIST_DOWN", menu_event::kClick,
     [](int32_t, const char*) { fnMenuSend("SHOP_MENU:=:RIGHT_LIST", menu_cmd::kListScrollDown); }},
    {"SHOP_MENU:=:LEFT_LIST", menu_event::kMouseEnter, [](int32_t, const char* key) { ShowShopItem(key); }},
    {"SHOP_MENU:=:LEFT_LIST", menu_event::kListChosen, [](int32_t, const char* key) { gShop.PutInBasket(key); }},
    {"SHOP_MENU:=:RIGHT_LIST", menu_event::kMouseEnter, [](int32_t, const char* key) { ShowShopItem(key); }},
    {"SHOP_MENU:=:RIGHT_LIST", menu_event::kListChosen, [](int32_t, const char* key) { gShop.TakeFromBasket(key); }},
    {"SHOP_MENU:=:OK", menu_event::kClick, [](int32_t, const char*) { gShop.Confirm(); }},
    {"SHOP_MENU:=:CANCEL", menu_event::kClick, [](int32_t, const char*) { gShop.Cancel(); }},
};

}  // namespace

// Installed as the menus' hook and entered again whenever an action's own commands raise events,
// so it keeps no state of its own between calls. A null path or text is turned away first, because
// the tables compare with strcmp and the actions use the text unchecked. In the chain, || stops at
// the first table that knows the path, even if no row there fits the event.
bool fnOnMenuCommand(const char* path, int32_t event, const char* param) {
  if (path == nullptr || param == nullptr) return true;
  // The chain: at most one row of these tables acts.
  (void)(RunTable(kTalkRows, path, event, param) || RunTable(kTitleRows, path, event, param) ||
         RunTable(kFrameRows, path, event, param) || RunTable(kPageRows, path, event, param) ||
         RunCategoryButtons(path, event) || RunTable(kSaveRows, path, event, param));
  // Tested on every call.
  RunTable(kFormationRows, path, event, param);
  // The formation and shop paths do not occur in the chain's tables, so testing them afterwards
  // cannot make one event act twice.
  RunTable(kShopRows, path, event, param);
  return true;
}
