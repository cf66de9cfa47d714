// Writer of the battle library's scene files (inf\slg\gb\<scene file>): a scene described by its
// sections and items in, the tagged text out, with CR LF line ends. A scene file's lines lose
// their CR, LF and everything from a ';' when the scene is read, and are joined with nothing
// between them (the first 1,023 bytes of each); the writer puts the number, the map and the three
// close-up positions on one line each and every other list one item a line, and can damage the
// text the ways a hand-written scene may be damaged (Variant).
//
// The readable source of a scene (UTF-8; texts are written as GB2312): one line an entry, fields
// separated by commas, texts taken as they stand (a leading space too); '#' starts a comment line.
//   no N                          map N,T1,T2,FILE
//   win N,T1,...,T6,LINK          lost N,T1,...,T6,LINK
//   army|enemy|frnd|ntry ALIASNO,NAME,X,Y,FACING
//   mycoord X,Y,FACING            coor X,Y,FACING
//   event ID,REMAINING            then for that event:
//     if N,T1,...,T6,LINK           a condition
//     do N,T1,...,T6                its action
//   box KIND,KEYWORD,NAME,IMAGE,VALUE,MESSAGE,X,Y,FACING
// Lines may be indented.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scene_writer {

enum class Section { kScene, kNo, kMap, kWin, kLost, kEnemy, kFrnd, kArmy, kNtry, kMyCoord, kCoors, kEvents, kBoxs };

// The sections in the order the writer puts them by default.
inline constexpr Section kSectionOrder[] = {Section::kNo,      Section::kMap,   Section::kWin,    Section::kLost,
                                            Section::kEnemy,   Section::kFrnd,  Section::kArmy,   Section::kNtry,
                                            Section::kMyCoord, Section::kCoors, Section::kEvents, Section::kBoxs};

// The section's opening tag ("<wincondition>"; "<scene>" for kScene).
std::string OpenTag(Section section);
std::string CloseTag(Section section);

struct Coordinate {
  int32_t x = 0, y = 0, facing = 0;
};
struct Condition {
  int32_t number = 0;
  std::string texts[6];  // text 1 to text 6
  int32_t link = 0;
};
struct Npc {
  int32_t aliasNo = 0;
  std::string name;
  Coordinate start;
};
struct Action {
  int32_t number = 0;
  std::string texts[6];
};
struct Event {
  int32_t id = 0;
  int32_t remaining = 1;
  std::vector<Condition> conditions;
  Action action;
};
struct Box {
  int32_t kind = 0;  // 1 a hidden box
  std::string keyword, name, image;
  int32_t value = 0;
  std::string message;
  Coordinate cell;
};

struct Scene {
  int32_t no = 1;
  int32_t mapNumber = 0;
  std::string mapText1, mapText2, mapFile;
  std::vector<Condition> win, lost;
  std::vector<Npc> enemy, army, frnd, ntry;
  std::vector<Coordinate> myCoord, coors;
  std::vector<Event> events;
  std::vector<Box> boxs;
  // Sections written although their lists are empty (the mandatory ones always are).
  bool writeFrnd = false, writeNtry = false, writeMyCoord = false, writeBoxs = false;
};

// An item: an npc of one of the four lists (its index in the list) or a box (kBoxs).
using ItemRef = std::pair<Section, size_t>;

struct Variant {
  std::vector<Section> order;                    // the sections' order; empty: kSectionOrder
  std::set<Section> omit;                        // sections left out (kScene: both scene tags)
  std::set<Section> reversed;                    // the closing tag written where the opening one stands and back
  bool fieldsOnLines = false;                    // a line break after every comma and in the middle of every text
  bool spaceBeforeName = false;                  // ", " before every npc name
  std::set<ItemRef> withoutCoordinate;           // npcs and boxes written without their <coordinate>
  std::set<size_t> withoutAction;                // events (by index) without <singleevent>
  std::set<size_t> unclosedCondition;            // events whose first condition lacks </condition>
  std::set<size_t> messageAtCoordinate;          // boxes without the comma after their message
  std::map<size_t, std::string> messageComment;  // boxes whose message is followed by ';' and this
  std::map<Section, size_t> leadingSpaces;       // the section's first line starts with this many spaces
  std::optional<int32_t> secondScene;            // a second <scene> with this <no> after the first scene
};

// The scene file's bytes.
std::string Write(const Scene& scene, const Variant& variant = {});

// The scene of a readable source. False, with "line N: ..." in `error`.
bool ParseSource(std::string_view source, Scene* scene, std::string* error);

// The unit, item and skill names of the scene that `known` does not hold, each as "where: name":
// npc names, box names of "PROP" and "SKILL" boxes (any case), and the unit, item and skill
// parameters of the conditions and events.
std::vector<std::string> UnknownNames(const Scene& scene, const std::function<bool(const std::string&)>& known);

}  // namespace scene_writer
