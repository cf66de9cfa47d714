// Short forms of the commands the party menus send to the program's menus (gMenuSystem): a
// command with a text (copied, so the menus may write into it), with a formatted text, and the
// get commands that read a number back.
#pragma once

#include <cstdint>

// Command `cmd` to `path` with a copy of `text` (cut to 1023 bytes).
bool fnMenuSend(const char* path, int32_t cmd, const char* text = "");
// The same with a printf-formatted text.
bool fnMenuSendf(const char* path, int32_t cmd, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The path from a printf format, then the command.
bool fnMenuSendAt(int32_t cmd, const char* text, const char* pathFormat, ...) __attribute__((format(printf, 3, 4)));
// Get command 33 or 34: the number the widget reports, 0 when it reports none.
int32_t fnMenuGetNumber(const char* path, int32_t cmd);
