// The named fields of the card party block, found once by walking the block's field order.
#include "tools/card_party/card_party_builder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"

namespace card_party_builder {

namespace {

struct Place {
  size_t offset;
  size_t size;
};

// A negative index or null field name is left out, so group "cards" with i 3, j 5 and field
// "attribute" gives "cards[3][5].attribute", while a plain field is its group alone.
std::string NameOf(const CardPartyField& f) {
  std::string s = f.group;
  if (f.i >= 0) s += "[" + std::to_string(f.i) + "]";
  if (f.j >= 0) s += "[" + std::to_string(f.j) + "]";
  if (f.field) s += std::string(".") + f.field;
  return s;
}

// Each offset is the sum of the sizes visited before it, with no padding: after a number at 0, the
// next field is at 4. This holds only while fnVisitCardParty visits fields in the order and sizes
// that fnCardPartyToBytes writes. The map is built on the first call and never changed afterwards,
// so references into it stay valid.
const std::map<std::string, Place>& Places() {
  static const std::map<std::string, Place> places = [] {
    std::map<std::string, Place> m;
    static CardParty dummy;
    size_t at = 0;
    fnVisitCardParty(
        dummy,
        [&](const CardPartyField& f, int32_t&) {
          m[NameOf(f)] = Place{at, 4};
          at += 4;
        },
        [&](const CardPartyField& f, char*, size_t n) {
          m[NameOf(f)] = Place{at, n};
          at += n;
        });
    return m;
  }();
  return places;
}

const Place& At(const std::string& name) {
  auto it = Places().find(name);
  if (it == Places().end()) {
    std::fprintf(stderr, "card party block: no field named %s\n", name.c_str());
    std::abort();
  }
  return it->second;
}

}  // namespace

int64_t FieldOffset(const std::string& name) {
  auto it = Places().find(name);
  return it == Places().end() ? -1 : static_cast<int64_t>(it->second.offset);
}

Block::Block() {
  CardParty p;
  fnInitCardPartyBlock(&p);
  bytes_ = fnCardPartyToBytes(p);
}

Block::Block(const CardParty& party) : bytes_(fnCardPartyToBytes(party)) {}

Block& Block::Set(const std::string& name, int32_t value) {
  const Place& p = At(name);
  const uint32_t u = static_cast<uint32_t>(value);
  // Low byte first, as Get reads it: 258 is stored as 2, 1, 0, 0. The size test keeps a field
  // shorter than four bytes from spilling into its neighbour.
  for (size_t k = 0; k < 4 && k < p.size; ++k) bytes_[p.offset + k] = static_cast<uint8_t>(u >> (8 * k));
  return *this;
}

Block& Block::SetText(const std::string& name, const std::string& text) {
  const Place& p = At(name);
  // Clearing first leaves no tail of a longer earlier text. Text that fills the field or is cut to
  // it has no ending zero.
  std::memset(&bytes_[p.offset], 0, p.size);
  std::memcpy(&bytes_[p.offset], text.data(), text.size() < p.size ? text.size() : p.size);
  return *this;
}

int32_t Block::Get(const std::string& name) const {
  const Place& p = At(name);
  uint32_t u = 0;
  for (size_t k = 0; k < 4; ++k) u |= static_cast<uint32_t>(bytes_[p.offset + k]) << (8 * k);
  return static_cast<int32_t>(u);
}

CardParty Block::Party() const {
  CardParty p;
  fnCardPartyFromBytes(bytes_.data(), bytes_.size(), &p);
  return p;
}

// Decodes the whole block, lets fn change that copy, then encodes it all again. The party passed
// to fn lives only during the call, so no reference to it may be kept.
Block& Block::Edit(const std::function<void(CardParty&)>& fn) {
  CardParty p = Party();
  fn(p);
  bytes_ = fnCardPartyToBytes(p);
  return *this;
}

// The row is copied, so later edits to the entry leave the table alone. The used flag is set in
// the same edit, keeping record and flag in step; row must lie inside the table.
Block& Block::MemberWeapon(int32_t m, int32_t j, int32_t row) {
  return Edit([&](CardParty& p) {
    fnMemberWeapon(p, m, j) = gWeaponTable[row];
    fnMemberWeaponUsed(p, m, j) = 1;
  });
}
Block& Block::MemberArmour(int32_t m, int32_t j, int32_t row) {
  return Edit([&](CardParty& p) {
    fnMemberArmour(p, m, j) = gArmourTable[row];
    fnMemberArmourUsed(p, m, j) = 1;
  });
}
Block& Block::StoreWeapon(int32_t i, int32_t row) {
  return Edit([&](CardParty& p) {
    p.weaponStore[i] = gWeaponTable[row];
    fnStoreUsed(p, Store::kWeapon, i) = 1;
  });
}
Block& Block::StoreArmour(int32_t i, int32_t row) {
  return Edit([&](CardParty& p) {
    p.armourStore[i] = gArmourTable[row];
    fnStoreUsed(p, Store::kArmour, i) = 1;
  });
}
Block& Block::StoreTool(int32_t i, int32_t row) {
  return Edit([&](CardParty& p) {
    p.toolStore[i] = gToolTable[row];
    fnStoreUsed(p, Store::kTool, i) = 1;
  });
}
Block& Block::StoreMedicine(int32_t i, int32_t row) {
  return Edit([&](CardParty& p) {
    p.medicineStore[i] = gMedicineTable[row];
    fnStoreUsed(p, Store::kMedicine, i) = 1;
  });
}
Block& Block::StoreSpell(int32_t i, int32_t row) {
  return Edit([&](CardParty& p) {
    p.spellStore[i] = gSpellTable[row];
    fnStoreUsed(p, Store::kSpell, i) = 1;
  });
}

// A place holding -1 is free: with the order 0, -1, -1, -1, Join(2) gives 0, 2, -1, -1. When all
// four are taken, the member is marked present but gets no place.
Block& Block::Join(int32_t m) {
  Set("bPresent[" + std::to_string(m) + "]", 1);
  for (int k = 0; k < 4; ++k) {
    const std::string n = "nBattleOrder[" + std::to_string(k) + "]";
    if (Get(n) == -1) return Set(n, m);
  }
  return *this;
}

// The indices become part of the field names, so a list or slot outside the block aborts in At.
Block& Block::Card(int32_t list, int32_t slot, int32_t attribute, int32_t attack, int32_t defence) {
  const std::string n = "cards[" + std::to_string(list) + "][" + std::to_string(slot) + "].";
  return Set(n + "attribute", attribute).Set(n + "attack", attack).Set(n + "defence", defence);
}

}  // namespace card_party_builder
