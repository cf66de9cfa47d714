// Damaged and truncated tagged-text files: the reader never crashes or hangs, keeps every block
// read before the damage, and leaves a consistent tree.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "config_test_support.h"
#include "menu/property_tree.h"
#include "menu/tagged_text.h"
#include "tagged_text_writer.h"
#include "tree_source.h"

namespace {

using T = PropertyNodeType;
using tagged_text::TagSpelling;
using TaggedTextTruncation = menu_test::DataFolderTest;
using menu_test::Dump;

// Counts, parents and names agree everywhere below `node`.
void ExpectConsistent(CPropertyNode& node, int depth) {
  ASSERT_LE(depth, tagged_text::kMaxNesting);
  CPropertyNode* child = nullptr;
  int32_t count = 0;
  char name[kPropertyTextSize];
  for (; node.GetChild(count, &child); ++count) {
    CPropertyNode* parent = nullptr;
    ASSERT_TRUE(child->GetParent(&parent));
    ASSERT_EQ(parent, &node);
    ASSERT_TRUE(child->GetName(name));
    CPropertyNode* found = nullptr;
    ASSERT_TRUE(node.FindChild(name, &found));
    ASSERT_EQ(found, child);  // the reader never makes two children of one name
    ASSERT_NE(child->GetType(), T::EMPTY);
    if (child->GetType() == T::CONTAINER) ExpectConsistent(*child, depth + 1);
  }
  ASSERT_EQ(count, node.GetInt());
}

const char kDamagedSource[] = R"(A1 {
  TITLE = "第一"
  N += 3
  INNER {
    X = 0x10
    Y = "深处"
  }
}
A2 {
  V = -4
}
A3 {
  P = "三"
  DEEP {
    DEEPER {
    }
  }
}
A4 {
  W = 12
}
)";

// The fixture in one tag spelling, with CR LF line ends for the Big5 one.
std::string Fixture(TagSpelling tags, CPropertyNode* tree) {
  std::string error, bytes;
  EXPECT_TRUE(tagged_text_writer::ParseTreeSource(kDamagedSource, tree, &error)) << error;
  EXPECT_TRUE(tagged_text_writer::Write(*tree, {tags, tags == TagSpelling::kBig5}, &bytes, &error)) << error;
  return bytes;
}

std::string DumpOf(CPropertyNode& root, const char* name) {
  CPropertyNode* child = nullptr;
  return root.FindChild(name, &child) ? Dump(*child) : "(missing)";
}

TEST_F(TaggedTextTruncation, EveryTruncationKeepsTheBlocksBeforeIt) {
  for (TagSpelling tags : {TagSpelling::kEnglish, TagSpelling::kGb2312, TagSpelling::kBig5}) {
    SCOPED_TRACE(static_cast<int>(tags));
    CPropertyNode full(T::CONTAINER, "ROOT", 0);
    std::string bytes = Fixture(tags, &full);
    const char* blocks[] = {"A1", "A2", "A3", "A4"};
    for (size_t length = 0; length <= bytes.size(); ++length) {
      SCOPED_TRACE(length);
      std::string cut = bytes.substr(0, length);
      CPropertyNode root(T::CONTAINER, "ROOT", 0);
      if (length % 16 == 0) {  // some of them through a file
        WriteData("cut.ini", cut);
        ASSERT_TRUE(root.LoadFile("cut.ini"));
      } else {
        ASSERT_TRUE(tagged_text::Parse(cut, &root));
      }
      ExpectConsistent(root, 0);
      for (const char* block : blocks) {
        // A block whose closing header line is whole in the cut file is whole in the tree.
        std::string header = "[" + std::string(block) + "]";
        size_t closing = bytes.find(header, bytes.find(header) + 1);
        size_t closingEnd = bytes.find('\n', closing) + 1;
        if (length >= closingEnd) {
          EXPECT_EQ(DumpOf(root, block), DumpOf(full, block)) << block;
        }
      }
    }
  }
}

TEST(TaggedTextDamage, RandomEditsNeverBreakTheReader) {
  CPropertyNode trees[3] = {{T::CONTAINER, "ROOT", 0}, {T::CONTAINER, "ROOT", 0}, {T::CONTAINER, "ROOT", 0}};
  const std::string fixtures[] = {Fixture(TagSpelling::kEnglish, &trees[0]), Fixture(TagSpelling::kGb2312, &trees[1]),
                                  Fixture(TagSpelling::kBig5, &trees[2])};
  // Bytes that matter to the format, and lead bytes of two-byte characters.
  const std::string special = "[]<>/\n\r \t0x\xA4\xB6\xCA\xAE";
  std::mt19937 random(20240601);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = fixtures[round % 3];
    int edits = 1 + static_cast<int>(pick(8));
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      size_t at = pick(bytes.size());
      char c = pick(2) ? special[pick(special.size())] : static_cast<char>(pick(256));
      switch (pick(4)) {
        case 0: bytes[at] = c; break;
        case 1: bytes.insert(at, 1, c); break;
        case 2: bytes.erase(at, 1 + pick(20)); break;
        default: bytes.insert(at, bytes.substr(pick(bytes.size()), pick(40))); break;
      }
    }
    CPropertyNode root(T::CONTAINER, "ROOT", 0);
    ASSERT_TRUE(tagged_text::Parse(bytes, &root)) << round;
    ExpectConsistent(root, 0);
    if (HasFatalFailure()) FAIL() << "round " << round;
  }
  for (int round = 0; round < 300; ++round) {
    std::string bytes(pick(3000), '\0');
    for (char& c : bytes) c = pick(3) ? special[pick(special.size())] : static_cast<char>(pick(256));
    CPropertyNode root(T::CONTAINER, "ROOT", 0);
    ASSERT_TRUE(tagged_text::Parse(bytes, &root));
    ExpectConsistent(root, 0);
    if (HasFatalFailure()) FAIL() << "garbage round " << round;
  }
}

}  // namespace
