// Player commands by keyboard and mouse in the player phase, and the numbered commands of the open bar.
#include "brevant/battle/slg_map.h"

void LSlgMap::OnKey(int32_t /*nKey*/) {}
void LSlgMap::OnMouseMove(int32_t /*x*/, int32_t /*y*/) {}
void LSlgMap::OnLButtonDown(int32_t /*x*/, int32_t /*y*/) {}
void LSlgMap::OnLButtonUp(int32_t /*x*/, int32_t /*y*/) {}
void LSlgMap::OnLButtonDblClk(int32_t /*x*/, int32_t /*y*/) {}
void LSlgMap::OnRButtonDown(int32_t /*x*/, int32_t /*y*/) {}
void LSlgMap::OnRButtonUp(int32_t /*x*/, int32_t /*y*/) {}
void LSlgMap::DoCommand(int32_t /*nCommand*/) {}
