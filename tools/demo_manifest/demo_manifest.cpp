/*
 * Lists a folder's files with their sizes and SHA-256 hashes, turns that list into text and back,
 * and compares two such lists. Scan takes sorted relative paths from ListFiles, skips those that
 * IsFont or IsWrittenInPlay claims, then reads and hashes the rest. Format and Parse share one
 * line layout, so they must change together. Compare matches entries by path alone. No state is
 * kept between calls.
 */
#include "tools/demo_manifest/demo_manifest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/sha.h>
}

namespace demo_manifest {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for the negative values that a
// signed char gives for bytes above 0x7F.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True when `name` is `prefix` + digits + `suffix` (all lower case).
bool NumberedName(const std::string& name, const std::string& prefix, const std::string& suffix) {
  // The test leaves room for at least one digit: map/magicdoor.map has 17 characters, just the
  // prefix's 13 plus the suffix's 4, so it is refused and stays in the manifest, while
  // map/magicdoor3.map is left out.
  if (name.size() <= prefix.size() + suffix.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  return AllDigits(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool IsHex64(const std::string& text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

bool IsFont(const std::string& path) { return Lower(path).rfind("font/", 0) == 0; }

bool IsWrittenInPlay(const std::string& path) {
  const std::string name = Lower(path);
  if (name.rfind("save/", 0) == 0 || name.rfind("sav/", 0) == 0) return true;
  if (name == "gamelog.txt" || name == "debugoutput.txt") return true;
  if (name.find('/') == std::string::npos && NumberedName(name, "cap", ".bmp")) return true;
  return NumberedName(name, "map/magicdoor", ".map");
}

std::string Sha256Hex(const std::vector<uint8_t>& bytes) {
  AVSHA* sha = av_sha_alloc();
  uint8_t digest[32] = {};
  if (sha != nullptr && av_sha_init(sha, 256) == 0) {
    // av_sha_update takes at most an unsigned int's worth at a time.
    size_t done = 0;
    // Empty input skips the loop and gets the hash of zero bytes.
    while (done < bytes.size()) {
      const size_t piece = std::min<size_t>(bytes.size() - done, 1u << 30);
      av_sha_update(sha, bytes.data() + done, static_cast<unsigned int>(piece));
      done += piece;
    }
    av_sha_final(sha, digest);
  }
  av_free(sha);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : digest) {
    // High half first: the byte 0xA7 becomes "a7".
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return hex;
}

bool ListFiles(const std::string& folder, std::vector<std::string>* paths, std::string* error) {
  paths->clear();
  std::error_code ec;
  const std::filesystem::path root(folder);
  if (!std::filesystem::is_directory(root, ec)) {
    *error = "no folder " + folder;
    return false;
  }
  std::filesystem::recursive_directory_iterator it(root, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // lexically_relative works on the path's text alone, and generic_string gives '/' on every
    // platform, the form IsFont and IsWrittenInPlay test for.
    paths->push_back(it->path().lexically_relative(root).generic_string());
  }
  // A failed step also ends the loop, so ec tells a broken walk from a finished one; paths may
  // then hold part of the list.
  if (ec) {
    *error = "cannot walk " + folder + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified, so without the sort two runs could list the same folder
  // differently.
  std::sort(paths->begin(), paths->end());
  return true;
}

bool Scan(const std::string& folder, std::vector<Entry>* entries, std::string* error) {
  entries->clear();
  std::vector<std::string> paths;
  if (!ListFiles(folder, &paths, error)) return false;
  for (const std::string& path : paths) {
    if (IsFont(path) || IsWrittenInPlay(path)) continue;
    std::vector<uint8_t> bytes;
    if (!ReadFile(std::filesystem::path(folder) / path, &bytes)) {
      *error = "cannot read " + path;
      return false;
    }
    // The size is the count of bytes read, so it describes the same content as the hash.
    entries->push_back({path, bytes.size(), Sha256Hex(bytes)});
  }
  return true;
}

std::string Format(const std::vector<Entry>& entries) {
  std::vector<Entry> sorted = entries;
  std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
  std::string text;
  for (const Entry& e : sorted) text += e.sha256 + " " + std::to_string(e.size) + " " + e.path + "\n";
  return text;
}

bool Parse(const std::string& text, std::vector<Entry>* entries, std::string* error) {
  entries->clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines are skipped but still counted, so the number in an error matches the text.
    ++number;
    if (line.empty()) continue;
    const size_t first = line.find(' ');
    // Splitting at the first two spaces leaves later ones in the path: "<hash> 12 a b.txt" gives
    // the path "a b.txt".
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    Entry e;
    if (second != std::string::npos) {
      e.sha256 = line.substr(0, first);
      const std::string size = line.substr(first + 1, second - first - 1);
      e.path = line.substr(second + 1);
      // At most 18 digits keeps the value well inside 64 bits, so std::stoull cannot throw.
      if (IsHex64(e.sha256) && AllDigits(size) && size.size() < 19 && !e.path.empty()) {
        e.size = std::stoull(size);
        entries->push_back(e);
        continue;
      }
    }
    *error = "line " + std::to_string(number) + " is not \"<sha256> <size> <path>\": " + line;
    return false;
  }
  return true;
}

Difference Compare(const std::vector<Entry>& expected, const std::vector<Entry>& found) {
  std::map<std::string, const Entry*> wanted;
  // The map points into expected instead of copying; if a path occurs twice there, the later entry
  // counts.
  for (const Entry& e : expected) wanted[e.path] = &e;
  Difference d;
  for (const Entry& e : found) {
    auto it = wanted.find(e.path);
    if (it == wanted.end()) {
      d.added.push_back(e.path);
      continue;
    }
    if (it->second->size != e.size || it->second->sha256 != e.sha256) d.changed.push_back(e.path);
    // Matched entries leave the map, so what remains at the end is missing from found. The map's
    // order already sorts those paths.
    wanted.erase(it);
  }
  for (const auto& [path, entry] : wanted) d.missing.push_back(path);
  std::sort(d.added.begin(), d.added.end());
  std::sort(d.changed.begin(), d.changed.end());
  return d;
}

}  // namespace demo_manifest
