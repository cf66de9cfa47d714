#include "partymenu/party_roster.h"

CPartyRoster gPartyRoster;

CPartyRoster::CPartyRoster() {
  for (int32_t& id : ids) id = -1;
}

int32_t CPartyRoster::GetMember(int32_t i) const { return i >= 1 && i <= kSlots ? ids[i - 1] : -1; }

bool CPartyRoster::Contains(int32_t n) const {
  if (n < 0 || n > 6) return false;
  for (int32_t id : ids)
    if (id == n) return true;
  return false;
}

bool CPartyRoster::Add(int32_t n) {
  if (n < 0 || n > 6 || Contains(n)) return false;
  int32_t s = 0;
  while (s < kSlots && ids[s] != -1) ++s;
  if (s == kSlots) return false;
  if ((n == 0) != (s == 0)) return false;
  ids[s] = n;
  return true;
}

bool CPartyRoster::Remove(int32_t n) {
  if (n < 0 || n > 6) return false;
  if (n == 0) {
    ids[0] = -1;
    return true;
  }
  int32_t s = 0;
  while (s < kSlots && ids[s] != n) ++s;
  if (s == kSlots) return false;
  for (; s + 1 < kSlots && ids[s + 1] != -1; ++s) ids[s] = ids[s + 1];
  ids[s] = -1;
  return true;
}
