/*
 * Turns a title and a list of scenes into the fixed-height line blocks of the win/lose file, and
 * reads the same data from a readable source. ParseSource cuts the source into lines, picks each
 * definition by its keyword through After and fills a scene vector indexed by scene number. Write
 * then pads each block to the height TextLines gives and passes its texts through AddLine, which
 * converts and checks them. BlockStart is the matching arithmetic for a reader that finds a block
 * by counting lines.
 */
#include "tools/battle_data/winlost/winlost_writer.h"

#include <cstdlib>

#include "tree_source.h"

namespace winlost_writer {

namespace {

constexpr int32_t kLongScene = 18;
constexpr int32_t kMaxScene = 9999;

bool AddLine(std::string_view utf8, const std::string& where, std::string* bytes, std::string* error) {
  std::string gb;
  // The search below runs on the converted bytes. Both bytes of a GB2312 character have the high
  // bit set, so a CR, LF or ';' found there is a real one and not half of a character. Nothing is
  // appended until both checks have passed.
  if (!tagged_text_writer::Utf8ToGb2312(utf8, &gb)) {
    *error = where + ": no UTF-8, or a character GB2312 lacks";
    return false;
  }
  if (gb.find_first_of("\r\n;") != std::string::npos) {
    *error = where + ": a CR, LF or ';' would end the line";
    return false;
  }
  *bytes += gb;
  *bytes += "\r\n";
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The text after a keyword and one blank, as it stands; empty when the line is the keyword alone.
bool After(std::string_view line, std::string_view keyword, std::string_view* rest) {
  // The prefix alone is no match yet: "notebook" begins with "note" but is refused below, since a
  // blank must follow. Only ">" may touch its text, as in ">abc".
  if (line.substr(0, keyword.size()) != keyword) return false;
  std::string_view tail = line.substr(keyword.size());
  if (tail.empty()) {
    *rest = tail;
    return true;
  }
  if (keyword != ">" && tail.front() != ' ' && tail.front() != '\t') return false;
  // Just one blank goes, so ">  abc" gives " abc" and a text can keep an indent.
  if (tail.front() == ' ' || tail.front() == '\t') tail.remove_prefix(1);
  *rest = tail;
  return true;
}

}  // namespace

int32_t TextLines(int32_t scene) { return scene == kLongScene ? 5 : 4; }

// Scene 18's sixth line lies after its own start, so only later scenes shift: scene 20 starts at
// 20 x 5 + 1 + 1 = 102.
int32_t BlockStart(int32_t scene) { return scene * 5 + 1 + (scene > kLongScene ? 1 : 0); }

bool Write(std::string_view title, const std::vector<Scene>& scenes, const Options& options, std::string* bytes,
           std::string* error) {
  // Built apart from *bytes, so a failed call leaves the caller's bytes as they were.
  std::string out;
  if (!AddLine(title, "the title", &out, error)) return false;
  for (size_t n = 0; n < scenes.size(); ++n) {
    const int32_t scene = static_cast<int32_t>(n);
    const std::string where = "scene " + std::to_string(scene);
    const int32_t shown = TextLines(scene);
    if (static_cast<int32_t>(scenes[n].lines.size()) > shown) {
      *error = where + ": more than " + std::to_string(shown) + " lines";
      return false;
    }
    for (int32_t i = 0; i < shown; ++i) {
      std::string_view line;
      // A line the scene does not give stays an empty view and still becomes a bare CR LF, without
      // which all later blocks would move up.
      if (i < static_cast<int32_t>(scenes[n].lines.size())) line = scenes[n].lines[i];
      if (!AddLine(line, where + " line " + std::to_string(i + 1), &out, error)) return false;
    }
    if (!AddLine(scenes[n].note, where + " note", &out, error)) return false;
  }
  if (options.keepLines >= 0) {
    size_t end = 0;
    // `end` steps past one LF a turn. As each line in `out` ends with LF, the find succeeds while
    // `end` is short of the size; 0 lines gives an empty file, and too large a count keeps
    // everything.
    for (int32_t kept = 0; kept < options.keepLines && end < out.size(); ++kept) end = out.find('\n', end) + 1;
    out.resize(end);
  }
  *bytes = out;
  return true;
}

bool ParseSource(std::string_view source, std::string* title, std::vector<Scene>* scenes, std::string* error) {
  title->clear();
  scenes->clear();
  std::vector<bool> named;
  int32_t current = -1;
  bool haveTitle = false;
  int32_t number = 0;
  while (!source.empty()) {
    ++number;
    const size_t end = source.find('\n');
    const std::string_view raw = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    const std::string_view line = Trim(raw);
    const std::string where = "line " + std::to_string(number);
    if (line.empty() || line.front() == '#') continue;
    std::string_view rest;
    if (After(line, ">", &rest)) {
      if (current < 0) {
        *error = where + ": a text line before any scene";
        return false;
      }
      Scene& scene = (*scenes)[current];
      if (static_cast<int32_t>(scene.lines.size()) >= TextLines(current)) {
        *error =
            where + ": scene " + std::to_string(current) + " holds " + std::to_string(TextLines(current)) + " lines";
        return false;
      }
      scene.lines.emplace_back(rest);
    } else if (After(line, "note", &rest)) {
      // A second note for the same scene replaces the first, unlike a second title, which is an
      // error.
      if (current < 0) {
        *error = where + ": a note before any scene";
        return false;
      }
      (*scenes)[current].note = std::string(rest);
    } else if (After(line, "title", &rest)) {
      if (haveTitle) {
        *error = where + ": a second title";
        return false;
      }
      *title = std::string(rest);
      haveTitle = true;
    } else if (After(line, "scene", &rest)) {
      const std::string digits(Trim(rest));
      char* stop = nullptr;
      // With no digits, `stop` stays null, but n is -1 and the test below ends before reading it.
      // "12x" stops at the x and is refused.
      const long n = digits.empty() ? -1 : std::strtol(digits.c_str(), &stop, 10);
      if (n < 0 || n > kMaxScene || *stop != '\0') {
        *error = where + ": a scene index from 0 to " + std::to_string(kMaxScene) + " expected";
        return false;
      }
      current = static_cast<int32_t>(n);
      // Indices may come in any order: "scene 3" first makes 0 to 3, and a later "scene 1" fills
      // its place without shrinking the list.
      if (static_cast<int32_t>(scenes->size()) <= current) {
        scenes->resize(current + 1);
        named.resize(current + 1, false);
      }
      if (named[current]) {
        *error = where + ": scene " + std::to_string(current) + " given twice";
        return false;
      }
      named[current] = true;
    } else {
      *error = where + ": unknown definition";
      return false;
    }
  }
  if (!haveTitle) {
    *error = "no title line";
    return false;
  }
  return true;
}

}  // namespace winlost_writer
