// The tagged-text reader. This file is compiled with GB2312 as its execution character set, so
// the Chinese tag literals below are GB2312 bytes; the Big5 tags are written as byte escapes.
#include "menu/tagged_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "menu/number_text.h"
#include "platform/files.h"

namespace tagged_text {
namespace {

using Type = PropertyNodeType;
constexpr size_t npos = std::string_view::npos;

struct TagRow {
  Type kind;
  const char* spellings[3];  // English, GB2312, Big5
};

const TagRow kTags[] = {
    {Type::VALUE, {"<VALUE>", "<数值>", "\x3C\xBC\xC6\xAD\xC8\x3E" /* <數值> */}},
    {Type::PROPERTY, {"<PROPERTY>", "<属性>", "\x3C\xC4\xDD\xA9\xCA\x3E" /* <屬性> */}},
    {Type::OBJECT, {"<OBJECT>", "<物件>", "\x3C\xAA\xAB\xA5\xF3\x3E" /* <物件> */}},
    {Type::CONTAINER, {"<CONTAINER>", "<容器>", "\x3C\xAE\x65\xBE\xB9\x3E" /* <容器> */}},
};

bool MatchTag(std::string_view tag, Type* kind) {
  for (const TagRow& row : kTags) {
    for (const char* spelling : row.spellings) {
      if (tag == spelling) {
        *kind = row.kind;
        return true;
      }
    }
  }
  return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// Calls `take` with each line of the file as the reader sees it before the comment rule: without
// its line end (LF, or CR LF), up to a NUL, at most kMaxLineBytes.
template <typename Take>
void ForEachLine(std::string_view bytes, Take take) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t lf = bytes.find('\n', start);
    size_t end = lf == npos ? bytes.size() : lf;
    std::string_view line = bytes.substr(start, end - start);
    start = lf == npos ? bytes.size() : lf + 1;
    if (lf != npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, line.find('\0'));
    take(line.substr(0, dbcs::CutLength(line, kMaxLineBytes)));
  }
}

// The lines of the file, each cut, stripped of its comment and trimmed, joined with LF.
std::string JoinLines(std::string_view bytes) {
  std::string joined;
  joined.reserve(bytes.size() + 1);
  ForEachLine(bytes, [&joined](std::string_view line) {
    line = TrimBlanks(line.substr(0, dbcs::Find(line, 0, "//")));
    if (!line.empty()) {
      joined.append(line);
      joined.push_back('\n');
    }
  });
  return joined;
}

// The position of the first "//" of `text` that follows a blank or a tab; npos when none does.
size_t CommentAfterBlank(std::string_view text) {
  for (size_t at = dbcs::Find(text, 0, "//"); at != npos; at = dbcs::Find(text, at + 1, "//")) {
    if (at > 0 && IsBlank(text[at - 1])) return at;
  }
  return npos;
}

// The block parser over the joined text, in which every line ends with LF.
class BlockReader {
 public:
  explicit BlockReader(std::string_view text) : text_(text) {}

  // Reads the block that starts at or after `p` into `target` (null: read over, store nothing)
  // and moves `p` past the LF that ends its closing header, or further when a nested block ran
  // past it: the reader never goes back.
  void Block(size_t& p, CPropertyNode* target, int depth) {
    size_t open = dbcs::Find(text_, p, "[");
    if (open == npos) {
      p = text_.size();
      return;
    }
    size_t headerLineEnd = text_.find('\n', open);
    size_t close = dbcs::Find(text_.substr(0, headerLineEnd), open, "]");
    if (close == npos) {  // no header to match: nothing more can be read
      p = text_.size();
      return;
    }
    std::string_view header = text_.substr(open, close + 1 - open);
    size_t pos = headerLineEnd + 1;  // anything behind the header on its line is ignored
    size_t end = dbcs::Find(text_, pos, header);
    if (end == npos) end = text_.size();  // a block that never closes ends with the text
    while (pos < end) {
      size_t lineEnd = text_.find('\n', pos);
      std::string_view line = text_.substr(pos, lineEnd - pos);
      pos = lineEnd + 1;
      Line(line, pos, target, depth);
    }
    size_t after = end == text_.size() ? end : text_.find('\n', end) + 1;
    p = std::max(after, pos);
  }

 private:
  void Line(std::string_view line, size_t& pos, CPropertyNode* target, int depth) {
    size_t lt = dbcs::Find(line, 0, "<");
    if (lt == npos) return;
    size_t gt = dbcs::Find(line, lt, ">");
    if (gt == npos) return;
    Type kind;
    if (!MatchTag(line.substr(lt, gt + 1 - lt), &kind)) return;
    std::string key(line.substr(0, lt));
    std::string value(line.substr(gt + 1));
    switch (kind) {
      case Type::VALUE:
      case Type::OBJECT:
        if (target != nullptr) target->AddChild(kind, key.c_str(), ReadNumber(value));
        break;
      case Type::PROPERTY:
        if (target != nullptr) target->AddChildString(kind, key.c_str(), value.c_str());
        break;
      case Type::CONTAINER: {
        if (depth > kMaxNesting) break;  // inside a block that is read over
        CPropertyNode* child = nullptr;
        if (target != nullptr && depth < kMaxNesting && target->AddChild(Type::CONTAINER, key.c_str(), 0)) {
          target->FindChild(key.c_str(), &child);
        }
        // A child that is no container gets its block read, and every add to it fails.
        Block(pos, child, depth + 1);
        break;
      }
      default: break;
    }
  }

  std::string_view text_;
};

}  // namespace

const char* Tag(PropertyNodeType kind, TagSpelling spelling) {
  int index = static_cast<int>(spelling);
  if (index < 0 || index > 2) return nullptr;
  for (const TagRow& row : kTags) {
    if (row.kind == kind) return row.spellings[index];
  }
  return nullptr;
}

int32_t ReadNumber(std::string_view text) {
  if (text.empty()) return 0;
  const bool hex = dbcs::Find(text, 0, "0x") != npos || dbcs::Find(text, 0, "0X") != npos;
  return number_text::Read(text, hex ? number_text::Base::kHex : number_text::Base::kDecimal).value;
}

bool ReadAddressValue(std::string_view bytes, std::string_view key, std::string_view cut, std::string* address) {
  bool found = false;
  ForEachLine(bytes, [&](std::string_view line) {
    if (found) return;
    line = TrimBlanks(line);
    if (line.substr(0, key.size()) != key) return;
    const size_t gt = dbcs::Find(line, key.size(), ">");
    Type kind;
    if (gt == npos || !MatchTag(line.substr(key.size(), gt + 1 - key.size()), &kind) || kind != Type::PROPERTY) return;
    // Read by the comment rule, the line must give the tree's text: it is the line the text came from.
    const std::string_view commented = TrimBlanks(line.substr(0, dbcs::Find(line, 0, "//")));
    if (commented.size() <= gt || commented.substr(gt + 1) != cut) return;
    const std::string_view value = line.substr(gt + 1);
    *address = std::string(TrimBlanks(value.substr(0, CommentAfterBlank(value))));
    found = true;
  });
  return found;
}

bool Parse(std::string_view bytes, CPropertyNode* target) {
  if (target == nullptr || target->GetType() != PropertyNodeType::CONTAINER) return false;
  std::string joined = JoinLines(bytes);
  if (!joined.empty()) {
    size_t p = 0;
    // The outermost block's name is not checked and not stored; text after it is ignored.
    BlockReader(joined).Block(p, target, 0);
  }
  return true;
}

}  // namespace tagged_text

bool CPropertyNode::LoadFile(const char* fileName) {
  if (fileName == nullptr || GetType() != PropertyNodeType::CONTAINER) return false;
  Clear();  // before opening: a missing file leaves the container empty
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(fileName, &bytes, tagged_text::kFileLimit)) return false;
  return tagged_text::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), this);
}
