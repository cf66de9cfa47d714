// The card battle's records: the rows of its fixed tables (enemies, attributes, levels, weapons,
// armour, medicine, tools, spells, encounter groups) and the card party block `CardParty` with
// its members, equipment, stores, card lists and money.
//
// Every number is a signed 32-bit integer, every text a zero-terminated GB2312 string in a fixed,
// zero-padded field. The SRB save keeps the card party block whole, so its sizes and field offsets
// are a file format; the asserts below pin them. Nothing here holds a pointer.
#pragma once

#include <cstddef>
#include <cstdint>

struct EncounterGroup {
  int32_t background;  // number N of CMT\FB%03d.AGF
  int32_t enemy[9];    // rows of gEnemyTable, one drawn with equal chance
};
static_assert(sizeof(EncounterGroup) == 40);

struct ItemPair {
  int32_t category;  // as in the gain routine: 0 cards, 1 weapon, 2 armour, 3 medicine, 4 tool, 5 spell
  int32_t id;
};

struct EnemyRecord {
  char name[80];
  int32_t attribute;
  int32_t level;
  int32_t HP;
  int32_t maxHP;
  int32_t attack;
  int32_t defence;
  ItemPair itemPair[5];  // 0 and 1 knocked out by strong blows, 2..4 the victory drop
  int32_t behaviour;
  int32_t spare;
  int32_t cardAttribute[5];
  int32_t cardAttackMin, cardAttackMax;
  int32_t cardDefenceMin, cardDefenceMax;
  int32_t dropCards;
  int32_t dropAttackMin, dropAttackMax, dropDefenceMin, dropDefenceMax;
  int32_t money;
  int32_t experience;
  int32_t fighter;  // CMT\FIG%03d.NPC; its voices are numbered fighter + 5
  int32_t boss;
};
static_assert(sizeof(EnemyRecord) == 224);
static_assert(offsetof(EnemyRecord, attribute) == 80 && offsetof(EnemyRecord, itemPair) == 104);
static_assert(offsetof(EnemyRecord, behaviour) == 144 && offsetof(EnemyRecord, cardAttribute) == 152);
static_assert(offsetof(EnemyRecord, dropCards) == 188 && offsetof(EnemyRecord, money) == 208);
static_assert(offsetof(EnemyRecord, boss) == 220);

struct AttributeRecord {
  char name[64];  // with its brackets, "【神】"
  int32_t generates;
  int32_t overcomes;
};
static_assert(sizeof(AttributeRecord) == 72);
static_assert(offsetof(AttributeRecord, generates) == 64);

struct LevelRecord {
  int32_t number;  // row + 1
  int32_t attack;
  int32_t defence;
  int32_t maxHP;
  int32_t experience;
};
static_assert(sizeof(LevelRecord) == 20);

struct WeaponRecord {
  char name[80];
  int32_t kind;  // 0..4, gWeaponKindNames
  int32_t attack;
  int32_t durability;
  int32_t maxDurability;
  int32_t price;
  char description[200];
};
static_assert(sizeof(WeaponRecord) == 300);
static_assert(offsetof(WeaponRecord, kind) == 80 && offsetof(WeaponRecord, description) == 100);

struct ArmourRecord {
  char name[80];
  int32_t guardedAttribute;
  int32_t durability;
  int32_t maxDurability;
  int32_t price;
  char description[200];
};
static_assert(sizeof(ArmourRecord) == 296);
static_assert(offsetof(ArmourRecord, guardedAttribute) == 80 && offsetof(ArmourRecord, description) == 96);

struct MedicineRecord {
  char name[20];
  int32_t hp;
  int32_t spare;
  int32_t revive;
  int32_t regen;
  int32_t maxHpBonus;
  int32_t attackGrowth;
  int32_t attackUpRounds;
  int32_t defenceUpRounds;
  int32_t invincibleRounds;
  int32_t usableWhere;  // 0 map, 1 battle, 2 both
  int32_t price;
  char description[200];
};
static_assert(sizeof(MedicineRecord) == 264);
static_assert(offsetof(MedicineRecord, hp) == 20 && offsetof(MedicineRecord, description) == 64);

struct ToolRecord {
  char name[20];
  int32_t attackBonus;
  int32_t defenceBonus;
  int32_t changeFace;
  int32_t extraCard;
  int32_t swapCard;
  int32_t suppress;
  int32_t blockRounds;
  int32_t reset;
  int32_t doubleCards;
  int32_t doubleExperience;
  int32_t doubleMoney;
  int32_t doubleItems;
  int32_t doubleAll;
  int32_t forceMoment;
  int32_t toTown;
  int32_t steps;
  int32_t keyKind;
  int32_t copyCards;
  int32_t copySpells;
  int32_t copyTools;
  int32_t usableWhere;  // 0 map, 1 battle, 2 both
  int32_t momentOnly;   // 1 offered only in the moment, 0 only at the command
  int32_t price;
  int32_t damage;
  int32_t magAnimation;  // CMT\MAG%03d.agf, -1 none
  char description[200];
};
static_assert(sizeof(ToolRecord) == 320);
static_assert(offsetof(ToolRecord, usableWhere) == 100 && offsetof(ToolRecord, magAnimation) == 116);
static_assert(offsetof(ToolRecord, description) == 120);

struct SpellRecord {
  char name[80];
  int32_t heal;
  int32_t damage;
  int32_t revive;
  int32_t attackUpRounds;
  int32_t defenceUpRounds;
  int32_t invincibleRounds;
  int32_t attackGrowth;
  int32_t defenceGrowth;
  int32_t breakCauldron;
  int32_t converse;
  int32_t regen;
  int32_t drain;
  int32_t reset;
  int32_t noHealRounds;
  int32_t instantKill;
  int32_t magAnimation;
  char description[200];
};
static_assert(sizeof(SpellRecord) == 344);
static_assert(offsetof(SpellRecord, magAnimation) == 140 && offsetof(SpellRecord, description) == 144);

struct CardRecord {
  int32_t attribute;  // 0..11; -1 an empty slot
  int32_t attack;     // multipliers, not absolute values
  int32_t defence;
};
static_assert(sizeof(CardRecord) == 12);

struct BattleMember {
  char name[80];
  int32_t attribute;
  int32_t level;  // 1..99
  int32_t HP;     // 0..999
  int32_t maxHP;  // 0..999
  int32_t attack;
  int32_t defence;
};
static_assert(sizeof(BattleMember) == 104);

struct MemberGrowth {
  int32_t experience;  // running total, never reduced by a level-up
  int32_t maxHpBonus;  // HP may exceed maxHP by up to this
};
static_assert(sizeof(MemberGrowth) == 8);

constexpr int32_t kMembers = 4;
constexpr int32_t kMemberSlots = 10;  // weapon and armour slots of a member
constexpr int32_t kStoreSlots = 100;
constexpr int32_t kCardLists = 12;
constexpr int32_t kCardSlots = 96;
constexpr int32_t kMaxCardMoney = 99999;

// The order of the slot flags in SlotUsed.
constexpr int32_t kFlagsMemberWeapons = 0;
constexpr int32_t kFlagsMemberArmour = 40;
constexpr int32_t kFlagsWeaponStore = 80;
constexpr int32_t kFlagsArmourStore = 180;
constexpr int32_t kFlagsToolStore = 280;
constexpr int32_t kFlagsMedicineStore = 380;
constexpr int32_t kFlagsSpellStore = 480;
constexpr int32_t kSlotFlagCount = 580;

struct CardParty {
  WeaponRecord memberWeapons[55];  // member m's slot j in record m x 11 + j; use the accessors
  ArmourRecord memberArmour[40];   // member m's slot j in record m x 10 + j
  WeaponRecord weaponStore[kStoreSlots];
  ArmourRecord armourStore[kStoreSlots];
  ToolRecord toolStore[kStoreSlots];
  MedicineRecord medicineStore[kStoreSlots];
  SpellRecord spellStore[kStoreSlots];
  int32_t nCardMoney;
  int32_t bPresent[kMembers];
  int32_t bKnockedOut[kMembers];
  int32_t nBattleOrder[kMembers];  // member numbers in stepping-in order, -1 free
  int32_t nChosen;                 // the fighting member
  int32_t nActing;                 // the member the screens act on
  BattleMember member[kMembers];
  MemberGrowth growth[kMembers];
  CardRecord cards[kCardLists][kCardSlots];  // list k holds cards of attribute k
  int32_t SlotUsed[kSlotFlagCount];          // see the kFlags* offsets; 1 = the slot holds a record
};
static_assert(sizeof(CardParty) == 197392, "the SRB save keeps 197392 bytes of card party");
static_assert(offsetof(CardParty, memberArmour) == 16500 && offsetof(CardParty, weaponStore) == 28340);
static_assert(offsetof(CardParty, armourStore) == 58340 && offsetof(CardParty, toolStore) == 87940);
static_assert(offsetof(CardParty, medicineStore) == 119940 && offsetof(CardParty, spellStore) == 146340);
static_assert(offsetof(CardParty, nCardMoney) == 180740 && offsetof(CardParty, bPresent) == 180744);
static_assert(offsetof(CardParty, bKnockedOut) == 180760 && offsetof(CardParty, nBattleOrder) == 180776);
static_assert(offsetof(CardParty, nChosen) == 180792 && offsetof(CardParty, nActing) == 180796);
static_assert(offsetof(CardParty, member) == 180800 && offsetof(CardParty, growth) == 181216);
static_assert(offsetof(CardParty, cards) == 181248 && offsetof(CardParty, SlotUsed) == 195072);
