/*
 * Lets a text file hold lines with a tag of the caller's choice in place of "<PROPERTY>". Add puts
 * a numbered mark in the tree and remembers the real line; Text writes the tree and then swaps
 * each mark for its line.
 */
#include "tools/party_data/odd_lines.h"

#include "platform/files.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"

namespace party_data {

bool OddLines::Add(CPropertyNode* container, const std::string& key, const std::string& tag, const std::string& value) {
  const std::string mark = "@odd" + std::to_string(lines.size()) + "@";
  if (!container->AddChildString(PropertyNodeType::PROPERTY, key.c_str(), mark.c_str())) return false;
  // Recorded only once the tree has the mark, because Text fails on a mark it cannot find.
  lines.push_back({mark, tag, value});
  return true;
}

bool OddLines::Text(CPropertyNode& root, std::string* out, std::string* error) const {
  if (!tagged_text_writer::Write(root, {}, out, error)) return false;
  for (const Line& line : lines) {
    // The closing "@" keeps mark 1 from matching inside mark 10.
    const std::string placeholder = "<PROPERTY>" + line.mark + "\n";
    const size_t at = out->find(placeholder);
    if (at == std::string::npos) {
      *error = "placeholder " + line.mark + " not written";
      return false;
    }
    out->replace(at, placeholder.size(), line.tag + line.value + "\n");
  }
  return true;
}

bool WriteText(const char* name, const std::string& text, std::string* error) {
  if (plat::WriteWholeFile(name, text.data(), text.size())) return true;
  *error = std::string("cannot write ") + name;
  return false;
}

}  // namespace party_data
