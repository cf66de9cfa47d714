// The data folder chosen at start: GORSIN_DATA alone when it is set, else the current folder when it
// holds the game's files, else $XDG_DATA_HOME/gorsin ($HOME/.local/share/gorsin by default).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using plat::DataPlace;

// What a data folder must hold in these cases: a file at the top and one below two folders.
const std::vector<std::string> kGameFiles = {"system.ini", "font\\gb\\ASC15.FON"};

// Each test gets its own tree of candidate folders under a fresh temporary root and starts with
// the three variables unset. The variables and the current folder belong to the whole process, so
// SetUp notes what it found before a test changes them.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gorsin-datafolder-XXXXXX";
    // Links in the path are resolved because the current folder is read back as a resolved path;
    // with a link left in root_, the expected folders would be the same places spelled
    // differently.
    root_ = fs::canonical(mkdtemp(pattern)).string();
    for (const char* name : {"GORSIN_DATA", "XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // The value is copied before unsetenv, after which the pointer from getenv may no longer be
      // valid. A variable that was not set leaves no entry.
      if (value) kept_.push_back({name, value});
      unsetenv(name);
    }
    was_ = fs::current_path();
    // Every folder of a case: full ones hold both files (in other letter cases too), a partial one
    // lacks the font, one holds the font's name as a folder.
    Full("full");
    Full("other");
    Full("xdg/gorsin");
    Full("home/.local/share/gorsin");
    Full("home/xdg/gorsin");
    Put("partial/system.ini");
    Full("folder-font");
    // Full has just made a plain file of this name, and it must go before a folder can take the
    // name.
    fs::remove(root_ + "/folder-font/FONT/gb/asc15.FON");
    fs::create_directories(root_ + "/folder-font/FONT/gb/asc15.FON");
    fs::create_directories(root_ + "/empty");
    // A name that no case uses as its folder, so a test can tell a data folder left alone from one
    // that was chosen.
    plat::SetDataFolder("before");
  }
  void TearDown() override {
    // The root is left before it is deleted; otherwise the process would stand in a removed folder
    // and the next SetUp's current_path would throw.
    fs::current_path(was_);
    for (const auto& [name, value] : kept_) setenv(name.c_str(), value.c_str(), 1);
    fs::remove_all(root_);
  }
  void Put(const std::string& rel) {
    fs::create_directories(fs::path(root_ + "/" + rel).parent_path());
    std::ofstream(root_ + "/" + rel) << "x";
  }
  // Both names differ in letter case from kGameFiles, which also uses backslashes, so a folder
  // counts as full only if the search ignores case and takes a backslash as a separator.
  void Full(const std::string& folder) {
    Put(folder + "/SYSTEM.INI");
    Put(folder + "/FONT/gb/asc15.FON");
  }
  std::string root_;
  fs::path was_;
  std::vector<std::pair<std::string, std::string>> kept_;
};

struct Looked {
  DataPlace place;
  std::string folder;  // below the test's root, or as it stands when it begins with '!'
};

struct Case {
  const char* what;
  std::optional<std::string> gorsinData;  // below the root unless absent, empty or starting with '!'
  std::string current;
  std::optional<std::string> xdgDataHome;  // the same
  std::optional<std::string> home;
  std::string chosen;  // empty: none
  std::vector<Looked> lookedAt;
};

TEST_F(DataFolderTest, ChoosesTheFirstFolderThatHoldsTheGameFiles) {
  const Case cases[] = {
      {"GORSIN_DATA first", "other", "full", "xdg", "home", "other", {{DataPlace::kVariable, "other"}}},
      {"a named folder without the files is not passed over",
       "partial",
       "full",
       "xdg",
       "home",
       "",
       {{DataPlace::kVariable, "partial"}}},
      {"a named folder that does not exist is said as named",
       "!/nowhere/gorsin",
       "full",
       std::nullopt,
       "home",
       "",
       {{DataPlace::kVariable, "!/nowhere/gorsin"}}},
      {"an empty GORSIN_DATA is unset",
       "!",
       "full",
       "xdg",
       "home",
       "full",
       {{DataPlace::kCurrent, "full"}, {DataPlace::kUserData, "xdg/gorsin"}}},
      {"the current folder before the user's",
       std::nullopt,
       "full",
       "xdg",
       "home",
       "full",
       {{DataPlace::kCurrent, "full"}, {DataPlace::kUserData, "xdg/gorsin"}}},
      {"XDG_DATA_HOME when the current folder lacks a file",
       std::nullopt,
       "partial",
       "xdg",
       "home",
       "xdg/gorsin",
       {{DataPlace::kCurrent, "partial"}, {DataPlace::kUserData, "xdg/gorsin"}}},
      {"a file's name that is a folder is no file",
       std::nullopt,
       "folder-font",
       "xdg",
       "home",
       "xdg/gorsin",
       {{DataPlace::kCurrent, "folder-font"}, {DataPlace::kUserData, "xdg/gorsin"}}},
      {"~/.local/share/gorsin without XDG_DATA_HOME",
       std::nullopt,
       "empty",
       std::nullopt,
       "home",
       "home/.local/share/gorsin",
       {{DataPlace::kCurrent, "empty"}, {DataPlace::kUserData, "home/.local/share/gorsin"}}},
      {"an empty XDG_DATA_HOME is unset",
       std::nullopt,
       "empty",
       "!",
       "home",
       "home/.local/share/gorsin",
       {{DataPlace::kCurrent, "empty"}, {DataPlace::kUserData, "home/.local/share/gorsin"}}},
      {"a relative XDG_DATA_HOME is passed over",
       std::nullopt,
       "home",
       "!xdg",
       "home",
       "home/.local/share/gorsin",
       {{DataPlace::kCurrent, "home"}, {DataPlace::kUserData, "home/.local/share/gorsin"}}},
      {"none holds them",
       std::nullopt,
       "empty",
       "home/xdg-none",
       "home",
       "",
       {{DataPlace::kCurrent, "empty"}, {DataPlace::kUserData, "home/xdg-none/gorsin"}}},
  };
  // Turns a table value into a real path: "xdg" becomes root_/xdg, while "!" becomes an empty
  // string and "!xdg" the relative "xdg".
  auto below = [&](const std::string& value) { return value[0] == '!' ? value.substr(1) : root_ + "/" + value; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case that found its folder has changed this, and the check for an unchanged data
    // folder needs the known name back.
    plat::SetDataFolder("before");
    unsetenv("GORSIN_DATA");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    if (c.gorsinData) setenv("GORSIN_DATA", below(*c.gorsinData).c_str(), 1);
    if (c.xdgDataHome) setenv("XDG_DATA_HOME", below(*c.xdgDataHome).c_str(), 1);
    if (c.home) setenv("HOME", below(*c.home).c_str(), 1);
    // With "home" as the current folder and XDG_DATA_HOME as the relative "xdg", home/xdg/gorsin
    // exists and is full, so a search that accepted the relative value would choose it and fail
    // the case.
    fs::current_path(root_ + "/" + c.current);
    const plat::DataFolderSearch search = plat::ChooseDataFolder(kGameFiles);
    EXPECT_EQ(search.found, !c.chosen.empty());
    EXPECT_EQ(search.found ? search.folder : "", c.chosen.empty() ? "" : below(c.chosen));
    EXPECT_EQ(plat::DataFolder(), c.chosen.empty() ? "before" : below(c.chosen));
    // The counts must agree before the loop indexes both lists; a difference ends the whole test,
    // later cases included.
    ASSERT_EQ(search.lookedAt.size(), c.lookedAt.size());
    for (size_t i = 0; i < c.lookedAt.size(); ++i) {
      EXPECT_EQ(search.lookedAt[i].place, c.lookedAt[i].place) << i;
      EXPECT_EQ(search.lookedAt[i].folder, below(c.lookedAt[i].folder)) << i;
    }
  }
}

TEST_F(DataFolderTest, ARelativeGorsinDataIsLookedAtFromTheCurrentFolder) {
  fs::current_path(root_);
  setenv("GORSIN_DATA", "other", 1);
  const plat::DataFolderSearch search = plat::ChooseDataFolder(kGameFiles);
  EXPECT_TRUE(search.found);
  EXPECT_EQ(search.folder, root_ + "/other");
  // The files are then found from anywhere.
  fs::current_path(root_ + "/empty");
  // The folder kept must be absolute: after the move to empty, a stored "other" would mean
  // empty/other, which does not exist.
  EXPECT_TRUE(plat::FileExists("font\\GB\\ASC15.fon"));
}

}  // namespace
