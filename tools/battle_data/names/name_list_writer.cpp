/*
 * Converts UTF-8 texts to GB2312 and joins GB2312 texts into the bytes of a name list. ParseSource
 * and FromUtf8 give the converted texts in order, and Write puts them out in that same order,
 * which decides their ids. Each function gathers its result in a local and hands it over only on
 * success, so a failure changes nothing but `error`.
 */
#include "name_list_writer.h"

#include "tree_source.h"

namespace name_list_writer {

bool Write(const std::vector<std::string>& texts, const NameListOptions& options, std::string* out,
           std::string* error) {
  const char* lineEnd = options.ends == LineEnds::kCrLf ? "\r\n" : options.ends == LineEnds::kLf ? "\n" : "\r";
  std::string bytes;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].find_first_of("\r\n") != std::string::npos) {
      *error = "text " + std::to_string(i) + " holds a line end";
      return false;
    }
    bytes += texts[i];
    // With no texts the file is empty whatever lastLineEnd says.
    if (i + 1 < texts.size() || options.lastLineEnd) bytes += lineEnd;
  }
  *out = std::move(bytes);
  return true;
}

bool FromUtf8(const std::vector<std::string>& utf8, std::vector<std::string>* gb2312, std::string* error) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < utf8.size(); ++i) {
    std::string gb;
    if (!tagged_text_writer::Utf8ToGb2312(utf8[i], &gb)) {
      *error = "text " + std::to_string(i) + " is not UTF-8, or holds a character GB2312 lacks";
      return false;
    }
    texts.push_back(std::move(gb));
  }
  *gb2312 = std::move(texts);
  return true;
}

bool ParseSource(std::string_view source, std::vector<std::string>* gb2312, std::string* error) {
  std::vector<std::string> texts;
  size_t line = 0;
  size_t at = 0;
  // A final LF opens no further text: "a\nb\n" gives two texts, and "a\n\n" gives two, the second
  // empty.
  while (at < source.size()) {
    ++line;
    size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    std::string_view text = source.substr(at, end - at);
    at = end + 1;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // Only a '#' in the first column makes a comment; after a blank it belongs to the text.
    if (!text.empty() && text.front() == '#') continue;
    std::string gb;
    if (!tagged_text_writer::Utf8ToGb2312(text, &gb)) {
      *error = "line " + std::to_string(line) + ": not UTF-8, or a character GB2312 lacks";
      return false;
    }
    if (gb.find('\r') != std::string::npos) {
      *error = "line " + std::to_string(line) + ": a CR inside the text";
      return false;
    }
    texts.push_back(std::move(gb));
  }
  *gb2312 = std::move(texts);
  return true;
}

}  // namespace name_list_writer
