// The keys of system.ini that the start-up and the map loop read, as GB2312 bytes where the key
// is Chinese. A switch counts only when its text is exactly "ON".
#pragma once

#include "engine/startup/system_init.h"  // kDebugSwitchKey: "调试", the debug switch

namespace system_keys {

extern const char kDebugToScreen[];      // "调试输出到屏幕": debug output on the screen
extern const char kDebugToFile[];        // "调试输出到文件": debug output to a file
extern const char kDebugFileName[];      // "调试输出文件名": the main debug log's file
extern const char kScriptLogFileName[];  // "脚本调试输出文件名": the script debug log's file

// The four start-up movies in the order they play: switch key and file key.
struct MovieKeys {
  const char* switchKey;
  const char* fileKey;
};
inline constexpr MovieKeys kLogoMovies[] = {
    {"LOGO1_MOVIE", "LOGO1_MOVIE_FILE"},
    {"LOGO2_MOVIE", "LOGO2_MOVIE_FILE"},
    {"LOGO3_MOVIE", "LOGO3_MOVIE_FILE"},
    {"GAME_LOGO", "GAME_LOGO_FILE"},
};
inline constexpr MovieKeys kEndingMovie = {"GAME_WIN", "GAME_WIN_FILE"};

// The switch `key` of gSystemIni is exactly "ON".
bool SwitchOn(const char* key);
// The text of `key` of gSystemIni into `out` (1024 bytes); false when the key yields no text.
bool ReadText(const char* key, char* out);

}  // namespace system_keys
