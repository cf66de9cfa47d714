// Bounded cursors over bytes in memory: a reader and a writer of little-endian words (8, 16, 32
// and 64 bits), raw bytes and bounded strings, each with its position and a sticky failure flag.
//
// A read that runs past the end, or a string longer than its bound, fails the reader: that read
// and every later one yields 0 (an empty string, zeroed bytes) and the position stays where the
// failure happened, so a file's fields are read in a row and checked once at the end. A writer
// over a fixed span fails the same way when a write does not fit, writing nothing of it; a writer
// that appends to a vector never fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
