// The RPG party: which of the seven characters (NPC ids 0..6, 0 the hero) stands in which of the
// seven party slots. Slot 0 is the leader (always NPC 0), slots 1 and 2 follow the leader on the
// map, slots 3..6 travel without map sprites. An id appears at most once and the filled slots are
// contiguous from slot 0.
//
// Until the formation page is built the roster keeps only the slot ids: no formation rows are
// moved and no map sprites are loaded or released.
#pragma once

#include <cstdint>

class CPartyRoster {
 public:
  static constexpr int32_t kSlots = 7;

  CPartyRoster();
  // The id in slot i - 1 for i = 1..7; -1 outside 1..7 or for an empty slot.
  int32_t GetMember(int32_t i) const;
  // n is in some slot; false for n outside 0..6.
  bool Contains(int32_t n) const;
  // n into the first empty slot; NPC 0 only into slot 0 and no other id there. False for an id
  // outside 0..6, one already present, or a full party.
  bool Add(int32_t n);
  // n out of the party; the members after it move up one slot each. False when absent.
  bool Remove(int32_t n);

  int32_t ids[kSlots];  // NPC id of each slot, -1 empty
};

extern CPartyRoster gPartyRoster;
