// Tagged-text files with lines the tree cannot hold, for damaged-input fixtures: a tree is
// written by the tagged-text writer with a PROPERTY placeholder for each odd line, and the
// placeholder's tag and text are then replaced by the line's own (any tag, any value text).
#pragma once

#include <string>
#include <vector>

#include "menu/property_tree.h"

namespace party_data {

class OddLines {
 public:
  // Adds to `container` a placeholder line KEY<tag>value; `tag` is written as it stands
  // ("<OBJECT>", "<NO_SUCH>", "" for a line without a tag).
  bool Add(CPropertyNode* container, const std::string& key, const std::string& tag, const std::string& value);
  // Writes `root` and puts the odd lines in; false, with a message, when the tree cannot be written.
  bool Text(CPropertyNode& root, std::string* out, std::string* error) const;

 private:
  struct Line {
    std::string mark;
    std::string tag;
    std::string value;
  };
  std::vector<Line> lines;
};

// Writes `text` as the data file `name` (whole or not at all).
bool WriteText(const char* name, const std::string& text, std::string* error);

}  // namespace party_data
