// The scene parser: sections found by their tags in the whole text, items counted by their
// closing tags, fields split at commas.
#include "brevant/units/scene.h"

#include <climits>
#include <cstdlib>
#include <new>

#include "brevant/engine/game_log.h"

namespace {

// Turns the tagged text of a battle scene into an SlgScene. parseScene checks the outer tags,
// reads the number and the map, then runs ParseList once per list section; ParseList counts the
// items, makes the list and hands each item's text to its parser. Those parsers strip the item's
// tags with Body and read comma-separated values in order through Fields, while nested parts are
// found by tag with Nested. Work is done on views into the caller's text, which must stay alive
// during the call; what the scene keeps is copied into it. Failures are logged, and a failed parse
// keeps what was stored before it.
constexpr size_t kNone = std::string_view::npos;

// A view need not end in a zero byte, so it is copied into a string before it goes to the log as a
// C string.
void Log(std::string_view text) { fnGameLog(std::string(text).c_str()); }

// The bytes between an item's opening and closing tags (either may be absent).
std::string_view Body(std::string_view item, std::string_view open, std::string_view close) {
  // Turns "<map>1,a</map>" into "1,a". The closing tag is compared with what is left after the
  // opening one is removed, and the size test keeps the subtraction from wrapping on a short item.
  if (item.substr(0, open.size()) == open) item.remove_prefix(open.size());
  if (item.size() >= close.size() && item.substr(item.size() - close.size()) == close) item.remove_suffix(close.size());
  return item;
}

// The fields of an item body, one after the other: each up to the next comma; without one, the
// rest of the body; after the body's end, empty fields.
class Fields {
 public:
  explicit Fields(std::string_view body) : body_(body) {}

  // For "7,,x" the calls give "7", an empty field, "x" and then empty fields without end. There is
  // no escape for a comma, so a text field cannot contain one.
  std::string_view Next() {
    if (pos_ >= body_.size()) {
      pos_ = body_.size();
      return {};
    }
    const size_t comma = body_.find(',', pos_);
    const size_t end = comma == kNone ? body_.size() : comma;
    std::string_view field = body_.substr(pos_, end - pos_);
    pos_ = comma == kNone ? body_.size() : comma + 1;
    return field;
  }
  std::string Text() { return std::string(Next()); }
  // An absent or empty field reads as 0, because fnSceneNumber gives 0 for empty text.
  int32_t Number() { return fnSceneNumber(Next()); }
  // The offset in the body just after the last field's comma (the body's end when it had none).
  size_t Position() const { return pos_; }

 private:
  std::string_view body_;
  size_t pos_ = 0;
};

// From the tag `open` at or after `from` through the end of the following `close`; empty when
// either is missing.
std::string_view Nested(std::string_view text, size_t from, std::string_view open, std::string_view close) {
  const size_t s = text.find(open, from);
  if (s == kNone) return {};
  const size_t e = text.find(close, s);
  if (e == kNone) return {};
  // Both tags are part of the result, so the caller can resume after its end and the item parser
  // can strip them with Body.
  return text.substr(s, e + close.size() - s);
}

constexpr std::string_view kCoordinate = "<coordinate>";
constexpr std::string_view kCoordinateEnd = "</coordinate>";
constexpr std::string_view kCondition = "<condition>";
constexpr std::string_view kConditionEnd = "</condition>";

// Lists of records hold the records themselves; condition lists hold a record in every entry,
// one the item loop does not reach keeping the defaults.
template <typename Entry>
Entry& EntryOf(Entry& entry) {
  return entry;
}
// Needs the record that MakeRecords has put into the entry. The overloads let ParseList treat both
// kinds of list alike.
SceneCondition& EntryOf(std::unique_ptr<SceneCondition>& entry) { return *entry; }
template <typename Entry>
bool MakeRecords(std::vector<Entry>&) {
  return true;
}
// Stops at the first failed allocation with the later entries still null; MakeList then clears the
// list, so no null entry gets out.
bool MakeRecords(std::vector<std::unique_ptr<SceneCondition>>& list) {
  try {
    for (auto& entry : list) entry = std::make_unique<SceneCondition>();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// A list of `count` entries, the old one deleted first; false, after `listMessage` or
// `itemMessage`, when it cannot be made.
template <typename Entry>
bool MakeList(std::vector<Entry>& list, size_t count, const char* listMessage, const char* itemMessage) {
  // The old entries are gone even if the new list cannot be made. A count of 0 succeeds and leaves
  // the list empty.
  list.clear();
  try {
    list.resize(count);
  } catch (const std::bad_alloc&) {
    fnGameLog(listMessage);
    return false;
  }
  if (MakeRecords(list)) return true;
  list.clear();
  fnGameLog(itemMessage);
  return false;
}

struct ListSection {
  std::string_view open, close, item, itemEnd;
  // When this is null, an absent section counts as success and the list is not touched; otherwise
  // the message is logged and parsing fails.
  const char* missing;         // null: an optional section
  const char* listAllocation;  // logged when the list cannot be made
  // May be null for lists that hold their records directly, since MakeRecords cannot fail for
  // them.
  const char* itemAllocation;  // logged when a condition record cannot be made
};

// Works in two passes: the first counts closing item tags to size the list, the second cuts out
// the items and parses them into it. Two complete <npc> items between the section tags give count
// 2 and two calls of parse. The section is the first one with its opening tag in the whole text,
// wherever it stands.
template <typename Entry, typename Parse>
bool ParseList(std::string_view text, const ListSection& section, std::vector<Entry>& list, Parse parse) {
  const size_t a = text.find(section.open);
  const size_t b = a == kNone ? kNone : text.find(section.close, a);
  if (a == kNone || b == kNone) {
    if (!section.missing) return true;
    fnGameLog(section.missing);
    return false;
  }
  const size_t first = a + section.open.size();
  size_t count = 0;
  for (size_t p = text.find(section.itemEnd, first + 1); p != kNone && p < b; p = text.find(section.itemEnd, p + 1))
    ++count;
  if (!MakeList(list, count, section.listAllocation, section.itemAllocation)) return false;
  size_t p = first;
  // Running out of tags ends the loop early without an error; the remaining entries stay at their
  // defaults.
  for (size_t i = 0; i < count && p < b; ++i) {
    const size_t s = text.find(section.item, p);
    if (s == kNone) break;
    const size_t e = text.find(section.itemEnd, s);
    if (e == kNone) break;
    p = e + section.itemEnd.size();
    parse(text.substr(s, p - s), EntryOf(list[i]));
  }
  return true;
}

}  // namespace

// Reads a leading decimal number and ignores what follows: " 12abc" gives 12, "abc" gives 0 and
// 99999999999 gives INT32_MAX.
int32_t fnSceneNumber(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  // strtol skips every kind of white space; atoi's digits must follow spaces and tabs only.
  if (i >= field.size() || !(field[i] == '+' || field[i] == '-' || (field[i] >= '0' && field[i] <= '9'))) return 0;
  // The copy ends the digits with a zero byte; strtol on the view itself could read on past the
  // field.
  const std::string digits(field.substr(i));
  const long value = std::strtol(digits.c_str(), nullptr, 10);
  // Where long has 64 bits, these tests do the limiting; where it has 32, strtol has already
  // stopped at the same limits.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// The side numbers do not follow the order in which parseScene reads the sections: army is 1 and
// frnd is 2. The pointer leads into this scene and is null for a side outside 0..3.
std::vector<SceneNpc>* SlgScene::SideList(int32_t side) {
  switch (side) {
    case 0: return &enemy;
    case 1: return &army;
    case 2: return &frnd;
    case 3: return &ntry;
    default: return nullptr;
  }
}

// The field order is fixed and missing fields become 0 or empty, so this cannot fail.
// "3,a,b,,,,,2" gives number 3, texts "a" and "b", four empty texts and link 2.
bool parseSceneCondition(std::string_view item, SceneCondition& condition) {
  Fields fields(Body(item, kCondition, kConditionEnd));
  condition.number = fields.Number();
  condition.text1 = fields.Text();
  condition.text2 = fields.Text();
  condition.text3 = fields.Text();
  condition.text4 = fields.Text();
  condition.text5 = fields.Text();
  condition.text6 = fields.Text();
  condition.link = fields.Number();
  return true;
}

// Overwrites all three values even when the item is short: "4,7" gives x 4, y 7 and facing 0, not
// the default facing.
bool parseSceneCoordinate(std::string_view item, SceneCoordinate& coordinate) {
  Fields fields(Body(item, kCoordinate, kCoordinateEnd));
  coordinate.x = fields.Number();
  coordinate.y = fields.Number();
  coordinate.facing = fields.Number();
  return true;
}

bool parseSceneMap(std::string_view section, SceneMap& map) {
  Fields fields(Body(section, "<map>", "</map>"));
  map.number = fields.Number();
  map.text1 = fields.Text();
  map.text2 = fields.Text();
  map.mapFile = fields.Text();
  return true;
}

// The start cell is found by its tag because its own commas would be split like the outer ones.
// The alias needs a comma after it: in "12,bob<coordinate>3,4,1</coordinate>" it would become
// "bob<coordinate>3".
bool parseSceneNpc(std::string_view item, SceneNpc& npc) {
  Fields fields(Body(item, "<npc>", "</npc>"));
  npc.npcAliasNo = fields.Number();
  npc.npcAlias = fields.Text();
  // Without its <coordinate> the unit keeps the start -1, -1, -1.
  const std::string_view start = Nested(item, 0, kCoordinate, kCoordinateEnd);
  if (!start.empty()) parseSceneCoordinate(start, npc.start);
  return true;
}

bool parseSceneAction(std::string_view part, SceneAction& action) {
  Fields fields(Body(part, "<singleevent>", "</singleevent>"));
  action.number = fields.Number();
  action.text1 = fields.Text();
  action.text2 = fields.Text();
  action.text3 = fields.Text();
  action.text4 = fields.Text();
  action.text5 = fields.Text();
  action.text6 = fields.Text();
  return true;
}

// Reads two numbers, then the conditions that follow them, then a single action. The conditions
// are stored before the action is looked for, so a false result can leave them filled in.
bool parseSceneEvent(std::string_view item, SceneEvent& event) {
  constexpr std::string_view kOpen = "<event>";
  const std::string_view body = Body(item, kOpen, "</event>");
  Fields fields(body);
  event.id = fields.Number();
  event.remaining = fields.Number();
  // Converts the position in the body to an offset in the item, which the tag searches below use.
  // For "<event>5,1,<condition>" the body starts at 7 and the fields end at 4, so q is 11, the
  // start of the condition tag.
  const size_t q = static_cast<size_t>(body.data() - item.data()) + fields.Position();
  size_t f = item.find("</event>");
  if (f == kNone) f = item.size();

  size_t count = 0;
  // Here opening tags are counted, unlike in ParseList, which counts closing ones.
  for (size_t p = item.find(kCondition, q); p != kNone && p < f; p = item.find(kCondition, p + 1)) ++count;
  if (!MakeList(event.conditions, count, "new operator error in new event conditions.",
                "new operator error in new event condition."))
    return false;
  // A <condition> without its closing tag ends the loop; the entries after it keep the defaults.
  size_t p = q;
  for (size_t i = 0; i < count && p < f; ++i) {
    const std::string_view condition = Nested(item, p, kCondition, kConditionEnd);
    if (condition.empty()) break;
    // Moves past the closing tag, so the next search finds the following condition and not this
    // one again.
    p = static_cast<size_t>(condition.data() - item.data()) + condition.size();
    parseSceneCondition(condition, *event.conditions[i]);
  }

  // Searched from the start of the item, so the action may stand before or after the conditions;
  // the first one is taken.
  const std::string_view part = Nested(item, 0, "<singleevent>", "</singleevent>");
  if (part.empty()) {
    fnGameLog("readEvent error");
    Log(item);
    return false;
  }
  // Released before the new one is made, so a failed allocation leaves no action instead of an old
  // one.
  event.action.reset();
  try {
    event.action = std::make_unique<SceneAction>();
  } catch (const std::bad_alloc&) {
    fnGameLog("new operator error in new event event.");
    return false;
  }
  parseSceneAction(part, *event.action);
  return true;
}

bool parseSceneBox(std::string_view item, SceneBox& box) {
  const std::string_view body = Body(item, "<box>", "</box>");
  Fields fields(body);
  // Reduced to 0 or 1: a value such as 2 counts as not hidden.
  box.hidden = fields.Number() == 1 ? 1 : 0;
  box.keyword = fields.Text();
  box.name = fields.Text();
  box.image = fields.Text();
  box.value = fields.Number();
  const size_t from = fields.Position();
  // The message ends at the first comma or at the coordinate tag, whichever comes first. In
  // "0,k,n,i,5,Hello<coordinate>2,3,0</coordinate>" the message starts at 10, the tag is at 15 and
  // the next comma at 28, so the message is "Hello". Both must be present, though the comma may be
  // one inside the coordinate.
  const size_t c = body.find(',', from);
  const size_t d = body.find(kCoordinate, from);
  if (c == kNone || d == kNone) {
    fnGameLog("read box error");
    Log(item);
    return false;
  }
  box.message = std::string(body.substr(from, (c < d ? c : d) - from));
  // Without the closing tag the cell keeps its earlier value and the box is still accepted.
  const std::string_view cell = Nested(body, d, kCoordinate, kCoordinateEnd);
  if (!cell.empty()) parseSceneCoordinate(cell, box.cell);
  return true;
}

// Returns false at the first required part that is missing or cannot be made. Parts read before
// that stay in the scene, so after a failure the caller holds a mix of new and earlier content.
bool parseScene(std::string_view text, SlgScene& scene) {
  const size_t head = text.find("<scene>");
  const size_t tail = text.rfind("</scene>");
  if (head == kNone || tail == kNone || tail < head) {
    fnGameLog("read Scene head error");
    return false;
  }

  const size_t noOpen = text.find("<no>", head + 1);
  const size_t noClose = noOpen == kNone ? kNone : text.find("</no>", noOpen);
  if (noOpen == kNone || noClose == kNone) {
    fnGameLog("read Scene Number error");
    return false;
  }
  // The 4 is the length of "<no>": with the opening tag at 10 and the closing one at 16, two
  // characters from 14 on are read.
  scene.no = fnSceneNumber(text.substr(noOpen + 4, noClose - noOpen - 4));

  const size_t mapOpen = text.find("<map>");
  const size_t mapClose = mapOpen == kNone ? kNone : text.find("</map>", mapOpen);
  if (mapOpen == kNone || mapClose == kNone) {
    fnGameLog("read Scene Map error");
    return false;
  }
  scene.map.reset();
  try {
    scene.map = std::make_unique<SceneMap>();
  } catch (const std::bad_alloc&) {
    fnGameLog("new operator error in new scene.map");
    return false;
  }
  // Adding 6, the length of "</map>", keeps the closing tag in the section, where Body strips it.
  parseSceneMap(text.substr(mapOpen, mapClose + 6 - mapOpen), *scene.map);

  // These wrappers drop the parsers' results, so an event or box that fails is logged but stays in
  // its list, and the scene as a whole can still succeed.
  const auto condition = [](std::string_view item, SceneCondition& c) { parseSceneCondition(item, c); };
  const auto npc = [](std::string_view item, SceneNpc& n) { parseSceneNpc(item, n); };
  const auto coordinate = [](std::string_view item, SceneCoordinate& c) { parseSceneCoordinate(item, c); };
  const auto event = [](std::string_view item, SceneEvent& e) { parseSceneEvent(item, e); };
  const auto box = [](std::string_view item, SceneBox& b) { parseSceneBox(item, b); };
  constexpr std::string_view kNpc = "<npc>", kNpcEnd = "</npc>";
  // The && chain stops at the first section that fails, leaving the lists after it as they were.
  // The sections frnd, ntry, myCoord and boxs are optional.
  return ParseList(text,
                   {"<wincondition>", "</wincondition>", kCondition, kConditionEnd, "read Win Condition error",
                    "new operator error in new winConditions.", "new operator error in new winCondition."},
                   scene.winConditions, condition) &&
         ParseList(text,
                   {"<lostcondition>", "</lostcondition>", kCondition, kConditionEnd, "read lost Condition error",
                    "new operator error in new lostConditions.", "new operator error in new lostCondition."},
                   scene.lostConditions, condition) &&
         ParseList(text,
                   {"<enemy>", "</enemy>", kNpc, kNpcEnd, "read enemy's npc error",
                    "new operator error in new npc emney.", nullptr},
                   scene.enemy, npc) &&
         ParseList(text, {"<frnd>", "</frnd>", kNpc, kNpcEnd, nullptr, "new operator error in new npc frnd.", nullptr},
                   scene.frnd, npc) &&
         ParseList(text,
                   {"<army>", "</army>", kNpc, kNpcEnd, "read player's npc error",
                    "new operator error in new npc army.", nullptr},
                   scene.army, npc) &&
         ParseList(text, {"<ntry>", "</ntry>", kNpc, kNpcEnd, nullptr, "new operator error in new npc ntry.", nullptr},
                   scene.ntry, npc) &&
         ParseList(text,
                   {"<myCoord>", "</myCoord>", kCoordinate, kCoordinateEnd, nullptr,
                    "new operator error in new mycoordinates.", nullptr},
                   scene.mycoordinates, coordinate) &&
         ParseList(text,
                   {"<coors>", "</coors>", kCoordinate, kCoordinateEnd, "read coors error",
                    "new operator error in new coors.", nullptr},
                   scene.coors, coordinate) &&
         ParseList(text,
                   {"<events>", "</events>", "<event>", "</event>", "read events error",
                    "new operator error in new events.", nullptr},
                   scene.events, event) &&
         ParseList(text, {"<boxs>", "</boxs>", "<box>", "</box>", nullptr, "new operator error in new boxs.", nullptr},
                   scene.boxs, box);
}
