/*
 * Picks fuzz seeds of one kind out of a world built in memory. The description is read, the world
 * made from it, and one pass over its files matches each name against the kind and appends the
 * bytes, for some kinds behind a leading selector byte. A failure in reading or making ends the
 * call with the callee's error text.
 */
#include "demo_seeds.h"

#include <cctype>
#include <string_view>

#include "tools/battle_data/world/world_maker.h"

namespace {

bool EndsWith(std::string_view s, std::string_view end) {
  // The length check comes first: for a name shorter than the ending the subtraction would wrap
  // and substr would throw.
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool StartsWith(std::string_view s, std::string_view start) { return s.substr(0, start.size()) == start; }

// inf\slg\gb\sNN.txt: a battle's scene.
bool IsScene(std::string_view name) {
  constexpr std::string_view kFolder = "inf\\slg\\gb\\s";
  if (!StartsWith(name, kFolder) || !EndsWith(name, ".txt")) return false;
  // For inf\slg\gb\s01.txt, 18 - 12 - 4 leaves the two characters "01"; slist.txt leaves "list",
  // which the digit loop turns down.
  const std::string_view digits = name.substr(kFolder.size(), name.size() - kFolder.size() - 4);
  if (digits.empty()) return false;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool DemoFuzzSeeds(const std::string& kind, std::vector<std::string>* seeds, std::string* error) {
  std::string text;
  if (!battle_world::ReadDescription(GORSIN_DEMO_WORLD, &text, error)) return false;
  battle_world::World world;
  if (!battle_world::Make(text, battle_world::Options{}, &world, error)) return false;
  int agf = 0;
  for (const auto& [name, bytes] : world.files) {
    const std::string file(bytes.begin(), bytes.end());
    if (kind == "tables") {
      if (StartsWith(name, "inf\\slg\\gb\\") && !EndsWith(name, "slist.txt"))
        seeds->push_back(std::string(1, '\0') + file);
    } else if (kind == "names") {
      if (EndsWith(name, "\\slist.txt")) seeds->push_back(file);
    } else if (kind == "scene") {
      if (IsScene(name)) seeds->push_back(file);
    } else if (kind == "map") {
      if (StartsWith(name, "map\\slg\\") && EndsWith(name, ".map")) seeds->push_back(file);
    } else if (kind == "battle") {
      if (StartsWith(name, "map\\slg\\") && EndsWith(name, ".map")) seeds->push_back('\1' + file);
      if (EndsWith(name, "\\slggame.dat")) seeds->push_back('\2' + file);
      if (IsScene(name)) seeds->push_back('\3' + file);
    } else if (kind == "images") {
      if (EndsWith(name, ".agg")) {
        seeds->push_back(std::string(1, '\0') + file);
      } else if (EndsWith(name, ".agf") && StartsWith(name, "image\\prop\\") && agf++ < 2) {
        // The counter rises only for names that pass the tests before it, so the first two such
        // files give two seeds each.
        seeds->push_back(std::string(1, '\1') + file);
        seeds->push_back(std::string(1, '\2') + file);
      }
    } else {
      *error = "no seeds of the kind " + kind;
      // The kind is checked inside the loop, so an unknown one fails at the first file, before a
      // seed is added.
      return false;
    }
  }
  // Seeds are appended and never cleared, so this speaks for the kind only if the caller's vector
  // came in empty.
  if (seeds->empty()) *error = "the demo has no file of the kind " + kind;
  return !seeds->empty();
}
