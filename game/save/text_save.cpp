// Writing and reading the text save.
#include "game/save/text_save.h"

#include <cstring>
#include <memory>

#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/sound/sound_channels.h"
#include "engine/sound/sound_settings.h"
#include "engine/startup/debug_output.h"
#include "game/clamp_kinds.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_ops.h"
#include "game/macro/macro_vm.h"
#include "game/map_overlays.h"
#include "game/rpg_map.h"
#include "game/save/save_records.h"
#include "menu/menu_canvas.h"
#include "menu/menu_codes.h"
#include "menu/menu_system.h"
#include "menu/number_text.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/random.h"

bool fnReadSaveLine(FILE* file, char* line) {
  line[0] = '\0';
  if (file == nullptr) return false;
  size_t n = 0;
  bool any = false;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    any = true;
    if (c == '\n') break;
    if (c == '\r') continue;
    if (n < kSaveLineBytes - 1) line[n++] = static_cast<char>(c);
  }
  line[n] = '\0';
  return any;
}

void fnTextSaveName(int32_t slot, char* name, size_t size) { std::snprintf(name, size, "save\\rpg_save_%d.dat", slot); }

namespace {

constexpr int32_t kPartySlots = 7;
constexpr int32_t kSavedNpcs = 200;
constexpr int32_t kMusicChannel = 3;
constexpr const char* kMusicKnob = "RPG_MENU:=:MM8_TABLE:=:MUSIC:=:DRAG_OCX";
constexpr const char* kSoundKnob = "RPG_MENU:=:MM8_TABLE:=:SOUND:=:DRAG_OCX";
// The box of a save that failed ("the progress could not be saved"), in the save prompt's words.
constexpr const char* kSaveFailedText = "储存进度失败！";

bool DefaultSlot(int32_t) { return true; }
TextSaveHooks gHooks{DefaultSlot, DefaultSlot, nullptr};

void Log(const char* text) { gDebugOutput.Log(text, kFromProgram); }

// A whole file split into lines: LF or CR LF ends a line; false for a line over 1023 bytes.
bool SplitLines(const std::vector<uint8_t>& bytes, std::vector<std::string>* lines) {
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > kSaveLineBytes - 1) return false;
      lines->push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    if (line.size() > kSaveLineBytes - 1) return false;
    lines->push_back(line);
  }
  return true;
}

int32_t Number(const std::string& line) { return number_text::ReadDecimal(line.c_str()); }

// ---- The stamp that makes a slot's two files one save ----
//
// The text save ends with a line naming the battle save it was written with: "slg:" and the
// 64-bit FNV-1a digest of that file's bytes in 16 hex digits. Every reader of the text save reads
// the lines of its version and nothing after them, so the line changes no format. Before the
// battle library overwrites its file, the file is kept as "<name>.old"; a load whose battle save
// does not fit the stamp takes that copy back when it does fit (the save before, whole), and is
// refused otherwise. A text save without the line (written before it existed) is not checked.

constexpr const char* kStampPrefix = "slg:";
// The most of a battle save read for its digest: far more than a party of the roster's units
// holds; a larger file fits no stamp.
constexpr size_t kBattleSaveFileLimit = size_t{16} << 20;

uint64_t Digest(const std::vector<uint8_t>& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string StampLine(const std::vector<uint8_t>& battle) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%016llx", kStampPrefix, static_cast<unsigned long long>(Digest(battle)));
  return text;
}

std::string KeptBattleName(const std::string& battle) { return battle + ".old"; }

// The battle save as the stamp names it: true when the file fits, or when the kept copy fits
// and was put back in its place.
bool BattleSaveFits(const std::string& battle, const std::string& stamp) {
  std::vector<uint8_t> bytes;
  if (plat::ReadWholeFile(battle, &bytes, kBattleSaveFileLimit) && StampLine(bytes) == stamp) return true;
  const std::string kept = KeptBattleName(battle);
  if (!plat::ReadWholeFile(kept, &bytes, kBattleSaveFileLimit) || StampLine(bytes) != stamp) return false;
  if (!plat::WriteWholeFile(battle, bytes.data(), bytes.size())) return false;
  Log("slg save restored from the save before");
  return true;
}

// A text save read and checked, apart from the live state.
struct TextSave {
  int32_t version = 0;
  char szCurrent[kMacroNameBytes] = {};
  char szPrevious[kMacroNameBytes] = {};
  int16_t anVars[kMacroVarCount] = {};
  char szMap[kRpgMapNameBytes] = {};
  RpgNpc npcs[kSavedNpcs] = {};
  int32_t party[kPartySlots] = {};
  bool hasVolumes = false;
  int32_t music = 0, voice = 0;
  bool hasMusic = false;
  std::string musicName;
  std::string stamp;  // empty: the file has none
};

// The lines after the version line, by version.
size_t LinesAfterVersion(int32_t version) {
  const size_t base = 2 + kMacroVarCount + 1 + kSavedNpcs * kRpgNpcWords + kPartySlots;
  switch (version) {
    case 0: return base;
    case 1: return base + 1;
    case 2: return base + 3;
    case 3: return 2 + base + 3;
    default: return 2 + kPartySlots + base + 3;
  }
}

bool CopyName(const std::string& line, char* out, size_t size) {
  if (line.size() >= size) return false;
  std::memcpy(out, line.c_str(), line.size() + 1);
  return true;
}

// A character's words held to the places the game can draw (clamp_kinds.h): its cells, home and
// target, its wander radius and its sprite set number (which the run and wait sets add to).
void HoldNpc(RpgNpc* npc) {
  for (int32_t* word : {&npc->nSpriteSet, &npc->nHomeX, &npc->nHomeY, &npc->nWanderRadius, &npc->nCellX, &npc->nCellY,
                        &npc->nTargetX, &npc->nTargetY}) {
    *word = fnClamp(GameClampKind::kCell, *word);
  }
}

// False with the debug line already written.
bool ParseTextSave(int32_t slot, TextSave* save) {
  char name[64];
  fnTextSaveName(slot, name, sizeof name);
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(name, &bytes, kTextSaveFileLimit)) {
    Log("Load Game --Open file false!");
    return false;
  }
  std::vector<std::string> lines;
  const bool split = SplitLines(bytes, &lines);
  const int32_t version = lines.empty() ? 0 : Number(lines[0]);
  if (lines.empty() || version < 0 || version > 4) {
    Log("Save Game Data Error!");
    return false;
  }
  save->version = version;
  if (!split || lines.size() < 1 + LinesAfterVersion(version)) {
    Log("Save Game Data Error!");
    return false;
  }
  size_t at = 1;
  if (version >= 3) at += 2;            // date and time
  if (version == 4) at += kPartySlots;  // the first party block is not used
  bool ok = CopyName(lines[at++], save->szCurrent, sizeof save->szCurrent);
  ok = CopyName(lines[at++], save->szPrevious, sizeof save->szPrevious) && ok;
  for (int16_t& v : save->anVars) v = static_cast<int16_t>(Number(lines[at++]));
  ok = CopyName(lines[at++], save->szMap, sizeof save->szMap) && ok;
  for (RpgNpc& npc : save->npcs) {
    int32_t words[kRpgNpcWords];
    for (int32_t& w : words) w = Number(lines[at++]);
    fnRpgNpcFromWords(words, &npc);
    HoldNpc(&npc);
  }
  for (int32_t& m : save->party) m = Number(lines[at++]);
  if (version >= 2) {
    save->hasVolumes = true;
    save->music = fnClamp(GameClampKind::kVolume, Number(lines[at++]));
    save->voice = fnClamp(GameClampKind::kVolume, Number(lines[at++]));
  }
  if (version >= 1) {
    save->hasMusic = true;
    save->musicName = lines[at++];
  }
  if (version == 4 && at < lines.size() && lines[at].rfind(kStampPrefix, 0) == 0) save->stamp = lines[at];
  char mapFile[kRpgMapNameBytes + 16];
  std::snprintf(mapFile, sizeof mapFile, "map\\rpg\\%s.map", save->szMap);
  if (!ok || !plat::FileExists(mapFile)) {
    Log("Save Game Data Error!");
    return false;
  }
  const std::string battle = fnBattleSaveName(slot);
  if (!save->stamp.empty() && !battle.empty() && !BattleSaveFits(battle, save->stamp)) {
    Log("Save Game Data Error!");
    return false;
  }
  return true;
}

void SetVolumeKnob(const char* knob, int32_t volume) {
  char x[kMenuNumberTextSize] = {};
  std::snprintf(x, sizeof x, "%d", volume * 11 / 10);
  gMenuSystem.Command(knob, menu_cmd::kSetX, x);
}

void ApplyTextSave(const TextSave& save) {
  sGameFlow.bInGame = 1;
  sGameFlow.bLeaveMap = 0;
  sGameFlow.bScriptBusy = 0;
  sGameFlow.bTalkDone = 0;
  sGameFlow.bMenuOnly = 0;
  gMapCamera.nFollowNpc = 0;
  sGameFlow.szMusicName[0] = '\0';
  MacroHost& host = fnMacroHost();
  host.LoadShops("shop.ini");

  std::memcpy(gMacroVars.szCurrentFile, save.szCurrent, sizeof save.szCurrent);
  std::memcpy(gMacroVars.szPreviousFile, save.szPrevious, sizeof save.szPrevious);
  std::memcpy(gMacroVars.anVars, save.anVars, sizeof save.anVars);
  std::memcpy(gRpgNpcTableCopy, save.npcs, sizeof save.npcs);

  for (int32_t member = 1; member <= 6; ++member) host.RosterRemove(member);
  host.RosterRemove(0);
  for (int32_t m : save.party)
    if (m != -1) host.RosterAdd(m);

  fnFreeRpgMap();
  fnResetNpcTable();
  gMapAnims.Clear();
  if (!fnLoadRpgMap(save.szMap)) fnFatalError("MAP FILE ERROR!!!");
  sGameConfig.nMapMode = 0;
  std::memcpy(szRpgMapName, save.szMap, sizeof save.szMap);

  for (int32_t s = 0; s < kSavedNpcs; ++s) {
    if (gRpgNpcTableCopy[s].bSlotUsed != 1) continue;
    fnLoadNpcSprites(s, gRpgNpcTableCopy[s].nSpriteSet);
    if (gRpgNpcTable[s].bSlotUsed == 1) gRpgNpcTable[s] = gRpgNpcTableCopy[s];
  }

  if (save.hasVolumes) {
    gMusicVolume = save.music;
    SetVolumeKnob(kMusicKnob, gMusicVolume);
    gDebugOutput.LogValue("gMusicVolume", gMusicVolume, kFromProgram);
    gVoiceVolume = save.voice;
    SetVolumeKnob(kSoundKnob, gVoiceVolume);
    gDebugOutput.LogValue("gVoiceVolume", gVoiceVolume, kFromProgram);
  }
  if (save.hasMusic) {
    std::snprintf(sGameFlow.szMusicName, sizeof sGameFlow.szMusicName, "%s", save.musicName.c_str());
    if (save.version >= 2) Log(sGameFlow.szMusicName);
    fnPlayWav(sGameFlow.szMusicName, 1, kMusicChannel, nullptr);
  }
}

// The player is told of a save that failed, in a box captioned with the slot's text save.
void ShowSaveFailure(int32_t slot) {
  char name[64];
  fnTextSaveName(slot, name, sizeof name);
  plat::ShowMessageBox(g_hWnd, kSaveFailedText, name, plat::BoxButtons::kOk, plat::BoxIcon::kExclamation, false);
}

}  // namespace

void fnRemoveSaveLeftovers() {
  // The text and battle saves, the SRB saves, and the return point's copies beside it.
  for (const char* folder : {"save", "SAV", "MAP"}) plat::RemoveTemporaryFiles(folder);
}

std::string fnBattleSaveName(int32_t slot) {
  return gHooks.BattleSaveName != nullptr ? gHooks.BattleSaveName(slot) : std::string();
}

void fnSetTextSaveHooks(const TextSaveHooks& hooks) {
  gHooks.Save = hooks.Save ? hooks.Save : DefaultSlot;
  gHooks.Load = hooks.Load ? hooks.Load : DefaultSlot;
  gHooks.BattleSaveName = hooks.BattleSaveName;
}

std::vector<std::string> fnTextSaveLines(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute) {
  std::vector<std::string> out;
  char text[96];
  out.emplace_back("4");
  std::snprintf(text, sizeof text, "%d-%d-%d", year, month, day);
  out.emplace_back(text);
  std::snprintf(text, sizeof text, minute < 10 ? "%d:0%d" : "%d:%d", hour, minute);
  out.emplace_back(text);
  MacroHost& host = fnMacroHost();
  for (int32_t i = 1; i <= kPartySlots; ++i) out.push_back(std::to_string(host.RosterMember(i)));
  out.emplace_back(gMacroVars.szCurrentFile, strnlen(gMacroVars.szCurrentFile, kMacroNameBytes));
  out.emplace_back(gMacroVars.szPreviousFile, strnlen(gMacroVars.szPreviousFile, kMacroNameBytes));
  for (int16_t v : gMacroVars.anVars) out.push_back(std::to_string(v));
  out.emplace_back(szRpgMapName, strnlen(szRpgMapName, kRpgMapNameBytes));
  for (int32_t s = 0; s < kSavedNpcs; ++s) {
    int32_t words[kRpgNpcWords];
    fnRpgNpcToWords(gRpgNpcTable[s], words);
    for (int32_t w : words) out.push_back(std::to_string(w));
  }
  for (int32_t i = 1; i <= kPartySlots; ++i) out.push_back(std::to_string(host.RosterMember(i)));
  out.push_back(std::to_string(gMusicVolume));
  out.push_back(std::to_string(gVoiceVolume));
  out.emplace_back(sGameFlow.szMusicName, strnlen(sGameFlow.szMusicName, sizeof sGameFlow.szMusicName));
  return out;
}

bool fnSaveGame(int32_t slot) {
  fnRemoveSaveLeftovers();
  // The battle library's file as it is before the save: put back when the text save fails, and
  // kept beside it until the text save is written, so that a save cut off between the two files
  // leaves the pair before it whole.
  const std::string battle = fnBattleSaveName(slot);
  std::vector<uint8_t> battleBefore;
  const bool battleExisted = !battle.empty() && plat::ReadWholeFile(battle, &battleBefore, kBattleSaveFileLimit);
  if (battleExisted && !plat::WriteWholeFile(KeptBattleName(battle), battleBefore.data(), battleBefore.size())) {
    Log("Load Game Error!");
    ShowSaveFailure(slot);
    return false;
  }
  if (!gHooks.Save(slot)) {
    Log("slg save false!");
    if (!battle.empty()) plat::RemoveFile(KeptBattleName(battle));
    ShowSaveFailure(slot);
    return false;
  }
  std::vector<uint8_t> battleAfter;
  const bool stamped = !battle.empty() && plat::ReadWholeFile(battle, &battleAfter, kBattleSaveFileLimit);
  const plat::LocalTime now = plat::CurrentLocalTime();
  std::string text;
  for (const std::string& line : fnTextSaveLines(now.year, now.month, now.day, now.hour, now.minute))
    text += line + "\r\n";
  if (stamped) text += StampLine(battleAfter) + "\r\n";
  char name[64];
  fnTextSaveName(slot, name, sizeof name);
  if (!plat::WriteWholeFile(name, text.data(), text.size())) {
    Log("Load Game Error!");
    if (!battle.empty()) {
      const bool restored = battleExisted ? plat::WriteWholeFile(battle, battleBefore.data(), battleBefore.size())
                                          : plat::RemoveFile(battle);
      if (!restored)
        Log("slg save restore false!");
      else
        plat::RemoveFile(KeptBattleName(battle));
    }
    ShowSaveFailure(slot);
    return false;
  }
  if (!battle.empty()) plat::RemoveFile(KeptBattleName(battle));
  return true;
}

bool fnLoadGame(int32_t slot) {
  char picture[64];
  std::snprintf(picture, sizeof picture, kLoadingPictureFormat, plat::Random() % kLoadingPictures);
  gMenuCanvas.DrawImage(0, 0, picture);
  fnPresentFrame(gFrameBuffer);

  auto save = std::make_unique<TextSave>();
  if (!ParseTextSave(slot, save.get())) return false;
  if (!gHooks.Load(slot)) {
    Log("slg load false!");
    return false;
  }
  ApplyTextSave(*save);
  return true;
}
