// Reading tagged-text files into property trees.
#include "menu/tagged_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "config_test_support.h"
#include "menu/config_trees.h"
#include "menu/property_tree.h"

namespace {

using namespace std::string_literals;
using T = PropertyNodeType;
using TaggedTextFile = menu_test::DataFolderTest;

// A "0x" anywhere in the text selects base 16 for the whole text, and reading then starts at the
// front. So "12 0x" gives 0x12, which is 18, and "ff0x" gives 0xFF0, where the x stops the digits.
// "x0x1" is 0 because its first character is no digit. Decimal overflow clamps to INT_MAX or
// INT_MIN, while hex that is too large gives all bits set.
TEST(TaggedTextNumber, ReadsLikeTheCLibrary) {
  struct Case {
    const char* text;
    // Signed, so the bit pattern 0xFFFFFFFF is expected as -1, and 0x123456789, too wide for 32
    // bits, gives the same.
    int32_t number;
    // clang-format off
  } cases[] = {
      {"0x10", 16},       {"  12abc", 12},    {"", 0},
      {"-5", -5},         {"zz", 0},          {"0xff", 255},
      {"0XFF", 255},      {"12 0x", 0x12},    {"ff0x", 0xFF0},
      {"\t 42", 42},      {"+7", 7},          {"- 5", 0},
      {"0x", 0},          {"x0x1", 0},        {"-0x10", -16},
      {"  0x1g", 1},      {"007", 7},         {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},  {"-2147483648", INT_MIN},  {"-99999999999", INT_MIN},
      {"0xFFFFFFFF", -1}, {"0x123456789", -1}, {"0x7fffffff", INT_MAX},
      // clang-format on
  };
  for (const Case& c : cases) {
    // The quotes around the text make leading and trailing blanks visible in a failure message.
    EXPECT_EQ(tagged_text::ReadNumber(c.text), c.number) << '"' << c.text << '"';
  }
}

// The smallest complete file. A CONTAINER line announces the key, the first [SMITH1] opens its
// block and the second closes it. The outer [SHOPS] pair maps to the target node itself, so its
// name does not show in the dump. The number in parentheses after a container is its child count.
TEST_F(TaggedTextFile, PartExampleFile) {
  EXPECT_EQ(LoadDump("[SHOPS]\n"
                     "SMITH1<CONTAINER>\n"
                     "[SMITH1]\n"
                     "SHOP_TITLE<PROPERTY>Smithy\n"
                     "SWORD<OBJECT>3\n"
                     "[SMITH1]\n"
                     "[SHOPS]\n"),
            "CONTAINER \"SMITH1\" (2)\n"
            "  PROPERTY \"SHOP_TITLE\" = \"Smithy\"\n"
            "  OBJECT \"SWORD\" = 3\n");
}

// What a second line of one key does depends on its type: VALUE and PROPERTY keep the first entry
// (1 and "x"), while OBJECT amounts add up, 2 + 5 = 7.
TEST_F(TaggedTextFile, RepeatedKeysFollowTheAddRules) {
  EXPECT_EQ(LoadDump("[R]\nA<VALUE>1\nA<VALUE>2\nB<OBJECT>2\nB<OBJECT>5\nC<PROPERTY>x\n"
                     "C<PROPERTY>y\n[R]\n"),
            "VALUE \"A\" = 1\nOBJECT \"B\" = 7\nPROPERTY \"C\" = \"x\"\n");
}

// Both numeric tags follow the ReadNumber rules. N6 is 18 because the trailing "0x" turns "12"
// into hex. Text without a number still makes a child, with the value 0, as N3 and N5 show.
TEST_F(TaggedTextFile, NumbersOfValueAndObjectLines) {
  EXPECT_EQ(LoadDump("[R]\nN1<VALUE>0x10\nN2<VALUE>  12abc\nN3<VALUE>\nN4<VALUE>-5\nN5<VALUE>zz\n"
                     "N6<OBJECT>12 0x\nN7<OBJECT>0xff\n[R]\n"),
            "VALUE \"N1\" = 16\nVALUE \"N2\" = 12\nVALUE \"N3\" = 0\nVALUE \"N4\" = -5\n"
            "VALUE \"N5\" = 0\nOBJECT \"N6\" = 18\nOBJECT \"N7\" = 255\n");
}

TEST_F(TaggedTextFile, LinesCommentsAndBlanks) {
  struct Case {
    const char* label;
    // A std::string, because two of the lines hold a NUL byte; their literals carry the s suffix
    // so that the bytes behind it are kept.
    std::string line;
    // The expected dump without its final line end. Empty means that the line adds nothing to the
    // tree.
    std::string dump;
  } cases[] = {
      {"comment cut with its blank", "T<PROPERTY>a // b", "PROPERTY \"T\" = \"a\""},
      {"slashes inside a value", "U<PROPERTY>http://host", "PROPERTY \"U\" = \"http:\""},
      {"blank before the tag stays in the key", "K <VALUE>1", "VALUE \"K \" = 1"},
      {"blanks inside stay", "A B<PROPERTY> x  y", "PROPERTY \"A B\" = \" x  y\""},
      {"leading and trailing blanks go", " \t K<VALUE>2 \t ", "VALUE \"K\" = 2"},
      {"empty key", "<VALUE>3", "VALUE \"\" = 3"},
      {"empty text", "E<PROPERTY>", "PROPERTY \"E\" = \"\""},
      {"unknown tag", "X<NUMBER>1", ""},
      {"tag spelled in lower case", "X<value>1", ""},
      {"no tag", "just words", ""},
      {"no closing >", "X<VALUE 1", ""},
      {"> before <", "X>1<VALUE", ""},
      {"second tag is text", "X<VALUE>4<OBJECT>", "VALUE \"X\" = 4"},
      {"a NUL ends the line", "P<PROPERTY>ab\0cd"s, "PROPERTY \"P\" = \"ab\""},
      {"a NUL first empties it", "\0P<VALUE>1"s, ""},
      {"a lone CR stays", "P<PROPERTY>a\rb", "PROPERTY \"P\" = \"a\\x0Db\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Comment and blank lines in front must leave no trace, and LAST behind the line shows that a
    // rejected line costs only itself and the reading goes on.
    std::string file = "[R]\n// a comment line\n\n   \n\t\n" + c.line + "\nLAST<VALUE>9\n[R]\n";
    // The line end is added only after a non-empty dump, since a dropped line must not leave an
    // empty one.
    EXPECT_EQ(LoadDump(file), c.dump + (c.dump.empty() ? "" : "\n") + "VALUE \"LAST\" = 9\n");
  }
}

TEST_F(TaggedTextFile, CrLfLineEndsReadAsLf) {
  std::string lf = "[R]\nSW<PROPERTY>ON\nS<CONTAINER>\n[S]\nN<VALUE>0x10\nT<PROPERTY>a // c\n[S]\n[R]\n";
  std::string crlf;
  // Turns each LF into CR LF, so both texts differ in nothing but their line ends.
  for (char c : lf) crlf += c == '\n' ? "\r\n" : std::string(1, c);
  EXPECT_EQ(LoadDump(crlf), LoadDump(lf));
  WriteData("system.ini", crlf);
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  ASSERT_TRUE(root.LoadFile("SYSTEM.INI"));
  // A CR is kept inside a value, so one left over from the line end would make this "ON\r" and
  // break the match.
  EXPECT_TRUE(root.ChildStringEquals("SW", "ON"));
}

// Four node types in three spellings: English, GB2312 and Big5. The tags are matched as bytes, so
// the same word needs a row of its own per encoding.
TEST_F(TaggedTextFile, AllTwelveTagSpellings) {
  struct Case {
    const char* tag;
    const char* dump;
  } cases[] = {
      {"<VALUE>", "VALUE \"K\" = 12"},
      {"<PROPERTY>", "PROPERTY \"K\" = \"12\""},
      {"<OBJECT>", "OBJECT \"K\" = 12"},
      {"<CONTAINER>", "CONTAINER \"K\" (0)"},
      {"<\xCA\xFD\xD6\xB5>", "VALUE \"K\" = 12"},         // <数值>
      {"<\xCA\xF4\xD0\xD4>", "PROPERTY \"K\" = \"12\""},  // <属性>
      {"<\xCE\xEF\xBC\xFE>", "OBJECT \"K\" = 12"},        // <物件>
      {"<\xC8\xDD\xC6\xF7>", "CONTAINER \"K\" (0)"},      // <容器>
      {"<\xBC\xC6\xAD\xC8>", "VALUE \"K\" = 12"},         // <數值> in Big5
      {"<\xC4\xDD\xA9\xCA>", "PROPERTY \"K\" = \"12\""},  // <屬性>
      {"<\xAA\xAB\xA5\xF3>", "OBJECT \"K\" = 12"},        // <物件>
      {"<\xAE\x65\xBE\xB9>", "CONTAINER \"K\" (0)"},      // <容器>
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dump);
    // One file body serves all types. For a container, the "12" is ignored and the two [K] lines
    // are its empty block. For the other types, the [K] lines are plain lines without a tag and
    // are dropped.
    EXPECT_EQ(LoadDump("[R]\nK"s + c.tag + "12\n[K]\n[K]\n[R]\n"), std::string(c.dump) + "\n");
  }
}

// A block fills the node of its key, even when that node exists already: the second S block adds
// b, but a stays 1 by the rule for repeated VALUE keys, and S keeps its place before x. If the key
// already belongs to a text node, the block is still read to its end, so that its inner lines do
// not land in the parent.
TEST_F(TaggedTextFile, NestedBlocks) {
  struct Case {
    const char* label;
    const char* file;
    const char* dump;
  } cases[] = {
      {"two blocks of one key merge in file order",
       "[R]\nS<CONTAINER>\n[S]\na<VALUE>1\n[S]\nx<VALUE>0\nS<CONTAINER>\n[S]\nb<VALUE>2\n"
       "a<VALUE>5\n[S]\n[R]\n",
       "CONTAINER \"S\" (2)\n  VALUE \"a\" = 1\n  VALUE \"b\" = 2\nVALUE \"x\" = 0\n"},
      {"lines between a container line and its header are skipped",
       "[R]\nS<CONTAINER>\nskipped<VALUE>1\n[S]\na<VALUE>1\n[S]\nafter<VALUE>2\n[R]\n",
       "CONTAINER \"S\" (1)\n  VALUE \"a\" = 1\nVALUE \"after\" = 2\n"},
      {"the block of a text key is read and stored nowhere",
       "[R]\nP<PROPERTY>text\nP<CONTAINER>\n[P]\ninner<VALUE>1\nI<CONTAINER>\n[I]\ni<VALUE>1\n"
       "[I]\n[P]\nafter<VALUE>2\n[R]\n",
       "PROPERTY \"P\" = \"text\"\nVALUE \"after\" = 2\n"},
      {"text behind a header is ignored", "[R] x<VALUE>1\nS<CONTAINER>\n[S] y<VALUE>2\na<VALUE>1\n[S]\n[R]\n",
       "CONTAINER \"S\" (1)\n  VALUE \"a\" = 1\n"},
      {"the closing header is found inside a line", "[R]\nS<CONTAINER>\n[S]\na<PROPERTY>x[S]\nb<VALUE>1\n[R]\n",
       "CONTAINER \"S\" (1)\n  PROPERTY \"a\" = \"x[S]\"\nVALUE \"b\" = 1\n"},
      {"text after the outermost block is ignored", "[R]\na<VALUE>1\n[R]\nb<VALUE>2\n[R]\nc<VALUE>3\n[R]\n",
       "VALUE \"a\" = 1\n"},
      {"the outer name is not checked", "[ANY]\na<VALUE>1\n[ANY]\n", "VALUE \"a\" = 1\n"},
      {"text before the first header is skipped", "a<VALUE>1\n[R]\nb<VALUE>2\n[R]\n", "VALUE \"b\" = 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(LoadDump(c.file), c.dump);
  }
}

// A container node is made when its line is read, before its header is looked for, which is why S
// appears with 0 children when no usable block follows. In the crossed case, X is read up to its
// second header, so the [Q] line inside it is just a line without a tag and b belongs to X. Q's
// own closing header is then already passed, so c goes to the root.
TEST_F(TaggedTextFile, DamagedStructureEndsTheReading) {
  struct Case {
    const char* label;
    const char* file;
    const char* dump;
  } cases[] = {
      {"the last block never closes", "[R]\nA<CONTAINER>\n[A]\na<VALUE>1\n[A]\nB<CONTAINER>\n[B]\nb<VALUE>2\n",
       "CONTAINER \"A\" (1)\n  VALUE \"a\" = 1\nCONTAINER \"B\" (1)\n  VALUE \"b\" = 2\n"},
      {"a container line with no block after it", "[R]\na<VALUE>1\nS<CONTAINER>\n",
       "VALUE \"a\" = 1\nCONTAINER \"S\" (0)\n"},
      {"a header without ]", "[R\na<VALUE>1\n", ""},
      {"a nested header without ]", "[R]\na<VALUE>1\nS<CONTAINER>\n[S\nb<VALUE>2\n[R]\n",
       "VALUE \"a\" = 1\nCONTAINER \"S\" (0)\n"},
      {"no header at all", "a<VALUE>1\nb<VALUE>2\n", ""},
      {"] before [", "x]y\n[R]\na<VALUE>1\n[R]\n", "VALUE \"a\" = 1\n"},
      {"an empty header", "[]\na<VALUE>1\n[]\n", "VALUE \"a\" = 1\n"},
      // The block X runs past the closing header of Q: nothing is read twice.
      {"crossed blocks",
       "[R]\nQ<CONTAINER>\n[Q]\nX<CONTAINER>\n[X]\na<VALUE>1\n[Q]\nb<VALUE>2\n[X]\n"
       "c<VALUE>3\n[R]\n",
       "CONTAINER \"Q\" (1)\n  CONTAINER \"X\" (2)\n    VALUE \"a\" = 1\n    VALUE \"b\" = 2\n"
       "VALUE \"c\" = 3\n"},
      {"a block named like its parent", "[R]\nR<CONTAINER>\n[R]\na<VALUE>1\n[R]\n",
       "CONTAINER \"R\" (1)\n  VALUE \"a\" = 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(LoadDump(c.file), c.dump);
  }
}

// The reader steps over a lead byte and its trail byte as one character. In the first text,
// "\xA4[" is such a pair, so the "[R]" look-alike inside the value does not close the block and
// the line after it is still read.
TEST_F(TaggedTextFile, TwoByteCharactersHideTheirTrailBytes) {
  // Big5 trail bytes can be "[" (0x5B) or "]" (0x5D): they never make a header.
  EXPECT_EQ(LoadDump("[R]\nT<PROPERTY>\xA4[R]\nafter<VALUE>1\n[R]\n"),
            "PROPERTY \"T\" = \"\\xA4[R]\"\nVALUE \"after\" = 1\n");
  // The key is the single character "\xB6]". In the header "[\xB6]]" the first "]" belongs to that
  // character and only the second one ends the name.
  EXPECT_EQ(LoadDump("[R]\n\xB6]<CONTAINER>\n[\xB6]]\na<VALUE>1\n[\xB6]]\nb<VALUE>2\n[R]\n"),
            "CONTAINER \"\\xB6]\" (1)\n  VALUE \"a\" = 1\nVALUE \"b\" = 2\n");
  // A lead byte before a line end stands alone.
  EXPECT_EQ(LoadDump("[R]\nT<PROPERTY>x\xB0\nafter<VALUE>1\n[R]\n"),
            "PROPERTY \"T\" = \"x\\xB0\"\nVALUE \"after\" = 1\n");
}

// A line keeps at most 1022 bytes. The head takes 11 of them, which leaves 1011 for the text. With
// 1010 bytes of text, 1021 are used and a two-byte character would need bytes 1022 and 1023, so it
// is dropped whole.
TEST_F(TaggedTextFile, LongLinesAreCutAtTheBuffer) {
  const std::string head = "K<PROPERTY>";
  struct Case {
    const char* label;
    std::string line;
    std::string text;  // the stored text, or "-" for none
  } cases[] = {
      {"exactly 1022 bytes", head + std::string(1011, 'v'), std::string(1011, 'v')},
      {"longer: the rest is dropped, not read as a line",
       head + std::string(1011, 'v') + "X<VALUE>1" + std::string(4000, 'w'), std::string(1011, 'v')},
      {"the cut keeps two-byte characters whole", head + std::string(1010, 'v') + "\xB0\xA1" + "tail",
       std::string(1010, 'v')},
      {"a tag past the cut", std::string(1100, 'k') + "<VALUE>1", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteData("long.ini", "[R]\n" + c.line + "\nnext<VALUE>1\n[R]\n");
    CPropertyNode root(T::CONTAINER, "ROOT", 0);
    ASSERT_TRUE(root.LoadFile("long.ini"));
    // In the second case the cut falls exactly before "X<VALUE>1", so a reader that took the rest
    // for a new line would create X here.
    EXPECT_FALSE(root.HasChild("X"));
    // Reading resumes after the real line end, however long the dropped rest is.
    EXPECT_TRUE(root.HasChild("next"));
    // The preset "-" survives when there is no child K, as in the case whose tag lies past the
    // cut, which tells a missing key from an empty text.
    char text[kPropertyTextSize] = "-";
    root.GetChildString("K", text);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(TaggedTextFile, NestingStopsAtItsLimit) {
  // Containers C1 .. C70, each inside the one before and holding a VALUE v.
  const int levels = 70;
  std::string file = "[R]\n";
  for (int i = 1; i <= levels; ++i) {
    file += "C" + std::to_string(i) + "<CONTAINER>\n[C" + std::to_string(i) + "]\nv<VALUE>" + std::to_string(i) + "\n";
  }
  // Closing headers come in reverse order, innermost first, so the blocks are properly nested.
  for (int i = levels; i >= 1; --i) file += "[C" + std::to_string(i) + "]\n";
  file += "tail<VALUE>1\n[R]\n";
  WriteData("deep.ini", file);
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  ASSERT_TRUE(root.LoadFile("deep.ini"));
  CPropertyNode* node = &root;
  int depth = 0;
  // Walks down C1, C2 and so on until a level has no next container; depth then counts the
  // containers found.
  for (CPropertyNode* child = nullptr; node->FindChild(("C" + std::to_string(depth + 1)).c_str(), &child);
       node = child) {
    ++depth;
    int32_t v = 0;
    EXPECT_TRUE(child->GetChildInt("v", &v));
    // The value equals the level number, so a line stored in the wrong container would show up
    // here.
    EXPECT_EQ(v, depth);
  }
  EXPECT_EQ(depth, tagged_text::kMaxNesting);
  // The levels beyond the limit are left out of the tree, yet their text is passed over, so a line
  // after all the closing headers still reaches the root.
  EXPECT_TRUE(root.HasChild("tail"));

  // Unclosed nesting far past the limit ends too.
  std::string unclosed = "[R]\n";
  // Each header name occurs once, so none of these blocks has a closing header.
  for (int i = 0; i < 5000; ++i) unclosed += "C<CONTAINER>\n[C" + std::to_string(i) + "]\n";
  // Only the return is checked: the reader must come back, and it reports success for damaged text
  // too.
  EXPECT_TRUE(tagged_text::Parse(unclosed, &root));
}

TEST_F(TaggedTextFile, LoadFileResults) {
  WriteData("good.ini", "[R]\na<VALUE>1\n[R]\n");
  std::filesystem::create_directory(folder_ + "/folder.ini");
  WriteData("huge.ini", "[R]\na<VALUE>1\n[R]\n");
  // 4 GiB is 2^32 bytes, a size that would become 0 if it were held in 32 bits. The file still
  // begins with good text, so reading any of it would show up as a child a. The uint64_t matters
  // because the shift would overflow an int.
  std::filesystem::resize_file(folder_ + "/huge.ini", uint64_t{4} << 30);
  struct Case {
    const char* label;
    T target;
    const char* name;
    bool ok;
    const char* dump;  // the target afterwards
  } cases[] = {
      {"a good file", T::CONTAINER, "good.ini", true, "VALUE \"a\" = 1\n"},
      {"name matched without regard to case", T::CONTAINER, "GOOD.INI", true, "VALUE \"a\" = 1\n"},
      {"missing file: emptied", T::CONTAINER, "missing.ini", false, ""},
      {"a folder: emptied", T::CONTAINER, "folder.ini", false, ""},
      {"larger than any such file, not read: emptied", T::CONTAINER, "huge.ini", false, ""},
      {"outside the data folder: emptied", T::CONTAINER, "..\\good.ini", false, ""},
      {"null name: unchanged", T::CONTAINER, nullptr, false, "VALUE \"old\" = 5\n"},
      {"no container: unchanged", T::VALUE, "good.ini", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CPropertyNode target(c.target, "T", 0);
    // The old child tells the two kinds of failure apart: it is gone where the target is emptied
    // and still there where the call is refused before touching it. The VALUE target dumps as
    // empty in any case.
    target.AddChild(T::VALUE, "old", 5);
    EXPECT_EQ(target.LoadFile(c.name), c.ok);
    EXPECT_EQ(menu_test::Dump(target), c.dump);
    EXPECT_EQ(target.GetType(), c.target);
  }
  // Parse returns false for an unusable target, null or not a container; the text itself is good
  // here.
  EXPECT_FALSE(tagged_text::Parse("[R]\na<VALUE>1\n[R]\n", nullptr));
  CPropertyNode value(T::VALUE, "V", 1);
  EXPECT_FALSE(tagged_text::Parse("[R]\na<VALUE>1\n[R]\n", &value));
}

TEST_F(TaggedTextFile, SystemIniSwitchInGb2312) {
  // 调试 (debug) = ON, with CR LF line ends, GB2312 tags and a GB2312 outer name.
  WriteData("system.ini",
            "[\xCF\xB5\xCD\xB3\xD0\xC5\xCF\xA2]\r\n"    // [系统信息]
            "\xB5\xF7\xCA\xD4<\xCA\xF4\xD0\xD4>ON\r\n"  // 调试<属性>ON
            "[\xCF\xB5\xCD\xB3\xD0\xC5\xCF\xA2]\r\n");
  ASSERT_TRUE(gSystemIni.LoadFile("system.ini"));
  EXPECT_TRUE(gSystemIni.ChildStringEquals("\xB5\xF7\xCA\xD4", "ON"));
  // gSystemIni is a global, so it is emptied again to keep this switch out of later tests.
  EXPECT_TRUE(gSystemIni.Clear());
}

// A web address as a setting's value: the comment rule cuts it after "https:", so it is read
// again from its line, where a "//" starts a comment only after a blank. Each case: the file, the
// tree's text for the key (as the reader gave it), and the address, or null when none is found.
TEST(TaggedTextAddress, ReadFromItsLine) {
  struct Case {
    const char* label;
    // A std::string for the NUL case, which passes its length of 42 bytes, since the literal would
    // otherwise end at the NUL.
    std::string file;
    // Also selects the line: a line counts only if the normal comment rule turns its value into
    // this text. That is how the ftp line inside block X, which reads as "ftp:", is passed over
    // for the https one.
    const char* cut;
    const char* address;
  } cases[] = {
      {"an https address", "[S]\nABOUT_PAGE<PROPERTY>https://example.com/x\n[S]\n", "https:", "https://example.com/x"},
      {"blanks around, CR LF", "[S]\r\n \tABOUT_PAGE<PROPERTY>http://a.b/c//d \t\r\n[S]\r\n",
       "http:", "http://a.b/c//d"},
      {"a comment after it", "[S]\nABOUT_PAGE<PROPERTY>https://a.b/ // the page\n[S]\n", "https:", "https://a.b/"},
      {"a comment after a tab", "[S]\nABOUT_PAGE<PROPERTY>https://a.b/\t//x\n[S]\n", "https:", "https://a.b/"},
      {"no address: the text as the tree has it", "[S]\nABOUT_PAGE<PROPERTY>about.html // ours\n[S]\n", "about.html",
       "about.html"},
      {"the GB2312 tag", "[S]\nABOUT_PAGE<\xCA\xF4\xD0\xD4>https://a.b/\n[S]\n", "https:", "https://a.b/"},
      {"the first line that gives the tree's text (a block's own setting before it)",
       "[S]\nX<CONTAINER>\n[X]\nABOUT_PAGE<PROPERTY>ftp://x\n[X]\nABOUT_PAGE<PROPERTY>https://a.b/\n[S]\n",
       "https:", "https://a.b/"},
      {"a line commented out", "[S]\n// ABOUT_PAGE<PROPERTY>https://a.b/\n[S]\n", "https:", nullptr},
      {"another tag", "[S]\nABOUT_PAGE<VALUE>https://a.b/\n[S]\n", "https:", nullptr},
      {"another key", "[S]\nABOUT_PAGES<PROPERTY>https://a.b/\n[S]\n", "https:", nullptr},
      {"not the tree's text", "[S]\nABOUT_PAGE<PROPERTY>https://a.b/\n[S]\n", "http:", nullptr},
      {"a blank before the tag", "[S]\nABOUT_PAGE <PROPERTY>https://a.b/\n[S]\n", "https:", nullptr},
      {"after a NUL", std::string("[S]\nABOUT_PAGE<PROPERTY>https://a\0.b/\n[S]\n", 42), "https:", "https://a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A marker to show that the output string is left alone when no address is found.
    std::string address = "untouched";
    EXPECT_EQ(tagged_text::ReadAddressValue(c.file, "ABOUT_PAGE", c.cut, &address), c.address != nullptr);
    EXPECT_EQ(address, c.address ? c.address : "untouched");
    // What the tree holds, by the Part's rule, is the cut text.
    if (c.address != nullptr) {
      CPropertyNode root(T::CONTAINER, "S", 0);
      ASSERT_TRUE(tagged_text::Parse(c.file, &root));
      char text[kPropertyTextSize] = "";
      ASSERT_TRUE(root.GetChildString("ABOUT_PAGE", text));
      EXPECT_STREQ(text, c.cut);
    }
  }
}

}  // namespace
