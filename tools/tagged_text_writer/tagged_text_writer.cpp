/*
 * Turns a property tree into the bytes of a tagged-text file and refuses a tree that would not
 * survive the trip. Write lets FileWriter walk the tree into a local buffer, parses that buffer
 * into a second tree and compares the two through DumpContent; the caller's string is assigned
 * only after they match. FileWriter recurses once per container, and the levels share one output,
 * one error message and one list of open block headers.
 */
#include "tagged_text_writer.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace tagged_text_writer {
namespace {

using Type = PropertyNodeType;
constexpr size_t npos = std::string_view::npos;

// Works on unsigned bytes, as a negative char would print as FFFFFFB0 and be cut by the buffer;
// the byte 0xB0 gives \xB0, four characters and the terminating null. Escaping the backslash too
// keeps a literal \xB0 in a text distinct from that byte.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

const char* KindName(Type type) {
  switch (type) {
    case Type::OBJECT: return "OBJECT";
    case Type::VALUE: return "VALUE";
    case Type::PROPERTY: return "PROPERTY";
    case Type::CONTAINER: return "CONTAINER";
    default: return "EMPTY";
  }
}

// Prints the children but not the node itself, and goes a level deeper after a container's own
// line. Order, kind, name and content all reach the output, which is what lets Write compare two
// trees as strings.
void Dump(CPropertyNode& node, int depth, std::string* out) {
  CPropertyNode* child = nullptr;
  char name[kPropertyTextSize];
  char text[kPropertyTextSize];
  for (int32_t i = 0; node.GetChild(i, &child); ++i) {
    child->GetName(name);
    out->append(static_cast<size_t>(depth) * 2, ' ');
    *out += KindName(child->GetType());
    *out += ' ';
    *out += Quoted(name);
    switch (child->GetType()) {
      case Type::OBJECT:
      case Type::VALUE: *out += " = " + std::to_string(child->GetInt()); break;
      case Type::PROPERTY:
        child->GetString(text);
        *out += " = " + Quoted(text);
        break;
      case Type::CONTAINER: *out += " (" + std::to_string(child->GetInt()) + ")"; break;
      default: break;
    }
    *out += '\n';
    if (child->GetType() == Type::CONTAINER) Dump(*child, depth + 1, out);
  }
}

class FileWriter {
 public:
  FileWriter(const Style& style, const std::vector<std::string>& addressKeys, std::string* out, std::string* error)
      : style_(style), addressKeys_(addressKeys), out_(out), error_(error) {}

  // Writes the header, one line per child and the same header again. A false return leaves partial
  // output and the header still listed, so the writer must not be used again after a failure.
  bool Block(CPropertyNode& node, const std::string& name, bool root = true) {
    if (!CheckContainerName(name)) return false;
    std::string header = "[" + name + "]";
    headers_.push_back(header);
    if (!Line(header, name)) return false;
    CPropertyNode* child = nullptr;
    char childName[kPropertyTextSize];
    char text[kPropertyTextSize];
    for (int32_t i = 0; node.GetChild(i, &child); ++i) {
      child->GetName(childName);
      std::string key = childName;
      if (!CheckKey(key)) return false;
      Type type = child->GetType();
      if (type == Type::EMPTY) return Fail("the empty node " + Quoted(key) + " cannot be written");
      std::string value;
      if (type == Type::PROPERTY) {
        child->GetString(text);
        value = text;
        // The address exception ends at the root's own children, since nested calls pass root as
        // false.
        if (!CheckText(value, "the text of " + Quoted(key), root && IsAddressKey(key))) return false;
      } else if (type != Type::CONTAINER) {
        value = std::to_string(child->GetInt());
      }
      if (!Line(key + tagged_text::Tag(type, style_.tags) + value, key)) return false;
      if (type == Type::CONTAINER && !Block(*child, key, false)) return false;
    }
    if (!Line(header, name)) return false;
    headers_.pop_back();
    return true;
  }

 private:
  bool Fail(const std::string& message) {
    *error_ = message;
    return false;
  }

  bool IsAddressKey(const std::string& key) const {
    return std::find(addressKeys_.begin(), addressKeys_.end(), key) != addressKeys_.end();
  }

  // An address may hold "//", but not after a blank: there it starts a comment.
  bool CheckText(const std::string& text, const std::string& what, bool address = false) {
    if (text.find_first_of("\r\n") != npos) return Fail(what + " holds a line break");
    for (size_t at = dbcs::Find(text, 0, "//"); at != npos; at = dbcs::Find(text, at + 1, "//")) {
      if (!address) return Fail(what + " holds \"//\"");
      if (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t')) return Fail(what + " holds \"//\" after a blank");
    }
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
      return Fail(what + " ends with a blank");
    }
    return true;
  }

  bool CheckKey(const std::string& key) {
    std::string what = "the name " + Quoted(key);
    if (!CheckText(key, what)) return false;
    if (!key.empty() && (key.front() == ' ' || key.front() == '\t')) {
      return Fail(what + " starts with a blank");
    }
    if (dbcs::Find(key, 0, "<") != npos) return Fail(what + " holds \"<\"");
    // A lead byte at the end would take the "<" or "]" behind it for its trail byte.
    size_t last = 0;
    // Leaves in last the start of the final character. The bytes B0 A1 give 0 and pass; B0 A1 B0
    // give 2, the last index, so the lone B0 is refused.
    for (size_t at = 0; at < key.size(); at += dbcs::CharLength(key, at)) last = at;
    if (!key.empty() && last == key.size() - 1 && static_cast<unsigned char>(key.back()) >= 0x80) {
      return Fail(what + " ends inside a two-byte character");
    }
    return true;
  }

  bool CheckContainerName(const std::string& name) {
    if (!CheckKey(name)) return false;
    if (name.find_first_of("[]") != npos) {
      return Fail("the container name " + Quoted(name) + " holds a bracket");
    }
    return true;
  }

  bool Line(const std::string& line, const std::string& key) {
    if (line.size() > tagged_text::kMaxLineBytes) {
      return Fail("the line of " + Quoted(key) + " is longer than 1022 bytes");
    }
    // Only the header lines themselves may hold a header of an open block.
    for (const std::string& header : headers_) {
      // Inside the block [A] a text "see [A]" is refused. An exact match passes even as the header
      // of an inner block of the same name, so that case is left to the comparison in Write.
      if (line != header && dbcs::Find(line, 0, header) != npos) {
        return Fail("the line of " + Quoted(key) + " holds the header " + Quoted(header));
      }
    }
    *out_ += line;
    *out_ += style_.crlf ? "\r\n" : "\n";
    return true;
  }

  const Style& style_;
  const std::vector<std::string>& addressKeys_;
  std::string* out_;
  std::string* error_;
  // Headers of the blocks being written, outermost first.
  std::vector<std::string> headers_;
};

}  // namespace

bool Write(CPropertyNode& root, const Style& style, std::string* out, std::string* error,
           const std::vector<std::string>& addressKeys) {
  std::string message;
  if (error == nullptr) error = &message;
  if (out == nullptr || root.GetType() != Type::CONTAINER) {
    *error = "the root is no container";
    return false;
  }
  char rootName[kPropertyTextSize];
  root.GetName(rootName);
  std::string bytes;
  if (!FileWriter(style, addressKeys, &bytes, error).Block(root, rootName)) return false;
  // The root's name plays no part in the comparison, as DumpContent leaves it out.
  CPropertyNode readBack(Type::CONTAINER, "", 0);
  tagged_text::Parse(bytes, &readBack);
  // The addresses as the game reads them: from their lines.
  for (const std::string& key : addressKeys) {
    char cut[kPropertyTextSize];
    std::string address;
    // The plain parse can end an address at its "//", which would make a good tree look changed.
    // Where either call fails, the parsed text stays and the comparison decides.
    if (readBack.GetChildString(key.c_str(), cut) && tagged_text::ReadAddressValue(bytes, key, cut, &address)) {
      readBack.SetChildString(key.c_str(), address.c_str());
    }
  }
  if (DumpContent(readBack) != DumpContent(root)) {
    *error = "the file does not read back as the tree";
    return false;
  }
  *out = std::move(bytes);
  return true;
}

bool WriteFile(const char* name, CPropertyNode& root, const Style& style, std::string* error,
               const std::vector<std::string>& addressKeys) {
  std::string bytes;
  if (!Write(root, style, &bytes, error, addressKeys)) return false;
  if (!plat::WriteWholeFile(name, bytes.data(), bytes.size())) {
    // Write copes with a null error by itself, so the pointer is still unchecked here.
    if (error != nullptr) *error = std::string("cannot write ") + name;
    return false;
  }
  return true;
}

std::string DumpContent(CPropertyNode& node) {
  std::string out;
  Dump(node, 0, &out);
  return out;
}

}  // namespace tagged_text_writer
