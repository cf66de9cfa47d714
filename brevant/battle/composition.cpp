// Battle screen composition: the frame drawn in layers inside the dirty box, unit animation and scrolling.
#include "brevant/battle/slg_map.h"

void LSlgMap::DrawDirty(uint16_t* /*pBackBuffer*/, int32_t /*nMouseX*/, int32_t /*nMouseY*/) {}
void LSlgMap::Present(int32_t /*nMouseX*/, int32_t /*nMouseY*/) {}
void LSlgMap::DrawMapLayer() {}
void LSlgMap::DrawRangeLayer() {}
void LSlgMap::DrawUnitLayer() {}
void LSlgMap::DrawPanelLayer() {}
void LSlgMap::DrawCellHighlight(int32_t /*x*/, int32_t /*y*/, uint16_t /*nColour*/, int32_t /*nMode*/) {}
void LSlgMap::ShiftUnits() {}
void LSlgMap::AnimateUnits() {}
void LSlgMap::ApplyScroll() {}
