// Bounded cursors over bytes in memory: a reader and a writer of little-endian words (8, 16, 32
// and 64 bits), raw bytes and bounded strings, each with its position and a sticky failure flag.
//
// A read that runs past the end, or a string longer than its bound, fails the reader: that read
// and every later one yields 0 (an empty string, zeroed bytes) and the position stays where the
// failure happened, so a file's fields are read in a row and checked once at the end. A writer
// over a fixed span fails the same way when a write does not fit, writing nothing of it; a writer
// that appends to a vector never fails.
//
// Headers only: the bodies follow the two classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/le_bytes.h"

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit ByteReader(const std::vector<uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}

  bool Ok() const { return ok_; }
  // No read failed and every byte was read.
  bool AtEnd() const { return ok_ && at_ == size_; }
  size_t Position() const { return at_; }
  size_t Left() const { return size_ - at_; }
  void Fail() { ok_ = false; }

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  uint64_t U64();
  int8_t I8() { return static_cast<int8_t>(U8()); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64() { return static_cast<int64_t>(U64()); }

  // The next `n` bytes where they lie, or null when fewer are left.
  const uint8_t* Bytes(size_t n);
  void Skip(size_t n) { Bytes(n); }
  // The next `n` bytes copied to `out` (zeros when fewer are left).
  void Copy(void* out, size_t n);
  // A u32 byte length and that many bytes; fails when the length is above `limit` or runs past
  // the end.
  std::string String(uint32_t limit);
  // A field of `n` bytes holding a text that ends at a zero byte, copied to `out` whole; fails
  // (`out` zeroed) when the field holds no zero byte.
  void Text(char* out, size_t n);

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

class ByteWriter {
 public:
  // Writes into the `size` bytes at `data`.
  ByteWriter(uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Appends to `out`.
  explicit ByteWriter(std::vector<uint8_t>* out) : out_(out) {}

  bool Ok() const { return ok_; }
  size_t Position() const { return out_ != nullptr ? out_->size() : at_; }

  void U8(uint8_t v);
  void U16(uint16_t v);
  void U32(uint32_t v);
  void U64(uint64_t v);
  void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }

  void Bytes(const void* bytes, size_t n);
  // A u32 byte length and the bytes (a longer text does not fit and fails the writer).
  void String(std::string_view text);

 private:
  // Room for the next `n` bytes, or null (failing) when they do not fit.
  uint8_t* Room(size_t n);

  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t at_ = 0;
  std::vector<uint8_t>* out_ = nullptr;
  bool ok_ = true;
};

inline const uint8_t* ByteReader::Bytes(size_t n) {
  if (!ok_ || n > size_ - at_) {
    ok_ = false;
    return nullptr;
  }
  const uint8_t* p = data_ + at_;
  at_ += n;
  return p;
}

inline uint8_t ByteReader::U8() {
  const uint8_t* p = Bytes(1);
  return p != nullptr ? p[0] : 0;
}

inline uint16_t ByteReader::U16() {
  const uint8_t* p = Bytes(2);
  return p != nullptr ? fnReadU16(p) : 0;
}

inline uint32_t ByteReader::U32() {
  const uint8_t* p = Bytes(4);
  return p != nullptr ? fnReadU32(p) : 0;
}

inline uint64_t ByteReader::U64() {
  const uint8_t* p = Bytes(8);
  return p != nullptr ? fnReadU64(p) : 0;
}

inline void ByteReader::Copy(void* out, size_t n) {
  const uint8_t* p = Bytes(n);
  if (n == 0) return;
  if (p != nullptr) {
    std::memcpy(out, p, n);
  } else {
    std::memset(out, 0, n);
  }
}

inline std::string ByteReader::String(uint32_t limit) {
  const size_t at = at_;
  const uint32_t n = U32();
  if (n > limit) ok_ = false;
  const uint8_t* p = Bytes(n);
  if (!ok_) {
    at_ = at;
    return std::string();
  }
  return std::string(reinterpret_cast<const char*>(p), n);
}

inline void ByteReader::Text(char* out, size_t n) {
  Copy(out, n);
  if (ok_ && std::memchr(out, 0, n) == nullptr) {
    at_ -= n;
    ok_ = false;
    std::memset(out, 0, n);
  }
}

inline uint8_t* ByteWriter::Room(size_t n) {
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

inline void ByteWriter::U8(uint8_t v) {
  if (uint8_t* p = Room(1)) p[0] = v;
}

inline void ByteWriter::U16(uint16_t v) {
  if (uint8_t* p = Room(2)) fnWriteU16(p, v);
}

inline void ByteWriter::U32(uint32_t v) {
  if (uint8_t* p = Room(4)) fnWriteU32(p, v);
}

inline void ByteWriter::U64(uint64_t v) {
  if (uint8_t* p = Room(8)) fnWriteU64(p, v);
}

inline void ByteWriter::Bytes(const void* bytes, size_t n) {
  if (n == 0) return;
  if (uint8_t* p = Room(n)) std::memcpy(p, bytes, n);
}

inline void ByteWriter::String(std::string_view text) {
  if (text.size() > UINT32_MAX) {
    ok_ = false;
    return;
  }
  if (uint8_t* p = Room(4 + text.size())) {
    fnWriteU32(p, static_cast<uint32_t>(text.size()));
    if (!text.empty()) std::memcpy(p + 4, text.data(), text.size());
  }
}
