// Message boxes and the page opener.
//
// Texts are the game's own bytes (GB2312); the window back end shows them converted to UTF-8.
// The headless back end shows nothing: it records each box and answers as a test tells it.
#pragma once

#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/window.h"

namespace plat {

enum class BoxButtons { kOk, kAbortRetryIgnore };
enum class BoxIcon { kNone, kExclamation, kStop };
enum class BoxAnswer { kOk = 1, kAbort = 3, kRetry = 4, kIgnore = 5 };

PLAT_API BoxAnswer ShowMessageBox(WindowId owner, const char* text, const char* caption, BoxButtons buttons,
                                  BoxIcon icon, bool taskModal);

// Opens a page with the desktop's opener (xdg-open, started without a shell): an http:// or https://
// address, or the data name of a file inside the data folder (through the data-folder resolver;
// opened as its full path). Everything else is refused: another scheme ("file:", "javascript:", any
// name with a ':'), a name that is absolute, leaves the data folder or names no file there, a file
// reached through a link that leads out of the data folder, control characters. False when refused
// or when the opener could not be started or failed; the headless back end opens nothing and
// reports true for every address it would open.
PLAT_API bool OpenPage(const char* address);

// What became of a page to open.
enum class PageOpening {
  kOpened,        // the opener took it (or, headless, it would have been opened)
  kRefused,       // not an address or data file that may be opened (see OpenPage)
  kNoOpener,      // xdg-open could not be started (not installed, not on PATH)
  kOpenerFailed,  // xdg-open ended with a failure within kOpenerWaitMs
};
// How long the opener is waited for: one still running then (a browser it started and waits for)
// is taken to have opened the page and goes on alone.
constexpr int kOpenerWaitMs = 2000;
// OpenPage, saying why a page did not open.
PLAT_API PageOpening TryOpenPage(const char* address);

namespace headless {

// What the headless back end would have handed to the opener, oldest first: the address, or the
// data file's full path.
PLAT_API std::vector<std::string> OpenedPages();
PLAT_API void ForgetOpenedPages();

}  // namespace headless

}  // namespace plat
