// Battle phases and round flow: Tick, the modal prompt and banners, the acted bytes of a side.
#include "brevant/battle/slg_map.h"

void LSlgMap::Tick() {}
void LSlgMap::ShowPrompt(const char* /*szText*/, int32_t /*bAutoClose*/) {}
void LSlgMap::ShowBanner(const char* /*szFile*/) {}
bool LSlgMap::IsSideAllActed(int32_t /*nSide*/) const { return true; }
void LSlgMap::SetSideActed(int32_t /*nSide*/, int32_t /*bFlag*/) {}
