// The name list on files from the name-list writer: ids of CR LF lines, a last line without its
// line end, duplicates, the damaged line ends (LF alone, CR alone; an empty file refused), the
// text of an id in and out of range, lookups in a long list, and freeing twice.
#include "brevant/engine/name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_folder.h"
#include "tools/battle_data/names/name_list_writer.h"

namespace {

using name_list_writer::LineEnds;
using name_list_writer::NameListOptions;

class NameListTest : public InDataFolder {
 protected:
  void TearDown() override {
    fnFreeNameList();
    InDataFolder::TearDown();
  }
  void PutList(const std::vector<std::string>& texts, const NameListOptions& options = {}) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(name_list_writer::Write(texts, options, &bytes, &error)) << error;
    Put("inf\\slg\\gb\\slist.txt", bytes);
  }
  // The texts of the loaded list, each checked to lie inside the buffer.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < nNameCount; ++i) {
      const char* text = fnGetNameText(i);
      EXPECT_GE(text, lpNameBuffer);
      EXPECT_LE(text, lpNameBuffer + bufferSize_);
      texts.push_back(text);
    }
    return texts;
  }
  size_t bufferSize_ = 0;  // the file's size: the buffer holds one byte more
};

struct ListCase {
  const char* name;
  std::vector<std::string> texts;
  NameListOptions options;
  std::string bytes;                  // the file the writer makes
  std::vector<std::string> expected;  // the texts of ids 0, 1, ...
};

TEST_F(NameListTest, LinesGiveIdsAsTheirLineEndsSay) {
  const std::vector<ListCase> cases = {
      {"three lines, the second empty", {"A", "", "B"}, {}, "A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"the last line without CR LF", {"A", "", "B"}, {LineEnds::kCrLf, false}, "A\r\n\r\nB", {"A", "", "B"}},
      {"one line", {"only"}, {}, "only\r\n", {"only"}},
      {"a ; is text", {";x", "a,b"}, {}, ";x\r\na,b\r\n", {";x", "a,b"}},
      // Line ends an editor changed: LF or CR alone ends a line as CR LF does, so the ids stay.
      {"LF alone", {"A", "B"}, {LineEnds::kLf, true}, "A\nB\n", {"A", "B"}},
      {"LF alone, no last line end", {"A", "B"}, {LineEnds::kLf, false}, "A\nB", {"A", "B"}},
      {"LF alone, an empty line", {"A", "", "B"}, {LineEnds::kLf, true}, "A\n\nB\n", {"A", "", "B"}},
      {"CR alone", {"A", "B"}, {LineEnds::kCr, true}, "A\rB\r", {"A", "B"}},
      {"CR alone, no last line end", {"A", "B"}, {LineEnds::kCr, false}, "A\rB", {"A", "B"}},
      {"CR alone, three lines", {"A", "B", "C"}, {LineEnds::kCr, true}, "A\rB\rC\r", {"A", "B", "C"}},
      {"a lone CR", {""}, {LineEnds::kCr, true}, "\r", {""}},
      // A file that yields no line at all is refused.
      {"an empty file", {}, {}, "", {}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    PutList(c.texts, c.options);
    bufferSize_ = c.bytes.size();
    std::string bytes;
    std::string error;
    ASSERT_TRUE(name_list_writer::Write(c.texts, c.options, &bytes, &error));
    ASSERT_EQ(bytes, c.bytes);
    fnFreeNameList();  // a refused load keeps the list before it
    ASSERT_EQ(fnLoadNameList(), !c.expected.empty());
    EXPECT_EQ(nNameCount, static_cast<int32_t>(c.expected.size()));
    EXPECT_EQ(Texts(), c.expected);
    EXPECT_EQ(lpNameList == nullptr, c.expected.empty());  // nothing stored for a refused list
    for (size_t i = 0; i < c.expected.size(); ++i) {
      // The first entry with the text.
      size_t first = 0;
      while (c.expected[first] != c.expected[i]) ++first;
      EXPECT_EQ(fnGetStringId(c.expected[i].c_str()), static_cast<int32_t>(first));
    }
    if (c.expected.empty()) {
      EXPECT_EQ(fnGetStringId("A"), -1);
      EXPECT_EQ(fnGetStringId(""), -1);
    }
  }
}

TEST_F(NameListTest, TheSameTextTwiceGivesTheLowerId) {
  PutList({"herb", "sword", "herb", "Herb"});
  ASSERT_TRUE(fnLoadNameList());
  EXPECT_EQ(fnGetStringId("herb"), 0);
  EXPECT_EQ(fnGetStringId("Herb"), 3);  // case-sensitive
  EXPECT_EQ(fnGetStringId("sword"), 1);
  EXPECT_EQ(fnGetStringId("swor"), -1);  // whole texts only
  EXPECT_EQ(fnGetStringId("sword "), -1);
  EXPECT_EQ(fnGetStringId(nullptr), -1);
}

TEST_F(NameListTest, Gb2312TextsFromUtf8) {
  std::vector<std::string> texts;
  std::string error;
  ASSERT_TRUE(name_list_writer::FromUtf8({"草药", "铁剑"}, &texts, &error)) << error;
  EXPECT_EQ(texts[0], "\xB2\xDD\xD2\xA9");
  PutList(texts);
  ASSERT_TRUE(fnLoadNameList());
  EXPECT_EQ(fnGetStringId("\xCC\xFA\xBD\xA3"), 1);
  EXPECT_STREQ(fnGetNameText(0), "\xB2\xDD\xD2\xA9");
}

TEST_F(NameListTest, AnIdOutOfRangeGivesTheEmptyText) {
  EXPECT_STREQ(fnGetNameText(0), "");  // nothing loaded
  PutList({"a", "b"});
  ASSERT_TRUE(fnLoadNameList());
  for (int32_t id : {-1, 2, 3, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(id);
    ASSERT_NE(fnGetNameText(id), nullptr);
    EXPECT_STREQ(fnGetNameText(id), "");
  }
  EXPECT_STREQ(fnGetNameText(1), "b");
  fnFreeNameList();
  EXPECT_STREQ(fnGetNameText(0), "");
}

TEST_F(NameListTest, BeforeLoadingAndAfterFreeingNothingIsFound) {
  EXPECT_EQ(nNameCount, 0);
  EXPECT_EQ(fnGetStringId("a"), -1);
  PutList({"a"});
  ASSERT_TRUE(fnLoadNameList());
  EXPECT_EQ(fnGetStringId("a"), 0);
  fnFreeNameList();
  EXPECT_EQ(nNameCount, 0);
  EXPECT_EQ(lpNameBuffer, nullptr);
  EXPECT_EQ(lpNameList, nullptr);
  EXPECT_EQ(fnGetStringId("a"), -1);
  fnFreeNameList();  // twice is harmless
  EXPECT_EQ(nNameCount, 0);
}

TEST_F(NameListTest, AMissingListFailsTheLoad) {
  EXPECT_FALSE(fnNameListExists("inf\\slg\\gb\\slist.txt"));
  EXPECT_FALSE(fnLoadNameList());
  EXPECT_EQ(nNameCount, 0);
  // A folder of the name is no list.
  std::filesystem::create_directories(folder_ + "/inf/slg/gb/slist.txt");
  EXPECT_FALSE(fnNameListExists("inf\\slg\\gb\\slist.txt"));
  EXPECT_FALSE(fnLoadNameList());
}

TEST_F(NameListTest, TheNameIsMatchedWithoutRegardToCase) {
  Put("INF\\Slg\\GB\\SList.TXT", "x\r\n");
  EXPECT_TRUE(fnNameListExists("inf\\slg\\gb\\slist.txt"));
  ASSERT_TRUE(fnLoadNameList());
  EXPECT_EQ(fnGetStringId("x"), 0);
}

TEST_F(NameListTest, LoadingAgainReplacesTheList) {
  PutList({"a", "b"});
  ASSERT_TRUE(fnLoadNameList());
  PutList({"c"});
  ASSERT_TRUE(fnLoadNameList());
  EXPECT_EQ(nNameCount, 1);
  EXPECT_EQ(fnGetStringId("a"), -1);
  EXPECT_EQ(fnGetStringId("c"), 0);
}

TEST(NameListWriter, RefusesALineEndInsideAText) {
  std::string bytes;
  std::string error;
  EXPECT_FALSE(name_list_writer::Write({"a\nb"}, {}, &bytes, &error));
  EXPECT_FALSE(error.empty());
}

TEST(NameListWriter, TheReadableSourceSkipsCommentsAndKeepsEmptyTexts) {
  std::vector<std::string> texts;
  std::string error;
  ASSERT_TRUE(name_list_writer::ParseSource("# ids from 0\nnpc000\r\n\n草药\n", &texts, &error)) << error;
  EXPECT_EQ(texts, (std::vector<std::string>{"npc000", "", "\xB2\xDD\xD2\xA9"}));
  EXPECT_FALSE(name_list_writer::ParseSource("ok\n\xFF\n", &texts, &error));
  EXPECT_EQ(error.substr(0, 7), "line 2:");
}

}  // namespace
