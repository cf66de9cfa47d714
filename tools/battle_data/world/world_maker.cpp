/*
 * Builds a battle's data files in memory from one sectioned text and then writes them out. Split
 * cuts the text at its [headers], and Make sorts the sections by kind before working them in the
 * order they depend on each other: names, tables, scenes, then pictures. Finished files gather in
 * World::files under their data names, and Put writes that map to the data folder. Errors from the
 * section readers are moved to line numbers of the whole description where the reader's own count
 * allows it.
 */
#include "tools/battle_data/world/world_maker.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "tools/battle_data/game_dat/game_dat_writer.h"
#include "tools/battle_data/interface/interface_pictures.h"
#include "tools/battle_data/names/name_list_writer.h"
#include "tools/battle_data/scene/scene_writer.h"
#include "tools/battle_data/scene_list/scene_list_writer.h"
#include "tools/battle_data/sprites/battle_sprites.h"
#include "tools/battle_data/units/battle_data_writer.h"
#include "tools/battle_data/world/world_map.h"
#include "tools/battle_data/world/world_pictures.h"
#include "tools/font/font_builder.h"

namespace battle_world {

namespace {

struct Line {
  size_t number = 0;  // in the description, from 1
  std::string text;   // without its line end
};

// Split stores each line up to the next header, blank ones and comments too, so lines[i] is
// description line headerLine + i + 1. InDescription relies on this.
struct Section {
  std::string name;  // the header without its brackets: "names", "map map\slg\m1.map"
  size_t headerLine = 0;
  std::vector<Line> lines;
};

// Blanks and tabs only; the CR of a CR LF line end is already taken off by Split.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsComment(const std::string& text) {
  const std::string t = Trimmed(text);
  return t.empty() || t[0] == '#';
}

std::string At(size_t line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// The description cut at its header lines; a line before the first header must be a comment.
bool Split(std::string_view description, std::vector<Section>* sections, std::string* error) {
  size_t number = 0;
  while (!description.empty()) {
    const size_t end = description.find('\n');
    std::string text(description.substr(0, end));
    description.remove_prefix(end == std::string_view::npos ? description.size() : end + 1);
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // Only a '[' in the first column opens a section; an indented one is an ordinary line of the
    // current section.
    if (!text.empty() && text[0] == '[') {
      // Trimmed first, so blanks after the ']' do no harm. A lone "[" fails the test below, which
      // leaves at least two characters for the substr that strips the brackets.
      const std::string header = Trimmed(text);
      if (header.back() != ']') {
        *error = At(number, "a header [NAME] wanted");
        return false;
      }
      sections->push_back(Section{Trimmed(header.substr(1, header.size() - 2)), number, {}});
      continue;
    }
    if (sections->empty()) {
      if (IsComment(text)) continue;
      *error = At(number, "a line before the first [section]");
      return false;
    }
    // Kept untrimmed: each reader decides for itself whether outer blanks count.
    sections->back().lines.push_back(Line{number, text});
  }
  return true;
}

// The section's lines as one text, comments and blank lines kept so the reader's line numbers
// count from the header.
std::string Joined(const Section& section) {
  std::string text;
  for (const Line& line : section.lines) text += line.text + "\n";
  return text;
}

// A reader's "line N: ..." turned into the description's line.
std::string InDescription(const Section& section, const std::string& readerError) {
  if (readerError.rfind("line ", 0) == 0) {
    const size_t colon = readerError.find(':');
    const size_t n = static_cast<size_t>(std::strtoul(readerError.c_str() + 5, nullptr, 10));
    if (colon != std::string::npos && n > 0) return At(section.headerLine + n, readerError.substr(colon + 2));
  }
  return At(section.headerLine, "[" + section.name + "]: " + readerError);
}

bool TableOf(const std::string& name, battle_data::Table* table) {
  for (battle_data::Table t : battle_data::kAllTables) {
    if (name == battle_data::ShortName(t)) {
      *table = t;
      return true;
    }
  }
  return false;
}

// NUMBER,FILE,SECOND a line.
bool ParseSceneList(const Section& section, std::vector<scene_list_writer::Entry>* entries, std::string* error) {
  for (const Line& line : section.lines) {
    if (IsComment(line.text)) continue;
    const std::string text = Trimmed(line.text);
    const size_t first = text.find(',');
    // When the first comma is missing this stays npos too, so one test covers both.
    const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos) {
      *error = At(line.number, "NUMBER,FILE,SECOND wanted");
      return false;
    }
    scene_list_writer::Entry entry;
    // atoi gives 0 for text that is no number, so a mistyped number is taken as scene number 0 and
    // not reported.
    entry.number = std::atoi(text.substr(0, first).c_str());
    entry.file = text.substr(first + 1, second - first - 1);
    // Everything after the second comma, further commas included: "3,a.txt,b,c" gives "b,c".
    entry.second = text.substr(second + 1);
    // The name is later appended to inf\slg\gb\, and the file must land in that very folder.
    if (entry.file.empty() || entry.file.find_first_of("/\\") != std::string::npos) {
      *error = At(line.number, "a scene file name without folders wanted");
      return false;
    }
    entries->push_back(entry);
  }
  return true;
}

// A name added again replaces the earlier bytes, so the order of the calls in Make decides which
// file wins.
void Add(World* world, const std::string& name, std::vector<uint8_t> bytes) { world->files[name] = std::move(bytes); }
void Add(World* world, const std::string& name, const std::string& bytes) {
  world->files[name] = std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A treasure box's sprite set: four entries of a brown square (24, 28, 32 and 36 pixels), or,
// painted, of a wooden chest.
constexpr uint16_t kChestSize = 24;
constexpr uint16_t kChestColour = 0xA365;

}  // namespace

// The names are held as GB2312, so the word is converted before the search. The id is the position
// in the list; a word that cannot be converted gives -1, the same as one not found.
int32_t World::Id(const std::string& utf8) const {
  std::vector<std::string> gb;
  std::string error;
  if (!name_list_writer::FromUtf8({utf8}, &gb, &error) || gb.size() != 1) return -1;
  const auto found = std::find(names.begin(), names.end(), gb[0]);
  return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin());
}

// All checks that can fail come before the first Add, so after a failure the world holds no files.
// Sections may stand in any order in the description, because this first loop only sorts them and
// the work that needs other sections follows it.
bool Make(std::string_view description, const Options& options, World* world, std::string* error) {
  *world = World{};
  std::vector<Section> sections;
  if (!Split(description, &sections, error)) return false;

  // Used when there is no [game] section.
  std::vector<std::string> gameTexts = {"Brevant", "world"};
  std::vector<std::string> names;
  // These point into `sections`, which must not grow or be reordered after this.
  std::vector<const Section*> tableSections, mapSections, sceneSections;
  const Section* sceneList = nullptr;
  const Section* interfaceList = nullptr;
  const Section* lookSection = nullptr;
  for (const Section& section : sections) {
    battle_data::Table table = battle_data::Table::kJobs;
    if (section.name == "game") {
      std::vector<std::string> texts;
      for (const Line& line : section.lines) {
        // Taken as they stand, outer blanks included, since the texts go into Game.dat.
        if (!IsComment(line.text)) texts.push_back(line.text);
      }
      if (texts.size() != 2) {
        *error = At(section.headerLine, "[game] holds two texts");
        return false;
      }
      gameTexts = texts;
    } else if (section.name == "names") {
      std::string source;
      // Comments are dropped here instead of using Joined, so the reader's line numbers no longer
      // fit the description and an error is reported at the header.
      for (const Line& line : section.lines) {
        if (!IsComment(line.text)) source += line.text + "\n";
      }
      std::vector<std::string> texts;
      std::string listError;
      if (!name_list_writer::ParseSource(source, &texts, &listError)) {
        *error = At(section.headerLine, "[names]: " + listError);
        return false;
      }
      // Several [names] sections add up in the order they appear, and that order sets the ids. A
      // repeated [game], [look] or [interface] instead replaces the earlier one, and a second
      // [scenes] is refused.
      names.insert(names.end(), texts.begin(), texts.end());
    } else if (TableOf(section.name, &table)) {
      // Only noted for now: a [names] section may still follow, and the rows are read against the
      // full list.
      tableSections.push_back(&section);
    } else if (section.name.rfind("map ", 0) == 0) {
      mapSections.push_back(&section);
    } else if (section.name == "scenes") {
      if (sceneList != nullptr) {
        *error = At(section.headerLine, "a second [scenes]");
        return false;
      }
      sceneList = &section;
    } else if (section.name.rfind("scene ", 0) == 0) {
      sceneSections.push_back(&section);
    } else if (section.name == "interface") {
      interfaceList = &section;
    } else if (section.name == "look") {
      lookSection = &section;
    } else {
      *error = At(section.headerLine, "no section [" + section.name + "]");
      return false;
    }
  }

  game_dat_writer::GameDatFile gameDat;
  std::vector<std::string> gameGb;
  if (!name_list_writer::FromUtf8(gameTexts, &gameGb, error) ||
      !game_dat_writer::Write(gameGb[0], gameGb[1], &gameDat, error)) {
    *error = "[game]: " + *error;
    return false;
  }

  // Made once all names are gathered. Its own list is used from here on, both to check the scenes
  // and as the world's names.
  battle_data::Writer writer(names);
  for (const Section* section : tableSections) {
    battle_data::Table table = battle_data::Table::kJobs;
    // Cannot fail here, since the section was sorted into this list by the same lookup.
    TableOf(section->name, &table);
    for (const Line& line : section->lines) {
      if (IsComment(line.text)) continue;
      std::string rowError;
      if (!writer.AddRow(table, Trimmed(line.text), &rowError)) {
        *error = At(line.number, rowError);
        return false;
      }
    }
  }

  std::vector<scene_list_writer::Entry> entries;
  if (sceneList != nullptr && !ParseSceneList(*sceneList, &entries, error)) return false;
  // scenes[i] belongs to entries[i] throughout; the writing loop further down pairs them by index.
  std::vector<scene_writer::Scene> scenes(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const Section* found = nullptr;
    for (const Section* section : sceneSections) {
      // The 6 skips "scene ". The search does not stop at a match, so of two sections for one file
      // the later counts. A [scene] that [scenes] does not list is never parsed.
      if (Trimmed(section->name.substr(6)) == entries[i].file) found = section;
    }
    if (found == nullptr) {
      *error = "the scene " + entries[i].file + " of [scenes] has no [scene " + entries[i].file + "]";
      return false;
    }
    std::string sceneError;
    if (!scene_writer::ParseSource(Joined(*found), &scenes[i], &sceneError)) {
      *error = InDescription(*found, sceneError);
      return false;
    }
    const std::vector<std::string>& known = writer.Names();
    // Names used by a scene must be in the writer's list. Only the first unknown one is reported,
    // at the header, since the check no longer knows its line.
    const std::vector<std::string> unknown = scene_writer::UnknownNames(
        scenes[i], [&](const std::string& name) { return std::find(known.begin(), known.end(), name) != known.end(); });
    if (!unknown.empty()) {
      *error = At(found->headerLine, "[" + found->name + "]: unknown name, " + unknown[0]);
      return false;
    }
  }

  // Without a [look] section the defaults of Look apply.
  Look look;
  if (lookSection != nullptr) {
    std::string lookError;
    if (!ParseLook(Joined(*lookSection), &look, &lookError)) {
      *error = InDescription(*lookSection, lookError);
      return false;
    }
  }
  const GlyphFont font(options.glyphFont, options.hanziFont);
  std::vector<Picture> pictures;
  if (!MakeTablePictures(writer, font, look, &pictures, error)) return false;
  for (const Section* section : mapSections) {
    // The 4 skips "map ", so "map map\slg\m1.map" leaves "map\slg\m1.map".
    const std::string mapName = Trimmed(section->name.substr(4));
    std::string mapError;
    if (!MakeBattleMap(Joined(*section), mapName, look.painted, &pictures, &mapError)) {
      *error = At(section->headerLine, "[" + section->name + "]: " + mapError);
      return false;
    }
  }
  MakeBanners(font, look, &pictures);
  std::vector<interface_pictures::Entry> interfaceEntries;
  // The description's own [interface] goes before the list from the options. With neither, the
  // entry list stays empty.
  if (interfaceList != nullptr || !options.interfaceList.empty()) {
    std::string listError;
    const bool read = interfaceList != nullptr
                          ? interface_pictures::ParseList(Joined(*interfaceList), &interfaceEntries, &listError)
                          : interface_pictures::ParseList(options.interfaceList, &interfaceEntries, &listError);
    if (!read) {
      *error = interfaceList != nullptr ? InDescription(*interfaceList, listError) : "the interface list: " + listError;
      return false;
    }
  }

  Add(world, "Game.dat", gameDat.bytes);
  for (const battle_data::File& file : writer.Files()) Add(world, file.name, file.bytes);
  for (const Picture& picture : pictures) Add(world, picture.name, picture.file.bytes);
  for (const interface_pictures::Picture& picture :
       interface_pictures::MakePictures(interfaceEntries, options.glyphFont, look.painted, options.hanziFont)) {
    Add(world, picture.name, picture.file.bytes);
  }
  if (sceneList != nullptr) {
    Add(world, "inf\\slg\\gb\\slggame.dat", scene_list_writer::Write(entries).bytes);
  }
  // One chest is built and shared by all boxes of all scenes. Boxes with the same image name just
  // store the same bytes again.
  const image_writers::WrittenFile chest = look.painted ? battle_sprites::WritePaintedChest(kChestSize, 1)
                                                        : battle_sprites::WriteEffectSet(kChestSize, 1, kChestColour);
  for (size_t i = 0; i < scenes.size(); ++i) {
    Add(world, "inf\\slg\\gb\\" + entries[i].file, scene_writer::Write(scenes[i]));
    for (const scene_writer::Box& box : scenes[i].boxs) {
      // A box of kind 1 gets no sprite file.
      if (box.kind != 1) Add(world, "npc\\slg\\" + box.image + ".npc", chest.bytes);
    }
  }
  if (options.fonts != Fonts::kNone) {
    const font_builder::FontSet fonts =
        options.fonts == Fonts::kSynthetic ? font_builder::SyntheticFonts() : font_builder::EmptyFonts();
    for (font_builder::FontKind kind : font_builder::kAllFonts) {
      Add(world, font_builder::LayoutOf(kind).name, fonts.Bytes(kind));
    }
  }
  // Done after the last Add so that it can drop any file, whichever step made it. The name must
  // equal the key exactly, as in inf\slg\gb\slggame.dat; one that matches nothing is passed over.
  for (const std::string& name : options.leaveOut) world->files.erase(name);
  world->names = writer.Names();
  return true;
}

bool Put(const World& world, std::string* error) {
  // Names are relative to the data folder, which the caller has to set beforehand. Files go out
  // one by one, so a failure leaves those already written in place.
  for (const auto& [name, bytes] : world.files) {
    // Every folder on the way, from the outermost.
    for (size_t cut = name.find('\\'); cut != std::string::npos; cut = name.find('\\', cut + 1)) {
      // For inf\slg\gb\a.txt this asks for inf, inf\slg and inf\slg\gb. It repeats for each file,
      // so MakeFolder has to accept a folder that is already there.
      if (!plat::MakeFolder(name.substr(0, cut).c_str())) {
        *error = "cannot make the folder " + name.substr(0, cut);
        return false;
      }
    }
    if (!plat::WriteWholeFile(name.c_str(), bytes.data(), bytes.size())) {
      *error = "cannot write " + name;
      return false;
    }
  }
  return true;
}

// Put runs only after Make has succeeded, so a mistake in the description writes nothing.
bool MakeAndPut(std::string_view description, const Options& options, std::string* error) {
  World world;
  return Make(description, options, &world, error) && Put(world, error);
}

bool ReadDescription(const std::string& path, std::string* text, std::string* error) {
  // Opened directly by its path, not through the data folder. Binary mode hands the bytes over
  // unchanged, and any CR before a line end is left for Split to remove.
  std::ifstream input(path, std::ios::binary);
  if (!input) {
    *error = "cannot read " + path;
    return false;
  }
  std::stringstream source;
  source << input.rdbuf();
  *text = source.str();
  return true;
}

}  // namespace battle_world
