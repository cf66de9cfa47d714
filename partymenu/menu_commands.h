// The game's answer to widget events (installed as the menus' command hook, menu_events.h): every
// event a menu widget raises arrives here with the widget's path below MENU_ROOT, the event code
// (menu/menu_codes.h) and the event's text (never null). It may send commands back to the menus;
// they run nested in the event's delivery.
#pragma once

#include <cstdint>

// The party member 0..6 the RPG menu's member selector shows (0 when the menu opens).
extern int32_t gMenuNpc;
// The formation row 0..6 of page MM4 that the mouse entered last.
extern int32_t gHoverRow;

// Always true.
bool fnOnMenuCommand(const char* path, int32_t event, const char* param);
