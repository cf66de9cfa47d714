/*
 * Reads a scene's readable source into a Scene, turns a Scene into the tagged text of a scene
 * file, and looks for names a caller does not know. ParseSource cuts the source into lines, and
 * ParseLine picks the entry by its first word and fills it through SourceLine, which checks the
 * field count before it reads a field. Write hands the Scene and a Variant to an Emitter, which
 * gathers lines section by section and joins them with CR LF; the Variant bends the layout, for
 * instance by leaving out or reordering sections. UnknownNames only reads the finished Scene.
 */
#include "tools/battle_data/scene/scene_writer.h"

#include <strings.h>

#include <cstdlib>

#include "tools/battle_data/names/name_list_writer.h"

namespace scene_writer {

namespace {

// The tag names are written exactly as spelled here, the mixed case of myCoord included; the
// source's own words for the same entries differ in places, as with "win" and "mycoord".
const char* TagName(Section section) {
  switch (section) {
    case Section::kScene: return "scene";
    case Section::kNo: return "no";
    case Section::kMap: return "map";
    case Section::kWin: return "wincondition";
    case Section::kLost: return "lostcondition";
    case Section::kEnemy: return "enemy";
    case Section::kFrnd: return "frnd";
    case Section::kArmy: return "army";
    case Section::kNtry: return "ntry";
    case Section::kMyCoord: return "myCoord";
    case Section::kCoors: return "coors";
    case Section::kEvents: return "events";
    case Section::kBoxs: return "boxs";
  }
  return "";
}

// Builds one scene file. It keeps references to the scene and the variant, so both must outlive
// it, and Run appends to lines_ without clearing it, so an emitter serves for one run.
class Emitter {
 public:
  Emitter(const Scene& scene, const Variant& variant) : scene_(scene), v_(variant) {}

  std::string Run() {
    Line("; scene " + std::to_string(scene_.no));
    // Omitting kScene drops only the outer pair of tags; the sections inside are still written.
    const bool head = !v_.omit.count(Section::kScene);
    if (head) Line(Open(Section::kScene));
    const std::vector<Section> order =
        v_.order.empty() ? std::vector<Section>(std::begin(kSectionOrder), std::end(kSectionOrder)) : v_.order;
    // A custom order is taken literally: a section missing from it is not written, and one listed
    // twice is written twice.
    for (Section section : order) {
      if (!v_.omit.count(section) && Present(section)) Emit(section);
    }
    if (head) Line(Close(Section::kScene));
    // A second scene holds nothing but its number and follows the first one's closing line.
    if (v_.secondScene) {
      Line("<scene>");
      Line("<no>" + std::to_string(*v_.secondScene) + "</no>");
      Line("</scene>");
    }
    std::string out;
    for (const std::string& line : lines_) out += line + "\r\n";
    return out;
  }

 private:
  // These four sections are left out when empty unless the scene's write flag asks for them. The
  // others are written even when empty, as an opening and a closing line.
  bool Present(Section section) const {
    switch (section) {
      case Section::kFrnd: return scene_.writeFrnd || !scene_.frnd.empty();
      case Section::kNtry: return scene_.writeNtry || !scene_.ntry.empty();
      case Section::kMyCoord: return scene_.writeMyCoord || !scene_.myCoord.empty();
      case Section::kBoxs: return scene_.writeBoxs || !scene_.boxs.empty();
      default: return true;
    }
  }
  // For a reversed section, Open gives the closing tag and Close the opening one, so the pair
  // trades places around unchanged contents.
  std::string Open(Section s) const { return v_.reversed.count(s) ? CloseTag(s) : OpenTag(s); }
  std::string Close(Section s) const { return v_.reversed.count(s) ? OpenTag(s) : CloseTag(s); }
  void Line(std::string line) { lines_.push_back(std::move(line)); }

  // With fieldsOnLines an item spreads over several lines: a line end follows each comma, and Text
  // breaks a text in two as well.
  std::string Sep() const { return v_.fieldsOnLines ? ",\r\n" : ","; }
  std::string Text(const std::string& text) const {
    // Halved by bytes, the shorter part first: 5 bytes become 2 and 3. A text of 0 or 1 byte has
    // nothing to split.
    if (!v_.fieldsOnLines || text.size() < 2) return text;
    return text.substr(0, text.size() / 2) + "\r\n" + text.substr(text.size() / 2);
  }
  std::string Num(int32_t n) const { return std::to_string(n); }

  std::string CoordinateItem(const Coordinate& c) const {
    return "<coordinate>" + Num(c.x) + Sep() + Num(c.y) + Sep() + Num(c.facing) + "</coordinate>";
  }
  // The link comes last with no comma after it. With `closed` false the item simply stops there,
  // and the next item follows directly.
  std::string ConditionItem(const Condition& c, bool closed) const {
    std::string out = "<condition>" + Num(c.number) + Sep();
    for (const std::string& t : c.texts) out += Text(t) + Sep();
    return out + Num(c.link) + (closed ? "</condition>" : "");
  }
  std::string NpcItem(const Npc& n, Section list, size_t index) const {
    std::string out = "<npc>" + Num(n.aliasNo) + Sep() + (v_.spaceBeforeName ? " " : "") + Text(n.name) + Sep();
    // The key pairs the list with the index, so entry 0 of one list can lose its coordinate while
    // entry 0 of another keeps its own. The comma after the name stays either way.
    if (!v_.withoutCoordinate.count({list, index})) out += CoordinateItem(n.start);
    return out + "</npc>";
  }
  std::string EventItem(const Event& e, size_t index) const {
    std::string out = "<event>" + Num(e.id) + Sep() + Num(e.remaining) + Sep();
    // Only an event's first condition can be left unclosed; the index looked up is the event's,
    // not the condition's.
    for (size_t i = 0; i < e.conditions.size(); ++i)
      out += ConditionItem(e.conditions[i], !(i == 0 && v_.unclosedCondition.count(index)));
    if (!v_.withoutAction.count(index)) {
      out += "<singleevent>" + Num(e.action.number);
      // The separator goes before each text here, unlike in ConditionItem, because no field
      // follows the last one.
      for (const std::string& t : e.action.texts) out += Sep() + Text(t);
      out += "</singleevent>";
    }
    return out + "</event>";
  }
  std::string BoxItem(const Box& b, size_t index) const {
    std::string out = "<box>" + Num(b.kind) + Sep() + Text(b.keyword) + Sep() + Text(b.name) + Sep() + Text(b.image) +
                      Sep() + Num(b.value) + Sep() + Text(b.message);
    auto comment = v_.messageComment.find(index);
    // The comment goes straight after the message, ahead of the separator, so the comma that ends
    // the message field comes after the comment's text.
    if (comment != v_.messageComment.end()) out += ";" + comment->second;
    // Without this separator the message runs directly into the coordinate's opening tag.
    if (!v_.messageAtCoordinate.count(index)) out += Sep();
    if (!v_.withoutCoordinate.count({Section::kBoxs, index})) out += CoordinateItem(b.cell);
    return out + "</box>";
  }

  // Writes one section in one of two shapes: a list section fills `items` and returns through
  // Lines, while the short ones fill `body` and fall through to the single line at the end. A new
  // list case must return, or its items would be lost and an empty pair of tags written.
  void Emit(Section section) {
    auto spaces = v_.leadingSpaces.find(section);
    const std::string lead = spaces == v_.leadingSpaces.end() ? "" : std::string(spaces->second, ' ');
    std::string body;
    // The lists that may grow long, one item a line between the section's own lines: a line of
    // the file is read up to its first 1,023 bytes.
    std::vector<std::string> items;
    const auto npcs = [&](const std::vector<Npc>& list) {
      for (size_t i = 0; i < list.size(); ++i) items.push_back(NpcItem(list[i], section, i));
    };
    switch (section) {
      // Run writes the scene's own tags, so kScene in a custom order adds nothing here.
      case Section::kScene: return;
      case Section::kNo: body = Num(scene_.no); break;
      case Section::kMap:
        body = Num(scene_.mapNumber) + Sep() + Text(scene_.mapText1) + Sep() + Text(scene_.mapText2) + Sep() +
               Text(scene_.mapFile);
        break;
      case Section::kWin:
        for (const Condition& c : scene_.win) items.push_back(ConditionItem(c, true));
        return Lines(lead, section, items);
      case Section::kLost:
        for (const Condition& c : scene_.lost) items.push_back(ConditionItem(c, true));
        return Lines(lead, section, items);
      case Section::kEnemy: npcs(scene_.enemy); return Lines(lead, section, items);
      case Section::kFrnd: npcs(scene_.frnd); return Lines(lead, section, items);
      case Section::kArmy: npcs(scene_.army); return Lines(lead, section, items);
      case Section::kNtry: npcs(scene_.ntry); return Lines(lead, section, items);
      case Section::kMyCoord:
        for (const Coordinate& c : scene_.myCoord) items.push_back(CoordinateItem(c));
        return Lines(lead, section, items);
      case Section::kCoors:  // the three close-up positions read, on one line
        for (const Coordinate& c : scene_.coors) body += CoordinateItem(c);
        break;
      case Section::kEvents:
        for (size_t i = 0; i < scene_.events.size(); ++i) items.push_back(EventItem(scene_.events[i], i));
        return Lines(lead, section, items);
      case Section::kBoxs:
        for (size_t i = 0; i < scene_.boxs.size(); ++i) items.push_back(BoxItem(scene_.boxs[i], i));
        return Lines(lead, section, items);
    }
    Line(lead + Open(section) + body + Close(section));
  }

  // The section's opening line, one item a line, and its closing line.
  void Lines(const std::string& lead, Section section, const std::vector<std::string>& items) {
    // The leading blanks go before the opening tag only; items and the closing line start at the
    // first column.
    Line(lead + Open(section));
    for (const std::string& item : items) Line(item);
    Line(Close(section));
  }

  const Scene& scene_;
  const Variant& v_;
  std::vector<std::string> lines_;
};

// Cuts at every comma and keeps empty fields: "a,,b" gives three and an empty text gives one empty
// field. There is no quoting, so a text of the source cannot hold a comma.
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t comma = text.find(',', from);
    fields.emplace_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) return fields;
    from = comma + 1;
  }
}

// The fields of one source line with typed readers. The readers index fields_ unchecked, so Count
// must come first in each && or || chain. They stop at the first failure and leave its reason in
// `error`.
class SourceLine {
 public:
  SourceLine(std::vector<std::string> fields, std::string* error) : fields_(std::move(fields)), error_(error) {}
  bool Count(size_t n) {
    if (fields_.size() == n) return true;
    *error_ = "needs " + std::to_string(n) + " fields, has " + std::to_string(fields_.size());
    return false;
  }
  bool Number(size_t i, int32_t* out) {
    const std::string& f = fields_[i];
    char* end = nullptr;
    const long value = std::strtol(f.c_str(), &end, 10);
    // The whole field must be used up: "12a" stops at the 'a' and is refused. Blanks before a
    // number are skipped by strtol, so " 5" reads as 5.
    if (f.empty() || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
      *error_ = "field " + std::to_string(i + 1) + " is no number: \"" + f + "\"";
      return false;
    }
    *out = static_cast<int32_t>(value);
    return true;
  }
  bool Text(size_t i, std::string* out) {
    std::vector<std::string> gb;
    if (!name_list_writer::FromUtf8({fields_[i]}, &gb, error_)) return false;
    *out = gb[0];
    return true;
  }
  // Inside this class the method names hide the types of the same names, hence the scene_writer::
  // in front of the types. Uses three fields from `i` on.
  bool Coordinate(size_t i, scene_writer::Coordinate* c) {
    return Number(i, &c->x) && Number(i + 1, &c->y) && Number(i + 2, &c->facing);
  }
  bool Condition(scene_writer::Condition* c) {
    // Eight fields: the number, six texts in fields 1 to 6, and the link in field 7.
    if (!Count(8) || !Number(0, &c->number) || !Number(7, &c->link)) return false;
    for (size_t t = 0; t < 6; ++t)
      if (!Text(t + 1, &c->texts[t])) return false;
    return true;
  }
  bool Npc(scene_writer::Npc* n) {
    return Count(5) && Number(0, &n->aliasNo) && Text(1, &n->name) && Coordinate(2, &n->start);
  }

 private:
  std::vector<std::string> fields_;
  std::string* error_;
};

// Entries are added to their list before they are read, so a bad line leaves a partly filled entry
// behind; the scene is of use only when true comes back.
bool ParseLine(const std::string& word, const std::string& rest, Scene* scene, std::string* error) {
  SourceLine line(Split(rest), error);
  if (word == "no") return line.Count(1) && line.Number(0, &scene->no);
  if (word == "map")
    return line.Count(4) && line.Number(0, &scene->mapNumber) && line.Text(1, &scene->mapText1) &&
           line.Text(2, &scene->mapText2) && line.Text(3, &scene->mapFile);
  if (word == "win") return line.Condition(&scene->win.emplace_back());
  if (word == "lost") return line.Condition(&scene->lost.emplace_back());
  if (word == "army") return line.Npc(&scene->army.emplace_back());
  if (word == "enemy") return line.Npc(&scene->enemy.emplace_back());
  if (word == "frnd") return line.Npc(&scene->frnd.emplace_back());
  if (word == "ntry") return line.Npc(&scene->ntry.emplace_back());
  if (word == "mycoord") return line.Count(3) && line.Coordinate(0, &scene->myCoord.emplace_back());
  if (word == "coor") return line.Count(3) && line.Coordinate(0, &scene->coors.emplace_back());
  if (word == "event") {
    Event& e = scene->events.emplace_back();
    return line.Count(2) && line.Number(0, &e.id) && line.Number(1, &e.remaining);
  }
  // Conditions and actions belong to the latest "event" line above them, so the order of source
  // lines matters. Each "if" adds a condition, while a second "do" overwrites the first one's
  // action.
  if (word == "if" || word == "do") {
    if (scene->events.empty()) {
      *error = "\"" + word + "\" before any event";
      return false;
    }
    Event& e = scene->events.back();
    if (word == "if") return line.Condition(&e.conditions.emplace_back());
    if (!line.Count(7) || !line.Number(0, &e.action.number)) return false;
    for (size_t t = 0; t < 6; ++t)
      if (!line.Text(t + 1, &e.action.texts[t])) return false;
    return true;
  }
  if (word == "box") {
    Box& b = scene->boxs.emplace_back();
    return line.Count(9) && line.Number(0, &b.kind) && line.Text(1, &b.keyword) && line.Text(2, &b.name) &&
           line.Text(3, &b.image) && line.Number(4, &b.value) && line.Text(5, &b.message) &&
           line.Coordinate(6, &b.cell);
  }
  *error = "unknown entry \"" + word + "\"";
  return false;
}

// Unit, item and skill parameters by condition and event number: the text numbers (2-6).
struct NameParams {
  // A 0 means the parameter is absent. Text numbers start at 1, so text 2 is texts[1].
  int unit = 0, unit2 = 0, item = 0, skill = 0;
};
NameParams ConditionNames(int32_t n) {
  // The single numbers must be tested before the 300 to 313 range that contains them. For example,
  // 303 has a unit in text 2 and an item in text 3, but the range alone would give just the unit.
  if (n == 302) return {2, 3, 0, 0};
  if (n == 303 || n == 304) return {2, 0, 3, 0};
  if (n == 308 || n == 309) return {2, 0, 0, 3};
  if (n >= 300 && n <= 313) return {2, 0, 0, 0};
  return {};
}
NameParams EventNames(int32_t n) {
  if (n == 700 || n == 701 || n == 702 || n == 705) return {2, 0, 0, 0};
  if (n == 703 || n == 704) return {0, 0, 2, 0};
  if (n == 706 || n == 707) return {2, 0, 0, 3};
  return {};
}

}  // namespace

std::string OpenTag(Section section) { return std::string("<") + TagName(section) + ">"; }
std::string CloseTag(Section section) { return std::string("</") + TagName(section) + ">"; }

std::string Write(const Scene& scene, const Variant& variant) { return Emitter(scene, variant).Run(); }

// Starts from an empty scene, so nothing from an earlier call remains.
bool ParseSource(std::string_view source, Scene* scene, std::string* error) {
  *scene = Scene{};
  size_t number = 0;
  size_t from = 0;
  // With <= a source that ends in LF gives one more, empty line, which is skipped; `from` then
  // passes the size and ends the loop.
  while (from <= source.size()) {
    size_t end = source.find('\n', from);
    if (end == std::string_view::npos) end = source.size();
    std::string line(source.substr(from, end - from));
    from = end + 1;
    // Comments and blank lines count too, so the number in a message matches the source.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t space = line.find(' ', start);
    const std::string word = line.substr(start, space == std::string::npos ? std::string::npos : space - start);
    // Just the one space after the word is dropped; further blanks stay in the first field.
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    std::string why;
    if (!ParseLine(word, rest, scene, &why)) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}

// Gives one message for each place with an unknown name, so a name used twice is reported twice.
// `known` gets the bytes as the scene holds them, which is GB2312 after ParseSource, so its names
// must be in the same encoding.
std::vector<std::string> UnknownNames(const Scene& scene, const std::function<bool(const std::string&)>& known) {
  std::vector<std::string> unknown;
  const auto check = [&](const std::string& where, const std::string& name) {
    if (!known(name)) unknown.push_back(where + ": " + name);
  };
  const auto params = [&](const std::string& where, const NameParams& p, const std::string(&texts)[6]) {
    // Skips absent parameters. Condition 302 gives 2, 3, 0, 0, so texts[1] and texts[2] are
    // checked as units.
    for (int i : {p.unit, p.unit2, p.item, p.skill})
      if (i >= 2) check(where + " text " + std::to_string(i), texts[i - 1]);
  };
  const std::pair<const char*, const std::vector<Npc>*> lists[] = {
      {"enemy", &scene.enemy}, {"army", &scene.army}, {"frnd", &scene.frnd}, {"ntry", &scene.ntry}};
  for (const auto& [name, list] : lists)
    for (size_t i = 0; i < list->size(); ++i) check(std::string(name) + " " + std::to_string(i), (*list)[i].name);
  for (size_t i = 0; i < scene.win.size(); ++i)
    params("win " + std::to_string(i), ConditionNames(scene.win[i].number), scene.win[i].texts);
  for (size_t i = 0; i < scene.lost.size(); ++i)
    params("lost " + std::to_string(i), ConditionNames(scene.lost[i].number), scene.lost[i].texts);
  for (size_t i = 0; i < scene.events.size(); ++i) {
    const Event& e = scene.events[i];
    // An event is reported by its id, while its conditions and the entries of other lists are
    // reported by their index from 0.
    const std::string where = "event " + std::to_string(e.id);
    for (size_t c = 0; c < e.conditions.size(); ++c)
      params(where + " condition " + std::to_string(c), ConditionNames(e.conditions[c].number), e.conditions[c].texts);
    params(where, EventNames(e.action.number), e.action.texts);
  }
  for (size_t i = 0; i < scene.boxs.size(); ++i) {
    const Box& b = scene.boxs[i];
    // Only boxes with these two keywords, in either case, have their name looked up; for other
    // keywords it is not checked.
    if (strcasecmp(b.keyword.c_str(), "PROP") == 0 || strcasecmp(b.keyword.c_str(), "SKILL") == 0)
      check("box " + std::to_string(i), b.name);
  }
  return unknown;
}

}  // namespace scene_writer
