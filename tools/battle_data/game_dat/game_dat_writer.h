// Writer of Game.dat, the 126-byte record whose two texts head the battle library's game log:
// "text1" at offset 0 (51 bytes) and "text2" at offset 51 (75 bytes), each ended by NUL bytes up
// to the end of its field. For tests it damages the file: a field filled to its end with no NUL
// (a text that runs on into the next field or past the file), or a file cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game_dat_writer {

constexpr size_t kRecordBytes = 126;

struct Field {
  size_t offset = 0;
  size_t size = 0;
};

// "text1" or "text2"; aborts the program for any other name.
Field FieldOf(std::string_view name);

struct GameDatFile {
  std::vector<uint8_t> bytes;

  // Fills every byte of the field with `value` (a non-zero value leaves the text without a NUL).
  void Fill(std::string_view field, uint8_t value);
  // Cuts the file to `size` bytes (the short-file damage).
  void Truncate(size_t size);
};

// The record with the two texts (bytes as they stand, GB2312 for Chinese). False, with a message
// in `error`, when a text holds a NUL or does not leave room for its NUL in its field.
bool Write(std::string_view text1, std::string_view text2, GameDatFile* out, std::string* error);

}  // namespace game_dat_writer
