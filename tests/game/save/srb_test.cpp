// The SRB file: its layout byte for byte, the writer's whole-file write, the reader's checks before
// it changes anything, the case-insensitive paths and the return point that travels with a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "game/save/save_records.h"
#include "game/save/srb_format.h"
#include "game/save/srb_save.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "save_world.h"
#include "tools/saves/srb_writer.h"

namespace {

using save_tests::SaveTest;
using save_writers::MagicDoorWriter;
using save_writers::SrbWriter;

std::vector<uint16_t> TestThumbnail() {
  std::vector<uint16_t> pixels(284 * 330);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 7 + 1);
  return pixels;
}

std::vector<uint8_t> TestCardParty() {
  std::vector<uint8_t> block(save_writers::kCardPartySize, 0);
  block[180744] = 1;  // bPresent[0]
  block[180776] = 2;  // nBattleOrder[0]
  block[180792] = 3;  // nChosen
  block.back() = 0x5A;
  return block;
}

// A game state with a distinct value in every block, and the same state described to the writer.
void SetTestState() {
  gMacroVars.anVars[5] = -7;
  gMacroVars.anVars[1023] = 30000;
  std::strcpy(gMacroVars.szCurrentFile, "town.mac");
  std::strcpy(gMacroVars.szPreviousFile, "start.mac");
  std::strcpy(sGameConfig.szMapFile, "map\\rpg\\town.map");
  sGameConfig.nMapMode = 1;
  sGameConfig.nMapStartX = 12;
  sGameConfig.nSceneX = -40;
  sGameConfig.nMapStartY = 99;
  gRpgNpcTable[0].bSlotUsed = 1;
  gRpgNpcTable[0].nCellX = 30;
  gRpgNpcTable[0].nCellY = 41;
  gRpgNpcTable[0].nFacing = 3;
  gRpgNpcTable[0].nWaitVariant = -1;
  gRpgNpcTable[7].bSlotUsed = 1;
  gRpgNpcTable[7].nSpriteSet = 9;
  gRpgNpcTable[254].nUnused = -2;
  sGameConfigCopy.nBattleLost = 1;
  gRpgNpcTableCopy[2].nTalkProc = 5;
  const std::vector<uint8_t> party = TestCardParty();
  fnSrbCardPartyHooks().Apply(party.data(), party.size());
}

SrbWriter TestStateFile(uint32_t time) {
  SrbWriter w;
  w.Time(time).Thumbnail(284, 330, TestThumbnail()).CardParty(TestCardParty());
  w.Var(5, -7).Var(1023, 30000).CurrentMacro("town.mac").PreviousMacro("start.mac");
  w.ConfigText("szMapFile", "map\\rpg\\town.map").Config("nMapMode", 1).Config("nMapStartX", 12);
  w.Config("nSceneX", -40).Config("nMapStartY", 99);
  w.Npc(0, "bSlotUsed", 1).Npc(0, "nCellX", 30).Npc(0, "nCellY", 41).Npc(0, "nFacing", 3);
  w.Npc(0, "nWaitVariant", -1).Npc(7, "bSlotUsed", 1).Npc(7, "nSpriteSet", 9).Npc(254, "nUnused", -2);
  w.ConfigCopy("nBattleLost", 1).NpcCopy(2, "nTalkProc", 5);
  return w;
}

TEST_F(SaveTest, WrittenFileMatchesTheLayoutAtEveryOffset) {
  SetTestState();
  const std::vector<uint16_t> thumb = TestThumbnail();
  ASSERT_TRUE(fnSaveSrb(0, thumb.data()));
  const std::vector<uint8_t> file = Read("SAV/SAV000.SRB");
  ASSERT_EQ(file.size(), 438974u);
  const uint32_t now = static_cast<uint32_t>(plat::CurrentUnixTime());
  EXPECT_EQ(file, TestStateFile(now).Bytes());
  // A few fields worked by hand from the table.
  EXPECT_EQ(0, std::memcmp(file.data(), "SRB\0\x20\0\x01\0DeduzAz\0", 16));
  EXPECT_EQ(file[76], 284 & 0xFF);
  EXPECT_EQ(file[77], 284 >> 8);
  EXPECT_EQ(file[78], 330 & 0xFF);
  EXPECT_EQ(file[80], 1);               // pixel 0 = 1
  EXPECT_EQ(file[187518 + 180792], 3);  // nChosen of the card party
  EXPECT_EQ(file[384910 + 10], 0xF9);   // variable 5 = -7
  EXPECT_EQ(0, std::memcmp(&file[384910 + 2048], "town.mac", 9));
  EXPECT_EQ(file[387086 + 416], 1);       // nMapMode
  EXPECT_EQ(file[387530 + 56], 30);       // leader nCellX, word 14
  EXPECT_EQ(file[413030], 1);             // copy's nBattleLost
  EXPECT_EQ(file[413474 + 200 + 92], 5);  // copy slot 2 nTalkProc, word 23
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(SaveTest, RoundTripRestoresEveryBlockOverActiveSlots) {
  SetTestState();
  ASSERT_TRUE(fnSaveSrb(1, TestThumbnail().data()));
  const std::vector<uint8_t> saved = save_tests::SnapshotRecords();
  save_tests::ResetRecords();
  // Slot 0 and 7 active now; slot 254 is not, so it keeps its present contents.
  gRpgNpcTable[0].bSlotUsed = 1;
  gRpgNpcTable[7].bSlotUsed = 1;
  gRpgNpcTable[254].nUnused = 77;
  ASSERT_TRUE(fnLoadSrb(1));
  EXPECT_EQ(gRpgNpcTable[254].nUnused, 77);
  gRpgNpcTable[254].nUnused = -2;
  EXPECT_EQ(save_tests::SnapshotRecords(), saved);
}

TEST_F(SaveTest, ThumbnailReadHasItsLastPixelZeroAndOtherSizesShowNone) {
  const std::vector<uint8_t> file = SrbWriter().Thumbnail(284, 330, TestThumbnail()).Bytes();
  SrbThumbnail t;
  ASSERT_TRUE(fnSrbThumbFromBytes(file.data() + kSrbThumbAt, &t));
  EXPECT_EQ(t.pixels.size(), 284u * 330u);
  EXPECT_EQ(t.pixels[0], 1);
  EXPECT_EQ(t.pixels[93718], static_cast<uint16_t>(93718 * 7 + 1));
  EXPECT_EQ(t.pixels[93719], 0);
  for (auto [w, h] : {std::pair<uint16_t, uint16_t>{1000, 1000}, {284, 331}, {0, 0}}) {
    const std::vector<uint8_t> other = SrbWriter().Thumbnail(w, h, {}).Bytes();
    EXPECT_FALSE(fnSrbThumbFromBytes(other.data() + kSrbThumbAt, &t)) << w << "x" << h;
  }
}

TEST_F(SaveTest, WrongSignatureLoadsAndPathsMatchWithoutCase) {
  std::filesystem::create_directories(folder_ + "/SAV");
  Write("SAV\\SAV002.SRB", SrbWriter().Signature("XYZ!").CurrentMacro("b.mac").Bytes());
  EXPECT_TRUE(plat::FileExists("Sav\\Sav002.SRB"));  // the slot screen's spelling
  ASSERT_TRUE(fnLoadSrb(2));                         // the reader's "Sav\SAV%03d.SRB"
  EXPECT_STREQ(gMacroVars.szCurrentFile, "b.mac");
}

struct Damage {
  const char* what;
  SrbWriter file;
  bool told;  // a file of another size than an SRB file's: "File Load Error!", as a missing one
};

// Every damaged file is refused with every record as it was. One of another size is told as a
// missing one is; one of the right size whose version or records are wrong is refused without a
// box (the version's refusal says nothing, and the records' follow it).
TEST_F(SaveTest, DamagedFilesAreRefusedWithEveryRecordUnchanged) {
  const std::string full(64, 'x');
  const Damage cases[] = {
      {"version 31", SrbWriter().Version(31), false},
      {"one byte short", SrbWriter().Resize(438973), true},
      {"one byte long", SrbWriter().Resize(438975), true},
      {"empty", SrbWriter().Resize(0), true},
      {"current macro name unterminated", SrbWriter().CurrentMacro(full), false},
      {"previous macro name unterminated", SrbWriter().PreviousMacro(full), false},
      {"map file unterminated", SrbWriter().ConfigText("szMapFile", full), false},
      {"wait variant 4", SrbWriter().Npc(3, "nWaitVariant", 4), false},
      {"wait variant -2", SrbWriter().Npc(3, "nWaitVariant", -2), false},
      {"facing 8", SrbWriter().Npc(0, "nFacing", 8), false},
      {"copy facing -1", SrbWriter().NpcCopy(199, "nFacing", -1), false},
  };
  const auto& boxes = plat::headless::MessageBoxes();
  std::vector<uint8_t> records;  // every record before the loads
  auto refused = [&](const std::string& what, bool told) {
    const size_t shown = boxes.size();
    EXPECT_FALSE(fnLoadSrb(0)) << what;
    EXPECT_EQ(save_tests::SnapshotRecords(), records) << what;
    ASSERT_EQ(boxes.size(), shown + (told ? 1 : 0)) << what;
    if (!told) return;
    EXPECT_EQ(boxes.back().text, "File Load Error!") << what;
    EXPECT_EQ(boxes.back().caption, "Sav\\SAV000.SRB") << what;
  };
  // The copy's return name: fill every byte of the 64.
  SrbWriter unterminated;
  for (size_t i = 0; i < 64; ++i) unterminated.Poke(413030 + 204 + i, 'r');
  std::filesystem::create_directories(folder_ + "/SAV");
  SetTestState();
  records = save_tests::SnapshotRecords();
  for (const Damage& d : cases) {
    Write("SAV\\SAV000.SRB", d.file.Bytes());
    refused(d.what, d.told);
  }
  Write("SAV\\SAV000.SRB", unterminated.Bytes());
  refused("return name unterminated", false);
  // 4 GiB long: refused as one byte long is, before it is read.
  Write("SAV\\SAV000.SRB", SrbWriter().Bytes());
  std::filesystem::resize_file(folder_ + "/SAV/SAV000.SRB", uint64_t{4} << 30);
  refused("4 GiB long", true);
}

TEST_F(SaveTest, MissingFileShowsLoadErrorCaptionedWithThePath) {
  EXPECT_FALSE(fnLoadSrb(1));
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "File Load Error!");
  EXPECT_EQ(plat::headless::MessageBoxes()[0].caption, "Sav\\SAV001.SRB");
}

TEST_F(SaveTest, ReturnPointTravelsOnlyWhenVariable111IsOne) {
  const std::vector<uint8_t> door = MagicDoorWriter().CurrentMacro("door.mac").Bytes();
  Write("MAP\\MagicDoor.map", door);
  gMacroVars.anVars[111] = 2;
  ASSERT_TRUE(fnSaveSrb(0, nullptr));
  EXPECT_FALSE(Exists("MAP/MagicDoor000.MAP"));
  gMacroVars.anVars[111] = 1;
  ASSERT_TRUE(fnSaveSrb(1, nullptr));
  EXPECT_EQ(Read("MAP/MagicDoor001.MAP"), door);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());

  // Loading slot 1 (variable 111 is 1 in it) brings its copy back as the return point.
  Write("MAP\\MagicDoor.map", MagicDoorWriter().CurrentMacro("other.mac").Bytes());
  ASSERT_TRUE(fnLoadSrb(1));
  EXPECT_EQ(Read("MAP/MagicDoor.map"), door);

  // Without a return point to copy the save still succeeds, with a warning.
  std::filesystem::remove(folder_ + "/MAP/MagicDoor.map");
  ASSERT_TRUE(fnSaveSrb(2, nullptr));
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "File Error");
  EXPECT_EQ(plat::headless::MessageBoxes()[0].caption, "Warning");
}

// A save point killed while it wrote left temporary files beside the SRB file and beside the
// return point's copy: the next save removes both, and the copy is made whole.
TEST_F(SaveTest, TheNextSaveRemovesWhatAKilledSaveLeftBesideItsFiles) {
  const std::vector<uint8_t> door = MagicDoorWriter().CurrentMacro("door.mac").Bytes();
  Write("MAP\\MagicDoor.map", door);
  std::filesystem::create_directories(folder_ + "/SAV");
  const char* leftovers[] = {"SAV/SAV000.SRB.partQ1w2E3", "MAP/MagicDoor000.MAP.part9zX8yW"};
  for (const char* name : leftovers) WriteText(name, "cut");
  gMacroVars.anVars[111] = 1;
  ASSERT_TRUE(fnSaveSrb(0, nullptr));
  for (const char* name : leftovers) EXPECT_FALSE(Exists(name)) << name;
  EXPECT_EQ(Read("MAP/MagicDoor000.MAP"), door);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

// A write that fails part way (the file-size limit stops it) leaves the previous save as it was.
TEST_F(SaveTest, FailedWriteLeavesThePreviousSaveByteForByte) {
  SetTestState();
  ASSERT_TRUE(fnSaveSrb(0, TestThumbnail().data()));
  const std::vector<uint8_t> before = Read("SAV/SAV000.SRB");
  gMacroVars.anVars[5] = 1;

  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool ok = fnSaveSrb(0, TestThumbnail().data());
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);

  EXPECT_FALSE(ok);
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "File Can't Create!");
  EXPECT_EQ(plat::headless::MessageBoxes()[0].caption, "SAV\\SAV000.SRB");
  EXPECT_EQ(Read("SAV/SAV000.SRB"), before);
}

// A read-only folder: where permissions do not bind (the superuser), the platform's write fault
// stands in for it, failing the write as the folder would.
TEST_F(SaveTest, ReadOnlyFolderLeavesThePreviousSave) {
  ASSERT_TRUE(fnSaveSrb(0, nullptr));
  const std::vector<uint8_t> before = Read("SAV/SAV000.SRB");
  std::filesystem::permissions(folder_ + "/SAV",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (geteuid() == 0) plat::headless::InjectFault(plat::headless::Fault::kFileWrite);
  gMacroVars.anVars[5] = 1;
  EXPECT_FALSE(fnSaveSrb(0, nullptr));
  plat::headless::ClearFaults();
  std::filesystem::permissions(folder_ + "/SAV", std::filesystem::perms::owner_all);
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "File Can't Create!");
  EXPECT_EQ(plat::headless::MessageBoxes()[0].caption, "SAV\\SAV000.SRB");
  EXPECT_EQ(Read("SAV/SAV000.SRB"), before);
}

}  // namespace
