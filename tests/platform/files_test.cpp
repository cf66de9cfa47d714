#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gorsin-files-XXXXXX";
    root_ = mkdtemp(pattern);
    plat::SetDataFolder(root_);
    mkdir((root_ + "/Font").c_str(), 0755);
    mkdir((root_ + "/Font/GB").c_str(), 0755);
    Write("Font/GB/CHINE16.FON", "glyphs");
    Write("system.ini", "x");
  }
  void TearDown() override { std::system(("rm -rf " + root_).c_str()); }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ + "/" + rel) << text; }
  std::string Read(const std::string& rel) {
    std::ifstream in(root_ + "/" + rel);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string root_;
};

TEST_F(FilesTest, ResolvesDataNames) {
  struct Case {
    const char* name;
    bool found;
    const char* path;  // relative to the data folder
  } cases[] = {
      {"font\\gb\\CHINE16.FON", true, "Font/GB/CHINE16.FON"},
      {"FONT\\GB\\chine16.fon", true, "Font/GB/CHINE16.FON"},
      {"font/gb/CHINE16.FON", true, "Font/GB/CHINE16.FON"},
      {".\\SYSTEM.INI", true, "system.ini"},
      {"font\\gb\\missing.fon", false, ""},
      {"font\\gb", false, ""},         // a folder is not a file
      {"..\\etc\\passwd", false, ""},  // would leave the data folder
      {"font\\..\\system.ini", false, ""},
      {"\\etc\\passwd", false, ""},  // absolute
      {"/etc/passwd", false, ""},
      {"C:\\boot.ini", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string path;
    EXPECT_EQ(plat::ResolveFile(c.name, &path), c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(path, root_ + "/" + c.path) << c.name;
    }
  }
  std::string folder;
  EXPECT_TRUE(plat::ResolveFolder("FONT\\gb", &folder));
  EXPECT_EQ(folder, root_ + "/Font/GB");
}

// Letter case is folded for A..Z and a..z only, both ends included: '@' and '[' (just before A
// and after Z) are not the letters '`' and '{' (the same bytes with 0x20 added).
TEST_F(FilesTest, LetterCaseFoldsFromAToZAndNothingBeside) {
  Write("Zebra_A.DAT", "z");
  Write("aZ.txt", "a");
  Write("@[.x", "b");
  struct Case {
    const char* name;
    const char* path;  // "" when not found
    // clang-format off
  } cases[] = {
      {"zebra_a.dat", "Zebra_A.DAT"}, {"ZEBRA_a.dat", "Zebra_A.DAT"}, {"Az.TXT", "aZ.txt"},
      {"AZ.txt", "aZ.txt"},           {"@[.X", "@[.x"},               {"`{.x", ""},
      {"`[.x", ""},                   {"@{.x", ""},
      // clang-format on
  };
  for (const Case& c : cases) {
    std::string path;
    EXPECT_EQ(plat::ResolveFile(c.name, &path), c.path[0] != 0) << c.name;
    if (c.path[0] != 0) {
      EXPECT_EQ(path, root_ + "/" + c.path) << c.name;
    }
  }
}

TEST_F(FilesTest, WritesWholeFilesInFoldersFoundWithoutCase) {
  ASSERT_TRUE(plat::WriteWholeFile("FONT\\gb\\new.txt", "abc", 3));
  EXPECT_EQ(Read("Font/GB/new.txt"), "abc");
  // Replacing keeps the existing file's spelling.
  ASSERT_TRUE(plat::WriteWholeFile("SYSTEM.INI", "new", 3));
  EXPECT_EQ(Read("system.ini"), "new");
  EXPECT_FALSE(plat::WriteWholeFile("nofolder\\x.txt", "a", 1));
  EXPECT_FALSE(plat::WriteWholeFile("..\\escape.txt", "a", 1));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("font\\GB\\new.TXT", &bytes, plat::kAnySize));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFile) {
  Write("save.dat", "old contents");
  pid_t child = fork();
  if (child == 0) {
    // Files may grow to 4 bytes only: the write of the new contents fails part-way.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string big(100000, 'x');
    _exit(plat::WriteWholeFile("save.dat", big.data(), big.size()) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported failure";
  EXPECT_EQ(Read("save.dat"), "old contents");
  // No temporary file is left behind.
  EXPECT_EQ(std::system(("test $(ls " + root_ + " | wc -l) -eq 3").c_str()), 0);
}

TEST_F(FilesTest, MapsAndStreamsFiles) {
  plat::MappedFile map;
  ASSERT_TRUE(map.Open("Font\\gb\\chine16.fon", plat::kAnySize));
  ASSERT_EQ(map.size(), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(map.data()), map.size()), "glyphs");
  EXPECT_FALSE(map.Open("nothing", plat::kAnySize));
  EXPECT_FALSE(map.IsOpen());
  FILE* f = plat::OpenStream("log.txt", "ab");
  ASSERT_NE(f, nullptr);
  std::fputs("line\n", f);
  std::fclose(f);
  EXPECT_EQ(Read("log.txt"), "line\n");
  EXPECT_EQ(plat::OpenStream("missing.txt", "rb"), nullptr);
  EXPECT_TRUE(plat::MakeFolder("SAVE"));
  EXPECT_TRUE(plat::MakeFolder("save"));
  std::string path;
  EXPECT_TRUE(plat::ResolveFolder("Save", &path));
}

// Peak resident memory of this process, in bytes.
uint64_t PeakResident() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

// A file past a read's limit is refused before a byte is read: a sparse file of 4 GiB costs no
// memory; ReadFileStart reads only the bytes asked for; a mapping has the same limit.
TEST_F(FilesTest, ReadsAreBoundedBeforeAnythingIsRead) {
  Write("small.bin", "0123456789");
  std::vector<uint8_t> bytes{1, 2, 3};
  bool tooLarge = true;
  ASSERT_TRUE(plat::ReadWholeFile("small.bin", &bytes, 10, &tooLarge));
  EXPECT_FALSE(tooLarge);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
  EXPECT_FALSE(plat::ReadWholeFile("small.bin", &bytes, 9, &tooLarge));
  EXPECT_TRUE(tooLarge);
  EXPECT_EQ(bytes.size(), 10u) << "a refused read leaves the bytes as they were";
  EXPECT_FALSE(plat::ReadWholeFile("missing.bin", &bytes, 9, &tooLarge));
  EXPECT_FALSE(tooLarge);
  ASSERT_TRUE(plat::ReadFileStart("small.bin", &bytes, 4));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123");
  ASSERT_TRUE(plat::ReadFileStart("small.bin", &bytes, 100));
  EXPECT_EQ(bytes.size(), 10u);
  EXPECT_FALSE(plat::ReadFileStart("missing.bin", &bytes, 4));

  constexpr uint64_t kHuge = uint64_t{4} << 30;
  Write("huge.bin", "");
  ASSERT_EQ(truncate((root_ + "/huge.bin").c_str(), static_cast<off_t>(kHuge)), 0);
  const uint64_t before = PeakResident();
  EXPECT_FALSE(plat::ReadWholeFile("huge.bin", &bytes, 1 << 20, &tooLarge));
  EXPECT_TRUE(tooLarge);
  ASSERT_TRUE(plat::ReadFileStart("huge.bin", &bytes, 1000));
  EXPECT_EQ(bytes, std::vector<uint8_t>(1000, 0));
  plat::MappedFile map;
  tooLarge = false;
  EXPECT_FALSE(map.Open("huge.bin", 1 << 20, &tooLarge));
  EXPECT_TRUE(tooLarge);
  EXPECT_TRUE(map.Open("small.bin", 10, &tooLarge));
  EXPECT_FALSE(tooLarge);
  EXPECT_FALSE(map.Open("missing.bin", 10, &tooLarge));
  EXPECT_FALSE(tooLarge);
  EXPECT_LT(PeakResident() - before, uint64_t{64} << 20);
}

// A write from an exit handler (a library's destructor logging at exit) still lands in the data
// folder: the folder's name outlives the static objects.
TEST_F(FilesTest, WritesFromExitHandlersLandInTheDataFolder) {
  std::string command = std::string(LATE_WRITER) + " " + root_;
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Read("late.txt"), "late\n");
}

}  // namespace
