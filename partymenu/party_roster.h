// The party roster: which of the seven characters (NPC ids 0..6, 0 the hero) stands in which of
// seven party slots. Slot 0 is the leader (always NPC 0), slots 1 and 2 the two followers on the
// map, slots 3 to 6 travel without map sprites; filled slots are contiguous from slot 0. The
// roster also keeps the formation page MM4: row "RPG_MENU:=:MM4_TABLE:=:NO_<id>" of a member
// stands at the formation place of its slot (the places are the rows' positions in menu_gb.ini,
// read at the first Add of the run).
#pragma once

#include <cstdint>

#include "game/rpg_npc.h"

class CPartyRoster {
 public:
  CPartyRoster();

  // The id in slot i - 1 for i = 1..7; -1 outside or for an empty slot.
  int32_t GetMember(int32_t i) const;
  // n is in some slot (false outside 0..6).
  bool Contains(int32_t n) const;
  // Puts n in the first empty slot (NPC 0 only in slot 0, no other id there) and shows its row at
  // that slot's place; members in slots 0..2 get their map sprites, followers the leader's cell.
  bool Add(int32_t n);
  // Takes n out: it walks to the end of the party, the others move up a place. Removing 0 empties
  // the leader's slot whatever else is in the party.
  bool Remove(int32_t n);
  // Exchanges the slots of members a and b (1..6); a member entering a follower slot takes over
  // the other's place on the map, one leaving the followers loses its map sprites.
  bool Swap(int32_t a, int32_t b);
  // The formation page's swap of members a and b (fnSwapPartyRows on this roster).
  bool SwapRows(int32_t a, int32_t b);
  // Releases the map sprites of the members in slots 0..2 (at program end).
  void ReleaseFollowers();
  // Puts every member's row at its slot's formation place.
  void PlaceRows() const;

 private:
  void ReadPlaces();
  int32_t SlotOf(int32_t n) const;

  int32_t ids[7];
  uint8_t loaded;
  int32_t placeX[7];
  int32_t placeY[7];
};

extern CPartyRoster gPartyRoster;

// The formation page's swap of members a and b (NPC ids) on gPartyRoster: the dropped row a goes
// back to where its drag started, then the two rows and members change places. False when a or b
// is 0.
bool fnSwapPartyRows(int32_t a, int32_t b);

// Releases a member's map sprites: its sprite sets (id, 200 + id, 207 + 7k + id) and records.
void fnReleaseMemberSprites(int32_t id);
