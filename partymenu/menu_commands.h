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

// The main menu's 关于游戏 opens the page system.ini names as ABOUT_PAGE; the box that tells why it
// did not open has this caption and one of these texts (GB2312; the three formats hold the page's
// name as their one %s): no page named, a name the page opener refuses, no opener (xdg-open) to be
// started, an opener that failed.
extern const char kAboutPageCaption[];
extern const char kAboutPageUnnamed[];
extern const char kAboutPageRefused[];
extern const char kAboutPageNoOpener[];
extern const char kAboutPageOpenerFailed[];

// Always true.
bool fnOnMenuCommand(const char* path, int32_t event, const char* param);
