/*
 * Moves a position through bytes in memory, with one bounds check for reading and one for writing.
 * The reader's fields all go through Bytes and the writer's through Room. Once ok_ is false both
 * refuse every later request, so a caller may test Ok after a whole series of fields.
 */
#include "engine/common/byte_cursor.h"

#include <cstring>

#include "engine/common/le_bytes.h"

const uint8_t* ByteReader::Bytes(size_t n) {
  // at_ never passes size_, so this subtraction cannot wrap, while at_ + n could for a huge n.
  if (!ok_ || n > size_ - at_) {
    ok_ = false;
    return nullptr;
  }
  const uint8_t* p = data_ + at_;
  at_ += n;
  return p;
}

uint8_t ByteReader::U8() {
  const uint8_t* p = Bytes(1);
  return p != nullptr ? p[0] : 0;
}

uint16_t ByteReader::U16() {
  const uint8_t* p = Bytes(2);
  return p != nullptr ? fnReadU16(p) : 0;
}

uint32_t ByteReader::U32() {
  const uint8_t* p = Bytes(4);
  return p != nullptr ? fnReadU32(p) : 0;
}

uint64_t ByteReader::U64() {
  const uint8_t* p = Bytes(8);
  return p != nullptr ? fnReadU64(p) : 0;
}

void ByteReader::Copy(void* out, size_t n) {
  const uint8_t* p = Bytes(n);
  if (n == 0) return;
  if (p != nullptr) {
    std::memcpy(out, p, n);
  } else {
    std::memset(out, 0, n);
  }
}

std::string ByteReader::String(uint32_t limit) {
  const size_t at = at_;
  const uint32_t n = U32();
  // Bytes refuses once ok_ is false, so an overlong length takes nothing more, and the position
  // then goes back to before the length word.
  if (n > limit) ok_ = false;
  const uint8_t* p = Bytes(n);
  if (!ok_) {
    at_ = at;
    return std::string();
  }
  return std::string(reinterpret_cast<const char*>(p), n);
}

void ByteReader::Text(char* out, size_t n) {
  Copy(out, n);
  if (ok_ && std::memchr(out, 0, n) == nullptr) {
    at_ -= n;
    ok_ = false;
    std::memset(out, 0, n);
  }
}

// When appending, the pointer holds only until the vector next grows, so callers fill it at once.
uint8_t* ByteWriter::Room(size_t n) {
  if (!ok_) return nullptr;
  if (out_ != nullptr) {
    out_->resize(out_->size() + n);
    return out_->data() + out_->size() - n;
  }
  if (n > size_ - at_) {
    ok_ = false;
    return nullptr;
  }
  uint8_t* p = data_ + at_;
  at_ += n;
  return p;
}

void ByteWriter::U8(uint8_t v) {
  if (uint8_t* p = Room(1)) p[0] = v;
}

void ByteWriter::U16(uint16_t v) {
  if (uint8_t* p = Room(2)) fnWriteU16(p, v);
}

void ByteWriter::U32(uint32_t v) {
  if (uint8_t* p = Room(4)) fnWriteU32(p, v);
}

void ByteWriter::U64(uint64_t v) {
  if (uint8_t* p = Room(8)) fnWriteU64(p, v);
}

void ByteWriter::Bytes(const void* bytes, size_t n) {
  if (n == 0) return;
  if (uint8_t* p = Room(n)) std::memcpy(p, bytes, n);
}

void ByteWriter::String(std::string_view text) {
  if (text.size() > UINT32_MAX) {
    ok_ = false;
    return;
  }
  // One request covers length and text, so a text that does not fit leaves no lone length behind.
  if (uint8_t* p = Room(4 + text.size())) {
    fnWriteU32(p, static_cast<uint32_t>(text.size()));
    if (!text.empty()) std::memcpy(p + 4, text.data(), text.size());
  }
}
