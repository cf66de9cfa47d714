// object.ini recipes for tests and the demo: one container per recipe with the PROPERTY lines
// SOURCE1, SOURCE2 and SMITHING (key names). Any line may be dropped or given another tag, and
// unknown keys (with any value text) added.
#pragma once

#include <string>
#include <vector>

namespace party_data {

struct RecipeLine {
  std::string key;
  std::string value;
  std::string tag = "<PROPERTY>";
};

struct Recipe {
  std::string name;
  std::vector<RecipeLine> lines;  // as written, in order
};

// A recipe of the three keys in their order.
Recipe MakeRecipe(const std::string& name, const std::string& source1, const std::string& source2,
                  const std::string& result);
// Drops the line of `key` (true when there was one).
bool DropLine(Recipe* recipe, const std::string& key);

bool ObjectIniText(const std::vector<Recipe>& recipes, std::string* out, std::string* error);
bool WriteObjectIni(const char* name, const std::vector<Recipe>& recipes, std::string* error);

}  // namespace party_data
