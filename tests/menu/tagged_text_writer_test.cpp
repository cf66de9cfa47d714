// The tagged-text writer and its tree source, round trips through the reader, and the bytes of
// the GB2312 and Big5 texts.
#include "tagged_text_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "config_test_support.h"
#include "menu/config_trees.h"
#include "menu/property_tree.h"
#include "menu/tagged_text.h"
#include "tree_source.h"

namespace {

using T = PropertyNodeType;
using tagged_text::TagSpelling;
using TaggedTextRoundTrip = menu_test::DataFolderTest;
using menu_test::Dump;

// Expected tags are spelled byte by byte, so they do not depend on the encoding of this source.
// Escaping each byte also matters for the Big5 container tag: its second byte is 0x65, the letter
// e, which written plainly after \xAE would be read as one more hex digit.
TEST(TaggedTextBytes, TagsAndRootNamesArePinned) {
  struct Case {
    T kind;
    TagSpelling spelling;
    const char* bytes;
  } cases[] = {
      {T::VALUE, TagSpelling::kEnglish, "<VALUE>"},
      {T::PROPERTY, TagSpelling::kEnglish, "<PROPERTY>"},
      {T::OBJECT, TagSpelling::kEnglish, "<OBJECT>"},
      {T::CONTAINER, TagSpelling::kEnglish, "<CONTAINER>"},
      {T::VALUE, TagSpelling::kGb2312, "\x3C\xCA\xFD\xD6\xB5\x3E"},      // <数值>
      {T::PROPERTY, TagSpelling::kGb2312, "\x3C\xCA\xF4\xD0\xD4\x3E"},   // <属性>
      {T::OBJECT, TagSpelling::kGb2312, "\x3C\xCE\xEF\xBC\xFE\x3E"},     // <物件>
      {T::CONTAINER, TagSpelling::kGb2312, "\x3C\xC8\xDD\xC6\xF7\x3E"},  // <容器>
      {T::VALUE, TagSpelling::kBig5, "\x3C\xBC\xC6\xAD\xC8\x3E"},        // <數值>
      {T::PROPERTY, TagSpelling::kBig5, "\x3C\xC4\xDD\xA9\xCA\x3E"},     // <屬性>
      {T::OBJECT, TagSpelling::kBig5, "\x3C\xAA\xAB\xA5\xF3\x3E"},       // <物件>
      {T::CONTAINER, TagSpelling::kBig5, "\x3C\xAE\x65\xBE\xB9\x3E"},    // <容器>
  };
  for (const Case& c : cases) {
    ASSERT_NE(tagged_text::Tag(c.kind, c.spelling), nullptr);
    EXPECT_STREQ(tagged_text::Tag(c.kind, c.spelling), c.bytes);
  }
  // An empty node has no tag in the format, so callers must check for null before using the
  // result.
  EXPECT_EQ(tagged_text::Tag(T::EMPTY, TagSpelling::kEnglish), nullptr);

  EXPECT_EQ(menu_test::NameOf(gSystemIni), "\xCF\xB5\xCD\xB3\xD0\xC5\xCF\xA2");  // 系统信息
  EXPECT_EQ(menu_test::NameOf(gObjectIni), "Smith");
  EXPECT_EQ(gSystemIni.GetType(), T::CONTAINER);
  EXPECT_EQ(gObjectIni.GetType(), T::CONTAINER);

  std::string bytes;
  // Each Chinese character becomes two bytes and ASCII passes through unchanged: two characters
  // and " ON" give 4 + 3 = 7 bytes.
  ASSERT_TRUE(tagged_text_writer::Utf8ToGb2312("铁匠 ON", &bytes));
  EXPECT_EQ(bytes, "\xCC\xFA\xBD\xB3 ON");
}

// A block opens and closes with the same header line. A container child is first listed by name
// and tag, then its own block follows at once, before the parent's next child: N comes after the
// second [SMITH1] and still belongs to SHOPS.
TEST(TaggedTextWriter, WritesTheBlockFormat) {
  CPropertyNode root(T::CONTAINER, "SHOPS", 0);
  root.AddChild(T::CONTAINER, "SMITH1", 0);
  CPropertyNode* smith = nullptr;
  ASSERT_TRUE(root.FindChild("SMITH1", &smith));
  smith->AddChildString(T::PROPERTY, "SHOP_TITLE", "Smithy");
  smith->AddChild(T::OBJECT, "SWORD", 3);
  root.AddChild(T::VALUE, "N", -5);
  std::string out, error;
  ASSERT_TRUE(tagged_text_writer::Write(root, {}, &out, &error)) << error;
  EXPECT_EQ(out,
            "[SHOPS]\nSMITH1<CONTAINER>\n[SMITH1]\nSHOP_TITLE<PROPERTY>Smithy\nSWORD<OBJECT>3\n"
            "[SMITH1]\nN<VALUE>-5\n[SHOPS]\n");
  // The same string is passed again, still holding the first result, so the comparison also shows
  // that Write replaces the text and does not append to it.
  ASSERT_TRUE(tagged_text_writer::Write(root, {TagSpelling::kBig5, true}, &out, &error)) << error;
  // The literal is split before the 3 of SWORD because a hex escape takes as many hex digits as
  // follow it: \x3E3 would be read as a single escape. Smithy and -5 can follow directly, as S and
  // the minus sign are not hex digits.
  EXPECT_EQ(out,
            "[SHOPS]\r\nSMITH1\x3C\xAE\x65\xBE\xB9\x3E\r\n[SMITH1]\r\n"
            "SHOP_TITLE\x3C\xC4\xDD\xA9\xCA\x3ESmithy\r\nSWORD\x3C\xAA\xAB\xA5\xF3\x3E"
            "3\r\n[SMITH1]\r\nN\x3C\xBC\xC6\xAD\xC8\x3E-5\r\n[SHOPS]\r\n");
}

// Each case adds one node that would not survive being read back and expects the reason in the
// error. The over-long case shows that the limit covers the whole line: its text is 1015 bytes,
// below 1022, but the name and <PROPERTY> add 11 and make 1026.
TEST(TaggedTextWriter, RefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* label;
    T type;
    std::string name;
    std::string text;
    const char* message;
  } cases[] = {
      {"comment in a text", T::PROPERTY, "P", "a//b", "holds \"//\""},
      {"comment in a name", T::VALUE, "a//", "", "holds \"//\""},
      {"line break", T::PROPERTY, "P", "a\nb", "line break"},
      {"carriage return", T::PROPERTY, "P", "a\r", "line break"},
      {"blank at the end of a text", T::PROPERTY, "P", "trail ", "ends with a blank"},
      {"< in a name", T::VALUE, "a<b", "", "holds \"<\""},
      {"blank at the start of a name", T::VALUE, " a", "", "starts with a blank"},
      {"bracket in a container name", T::CONTAINER, "a]", "", "bracket"},
      {"name ends inside a character", T::VALUE, "a\xB0", "", "two-byte"},
      {"empty node", T::EMPTY, "", "", "empty node"},
      {"over-long line", T::PROPERTY, "P", std::string(1015, 'x'), "longer than 1022"},
      {"the root's header in a text", T::PROPERTY, "P", "x[ROOT]", "header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CPropertyNode root(T::CONTAINER, "ROOT", 0);
    // A valid child stands before the bad one, so the writer has something it could already have
    // produced when it meets the fault.
    root.AddChild(T::VALUE, "ok", 1);
    if (c.type == T::PROPERTY) {
      ASSERT_TRUE(root.AddChildString(T::PROPERTY, c.name.c_str(), c.text.c_str()));
    } else if (c.type == T::EMPTY) {
      // The node is added as a value and then turned into an empty one in place through the
      // pointer that FindChild hands back.
      root.AddChild(T::VALUE, "E", 1);
      CPropertyNode* node = nullptr;
      root.FindChild("E", &node);
      node->Set(T::EMPTY, "E", 0, nullptr);
    } else {
      ASSERT_TRUE(root.AddChild(c.type, c.name.c_str(), 1));
    }
    // The marker text shows that a failed write leaves the caller's string as it was, with no
    // partial output.
    std::string out = "untouched", error;
    EXPECT_FALSE(tagged_text_writer::Write(root, {}, &out, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(out, "untouched");
  }
  // The header of a block around the text, deeper down.
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  root.AddChild(T::CONTAINER, "S", 0);
  CPropertyNode* s = nullptr;
  root.FindChild("S", &s);
  // The text equals the header of the block it stands in, which a reader could take for the end of
  // S.
  s->AddChildString(T::PROPERTY, "P", "[S]");
  std::string out, error;
  EXPECT_FALSE(tagged_text_writer::Write(root, {}, &out, &error));
  EXPECT_NE(error.find("header"), std::string::npos) << error;
}

// A web address of the root's own settings named as addresses keeps its "//" (the game
// reads it again from its line); a "//" after a blank would start a comment, and other texts, or
// the same name deeper down, hold none.
TEST(TaggedTextWriter, AnAddressKeepsItsSlashes) {
  const std::vector<std::string> addresses = {"ABOUT_PAGE"};
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  root.AddChildString(T::PROPERTY, "ABOUT_PAGE", "https://example.com/x//y");
  root.AddChildString(T::PROPERTY, "NEXT", "n");
  std::string out, error;
  // The second "//" inside the address is accepted too, since no blank stands before it.
  ASSERT_TRUE(tagged_text_writer::Write(root, {}, &out, &error, addresses)) << error;
  EXPECT_EQ(out, "[ROOT]\nABOUT_PAGE<PROPERTY>https://example.com/x//y\nNEXT<PROPERTY>n\n[ROOT]\n");
  // Without the list of address names the same tree is refused, so the exception holds just for
  // names the caller passes.
  EXPECT_FALSE(tagged_text_writer::Write(root, {}, &out, &error));
  EXPECT_NE(error.find("holds \"//\""), std::string::npos) << error;

  // The expected message tells which rule refused the text. The first two are recognised as
  // addresses and fail on the blank or tab; the nested one fails under the ordinary rule, because
  // the exception covers direct children of the root.
  struct Case {
    const char* label;
    const char* text;
    bool nested;
    const char* message;
  } cases[] = {
      {"a comment after a blank", "https://example.com/ //x", false, "after a blank"},
      {"a comment after a tab", "https://example.com/\t//x", false, "after a blank"},
      {"the name deeper down", "https://example.com/", true, "holds \"//\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CPropertyNode bad(T::CONTAINER, "ROOT", 0);
    // The holder starts as the root, and for the nested case FindChild redirects it to S.
    CPropertyNode* holder = &bad;
    if (c.nested) {
      bad.AddChild(T::CONTAINER, "S", 0);
      bad.FindChild("S", &holder);
    }
    holder->AddChildString(T::PROPERTY, "ABOUT_PAGE", c.text);
    // Reset on each pass, because the successful write above left its text here.
    out = "untouched";
    EXPECT_FALSE(tagged_text_writer::Write(bad, {}, &out, &error, addresses));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(out, "untouched");
  }
}

// The source is UTF-8, while the tree holds GB2312 bytes. ODD may contain [SMITH1] because it
// stands directly under the root, outside the SMITH1 block; only the headers of enclosing blocks
// are refused in a text.
const char kEveryKindSource[] = R"(# A tree with every kind of node.
SHOPS {
  SMITH1 {
    SHOP_TITLE = "铁匠铺"
    SWORD += 3
    SWORD += 2
    LEVEL = 0x10
    NEG = -7
  }
  EMPTY_GROUP {
  }
  SMITH1 {
    AXE += 1
  }
}
调试 = "ON"
SPACE KEY = "  leading blanks stay"
ODD = "[SMITH1] <VALUE> x[y]"
a[b = 1
)";

TEST_F(TaggedTextRoundTrip, RoundTripThroughTheWriter) {
  CPropertyNode tree(T::CONTAINER, "ROOT", 0);
  std::string error;
  ASSERT_TRUE(tagged_text_writer::ParseTreeSource(kEveryKindSource, &tree, &error)) << error;
  // Repeated "+=" lines add up, so SWORD is 3 + 2 = 5, and 0x10 is read as 16. The second SMITH1
  // block merges into the first, which is why AXE follows NEG and SHOPS counts two children. Nodes
  // keep the order of their first appearance.
  EXPECT_EQ(Dump(tree),
            "CONTAINER \"SHOPS\" (2)\n"
            "  CONTAINER \"SMITH1\" (5)\n"
            "    PROPERTY \"SHOP_TITLE\" = \"\\xCC\\xFA\\xBD\\xB3\\xC6\\xCC\"\n"
            "    OBJECT \"SWORD\" = 5\n"
            "    VALUE \"LEVEL\" = 16\n"
            "    VALUE \"NEG\" = -7\n"
            "    OBJECT \"AXE\" = 1\n"
            "  CONTAINER \"EMPTY_GROUP\" (0)\n"
            "PROPERTY \"\\xB5\\xF7\\xCA\\xD4\" = \"ON\"\n"
            "PROPERTY \"SPACE KEY\" = \"  leading blanks stay\"\n"
            "PROPERTY \"ODD\" = \"[SMITH1] <VALUE> x[y]\"\n"
            "VALUE \"a[b\" = 1\n");
  for (TagSpelling tags : {TagSpelling::kEnglish, TagSpelling::kGb2312, TagSpelling::kBig5}) {
    for (bool crlf : {false, true}) {
      // Twice the spelling plus one for CRLF gives each of the six combinations its own number in
      // a failure message.
      SCOPED_TRACE(static_cast<int>(tags) * 2 + crlf);
      ASSERT_TRUE(tagged_text_writer::WriteFile("round.ini", tree, {tags, crlf}, &error)) << error;
      // The root has another name than the one written, which does not disturb the comparison:
      // Dump starts at the root's children. LoadFile is not told the spelling or the line ending
      // and must cope with each by itself.
      CPropertyNode loaded(T::CONTAINER, "LOADED", 0);
      ASSERT_TRUE(loaded.LoadFile("round.ini"));
      EXPECT_EQ(Dump(loaded), Dump(tree));
    }
  }
}

TEST(TreeSource, ReportsMistakesWithTheirLine) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"A {\n  B = 1\n", "a container is not closed"},
      {"}\n", "line 1: \"}\" without an open container"},
      {"A = 1\nA = 2\n", "line 2: \"A\" is defined twice"},
      {"A += 1\nA = 1\n", "line 2: \"A\" is defined twice"},
      {"A = 1\nA {\n}\n", "line 2: \"A\" is defined twice"},
      {"A = \"x\"\nA = \"y\"\n", "line 2: \"A\" is defined twice"},
      {"A = \"x\n", "line 1: the text has no closing quote"},
      {"# c\nA = 12x\n", "line 2: a number or a quoted text is expected"},
      {"A = 99999999999\n", "line 1: a number"},
      {"A += \"x\"\n", "line 1: \"+=\" takes a number"},
      {"A = \"\xF0\x9F\x98\x80\"\n", "line 1: not UTF-8, or a character GB2312 lacks"},
      {"A = \"\xFF\"\n", "line 1: not UTF-8"},
      {"A\n", "line 1: no \"=\", \"+=\" or \"{\""},
  };
  for (const Case& c : cases) {
    // A fresh root for each case, since nearly all sources define A and a leftover node would
    // count as a duplicate.
    CPropertyNode root(T::CONTAINER, "ROOT", 0);
    std::string error;
    EXPECT_FALSE(tagged_text_writer::ParseTreeSource(c.source, &root, &error)) << c.source;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.source << " gave: " << error;
  }
  // The source is valid here; the parse fails because its target is a value, which cannot hold
  // children.
  CPropertyNode value(T::VALUE, "V", 1);
  std::string error;
  EXPECT_FALSE(tagged_text_writer::ParseTreeSource("A = 1\n", &value, &error));
}

}  // namespace
