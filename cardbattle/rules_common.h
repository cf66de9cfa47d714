// Small pieces the round rules share (not part of the module's interface).
#pragma once

#include <cstdint>
#include <cstring>

#include "cardbattle/battle_state.h"
#include "cardbattle/card_party.h"

namespace rules_detail {

// A fresh draw of the C runtime's generator (0..32767).
inline int32_t R() { return fnBattleDraw(); }

// hp + gain, at most 999 (never lowered by it).
inline int32_t RaiseTo999(int32_t hp, int32_t gain) {
  if (gain <= 0) return hp;
  const int64_t v = static_cast<int64_t>(hp) + gain;
  return v > 999 ? (hp > 999 ? hp : 999) : static_cast<int32_t>(v);
}

// The store entry is used up: its flag 0, its record zeroed.
inline void Consume(CardParty& p, Store s, int32_t slot) {
  std::memset(fnStoreRecord(p, s, slot), 0, fnStoreRecordSize(s));
  fnStoreUsed(p, s, slot) = 0;
}

}  // namespace rules_detail
