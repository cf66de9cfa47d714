// The scene's event and condition scripts.
#include "brevant/battle/slg_script.h"

#include "brevant/battle/slg_map.h"

SlgScript::SlgScript(LSlgMap* pMap) : m_pMap(pMap) {
  if (m_pMap != nullptr) m_pMap->pScript = this;
}
SlgScript::~SlgScript() = default;
bool SlgScript::Run(int32_t /*nKind*/) { return false; }
