// Message boxes and the web browser.
//
// Texts are the game's own bytes (GB2312); the window back end shows them converted to UTF-8.
// The headless back end shows nothing: it records each box and answers as a test tells it.
#pragma once

#include "platform/window.h"

namespace plat {

enum class BoxButtons { kOk, kAbortRetryIgnore };
enum class BoxIcon { kNone, kExclamation, kStop };
enum class BoxAnswer { kOk = 1, kAbort = 3, kRetry = 4, kIgnore = 5 };

BoxAnswer ShowMessageBox(WindowId owner, const char* text, const char* caption, BoxButtons buttons,
                         BoxIcon icon, bool taskModal);

// Opens an http:// or https:// address in the user's browser (xdg-open, started without a shell).
// Other addresses are refused. False when refused or when the browser could not be started.
bool OpenWebAddress(const char* address);

}  // namespace plat
