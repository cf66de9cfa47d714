// The SRB and return-point writers.
#include "tools/saves/srb_writer.h"

#include "tools/saves/save_fields.h"

namespace save_writers {

// The block has its full size from the start, so the setters can run in any order, and a field
// nobody sets stays zero.
SrbWriter::SrbWriter() : bytes_(kSrbSize, 0) {
  // The explicit length keeps the final NUL in the string, which a plain literal would lose.
  Signature(std::string("SRB\0", 4)).Version(32).Used(1).Name("DeduzAz").Time(0);
  Thumbnail(284, 330, {});
}

SrbWriter& SrbWriter::Signature(const std::string& four) {
  PutText(bytes_, 0, 4, four);
  return *this;
}
SrbWriter& SrbWriter::Version(uint16_t v) {
  // The cast keeps the bits, so values above 32767 survive: 40000 (0x9C40) is stored as 40 9C.
  PutShort(bytes_, 4, static_cast<int16_t>(v));
  return *this;
}
SrbWriter& SrbWriter::Used(uint16_t v) {
  PutShort(bytes_, 6, static_cast<int16_t>(v));
  return *this;
}
SrbWriter& SrbWriter::Name(const std::string& name) {
  // The 64 bytes end at 72, where the time word begins.
  PutText(bytes_, 8, 64, name);
  return *this;
}
SrbWriter& SrbWriter::Time(uint32_t seconds) {
  PutWord(bytes_, 72, static_cast<int32_t>(seconds));
  return *this;
}
// The sizes are only stored; they do not change how many pixels are written. Pixel i goes to byte
// 80 + 2 * i, and pixels not given become zero.
SrbWriter& SrbWriter::Thumbnail(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels) {
  PutShort(bytes_, kSrbThumbAt, static_cast<int16_t>(width));
  PutShort(bytes_, kSrbThumbAt + 2, static_cast<int16_t>(height));
  // The last pixel is left out: 93719 pixels and the 4 bytes of sizes take 187442 bytes, and 76 +
  // 187442 = 187518 is where the card party block starts.
  for (size_t i = 0; i < 284 * 330 - 1; ++i)
    PutShort(bytes_, kSrbThumbAt + 4 + 2 * i, static_cast<int16_t>(i < pixels.size() ? pixels[i] : 0));
  return *this;
}
SrbWriter& SrbWriter::CardParty(const std::vector<uint8_t>& block) {
  // A short block is filled up with zeros and a long one is cut, so the script state after it is
  // not touched.
  for (size_t i = 0; i < kCardPartySize; ++i) bytes_.at(kSrbCardPartyAt + i) = i < block.size() ? block[i] : 0;
  return *this;
}
// The index must be 0 to 1023: two bytes each fill the 2048 bytes before the current macro name.
SrbWriter& SrbWriter::Var(int32_t index, int16_t value) {
  PutShort(bytes_, kSrbMacroAt + 2 * static_cast<size_t>(index), value);
  return *this;
}
SrbWriter& SrbWriter::CurrentMacro(const std::string& name) {
  PutText(bytes_, kSrbMacroAt + kMacroCurrentAt, 64, name);
  return *this;
}
SrbWriter& SrbWriter::PreviousMacro(const std::string& name) {
  PutText(bytes_, kSrbMacroAt + kMacroPreviousAt, 64, name);
  return *this;
}
SrbWriter& SrbWriter::Config(const std::string& field, int32_t value) {
  PutConfig(bytes_, kSrbConfigAt, field, value);
  return *this;
}
SrbWriter& SrbWriter::ConfigText(const std::string& field, const std::string& text) {
  PutConfigText(bytes_, kSrbConfigAt, field, text);
  return *this;
}
// The copy is a separate block; setting a field here leaves the one written by Config as it was,
// so a test can make the two differ.
SrbWriter& SrbWriter::ConfigCopy(const std::string& field, int32_t value) {
  PutConfig(bytes_, kSrbConfigCopyAt, field, value);
  return *this;
}
SrbWriter& SrbWriter::Npc(int32_t slot, const std::string& field, int32_t value) {
  // The slot must be 0 to 254: 255 records of 100 bytes reach from 387530 to 413030, where the
  // view-state copy begins.
  PutNpc(bytes_, kSrbNpcAt + kNpcSize * static_cast<size_t>(slot), field, value);
  return *this;
}
SrbWriter& SrbWriter::NpcCopy(int32_t slot, const std::string& field, int32_t value) {
  PutNpc(bytes_, kSrbNpcCopyAt + kNpcSize * static_cast<size_t>(slot), field, value);
  return *this;
}
SrbWriter& SrbWriter::Poke(size_t offset, uint8_t value) {
  if (offset >= bytes_.size()) bytes_.resize(offset + 1, 0);
  bytes_[offset] = value;
  return *this;
}
// Best called last: after a cut, a setter whose place is gone throws from at(). Growing adds
// zeros.
SrbWriter& SrbWriter::Resize(size_t size) {
  bytes_.resize(size, 0);
  return *this;
}

// The three blocks follow one another: the script state at 0, the leader's record at 2176 and the
// view state at 2276.
MagicDoorWriter::MagicDoorWriter() : bytes_(kMacroVarsSize + kNpcSize + kConfigSize, 0) {}

MagicDoorWriter& MagicDoorWriter::CurrentMacro(const std::string& name) {
  PutText(bytes_, kMacroCurrentAt, 64, name);
  return *this;
}
MagicDoorWriter& MagicDoorWriter::PreviousMacro(const std::string& name) {
  PutText(bytes_, kMacroPreviousAt, 64, name);
  return *this;
}
MagicDoorWriter& MagicDoorWriter::Leader(const std::string& field, int32_t value) {
  PutNpc(bytes_, kMacroVarsSize, field, value);
  return *this;
}
MagicDoorWriter& MagicDoorWriter::Config(const std::string& field, int32_t value) {
  PutConfig(bytes_, kMacroVarsSize + kNpcSize, field, value);
  return *this;
}
MagicDoorWriter& MagicDoorWriter::ConfigText(const std::string& field, const std::string& text) {
  PutConfigText(bytes_, kMacroVarsSize + kNpcSize, field, text);
  return *this;
}
MagicDoorWriter& MagicDoorWriter::Poke(size_t offset, uint8_t value) {
  if (offset >= bytes_.size()) bytes_.resize(offset + 1, 0);
  bytes_[offset] = value;
  return *this;
}
MagicDoorWriter& MagicDoorWriter::Resize(size_t size) {
  bytes_.resize(size, 0);
  return *this;
}

}  // namespace save_writers
