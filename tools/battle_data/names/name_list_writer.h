// Writer of the battle library's name list (inf\slg\gb\slist.txt): one GB2312 text a line, each
// ended by CR LF, the line's number its name id. For tests it damages the line ends a name list
// may come with: LF alone, CR alone, no line end after the last text, or an empty file (no texts).
//
// The readable source of a list (UTF-8): one text a line, in id order; a line starting with '#'
// is a comment and takes no id; every other line, an empty one too, is a text (a CR before its LF
// is dropped).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace name_list_writer {

enum class LineEnds { kCrLf, kLf, kCr };

struct NameListOptions {
  LineEnds ends = LineEnds::kCrLf;
  bool lastLineEnd = true;  // false: the last text has no line end
};

// The file's bytes for the GB2312 texts. False, with a message in `error`, when a text holds a
// CR or LF.
bool Write(const std::vector<std::string>& texts, const NameListOptions& options, std::string* out, std::string* error);

// The GB2312 texts of UTF-8 ones. False, with a message in `error`, when a text is no UTF-8 or
// holds a character GB2312 lacks.
bool FromUtf8(const std::vector<std::string>& utf8, std::vector<std::string>* gb2312, std::string* error);

// The texts of a readable source, converted to GB2312. False, with "line N: ..." in `error`.
bool ParseSource(std::string_view source, std::vector<std::string>* gb2312, std::string* error);

}  // namespace name_list_writer
