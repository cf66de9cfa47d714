// A file image made by one of the test writers, with the place of every field it wrote, so that
// a test can damage any field by name ("frames", "block[1].per_chunk", "palette_marker", ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace image_writers {

struct Field {
  size_t offset = 0;
  size_t size = 0;
};

struct WrittenFile {
  std::vector<uint8_t> bytes;
  std::map<std::string, Field> fields;

  // The field's place; aborts the test program for a name the writer did not write.
  const Field& At(const std::string& name) const;
  // Overwrites a field of 1, 2 or 4 bytes with `value`, little-endian.
  void Set(const std::string& name, uint32_t value);
  // Overwrites every byte of a field (of any size) with `value`.
  void Fill(const std::string& name, uint8_t value);
  // Cuts the file to `size` bytes.
  void Truncate(size_t size);
  // Reads back a field of 1, 2 or 4 bytes.
  uint32_t Get(const std::string& name) const;

  // Used by the writers.
  void Add(const std::string& name, size_t offset, size_t size) { fields[name] = Field{offset, size}; }
  void PutU8(uint8_t v) { bytes.push_back(v); }
  void PutU16(uint16_t v);
  void PutU32(uint32_t v);
  // Appends a field and records its place.
  void PutU8(const std::string& name, uint8_t v);
  void PutU16(const std::string& name, uint16_t v);
  void PutU32(const std::string& name, uint32_t v);
};

}  // namespace image_writers
