// The demo folder's manifest: every file of a built demo folder with its SHA-256 and size, so a
// change to a writer that alters the demo shows as a changed line.
//
// A manifest is text, one line a file, sorted by path: "<64 hex digits> <size> <path>", the path
// relative to the demo folder with '/' between components. Two kinds of file are left out:
// - the fonts (every file below font/): they are rasterised from the installed font package, so
//   their bytes follow that package's version and not our writers;
// - what the program itself writes into its data folder while it is played: the saves (below
//   save/ and SAV/), the return points copied beside a save (MAP/MagicDoor<slot>.MAP), the battle
//   library's log (gamelog.txt), the debug log (DebugOutput.txt) and screenshots (Cap<number>.BMP).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo_manifest {

struct Entry {
  std::string path;  // relative to the demo folder, '/' between components
  uint64_t size = 0;
  std::string sha256;  // 64 lower-case hex digits
};

// True when `path` (relative, '/' between components) is a font, which the manifest leaves out.
bool IsFont(const std::string& path);
// True when `path` is a file the program writes while played, which the manifest leaves out.
bool IsWrittenInPlay(const std::string& path);

// The SHA-256 of `bytes`, as 64 lower-case hex digits.
std::string Sha256Hex(const std::vector<uint8_t>& bytes);

// Every regular file below `folder` with its relative path (sorted), including the left-out ones.
// False, with `error` set, when the folder cannot be walked or a file read.
bool ListFiles(const std::string& folder, std::vector<std::string>* paths, std::string* error);

// The entries of every file below `folder` that the manifest holds, sorted by path.
bool Scan(const std::string& folder, std::vector<Entry>* entries, std::string* error);

// The manifest's text for `entries`, and back. Parse fails on a malformed line, naming it.
std::string Format(const std::vector<Entry>& entries);
bool Parse(const std::string& text, std::vector<Entry>* entries, std::string* error);

// What differs between an expected manifest and the files found.
struct Difference {
  std::vector<std::string> added;    // found, not in the manifest
  std::vector<std::string> missing;  // in the manifest, not found
  std::vector<std::string> changed;  // in both, with another size or hash
  bool empty() const { return added.empty() && missing.empty() && changed.empty(); }
};
Difference Compare(const std::vector<Entry>& expected, const std::vector<Entry>& found);

}  // namespace demo_manifest
