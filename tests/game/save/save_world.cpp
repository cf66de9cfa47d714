// Test support for the saves.
#include "save_world.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/shell/app_shell.h"
#include "game/save/save_records.h"
#include "game/save/srb_format.h"
#include "platform/backend.h"
#include "platform/files.h"

namespace save_tests {

// Gives each save test its own temporary data folder and known global records. SetUp points the
// platform at the folder and zeroes the records, and TearDown undoes both. Write and WriteText go
// through the platform's file layer, while Read and Exists look at the disk directly below
// folder_. Snapshots join the records' raw bytes in a fixed order, so they are meant for comparing
// with one another.
std::vector<uint8_t> SnapshotRecords() {
  std::vector<uint8_t> out;
  auto add = [&out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  add(&gMacroVars, sizeof gMacroVars);
  add(&sGameConfig, sizeof sGameConfig);
  add(gRpgNpcTable, sizeof gRpgNpcTable);
  add(&sGameConfigCopy, sizeof sGameConfigCopy);
  add(gRpgNpcTableCopy, sizeof gRpgNpcTableCopy);
  const std::vector<uint8_t> party = fnSrbCardPartyHooks().ToBytes();
  out.insert(out.end(), party.begin(), party.end());
  return out;
}

// The card party is reached only through its hooks, so it is cleared by applying a block of
// kSrbCardPartyBytes zeros.
void ResetRecords() {
  gMacroVars = MacroVars{};
  sGameConfig = GameConfig{};
  sGameConfigCopy = GameConfig{};
  for (RpgNpc& n : gRpgNpcTable) n = RpgNpc{};
  for (RpgNpc& n : gRpgNpcTableCopy) n = RpgNpc{};
  const std::vector<uint8_t> zeros(kSrbCardPartyBytes, 0);
  fnSrbCardPartyHooks().Apply(zeros.data(), zeros.size());
}

// mkdtemp fills in the X's in place, so the pattern must be a writable array.
void SaveTest::SetUp() {
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  char pattern[] = "/tmp/gorsin-saves-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  folder_ = made;
  plat::SetDataFolder(folder_);
  std::filesystem::create_directories(folder_ + "/MAP");
  g_hWnd = 0;
  ResetRecords();
}

// The records are globals that outlive the fixture. With ec, a failed removal neither throws nor
// fails the test.
void SaveTest::TearDown() {
  ResetRecords();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

// A failed ASSERT returns from this helper only; the calling test runs on.
void SaveTest::Write(const std::string& name, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
}

void SaveTest::WriteText(const std::string& name, const std::string& text) {
  ASSERT_TRUE(plat::WriteWholeFile(name, text.data(), text.size())) << name;
}

// A missing file reads as an empty vector, just like an empty file.
std::vector<uint8_t> SaveTest::Read(const std::string& relative_path) const {
  std::ifstream in(folder_ + "/" + relative_path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True for a folder as well as a file.
bool SaveTest::Exists(const std::string& relative_path) const {
  return std::filesystem::exists(folder_ + "/" + relative_path);
}

}  // namespace save_tests
