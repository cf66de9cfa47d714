// Messages for the player: the message line and the centred message box (being written).
#pragma once

#include <cstdint>

// Shows `text` on the message line; with wait 1 also waits for a key.
void fnReportMessage(const char* text, int32_t wait);
