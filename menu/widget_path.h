// Widget paths: widget names joined with ":=:", below MENU_ROOT ("RPG_MENU:=:TABLE:=:MM2").
// Every piece is held to its size limit, so a path of any length is safe to give.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace widget_path {

inline constexpr std::string_view kSeparator = ":=:";
inline constexpr const char* kRootName = "MENU_ROOT";
constexpr size_t kMaxSegmentBytes = 1022;  // the first name of a path
constexpr size_t kMaxRestBytes = 1023;     // what follows its ":=:"
constexpr size_t kMaxPathBytes = 1023;     // a path built on the way to the game

// Cuts `path` at its first ":=:" into the first segment and the rest (empty without ":=:"),
// each cut to its limit (never inside a two-byte character).
void Split(std::string_view path, std::string* first, std::string* rest);
// `name`, followed by ":=:" and `childPath` when that is not empty, cut to kMaxPathBytes.
std::string Join(std::string_view name, std::string_view childPath);

}  // namespace widget_path
