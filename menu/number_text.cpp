/*
 * Parses the number at the head of a text in one forward pass; the two wrappers keep only the
 * value, so through them a 0 read and no number look alike.
 */
#include "menu/number_text.h"

#include <algorithm>
#include <limits>

namespace number_text {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(char c, Base base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == Base::kHex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == Base::kHex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Reading Read(std::string_view text, Base base) {
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // Without a hex digit behind it the x is no prefix: "0xg" reads as 0 with end at 1.
  if (base == Base::kHex && at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
      DigitValue(text[at + 2], base) >= 0) {
    at += 2;
  }
  const size_t first = at;
  // Kept one past the limits, so that the result saturates however many digits follow.
  const uint64_t limit = base == Base::kHex ? uint64_t{0xFFFFFFFFu} + 1 : uint64_t{0x80000000u};
  const uint64_t radix = base == Base::kHex ? 16 : 10;
  uint64_t magnitude = 0;
  for (; at < text.size() && DigitValue(text[at], base) >= 0; ++at) {
    // Clamping at every step keeps the next product below 2^37, so 64 bits cannot overflow.
    magnitude = std::min(magnitude * radix + static_cast<uint64_t>(DigitValue(text[at], base)), limit);
  }
  Reading r;
  if (at == first) return r;
  r.digits = true;
  r.end = at;
  if (base == Base::kHex) {
    uint32_t bits = magnitude >= limit ? 0xFFFFFFFFu : static_cast<uint32_t>(magnitude);
    // Hex "-10" gives FFFFFFF0; a saturated number skips the negation, which would turn FFFFFFFF
    // into 1.
    if (negative && magnitude < limit) bits = 0u - bits;
    r.value = static_cast<int32_t>(bits);
  } else {
    const int64_t signedValue = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    // A magnitude of 0x80000000 fits only when negative; a positive one comes down to 2147483647.
    r.value = static_cast<int32_t>(
        std::clamp<int64_t>(signedValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  }
  return r;
}

// The null test comes first because a string_view cannot be built from a null pointer.
int32_t ReadDecimal(const char* text) { return text == nullptr ? 0 : Read(text, Base::kDecimal).value; }

uint32_t ReadHex(std::string_view text) { return static_cast<uint32_t>(Read(text, Base::kHex).value); }

}  // namespace number_text
