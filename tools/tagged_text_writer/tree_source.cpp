/*
 * Reads the line-based source into a property tree, converting names and texts to GB2312 on the
 * way. ParseTreeSource cuts the source at line feeds and hands each piece to one SourceReader,
 * which keeps a stack of open containers: an opening line pushes, a closing one pops, and a
 * definition goes into the container on top. The first mistake ends the run, and what was read
 * before it stays in the root. Finish must follow the last line, as it alone notices a container
 * left open.
 */
#include "tree_source.h"

#include <iconv.h>

#include <cstdint>
#include <vector>

namespace tagged_text_writer {
namespace {

using Type = PropertyNodeType;
constexpr size_t npos = std::string_view::npos;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Dropping the carriage return lets sources with CR LF line ends read the same.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// A whole token of decimal or 0x hexadecimal digits with an optional sign, in 32 bits
// (hexadecimal up to FFFFFFFF, taken as its bit pattern).
bool ParseNumber(std::string_view text, int32_t* number) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  int64_t magnitude = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : 99;
    if (digit >= base) return false;
    magnitude = magnitude * base + digit;
    // Testing after every digit keeps magnitude far inside 64 bits however long the token is.
    if (magnitude > 0xFFFFFFFFll) return false;
  }
  int64_t value = negative ? -magnitude : magnitude;
  // 0xFFFFFFFF is 4294967295 and becomes -1 here; the same value in decimal is left alone and
  // fails the range test below.
  if (base == 16 && !negative && value > INT32_MAX) value -= 0x100000000ll;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  *number = static_cast<int32_t>(value);
  return true;
}

class SourceReader {
 public:
  SourceReader(CPropertyNode* root, std::string* error) : error_(error) { open_.push_back(root); }

  bool Line(std::string_view line) {
    ++lineNumber_;
    line = Trim(line);
    if (line.empty() || line.front() == '#') return true;
    if (line == "}") {
      if (open_.size() == 1) return Fail("\"}\" without an open container");
      open_.pop_back();
      return true;
    }
    size_t equals = line.find('=');
    size_t brace = line.find('{');
    // A line with "=" is not taken for a container, so a quoted text may hold braces, while a
    // container's name can hold neither "=" nor "{".
    if (equals == npos && brace != npos && Trim(line.substr(brace + 1)).empty()) {
      return Container(Trim(line.substr(0, brace)));
    }
    if (equals == npos) return Fail("no \"=\", \"+=\" or \"{\"");
    // The plus must touch the equals sign: "A += 3" is a count named "A", but "A + = 3" is a value
    // named "A +".
    bool object = equals > 0 && line[equals - 1] == '+';
    std::string name;
    if (!Convert(Trim(line.substr(0, object ? equals - 1 : equals)), &name)) return false;
    std::string_view content = Trim(line.substr(equals + 1));
    CPropertyNode* target = open_.back();
    if (!content.empty() && content.front() == '"') {
      if (object) return Fail("\"+=\" takes a number");
      // The size test keeps a lone quote from serving as both ends. Quotes in between belong to
      // the text.
      if (content.size() < 2 || content.back() != '"') return Fail("the text has no closing quote");
      std::string text;
      if (!Convert(content.substr(1, content.size() - 2), &text)) return false;
      if (!target->AddChildString(Type::PROPERTY, name.c_str(), text.c_str())) {
        return Fail("\"" + std::string(Trim(line.substr(0, equals))) + "\" is defined twice");
      }
      return true;
    }
    int32_t number = 0;
    if (!ParseNumber(content, &number)) return Fail("a number or a quoted text is expected");
    Type type = object ? Type::OBJECT : Type::VALUE;
    Type existing = target->GetChildType(name.c_str());
    // For a name already present, only a count on top of a count goes on to AddChild; "A = 1"
    // followed by "A += 2" is refused before the tree is touched.
    if ((target->HasChild(name.c_str()) && (existing != Type::OBJECT || type != Type::OBJECT)) ||
        !target->AddChild(type, name.c_str(), number)) {
      return Fail("\"" + std::string(Trim(line.substr(0, equals))) + "\" is defined twice");
    }
    return true;
  }

  bool Finish() {
    if (open_.size() != 1) return Fail("a container is not closed");
    return true;
  }

 private:
  bool Fail(const std::string& message) {
    *error_ = "line " + std::to_string(lineNumber_) + ": " + message;
    return false;
  }

  bool Convert(std::string_view utf8, std::string* out) {
    if (!Utf8ToGb2312(utf8, out)) return Fail("not UTF-8, or a character GB2312 lacks");
    return true;
  }

  bool Container(std::string_view utf8Name) {
    std::string name;
    if (!Convert(utf8Name, &name)) return false;
    CPropertyNode* target = open_.back();
    CPropertyNode* child = nullptr;
    if (target->HasChild(name.c_str()) && target->GetChildType(name.c_str()) != Type::CONTAINER) {
      return Fail("\"" + std::string(utf8Name) + "\" is defined twice");
    }
    // FindChild comes second so that it yields the node for a new and for a reopened container
    // alike.
    if (!target->AddChild(Type::CONTAINER, name.c_str(), 0) || !target->FindChild(name.c_str(), &child)) {
      return Fail("cannot add the container");
    }
    open_.push_back(child);
    return true;
  }

  std::string* error_;
  // Not owned. The root stays at the bottom because Line refuses the "}" that would pop it, so
  // back() always has an element.
  std::vector<CPropertyNode*> open_;
  int lineNumber_ = 0;
};

}  // namespace

bool Utf8ToGb2312(std::string_view utf8, std::string* gb2312) {
  // Cleared before the input is read, so utf8 must not view this same string. After a failure it
  // stays empty.
  gb2312->clear();
  if (utf8.empty()) return true;
  iconv_t converter = iconv_open("GB2312", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in(utf8);
  // GB2312 takes at most two bytes for a character and UTF-8 at least one, so a single call has
  // enough room.
  std::vector<char> out(in.size() * 2 + 4);
  char* inPointer = in.data();
  size_t inLeft = in.size();
  char* outPointer = out.data();
  size_t outLeft = out.size();
  size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1) || inLeft != 0) return false;
  gb2312->assign(out.data(), out.size() - outLeft);
  return true;
}

bool ParseTreeSource(std::string_view source, CPropertyNode* root, std::string* error) {
  std::string message;
  if (error == nullptr) error = &message;
  if (root == nullptr || root->GetType() != Type::CONTAINER) {
    *error = "the root is no container";
    return false;
  }
  SourceReader reader(root, error);
  size_t start = 0;
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    if (end == npos) end = source.size();
    if (!reader.Line(source.substr(start, end - start))) return false;
    start = end + 1;
  }
  return reader.Finish();
}

}  // namespace tagged_text_writer
