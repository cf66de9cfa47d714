// The scene records of a tactical battle and the parser of scene files.
//
// A scene file, turned into one text by the scene loader (each line without its CR, its LF and
// everything from its first ';', the lines joined with nothing between them), is a tag language:
//   <scene> ... </scene>      the first "<scene>" and the last "</scene>"
//   <no>N</no>                searched after "<scene>"; every other section from the start of the
//                             whole text, so sections stand in any order (the first of a twice
//                             written tag counts)
//   <map>N,T1,T2,mapFile</map>
//   <wincondition>, <lostcondition>           <condition> items (mandatory, may be empty)
//   <enemy>, <army> (mandatory); <frnd>, <ntry> (optional)   <npc> items, sides 0, 1, 2, 3
//   <myCoord> (optional), <coors> (mandatory)  <coordinate> items
//   <events> (mandatory)                       <event> items
//   <boxs> (optional)                          <box> items
// Items and their fields (fields end at a comma, the last one at the item's closing tag too):
//   <condition>number,t1,t2,t3,t4,t5,t6,link</condition>
//   <coordinate>x,y,facing</coordinate>
//   <npc>aliasNo,name,<coordinate>...</coordinate></npc>
//   <event>id,remaining,<condition>...</condition>...<singleevent>number,t1,...,t6</singleevent></event>
//   <box>kind,keyword,name,image,value,message[,]<coordinate>...</coordinate></box>
// Numbers read as atoi does (spaces and tabs, a sign, digits up to the first other byte; no
// digits 0), held to the 32-bit range; texts are kept as they stand, never trimmed. Tags are
// compared byte for byte. An item with fewer separators than its format gives its missing
// fields as empty texts or 0, and no field reads past the item's own text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SceneMap {
  int32_t number = -1;
  std::string text1;
  std::string text2;
  std::string mapFile;  // the battle map file, relative to the data folder
};

// A condition of a win or lose list or of an event (numbers of the event script). text1 is a free
// note; link joins it to the next condition: 0 and, 1 or, another value leaves the next one out.
struct SceneCondition {
  int32_t number = -1;
  std::string text1, text2, text3, text4, text5, text6;
  int32_t link = -1;
};

// A cell (column, row) and a facing 0-3; for a box, the facing is the box sprite's entry.
struct SceneCoordinate {
  int32_t x = -1;
  int32_t y = -1;
  int32_t facing = -1;
};

struct SceneNpc {
  std::string npcAlias;  // the unit's name in the name list
  SceneCoordinate start;
  int32_t npcAliasNo = -1;  // the alias number field: stored, not used
};

struct SceneAction {
  int32_t number = -1;  // the event number
  std::string text1, text2, text3, text4, text5, text6;
};

struct SceneEvent {
  int32_t id = -1;
  int32_t remaining = 0;  // runs left: 0 spent, negative without limit
  int32_t runs = 0;       // how many times the event has run
  // Every entry holds a record: one the parse could not reach keeps the defaults (number -1).
  std::vector<std::unique_ptr<SceneCondition>> conditions;
  std::unique_ptr<SceneAction> action;  // null: the event is never run
};

struct SceneBox {
  uint8_t taken = 0;   // 1 once the box has been opened
  uint8_t hidden = 0;  // 1 when the kind field is 1
  SceneCoordinate cell;
  std::string keyword;  // "PROP", "SKILL" or an attribute keyword
  std::string name;     // the item or skill
  std::string image;    // the sprite file's base name
  std::string message;
  int32_t value = 0;
};

// One scene file. The unit lists stand in side order in SideList (0 enemy, 1 army, 2 frnd,
// 3 ntry). Entries of a list that the item loop does not reach keep their defaults.
struct SlgScene {
  int32_t no = -1;
  std::unique_ptr<SceneMap> map;
  std::vector<std::unique_ptr<SceneCondition>> winConditions;
  std::vector<std::unique_ptr<SceneCondition>> lostConditions;
  std::vector<SceneNpc> enemy;
  std::vector<SceneNpc> army;
  std::vector<SceneNpc> frnd;
  std::vector<SceneNpc> ntry;
  std::vector<SceneCoordinate> mycoordinates;
  std::vector<SceneCoordinate> coors;  // close-up positions; the combined attack uses 0 to 2
  std::vector<SceneEvent> events;
  std::vector<SceneBox> boxs;

  // The unit list of side 0-3; null for another side.
  std::vector<SceneNpc>* SideList(int32_t side);
};

// Parses the scene text into `scene`. False at the first missing or reversed mandatory section,
// after logging its message to the game log ("read Scene head error", "read coors error", ...);
// what was filled before stays. Items that fail log their error and the item's text, and the parse
// goes on.
bool parseScene(std::string_view text, SlgScene& scene);

// The item parsers, each given one item's text from its opening tag through its closing tag.
bool parseSceneCondition(std::string_view item, SceneCondition& condition);
bool parseSceneCoordinate(std::string_view item, SceneCoordinate& coordinate);
bool parseSceneMap(std::string_view section, SceneMap& map);
bool parseSceneNpc(std::string_view item, SceneNpc& npc);
// False, after "readEvent error" and the item's text, when the item has no <singleevent> part.
bool parseSceneEvent(std::string_view item, SceneEvent& event);
bool parseSceneAction(std::string_view part, SceneAction& action);
// False, after "read box error" and the item's text, when the message or <coordinate> is missing.
bool parseSceneBox(std::string_view item, SceneBox& box);

// A number field as atoi reads it: spaces and tabs, an optional sign, decimal digits up to the
// first other byte; no digits 0; a value outside the 32-bit range is held at its bound.
int32_t fnSceneNumber(std::string_view field);
