// The saved records by field name, for the save writers: where each field of a script-state image
// (2176 bytes), a view-state image (444) and a character record (100) sits, written as the
// records' own tables list them. A writer sets fields by name into a byte block, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace save_writers {

struct Field {
  size_t offset;
  size_t size;  // 4 for a word, 64 for a name
};

// "nMapMode", "szMapFile", ... of the 444-byte view state; aborts for an unknown name.
Field ConfigField(const std::string& name);
// "bSlotUsed", "nCellX", ... of the 100-byte character record.
Field NpcField(const std::string& name);
// The 25 word names of a character in their order.
const std::vector<std::string>& NpcWordNames();

constexpr size_t kMacroVarsSize = 2176;
constexpr size_t kMacroCurrentAt = 2048;
constexpr size_t kMacroPreviousAt = 2112;
constexpr size_t kConfigSize = 444;
constexpr size_t kNpcSize = 100;

void PutWord(std::vector<uint8_t>& b, size_t at, int32_t v);
void PutShort(std::vector<uint8_t>& b, size_t at, int16_t v);
// Copies the text and zero-fills the rest of `size` bytes; a text of `size` bytes or more fills it
// whole, without a terminator (a damaged field).
void PutText(std::vector<uint8_t>& b, size_t at, size_t size, const std::string& text);
// A field by name: words take `value`, names take `text`.
void PutConfig(std::vector<uint8_t>& b, size_t base, const std::string& name, int32_t value);
void PutConfigText(std::vector<uint8_t>& b, size_t base, const std::string& name, const std::string& text);
void PutNpc(std::vector<uint8_t>& b, size_t base, const std::string& name, int32_t value);

}  // namespace save_writers
