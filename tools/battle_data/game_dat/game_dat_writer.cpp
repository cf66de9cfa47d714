// Game.dat: two NUL-ended texts in fields of 51 and 75 bytes.
#include "game_dat_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace game_dat_writer {

Field FieldOf(std::string_view name) {
  if (name == "text1") return {0, 51};
  if (name == "text2") return {51, 75};
  std::fprintf(stderr, "game_dat_writer: no field %.*s\n", static_cast<int>(name.size()), name.data());
  std::abort();
}

void GameDatFile::Fill(std::string_view field, uint8_t value) {
  Field f = FieldOf(field);
  // A file cut short is first grown with zeros, but only to the end of this field: filling text1
  // in an empty file gives 51 bytes, not 126.
  if (bytes.size() < f.offset + f.size) bytes.resize(f.offset + f.size, 0);
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(f.offset), f.size, value);
}

void GameDatFile::Truncate(size_t size) {
  // Only shrinks; a size at or above the present one leaves the file as it is.
  if (size < bytes.size()) bytes.resize(size);
}

bool Write(std::string_view text1, std::string_view text2, GameDatFile* out, std::string* error) {
  // Zeroed at full size, so copying just a text's bytes leaves its NUL and padding in place. `out`
  // is untouched on failure.
  std::vector<uint8_t> bytes(kRecordBytes, 0);
  const std::pair<const char*, std::string_view> texts[] = {{"text1", text1}, {"text2", text2}};
  for (const auto& [name, text] : texts) {
    Field f = FieldOf(name);
    if (text.find('\0') != std::string_view::npos) {
      *error = std::string(name) + " holds a NUL byte";
      return false;
    }
    // One byte stays free for the NUL: text1 takes at most 50 bytes, text2 at most 74.
    if (text.size() >= f.size) {
      *error = std::string(name) + " is " + std::to_string(text.size()) + " bytes; its field holds " +
               std::to_string(f.size - 1) + " and the NUL";
      return false;
    }
    std::memcpy(bytes.data() + f.offset, text.data(), text.size());
  }
  out->bytes = std::move(bytes);
  return true;
}

}  // namespace game_dat_writer
