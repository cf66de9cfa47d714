// The win/lose conditions file: a title line, then per scene four shown lines (five for scene 18)
// and a note, so scene 1 starts at line 6, scene 18 at line 91 (1 + 18 x 5) and scene 19 at line
// 97 (1 + 19 x 5 + 1); GB2312 texts, CR LF line ends, a file cut after a given line.
#include "tools/battle_data/winlost/winlost_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/engine/tables.h"
#include "tests/brevant/engine/tables/data_folder.h"

namespace {

using winlost_writer::Scene;

// Scenes 0 to 19, scene n's line i reading "s<n>.<i>" and its note "n<n>".
std::vector<Scene> TwentyScenes() {
  std::vector<Scene> scenes(20);
  for (int n = 0; n < 20; ++n) {
    const int shown = n == 18 ? 5 : 4;
    for (int i = 1; i <= shown; ++i) scenes[n].lines.push_back("s" + std::to_string(n) + "." + std::to_string(i));
    scenes[n].note = "n" + std::to_string(n);
  }
  return scenes;
}

// The file's lines split at CR LF; false when a line ends otherwise.
bool SplitCrLf(const std::string& bytes, std::vector<std::string>* lines) {
  // An empty file passes with no lines. For "a\r\nb\r\n" the first LF is at 2, the line is the one
  // byte before its CR, and the next search starts at 3.
  lines->clear();
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t lf = bytes.find('\n', start);
    // A missing LF means an unterminated last line. Testing lf == start first also keeps lf - 1
    // from reaching in front of the current line.
    if (lf == std::string::npos || lf == start || bytes[lf - 1] != '\r') return false;
    const std::string line = bytes.substr(start, lf - 1 - start);
    if (line.find('\r') != std::string::npos) return false;
    lines->push_back(line);
    start = lf + 1;
  }
  return true;
}

// Positions count from 0 with the title at 0, so a block's start is also the number of lines to
// skip before it. Scenes past 18 are shifted by its extra line: scene 17 is at 17 x 5 + 1 = 86,
// scene 19 at 19 x 5 + 1 + 1 = 97.
TEST(WinlostWriter, BlockPositions) {
  EXPECT_EQ(winlost_writer::BlockStart(0), 1);
  EXPECT_EQ(winlost_writer::BlockStart(1), 6);
  EXPECT_EQ(winlost_writer::BlockStart(17), 86);
  EXPECT_EQ(winlost_writer::BlockStart(18), 91);
  EXPECT_EQ(winlost_writer::BlockStart(19), 97);
  EXPECT_EQ(winlost_writer::BlockStart(20), 102);
  EXPECT_EQ(winlost_writer::TextLines(17), 4);
  EXPECT_EQ(winlost_writer::TextLines(18), 5);
  EXPECT_EQ(winlost_writer::TextLines(19), 4);
}

TEST(WinlostWriter, LinesOfTwentyScenes) {
  std::string bytes, error;
  ASSERT_TRUE(winlost_writer::Write("title", TwentyScenes(), {}, &bytes, &error)) << error;
  std::vector<std::string> lines;
  ASSERT_TRUE(SplitCrLf(bytes, &lines));
  // 1 title + 19 blocks of 5 + scene 18's block of 6.
  ASSERT_EQ(lines.size(), 102u);
  // The picks sit on block edges: 96 and 97 show that scene 18's note comes after a fifth line and
  // that scene 19 starts one later than 1 + 19 x 5.
  const struct {
    size_t line;
    const char* text;
  } expected[] = {
      {0, "title"}, {1, "s0.1"},   {5, "n0"},     {6, "s1.1"}, {9, "s1.4"},   {10, "n1"},     {86, "s17.1"},
      {90, "n17"},  {91, "s18.1"}, {95, "s18.5"}, {96, "n18"}, {97, "s19.1"}, {100, "s19.4"}, {101, "n19"},
  };
  for (const auto& e : expected) EXPECT_EQ(lines[e.line], e.text) << "line " << e.line;
}

TEST(WinlostWriter, Gb2312BytesAndCrLf) {
  // "宠物:" is B3 E8 CE EF 3A; scene 0's block: "a", three empty lines, an empty note.
  std::vector<Scene> scenes(1);
  scenes[0].lines = {"a"};
  std::string bytes, error;
  ASSERT_TRUE(winlost_writer::Write("宠物:", scenes, {}, &bytes, &error)) << error;
  // Six line ends: the title, the four shown lines, three of them padded, and the note.
  EXPECT_EQ(bytes, std::string("\xB3\xE8\xCE\xEF\x3A\r\na\r\n\r\n\r\n\r\n\r\n"));
}

TEST(WinlostWriter, CutAfterLines) {
  std::vector<Scene> scenes(1);
  scenes[0].lines = {"a", "b"};
  // The title, four shown lines and the note make 6 lines, so keeping 6 or 100 changes nothing,
  // while 3 ends after "b"; -1 means no cut.
  const std::string whole = "T\r\na\r\nb\r\n\r\n\r\n\r\n";
  const struct {
    int32_t keep;
    std::string bytes;
  } cases[] = {
      {-1, whole}, {0, ""}, {1, "T\r\n"}, {3, "T\r\na\r\nb\r\n"}, {6, whole}, {100, whole},
  };
  for (const auto& c : cases) {
    winlost_writer::Options options;
    options.keepLines = c.keep;
    std::string bytes, error;
    ASSERT_TRUE(winlost_writer::Write("T", scenes, options, &bytes, &error)) << error;
    EXPECT_EQ(bytes, c.bytes) << "keep " << c.keep;
  }
}

TEST(WinlostWriter, RefusedTexts) {
  const struct {
    int scene;
    std::vector<std::string> lines;
    std::string note;
    // clang-format off
  } cases[] = {
      {0, {"a;b"}, ""},  {0, {"a\nb"}, ""},  {0, {"a\rb"}, ""},          {0, {"\xFF"}, ""},
      {0, {}, "x;y"},    {0, {"1", "2", "3", "4", "5"}, ""},             {19, {"1", "2", "3", "4", "5"}, ""},
      // clang-format on
  };
  for (const auto& c : cases) {
    // The list must reach the scene's index, since the limit depends on the scene's place: five
    // lines are too many for scenes 0 and 19.
    std::vector<Scene> scenes(c.scene + 1);
    scenes[c.scene].lines = c.lines;
    scenes[c.scene].note = c.note;
    // A refused write must leave the output string as it was, hence the marker text.
    std::string bytes = "kept", error;
    EXPECT_FALSE(winlost_writer::Write("T", scenes, {}, &bytes, &error)) << c.lines.size();
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(bytes, "kept");
  }
}

class WinlostRead : public InDataFolder {};

TEST_F(WinlostRead, LineReaderFindsScenes18And19) {
  std::string bytes, error;
  ASSERT_TRUE(winlost_writer::Write("title", TwentyScenes(), {}, &bytes, &error)) << error;
  Put("inf\\slg\\gb\\winlost.txt", bytes);
  TextTableReader reader;
  ASSERT_EQ(reader.Open("inf\\slg\\gb\\winlost.txt"), 0);
  char line[64];
  ASSERT_EQ(reader.SkipLines(91, 1), 91);
  for (const char* text : {"s18.1", "s18.2", "s18.3", "s18.4", "s18.5"}) {
    reader.ReadLine(line, sizeof line);
    EXPECT_STREQ(line, text);
  }
  ASSERT_EQ(reader.SkipLines(97, 1), 97);
  reader.ReadLine(line, sizeof line);
  EXPECT_STREQ(line, "s19.1");
  ASSERT_EQ(reader.SkipLines(6, 1), 6);
  reader.ReadLine(line, sizeof line);
  EXPECT_STREQ(line, "s1.1");
}

TEST(WinlostSource, Parse) {
  const std::string source =
      "# the demo's conditions\n"
      "title 胜负条件\n"
      "\n"
      "scene 1\n"
      "> win line\n"
      ">\n"
      "  > lose line  \n"
      "note end of 1\n"
      "scene 18\n"
      "> x\n";
  std::string title, error;
  std::vector<Scene> scenes;
  ASSERT_TRUE(winlost_writer::ParseSource(source, &title, &scenes, &error)) << error;
  EXPECT_EQ(title, "胜负条件");
  // The list reaches up to the highest scene named, 18, which makes 19 entries; scenes the source
  // leaves out stay empty.
  ASSERT_EQ(scenes.size(), 19u);
  EXPECT_TRUE(scenes[0].lines.empty());
  // The parser strips the blanks around a text, keeps a bare > as an empty line, and does not pad
  // the scene to four lines.
  EXPECT_EQ(scenes[1].lines, (std::vector<std::string>{"win line", "", "lose line"}));
  EXPECT_EQ(scenes[1].note, "end of 1");
  EXPECT_EQ(scenes[18].lines, (std::vector<std::string>{"x"}));
}

TEST(WinlostSource, Mistakes) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"scene 0\n", "no title line"},
      {"title a\ntitle b\n", "line 2: a second title"},
      {"title a\n> x\n", "line 2: a text line before any scene"},
      {"title a\nnote x\n", "line 2: a note before any scene"},
      {"title a\nscene 2\nscene 2\n", "line 3: scene 2 given twice"},
      {"title a\nscene -1\n", "line 2: a scene index from 0 to 9999 expected"},
      {"title a\nscene 2x\n", "line 2: a scene index from 0 to 9999 expected"},
      {"title a\nscene 0\n>1\n>2\n>3\n>4\n>5\n", "line 7: scene 0 holds 4 lines"},
      {"title a\nwin x\n", "line 2: unknown definition"},
  };
  for (const auto& c : cases) {
    std::string title, error;
    std::vector<Scene> scenes;
    EXPECT_FALSE(winlost_writer::ParseSource(c.source, &title, &scenes, &error)) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
  }
}

}  // namespace
