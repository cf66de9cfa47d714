// Writes SRB files and return points from a readable description of their blocks.
//
// An SRB file: header (signature, version, used, name, time), the thumbnail block (stored sizes
// and all but the last of 284 x 330 pixels), the card party block (197392 bytes, e.g. from the
// card party block builder), the script state, the view state, the 255 characters, the view-state
// copy and the second table. Every field can be given any value, and Poke damages any byte.
//
// A return point: a script-state image, one character record (the leader's), a view-state image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace save_writers {

constexpr size_t kSrbSize = 438974;
constexpr size_t kSrbThumbAt = 76;
constexpr size_t kSrbCardPartyAt = 187518;
constexpr size_t kSrbMacroAt = 384910;
constexpr size_t kSrbConfigAt = 387086;
constexpr size_t kSrbNpcAt = 387530;
constexpr size_t kSrbConfigCopyAt = 413030;
constexpr size_t kSrbNpcCopyAt = 413474;
constexpr size_t kCardPartySize = 197392;

class SrbWriter {
 public:
  SrbWriter();  // "SRB", version 32, used 1, "DeduzAz", time 0, a 284 x 330 black thumbnail
  SrbWriter& Signature(const std::string& four);
  SrbWriter& Version(uint16_t v);
  SrbWriter& Used(uint16_t v);
  SrbWriter& Name(const std::string& name);
  SrbWriter& Time(uint32_t seconds);
  // The stored sizes and the pixels row by row (only the first 93719 are stored).
  SrbWriter& Thumbnail(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels);
  SrbWriter& CardParty(const std::vector<uint8_t>& block);
  SrbWriter& Var(int32_t index, int16_t value);
  SrbWriter& CurrentMacro(const std::string& name);
  SrbWriter& PreviousMacro(const std::string& name);
  SrbWriter& Config(const std::string& field, int32_t value);
  SrbWriter& ConfigText(const std::string& field, const std::string& text);
  SrbWriter& ConfigCopy(const std::string& field, int32_t value);
  SrbWriter& Npc(int32_t slot, const std::string& field, int32_t value);
  SrbWriter& NpcCopy(int32_t slot, const std::string& field, int32_t value);
  // Any byte, any place (past the end grows the file).
  SrbWriter& Poke(size_t offset, uint8_t value);
  SrbWriter& Resize(size_t size);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class MagicDoorWriter {
 public:
  MagicDoorWriter();  // 2720 zero bytes
  MagicDoorWriter& CurrentMacro(const std::string& name);
  MagicDoorWriter& PreviousMacro(const std::string& name);
  MagicDoorWriter& Leader(const std::string& field, int32_t value);
  MagicDoorWriter& Config(const std::string& field, int32_t value);
  MagicDoorWriter& ConfigText(const std::string& field, const std::string& text);
  MagicDoorWriter& Poke(size_t offset, uint8_t value);
  MagicDoorWriter& Resize(size_t size);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace save_writers
