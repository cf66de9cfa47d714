// The build's demo folder against the checked-in manifest (tests/demo/demo_files.manifest): a
// writer whose change alters the demo fails here until the manifest is rewritten with the command
// the failure names, so the change says why in its commit.
#include "tools/demo_manifest/demo_manifest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using demo_manifest::Entry;

// Checks hashing, the rules for left-out paths, folder scanning, and manifest parsing and
// comparison on small inputs, then applies them to the real demo folder. A scan turns a folder
// into entries of path, size and hash, a parse turns manifest text into the same entries, and the
// comparison sorts the differences into added, missing and changed. Files are read as binary so
// that hashes and exact text comparisons see the bytes on disk. A file that can't be opened reads
// as an empty string, so tests that need contents check for emptiness themselves.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each name begins its own line, indented for the failure message; an empty list still prints
// "(none)", so no heading stands without an answer.
std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += "\n    " + n;
  return text.empty() ? "\n    (none)" : text;
}

TEST(DemoManifest, HashesAreSha256) {
  // The standard's own examples.
  const std::string abc = "abc";
  EXPECT_EQ(demo_manifest::Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(demo_manifest::Sha256Hex(std::vector<uint8_t>(abc.begin(), abc.end())),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These 56 bytes leave no room in the first 64-byte block for SHA-256's padding: 56 + 1 marker
  // byte + 8 length bytes is 65, so a second block must be hashed.
  const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(demo_manifest::Sha256Hex(std::vector<uint8_t>(two.begin(), two.end())),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// One file of the demo, a large one, hashed by coreutils' sha256sum as well.
TEST(DemoManifest, HashAgreesWithSha256sum) {
  const std::string file = std::string(GORSIN_DEMO_DATA) + "/movie/logo1.avi";
  const std::string text = ReadText(file);
  ASSERT_FALSE(text.empty()) << file;
  // The single quotes keep a demo path with spaces one argument of the shell command.
  FILE* pipe = popen(("sha256sum '" + file + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  // The result is kept until the pipe is closed, because a failed ASSERT returns from the test at
  // once and would leave it open.
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  ASSERT_TRUE(got) << "sha256sum gave nothing";
  // The digest is the first 64 characters of the line, before the file name. The buffer starts
  // zeroed, so a shorter answer compares unequal.
  EXPECT_EQ(demo_manifest::Sha256Hex(std::vector<uint8_t>(text.begin(), text.end())), std::string(line, 64));
}

TEST(DemoManifest, LeftOutFiles) {
  struct Case {
    const char* path;
    bool font;
    bool play;
  };
  // The near misses fix the limits of each rule: letter case is ignored, captures count only at
  // the root and with digits after "Cap", MagicDoor needs a number, and "saves.ini" or
  // "fontsample.agf" merely begins like a left-out folder.
  const Case cases[] = {
      {"font/gb/CHINE16.FON", true, false},  {"FONT/gb/asc15.fon", true, false},  {"fontsample.agf", false, false},
      {"save/rpg_save_1.dat", false, true},  {"Save/slg01.sav", false, true},     {"SAV/SAV001.SRB", false, true},
      {"gamelog.txt", false, true},          {"DebugOutput.txt", false, true},    {"Cap000.BMP", false, true},
      {"CAP017.bmp", false, true},           {"image/Cap000.BMP", false, false},  {"CapA.BMP", false, false},
      {"MAP/MagicDoor001.MAP", false, true}, {"map/MagicDoor.map", false, false}, {"map/MagicDoorX.map", false, false},
      {"saves.ini", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(demo_manifest::IsFont(c.path), c.font) << c.path;
    EXPECT_EQ(demo_manifest::IsWrittenInPlay(c.path), c.play) << c.path;
  }
}

// A folder of a few files: the manifest holds the data files with their sizes and hashes, by their
// paths below the folder, and leaves out the fonts, the saves and the log.
TEST(DemoManifest, ScanOfAFolder) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/demo_manifest_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path root = pattern;
  // A stream does not create folders, so the parent is made first. The temporary stream closes at
  // the end of its statement, which puts the bytes on disk before the scan.
  auto put = [&](const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary) << bytes;
  };
  put("system.ini", "abc");
  put("map/rpg/town.map", "");
  put("font/gb/ASC15.FON", "glyphs");
  put("save/rpg_save_1.dat", "saved");
  put("gamelog.txt", "log");
  std::filesystem::create_directories(root / "empty");
  std::vector<Entry> entries;
  std::string error;
  ASSERT_TRUE(demo_manifest::Scan(root.string(), &entries, &error)) << error;
  EXPECT_EQ(demo_manifest::Format(entries),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855 0 map/rpg/town.map\n"
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad 3 system.ini\n");
  std::vector<std::string> paths;
  ASSERT_TRUE(demo_manifest::ListFiles(root.string(), &paths, &error)) << error;
  // The plain listing holds all five files, including the three the manifest leaves out; the empty
  // folder adds nothing to either.
  EXPECT_EQ(paths.size(), 5u);
  std::filesystem::remove_all(root);
  EXPECT_FALSE(demo_manifest::Scan(root.string(), &entries, &error));
  EXPECT_NE(error.find(root.string()), std::string::npos) << error;
}

TEST(DemoManifest, ParseAndCompare) {
  const std::string h1(64, 'a'), h2(64, 'b');
  std::vector<Entry> expected;
  std::string error;
  ASSERT_TRUE(
      demo_manifest::Parse(h1 + " 10 a.ini\n" + h2 + " 5 b/c d.wav\n" + h1 + " 7 gone.agf\n", &expected, &error))
      << error;
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(expected[1].path, "b/c d.wav");
  EXPECT_EQ(expected[1].size, 5u);
  EXPECT_EQ(demo_manifest::Format(expected), h1 + " 10 a.ini\n" + h2 + " 5 b/c d.wav\n" + h1 + " 7 gone.agf\n");

  // The second entry keeps its hash and differs only in size, 5 against 6, which is enough for
  // "changed". The new file shares that hash, yet counts as added because entries are matched by
  // path.
  const std::vector<Entry> found = {{"a.ini", 10, h1}, {"b/c d.wav", 6, h2}, {"new.map", 1, h2}};
  const demo_manifest::Difference d = demo_manifest::Compare(expected, found);
  EXPECT_EQ(d.added, std::vector<std::string>{"new.map"});
  EXPECT_EQ(d.missing, std::vector<std::string>{"gone.agf"});
  EXPECT_EQ(d.changed, std::vector<std::string>{"b/c d.wav"});
  EXPECT_TRUE(demo_manifest::Compare(found, found).empty());

  // In order: no path, an empty size, a hash that is too short, a hash of 63 digits, and a size
  // with a letter in it.
  for (const std::string& bad :
       std::vector<std::string>{h1 + " 10", h1 + "  a", "xyz 1 a", h1.substr(1) + " 1 a", h1 + " 1x a"}) {
    EXPECT_FALSE(demo_manifest::Parse(bad + "\n", &expected, &error)) << bad;
  }
}

// The checked-in manifest is as the tool writes it: sorted, one line a file, none of the left-out files.
TEST(DemoManifest, ManifestIsAsWritten) {
  const std::string text = ReadText(DEMO_MANIFEST);
  std::vector<Entry> entries;
  std::string error;
  ASSERT_TRUE(demo_manifest::Parse(text, &entries, &error)) << DEMO_MANIFEST << ": " << error;
  EXPECT_EQ(demo_manifest::Format(entries), text) << DEMO_MANIFEST << " is not sorted or not in the tool's form";
  // In a sorted list equal paths lie side by side, so comparing neighbours finds every duplicate.
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_NE(entries[i - 1].path, entries[i].path) << "twice";
  for (const Entry& e : entries) {
    EXPECT_FALSE(demo_manifest::IsFont(e.path) || demo_manifest::IsWrittenInPlay(e.path)) << e.path;
  }
}

TEST(DemoManifest, DemoFolderMatchesManifest) {
  std::vector<Entry> expected, found;
  std::string error;
  ASSERT_TRUE(demo_manifest::Parse(ReadText(DEMO_MANIFEST), &expected, &error)) << DEMO_MANIFEST << ": " << error;
  // A manifest that can't be read gives empty text; stopping here avoids reporting the whole demo
  // folder as added.
  ASSERT_FALSE(expected.empty()) << DEMO_MANIFEST << " is empty or missing";
  ASSERT_TRUE(demo_manifest::Scan(GORSIN_DEMO_DATA, &found, &error)) << error;
  // The manifest goes first: swapping the arguments would exchange "added" and "missing" in the
  // message below.
  const demo_manifest::Difference d = demo_manifest::Compare(expected, found);
  EXPECT_TRUE(d.empty())
      << "The demo folder " << GORSIN_DEMO_DATA << " differs from " << DEMO_MANIFEST << ".\n  added:" << Join(d.added)
      << "\n  missing:" << Join(d.missing) << "\n  changed:" << Join(d.changed)
      << "\nWhen the change is meant, rewrite the manifest from a fresh build of demo_data:\n  " << DEMO_MANIFEST_TOOL
      << " " << GORSIN_DEMO_DATA << " " << DEMO_MANIFEST
      << "\nand say in the commit why the demo changed. A file that no writer makes any more stays in an"
         " old build's demo folder: remove the folder and build demo_data again.";
}

}  // namespace
