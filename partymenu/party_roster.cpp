/*
 * Keeps the party order in ids, with -1 for an empty slot, and makes two other things follow it:
 * the map sprites and records in gRpgNpcTable, and the rows of the formation page. Add fills the
 * first empty slot, while exchanges go through Swap, which SwapRows calls and which Remove reaches
 * by way of SwapRows.
 */
#include "partymenu/party_roster.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/image/image_group.h"
#include "engine/startup/debug_output.h"
#include "menu/menu_codes.h"
#include "partymenu/menu_send.h"

CPartyRoster gPartyRoster;

namespace {

constexpr int32_t kSlots = 7;

std::string RowPath(int32_t id) {
  char path[64];
  std::snprintf(path, sizeof path, "RPG_MENU:=:MM4_TABLE:=:NO_%d", id);
  return path;
}

void MoveRow(int32_t id, int32_t x, int32_t y) {
  const std::string row = RowPath(id);
  fnMenuSendf(row.c_str(), menu_cmd::kSetX, "%d", x);
  fnMenuSendf(row.c_str(), menu_cmd::kSetY, "%d", y);
}

void LoadMemberSprites(int32_t id) {
  if (!fnLoadNpcSprites(id, id)) gDebugOutput.Log("Load Npc Error!", kFromProgram);
}

bool IsFollowerSlot(int32_t s) { return s == 1 || s == 2; }

}  // namespace

void fnReleaseMemberSprites(int32_t id) {
  if (id < 0 || id >= kSlots) return;
  int32_t slots[6] = {id, kNpcRunBase + id};
  // With the bases 200 and 207, member 2 owns the sets 2, 202, 209, 216, 223 and 230.
  for (int32_t k = 0; k < 4; ++k) slots[2 + k] = kNpcWaitBase + 7 * k + id;
  for (const int32_t s : slots) {
    fnFreeSpriteGroupSlot(s);
    gRpgNpcTable[s] = RpgNpc{};
  }
}

CPartyRoster::CPartyRoster() : ids{-1, -1, -1, -1, -1, -1, -1}, loaded(0), placeX{}, placeY{} {}

int32_t CPartyRoster::GetMember(int32_t i) const { return i >= 1 && i <= kSlots ? ids[i - 1] : -1; }

// Also called with -1, which finds the first empty slot.
int32_t CPartyRoster::SlotOf(int32_t n) const {
  for (int32_t s = 0; s < kSlots; ++s)
    if (ids[s] == n) return s;
  return -1;
}

// The range check comes first because SlotOf(-1) would match an empty slot.
bool CPartyRoster::Contains(int32_t n) const { return n >= 0 && n < kSlots && SlotOf(n) >= 0; }

// Takes the position of row NO_k as the place of slot k, which holds only while no row has been
// moved; Add therefore calls this before its first MoveRow.
void CPartyRoster::ReadPlaces() {
  for (int32_t k = 0; k < kSlots; ++k) {
    const std::string row = RowPath(k);
    placeX[k] = fnMenuGetNumber(row.c_str(), menu_cmd::kGetX);
    placeY[k] = fnMenuGetNumber(row.c_str(), menu_cmd::kGetY);
  }
  loaded = 1;
}

void CPartyRoster::PlaceRows() const {
  if (!loaded) return;
  for (int32_t s = 0; s < kSlots; ++s)
    if (ids[s] >= 0) MoveRow(ids[s], placeX[s], placeY[s]);
}

bool CPartyRoster::Add(int32_t n) {
  if (n < 0 || n >= kSlots) return false;
  if (!loaded) ReadPlaces();
  const int32_t s = SlotOf(-1);
  if (s < 0 || Contains(n)) return false;
  // Refuses NPC 0 anywhere but in slot 0 and everyone else there, so nobody can join while the
  // leader's slot is empty.
  if ((n == 0) != (s == 0)) return false;
  ids[s] = n;
  MoveRow(n, placeX[s], placeY[s]);
  fnMenuSend(RowPath(n).c_str(), menu_cmd::kShow);
  if (s <= 2) fnLoadNpcSprites(n, n);
  if (IsFollowerSlot(s)) {
    // ids[0] is a valid id here: the first empty slot is 1 or 2, so slot 0 is filled.
    const RpgNpc& leader = gRpgNpcTable[ids[0]];
    RpgNpc& npc = gRpgNpcTable[n];
    npc.nCellX = npc.nHomeX = leader.nCellX;
    npc.nCellY = npc.nHomeY = leader.nCellY;
    npc.bVisible = leader.bVisible;
  }
  return true;
}

bool CPartyRoster::Remove(int32_t n) {
  if (n < 0 || n >= kSlots) return false;
  // The others keep their slots, and the gap at slot 0 is the first one Add finds, so only NPC 0
  // can fill it.
  if (n == 0) {
    fnReleaseMemberSprites(0);
    ids[0] = -1;
    fnMenuSend(RowPath(0).c_str(), menu_cmd::kHide);
    return true;
  }
  int32_t s = SlotOf(n);
  if (s < 0) return false;
  // Moves n back one slot at a time. With 0, 3, 5, 2 in the party, removing 3 gives 0, 5, 3, 2 and
  // then 0, 5, 2, 3, after which slot 3 is emptied.
  while (s < kSlots - 1 && ids[s + 1] >= 0) {
    SwapRows(ids[s], ids[s + 1]);
    ++s;
  }
  // If n ended in slot 3 or beyond, it either had no follower slot or Swap released its sprites on
  // the way.
  if (s < 3) fnReleaseMemberSprites(n);
  ids[s] = -1;
  fnMenuSend(RowPath(n).c_str(), menu_cmd::kHide);
  return true;
}

bool CPartyRoster::Swap(int32_t a, int32_t b) {
  if (a < 1 || a >= kSlots || b < 1 || b >= kSlots) return false;
  if (a == b) return true;
  const int32_t sa = SlotOf(a);
  const int32_t sb = SlotOf(b);
  if (sa < 0 || sb < 0) return false;
  std::swap(ids[sa], ids[sb]);
  // A copy is needed because b's record may be overwritten below before a takes it over.
  const RpgNpc oldB = gRpgNpcTable[b];
  // b now stands where a stood (sa), a where b stood (sb).
  if (IsFollowerSlot(sa)) {
    LoadMemberSprites(b);
    gRpgNpcTable[b] = gRpgNpcTable[a];
    // The copied record still names the other member's sprite set.
    gRpgNpcTable[b].nSpriteSet = b;
  }
  if (IsFollowerSlot(sb)) {
    LoadMemberSprites(a);
    gRpgNpcTable[a] = oldB;
    gRpgNpcTable[a].nSpriteSet = a;
  }
  // Releasing resets the member's record, so it has to wait until the other member has copied that
  // record.
  if (sa >= 3 && IsFollowerSlot(sb)) fnReleaseMemberSprites(b);
  if (sb >= 3 && IsFollowerSlot(sa)) fnReleaseMemberSprites(a);
  // The rows follow the slots, whatever drags went before.
  PlaceRows();
  return true;
}

void CPartyRoster::ReleaseFollowers() {
  for (int32_t s = 0; s < 3; ++s)
    if (ids[s] >= 0) fnReleaseMemberSprites(ids[s]);
}

bool fnSwapPartyRows(int32_t a, int32_t b) { return gPartyRoster.SwapRows(a, b); }

bool CPartyRoster::SwapRows(int32_t a, int32_t b) {
  // Comes before the positions are read, so that the swap uses the row's place and not the spot
  // where it was dropped. It is sent for row 0 too, although that swap is then refused.
  fnMenuSend(RowPath(a).c_str(), menu_cmd::kDragBack);
  if (a == 0 || b == 0) return false;
  const std::string rowA = RowPath(a);
  const std::string rowB = RowPath(b);
  const int32_t ax = fnMenuGetNumber(rowA.c_str(), menu_cmd::kGetX);
  const int32_t ay = fnMenuGetNumber(rowA.c_str(), menu_cmd::kGetY);
  const int32_t bx = fnMenuGetNumber(rowB.c_str(), menu_cmd::kGetX);
  const int32_t by = fnMenuGetNumber(rowB.c_str(), menu_cmd::kGetY);
  MoveRow(a, bx, by);
  MoveRow(b, ax, ay);
  // A swap refused (a row entered last that left the party since) keeps the slots as they are.
  if (!Swap(a, b)) PlaceRows();
  return true;
}
