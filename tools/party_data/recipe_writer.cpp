/*
 * Turns recipes into tagged text: each recipe becomes a container under one root, its lines go in
 * through OddLines, and the finished tree is written out as text. A caller shapes its recipes
 * first, by making them and dropping lines, because the text holds just what the list has when it
 * is built.
 */
#include "tools/party_data/recipe_writer.h"

#include <algorithm>

#include "menu/property_tree.h"
#include "tools/party_data/odd_lines.h"

namespace party_data {

Recipe MakeRecipe(const std::string& name, const std::string& source1, const std::string& source2,
                  const std::string& result) {
  // The braces leave out the tag, so each line takes the PROPERTY default.
  return {name, {{"SOURCE1", source1}, {"SOURCE2", source2}, {"SMITHING", result}}};
}

bool DropLine(Recipe* recipe, const std::string& key) {
  auto& lines = recipe->lines;
  // Only the first match goes; a second line of the same key would stay.
  const auto it = std::find_if(lines.begin(), lines.end(), [&](const RecipeLine& l) { return l.key == key; });
  if (it == lines.end()) return false;
  lines.erase(it);
  return true;
}

bool ObjectIniText(const std::vector<Recipe>& recipes, std::string* out, std::string* error) {
  CPropertyNode root(PropertyNodeType::CONTAINER, "Smith", 0);
  OddLines odd;
  for (const Recipe& recipe : recipes) {
    CPropertyNode* node = nullptr;
    if (!root.AddChild(PropertyNodeType::CONTAINER, recipe.name.c_str(), 0) ||
        !root.FindChild(recipe.name.c_str(), &node)) {
      *error = "recipe name " + recipe.name + " refused";
      return false;
    }
    for (const RecipeLine& line : recipe.lines) {
      // A refusal is reported as a repeated key and ends the whole text before anything is put in
      // out.
      if (!odd.Add(node, line.key, line.tag, line.value)) {
        *error = "line " + line.key + " twice in " + recipe.name;
        return false;
      }
    }
  }
  return odd.Text(root, out, error);
}

bool WriteObjectIni(const char* name, const std::vector<Recipe>& recipes, std::string* error) {
  std::string text;
  return ObjectIniText(recipes, &text, error) && WriteText(name, text, error);
}

}  // namespace party_data
