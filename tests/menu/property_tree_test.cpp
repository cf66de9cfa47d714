// The property tree's operations and their rules.
#include "menu/property_tree.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "config_test_support.h"
#include "failing_allocations.h"

namespace {

using T = PropertyNodeType;
using menu_test::Dump;
using menu_test::NameOf;
using menu_test::StringOf;

// The names of a container's children, in list order, joined by ",".
std::string ChildNames(const CPropertyNode& node) {
  // The loop needs no count: GetChildName fails at the first index past the last child, so a
  // container without children gives an empty string.
  std::string names;
  char name[kPropertyTextSize];
  for (int32_t i = 0; node.GetChildName(i, name); ++i) {
    if (i > 0) names += ',';
    names += name;
  }
  return names;
}

// A missing name is reported as a test failure and comes back as null. Most callers use the result
// at once, so ask for a name that is known to be there.
CPropertyNode* Child(CPropertyNode& node, const char* name) {
  CPropertyNode* child = nullptr;
  EXPECT_TRUE(node.FindChild(name, &child)) << name;
  return child;
}

// Set either takes effect as a whole or leaves an EMPTY node with no name, number or children. A
// failed call does not bring the old content back, which is why the refused rows expect an empty
// name and not "old".
TEST(PropertyNodeSet, FollowsTheRulesOfEachType) {
  // The two sides of the length limit for names. A name that is too long is refused, whereas a
  // text that is too long is cut, as LongTextsAreCutOnACharacterBoundary shows.
  const std::string name1023(1023, 'n');
  const std::string name1024(1024, 'n');
  struct Case {
    const char* label;
    T type;
    const char* name;
    int32_t number;
    const char* string;
    bool ok;
    T typeAfter;
    std::string nameAfter;
    int32_t intAfter;
    const char* stringAfter;  // null: GetString must fail
  } cases[] = {
      {"object keeps the number", T::OBJECT, "A", 7, nullptr, true, T::OBJECT, "A", 7, nullptr},
      {"value keeps the number", T::VALUE, "A", -3, "x", true, T::VALUE, "A", -3, nullptr},
      {"property keeps the text", T::PROPERTY, "A", 9, "txt", true, T::PROPERTY, "A", 0, "txt"},
      {"container counts no child", T::CONTAINER, "A", 9, "x", true, T::CONTAINER, "A", 0, nullptr},
      {"empty type", T::EMPTY, "A", 1, "x", false, T::EMPTY, "", 0, nullptr},
      {"unknown type", static_cast<T>(7), "A", 1, "x", false, T::EMPTY, "", 0, nullptr},
      {"null name", T::VALUE, nullptr, 1, nullptr, false, T::EMPTY, "", 0, nullptr},
      {"property without text", T::PROPERTY, "A", 0, nullptr, false, T::EMPTY, "", 0, nullptr},
      {"name of 1023 bytes", T::VALUE, name1023.c_str(), 1, nullptr, true, T::VALUE, name1023, 1, nullptr},
      {"name of 1024 bytes", T::VALUE, name1024.c_str(), 1, nullptr, false, T::EMPTY, "", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Set replaces whatever the node held before, children included.
    CPropertyNode node(T::CONTAINER, "old", 0);
    ASSERT_TRUE(node.AddChild(T::VALUE, "kid", 1));
    EXPECT_EQ(node.Set(c.type, c.name, c.number, c.string), c.ok);
    // The type is checked after refused calls as well: an unknown type such as 7 must not stay in
    // the node but end as EMPTY.
    EXPECT_EQ(node.GetType(), c.typeAfter);
    EXPECT_EQ(NameOf(node), c.nameAfter);
    EXPECT_EQ(node.GetInt(), c.intAfter);
    EXPECT_FALSE(node.HasChild("kid"));
    char text[kPropertyTextSize] = "unchanged";
    EXPECT_EQ(node.GetString(text), c.stringAfter != nullptr);
    if (c.stringAfter != nullptr) {
      EXPECT_STREQ(text, c.stringAfter);
    }
  }
}

// A constructor has no result to return, so a node that could not be set shows it by its type,
// EMPTY. The PROPERTY without text fails here for the same reason as in the table of Set.
TEST(PropertyNodeSet, ConstructorsSetTheNode) {
  CPropertyNode number(T::VALUE, "N", 5);
  CPropertyNode text(T::PROPERTY, "P", "words");
  CPropertyNode failed(T::PROPERTY, "P", static_cast<const char*>(nullptr));
  EXPECT_EQ(number.GetInt(), 5);
  EXPECT_EQ(StringOf(text), "words");
  EXPECT_EQ(failed.GetType(), T::EMPTY);
  CPropertyNode* parent = nullptr;
  EXPECT_FALSE(number.GetParent(&parent));  // a root
}

// Texts hold at most 1023 bytes, and a two-byte character is kept whole or dropped whole. After
// 1021 letters the character ends at byte 1023 and fits; after 1022 it would end at 1024, so both
// its bytes go and 1022 letters are left.
TEST(PropertyNodeSet, LongTextsAreCutOnACharacterBoundary) {
  const std::string gbChar = "\xB0\xA1";  // 啊
  struct Case {
    std::string text;
    std::string stored;
  } cases[] = {
      {std::string(1500, 'a'), std::string(1023, 'a')},
      {std::string(1023, 'a'), std::string(1023, 'a')},
      {std::string(1021, 'a') + gbChar, std::string(1021, 'a') + gbChar},
      {std::string(1022, 'a') + gbChar, std::string(1022, 'a')},
  };
  for (const Case& c : cases) {
    CPropertyNode node(T::PROPERTY, "P", c.text.c_str());
    EXPECT_EQ(StringOf(node), c.stored) << c.text.size();
    // SetString has to cut just as the constructor does, so the same text is stored a second time
    // by the other way in.
    ASSERT_TRUE(node.SetString(c.text.c_str()));
    EXPECT_EQ(StringOf(node), c.stored) << c.text.size();
  }
}

// What happens when the name is taken depends on both types. Adding a CONTAINER succeeds and
// leaves what is there, whatever its type. Adding an OBJECT adds its number to an OBJECT or VALUE,
// stopping at the 32-bit limits, leaves a PROPERTY alone and is refused by a CONTAINER. VALUE and
// PROPERTY are refused in the rows here. The existing child keeps its type in all of them.
TEST(PropertyNodeAddChild, RulesOnAnExistingName) {
  struct Case {
    const char* label;
    T existing;
    int32_t existingNumber;
    T added;
    int32_t addedNumber;
    bool ok;
    T typeAfter;
    int32_t intAfter;
  } cases[] = {
      {"container onto container", T::CONTAINER, 0, T::CONTAINER, 0, true, T::CONTAINER, 1},
      {"container onto property", T::PROPERTY, 0, T::CONTAINER, 0, true, T::PROPERTY, 0},
      {"container onto value", T::VALUE, 4, T::CONTAINER, 0, true, T::VALUE, 4},
      {"object onto object adds", T::OBJECT, 3, T::OBJECT, 5, true, T::OBJECT, 8},
      {"negative object adds", T::OBJECT, 3, T::OBJECT, -5, true, T::OBJECT, -2},
      {"object onto value adds", T::VALUE, 3, T::OBJECT, 5, true, T::VALUE, 8},
      {"object onto property", T::PROPERTY, 0, T::OBJECT, 5, true, T::PROPERTY, 0},
      {"object onto container keeps the count", T::CONTAINER, 0, T::OBJECT, 5, false, T::CONTAINER, 1},
      {"value onto value refused", T::VALUE, 3, T::VALUE, 9, false, T::VALUE, 3},
      {"value onto object refused", T::OBJECT, 3, T::VALUE, 9, false, T::OBJECT, 3},
      {"value onto property refused", T::PROPERTY, 0, T::VALUE, 9, false, T::PROPERTY, 0},
      {"property refused", T::PROPERTY, 0, T::PROPERTY, 0, false, T::PROPERTY, 0},
      {"sum stops at the top", T::OBJECT, INT_MAX - 1, T::OBJECT, 5, true, T::OBJECT, INT_MAX},
      {"sum stops at the bottom", T::OBJECT, INT_MIN + 1, T::OBJECT, -5, true, T::OBJECT, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CPropertyNode root(T::CONTAINER, "ROOT", 0);
    if (c.existing == T::PROPERTY) {
      // A PROPERTY needs a text, which AddChild cannot pass, so it is made by the string version.
      ASSERT_TRUE(root.AddChildString(T::PROPERTY, "K", "text"));
    } else {
      ASSERT_TRUE(root.AddChild(c.existing, "K", c.existingNumber));
    }
    if (c.existing == T::CONTAINER) {
      // One child inside makes the container's number 1. If adding onto it replaced or emptied the
      // container, the number read below would be 0.
      ASSERT_TRUE(Child(root, "K")->AddChild(T::VALUE, "in", 1));
    }
    EXPECT_EQ(root.AddChild(c.added, "K", c.addedNumber), c.ok);
    EXPECT_EQ(root.GetInt(), 1);  // nothing new was created
    EXPECT_EQ(root.GetChildType("K"), c.typeAfter);
    int32_t number = 0;
    // GetChildInt succeeds for a PROPERTY or a CONTAINER too: the first gives 0, the second its
    // count of children.
    ASSERT_TRUE(root.GetChildInt("K", &number));
    EXPECT_EQ(number, c.intAfter);
    if (c.existing == T::PROPERTY) {
      EXPECT_TRUE(root.ChildStringEquals("K", "text"));
    }
  }
}

// A new child can be made only below a CONTAINER, and with a name that Set would accept. The empty
// name counts as a name here; null does not.
TEST(PropertyNodeAddChild, RulesOnANewName) {
  const std::string name1024(1024, 'n');
  struct Case {
    const char* label;
    T target;
    T added;
    const char* name;
    bool ok;
  } cases[] = {
      {"object", T::CONTAINER, T::OBJECT, "N", true},
      {"value", T::CONTAINER, T::VALUE, "N", true},
      {"container", T::CONTAINER, T::CONTAINER, "N", true},
      {"empty name", T::CONTAINER, T::VALUE, "", true},
      {"property needs AddChildString", T::CONTAINER, T::PROPERTY, "N", false},
      {"empty type", T::CONTAINER, T::EMPTY, "N", false},
      {"null name", T::CONTAINER, T::VALUE, nullptr, false},
      {"over-long name", T::CONTAINER, T::VALUE, name1024.c_str(), false},
      {"onto a value node", T::VALUE, T::VALUE, "N", false},
      {"onto an object node", T::OBJECT, T::CONTAINER, "N", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CPropertyNode target(c.target, "T", 0);
    EXPECT_EQ(target.AddChild(c.added, c.name, 4), c.ok);
    // The number of a CONTAINER is its count of children, 1 after a successful add. The VALUE and
    // OBJECT targets were made with 0 and must still hold it, so a refused add leaves no trace
    // there either.
    EXPECT_EQ(target.GetInt(), c.target == T::CONTAINER ? (c.ok ? 1 : 0) : 0);
    if (c.ok) {
      CPropertyNode* child = Child(target, c.name);
      CPropertyNode* parent = nullptr;
      ASSERT_TRUE(child->GetParent(&parent));
      EXPECT_EQ(parent, &target);
      // The 4 passed in is kept by an OBJECT or a VALUE. A new CONTAINER ignores it and starts at
      // 0, because its number counts children.
      EXPECT_EQ(child->GetInt(), c.added == T::CONTAINER ? 0 : 4);
    }
  }
}

// The names are chosen out of alphabetical order and the types mixed, so neither sorting nor
// grouping by type could give the expected list.
TEST(PropertyNodeAddChild, AppendsInInsertionOrder) {
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  ASSERT_TRUE(root.AddChild(T::VALUE, "C", 1));
  ASSERT_TRUE(root.AddChildString(T::PROPERTY, "A", "x"));
  ASSERT_TRUE(root.AddChild(T::CONTAINER, "B", 0));
  ASSERT_TRUE(root.AddChild(T::OBJECT, "C2", 1));
  EXPECT_EQ(ChildNames(root), "C,A,B,C2");
  EXPECT_EQ(root.GetInt(), 4);
}

TEST(PropertyNodeAddChild, AllocationFailureChangesNothing) {
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  // With 0 the very next nothrow allocation fails, and -1 ends the failures. The switch outlasts
  // the call, so it has to be put back before the tree is expected to grow again.
  failing_allocations::FailNothrowAllocationsAfter(0);
  EXPECT_FALSE(root.AddChild(T::VALUE, "A", 1));
  EXPECT_FALSE(root.AddChildString(T::PROPERTY, "B", "x"));
  failing_allocations::FailNothrowAllocationsAfter(-1);
  // The count must not run ahead of the list: had it been raised before the allocation, it would
  // be 2 here with no child behind it.
  EXPECT_EQ(root.GetInt(), 0);
  EXPECT_TRUE(root.AddChild(T::VALUE, "A", 1));
}

// Unlike AddChild with an OBJECT, the string version does not touch a child that already has the
// name, whatever its type. The caller learns from false that the earlier definition stands.
TEST(PropertyNodeAddChildString, FirstDefinitionWins) {
  const std::string name1024(1024, 'n');
  struct Case {
    const char* label;
    T target;
    T type;
    const char* name;
    const char* string;
    bool ok;
  } cases[] = {
      {"new text", T::CONTAINER, T::PROPERTY, "NEW", "v", true},
      {"existing text", T::CONTAINER, T::PROPERTY, "TEXT", "second", false},
      {"existing value", T::CONTAINER, T::PROPERTY, "NUM", "v", false},
      {"other type", T::CONTAINER, T::VALUE, "NEW", "v", false},
      {"null text", T::CONTAINER, T::PROPERTY, "NEW", nullptr, false},
      {"null name", T::CONTAINER, T::PROPERTY, nullptr, "v", false},
      {"over-long name", T::CONTAINER, T::PROPERTY, name1024.c_str(), "v", false},
      {"onto a text node", T::PROPERTY, T::PROPERTY, "NEW", "v", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The text "t" is there for the row whose target is a PROPERTY, which could not be made
    // without one. A CONTAINER ignores it.
    CPropertyNode target(c.target, "T", "t");
    // The results are not asserted because both adds are refused when the target is a PROPERTY.
    // The count taken next is therefore 2 for a container and 0 for that row.
    target.AddChildString(T::PROPERTY, "TEXT", "first");
    target.AddChild(T::VALUE, "NUM", 2);
    int32_t before = target.GetInt();
    EXPECT_EQ(target.AddChildString(c.type, c.name, c.string), c.ok);
    EXPECT_EQ(target.GetInt(), before + (c.ok ? 1 : 0));
    if (c.target == T::CONTAINER) {
      EXPECT_TRUE(target.ChildStringEquals("TEXT", "first"));
      EXPECT_EQ(target.GetChildType("NUM"), T::VALUE);
    }
    if (c.ok) {
      EXPECT_TRUE(target.ChildStringEquals(c.name, c.string));
    }
  }
}

// SetInt works on OBJECT and VALUE, SetString on PROPERTY, and neither converts a node to another
// type. A CONTAINER refuses SetInt because its number is the count of its children.
TEST(PropertyNodeSetters, ChangeOnlyTheirOwnTypeAndNeverCreate) {
  struct Case {
    const char* label;
    T type;
    bool intOk;
    bool stringOk;
  } cases[] = {
      {"object", T::OBJECT, true, false},     {"value", T::VALUE, true, false},
      {"property", T::PROPERTY, false, true}, {"container", T::CONTAINER, false, false},
      {"empty", T::EMPTY, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CPropertyNode node(c.type, "N", 0);
    // The constructor above passes a number and no text, which is not enough for a PROPERTY, so
    // that row sets its node again with a text.
    if (c.type == T::PROPERTY) node.Set(T::PROPERTY, "N", 0, "old");
    EXPECT_EQ(node.SetInt(42), c.intOk);
    EXPECT_EQ(node.GetInt(), c.intOk ? 42 : 0);
    EXPECT_EQ(node.SetString("new"), c.stringOk);
    EXPECT_EQ(node.StringEquals("new"), c.stringOk);
    EXPECT_FALSE(node.SetString(nullptr));
  }
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  root.AddChild(T::VALUE, "V", 1);
  root.AddChildString(T::PROPERTY, "P", "p");
  EXPECT_TRUE(root.SetChildInt("V", 9));
  EXPECT_TRUE(root.SetChildString("P", "q"));
  EXPECT_FALSE(root.SetChildInt("P", 9));
  EXPECT_FALSE(root.SetChildString("V", "q"));
  EXPECT_FALSE(root.SetChildInt("MISSING", 9));
  EXPECT_FALSE(root.SetChildString("MISSING", "q"));
  EXPECT_FALSE(root.SetChildInt(nullptr, 9));
  // The whole tree is compared, which shows that the refused calls neither changed V or P nor made
  // a child called MISSING.
  EXPECT_EQ(Dump(root), "VALUE \"V\" = 9\nPROPERTY \"P\" = \"q\"\n");
}

// Names match by exact bytes: case counts, and so does a blank before or after. When two children
// share a name the first in list order answers, so "a" gives 1 and not 5.
TEST(PropertyNodeLookup, FindsNamesByteForByte) {
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  root.AddChild(T::VALUE, "a", 1);
  root.AddChild(T::VALUE, "A", 2);
  root.AddChild(T::VALUE, "a ", 3);
  root.AddChild(T::VALUE, "b", 4);
  // Renaming through Set is the way to get two children of one name, since AddChild refuses a
  // second VALUE. It also takes the name "b" out of the tree, which the table below expects.
  Child(root, "b")->Set(T::VALUE, "a", 5, nullptr);  // a second "a" behind the first
  struct Case {
    const char* name;
    bool found;
    int32_t number;
  } cases[] = {{"a", true, 1},  {"A", true, 2}, {"a ", true, 3},    {" a", false, 0},
               {"b", false, 0}, {"", false, 0}, {nullptr, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    CPropertyNode* child = nullptr;
    EXPECT_EQ(root.FindChild(c.name, &child), c.found);
    EXPECT_EQ(root.HasChild(c.name), c.found);
    int32_t number = 0;
    EXPECT_EQ(root.GetChildInt(c.name, &number), c.found);
    if (c.found) {
      EXPECT_EQ(child->GetInt(), c.number);
      EXPECT_EQ(number, c.number);
    } else {
      // For a missing or null name the type is EMPTY, the same answer as for a child that is
      // EMPTY. HasChild or FindChild tells the two apart.
      EXPECT_EQ(root.GetChildType(c.name), T::EMPTY);
    }
  }
  CPropertyNode* child = nullptr;
  // The child exists, but a null place for the result makes the call fail. It does not serve as a
  // test for presence; HasChild does that.
  EXPECT_FALSE(root.FindChild("a", nullptr));
  EXPECT_FALSE(root.GetChildInt("a", nullptr));
  // Longer than any name a node can hold, so it cannot match, and the lookup must cope with it
  // without cutting it down to a shorter name.
  EXPECT_FALSE(root.HasChild(std::string(2000, 'a').c_str()));
  (void)child;
}

// Valid indexes run from 0 to the count less one. The extreme values are there because an index
// that is negative or far too large must be refused, not wrapped round or walked towards.
TEST(PropertyNodeLookup, GetChildByIndex) {
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  root.AddChild(T::VALUE, "A", 1);
  root.AddChild(T::VALUE, "B", 2);
  root.AddChild(T::VALUE, "C", 3);
  struct Case {
    int32_t index;
    bool found;
    const char* name;
  } cases[] = {{-1, false, ""}, {0, true, "A"},       {1, true, "B"},      {2, true, "C"},
               {3, false, ""},  {INT_MAX, false, ""}, {INT_MIN, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CPropertyNode* child = nullptr;
    EXPECT_EQ(root.GetChild(c.index, &child), c.found);
    char name[kPropertyTextSize] = "";
    EXPECT_EQ(root.GetChildName(c.index, name), c.found);
    if (c.found) {
      EXPECT_EQ(NameOf(*child), c.name);
      EXPECT_STREQ(name, c.name);
    }
  }
  CPropertyNode* child = nullptr;
  EXPECT_FALSE(root.GetChild(0, nullptr));
  CPropertyNode value(T::VALUE, "V", 1);
  // A node that is no CONTAINER has no children to index, even though its number here is 1 and
  // could be mistaken for a count.
  EXPECT_FALSE(value.GetChild(0, &child));
  EXPECT_FALSE(value.GetChildName(0, nullptr));
}

// The size includes the ending zero. "ABCDEFG" needs 8 bytes, so 8 is enough and 4 leaves "ABC".
// The text is 3 bytes and needs 4; with 3 there is room for two bytes, but the second would be
// half a character, so "A" alone is copied.
TEST(PropertyNodeLookup, CopyOutRespectsTheBuffer) {
  CPropertyNode node(T::PROPERTY, "ABCDEFG", "A\xB0\xA1");  // 啊 after the A
  char buffer[8];
  struct Case {
    size_t size;
    bool nameOk;
    const char* name;
    bool stringOk;
    const char* string;
  } cases[] = {
      {8, true, "ABCDEFG", true, "A\xB0\xA1"},
      {4, false, "ABC", true, "A\xB0\xA1"},
      {3, false, "AB", false, "A"},  // the two-byte character is not split
      {1, false, "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // False means the copy was cut, not that nothing was written: the buffer still gets what fits,
    // properly ended. With a size of 1 that is the empty string.
    EXPECT_EQ(node.GetName(buffer, c.size), c.nameOk);
    EXPECT_STREQ(buffer, c.name);
    EXPECT_EQ(node.GetString(buffer, c.size), c.stringOk);
    EXPECT_STREQ(buffer, c.string);
  }
  // With no room even for the ending zero, or with no buffer, the call fails.
  EXPECT_FALSE(node.GetName(buffer, 0));
  EXPECT_FALSE(node.GetName(nullptr));
  EXPECT_FALSE(node.GetString(nullptr));
}

TEST(PropertyNodeLookup, TypesNumbersAndTexts) {
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  root.AddChild(T::OBJECT, "O", 5);
  root.AddChild(T::VALUE, "V", -2);
  root.AddChildString(T::PROPERTY, "MENU_DEBUG", "ON");
  root.AddChild(T::CONTAINER, "C", 0);
  Child(root, "C")->AddChild(T::VALUE, "x", 1);
  Child(root, "C")->AddChild(T::VALUE, "y", 1);
  root.AddChild(T::VALUE, "E", 7);
  // Set with EMPTY fails by rule and clears the node, name included, but the node stays in its
  // parent's list. It is therefore found under "" and still counts among the five children of the
  // root checked below.
  Child(root, "E")->Set(T::EMPTY, "E", 7, nullptr);  // now an unnamed empty node
  struct Case {
    const char* name;
    T type;
    int32_t number;
  } cases[] = {{"O", T::OBJECT, 5},
               {"V", T::VALUE, -2},
               {"MENU_DEBUG", T::PROPERTY, 0},
               {"C", T::CONTAINER, 2},
               {"", T::EMPTY, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(root.GetChildType(c.name), c.type);
    // A start value that no row expects, so a call that succeeds without writing the number is
    // noticed, even in the rows that expect 0.
    int32_t number = -99;
    ASSERT_TRUE(root.GetChildInt(c.name, &number));
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(Child(root, c.name)->GetInt(), c.number);
    char text[kPropertyTextSize];
    EXPECT_EQ(root.GetChildString(c.name, text), c.type == T::PROPERTY);
  }
  EXPECT_EQ(root.GetType(), T::CONTAINER);
  EXPECT_EQ(root.GetInt(), 5);
  EXPECT_EQ(root.GetChildType("MISSING"), T::EMPTY);
  EXPECT_EQ(root.GetChildType(nullptr), T::EMPTY);
  char text[kPropertyTextSize];
  EXPECT_FALSE(root.GetChildString("MISSING", text));
  ASSERT_TRUE(root.GetChildString("MENU_DEBUG", text));
  EXPECT_STREQ(text, "ON");

  // The texts must be equal in full: a blank more, a different case or a mere beginning does not
  // match. A VALUE has no text, so -2 does not equal "-2", and a null name or text equals nothing.
  struct Equals {
    const char* name;
    const char* text;
    bool equal;
  } equals[] = {{"MENU_DEBUG", "ON", true}, {"MENU_DEBUG", "ON ", false},   {"MENU_DEBUG", "on", false},
                {"MENU_DEBUG", "O", false}, {"MENU_DEBUG", nullptr, false}, {"V", "-2", false},
                {"MISSING", "ON", false},   {nullptr, "ON", false}};
  for (const Equals& e : equals) {
    EXPECT_EQ(root.ChildStringEquals(e.name, e.text), e.equal)
        << (e.name ? e.name : "(null)") << " " << (e.text ? e.text : "(null)");
  }
}

// The cases remove the first child, a middle one and the last, alone and in sequence. What can go
// wrong is the links between neighbours and the record of the last child, so each case then
// appends E and checks order, count and parents.
TEST(PropertyNodeRemoveChild, KeepsTheListConsistent) {
  struct Case {
    const char* removed;  // removed one after the other
    const char* left;
  } cases[] = {
      {"A", "B,C,D,E"}, {"B", "A,C,D,E"}, {"D", "A,B,C,E"}, {"A,B", "C,D,E"},
      {"D,C", "A,B,E"}, {"A,B,D", "C,E"}, {"B,D,C,A", "E"}, {"A,B,C,D", "E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    CPropertyNode root(T::CONTAINER, "ROOT", 0);
    for (const char* name : {"A", "B", "C", "D"}) {
      root.AddChild(T::CONTAINER, name, 0);
      // Each child has a child of its own, so removing it has a whole subtree to release and not a
      // single node.
      Child(root, name)->AddChild(T::VALUE, "inner", 1);
    }
    std::string removed = c.removed;
    // The names are single letters with a comma between them, so a step of 2 goes from letter to
    // letter: "B,D,C,A" is read at 0, 2, 4 and 6.
    for (size_t at = 0; at < removed.size(); at += 2) {
      EXPECT_TRUE(root.RemoveChild(removed.substr(at, 1).c_str()));
    }
    root.AddChild(T::VALUE, "E", 1);  // appends behind the last one left
    EXPECT_EQ(ChildNames(root), c.left);
    // The count follows from the length of the text: "C,D,E" has 5 characters, and (5 + 1) / 2 = 3
    // children.
    EXPECT_EQ(root.GetInt(), static_cast<int32_t>((std::string(c.left).size() + 1) / 2));
    CPropertyNode* child = nullptr;
    for (int32_t i = 0; root.GetChild(i, &child); ++i) {
      CPropertyNode* parent = nullptr;
      ASSERT_TRUE(child->GetParent(&parent));
      EXPECT_EQ(parent, &root);
    }
  }
}

// One call removes one child, the first of the name in list order. The second child then answers
// to the name and takes another call to remove; a third call finds nothing and fails.
TEST(PropertyNodeRemoveChild, RemovesTheFirstOfAName) {
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  root.AddChild(T::VALUE, "a", 1);
  root.AddChild(T::VALUE, "b", 2);
  Child(root, "b")->Set(T::VALUE, "a", 2, nullptr);
  EXPECT_FALSE(root.RemoveChild("missing"));
  EXPECT_FALSE(root.RemoveChild(nullptr));
  EXPECT_EQ(root.GetInt(), 2);
  EXPECT_TRUE(root.RemoveChild("a"));
  EXPECT_EQ(Dump(root), "VALUE \"a\" = 2\n");
  EXPECT_TRUE(root.RemoveChild("a"));
  EXPECT_EQ(root.GetInt(), 0);
  EXPECT_FALSE(root.RemoveChild("a"));
}

TEST(PropertyNodeClear, OnlyOnAContainer) {
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  root.AddChild(T::CONTAINER, "S", 0);
  Child(root, "S")->AddChild(T::VALUE, "x", 1);
  root.AddChild(T::VALUE, "V", 1);
  EXPECT_TRUE(root.Clear());
  EXPECT_EQ(root.GetInt(), 0);
  EXPECT_EQ(Dump(root), "");
  // Adding after Clear shows that the list was reset at both ends; a last child remembered from
  // before would be a freed node.
  EXPECT_TRUE(root.AddChild(T::VALUE, "again", 1));
  EXPECT_EQ(ChildNames(root), "again");

  CPropertyNode value(T::VALUE, "V", 3);
  // On a node of another type Clear fails and leaves the number alone, so it cannot be used to set
  // a VALUE to 0.
  EXPECT_FALSE(value.Clear());
  EXPECT_EQ(value.GetInt(), 3);
}

// Each of the 20000 levels holds the next. The thread has 128 KB of stack, about 6 bytes for each
// level, so a destructor that calls itself once per level cannot get through.
TEST(PropertyNodeFree, DeepTreesAreDeletedWithoutRecursion) {
  auto* root = new CPropertyNode(T::CONTAINER, "ROOT", 0);
  CPropertyNode* node = root;
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(node->AddChild(T::CONTAINER, "C", 0));
    node = Child(*node, "C");
  }
  // Deleted on a thread with a small stack, which a recursive deletion would overflow.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 128 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* tree) -> void* {
                  // The thread takes over the tree and deletes it; from here on neither root nor
                  // node may be used by the test.
                  delete static_cast<CPropertyNode*>(tree);
                  return nullptr;
                },
                root),
            0);
  // Joined before the test returns, so the deletion is over, and a crash in it falls within this
  // test.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// Each child of the source is added to the target as if by AddChild or AddChildString, and
// containers of the same name are merged level by level. So the OBJECT X becomes 3 + 2 = 5, the
// VALUE V stays 3 and P keeps its first text. Names new to the target go to the end in the order
// of the source.
TEST(PropertyNodeMerge, FollowsTheAddRules) {
  CPropertyNode mine(T::CONTAINER, "MINE", 0);
  mine.AddChild(T::OBJECT, "X", 3);
  mine.AddChild(T::VALUE, "V", 3);
  mine.AddChildString(T::PROPERTY, "P", "mine");
  mine.AddChild(T::CONTAINER, "S", 0);
  Child(mine, "S")->AddChild(T::VALUE, "a", 1);
  mine.AddChildString(T::PROPERTY, "CLASH", "text");

  CPropertyNode other(T::CONTAINER, "OTHER", 0);
  other.AddChild(T::OBJECT, "X", 2);
  other.AddChild(T::VALUE, "V", 2);
  other.AddChildString(T::PROPERTY, "P", "other");
  other.AddChild(T::CONTAINER, "S", 0);
  Child(other, "S")->AddChild(T::VALUE, "b", 2);
  Child(other, "S")->AddChild(T::OBJECT, "a", 5);  // onto the VALUE a: adds
  other.AddChild(T::CONTAINER, "CLASH", 0);        // a text of that name: not merged into
  Child(other, "CLASH")->AddChild(T::VALUE, "lost", 1);
  other.AddChild(T::VALUE, "E", 1);
  Child(other, "E")->Set(T::EMPTY, "E", 1, nullptr);  // skipped
  other.AddChild(T::CONTAINER, "T", 0);
  Child(other, "T")->AddChild(T::VALUE, "c", 3);
  other.AddChild(T::OBJECT, "NEW", 4);

  // True although V, P and CLASH were not taken over: a child that the add rules refuse is passed
  // by, and is no failure of the merge.
  EXPECT_TRUE(mine.MergeFrom(&other));
  EXPECT_EQ(Dump(mine),
            "OBJECT \"X\" = 5\n"
            "VALUE \"V\" = 3\n"
            "PROPERTY \"P\" = \"mine\"\n"
            "CONTAINER \"S\" (2)\n"
            "  VALUE \"a\" = 6\n"
            "  VALUE \"b\" = 2\n"
            "PROPERTY \"CLASH\" = \"text\"\n"
            "CONTAINER \"T\" (1)\n"
            "  VALUE \"c\" = 3\n"
            "OBJECT \"NEW\" = 4\n");
  // The eight are X, V, P, S, CLASH, E, T and NEW; the unnamed EMPTY node counts as well.
  EXPECT_EQ(other.GetInt(), 8);  // the source is left as it was
  EXPECT_EQ(Child(other, "X")->GetInt(), 2);
}

// Both sides have to be containers, for merging as for copying. Null is refused like a node of the
// wrong type.
TEST(PropertyNodeMerge, RefusesNonContainers) {
  CPropertyNode container(T::CONTAINER, "C", 0);
  CPropertyNode value(T::VALUE, "V", 1);
  EXPECT_FALSE(container.MergeFrom(&value));
  EXPECT_FALSE(value.MergeFrom(&container));
  EXPECT_FALSE(container.MergeFrom(nullptr));
  EXPECT_FALSE(container.CopyFrom(&value));
  EXPECT_FALSE(value.CopyFrom(&container));
  EXPECT_FALSE(container.CopyFrom(nullptr));
}

// Running out of memory is treated differently from a refused child: the merge stops at once and
// returns false. What has gone in already is not taken back, so after a failure the target may
// hold a part of the source.
TEST(PropertyNodeMerge, StopsWhenAContainerCannotBeAdded) {
  CPropertyNode other(T::CONTAINER, "OTHER", 0);
  other.AddChild(T::VALUE, "A", 1);
  other.AddChild(T::CONTAINER, "B", 0);
  Child(other, "B")->AddChild(T::VALUE, "x", 1);
  other.AddChild(T::VALUE, "C", 3);

  CPropertyNode mine(T::CONTAINER, "MINE", 0);
  failing_allocations::FailNothrowAllocationsAfter(1);  // A goes in, B cannot be made
  bool merged = mine.MergeFrom(&other);
  // Ended before the checks, so that building the dump and the messages does not run under failing
  // allocations.
  failing_allocations::FailNothrowAllocationsAfter(-1);
  EXPECT_FALSE(merged);
  EXPECT_EQ(Dump(mine), "VALUE \"A\" = 1\n");  // what was merged stays; C never came

  CPropertyNode copy(T::CONTAINER, "COPY", 0);
  copy.AddChild(T::VALUE, "old", 1);
  failing_allocations::FailNothrowAllocationsAfter(1);
  bool copied = copy.CopyFrom(&other);
  failing_allocations::FailNothrowAllocationsAfter(-1);
  EXPECT_FALSE(copied);  // a part copy is no success
}

// When one tree lies inside the other, the walk over the source would meet the nodes it has just
// added, so the source must be fixed first.
TEST(PropertyNodeMerge, OverlappingTreesAreMergedFromACopy) {
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  root.AddChild(T::CONTAINER, "S", 0);
  CPropertyNode* s = Child(root, "S");
  s->AddChild(T::OBJECT, "x", 1);

  // At the start the root holds S with x = 1, and just that is merged into S: it gains an inner S
  // with one x. Reading the live tree instead would find the new S again at each level.
  EXPECT_TRUE(s->MergeFrom(&root));  // a tree into a part of itself ends
  EXPECT_EQ(Dump(root),
            "CONTAINER \"S\" (2)\n"
            "  OBJECT \"x\" = 1\n"
            "  CONTAINER \"S\" (1)\n"
            "    OBJECT \"x\" = 1\n");
  // The containers meet themselves and are not doubled, while each OBJECT x is added to itself, 1
  // + 1 = 2, on both levels.
  EXPECT_TRUE(root.MergeFrom(&root));  // OBJECT numbers add up with themselves
  EXPECT_EQ(Dump(root),
            "CONTAINER \"S\" (2)\n"
            "  OBJECT \"x\" = 2\n"
            "  CONTAINER \"S\" (1)\n"
            "    OBJECT \"x\" = 2\n");
}

// CopyFrom replaces the children and leaves the node's own name. The last two steps take a source
// that overlaps the target, where clearing the target first would destroy what is to be copied.
TEST(PropertyNodeCopy, ReplacesTheContent) {
  CPropertyNode mine(T::CONTAINER, "MINE", 0);
  mine.AddChild(T::VALUE, "old", 1);
  CPropertyNode other(T::CONTAINER, "OTHER", 0);
  other.AddChild(T::OBJECT, "X", 2);
  other.AddChild(T::CONTAINER, "S", 0);
  Child(other, "S")->AddChildString(T::PROPERTY, "t", "v");
  EXPECT_TRUE(mine.CopyFrom(&other));
  EXPECT_EQ(Dump(mine), Dump(other));
  EXPECT_EQ(NameOf(mine), "MINE");  // the node keeps its own name

  EXPECT_TRUE(mine.CopyFrom(&mine));  // onto itself: unchanged
  EXPECT_EQ(Dump(mine), Dump(other));

  // S belongs to the content being replaced, so it is gone after the call and a pointer to it must
  // not be kept. Its child t takes its place directly below mine.
  EXPECT_TRUE(mine.CopyFrom(Child(mine, "S")));  // from its own child
  EXPECT_EQ(Dump(mine), "PROPERTY \"t\" = \"v\"\n");
}

}  // namespace

namespace {

// Containers large enough to keep a name index: every lookup still finds the first child of the
// name in list order, through appends, removals from anywhere, renames by Set (which can make two
// children share a name) and clearing. A list of names kept beside the tree is the reference.
TEST(PropertyNodeManyChildren, LookupsFollowTheListOrder) {
  CPropertyNode root(T::CONTAINER, "ROOT", 0);
  std::vector<std::string> model;  // the children's names in list order
  // Looks up every name of the list and compares nodes, not just success. A failing ASSERT in here
  // leaves the lambda but not the test, so the steps after it still run; the text in when tells
  // which check failed first.
  auto check = [&](const char* when) {
    ASSERT_EQ(root.GetInt(), static_cast<int32_t>(model.size())) << when;
    for (size_t i = 0; i < model.size(); ++i) {
      CPropertyNode* found = nullptr;
      ASSERT_TRUE(root.FindChild(model[i].c_str(), &found)) << when << ": " << model[i];
      // std::find stops at the first equal name, so for a name held twice both entries of the list
      // expect the same node, the earlier one.
      const size_t first = static_cast<size_t>(std::find(model.begin(), model.end(), model[i]) - model.begin());
      CPropertyNode* at = nullptr;
      ASSERT_TRUE(root.GetChild(static_cast<int32_t>(first), &at));
      ASSERT_EQ(found, at) << when << ": " << model[i] << " is not its first child";
    }
  };
  for (int i = 0; i < 600; ++i) {
    model.push_back("K" + std::to_string(i));
    ASSERT_TRUE(root.AddChild(T::VALUE, model.back().c_str(), i));
  }
  check("after appends");
  EXPECT_FALSE(root.AddChild(T::VALUE, "K17", 1)) << "a second VALUE of a name is refused";
  EXPECT_FALSE(root.HasChild("K600"));
  // Removal from the front, the middle and the end, every seventh name.
  for (int i = 0; i < 600; i += 7) {
    // i runs over 0, 7, 14 up to 595, which takes out 86 of the 600 names. K1, K5, K300 and K400
    // are not among them and are there for the renames below.
    ASSERT_TRUE(root.RemoveChild(("K" + std::to_string(i)).c_str()));
    model.erase(std::find(model.begin(), model.end(), "K" + std::to_string(i)));
    EXPECT_FALSE(root.HasChild(("K" + std::to_string(i)).c_str()));
  }
  // 599 is no multiple of 7, so K599 is still the last child here. Removing it moves the end of
  // the list, and the append of NEW then has to find the new end.
  ASSERT_TRUE(root.RemoveChild("K599"));
  model.erase(std::find(model.begin(), model.end(), "K599"));
  check("after removals");
  ASSERT_TRUE(root.AddChild(T::OBJECT, "NEW", 2));
  model.push_back("NEW");
  check("after an append behind removals");
  // Set renames: K300 becomes K5 (a name held earlier) and K1 becomes K400 (held later).
  Child(root, "K300")->Set(T::VALUE, "K5", 0, nullptr);
  *std::find(model.begin(), model.end(), "K300") = "K5";
  // This child stands near the front, ahead of the K400 already there, so the lookup of K400 must
  // change to it. The rename to K5 is the opposite case: the new holder stands behind, and the old
  // answer remains right.
  Child(root, "K1")->Set(T::VALUE, "K400", 0, nullptr);
  *std::find(model.begin(), model.end(), "K1") = "K400";
  check("after renames");
  // Removing a name held twice removes its first child; the second is then found.
  ASSERT_TRUE(root.RemoveChild("K400"));
  // Erasing the first match in the list mirrors RemoveChild, which takes the first child of the
  // name.
  model.erase(std::find(model.begin(), model.end(), "K400"));
  ASSERT_TRUE(root.RemoveChild("K5"));
  model.erase(std::find(model.begin(), model.end(), "K5"));
  check("after removing names held twice");
  EXPECT_TRUE(root.HasChild("K5"));
  EXPECT_TRUE(root.HasChild("K400"));
  ASSERT_TRUE(root.Clear());
  model.clear();
  // K2 was there until Clear, so finding it now would mean that the lookup still held on to a
  // deleted child.
  EXPECT_FALSE(root.HasChild("K2"));
  for (int i = 0; i < 20; ++i) {
    model.push_back("again" + std::to_string(i));
    ASSERT_TRUE(root.AddChildString(T::PROPERTY, model.back().c_str(), "x"));
  }
  check("after clearing and filling again");
}

// A small container asked for the same names again and again (as the menus ask every widget on
// every frame), by literal texts and through one buffer whose text changes: every answer stays the
// first child of the name in list order, or none, through appends of a name asked for before,
// removals, renames by Set and clearing; and the children walked by index, forwards and back,
// are the list's.
TEST(PropertyNodeRepeatedLookups, FollowTheChangesOfTheChildren) {
  CPropertyNode root(T::CONTAINER, "WIDGET", 0);
  std::vector<std::string> model;
  char asked[kPropertyTextSize];
  auto check = [&](const char* when) {
    // Asked more than once with no change between, so that answers given from an earlier lookup
    // are checked as well as first ones. That goes for the names not found too.
    for (int round = 0; round < 4; ++round) {
      for (const char* name : {"X", "Y", "MENU_STATE", "AREA", "NOW_IMAGE"}) {
        const auto it = std::find(model.begin(), model.end(), name);
        CPropertyNode* at = nullptr;
        if (it != model.end()) {
          ASSERT_TRUE(root.GetChild(static_cast<int32_t>(it - model.begin()), &at));
        }
        CPropertyNode* found = nullptr;
        // The result is not needed: found starts as null and must still be null for a missing
        // name, which the comparison with at then covers.
        root.FindChild(name, &found);
        ASSERT_EQ(found, at) << when << ": " << name;
        // The buffer keeps its address while its text changes from name to name. An answer
        // remembered by the address alone would belong to the name asked before.
        std::snprintf(asked, sizeof asked, "%s", name);
        // Set back to null, or the node from the first lookup would hide a failure of the second.
        found = nullptr;
        root.FindChild(asked, &found);
        ASSERT_EQ(found, at) << when << ": " << name << " through the buffer";
      }
    }
    auto nameAt = [&](int32_t i) {
      CPropertyNode* child = nullptr;
      return root.GetChild(i, &child) ? NameOf(*child) : std::string("(none)");
    };
    // Backwards first, then forwards, then one past the end: a place remembered from the last
    // index must serve in both directions and must not lead beyond the list.
    for (int32_t i = static_cast<int32_t>(model.size()) - 1; i >= 0; --i) ASSERT_EQ(nameAt(i), model[i]) << when;
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(nameAt(static_cast<int32_t>(i)), model[i]) << when;
    ASSERT_EQ(nameAt(static_cast<int32_t>(model.size())), "(none)") << when;
  };
  auto add = [&](const char* name) {
    ASSERT_TRUE(root.AddChild(T::VALUE, name, 0));
    model.push_back(name);
  };
  add("X");
  add("MENU_STATE");
  check("two children");
  add("Y");
  add("NOW_IMAGE");
  check("after appends of names asked for before");
  ASSERT_TRUE(root.RemoveChild("X"));
  model.erase(model.begin());
  check("after removing the first");
  // The list is now MENU_STATE, Y, Y. The lookup of Y must stay with the first, and NOW_IMAGE,
  // found a moment ago, must be found no more.
  Child(root, "NOW_IMAGE")->Set(T::VALUE, "Y", 0, nullptr);  // a second Y behind the first
  model.back() = "Y";
  check("after a rename to a name held");
  ASSERT_TRUE(root.RemoveChild("Y"));
  model.erase(std::find(model.begin(), model.end(), "Y"));
  check("after removing the first of two");
  // AREA has been asked for in each check so far and was missing, so a remembered "not there" has
  // to be dropped by the rename. The type changes to CONTAINER in the same call.
  Child(root, "MENU_STATE")->Set(T::CONTAINER, "AREA", 0, nullptr);
  *std::find(model.begin(), model.end(), "MENU_STATE") = "AREA";
  check("after a rename to a name missing");
  ASSERT_TRUE(root.Clear());
  model.clear();
  check("after clearing");
  add("NOW_IMAGE");
  add("X");
  check("filled again");
}

// The counter lets a reader see that nothing has changed since it last looked. A write of the
// value already held must not move it, nor a refused add, and a real change must, even one that
// keeps the length of the text, as from "abc" to "abd".
TEST(PropertyTreeChanges, CountEveryChangeAndNoWriteOfTheHeldValue) {
  struct Case {
    const char* what;
    std::function<void(CPropertyNode&)> act;
    bool changes;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"the same text again", [](CPropertyNode& r) { r.SetChildString("TEXT", "abc"); }, false},
      {"another text", [](CPropertyNode& r) { r.SetChildString("TEXT", "abd"); }, true},
      {"a longer text", [](CPropertyNode& r) { r.SetChildString("TEXT", "abcd"); }, true},
      {"a shorter text", [](CPropertyNode& r) { r.SetChildString("TEXT", "ab"); }, true},
      {"the same number again", [](CPropertyNode& r) { r.SetChildInt("NUMBER", 7); }, false},
      {"another number", [](CPropertyNode& r) { r.SetChildInt("NUMBER", 8); }, true},
      {"adding 0 to a count", [](CPropertyNode& r) { r.AddChild(T::OBJECT, "COUNT", 0); }, false},
      {"adding 2 to a count", [](CPropertyNode& r) { r.AddChild(T::OBJECT, "COUNT", 2); }, true},
      {"a new child", [](CPropertyNode& r) { r.AddChildString(T::PROPERTY, "NEW", "x"); }, true},
      {"an existing text added again", [](CPropertyNode& r) { r.AddChildString(T::PROPERTY, "TEXT", "x"); }, false},
      {"a child removed", [](CPropertyNode& r) { r.RemoveChild("TEXT"); }, true},
      {"a child renamed", [](CPropertyNode& r) { Child(r, "NUMBER")->Set(T::VALUE, "OTHER", 7, nullptr); }, true},
      {"the container cleared", [](CPropertyNode& r) { r.Clear(); }, true},
      {"only read", [](CPropertyNode& r) { r.HasChild("TEXT"); r.ChildStringEquals("TEXT", "abc"); }, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A tree of its own for each case, since several of them remove or rename the children that
    // others need.
    CPropertyNode root(T::CONTAINER, "ROOT", 0);
    ASSERT_TRUE(root.AddChildString(T::PROPERTY, "TEXT", "abc"));
    ASSERT_TRUE(root.AddChild(T::VALUE, "NUMBER", 7));
    ASSERT_TRUE(root.AddChild(T::OBJECT, "COUNT", 1));
    // Read after the tree is filled, because filling it counts as change. The function takes no
    // node, so the count is not tied to this tree, and nothing but the action may alter a tree
    // between the two readings.
    const uint64_t before = fnPropertyTreeChanges();
    c.act(root);
    // Checked for being different and not for a step of one, so an action may count more than
    // once.
    EXPECT_EQ(fnPropertyTreeChanges() != before, c.changes) << c.what;
  }
}

}  // namespace
