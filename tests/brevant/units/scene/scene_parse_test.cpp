// The scene parser on scene files from the scene writer, read line by line as the scene loader
// reads them (the table reader's ReadLine into 1024 bytes, the lines joined with nothing between
// them). Expected records are worked out from the format's rules.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "brevant/units/scene.h"
#include "example_scene.h"
#include "platform/files.h"
#include "scene_text.h"
#include "tests/brevant/engine/tables/data_folder.h"

namespace {

using scene_writer::Section;
using scene_writer::Variant;

// Expected records, written out by hand.
struct Cond {
  int32_t number;
  // Must hold exactly six entries: ExpectCondition reads indices 0 to 5 without looking at the
  // size.
  std::vector<std::string> texts;  // text 1 to text 6
  // The eighth and last field of a condition. It is -1 in an entry that was never read and 0 in
  // one that was read but lacks the field.
  int32_t link;
};
struct Coord {
  int32_t x, y, facing;
};
struct Npc {
  int32_t aliasNo;
  std::string name;
  Coord start;
};

void ExpectCondition(const SceneCondition* c, const Cond& want, const std::string& where) {
  SCOPED_TRACE(where);
  // A null entry ends this helper before it is dereferenced. The calling test carries on.
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->number, want.number);
  const std::string got[] = {c->text1, c->text2, c->text3, c->text4, c->text5, c->text6};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(got[i], want.texts[i]) << "text " << i + 1;
  EXPECT_EQ(c->link, want.link);
}
void ExpectCoordinate(const SceneCoordinate& c, const Coord& want) {
  EXPECT_EQ(c.x, want.x);
  EXPECT_EQ(c.y, want.y);
  EXPECT_EQ(c.facing, want.facing);
}
void ExpectNpcs(const std::vector<SceneNpc>& got, const std::vector<Npc>& want) {
  // Sizes must agree before the loop, which indexes got by the positions of want.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("npc " + std::to_string(i));
    EXPECT_EQ(got[i].npcAliasNo, want[i].aliasNo);
    EXPECT_EQ(got[i].npcAlias, want[i].name);
    ExpectCoordinate(got[i].start, want[i].start);
  }
}
void ExpectAction(const SceneAction* a, int32_t number, const std::vector<std::string>& texts) {
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->number, number);
  // An action has the number and six texts of a condition but no link, so texts needs six entries
  // here too.
  const std::string got[] = {a->text1, a->text2, a->text3, a->text4, a->text5, a->text6};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(got[i], texts[i]) << "text " << i + 1;
}
void ExpectBox(const SceneBox& b, uint8_t hidden, const std::string& keyword, const std::string& name,
               const std::string& image, int32_t value, const std::string& message, Coord cell) {
  EXPECT_EQ(b.taken, 0);
  EXPECT_EQ(b.hidden, hidden);
  EXPECT_EQ(b.keyword, keyword);
  EXPECT_EQ(b.name, name);
  EXPECT_EQ(b.image, image);
  EXPECT_EQ(b.value, value);
  EXPECT_EQ(b.message, message);
  ExpectCoordinate(b.cell, cell);
}

// Every record of the example scene.
void ExpectExample(const SlgScene& s) {
  // These values repeat what kExampleSceneFile and kExampleSceneSource hold. A change to the
  // example scene has to be made in all three places.
  EXPECT_EQ(s.no, 1);
  ASSERT_NE(s.map, nullptr);
  EXPECT_EQ(s.map->number, 0);
  EXPECT_EQ(s.map->text1, "");
  EXPECT_EQ(s.map->text2, "");
  EXPECT_EQ(s.map->mapFile, "map\\slg\\m01.map");
  ASSERT_EQ(s.winConditions.size(), 1u);
  ExpectCondition(s.winConditions[0].get(), {106, {"survive three rounds", "3", "", "", "", ""}, 0}, "win 0");
  ASSERT_EQ(s.lostConditions.size(), 1u);
  ExpectCondition(s.lostConditions[0].get(), {301, {"leader down", "npc000", "", "", "", ""}, 0}, "lost 0");
  ExpectNpcs(s.army, {{0, "npc000", {2, 4, 2}}, {1, "npc001", {3, 4, 2}}});
  ExpectNpcs(s.enemy, {{0, "enemy01", {6, 9, 0}}, {1, "enemy02", {7, 9, 0}}});
  EXPECT_TRUE(s.frnd.empty());
  EXPECT_TRUE(s.ntry.empty());
  EXPECT_TRUE(s.mycoordinates.empty());
  ASSERT_EQ(s.coors.size(), 3u);
  ExpectCoordinate(s.coors[0], {3, 6, 1});
  ExpectCoordinate(s.coors[1], {4, 6, 1});
  ExpectCoordinate(s.coors[2], {6, 5, 3});

  ASSERT_EQ(s.events.size(), 4u);
  // Events 1 and 2 have no condition, event 3 has two and event 4 has one.
  const int32_t conditionCounts[] = {0, 0, 2, 1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.events[i].id, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(s.events[i].remaining, 1);
    EXPECT_EQ(s.events[i].runs, 0);
    EXPECT_EQ(s.events[i].conditions.size(), static_cast<size_t>(conditionCounts[i])) << "event " << i;
  }
  ExpectAction(s.events[0].action.get(), 600, {"place the party", "1", "", "", "", ""});
  ExpectAction(s.events[1].action.get(), 600, {"place the enemies", "0", "", "", "", ""});
  ExpectAction(s.events[2].action.get(), 802, {"", "hero_face", "Line one", "Line two", "", ""});
  ExpectAction(s.events[3].action.get(), 703, {"", "prop_herb", "", "", "", ""});
  // The count above was checked with EXPECT, which does not stop the function. The guard keeps a
  // wrong count from turning into an index out of range.
  if (s.events[2].conditions.size() == 2) {
    ExpectCondition(s.events[2].conditions[0].get(), {103, {"", "2", "", "", "", ""}, 1}, "event 3 condition 0");
    ExpectCondition(s.events[2].conditions[1].get(), {103, {"", "3", "", "", "", ""}, 0}, "event 3 condition 1");
  }
  if (s.events[3].conditions.size() == 1)
    ExpectCondition(s.events[3].conditions[0].get(), {301, {"", "enemy01", "", "", "", ""}, 0}, "event 4 condition 0");

  ASSERT_EQ(s.boxs.size(), 2u);
  ExpectBox(s.boxs[0], 0, "PROP", "prop_herb", "chest01", 0, " found a herb", {4, 5, 0});
  ExpectBox(s.boxs[1], 1, "AT", "", "none", 5, " feels stronger", {5, 7, 0});
}

// The example's sections in the order of the hand-written file.
const std::vector<Section> kFileOrder = {Section::kNo,    Section::kMap,    Section::kWin,
                                         Section::kLost,  Section::kArmy,   Section::kEnemy,
                                         Section::kCoors, Section::kEvents, Section::kBoxs};

// Each test makes a scene text, parses it into scene_ and compares records and log lines. Joined
// turns file bytes into the single text the parser takes, Written does the same for a scene the
// writer produces, and Log returns what the latest Parse reported.
class SceneParse : public InDataFolder {
 protected:
  std::string Joined(const std::string& file) {
    std::string text = JoinedSceneText(file);
    // EXPECT is used because ASSERT needs a function that returns void. An empty text would
    // otherwise show up later as a puzzling parse failure.
    EXPECT_FALSE(text.empty());
    return text;
  }
  std::string Written(const scene_writer::Scene& scene, const Variant& variant = {}) {
    return Joined(scene_writer::Write(scene, variant));
  }
  // Parses the text into `scene_`; the log is emptied first.
  bool Parse(const std::string& text) {
    // Without this, a test that parses several times would find the messages of earlier parses in
    // Log.
    std::filesystem::remove(folder_ + "/gamelog.txt");
    scene_ = SlgScene();
    return parseScene(text, scene_);
  }
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    // When no message was logged the file does not exist, the stream fails to open and the list is
    // empty. Tests read an empty list as a parse without complaints.
    std::ifstream in(folder_ + "/gamelog.txt", std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  SlgScene scene_;
};

// Numbers, ids and coordinates start at -1, while remaining, runs, taken, hidden and value start
// at 0. Later tests recognise an entry that was counted but never read by these values.
TEST_F(SceneParse, RecordsStartWithTheirDefaults) {
  const SlgScene s;
  EXPECT_EQ(s.no, -1);
  EXPECT_EQ(s.map, nullptr);
  EXPECT_TRUE(s.winConditions.empty() && s.lostConditions.empty() && s.events.empty() && s.boxs.empty());
  ExpectCondition(std::make_unique<SceneCondition>().get(), {-1, {"", "", "", "", "", ""}, -1}, "condition");
  ExpectCoordinate(SceneCoordinate(), {-1, -1, -1});
  const SceneNpc npc;
  EXPECT_EQ(npc.npcAliasNo, -1);
  EXPECT_EQ(npc.npcAlias, "");
  const SceneEvent event;
  EXPECT_EQ(event.id, -1);
  EXPECT_EQ(event.remaining, 0);
  EXPECT_EQ(event.runs, 0);
  EXPECT_EQ(event.action, nullptr);
  ExpectBox(SceneBox(), 0, "", "", "", 0, "", {-1, -1, -1});
  const SceneMap map;
  EXPECT_EQ(map.number, -1);
  const SceneAction action;
  EXPECT_EQ(action.number, -1);
}

TEST_F(SceneParse, TheExampleFileFillsEveryRecord) {
  ASSERT_TRUE(Parse(Joined(kExampleSceneFile)));
  ExpectExample(scene_);
  EXPECT_TRUE(Log().empty());
}

TEST_F(SceneParse, TheWriterWritesTheExampleFile) {
  Variant variant;
  // The writer's own order puts the enemy before the army, so the file's order has to be asked
  // for. The comparison is made on joined text, where comments and line breaks are already gone.
  variant.order = kFileOrder;
  EXPECT_EQ(Written(ExampleScene(), variant), Joined(kExampleSceneFile));
}

TEST_F(SceneParse, SectionsInAnyOrderParseTheSame) {
  const std::vector<std::vector<Section>> orders = {
      {},  // the writer's order: enemy before army
      {Section::kBoxs, Section::kEvents, Section::kCoors, Section::kEnemy, Section::kArmy, Section::kLost,
       Section::kWin, Section::kMap, Section::kNo},
      {Section::kEvents, Section::kNo, Section::kArmy, Section::kBoxs, Section::kWin, Section::kCoors, Section::kMap,
       Section::kEnemy, Section::kLost},
  };
  for (const auto& order : orders) {
    Variant variant;
    variant.order = order;
    ASSERT_TRUE(Parse(Written(ExampleScene(), variant)));
    ExpectExample(scene_);
  }
}

TEST_F(SceneParse, LineBreaksInsideFieldsAddNothing) {
  Variant variant;
  variant.fieldsOnLines = true;
  const std::string file = scene_writer::Write(ExampleScene(), variant);
  // Confirms that the variant really split a field over two lines; otherwise the test could pass
  // without trying anything. Joining puts nothing between the lines, so hero and _face become
  // hero_face again.
  EXPECT_NE(file.find("hero\r\n_face"), std::string::npos);
  ASSERT_TRUE(Parse(Joined(file)));
  ExpectExample(scene_);
}

struct MissingCase {
  Section section;
  const char* message;
};

// Covers the nine sections a scene cannot do without, each tried twice: once absent and once with
// its tags in reversed order.
TEST_F(SceneParse, EachMandatorySectionLeftOutOrReversedFailsWithItsMessage) {
  const MissingCase cases[] = {
      {Section::kScene, "read Scene head error"},    {Section::kNo, "read Scene Number error"},
      {Section::kMap, "read Scene Map error"},       {Section::kWin, "read Win Condition error"},
      {Section::kLost, "read lost Condition error"}, {Section::kEnemy, "read enemy's npc error"},
      {Section::kArmy, "read player's npc error"},   {Section::kCoors, "read coors error"},
      {Section::kEvents, "read events error"},
  };
  for (const MissingCase& c : cases) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(c.message) + (reversed ? " (reversed)" : " (left out)"));
      Variant variant;
      (reversed ? variant.reversed : variant.omit).insert(c.section);
      EXPECT_FALSE(Parse(Written(ExampleScene(), variant)));
      // Exactly one line is expected: the parse ends at the first section it cannot read and does
      // not go on to report others.
      EXPECT_EQ(Log(), std::vector<std::string>{c.message});
    }
  }
}

TEST_F(SceneParse, AFailedParseKeepsWhatWasFilledBefore) {
  Variant variant;
  variant.omit.insert(Section::kEvents);
  // The boxes are still in the text here. They stay empty because the parser reaches them after
  // the events, and it has given up by then.
  EXPECT_FALSE(Parse(Written(ExampleScene(), variant)));
  // Everything before <events> is there; the events and the boxes after them are not.
  EXPECT_EQ(scene_.no, 1);
  ASSERT_NE(scene_.map, nullptr);
  EXPECT_EQ(scene_.army.size(), 2u);
  EXPECT_EQ(scene_.coors.size(), 3u);
  EXPECT_TRUE(scene_.events.empty());
  EXPECT_TRUE(scene_.boxs.empty());
}

TEST_F(SceneParse, OptionalSectionsMayBeAbsentEmptyOrReversed) {
  scene_writer::Scene scene = ExampleScene();
  // Left out: <frnd>, <ntry>, <myCoord> are not in the example; <boxs> is left out here.
  Variant noBoxes;
  noBoxes.omit.insert(Section::kBoxs);
  ASSERT_TRUE(Parse(Written(scene, noBoxes)));
  EXPECT_TRUE(scene_.boxs.empty());
  EXPECT_EQ(scene_.events.size(), 4u);

  // Written empty: count 0.
  scene.writeFrnd = scene.writeNtry = scene.writeMyCoord = true;
  // All three flags write the tags with nothing between them, which gives the same empty lists as
  // leaving the sections out.
  ASSERT_TRUE(Parse(Written(scene)));
  EXPECT_TRUE(scene_.frnd.empty() && scene_.ntry.empty() && scene_.mycoordinates.empty());

  // With items, and a reversed one skipped.
  scene.frnd.push_back({4, "ally01", {1, 1, 3}});
  scene.ntry.push_back({5, "villager", {8, 2, 1}});
  scene.myCoord.push_back({9, 8, 7});
  Variant reversedNtry;
  // In a mandatory section reversed tags fail the whole parse; in an optional one they count as
  // absent. The friends and positions around it still load.
  reversedNtry.reversed.insert(Section::kNtry);
  ASSERT_TRUE(Parse(Written(scene, reversedNtry)));
  ExpectNpcs(scene_.frnd, {{4, "ally01", {1, 1, 3}}});
  EXPECT_TRUE(scene_.ntry.empty());
  ASSERT_EQ(scene_.mycoordinates.size(), 1u);
  ExpectCoordinate(scene_.mycoordinates[0], {9, 8, 7});
  ASSERT_TRUE(Parse(Written(scene)));
  ExpectNpcs(scene_.ntry, {{5, "villager", {8, 2, 1}}});
  ASSERT_NE(scene_.SideList(3), nullptr);
  // The side number is the index: 0 enemy, 1 army, 2 frnd, 3 ntry. A number outside 0 to 3 gives
  // null, so callers have to check the result before using it.
  EXPECT_EQ(scene_.SideList(0), &scene_.enemy);
  EXPECT_EQ(scene_.SideList(1), &scene_.army);
  EXPECT_EQ(scene_.SideList(2), &scene_.frnd);
  EXPECT_EQ(scene_.SideList(3), &scene_.ntry);
  EXPECT_EQ(scene_.SideList(4), nullptr);
  EXPECT_EQ(scene_.SideList(-1), nullptr);
}

// Mandatory refers to the tags. The writer still writes them for a cleared list, and a pair with
// no item in it is a valid list of zero.
TEST_F(SceneParse, EmptyMandatorySectionsCountZero) {
  scene_writer::Scene scene = ExampleScene();
  scene.win.clear();
  scene.lost.clear();
  scene.enemy.clear();
  scene.events.clear();
  ASSERT_TRUE(Parse(Written(scene)));
  EXPECT_TRUE(scene_.winConditions.empty());
  EXPECT_TRUE(scene_.lostConditions.empty());
  EXPECT_TRUE(scene_.enemy.empty());
  EXPECT_TRUE(scene_.events.empty());
  EXPECT_EQ(scene_.army.size(), 2u);
}

TEST_F(SceneParse, FewerThanThreeCloseUpPositionsLoad) {
  for (size_t count : {2u, 1u, 0u}) {
    scene_writer::Scene scene = ExampleScene();
    // With a count of 0 the tags remain and the list is empty, so code that uses the close-up
    // positions cannot take three of them for granted.
    scene.coors.resize(count);
    ASSERT_TRUE(Parse(Written(scene))) << count;
    EXPECT_EQ(scene_.coors.size(), count);
    if (count > 0) ExpectCoordinate(scene_.coors[0], {3, 6, 1});
  }
}

TEST_F(SceneParse, TextsAreNotTrimmed) {
  Variant variant;
  variant.spaceBeforeName = true;
  ASSERT_TRUE(Parse(Written(ExampleScene(), variant)));
  ExpectNpcs(scene_.army, {{0, " npc000", {2, 4, 2}}, {1, " npc001", {3, 4, 2}}});
  // Names are compared with their leading space, so a scene file that has one names a unit
  // different from the one without it.
  EXPECT_EQ(scene_.enemy[0].npcAlias, " enemy01");
  // A line's indentation stays in the text it starts.
  ASSERT_TRUE(
      Parse(Joined("<scene><no>1</no><map>0,,,\r\n  map\\a.map</map><wincondition></wincondition>"
                   "<lostcondition></lostcondition><enemy></enemy><army></army><coors></coors>"
                   "<events></events></scene>")));
  // The line break before map is dropped by the joining, but the two spaces that follow it belong
  // to the next line's content and are kept.
  EXPECT_EQ(scene_.map->mapFile, "  map\\a.map");
}

TEST_F(SceneParse, ASemicolonInAMessageCutsTheRestOfItsLine) {
  Variant variant;
  variant.messageComment[0] = "a note";
  ASSERT_TRUE(Parse(Written(ExampleScene(), variant)));
  // The first box's line keeps "<box>2,PROP,prop_herb,chest01,0, found a herb" only: one </box>
  // remains, and the item runs on into the second box up to its closing tag.
  ASSERT_EQ(scene_.boxs.size(), 1u);
  // The message ends at the next comma, which is now the one after the second box's 1, so "<box>1"
  // becomes part of it. The first box's own coordinate was cut away with the rest of its line, and
  // the first one found is the second box's 5,7,0.
  ExpectBox(scene_.boxs[0], 0, "PROP", "prop_herb", "chest01", 0, " found a herb<box>1", {5, 7, 0});
}

TEST_F(SceneParse, OnlyTheFirst1023BytesOfALineCount) {
  // The <coors> line is 105 bytes: with 918 spaces before it, it is 1023 bytes and whole.
  Variant whole;
  // 918 + 105 = 1023, the most that fits a buffer of 1024 bytes with its terminating zero.
  whole.leadingSpaces[Section::kCoors] = 918;
  ASSERT_TRUE(Parse(Written(ExampleScene(), whole)));
  EXPECT_EQ(scene_.coors.size(), 3u);
  // One more space and the '>' of "</coors>" is cut off.
  Variant cut;
  cut.leadingSpaces[Section::kCoors] = 919;
  EXPECT_FALSE(Parse(Written(ExampleScene(), cut)));
  // The text now holds "</coors" without its bracket, which is no closing tag. As the section is
  // mandatory, one lost byte fails the whole scene.
  EXPECT_EQ(Log(), std::vector<std::string>{"read coors error"});
}

TEST_F(SceneParse, AHundredUnitsOnEachSideLoad) {
  // 100 npc items are about 4,500 bytes a list, and the party's 100 positions 3,300: each item of
  // them has a line of its own, so none is cut.
  scene_writer::Scene scene = ExampleScene();
  std::vector<Npc> units;
  // The three coordinates differ from unit to unit, so a shifted or repeated entry is noticed.
  // Unit 57 stands at x 17, y 1 and faces 1.
  for (int32_t i = 0; i < 100; ++i) units.push_back({i, "enemy" + std::to_string(i), {i % 40, i / 40, i % 4}});
  std::vector<scene_writer::Npc> written;
  scene.myCoord.clear();
  for (const Npc& n : units) {
    written.push_back({n.aliasNo, n.name, {n.start.x, n.start.y, n.start.facing}});
    scene.myCoord.push_back({n.start.x, n.start.y, n.start.facing});
  }
  // All four sides get the same units, so one expected list serves for each of them.
  scene.enemy = scene.army = scene.frnd = scene.ntry = written;
  ASSERT_TRUE(Parse(Written(scene)));
  for (int side = 0; side < 4; ++side) ExpectNpcs(*scene_.SideList(side), units);
  ASSERT_EQ(scene_.mycoordinates.size(), 100u);
  for (size_t i = 0; i < 100; ++i) ExpectCoordinate(scene_.mycoordinates[i], units[i].start);
  EXPECT_TRUE(Log().empty());
}

TEST_F(SceneParse, ItemsWithoutTheirCoordinateKeepMinusOne) {
  Variant variant;
  // The indices count from 0 within their section: the first army unit and the second box.
  variant.withoutCoordinate = {{Section::kArmy, 0}, {Section::kBoxs, 1}};
  ASSERT_TRUE(Parse(Written(ExampleScene(), variant)));
  ExpectNpcs(scene_.army, {{0, "npc000", {-1, -1, -1}}, {1, "npc001", {3, 4, 2}}});
  ASSERT_EQ(scene_.boxs.size(), 2u);
  // The box without <coordinate>: its fields up to the value, no message, the cell -1.
  ExpectBox(scene_.boxs[1], 1, "AT", "", "none", 5, "", {-1, -1, -1});
  // Only the box is reported, with the message first and the item's text on a second line. The
  // army unit that lost its coordinate leaves no trace in the log, and neither loss fails the
  // parse.
  EXPECT_EQ(Log(), (std::vector<std::string>{"read box error", "<box>1,AT,,none,5, feels stronger,</box>"}));
}

TEST_F(SceneParse, AnEventWithoutItsActionIsLoggedAndKept) {
  Variant variant;
  // Index 1 is the second event, whose id is 2.
  variant.withoutAction.insert(1);
  ASSERT_TRUE(Parse(Written(ExampleScene(), variant)));
  ASSERT_EQ(scene_.events.size(), 4u);
  EXPECT_EQ(scene_.events[1].id, 2);
  EXPECT_EQ(scene_.events[1].remaining, 1);
  // A kept event can have a null action, so code that runs events has to test for it.
  EXPECT_EQ(scene_.events[1].action, nullptr);
  ExpectAction(scene_.events[2].action.get(), 802, {"", "hero_face", "Line one", "Line two", "", ""});
  EXPECT_EQ(Log(), (std::vector<std::string>{"readEvent error", "<event>2,1,</event>"}));
}

TEST_F(SceneParse, AConditionNeverClosedEndsItsEventsConditionLoop) {
  Variant variant;
  // Indices 2 and 3 are the events with ids 3 and 4, the only ones in the example that have
  // conditions.
  variant.unclosedCondition = {2, 3};
  ASSERT_TRUE(Parse(Written(ExampleScene(), variant)));
  ASSERT_EQ(scene_.events.size(), 4u);
  // Event 3: both <condition> tags count; the first runs up to the second's </condition>, so its
  // link field reads "1<condition>103"; the loop finds no third pair and entry 1 keeps the defaults.
  const SceneEvent& three = scene_.events[2];
  ASSERT_EQ(three.conditions.size(), 2u);
  // The link is still 1, because reading a number stops at the first character that is no digit,
  // here the '<' of the second tag.
  ExpectCondition(three.conditions[0].get(), {103, {"", "2", "", "", "", ""}, 1}, "event 3 condition 0");
  ExpectCondition(three.conditions[1].get(), {-1, {"", "", "", "", "", ""}, -1}, "event 3 condition 1");
  ExpectAction(three.action.get(), 802, {"", "hero_face", "Line one", "Line two", "", ""});
  // Event 4: its only condition has no </condition> at all: counted, not read.
  const SceneEvent& four = scene_.events[3];
  ASSERT_EQ(four.conditions.size(), 1u);
  ExpectCondition(four.conditions[0].get(), {-1, {"", "", "", "", "", ""}, -1}, "event 4 condition 0");
  // The action is found by its own tags, so a broken condition before it does not cost the event
  // its action.
  ExpectAction(four.action.get(), 703, {"", "prop_herb", "", "", "", ""});
  EXPECT_TRUE(Log().empty());
}

TEST_F(SceneParse, ABoxMessageMayEndAtItsCoordinate) {
  Variant variant;
  // Both boxes get the variant, and the result must equal the plain example: nothing of the tag
  // may stay in the message, and the cell must still be read.
  variant.messageAtCoordinate = {0, 1};
  ASSERT_TRUE(Parse(Written(ExampleScene(), variant)));
  ExpectExample(scene_);
}

TEST_F(SceneParse, TwoSceneTags) {
  // The first <scene> opens the scene, the last </scene> closes it, sections come first come.
  Variant variant;
  // The value is the number of the second scene, which lets the check on no tell which scene was
  // read.
  variant.secondScene = 2;
  ASSERT_TRUE(Parse(Written(ExampleScene(), variant)));
  ExpectExample(scene_);
  // <no> is searched after the first <scene>: without its own, the second scene's counts.
  variant.omit.insert(Section::kNo);
  ASSERT_TRUE(Parse(Written(ExampleScene(), variant)));
  // The text is not cut at the first closing tag, so a section missing from the first scene is
  // silently taken from the second.
  EXPECT_EQ(scene_.no, 2);
  // A </scene> only before the <scene>: no head.
  EXPECT_FALSE(Parse("</scene><scene>"));
  EXPECT_EQ(Log(), std::vector<std::string>{"read Scene head error"});
}

TEST_F(SceneParse, AnEmptyLoseConditionListLoads) {
  scene_writer::Scene scene = ExampleScene();
  scene.lost.clear();
  ASSERT_TRUE(Parse(Written(scene)));
  EXPECT_TRUE(scene_.lostConditions.empty());
  EXPECT_EQ(scene_.winConditions.size(), 1u);
}

TEST_F(SceneParse, EntriesTheItemLoopCannotReachKeepTheirDefaults) {
  // Two </npc> in <army> but one <npc> after it; two </condition> in <wincondition>, one pair.
  const std::string text =
      "<scene><no>3</no><map>1,a,b,c</map><lostcondition></lostcondition><enemy></enemy><coors></coors>"
      "<events></events><wincondition><condition>5,,,,,,,1</condition></condition></wincondition>"
      "<army><npc>7,x,<coordinate>1,2,3</coordinate></npc></npc></army></scene>";
  ASSERT_TRUE(Parse(text));
  // In this list the entries are counted by closing tags: two </condition> with one <condition>
  // give two entries. Inside an event the opening tags are counted instead, as the unclosed
  // conditions above show. In both cases the entries without a matching pair exist but keep their
  // defaults.
  ASSERT_EQ(scene_.winConditions.size(), 2u);
  ExpectCondition(scene_.winConditions[0].get(), {5, {"", "", "", "", "", ""}, 1}, "win 0");
  ExpectCondition(scene_.winConditions[1].get(), {-1, {"", "", "", "", "", ""}, -1}, "win 1");
  ExpectNpcs(scene_.army, {{7, "x", {1, 2, 3}}, {-1, "", {-1, -1, -1}}});
  EXPECT_EQ(scene_.map->text1, "a");
  EXPECT_EQ(scene_.map->mapFile, "c");
}

// Blanks and tabs before the number are skipped, a sign must touch its digit, and reading stops at
// the first other character. Unlike atoi, a leading line feed is not skipped, so "\n5" gives 0.
// Values beyond 32 bits stop at the nearest limit: 2147483648 becomes 2147483647.
TEST_F(SceneParse, NumbersReadAsAtoiHeldTo32Bits) {
  const struct {
    const char* field;
    int32_t value;
    // clang-format off
  } cases[] = {
      {"12", 12},          {" \t-7x", -7},       {"+5", 5},      {"", 0},          {"abc", 0},
      {"007", 7},          {"- 5", 0},           {"\n5", 0},     {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX}, {"-2147483649", INT32_MIN}, {"99999999999999999999999", INT32_MAX},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(fnSceneNumber(c.field), c.value) << "\"" << c.field << "\"";
  // In an item: spaces before the digits and anything after them.
  SceneCoordinate coordinate;
  EXPECT_TRUE(parseSceneCoordinate("<coordinate> 3x,\t4 ,-2</coordinate>", coordinate));
  ExpectCoordinate(coordinate, {3, 4, -2});
}

TEST_F(SceneParse, MissingFieldsReadEmptyOrZeroAndNothingPastTheItem) {
  SceneCondition condition;
  EXPECT_TRUE(parseSceneCondition("<condition>106,x,3</condition>", condition));
  // The link is 0 here, not the default of -1: the item was read and an absent number field counts
  // as an empty one.
  ExpectCondition(&condition, {106, {"x", "3", "", "", "", ""}, 0}, "three fields");
  // A comma after the last field is allowed.
  EXPECT_TRUE(parseSceneCondition("<condition>1,a,b,c,d,e,f,1,</condition>", condition));
  // The same record is filled a second time, so this also shows that each field is replaced and
  // none keeps a value from the item before.
  ExpectCondition(&condition, {1, {"a", "b", "c", "d", "e", "f"}, 1}, "trailing comma");

  SceneCoordinate coordinate;
  EXPECT_TRUE(parseSceneCoordinate("<coordinate>5</coordinate>", coordinate));
  ExpectCoordinate(coordinate, {5, 0, 0});

  // The item parsers see only their item: the text after </coordinate> is not theirs.
  const std::string text = "<coordinate>6</coordinate>,7,8";
  // The first 26 characters are exactly the item, 12 + 1 + 13. If the parser looked past the end
  // of its view, y and facing would come out as 7 and 8 instead of 0.
  EXPECT_TRUE(parseSceneCoordinate(std::string_view(text).substr(0, 26), coordinate));
  ExpectCoordinate(coordinate, {6, 0, 0});

  // An event with one separator short: the id runs to the first comma, the rest is the remaining.
  SceneEvent event;
  EXPECT_TRUE(parseSceneEvent("<event>7<singleevent>900,a</singleevent></event>", event));
  // The first comma is the one after 900, so the id field is "7<singleevent>900" and reads as 7.
  // The next field starts with the letter a and reads as 0.
  EXPECT_EQ(event.id, 7);
  EXPECT_EQ(event.remaining, 0);
  EXPECT_TRUE(event.conditions.empty());
  ExpectAction(event.action.get(), 900, {"a", "", "", "", "", ""});

  SceneMap map;
  EXPECT_TRUE(parseSceneMap("<map>4,t</map>", map));
  EXPECT_EQ(map.number, 4);
  EXPECT_EQ(map.text1, "t");
  EXPECT_EQ(map.text2, "");
  EXPECT_EQ(map.mapFile, "");
}

TEST_F(SceneParse, ConditionsAreCountedPerEvent) {
  const struct {
    const char* item;
    size_t count;
  } cases[] = {
      {"<event>1,-1,<singleevent>900,,,,,,</singleevent></event>", 0},
      {"<event>1,-1,<condition>100,,,,,,,0</condition><singleevent>900,,,,,,</singleevent></event>", 1},
      {"<event>1,-1,  <condition>100,,,,,,,0</condition> <condition>101,,,,,,,1</condition>"
       "<condition>102,,,,,,,0</condition><singleevent>900,,,,,,</singleevent></event>",
       3},
      // Before the second comma a tag does not count (it is inside the remaining field).
      {"<event>1<condition>100,,,,,,,0</condition>,2,<singleevent>900,,,,,,</singleevent></event>", 0},
  };
  // In the last case the two commas right after 100 are already the item's first and second. The
  // search for conditions starts behind them, past the only opening tag, and finds none.
  for (const auto& c : cases) {
    SceneEvent event;
    EXPECT_TRUE(parseSceneEvent(c.item, event));
    EXPECT_EQ(event.conditions.size(), c.count) << c.item;
  }
  SceneEvent three;
  parseSceneEvent(cases[2].item, three);
  ASSERT_EQ(three.conditions.size(), 3u);
  EXPECT_EQ(three.remaining, -1);
  EXPECT_EQ(three.conditions[0]->number, 100);
  // The second item has blanks on both sides, which shows that text between conditions neither
  // ends the loop nor shifts the entries.
  EXPECT_EQ(three.conditions[1]->number, 101);
  EXPECT_EQ(three.conditions[1]->link, 1);
  EXPECT_EQ(three.conditions[2]->number, 102);
}

TEST_F(SceneParse, EveryWriterVariantParsesWithoutHarm) {
  const scene_writer::Scene example = ExampleScene();
  std::vector<Variant> variants;
  for (Section s :
       {Section::kScene, Section::kNo, Section::kMap, Section::kWin, Section::kLost, Section::kEnemy, Section::kFrnd,
        Section::kArmy, Section::kNtry, Section::kMyCoord, Section::kCoors, Section::kEvents, Section::kBoxs}) {
    variants.emplace_back().omit.insert(s);
    variants.emplace_back().reversed.insert(s);
    // 1100 blanks are more than the 1023 bytes kept of a line, so whatever follows them on that
    // line is lost.
    variants.emplace_back().leadingSpaces[s] = 1100;
  }
  variants.emplace_back().fieldsOnLines = true;
  variants.emplace_back().spaceBeforeName = true;
  variants.emplace_back().withoutCoordinate = {{Section::kArmy, 1}, {Section::kEnemy, 0}, {Section::kBoxs, 0}};
  variants.emplace_back().withoutAction = {0, 1, 2, 3};
  variants.emplace_back().unclosedCondition = {2, 3};
  variants.emplace_back().messageAtCoordinate = {0, 1};
  variants.emplace_back().messageComment = {{0, "x"}, {1, "<box>"}};
  variants.emplace_back().secondScene = 9;
  Variant all;
  all.fieldsOnLines = all.spaceBeforeName = true;
  all.withoutAction = {1};
  all.unclosedCondition = {2};
  all.messageAtCoordinate = {1};
  all.messageComment = {{0, "y"}};
  all.secondScene = 3;
  all.reversed = {Section::kBoxs};
  variants.push_back(all);
  // Despite its name, this scene has only its lose conditions emptied and its close-up positions
  // cut to one. The other lists are those of the example.
  const scene_writer::Scene empty = [&] {
    scene_writer::Scene s = example;
    s.lost.clear();
    s.coors.resize(1);
    return s;
  }();
  for (const Variant& variant : variants) {
    for (const scene_writer::Scene* scene : {&example, &empty}) {
      const std::string text = Written(*scene, variant);
      SlgScene fresh;
      // The result is ignored on purpose of the loop: many variants leave out something mandatory
      // and must fail, others must load, and both have to end without harm.
      parseScene(text, fresh);
      // A second parse into the filled record replaces its lists.
      parseScene(text, fresh);
      // The example has four events. A second parse that appended to the lists would leave up to
      // eight.
      EXPECT_LE(fresh.events.size(), 4u);
    }
  }
}

TEST_F(SceneParse, TheWritersNameCheck) {
  scene_writer::Scene scene = ExampleScene();
  // The second box has no name in the example. A skill keyword with a name gives the check a
  // reference in a box that the known list lacks.
  scene.boxs[1].keyword = "skill";
  scene.boxs[1].name = "slash";
  const std::vector<std::string> names = {"npc000", "npc001", "enemy01", "prop_herb"};
  const auto known = [&](const std::string& n) {
    for (const std::string& k : names)
      if (k == n) return true;
    return false;
  };
  // The numbers in the messages count from 0 within each list, so enemy 1 is the second enemy. The
  // face hero_face and the image chest01 are not in the known list either, yet they are not
  // reported.
  EXPECT_EQ(scene_writer::UnknownNames(scene, known), (std::vector<std::string>{"enemy 1: enemy02", "box 1: slash"}));
  std::string error;
  scene_writer::Scene bad;
  EXPECT_FALSE(scene_writer::ParseSource("no 1\ncoor 1,x,2\n", &bad, &error));
  // Lines and fields in these messages count from 1: x is the second field of "1,x,2".
  EXPECT_EQ(error, "line 2: field 2 is no number: \"x\"");
  EXPECT_FALSE(scene_writer::ParseSource("do 900,,,,,,\n", &bad, &error));
  EXPECT_EQ(error, "line 1: \"do\" before any event");
}

}  // namespace
