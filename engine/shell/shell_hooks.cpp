/*
 * Keeps one function pointer per hook; the setters replace null with a do-nothing default, so the
 * run functions can call through the pointer without testing it.
 */
#include "engine/shell/shell_hooks.h"

namespace {

void NoGame() {}
bool NoMenus(MenuMouseState*) { return false; }
void NoEscape() {}

GameStartHook gGameStart = NoGame;
MenuMouseHook gMenuMouse = NoMenus;
EscapeKeyHook gEscapeKey = NoEscape;

}  // namespace

void SetGameStartHook(GameStartHook hook) { gGameStart = hook ? hook : NoGame; }
void SetMenuMouseHook(MenuMouseHook hook) { gMenuMouse = hook ? hook : NoMenus; }
void SetEscapeKeyHook(EscapeKeyHook hook) { gEscapeKey = hook ? hook : NoEscape; }

void fnRunGameStartHook() { gGameStart(); }
bool fnRunMenuMouseHook(MenuMouseState* mouse) { return gMenuMouse(mouse); }
void fnRunEscapeKeyHook() { gEscapeKey(); }
