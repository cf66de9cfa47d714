// Writer of the win/lose conditions file inf\slg\gb\winlost.txt, which the win/lose bar reads by
// counting lines: one title line, then one block a scene in scene order (scene index 0 first). A
// block holds the scene's shown text lines, four of them (five for scene 18), and one line the bar
// never shows (the block's note). So scene n's text starts at line n x 5 + 1 (counting the title
// as line 0), one line further on past scene 18: scene 18 at line 91, scene 19 at line 97.
// Texts are given as UTF-8 and stored as GB2312; every line ends with CR LF. For tests the file
// can be cut after any number of lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace winlost_writer {

struct Scene {
  std::vector<std::string> lines;  // the shown lines (UTF-8), at most TextLines; missing ones empty
  std::string note;                // the line after them, never shown (UTF-8)
};

struct Options {
  int32_t keepLines = -1;  // the file ends after this many whole lines; below 0: all of them
};

// The shown lines of a scene's block: 5 for scene 18, else 4.
int32_t TextLines(int32_t scene);
// The line (the title is line 0) of a scene's first shown line.
int32_t BlockStart(int32_t scene);

// The file's bytes for the title and scenes[0], scenes[1], ... False, with a message in `error`,
// when a text is no UTF-8, holds a character GB2312 lacks, a CR, LF or ';' (the reader would end
// the line or drop the rest as a comment there), or a scene has more lines than its block holds.
bool Write(std::string_view title, const std::vector<Scene>& scenes, const Options& options, std::string* bytes,
           std::string* error);

// A readable source (UTF-8), one definition a line; blank lines and lines whose first non-blank
// character is '#' are skipped:
//   title TEXT    the title line
//   scene N       the block of scene index N follows (each scene once; the ones left out stay empty)
//   > TEXT        the block's next shown line ("> " or ">" alone: an empty line)
// A line's blanks at either end are dropped; one blank after the keyword separates it from TEXT.
//   note TEXT     the block's note
// False, with "line N: ..." in `error`, on a mistake.
bool ParseSource(std::string_view source, std::string* title, std::vector<Scene>* scenes, std::string* error);

}  // namespace winlost_writer
