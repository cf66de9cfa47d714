// SlgAi: the computer's play of the enemy and allied sides, one step a frame in their phases.
#pragma once

#include <cstdint>

class LSlgMap;

class SlgAi {
 public:
  explicit SlgAi(LSlgMap* pMap);
  ~SlgAi();
  SlgAi(const SlgAi&) = delete;
  SlgAi& operator=(const SlgAi&) = delete;

  // One step in a phase; false when the AI's tables are not allocated.
  bool Step(int32_t nPhase);

 private:
  LSlgMap* m_pMap;
};
