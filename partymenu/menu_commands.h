// The game's answer to widget events (installed as the menus' command hook, menu_events.h): every
// event a menu widget raises arrives here with the widget's path below MENU_ROOT, the event code
// (menu/menu_codes.h) and the event's text (never null). It may send commands back to the menus;
// they run nested in the event's delivery.
#pragma once

#include <cstdint>

// Always true.
bool fnOnMenuCommand(const char* path, int32_t event, const char* param);
