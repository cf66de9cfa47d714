/*
 * Each loop takes a count, aborts if it is negative, has the names written into one shared buffer,
 * then fetches the record behind each name and drops the result.
 */
#include "read_party_back.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "brevant/driver/party.h"
#include "brevant/driver/slg_driver.h"

void ReadPartyBack() {
  constexpr int32_t kNames = 64;
  // Static, so repeated calls reuse one allocation; names[i] points at byte i * kBrevantTextBytes
  // of it.
  static std::vector<char> texts(static_cast<size_t>(kNames) * kBrevantTextBytes);
  std::vector<char*> names;
  for (int32_t i = 0; i < kNames; ++i) names.push_back(&texts[static_cast<size_t>(i) * kBrevantTextBytes]);
  for (int32_t npc = 0; npc < kMainNpcCount; ++npc) {
    NpcPropertyStruct member;
    if (!fnSlgGetNpcProperty(npc, member)) continue;
    const int32_t skills = fnSlgGetTotalNpcSkill(npc);
    if (skills < 0) std::abort();
    // The name call is given no capacity, so a count of 65 must be skipped before it runs.
    if (skills > kNames || !fnSlgGetSkillID(names.data(), npc)) continue;
    for (int32_t s = 0; s < skills; ++s) {
      SkillPropertyStruct skill;
      fnSlgGetSkillProperty(names[static_cast<size_t>(s)], skill, npc);
    }
  }
  for (int32_t category = 0; category < 8; ++category) {
    const int32_t count = fnSlgGetTotalObject(category);
    if (count < 0) std::abort();
    // Names left by the member loop are overwritten here.
    if (count > kNames || !fnSlgGetObjectID(names.data(), category)) continue;
    for (int32_t k = 0; k < count; ++k) {
      ObjectPropertyStruct object;
      fnSlgGetObjectProperty(names[static_cast<size_t>(k)], object);
    }
  }
}
