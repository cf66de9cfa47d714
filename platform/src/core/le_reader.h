// Little-endian fields read in order from bytes in memory, for the layer's own file readers (the
// engine's byte cursors sit above the layer). A read past the end fails the reader for good: it
// and every later read yield 0 and move nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

class LeReader {
 public:
  LeReader(const uint8_t* data, size_t size) : next_(data), left_(size) {}

  bool ok() const { return ok_; }
  size_t left() const { return left_; }

  // The next `n` bytes where they lie; null when fewer are left.
  const uint8_t* Take(size_t n) {
    if (!ok_ || n > left_) {
      ok_ = false;
      return nullptr;
    }
    const uint8_t* at = next_;
    next_ += n;
    left_ -= n;
    return at;
  }
  void Skip(size_t n) { Take(n); }

  uint16_t U16() {
    const uint8_t* b = Take(2);
    return b == nullptr ? 0 : static_cast<uint16_t>(b[0] | b[1] << 8);
  }
  uint32_t U32() {
    const uint8_t* b = Take(4);
    if (b == nullptr) return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | b[i];
    return v;
  }

 private:
  const uint8_t* next_;
  size_t left_;
  bool ok_ = true;
};

}  // namespace plat
