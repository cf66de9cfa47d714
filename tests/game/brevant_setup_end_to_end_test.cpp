// The battle library's set-up and end through the program gorsin, headless, on the demo data:
// its game log from the header to the end, and the start without Game.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_run.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// A text of Game.dat: the bytes of its field up to the first NUL, or the whole field.
std::string FieldText(const std::vector<char>& record, size_t offset, size_t size) {
  std::string text(record.begin() + static_cast<std::ptrdiff_t>(offset),
                   record.begin() + static_cast<std::ptrdiff_t>(offset + size));
  return text.substr(0, text.find('\0'));
}

TEST(BrevantSetupEndToEnd, TheLogHasTheHeaderTheSetUpLinesAndAtTheExitTheEnd) {
  DemoCopy data;
  std::ifstream dat(data.Path("Game.dat"), std::ios::binary);
  const std::vector<char> record((std::istreambuf_iterator<char>(dat)), {});
  ASSERT_EQ(record.size(), 126u);
  const ProgramRun run = RunHeadless(data, ClickAt(kTitleMs, kExitButton));
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  const std::vector<std::string> log = Lines(data.Path("gamelog.txt"));
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[0], FieldText(record, 0, 51));
  EXPECT_EQ(log[1], FieldText(record, 51, 75));
  EXPECT_FALSE(log[0].empty());
  // The headless clock's day, 2000-01-01, a Saturday, a few milliseconds after midnight.
  EXPECT_EQ(log[2].rfind("2000-1-1[6] 00:00:00.", 0), 0u) << log[2];
  EXPECT_EQ(log[3], "DDraw init aucceed");
  EXPECT_EQ(log[4], "Graphics init aucceed");
  EXPECT_EQ(log[5], "Text init aucceed");
  EXPECT_EQ(log[6], "String list init aucceed");
  EXPECT_EQ(log[7], "Clean all ...");
  EXPECT_EQ(log[8], "End");
}

TEST(BrevantSetupEndToEnd, WithoutGameDatItsBoxThenTheProgramsFatalBoxAndCode1) {
  DemoCopy data;
  fs::remove(data.Path("Game.dat"));
  const ProgramRun run = RunHeadless(data, ClickAt(kTitleMs, kExitButton));
  EXPECT_EQ(run.exitCode, 1) << run.stderrText;
  const size_t open = run.stderrText.find("[box] Message: Cannot open \"Game.dat\" file.");
  const size_t fatal = run.stderrText.find("[box] ERROR: System init error!");
  ASSERT_NE(open, std::string::npos) << run.stderrText;
  ASSERT_NE(fatal, std::string::npos) << run.stderrText;
  EXPECT_LT(open, fatal);
  // Nothing was set up, so nothing was logged before the end.
  const std::vector<std::string> log = Lines(data.Path("gamelog.txt"));
  for (const std::string& line : log) EXPECT_EQ(line.find("aucceed"), std::string::npos) << line;
}

TEST(BrevantSetupEndToEnd, AShortGameDatGivesItsReadBox) {
  DemoCopy data;
  data.Write("Game.dat", std::string(125, 'x'));
  const ProgramRun run = RunHeadless(data, ClickAt(kTitleMs, kExitButton));
  EXPECT_EQ(run.exitCode, 1) << run.stderrText;
  EXPECT_NE(run.stderrText.find("[box] Message: Cannot read \"Game.dat\" file."), std::string::npos) << run.stderrText;
}

// A skills.txt the set-up cannot use is told in a box that names it, before the program's fatal
// box: missing, it cannot be opened; empty, it holds no row to read.
TEST(BrevantSetupEndToEnd, ASkillsTableThatCannotBeReadIsNamedInItsBox) {
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "empty");
    DemoCopy data;
    if (missing) {
      fs::remove(data.Path("inf/slg/gb/skills.txt"));
    } else {
      data.Write("inf/slg/gb/skills.txt", "");
    }
    const ProgramRun run = RunHeadless(data, ClickAt(kTitleMs, kExitButton));
    EXPECT_EQ(run.exitCode, 1) << run.stderrText;
    const std::string box =
        std::string("[box] Message: Cannot ") + (missing ? "open" : "read") + " \"inf\\slg\\gb\\skills.txt\" file.";
    const size_t named = run.stderrText.find(box);
    const size_t fatal = run.stderrText.find("[box] ERROR: System init error!");
    ASSERT_NE(named, std::string::npos) << run.stderrText;
    ASSERT_NE(fatal, std::string::npos) << run.stderrText;
    EXPECT_LT(named, fatal);
    EXPECT_EQ(run.stderrText.find("ASSERT FAILED"), std::string::npos) << run.stderrText;
  }
}

}  // namespace
}  // namespace game_test
