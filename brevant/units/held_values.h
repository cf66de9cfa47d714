// The ranges the battle library holds its stored values in: one bound for each kind of value
// (the rule that keeps a value in the range of its kind, fnClamp, is the program's too:
// engine/common/clamp_by_kind.h).
//
// Every value read from a file (the battle tables, the battle save, the battle map) is brought
// into the range of its kind by the reader through fnClamp, or refused where the value sizes
// something (a skill array, the grid); every sum of stored values and bonuses (a level-up's gains,
// a job change, an item used or worn, a bonus added to a stat, and a scene's box or event adding
// its amount to a unit's field, whose amount is a scene file's number taken as it stands) is taken
// in 64 bits and brought back into the range of its kind by fnAddClamped. With every stored value
// within its bound, the rules' own arithmetic (a level times 5, a stat plus the bonuses of eight
// slots, a cell size times the columns) stays inside 32 bits.
//
//   kind        what                                               range
//   kPoints     HP, MP, MaxHP, MaxMP                               0 .. 99,999,999
//   kChange     a change of HP, MP, MaxHP or MaxMP (a skill's,     -99,999,999 .. 99,999,999
//               an item's, a job's, a level's gain; a skill's
//               HP, MP and SP cost)
//   kStat       AT, DF, MDF, ACT, LK, MX, DFODDS, MDFODDS, and     -9,999,999 .. 9,999,999
//               what an item, a job or a level adds to them
//   kLevel      a level, a maximum or a required level             0 .. 9,999
//   kExp        EXP, a next-level EXP (-1 "none" is kept apart)    0 .. 999,999,999
//   kMoney      the party's money, an item's price                 0 .. 999,999
//   kCount      a count the save keeps (the job changes)           0 .. 9,999
//
// A unit holds at most kSkillCapacityLimit skills (npc_base column 16 is bounded there before it
// sizes the array). The battle map's grid limits are beside the grid (brevant/battle/grid.h).
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/common/clamp_by_kind.h"

enum class ClampKind { kPoints, kChange, kStat, kLevel, kExp, kMoney, kCount };

inline constexpr int32_t kPointsLimit = 99999999;
inline constexpr int32_t kStatLimit = 9999999;
inline constexpr int32_t kLevelLimit = 9999;
inline constexpr int32_t kExpLimit = 999999999;
inline constexpr int32_t kMoneyLimit = 999999;
inline constexpr int32_t kCountLimit = 9999;
inline constexpr int32_t kSkillCapacityLimit = 1024;

constexpr ClampRange fnClampRange(ClampKind kind) {
  switch (kind) {
    case ClampKind::kPoints: return {0, kPointsLimit};
    case ClampKind::kChange: return {-kPointsLimit, kPointsLimit};
    case ClampKind::kStat: return {-kStatLimit, kStatLimit};
    case ClampKind::kLevel: return {0, kLevelLimit};
    case ClampKind::kExp: return {0, kExpLimit};
    case ClampKind::kMoney: return {0, kMoneyLimit};
    case ClampKind::kCount: return {0, kCountLimit};
  }
  return {0, 0};
}

// a + b in 64 bits, brought into the range of the kind.
constexpr int32_t fnAddClamped(ClampKind kind, int64_t a, int64_t b) { return fnClamp(kind, a + b); }

// A next-level EXP: -1 ("none") stays, anything else is held as EXP.
constexpr int32_t fnClampNextLevelExp(int64_t value) { return value == -1 ? -1 : fnClamp(ClampKind::kExp, value); }

// A 64-bit result brought into 32 bits (a sum of held values for a display or a comparison).
constexpr int32_t fnClamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
