// SlgScript: the scene's event and condition scripts run on the battle map: the end check, the
// event list and the treasure boxes.
#pragma once

#include <cstdint>

class LSlgMap;

class SlgScript {
 public:
  explicit SlgScript(LSlgMap* pMap);
  ~SlgScript();
  SlgScript(const SlgScript&) = delete;
  SlgScript& operator=(const SlgScript&) = delete;

  // Kinds 0-3; false for another kind.
  bool Run(int32_t nKind);

 private:
  LSlgMap* m_pMap;
};
