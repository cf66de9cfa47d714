/*
 * Keeps a growing byte buffer and a map from names to places in it, which the reading and
 * overwriting methods look up through At.
 */
#include "tools/image/written_file.h"

#include <cstdio>
#include <cstdlib>

namespace image_writers {

const Field& WrittenFile::At(const std::string& name) const {
  auto it = fields.find(name);
  if (it == fields.end()) {
    std::fprintf(stderr, "image writer: no field named %s\n", name.c_str());
    std::abort();
  }
  return it->second;
}

void WrittenFile::Set(const std::string& name, uint32_t value) {
  const Field& f = At(name);
  // Works from the low byte up: 0x12345 in a 2-byte field leaves 45 23, and in a field longer than
  // 4 bytes the rest stays.
  for (size_t i = 0; i < f.size && i < 4; ++i) bytes.at(f.offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

void WrittenFile::Fill(const std::string& name, uint8_t value) {
  const Field& f = At(name);
  for (size_t i = 0; i < f.size; ++i) bytes.at(f.offset + i) = value;
}

void WrittenFile::Truncate(size_t size) {
  // Never lengthens the file. The fields keep their places, so a later Set, Fill or Get reaching
  // past the cut makes bytes.at throw.
  if (size < bytes.size()) bytes.resize(size);
}

uint32_t WrittenFile::Get(const std::string& name) const {
  const Field& f = At(name);
  uint32_t v = 0;
  for (size_t i = 0; i < f.size && i < 4; ++i) v |= static_cast<uint32_t>(bytes.at(f.offset + i)) << (8 * i);
  return v;
}

void WrittenFile::PutU16(uint16_t v) {
  bytes.push_back(static_cast<uint8_t>(v));
  bytes.push_back(static_cast<uint8_t>(v >> 8));
}

void WrittenFile::PutU32(uint32_t v) {
  PutU16(static_cast<uint16_t>(v));
  PutU16(static_cast<uint16_t>(v >> 16));
}

void WrittenFile::PutU8(const std::string& name, uint8_t v) {
  // Recorded before the append, while bytes.size() is still the field's offset.
  Add(name, bytes.size(), 1);
  PutU8(v);
}

void WrittenFile::PutU16(const std::string& name, uint16_t v) {
  Add(name, bytes.size(), 2);
  PutU16(v);
}

void WrittenFile::PutU32(const std::string& name, uint32_t v) {
  Add(name, bytes.size(), 4);
  PutU32(v);
}

}  // namespace image_writers
