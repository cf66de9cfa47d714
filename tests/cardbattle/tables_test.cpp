// The card battle's tables: the rows the game's content fixes, the attribute relations, the
// armour rule, the names' bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "cardbattle/card_tables.h"

namespace {

// Pins the card battle's constant tables by comparing chosen rows with values written out here,
// then sweeps whole tables for the rules that filled rows keep, such as index ranges, empty names
// after the last filled row and columns that follow a formula. Hex turns a name into readable
// bytes for comparisons and failure messages, and SplitCharacter decides whether the grid would
// cut a character in a text. The tests read global tables and lookup functions and keep no state
// of their own, so they can run in any order.
std::string Hex(const char* s) {
  std::string out;
  char b[4];
  // The bytes are read as unsigned char because a signed char holding 0xa1 would reach %02x as a
  // negative int, print as ffffffa1 and be truncated by the four-byte buffer.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
    std::snprintf(b, sizeof b, "%02x ", *p);
    out += b;
  }
  // Removes the space after the last byte; an empty name skips this, since pop_back on an empty
  // string is undefined.
  if (!out.empty()) out.pop_back();
  return out;
}

TEST(CardTables, TheNamesAreGb2312Bytes) {
  // Spelled out in hex because a comparison with a Chinese literal would depend on the encoding
  // this file is compiled to. Three characters of two bytes each give six bytes.
  EXPECT_EQ(Hex(gAttributeTable[0].name), "a1 be c9 f1 a1 bf");  // 【神】
  EXPECT_EQ(Hex(gWeaponTable[77].name), "c4 be a1 a1");          // 木 and a full-width space
  EXPECT_STREQ(fnAttributeName(-1), "");
  EXPECT_STREQ(fnAttributeName(12), "");
  EXPECT_STREQ(fnAttributeName(-7), "");
  // Out of range gives -1, the same answer that attributes 10 and 11 give inside the range, so a
  // caller cannot tell the two cases apart by this value.
  EXPECT_EQ(fnAttributeGenerates(-1), -1);
  EXPECT_EQ(fnAttributeOvercomes(40), -1);
}

// The grid renderer draws two bytes a cell, counting afresh after each $name$: a two-byte
// character that starts at an odd offset of its run is cut in two. The offset of the first such
// character, or -1.
int32_t SplitCharacter(const char* text) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  // Counts bytes since the start of the run, not since the start of the text; only its parity
  // matters.
  int32_t offset = 0;
  bool inName = false;
  for (int32_t i = 0; s[i] != 0; ++i) {
    // The first $ opens a name and the next one closes it. The count restarts at the closing one,
    // and the letters between them take up no cells.
    if (s[i] == '$') {
      inName = !inName;
      if (!inName) offset = 0;
      continue;
    }
    if (inName) continue;
    // Both bytes must be 0xA1 or higher to form a pair. At the last byte s[i + 1] is the
    // terminating zero, which fails the test, so the read stays within the string.
    if (s[i] >= 0xA1 && s[i + 1] >= 0xA1) {
      // The result is the index in the whole text, which differs from offset once a name has been
      // passed.
      if (offset % 2 != 0) return i;
      ++i;
      offset += 2;
    } else {
      ++offset;
    }
  }
  return -1;
}

TEST(CardTables, TheSplitCharacterCheck) {
  EXPECT_EQ(SplitCharacter("攻击力１的棒"), -1);
  // Three characters fill bytes 0 to 5 and the digit byte 6, so the next character starts at 7. A
  // full-width digit or a second plain digit moves it to the even offset 8.
  EXPECT_EQ(SplitCharacter("攻击力1的棒"), 7);
  EXPECT_EQ(SplitCharacter("攻击力10的棒"), -1);
  EXPECT_EQ(SplitCharacter("$WHITE$体力"), -1);
  EXPECT_EQ(SplitCharacter("1$RED$体力"), -1);  // counted afresh after the name
}

// Every text the grid draws: the descriptions of the five stores' rows (under the description
// line's "$WHITE$") and the enemy names that start the taunt of a defeat.
TEST(CardTables, NoGridTextCutsACharacter) {
  // The bytes are printed as hex so that a failure is readable on a terminal of another encoding.
  const auto check = [](const char* table, int32_t row, const char* text) {
    EXPECT_EQ(SplitCharacter(text), -1) << table << " row " << row << ": " << Hex(text);
  };
  for (int32_t i = 0; i < kWeaponRows; ++i) check("weapon", i, gWeaponTable[i].description);
  for (int32_t i = 0; i < kArmourRows; ++i) check("armour", i, gArmourTable[i].description);
  for (int32_t i = 0; i < kMedicineRows; ++i) check("medicine", i, gMedicineTable[i].description);
  for (int32_t i = 0; i < kToolRows; ++i) check("tool", i, gToolTable[i].description);
  for (int32_t i = 0; i < kSpellRows; ++i) check("spell", i, gSpellTable[i].description);
  for (int32_t i = 0; i < kEnemyRows; ++i) check("enemy", i, gEnemyTable[i].name);
  // The tables' descriptions are all there: 120 weapons, 29 armour, 28 medicines, 62 tools, 40 spells.
  int32_t described = 0;
  // An empty text has no character to cut and passes the checks above, so the filled descriptions
  // are counted as well; each comparison adds 0 or 1.
  for (int32_t i = 0; i < kWeaponRows; ++i) described += gWeaponTable[i].description[0] != 0;
  for (int32_t i = 0; i < kArmourRows; ++i) described += gArmourTable[i].description[0] != 0;
  for (int32_t i = 0; i < kMedicineRows; ++i) described += gMedicineTable[i].description[0] != 0;
  for (int32_t i = 0; i < kToolRows; ++i) described += gToolTable[i].description[0] != 0;
  for (int32_t i = 0; i < kSpellRows; ++i) described += gSpellTable[i].description[0] != 0;
  EXPECT_EQ(described, 120 + 29 + 28 + 62 + 40);
}

TEST(CardTables, BothRelationsOfEveryAttribute) {
  struct Row {
    const char* name;
    int32_t generates, overcomes;
  };
  // Among the first ten attributes each one is generated by exactly one other and overcome by
  // exactly one other. Overcoming forms a single ring, 0, 2, 9, 7, 1, 3, 5, 8, 6, 4 and back to 0;
  // generating forms two, 0, 6, 9, 3, 8, 7 and 1, 4, 2, 5. The last two attributes stand outside
  // both relations.
  const Row rows[12] = {{"【神】", 6, 2}, {"【鬼】", 4, 3}, {"【妖】", 5, 9},   {"【人】", 8, 5},
                        {"【魔】", 2, 0}, {"【畜】", 1, 8}, {"【佛】", 9, 4},   {"【道】", 0, 1},
                        {"【机】", 7, 6}, {"【圣】", 3, 7}, {"【命】", -1, -1}, {"【谜】", -1, -1}};
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    EXPECT_STREQ(fnAttributeName(k), rows[k].name);
    EXPECT_EQ(fnAttributeGenerates(k), rows[k].generates);
    EXPECT_EQ(fnAttributeOvercomes(k), rows[k].overcomes);
  }
}

TEST(CardTables, TellingEnemyRows) {
  struct Row {
    int row, attr, level, hp, atk, def;
    int items[10];
    int behaviour, spare;
    int cards[5];
    int ca0, ca1, cd0, cd1, drop, da0, da1, dd0, dd1, money, exp, fighter, boss;
  };
  // The ten item numbers are five pairs of category and row laid flat. In row 86 the last pair is
  // 1, 118: category 1 is the weapon table, and its row 118 is checked in the Weapons test.
  const Row rows[] = {
      {0, 8, 1,  50, 14, 9, {3, 3, 4, 13, 3, 0, 4, 31, 4, 18}, 10, 0, {8, 0, 0, 1, 1}, 1, 1, 1, 2, 4, 2, 3,
       1, 3, 50, 10, 5,  0},
      {75, 3, 1,   1000, 25, 10, {3, 9, 4, 2, 3, 18, 4, 28, 1, 18}, 40, 1, {0, 1, 2, 3, 4}, 1, 7, 1, 7, 1, 1, 7,
       1,  7, 250, 15,   29, 0},
      {76, 5, 10,  1000, 15, 25, {3, 10, 4, 5, 3, 23, 4, 29, 1, 31}, 30, 0, {5, 5, 6, 9, 0}, 3, 5, 3, 5, 5, 3, 5,
       3,  5, 500, 100,  30, 1},
      {86, 0, 99,    18000, 180, 160, {3, 27, 3, 27, 3, 27, 3, 27, 1, 118}, 20, 1, {0, 7, 8, 9, 1}, 6, 7, 6, 7, 4, 7, 7,
       7,  7, 20000, 60000, 40,  1},
      {88, 11, 100, 25000,  250, 200, {3, 27, 3, 27, 3, 27, 4, 1, 3, 1}, 50, 10, {1, 2, 3, 4, 5}, 7, 7, 7, 7, 0, 1, 1,
       1,  1,  1,   100000, 42,  1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    const EnemyRecord& e = gEnemyTable[r.row];
    EXPECT_EQ(e.attribute, r.attr);
    EXPECT_EQ(e.level, r.level);
    EXPECT_EQ(e.HP, r.hp);
    // Both health fields are compared with the same number, because an enemy's record starts at
    // full health.
    EXPECT_EQ(e.maxHP, r.hp);
    EXPECT_EQ(e.attack, r.atk);
    EXPECT_EQ(e.defence, r.def);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(e.itemPair[k].category, r.items[2 * k]);
      EXPECT_EQ(e.itemPair[k].id, r.items[2 * k + 1]);
      EXPECT_EQ(e.cardAttribute[k], r.cards[k]);
    }
    EXPECT_EQ(e.behaviour, r.behaviour);
    EXPECT_EQ(e.spare, r.spare);
    EXPECT_EQ(e.cardAttackMin, r.ca0);
    EXPECT_EQ(e.cardAttackMax, r.ca1);
    EXPECT_EQ(e.cardDefenceMin, r.cd0);
    EXPECT_EQ(e.cardDefenceMax, r.cd1);
    EXPECT_EQ(e.dropCards, r.drop);
    EXPECT_EQ(e.dropAttackMin, r.da0);
    EXPECT_EQ(e.dropAttackMax, r.da1);
    EXPECT_EQ(e.dropDefenceMin, r.dd0);
    EXPECT_EQ(e.dropDefenceMax, r.dd1);
    EXPECT_EQ(e.money, r.money);
    EXPECT_EQ(e.experience, r.exp);
    EXPECT_EQ(e.fighter, r.fighter);
    EXPECT_EQ(e.boss, r.boss);
  }
  EXPECT_STREQ(gEnemyTable[0].name, "便便伞");
  EXPECT_STREQ(gEnemyTable[74].name, "光阴神童");
  EXPECT_STREQ(gEnemyTable[88].name, "唐僧变身");
}

TEST(CardTables, EveryEnemyRowKeepsTheRanges) {
  for (int r = 0; r < kEnemyRows; ++r) {
    SCOPED_TRACE(r);
    const EnemyRecord& e = gEnemyTable[r];
    // Row 88 is the last filled one. Later rows must have an empty name, and their other fields
    // are not looked at.
    if (r > 88) {
      EXPECT_EQ(e.name[0], '\0');
      continue;
    }
    EXPECT_NE(e.name[0], '\0');
    // Row 75 is the last one without the boss mark, although it has an encounter group to itself
    // like the bosses after it.
    EXPECT_EQ(e.boss, r >= 76 ? 1 : 0);
    EXPECT_GE(e.attribute, 0);
    EXPECT_LT(e.attribute, 12);
    EXPECT_GT(e.maxHP, 0);
    EXPECT_EQ(e.HP, e.maxHP);
    for (int k = 0; k < 5; ++k) {
      EXPECT_GE(e.cardAttribute[k], 0);
      EXPECT_LT(e.cardAttribute[k], 12);
      const ItemPair& pair = e.itemPair[k];
      // Indexed by category: attributes, weapons, armour, medicine, tools, spells. The numbers are
      // the filled rows, so an id that points at a blank row fails too.
      const int rowsOf[6] = {12, 120, 29, 28, 62, 40};
      // These two stop the test instead of merely recording a failure, because the category is
      // used as an index into rowsOf below.
      ASSERT_GE(pair.category, 0);
      ASSERT_LE(pair.category, 5);
      EXPECT_GE(pair.id, 0);
      EXPECT_LT(pair.id, rowsOf[pair.category]);
    }
    EXPECT_GE(e.fighter, 5);
    EXPECT_LE(e.fighter, 42);
  }
}

TEST(CardTables, EncounterGroups) {
  const int first[9] = {0, 1, 2, 3, 4, 5, 0, 2, 5};
  EXPECT_EQ(gEncounterGroups[0].background, 1);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(gEncounterGroups[0].enemy[k], first[k]);
  const int backgrounds[25] = {1, 13, 3, 7, 8, 9, 10, 12, 16, 0, 1, 4, 6, 7, 8, 8, 9, 11, 13, 14, 17, 0, 0, 0, 0};
  for (int g = 0; g < 25; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(gEncounterGroups[g].background, backgrounds[g]);
    for (int k = 0; k < 9; ++k) {
      // Groups 0 and 1 follow no formula, so the expected value starts as the table's own. Group
      // 0's enemies are listed above.
      int want = gEncounterGroups[g].enemy[k];
      // All nine places hold the same enemy: group 9 has row 75, group 10 has row 76 and group 22
      // has row 88, the last filled one.
      if (g >= 9 && g <= 22) want = 75 + g - 9;
      // Each group takes nine consecutive rows: group 3, place 4 gives 12 + 9 + 4 = 25. Together
      // they cover rows 12 to 74 without a gap.
      if (g >= 2 && g <= 8) want = 12 + 9 * (g - 2) + k;
      // The last two groups hold 0 in every place, which is also the number of a real enemy row,
      // so 0 alone does not mark a place as empty.
      if (g >= 23) want = 0;
      EXPECT_EQ(gEncounterGroups[g].enemy[k], want);
    }
  }
}

TEST(CardTables, LevelRows) {
  struct Row {
    int m, row, number, attack, defence, maxHP, exp;
  };
  const Row rows[] = {
      {0, 0, 1, 15, 10, 50, 10}, {0, 1, 2, 18, 11, 55, 35},
      {0, 2, 3, 19, 12, 60, 45}, {0, 99, 100, 223, 139, 545, 988888},
      {1, 0, 1, 16, 9, 50, 10},  {1, 1, 2, 19, 10, 55, 35},
      {1, 2, 3, 20, 11, 60, 45}, {1, 99, 100, 247, 139, 545, 988888},
      {2, 0, 1, 16, 9, 50, 10},  {2, 1, 2, 19, 10, 55, 35},
      {2, 2, 3, 20, 11, 60, 45}, {2, 99, 100, 247, 139, 545, 988888},
      {3, 0, 1, 13, 8, 50, 10},  {3, 1, 2, 15, 9, 55, 35},
      {3, 2, 3, 17, 11, 60, 45}, {3, 99, 100, 223, 139, 545, 988888},
  };
  for (const Row& r : rows) {
    // Rows stay below 100, so this number identifies the pair: 299 is m = 2, row 99.
    SCOPED_TRACE(r.m * 100 + r.row);
    const LevelRecord& l = gLevelTable[r.m][r.row];
    EXPECT_EQ(l.number, r.number);
    EXPECT_EQ(l.attack, r.attack);
    EXPECT_EQ(l.defence, r.defence);
    EXPECT_EQ(l.maxHP, r.maxHP);
    EXPECT_EQ(l.experience, r.exp);
  }
  for (int m = 0; m < 4; ++m) {
    for (int r = 0; r < 100; ++r) {
      // Row 0 gives 50 and row 99 gives 50 + 495 = 545, as in the rows listed above.
      EXPECT_EQ(gLevelTable[m][r].maxHP, 50 + 5 * r);
      EXPECT_EQ(gLevelTable[m][r].experience, gLevelTable[0][r].experience);
      EXPECT_EQ(gLevelTable[m][r].number, r + 1);
    }
  }
  // The experience column falls here, from 740 to 710, and again from row 36 to row 37. Code that
  // reads it must not assume that the values are sorted.
  EXPECT_EQ(gLevelTable[0][14].experience, 740);
  EXPECT_EQ(gLevelTable[0][15].experience, 710);
  EXPECT_EQ(gLevelTable[0][36].experience, 8930);
  EXPECT_EQ(gLevelTable[0][37].experience, 8480);
  // The number is the row plus one, so 100 means row 99, and 2 below means row 1: a negative level
  // does not reach row 0.
  EXPECT_EQ(fnLevelRow(0, 150).number, 100);  // clamped to 99
  EXPECT_EQ(fnLevelRow(0, -3).number, 2);     // clamped to 1
}

TEST(CardTables, Weapons) {
  struct Row {
    int row;
    const char* name;
    int kind, attack, durability, max, price;
  };
  const Row rows[] = {{0, "旗杆", 4, 1, 8, 8, 220},
                      {1, "片手剑", 1, 3, 3, 3, 90},
                      {36, "怀特的假腿", 4, 90, 5, 5, 16500},
                      {118, "雷神之锤", 3, 800, 2, 2, 40000},
                      {119, "达摩克利斯剑", 1, 10000, 1, 1, 50000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    const WeaponRecord& w = gWeaponTable[r.row];
    EXPECT_STREQ(w.name, r.name);
    EXPECT_EQ(w.kind, r.kind);
    EXPECT_EQ(w.attack, r.attack);
    EXPECT_EQ(w.durability, r.durability);
    EXPECT_EQ(w.maxDurability, r.max);
    EXPECT_EQ(w.price, r.price);
  }
  // A set keeps equal names once, so the size of 120 checked after the loop proves that no two
  // weapons share a name.
  std::set<std::string> names;
  for (int r = 0; r < 120; ++r) {
    SCOPED_TRACE(r);
    names.insert(gWeaponTable[r].name);
    EXPECT_GE(gWeaponTable[r].durability, 1);
    EXPECT_LE(gWeaponTable[r].durability, 9);
    // The kind is an index into the five names of gWeaponKindNames.
    EXPECT_GE(gWeaponTable[r].kind, 0);
    EXPECT_LE(gWeaponTable[r].kind, 4);
    EXPECT_NE(gWeaponTable[r].description[0], '\0');
  }
  EXPECT_EQ(names.size(), 120u);
  for (int r = 120; r < 130; ++r) EXPECT_EQ(gWeaponTable[r].name[0], '\0');
  EXPECT_STREQ(gWeaponKindNames[0], "剑");
  EXPECT_STREQ(gWeaponKindNames[4], "棒");
  EXPECT_STREQ(fnWeaponKindName(5), "");
}

TEST(CardTables, ArmourFollowsItsRule) {
  const char* x[10] = {"神", "鬼", "妖", "人", "魔", "畜", "佛", "道", "机", "圣"};
  for (int r = 0; r < 29; ++r) {
    SCOPED_TRACE(r);
    const ArmourRecord& a = gArmourTable[r];
    // The last digit of the row picks the attribute and the tens pick the piece. Row 13 is the 铠甲
    // against 人, with durability 3 and price 4500.
    const int g = r % 10;
    const char* kind = r < 10 ? "的头盔" : (r < 20 ? "的铠甲" : "的首饰");
    EXPECT_EQ(std::string(a.name), std::string("反") + x[g] + kind);
    EXPECT_EQ(a.guardedAttribute, g);
    EXPECT_EQ(a.durability, r < 10 ? 2 : (r < 20 ? 3 : 1));
    EXPECT_EQ(a.maxDurability, a.durability);
    EXPECT_EQ(a.price, r < 10 ? 2500 : (r < 20 ? 4500 : 1500));
  }
  // The third kind has nine rows instead of ten, so it ends at attribute 8 and nothing there
  // guards against attribute 9.
  EXPECT_EQ(gArmourTable[28].guardedAttribute, 8);
  EXPECT_EQ(gArmourTable[29].name[0], '\0');
}

TEST(CardTables, MedicineToolsSpells) {
  EXPECT_STREQ(gMedicineTable[0].name, "棒棒糖");
  EXPECT_EQ(gMedicineTable[0].hp, 15);
  EXPECT_EQ(gMedicineTable[0].usableWhere, 2);
  EXPECT_EQ(gMedicineTable[0].price, 50);
  EXPECT_EQ(gMedicineTable[20].hp, 100);
  EXPECT_EQ(gMedicineTable[20].revive, 1);
  EXPECT_EQ(gMedicineTable[22].regen, 300);
  EXPECT_EQ(gMedicineTable[22].usableWhere, 1);
  EXPECT_EQ(gMedicineTable[23].maxHpBonus, 15);
  EXPECT_EQ(gMedicineTable[27].invincibleRounds, 3);
  EXPECT_EQ(gMedicineTable[27].price, 10000);
  EXPECT_EQ(gMedicineTable[28].name[0], '\0');

  // Tools up to row 30 carry -1 here, not 0. Zero is a value that occurs too, as in spell 39
  // below.
  for (int r = 0; r <= 30; ++r) EXPECT_EQ(gToolTable[r].magAnimation, -1) << r;
  EXPECT_STREQ(gToolTable[31].name, "玩具火枪");
  EXPECT_EQ(gToolTable[31].damage, 30);
  EXPECT_EQ(gToolTable[31].magAnimation, 26);
  EXPECT_EQ(gToolTable[59].damage, 1500);
  EXPECT_EQ(gToolTable[59].magAnimation, 33);
  EXPECT_EQ(gToolTable[16].doubleAll, 1);
  EXPECT_EQ(gToolTable[16].price, 5000);
  EXPECT_EQ(gToolTable[2].attackBonus, 5);
  EXPECT_EQ(gToolTable[2].momentOnly, 1);
  EXPECT_EQ(gToolTable[9].momentOnly, 0);
  EXPECT_EQ(gToolTable[23].steps, 5);
  EXPECT_EQ(gToolTable[23].usableWhere, 0);
  EXPECT_EQ(gToolTable[61].damage, 300);
  EXPECT_EQ(gToolTable[62].name[0], '\0');

  EXPECT_STREQ(gSpellTable[14].name, "金刚句");
  EXPECT_EQ(gSpellTable[14].instantKill, 1);
  EXPECT_EQ(gSpellTable[14].magAnimation, 19);
  EXPECT_EQ(gSpellTable[39].reset, 1);
  EXPECT_EQ(gSpellTable[39].magAnimation, 0);
  EXPECT_EQ(gSpellTable[28].heal, 500);
  EXPECT_EQ(gSpellTable[28].revive, 1);
  EXPECT_EQ(gSpellTable[20].drain, 500);
  EXPECT_EQ(gSpellTable[23].noHealRounds, 8);
}

TEST(CardTables, SoundFrames) {
  EXPECT_EQ(gFighterVoiceFrames[0], 9);
  // A flat table with seven entries per fighter: this is entry 2 of fighter 1, at index 9.
  EXPECT_EQ(gFighterVoiceFrames[1 * 7 + 2], 14);
  EXPECT_EQ(gFighterVoiceFrames[3 * 7 + 6], 7);
  EXPECT_EQ(gEnemyVoiceFrames[0], 8);
  EXPECT_EQ(gEnemyVoiceFrames[1], 9);
  EXPECT_EQ(gEnemyVoiceFrames[10], 11);
  EXPECT_EQ(gEnemyVoiceFrames[11], 10);
  EXPECT_EQ(gEnemyVoiceFrames[80], 18);
  EXPECT_EQ(gEnemyVoiceFrames[81], 8);
  // Two entries per number f, at 2f and 2f + 1. The loop requires the first of each pair; the
  // second is checked only in the pairs spelled out above.
  for (int f = 1; f <= 39; ++f) EXPECT_GT(gEnemyVoiceFrames[2 * f], 0) << f;
  EXPECT_EQ(gEnemyVoiceFrames[82], 0);
  EXPECT_EQ(gMagSoundFrames[7], 19);
  EXPECT_EQ(gMagSoundFrames[35], 15);
  EXPECT_EQ(gMagSoundFrames[36], 0);
}

}  // namespace
