// The computer AI of the enemy and allied sides.
#include "brevant/battle/slg_ai.h"

SlgAi::SlgAi(LSlgMap* pMap) : m_pMap(pMap) {}
SlgAi::~SlgAi() = default;
bool SlgAi::Step(int32_t /*nPhase*/) { return m_pMap != nullptr; }
