// Damaged copies of intact inputs, for the fuzz replays and the tests that feed readers damaged
// files: one seeded generator, one damage routine for bytes and one for a writer's named fields.
//
// The generator is std::minstd_rand, whose sequence the C++ standard fixes (its 10,000th draw
// from the default seed is 399268537); a bounded draw is the draw modulo the bound, not a
// standard distribution (whose mapping each standard library chooses), so a replay feeds the same
// inputs on every machine and with every compiler.
//
// Damage(bytes, rules, draws) makes 1 to rules.maxEdits edits past the first rules.keep bytes (a
// harness's steering byte stays), each one of: a byte set to any value, a bit flipped, a run of
// rules.fill bytes written, a run of any bytes written, a byte put in (the copy grows), a run
// taken out, or the copy cut short (which ends the edits). A run is 1 to rules.longestRun bytes
// and stops at the end of the copy. Where rules.specials names bytes the format gives a meaning
// to (separators, quotes, lead bytes), a byte set or put in is one of them half the time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A fixed stream of draws from a seed.
class Draws {
 public:
  explicit Draws(uint32_t seed) : engine_(seed) {}
  // The generator's next draw, 1 to 2^31 - 2.
  uint32_t Next() { return static_cast<uint32_t>(engine_()); }
  // A draw from 0 to bound - 1 (bound above 0).
  size_t Below(size_t bound) { return Next() % bound; }
  uint8_t Byte() { return static_cast<uint8_t>(Next()); }
  // Any 32-bit word (a draw alone never reaches 2^31 - 1 and above).
  uint32_t Word() {
    const uint32_t high = Next();  // drawn first: the order of a ^ b's operands is unspecified
    return high << 16 ^ Next();
  }

 private:
  std::minstd_rand engine_;
};

// How Damage edits a copy (the opening comment says what each rule does).
struct DamageRules {
  size_t keep = 0;            // leading bytes left as they are
  int maxEdits = 4;           // 1 to this many edits a copy
  size_t longestRun = 4;      // the longest run written or taken out
  uint8_t fill = 0xFF;        // the byte of a run of the fill
  std::string_view specials;  // bytes the format gives a meaning to, or none
};

namespace detail {

template <typename Bytes>
void DamageBytes(Bytes* bytes, const DamageRules& rules, Draws* draws) {
  using Unit = typename Bytes::value_type;
  const auto any = [&] {
    if (!rules.specials.empty() && draws->Below(2) == 0) {
      return static_cast<Unit>(rules.specials[draws->Below(rules.specials.size())]);
    }
    return static_cast<Unit>(draws->Byte());
  };
  const int edits = 1 + static_cast<int>(draws->Below(static_cast<size_t>(rules.maxEdits)));
  for (int e = 0; e < edits && bytes->size() > rules.keep; ++e) {
    const size_t at = rules.keep + draws->Below(bytes->size() - rules.keep);
    const size_t run = std::min<size_t>(1 + draws->Below(rules.longestRun), bytes->size() - at);
    switch (draws->Below(7)) {
      case 0: (*bytes)[at] = any(); break;
      case 1: (*bytes)[at] = static_cast<Unit>((*bytes)[at] ^ (1u << draws->Below(8))); break;
      case 2:
        for (size_t k = 0; k < run; ++k) (*bytes)[at + k] = static_cast<Unit>(rules.fill);
        break;
      case 3:
        for (size_t k = 0; k < run; ++k) (*bytes)[at + k] = static_cast<Unit>(draws->Byte());
        break;
      case 4: bytes->insert(bytes->begin() + static_cast<std::ptrdiff_t>(at), any()); break;
      case 5:
        bytes->erase(bytes->begin() + static_cast<std::ptrdiff_t>(at),
                     bytes->begin() + static_cast<std::ptrdiff_t>(at + run));
        break;
      default: bytes->resize(at); return;
    }
  }
}

}  // namespace detail

inline void Damage(std::vector<uint8_t>* bytes, const DamageRules& rules, Draws* draws) {
  detail::DamageBytes(bytes, rules, draws);
}
inline void Damage(std::string* bytes, const DamageRules& rules, Draws* draws) {
  detail::DamageBytes(bytes, rules, draws);
}

// Damages a writer's file (a type with `bytes` and Set(name, value)): 1 to 3 edits, each one of:
// a field named in `fields` set to one of `edges`, the same set to a small value below
// `smallBelow` (to any word one time in four), or the bytes damaged by Damage under `bytes`. No
// field is set once the file is shorter than `intactSize` (a field may be cut off).
template <typename File, typename Names, typename Edges>
void DamageFields(File* file, size_t intactSize, const Names& fields, const Edges& edges, uint32_t smallBelow,
                  const DamageRules& bytes, Draws* draws) {
  const int edits = 1 + static_cast<int>(draws->Below(3));
  for (int e = 0; e < edits && file->bytes.size() >= intactSize; ++e) {
    const std::string field = fields[draws->Below(std::size(fields))];
    switch (draws->Below(3)) {
      case 0: file->Set(field, edges[draws->Below(std::size(edges))]); break;
      case 1:
        file->Set(field, draws->Below(4) == 0 ? draws->Word() : static_cast<uint32_t>(draws->Below(smallBelow)));
        break;
      default: Damage(&file->bytes, bytes, draws); break;
    }
  }
}

}  // namespace fuzz
