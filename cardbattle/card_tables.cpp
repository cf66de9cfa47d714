// The encounter groups, the attributes, the level table, the sound frame tables and the checked
// lookups over them.
#include "cardbattle/card_tables.h"

// Supplies the read-only numbers a card battle looks up by row, and guards the lookups against bad
// indices. The level table is the one table computed here: a compile-time builder joins an
// experience column shared by all four members with one growth line per member. The lookup
// functions check their index before touching an array, so a damaged number gives an empty name,
// -1 or a valid row. Code that indexes the arrays directly has to keep within their bounds itself.
#define ALL9(e) \
  { e, e, e, e, e, e, e, e, e }

// The nine places are equally likely, so an enemy listed twice weighs double: in group 0, rows 0,
// 2 and 5 each come up 2 times in 9, rows 1, 3 and 4 once. An ALL9 group always yields the same
// enemy.
const EncounterGroup gEncounterGroups[kEncounterGroupRows] = {
    {1, {0, 1, 2, 3, 4, 5, 0, 2, 5}},
    {13, {6, 7, 8, 9, 10, 11, 6, 9, 11}},
    {3, {12, 13, 14, 15, 16, 17, 18, 19, 20}},
    {7, {21, 22, 23, 24, 25, 26, 27, 28, 29}},
    {8, {30, 31, 32, 33, 34, 35, 36, 37, 38}},
    {9, {39, 40, 41, 42, 43, 44, 45, 46, 47}},
    {10, {48, 49, 50, 51, 52, 53, 54, 55, 56}},
    {12, {57, 58, 59, 60, 61, 62, 63, 64, 65}},
    {16, {66, 67, 68, 69, 70, 71, 72, 73, 74}},
    {0, ALL9(75)},
    {1, ALL9(76)},
    {4, ALL9(77)},
    {6, ALL9(78)},
    {7, ALL9(79)},
    {8, ALL9(80)},
    {8, ALL9(81)},
    {9, ALL9(82)},
    {11, ALL9(83)},
    {13, ALL9(84)},
    {14, ALL9(85)},
    {17, ALL9(86)},
    {0, ALL9(87)},
    {0, ALL9(88)},
    {0, ALL9(0)},
    {0, ALL9(0)},
};
#undef ALL9

// name, generates (相生), overcomes (相克)
const AttributeRecord gAttributeTable[kAttributeRows] = {
    {"【神】", 6, 2}, {"【鬼】", 4, 3}, {"【妖】", 5, 9}, {"【人】", 8, 5}, {"【魔】", 2, 0},   {"【畜】", 1, 8},
    {"【佛】", 9, 4}, {"【道】", 0, 1}, {"【机】", 7, 6}, {"【圣】", 3, 7}, {"【命】", -1, -1}, {"【谜】", -1, -1},
};

namespace {

// The experience column every member's block shares; not strictly rising (rows 14/15, 36/37).
constexpr int32_t kExperience[kLevelRows] = {
    10,     35,     45,     50,     65,     90,     120,    165,    220,    280,    355,    435,    530,
    630,    740,    710,    730,    785,    880,    1010,   1175,   1380,   1625,   1905,   2220,   2575,
    2965,   3395,   3860,   4365,   4905,   5480,   6095,   6750,   7440,   8165,   8930,   8480,   9160,
    9890,   10680,  11530,  12450,  13440,  14510,  15670,  16920,  18270,  19730,  21300,  23000,  24840,
    26820,  28960,  31270,  33760,  36450,  39360,  42500,  45890,  49560,  53510,  57780,  62390,  67360,
    72740,  78540,  84810,  91570,  98880,  106770, 115290, 124480, 134410, 145140, 156720, 169220, 182720,
    197300, 213040, 230030, 248380, 268200, 289600, 312700, 337650, 364580, 393670, 425070, 458990, 495600,
    535140, 577840, 623930, 673710, 727460, 785490, 848160, 915820, 988888,
};

// Attack and defence of rows 0, 1, 2 and 99 per member; rows 3..98 rise evenly from row 2 to 99.
struct MemberGrowthLine {
  int32_t attack[3], defence[3];
  int32_t attack99, defence99;
};
constexpr MemberGrowthLine kGrowthLines[4] = {
    {{15, 18, 19}, {10, 11, 12}, 223, 139},
    {{16, 19, 20}, {9, 10, 11}, 247, 139},
    {{16, 19, 20}, {9, 10, 11}, 247, 139},
    {{13, 15, 17}, {8, 9, 11}, 223, 139},
};

// Integer steps with the fraction cut off: member 0's attack at row 50 is 19 + 204 * 48 / 97 = 19
// + 100 = 119. The product has to come before the division, since 48 / 97 alone would be 0 and the
// line would stay flat.
constexpr int32_t Between(int32_t at2, int32_t at99, int32_t row) {
  return row < 99 ? at2 + (at99 - at2) * (row - 2) / 97 : at99;
}

constexpr LevelTable BuildLevelTable() {
  LevelTable t{};
  for (int m = 0; m < 4; ++m) {
    const MemberGrowthLine& g = kGrowthLines[m];
    for (int r = 0; r < kLevelRows; ++r) {
      LevelRecord& row = t[m][r];
      row.number = r + 1;
      row.attack = r < 3 ? g.attack[r] : Between(g.attack[2], g.attack99, r);
      row.defence = r < 3 ? g.defence[r] : Between(g.defence[2], g.defence99, r);
      // The same for all members: 50 at row 0, 55 at row 1, 545 at row 99.
      row.maxHP = 50 + 5 * r;
      row.experience = kExperience[r];
    }
  }
  return t;
}
}  // namespace

const LevelTable gLevelTable = BuildLevelTable();

const int32_t gFighterVoiceFrames[28] = {
    9, 10, 12, 8,  8,  11, 10,  // member 0
    6, 7,  14, 9,  12, 6,  14,  // member 1
    4, 8,  2,  11, 4,  12, 2,   // member 2
    8, 7,  9,  9,  8,  8,  7,   // member 3
};

// Fighters 0..40: normal blow, attribute blow; the rest 0.
const int32_t gEnemyVoiceFrames[200] = {
    8,  9,  11, 8,  5,  13, 12, 7,  6,  12, 11, 10, 7,  11, 14, 5,  8,  10, 15, 4,  9,  9,  16, 3,  10, 8,  4,  13,
    11, 7,  5,  12, 12, 6,  6,  11, 13, 5,  7,  10, 14, 4,  8,  9,  15, 3,  9,  8,  16, 13, 10, 7,  4,  12, 11, 6,
    5,  11, 12, 5,  6,  10, 13, 4,  7,  9,  14, 3,  8,  8,  15, 13, 9,  7,  16, 12, 10, 6,  4,  11, 18, 8,
};

// No checked lookup covers this table, and a tool's magAnimation may be -1 for none, so that value
// must be ruled out before indexing.
const int32_t gMagSoundFrames[40] = {
    0, 1, 12, 1, 2, 1, 1, 19, 12, 10, 9, 11, 5,  7, 1,  10, 7, 5, 1, 1,
    1, 1, 1,  1, 1, 1, 1, 10, 1,  1,  1, 1,  14, 1, 15, 15, 0, 0, 0, 0,
};

const char* fnAttributeName(int32_t attribute) {
  // The empty name of attribute -1 (and of any number from a damaged block).
  return attribute >= 0 && attribute < kAttributeRows ? gAttributeTable[attribute].name : "";
}

// Rows 0..9 form two rings, 0-6-9-3-8-7 and 1-4-2-5. Rows 10 and 11 hold -1, so a -1 result can
// also come from a valid attribute.
int32_t fnAttributeGenerates(int32_t attribute) {
  return attribute >= 0 && attribute < kAttributeRows ? gAttributeTable[attribute].generates : -1;
}

// Rows 0..9 form one ring here: 0-2-9-7-1-3-5-8-6-4 and back to 0.
int32_t fnAttributeOvercomes(int32_t attribute) {
  return attribute >= 0 && attribute < kAttributeRows ? gAttributeTable[attribute].overcomes : -1;
}

const char* fnWeaponKindName(int32_t kind) { return kind >= 0 && kind < kWeaponKinds ? gWeaponKindNames[kind] : ""; }

// The level is the row index itself, so level 0 gives row 1, level 120 gives row 99, and row 0 is
// never returned. An m out of range falls to member 0, not to the nearest end: 7 becomes 0.
const LevelRecord& fnLevelRow(int32_t m, int32_t level) {
  if (m < 0 || m > 3) m = 0;
  if (level < 1) level = 1;
  if (level > 99) level = 99;
  return gLevelTable[m][level];
}
