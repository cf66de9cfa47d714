// The field order of the card party block, once, for its reader, writer and the block builder.
#pragma once

namespace card_party_detail {

// The order of the calls is the byte order of a saved weapon, so moving, adding or dropping one
// changes the layout of the whole block after it. W may be const or not, which lets one routine
// serve both writer and reader.
template <typename W, typename N, typename T>
void VisitWeapon(W& w, const char* g, int32_t i, N& number, T& text) {
  // sizeof gives the whole array, so the bytes after the text's end are visited too and the field
  // keeps a fixed width.
  text(CardPartyField{g, i, -1, "name"}, w.name, sizeof w.name);
  number(CardPartyField{g, i, -1, "kind"}, w.kind);
  number(CardPartyField{g, i, -1, "attack"}, w.attack);
  number(CardPartyField{g, i, -1, "durability"}, w.durability);
  number(CardPartyField{g, i, -1, "maxDurability"}, w.maxDurability);
  number(CardPartyField{g, i, -1, "price"}, w.price);
  text(CardPartyField{g, i, -1, "description"}, w.description, sizeof w.description);
}

// Armour has guardedAttribute where a weapon has kind and attack, so its four numbers take 16
// bytes against the weapon's 20.
template <typename A, typename N, typename T>
void VisitArmour(A& a, const char* g, int32_t i, N& number, T& text) {
  text(CardPartyField{g, i, -1, "name"}, a.name, sizeof a.name);
  number(CardPartyField{g, i, -1, "guardedAttribute"}, a.guardedAttribute);
  number(CardPartyField{g, i, -1, "durability"}, a.durability);
  number(CardPartyField{g, i, -1, "maxDurability"}, a.maxDurability);
  number(CardPartyField{g, i, -1, "price"}, a.price);
  text(CardPartyField{g, i, -1, "description"}, a.description, sizeof a.description);
}

// Field name and value come from the same word, so they cannot disagree. It relies on g, i, r and
// number being in scope where it is used, and is undefined again after the last record.
#define CARD_FIELD(f) number(CardPartyField{g, i, -1, #f}, r.f)
// 25 numbers of 4 bytes stand between the two texts, 100 bytes in all. The field names must match
// ToolRecord's members exactly, or the macro does not compile.
template <typename R, typename N, typename T>
void VisitTool(R& r, const char* g, int32_t i, N& number, T& text) {
  text(CardPartyField{g, i, -1, "name"}, r.name, sizeof r.name);
  CARD_FIELD(attackBonus);
  CARD_FIELD(defenceBonus);
  CARD_FIELD(changeFace);
  CARD_FIELD(extraCard);
  CARD_FIELD(swapCard);
  CARD_FIELD(suppress);
  CARD_FIELD(blockRounds);
  CARD_FIELD(reset);
  CARD_FIELD(doubleCards);
  CARD_FIELD(doubleExperience);
  CARD_FIELD(doubleMoney);
  CARD_FIELD(doubleItems);
  CARD_FIELD(doubleAll);
  CARD_FIELD(forceMoment);
  CARD_FIELD(toTown);
  CARD_FIELD(steps);
  CARD_FIELD(keyKind);
  CARD_FIELD(copyCards);
  CARD_FIELD(copySpells);
  CARD_FIELD(copyTools);
  CARD_FIELD(usableWhere);
  CARD_FIELD(momentOnly);
  CARD_FIELD(price);
  CARD_FIELD(damage);
  CARD_FIELD(magAnimation);
  text(CardPartyField{g, i, -1, "description"}, r.description, sizeof r.description);
}

// Eleven numbers, 44 bytes, between the texts. spare is visited like the rest because its 4 bytes
// hold a place: without it, what follows would shift.
template <typename R, typename N, typename T>
void VisitMedicine(R& r, const char* g, int32_t i, N& number, T& text) {
  text(CardPartyField{g, i, -1, "name"}, r.name, sizeof r.name);
  CARD_FIELD(hp);
  CARD_FIELD(spare);
  CARD_FIELD(revive);
  CARD_FIELD(regen);
  CARD_FIELD(maxHpBonus);
  CARD_FIELD(attackGrowth);
  CARD_FIELD(attackUpRounds);
  CARD_FIELD(defenceUpRounds);
  CARD_FIELD(invincibleRounds);
  CARD_FIELD(usableWhere);
  CARD_FIELD(price);
  text(CardPartyField{g, i, -1, "description"}, r.description, sizeof r.description);
}

// Sixteen numbers, 64 bytes, between the texts. Several names also occur in tools and medicines
// but at other places, so the three routines cannot share one list.
template <typename R, typename N, typename T>
void VisitSpell(R& r, const char* g, int32_t i, N& number, T& text) {
  text(CardPartyField{g, i, -1, "name"}, r.name, sizeof r.name);
  CARD_FIELD(heal);
  CARD_FIELD(damage);
  CARD_FIELD(revive);
  CARD_FIELD(attackUpRounds);
  CARD_FIELD(defenceUpRounds);
  CARD_FIELD(invincibleRounds);
  CARD_FIELD(attackGrowth);
  CARD_FIELD(defenceGrowth);
  CARD_FIELD(breakCauldron);
  CARD_FIELD(converse);
  CARD_FIELD(regen);
  CARD_FIELD(drain);
  CARD_FIELD(reset);
  CARD_FIELD(noHealRounds);
  CARD_FIELD(instantKill);
  CARD_FIELD(magAnimation);
  text(CardPartyField{g, i, -1, "description"}, r.description, sizeof r.description);
}
#undef CARD_FIELD

}  // namespace card_party_detail

// number and text are taken by value and handed on by reference, so a function object's own state
// builds up in this one copy and the caller does not see it. Callers should capture what they need
// by reference, as fnCardPartyToBytes does with its writer.
template <typename Party, typename NumberFn, typename TextFn>
void fnVisitCardParty(Party& p, NumberFn number, TextFn text) {
  using namespace card_party_detail;
  // The 55 records are five rows of 11, more than the 4 x 10 slots fnMemberWeapon reaches. All are
  // visited because they are part of the block's bytes.
  for (int32_t i = 0; i < 55; ++i) VisitWeapon(p.memberWeapons[i], "memberWeapons", i, number, text);
  // Armour has no such gap: 4 members x 10 slots, the same numbering as its flags.
  for (int32_t i = 0; i < 40; ++i) VisitArmour(p.memberArmour[i], "memberArmour", i, number, text);
  for (int32_t i = 0; i < kStoreSlots; ++i) VisitWeapon(p.weaponStore[i], "weaponStore", i, number, text);
  for (int32_t i = 0; i < kStoreSlots; ++i) VisitArmour(p.armourStore[i], "armourStore", i, number, text);
  // Tools come before medicines, as in Store; InventoryList has them the other way round.
  for (int32_t i = 0; i < kStoreSlots; ++i) VisitTool(p.toolStore[i], "toolStore", i, number, text);
  for (int32_t i = 0; i < kStoreSlots; ++i) VisitMedicine(p.medicineStore[i], "medicineStore", i, number, text);
  for (int32_t i = 0; i < kStoreSlots; ++i) VisitSpell(p.spellStore[i], "spellStore", i, number, text);
  number(CardPartyField{"nCardMoney", -1, -1, nullptr}, p.nCardMoney);
  // These three arrays are each written whole before the next one starts, so the flags of one
  // member do not lie side by side.
  for (int32_t m = 0; m < kMembers; ++m) number(CardPartyField{"bPresent", m, -1, nullptr}, p.bPresent[m]);
  for (int32_t m = 0; m < kMembers; ++m) number(CardPartyField{"bKnockedOut", m, -1, nullptr}, p.bKnockedOut[m]);
  for (int32_t m = 0; m < kMembers; ++m) number(CardPartyField{"nBattleOrder", m, -1, nullptr}, p.nBattleOrder[m]);
  number(CardPartyField{"nChosen", -1, -1, nullptr}, p.nChosen);
  number(CardPartyField{"nActing", -1, -1, nullptr}, p.nActing);
  // Here the order turns: all fields of one member come before the next member's. The name is a
  // fixed-width text and the six numbers after it take 24 bytes.
  for (int32_t m = 0; m < kMembers; ++m) {
    auto& b = p.member[m];
    text(CardPartyField{"member", m, -1, "name"}, b.name, sizeof b.name);
    number(CardPartyField{"member", m, -1, "attribute"}, b.attribute);
    number(CardPartyField{"member", m, -1, "level"}, b.level);
    number(CardPartyField{"member", m, -1, "HP"}, b.HP);
    number(CardPartyField{"member", m, -1, "maxHP"}, b.maxHP);
    number(CardPartyField{"member", m, -1, "attack"}, b.attack);
    number(CardPartyField{"member", m, -1, "defence"}, b.defence);
  }
  // Growth follows all four members as a table of its own, 8 bytes for each, and is not joined to
  // the member entries above.
  for (int32_t m = 0; m < kMembers; ++m) {
    number(CardPartyField{"growth", m, -1, "experience"}, p.growth[m].experience);
    number(CardPartyField{"growth", m, -1, "maxHpBonus"}, p.growth[m].maxHpBonus);
  }
  // List by list, slot by slot, 12 bytes a card: card i of list k starts (k x kCardSlots + i) x 12
  // bytes into this part. Empty slots are written too, so the size does not depend on how many
  // cards are held.
  for (int32_t k = 0; k < kCardLists; ++k) {
    for (int32_t i = 0; i < kCardSlots; ++i) {
      number(CardPartyField{"cards", k, i, "attribute"}, p.cards[k][i].attribute);
      number(CardPartyField{"cards", k, i, "attack"}, p.cards[k][i].attack);
      number(CardPartyField{"cards", k, i, "defence"}, p.cards[k][i].defence);
    }
  }
  // The flags that say which equipment and store slots are used come last, far from their records.
  // Cards have none here, since their attribute tells whether a slot is used.
  for (int32_t i = 0; i < kSlotFlagCount; ++i) number(CardPartyField{"SlotUsed", i, -1, nullptr}, p.SlotUsed[i]);
}
