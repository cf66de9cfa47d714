// Builds card party blocks (the 197392 bytes the SRB save keeps) field by field, by name, with any
// value: "nCardMoney", "nChosen", "bPresent[1]", "nBattleOrder[0]", "member[2].level",
// "growth[0].experience", "cards[3][5].attribute", "SlotUsed[80]", "weaponStore[0].attack",
// "memberWeapons[11].name" (records by their place in the block). The block starts as the
// starting party of a new game, or as a given party.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cardbattle/card_records.h"

namespace card_party_builder {

class Block {
 public:
  Block();
  explicit Block(const CardParty& party);

  // Aborts the test program for a name the block does not have.
  Block& Set(const std::string& name, int32_t value);
  Block& SetText(const std::string& name, const std::string& text);
  int32_t Get(const std::string& name) const;

  // Convenience for whole entries: a table row copied into a member's slot or a store slot with
  // its flag set, a member joined (present, in the first free stepping-in place), cards.
  Block& MemberWeapon(int32_t m, int32_t j, int32_t row);
  Block& MemberArmour(int32_t m, int32_t j, int32_t row);
  Block& StoreWeapon(int32_t i, int32_t row);
  Block& StoreArmour(int32_t i, int32_t row);
  Block& StoreTool(int32_t i, int32_t row);
  Block& StoreMedicine(int32_t i, int32_t row);
  Block& StoreSpell(int32_t i, int32_t row);
  Block& Join(int32_t m);
  Block& Card(int32_t list, int32_t slot, int32_t attribute, int32_t attack, int32_t defence);

  // Changes the block through a decoded party.
  Block& Edit(const std::function<void(CardParty&)>& fn);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  CardParty Party() const;

 private:
  std::vector<uint8_t> bytes_;
};

// Offset of a named field in the block, or -1.
int64_t FieldOffset(const std::string& name);

}  // namespace card_party_builder
