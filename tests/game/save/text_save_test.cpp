// The text save: the version-4 writer, the reader over versions 0 to 4, the failure table, and
// damaged files that change nothing.
#include "game/save/text_save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/shell/app_shell.h"
#include "engine/sound/sound_channels.h"
#include "engine/sound/sound_settings.h"
#include "engine/startup/debug_output.h"
#include "game/game_state.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_ops.h"
#include "game/rpg_map.h"
#include "game/save/save_records.h"
#include "game/save/srb_format.h"
#include "game/save/srb_save.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "save_world.h"
#include "tools/maps/map_writer.h"
#include "tools/maps/npc_writer.h"
#include "tools/saves/text_save_writer.h"
#include "tools/wav/wav_writer.h"

namespace {

using save_writers::TextSaveWriter;

// The roster as a list of ids (slots counted from 1).
class RosterHost : public MacroHost {
 public:
  bool RosterAdd(int32_t n) override {
    roster.push_back(n);
    return true;
  }
  bool RosterRemove(int32_t n) override {
    std::erase(roster, n);
    return true;
  }
  int32_t RosterMember(int32_t slot) override {
    return slot >= 1 && slot <= static_cast<int32_t>(roster.size()) ? roster[static_cast<size_t>(slot) - 1] : -1;
  }
  void LoadShops(const char*) override { ++shopLoads; }
  std::vector<int32_t> roster;
  int32_t shopLoads = 0;
};

bool gSlgResult = true;
bool SlgSlot(int32_t) { return gSlgResult; }

// A battle library standing in for the real one: its save of slot n is the file save\slgNN.sav
// holding gBattleBytes ("new" unless a test says otherwise); it refuses, writing nothing, when
// gSlgResult is false.
std::string gBattleBytes = "new";
std::string BattleName(int32_t slot) { return "save\\slg0" + std::to_string(slot) + ".sav"; }
bool BattleSave(int32_t slot) {
  return gSlgResult && plat::WriteWholeFile(BattleName(slot), gBattleBytes.data(), gBattleBytes.size());
}
// The same, killed once its file is written: the text save is never reached.
bool KilledBattleSave(int32_t slot) {
  BattleSave(slot);
  std::_Exit(9);
}

// The box of a failed save, "储存进度失败！" in GB2312.
constexpr const char* kSaveFailedBox = "\xB4\xA2\xB4\xE6\xBD\xF8\xB6\xC8\xCA\xA7\xB0\xDC\xA3\xA1";

class TextSaveTest : public save_tests::SaveTest {
 public:
  void SetUp() override {
    SaveTest::SetUp();
    std::filesystem::create_directories(folder_ + "/save");
    std::filesystem::create_directories(folder_ + "/map/rpg");
    map_writers::MapSource map;
    map.grid = {"....", "...."};
    map.tiles['.'] = map_writers::TileSpec{false, 0x07E0, 0x07E0, false};
    map.tileOrder.push_back('.');
    Write("map\\rpg\\town.map", map_writers::WriteMap(map).bytes);
    std::filesystem::create_directories(folder_ + "/npc/rpg");
    const auto set = map_writers::WriteNpcSet({}).bytes;
    for (const std::string& file : map_writers::NpcSetFileNames(1)) Write("npc\\rpg\\" + file, set);
    fnSetMacroHost(&host_);
    gSlgResult = true;
    gBattleBytes = "new";
    fnSetTextSaveHooks(TextSaveHooks{SlgSlot, SlgSlot});
    gDebugOutput = CDebugOutput{};
    gDebugOutput.SetOutput(true, false);
    gMusicVolume = 100;
    gVoiceVolume = 100;
    sGameFlow = GameFlowFlags{};
    szRpgMapName[0] = '\0';
  }
  void TearDown() override {
    fnFreeRpgMap();
    fnSetMacroHost(nullptr);
    fnSetTextSaveHooks(TextSaveHooks{nullptr, nullptr});
    gDebugOutput.SetOutput(false, false);
    gDebugOutput.bEnabled = 0;
    SaveTest::TearDown();
  }
  std::string ReadText(const std::string& relative_path) const {
    const std::vector<uint8_t> bytes = Read(relative_path);
    return std::string(bytes.begin(), bytes.end());
  }
  bool Logged(const std::string& text) const {
    for (int age = 0; age < CDebugOutput::kRingLines; ++age)
      if (std::string(gDebugOutput.RecentLine(age)).rfind(text, 0) == 0) return true;
    return false;
  }

 protected:
  RosterHost host_;
};

TEST_F(TextSaveTest, WriterLinesMatchTheNamedValues) {
  host_.roster = {0, 2};
  std::strcpy(gMacroVars.szCurrentFile, "town.mac");
  std::strcpy(gMacroVars.szPreviousFile, "Init.MAC");
  gMacroVars.anVars[5] = -3;
  std::strcpy(szRpgMapName, "town");
  gRpgNpcTable[0].bSlotUsed = 1;
  gRpgNpcTable[0].nCellX = 12;
  gRpgNpcTable[199].nTalkProc = 4;
  gRpgNpcTable[200].nTalkProc = 9;  // the run sets are not saved
  gMusicVolume = 50;
  gVoiceVolume = 60;
  std::strcpy(sGameFlow.szMusicName, "music\\x.wav");
  TextSaveWriter w(4);
  w.Date("2026-12-15").Time("9:05").Party(0, 0, 0).Party(0, 1, 2).Party(1, 0, 0).Party(1, 1, 2);
  w.CurrentMacro("town.mac").PreviousMacro("Init.MAC").Var(5, "-3").MapName("town");
  w.Npc(0, "bSlotUsed", 1).Npc(0, "nCellX", 12).Npc(199, "nTalkProc", 4);
  w.MusicVolume(50).VoiceVolume(60).MusicName("music\\x.wav");
  const std::vector<std::string> lines = fnTextSaveLines(2026, 12, 15, 9, 5);
  EXPECT_EQ(lines.size(), 6047u);
  EXPECT_EQ(lines, w.Lines());
  EXPECT_EQ(fnTextSaveLines(2026, 12, 15, 10, 30)[2], "10:30");

  // fnSaveGame writes the same lines, CR LF, at the clock's date.
  ASSERT_TRUE(fnSaveGame(1));
  const std::vector<uint8_t> file = Read("save/rpg_save_1.dat");
  const std::string text(file.begin(), file.end());
  const plat::LocalTime now = plat::CurrentLocalTime();
  char date[32];
  std::snprintf(date, sizeof date, "%d-%d-%d", now.year, now.month, now.day);
  char time[32];
  std::snprintf(time, sizeof time, now.minute < 10 ? "%d:0%d" : "%d:%d", now.hour, now.minute);
  EXPECT_EQ(text, TextSaveWriter(w).Date(date).Time(time).Text(true));
}

struct VersionCase {
  int32_t version;
  bool volumes;
  bool music;
};

// Versions 1 to 4 hold the music's name, which then plays looping on the music channel (3);
// versions 2 to 4 also write it to the debug log.
TEST_F(TextSaveTest, ReaderTableOverVersionsZeroToFour) {
  const int32_t wasActive = bActive;
  bActive = 1;
  ASSERT_EQ(fnInitDirectSound(), 1);
  std::filesystem::create_directories(folder_ + "/music");
  Write("music\\x.wav", wav_writer::WriteWav(wav_writer::ToneSpec(300)).bytes);
  for (const VersionCase c :
       {VersionCase{0, false, false}, {1, false, true}, {2, true, true}, {3, true, true}, {4, true, true}}) {
    SCOPED_TRACE(c.version);
    fnReleaseAllChannels();
    gDebugOutput = CDebugOutput{};
    gDebugOutput.SetOutput(true, false);
    host_.roster = {0, 1, 3};
    gMusicVolume = gVoiceVolume = 100;
    gRpgNpcTable[0] = RpgNpc{};
    TextSaveWriter w(c.version);
    w.CurrentMacro("town.mac").PreviousMacro("Init.MAC").MapName("town");
    w.Var(5, "40000").Var(6, "abc").Var(7, "-12");
    w.Npc(0, "bSlotUsed", 1).Npc(0, "nSpriteSet", 1).Npc(0, "nCellX", 2).Npc(0, "nCellY", 1).Npc(0, "nFacing", 3);
    w.Party(1, 0, 0).Party(1, 1, -1).Party(1, 2, 4);
    if (c.version == 4) w.Party(0, 0, 6).Party(0, 1, 5);
    w.MusicVolume(50).VoiceVolume(30).MusicName("music\\x.wav");
    WriteText("save\\rpg_save_2.dat", w.Text(c.version % 2 == 0));
    ASSERT_TRUE(fnLoadGame(2));
    EXPECT_EQ(sGameFlow.bInGame, 1);
    EXPECT_STREQ(gMacroVars.szCurrentFile, "town.mac");
    EXPECT_STREQ(gMacroVars.szPreviousFile, "Init.MAC");
    EXPECT_EQ(gMacroVars.anVars[5], -25536);
    EXPECT_EQ(gMacroVars.anVars[6], 0);
    EXPECT_EQ(gMacroVars.anVars[7], -12);
    EXPECT_STREQ(szRpgMapName, "town");
    EXPECT_EQ(sGameConfig.nMapMode, 0);
    EXPECT_EQ(host_.roster, (std::vector<int32_t>{0, 4}));  // -1 adds nobody; the first block is not used
    EXPECT_EQ(gRpgNpcTableCopy[0].nCellX, 2);
    EXPECT_EQ(gRpgNpcTable[0].nCellX, 2);
    EXPECT_EQ(gRpgNpcTable[0].nFacing, 3);
    EXPECT_EQ(gMusicVolume, c.volumes ? 50 : 100);
    EXPECT_EQ(gVoiceVolume, c.volumes ? 30 : 100);
    EXPECT_STREQ(sGameFlow.szMusicName, c.music ? "music\\x.wav" : "");
    const plat::SoundStatus music = plat::GetSoundStatus(lpSoundChannels.aBuffers[kMusicChannel]);
    EXPECT_EQ(music.playing, c.music);
    EXPECT_EQ(music.looping, c.music);
    EXPECT_EQ(Logged("music\\x.wav"), c.version >= 2);
  }
  fnReleaseSound();
  bActive = wasActive;
  WriteText("save\\rpg_save_2.dat", TextSaveWriter(4).Version("5").MapName("town").Text());
  sGameFlow.bInGame = 0;
  EXPECT_FALSE(fnLoadGame(2));
  EXPECT_TRUE(Logged("Save Game Data Error!"));
  EXPECT_EQ(sGameFlow.bInGame, 0);
}

struct Failure {
  const char* what;
  const char* logged;
  std::string file;  // empty: no file
  bool slg = true;
};

TEST_F(TextSaveTest, FailuresChangeNothingAndLogTheirLine) {
  const TextSaveWriter good = TextSaveWriter(4).MapName("town").CurrentMacro("town.mac");
  const Failure cases[] = {
      {"missing file", "Load Game --Open file false!", ""},
      {"battle library's load", "slg load false!", good.Text(), false},
      {"version 5", "Save Game Data Error!", TextSaveWriter(4).Version("5").MapName("town").Text()},
      {"cut file", "Save Game Data Error!", TextSaveWriter(good).Cut(6046).Text()},
      {"cut in the variables", "Save Game Data Error!", TextSaveWriter(good).Cut(500).Text()},
      {"1500-byte line", "Save Game Data Error!", TextSaveWriter(good).Var(3, std::string(1500, '7')).Text()},
      {"64-byte name", "Save Game Data Error!", TextSaveWriter(good).CurrentMacro(std::string(64, 'a')).Text()},
      {"missing map", "Save Game Data Error!", TextSaveWriter(good).MapName("nowhere").Text()},
  };
  host_.roster = {0};
  std::strcpy(gMacroVars.szCurrentFile, "now.mac");
  std::strcpy(szRpgMapName, "before");
  gMusicVolume = 77;
  const std::vector<uint8_t> before = save_tests::SnapshotRecords();
  for (const Failure& f : cases) {
    SCOPED_TRACE(f.what);
    std::filesystem::remove(folder_ + "/save/rpg_save_0.dat");
    if (!f.file.empty()) WriteText("save\\rpg_save_0.dat", f.file);
    gSlgResult = f.slg;
    EXPECT_FALSE(fnLoadGame(0));
    EXPECT_TRUE(Logged(f.logged));
    EXPECT_EQ(sGameFlow.bInGame, 0);
    EXPECT_EQ(save_tests::SnapshotRecords(), before);
    EXPECT_EQ(host_.roster, std::vector<int32_t>{0});
    EXPECT_STREQ(szRpgMapName, "before");
    EXPECT_EQ(gMusicVolume, 77);
    EXPECT_EQ(host_.shopLoads, 0);
  }
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

// The text save is read whole up to its bound, 4 MiB: a good save with lines after its own (which
// no reader looks at) loads at exactly the bound, and one byte more is refused before it is read,
// changing nothing.
TEST_F(TextSaveTest, ATextSaveIsReadUpToItsBound) {
  const std::string good = TextSaveWriter(4).MapName("town").CurrentMacro("town.mac").Text();
  ASSERT_LT(good.size(), kTextSaveFileLimit);
  std::string bounded = good;
  const std::string padding = std::string(999, 'x') + "\n";
  while (bounded.size() + padding.size() < kTextSaveFileLimit) bounded += padding;
  bounded += std::string(kTextSaveFileLimit - bounded.size() - 1, 'x') + "\n";
  ASSERT_EQ(bounded.size(), kTextSaveFileLimit);
  struct Case {
    const char* what;
    std::string file;
    bool loads;
  };
  const Case cases[] = {
      {"at the bound", bounded, true},
      {"a byte over it", bounded + "x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText("save\\rpg_save_1.dat", c.file);
    std::strcpy(gMacroVars.szCurrentFile, "now.mac");
    sGameFlow.bInGame = 0;
    EXPECT_EQ(fnLoadGame(1), c.loads);
    EXPECT_STREQ(gMacroVars.szCurrentFile, c.loads ? "town.mac" : "now.mac");
    EXPECT_EQ(sGameFlow.bInGame, c.loads ? 1 : 0);
    if (!c.loads) {
      EXPECT_TRUE(Logged("Load Game --Open file false!"));
    }
  }
}

// A save that fails logs its line, tells the player in a box captioned with the slot's text save,
// and leaves the slot's two files as they were: the battle library refusing, every write failing
// (a full disk, a read-only folder), the text save's name taken by a folder, the text save's write
// failing after the battle save was written (the third write: the battle save kept, the battle
// save, the text save).
TEST_F(TextSaveTest, SaveFailuresTellThePlayerAndKeepTheOldPair) {
  struct Case {
    const char* what;
    const char* logged;
    bool slg;
    int failingWrite;  // -1 none, 0 every write, n the n-th
    bool textIsFolder;
  };
  const Case cases[] = {
      {"the battle library refuses", "slg save false!     (From program)", false, -1, false},
      {"every write fails", "Load Game Error!     (From program)", true, 0, false},
      {"a folder in the text save's place", "Load Game Error!     (From program)", true, -1, true},
      {"the text save's write fails", "Load Game Error!     (From program)", true, 3, false},
  };
  fnSetTextSaveHooks(TextSaveHooks{BattleSave, SlgSlot, BattleName});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder_ + "/save");
    std::filesystem::create_directories(folder_ + "/save");
    plat::headless::Reset();
    plat::SetDataFolder(folder_);
    if (c.textIsFolder) {
      std::filesystem::create_directories(folder_ + "/save/rpg_save_3.dat");
    } else {
      WriteText("save\\rpg_save_3.dat", "old text");
    }
    WriteText(BattleName(3), "old");
    gSlgResult = c.slg;
    if (c.failingWrite >= 0) plat::headless::InjectFault(plat::headless::Fault::kFileWrite, c.failingWrite);
    EXPECT_FALSE(fnSaveGame(3));
    plat::headless::ClearFaults();
    EXPECT_TRUE(Logged(c.logged));
    ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].text, kSaveFailedBox);
    EXPECT_EQ(plat::headless::MessageBoxes()[0].caption, "save\\rpg_save_3.dat");
    EXPECT_EQ(ReadText("save/slg03.sav"), "old");
    if (!c.textIsFolder) {
      EXPECT_EQ(ReadText("save/rpg_save_3.dat"), "old text");
    }
    EXPECT_FALSE(Exists("save/slg03.sav.old"));
  }
}

// A slot changes whole or not at all: when the text save cannot be written after the battle
// library saved, the battle save is put back as it was (removed when there was none). Either
// way no kept copy of the battle save before is left beside it.
TEST_F(TextSaveTest, AFailedTextSaveLeavesTheBattleSaveAsItWas) {
  struct Case {
    const char* what;
    const char* oldBattle;    // null: no battle save before
    bool textFails;           // the text save's name is taken by a folder
    const char* battleAfter;  // null: no battle save after
  };
  const Case cases[] = {
      {"an old pair, the text save fails", "old", true, "old"},
      {"no battle save before, the text save fails", nullptr, true, nullptr},
      {"an old pair, both saved", "old", false, "new"},
      {"no battle save before, both saved", nullptr, false, "new"},
  };
  fnSetTextSaveHooks(TextSaveHooks{BattleSave, SlgSlot, BattleName});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder_ + "/save");
    std::filesystem::create_directories(folder_ + "/save");
    if (c.oldBattle != nullptr) WriteText(BattleName(2), c.oldBattle);
    if (c.textFails) std::filesystem::create_directories(folder_ + "/save/rpg_save_2.dat");
    EXPECT_EQ(fnSaveGame(2), !c.textFails);
    const bool battleExists = std::filesystem::is_regular_file(folder_ + "/save/slg02.sav");
    ASSERT_EQ(battleExists, c.battleAfter != nullptr);
    if (battleExists) {
      const std::vector<uint8_t> bytes = Read("save/slg02.sav");
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.battleAfter);
    }
    EXPECT_EQ(std::filesystem::is_regular_file(folder_ + "/save/rpg_save_2.dat"), !c.textFails);
    EXPECT_FALSE(Exists("save/slg02.sav.old"));
    if (c.textFails) {
      EXPECT_TRUE(Logged("Load Game Error!     (From program)"));
    }
  }
}

TEST_F(TextSaveTest, LineReaderTakesLfAndCrLf) {
  WriteText("save\\lines.dat", "12abc\r\nname\n\r\n" + std::string(1500, 'x') + "\nlast");
  FILE* file = plat::OpenStream("save\\lines.dat", "rb");
  ASSERT_NE(file, nullptr);
  char line[kSaveLineBytes];
  ASSERT_TRUE(fnReadSaveLine(file, line));
  EXPECT_STREQ(line, "12abc");
  ASSERT_TRUE(fnReadSaveLine(file, line));
  EXPECT_STREQ(line, "name");
  ASSERT_TRUE(fnReadSaveLine(file, line));
  EXPECT_STREQ(line, "");
  ASSERT_TRUE(fnReadSaveLine(file, line));
  EXPECT_EQ(std::strlen(line), 1023u);
  ASSERT_TRUE(fnReadSaveLine(file, line));
  EXPECT_STREQ(line, "last");
  EXPECT_FALSE(fnReadSaveLine(file, line));
  std::fclose(file);
}

// A whole game state saved by both writers, everything reset, loaded by both readers: each format
// brings back what it holds (the text save the script state, map, characters, roster, volumes and
// music; the SRB also the view state and the card party).
TEST_F(TextSaveTest, WholeStateRoundTripThroughBothSaves) {
  std::strcpy(gMacroVars.szCurrentFile, "town.mac");
  std::strcpy(gMacroVars.szPreviousFile, "Init.MAC");
  gMacroVars.anVars[0] = 3;
  gMacroVars.anVars[1023] = -32768;
  std::strcpy(szRpgMapName, "town");
  ASSERT_TRUE(fnLoadNpcSprites(0, 1));
  gRpgNpcTable[0].nCellX = 2;
  gRpgNpcTable[0].nCellY = 1;
  gRpgNpcTable[0].nFacing = 6;
  host_.roster = {0, 2};
  gMusicVolume = 40;
  gVoiceVolume = 90;
  std::strcpy(sGameFlow.szMusicName, "music\\town.wav");
  std::strcpy(sGameConfig.szMapFile, "map\\rpg\\town.map");
  sGameConfig.nMapStartX = 3;
  sGameConfig.bHarder = 1;
  std::vector<uint8_t> party(kSrbCardPartyBytes, 0);
  party[180744] = 1;
  fnSrbCardPartyHooks().Apply(party.data(), party.size());
  const MacroVars vars = gMacroVars;
  const RpgNpc leader = gRpgNpcTable[0];
  GameConfig config = sGameConfig;

  ASSERT_TRUE(fnSaveGame(0));
  ASSERT_TRUE(fnSaveSrb(0, nullptr));
  save_tests::ResetRecords();
  fnFreeRpgMap();
  host_.roster.clear();
  gMusicVolume = gVoiceVolume = 100;
  sGameFlow = GameFlowFlags{};
  szRpgMapName[0] = '\0';

  ASSERT_TRUE(fnLoadGame(0));
  EXPECT_EQ(0, std::memcmp(&gMacroVars, &vars, sizeof vars));
  EXPECT_EQ(0, std::memcmp(&gRpgNpcTable[0], &leader, sizeof leader));
  EXPECT_EQ(host_.roster, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(gMusicVolume, 40);
  EXPECT_EQ(gVoiceVolume, 90);
  EXPECT_STREQ(sGameFlow.szMusicName, "music\\town.wav");
  EXPECT_STREQ(szRpgMapName, "town");
  EXPECT_EQ(sGameFlow.bInGame, 1);

  ASSERT_TRUE(fnLoadSrb(0));
  EXPECT_EQ(0, std::memcmp(&gMacroVars, &vars, sizeof vars));
  EXPECT_EQ(0, std::memcmp(&gRpgNpcTable[0], &leader, sizeof leader));
  EXPECT_EQ(0, std::memcmp(&sGameConfig, &config, sizeof config));
  EXPECT_EQ(fnSrbCardPartyHooks().ToBytes(), party);
}

// A save killed between its two files (after the battle save, before the text save) leaves a new
// battle save beside the old text save. The text save's stamp names the battle save it was
// written with, so the torn slot is never loaded as one: with the battle save before kept beside
// it, the pair before is put back and loads; without it the load is refused and nothing changes.
TEST_F(TextSaveTest, ASaveKilledBetweenItsTwoFilesNeverLoadsTorn) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "the battle save before kept" : "the battle save before lost");
    std::filesystem::remove_all(folder_ + "/save");
    std::filesystem::create_directories(folder_ + "/save");
    fnSetTextSaveHooks(TextSaveHooks{BattleSave, SlgSlot, BattleName});
    host_.roster = {0, 2};
    std::strcpy(szRpgMapName, "town");
    std::strcpy(gMacroVars.szCurrentFile, "before.mac");
    gBattleBytes = "old";
    ASSERT_TRUE(fnSaveGame(2));
    const std::string textBefore = ReadText("save/rpg_save_2.dat");
    EXPECT_FALSE(Exists("save/slg02.sav.old"));

    std::strcpy(gMacroVars.szCurrentFile, "after.mac");
    gBattleBytes = "new";
    EXPECT_EXIT(
        {
          fnSetTextSaveHooks(TextSaveHooks{KilledBattleSave, SlgSlot, BattleName});
          fnSaveGame(2);
        },
        ::testing::ExitedWithCode(9), "");
    ASSERT_EQ(ReadText("save/slg02.sav"), "new");
    ASSERT_EQ(ReadText("save/rpg_save_2.dat"), textBefore);
    if (!kept) std::filesystem::remove(folder_ + "/save/slg02.sav.old");

    std::strcpy(gMacroVars.szCurrentFile, "now.mac");
    host_.roster = {0};
    sGameFlow = GameFlowFlags{};
    const std::vector<uint8_t> before = save_tests::SnapshotRecords();
    EXPECT_EQ(fnLoadGame(2), kept);
    if (kept) {
      EXPECT_STREQ(gMacroVars.szCurrentFile, "before.mac");
      EXPECT_EQ(host_.roster, (std::vector<int32_t>{0, 2}));
      EXPECT_EQ(ReadText("save/slg02.sav"), "old");
    } else {
      EXPECT_TRUE(Logged("Save Game Data Error!"));
      EXPECT_EQ(save_tests::SnapshotRecords(), before);
      EXPECT_EQ(host_.roster, std::vector<int32_t>{0});
      EXPECT_EQ(sGameFlow.bInGame, 0);
      EXPECT_EQ(ReadText("save/slg02.sav"), "new");
    }
  }
}

// The stamp ties the text save to its own battle save: a pair whose battle save was replaced by
// another slot's (or changed in any byte) is refused, also when a kept copy of a battle save
// lies beside it that does not fit the stamp either (the kept copy is not put in its place); a
// text save without a stamp is not checked.
TEST_F(TextSaveTest, ATextSaveLoadsOnlyWithTheBattleSaveItWasWrittenWith) {
  fnSetTextSaveHooks(TextSaveHooks{BattleSave, SlgSlot, BattleName});
  std::strcpy(szRpgMapName, "town");
  gBattleBytes = "slot one";
  ASSERT_TRUE(fnSaveGame(1));
  gBattleBytes = "slot two";
  ASSERT_TRUE(fnSaveGame(2));
  ASSERT_TRUE(fnLoadGame(2));
  WriteText(BattleName(2), "slot one");
  EXPECT_FALSE(fnLoadGame(2));
  EXPECT_TRUE(Logged("Save Game Data Error!"));
  WriteText(BattleName(2), "slot twO");
  EXPECT_FALSE(fnLoadGame(2));
  WriteText(BattleName(2) + ".old", "slot one");
  sGameFlow.bInGame = 0;
  EXPECT_FALSE(fnLoadGame(2));
  EXPECT_EQ(sGameFlow.bInGame, 0);
  EXPECT_EQ(ReadText("save/slg02.sav"), "slot twO");
  EXPECT_EQ(ReadText("save/slg02.sav.old"), "slot one");
  ASSERT_TRUE(fnLoadGame(1));
  WriteText("save\\rpg_save_2.dat", TextSaveWriter(4).MapName("town").Text());
  EXPECT_TRUE(fnLoadGame(2));
}

// What a write cut short leaves (the target's name, ".part" and six characters) is removed by the
// next save, in save\, SAV\ and the return point's MAP\, and by the start-up's sweep; other files
// stay, and the folders below MAP\ (the maps') are not looked into.
TEST_F(TextSaveTest, LeftoversOfKilledWritesGoAtTheNextSave) {
  struct Leftover {
    const char* path;
    bool removed;
  };
  const Leftover files[] = {
      {"save/rpg_save_1.dat.partAb12Cd", true},  {"save/slg01.sav.partXXXXXX", true},
      {"SAV/SAV000.SRB.partq9Z0rT", true},       {"save/notes.part", false},
      {"save/rpg_save_1.dat.partial", false},    {"SAV/SAV001.SRB", false},
      {"MAP/MagicDoor000.MAP.part3xYz7Q", true}, {"MAP/MagicDoor.map.partAAAAAA", true},
      {"MAP/MagicDoor001.MAP", false},           {"MAP/rpg/town.map.partAb12Cd", false},
  };
  std::filesystem::create_directories(folder_ + "/SAV");
  std::filesystem::create_directories(folder_ + "/MAP/rpg");
  for (const auto run : {+[] { return fnSaveGame(1); },
                         +[] {
                           fnRemoveSaveLeftovers();
                           return true;
                         }}) {
    for (const Leftover& f : files) WriteText(f.path, "x");
    EXPECT_TRUE(run());
    for (const Leftover& f : files) EXPECT_EQ(Exists(f.path), !f.removed) << f.path;
  }
}

// Held to what the game can draw (clamp_kinds.h): a character's place and sprite set, and the
// volumes (percentages); the slider's X is then the volume's 11/10.
TEST_F(TextSaveTest, OutOfRangeWordsAreHeld) {
  gRpgNpcTable[0].bSlotUsed = 1;
  TextSaveWriter w(4);
  w.MapName("town").Npc(0, "bSlotUsed", 1).Npc(0, "nCellY", 2147483647).Npc(0, "nCellX", -2147483647);
  w.Npc(0, "nSpriteSet", 2147483647).Npc(0, "nHomeX", 2147483647).Npc(0, "nWanderRadius", 2147483647);
  w.Npc(0, "nTargetY", -2147483647).Npc(0, "nTalkProc", 2147483647);
  w.MusicVolume(2147483647).VoiceVolume(-5);
  WriteText("save\\rpg_save_0.dat", w.Text());
  ASSERT_TRUE(fnLoadGame(0));
  const RpgNpc& n = gRpgNpcTableCopy[0];
  EXPECT_EQ(n.nCellY, 2097152);
  EXPECT_EQ(n.nCellX, -2097152);
  EXPECT_EQ(n.nSpriteSet, 2097152);
  EXPECT_EQ(n.nHomeX, 2097152);
  EXPECT_EQ(n.nWanderRadius, 2097152);
  EXPECT_EQ(n.nTargetY, -2097152);
  EXPECT_EQ(n.nTalkProc, 2147483647);  // a number, not a place
  EXPECT_EQ(gMusicVolume, 100);
  EXPECT_EQ(gVoiceVolume, 0);
}

// The load empties the whole roster, members 0 to 6, before it adds the saved party.
TEST_F(TextSaveTest, LoadEmptiesEveryRosterSlot) {
  host_.roster = {0, 1, 2, 3, 4, 5, 6};
  WriteText("save\\rpg_save_0.dat",
            TextSaveWriter(4).MapName("town").Party(1, 0, 3).Party(1, 1, -1).Party(1, 2, 1).Text());
  ASSERT_TRUE(fnLoadGame(0));
  EXPECT_EQ(host_.roster, (std::vector<int32_t>{3, 1}));
}

}  // namespace
