/*
 * Every sender here ends in gMenuSystem.Command with text held in a local buffer of
 * kPropertyTextSize bytes, so longer results are cut, and whatever a menu writes into the text is
 * lost on return except in fnMenuGetNumber, which parses it.
 */
#include "partymenu/menu_send.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "menu/menu_codes.h"
#include "menu/menu_system.h"
#include "menu/number_text.h"
#include "menu/property_tree.h"

bool fnMenuSend(const char* path, int32_t cmd, const char* text) {
  char buffer[kPropertyTextSize];
  // A null text goes out as an empty one, and the "%s" keeps percent signs in the text literal.
  std::snprintf(buffer, sizeof buffer, "%s", text != nullptr ? text : "");
  return gMenuSystem.Command(path, cmd, buffer);
}

bool fnMenuSendf(const char* path, int32_t cmd, const char* format, ...) {
  char buffer[kPropertyTextSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return gMenuSystem.Command(path, cmd, buffer);
}

bool fnMenuSendAt(int32_t cmd, const char* text, const char* pathFormat, ...) {
  char path[kPropertyTextSize];
  va_list args;
  va_start(args, pathFormat);
  std::vsnprintf(path, sizeof path, pathFormat, args);
  va_end(args);
  return fnMenuSend(path, cmd, text);
}

int32_t fnMenuGetNumber(const char* path, int32_t cmd) {
  // Starts as "0": a widget without the key leaves the buffer as it was.
  char buffer[kMenuNumberTextSize] = "0";
  gMenuSystem.Command(path, cmd, buffer);
  // Ends the text whatever the widget wrote, so ReadDecimal cannot run past the buffer.
  buffer[sizeof buffer - 1] = '\0';
  return number_text::ReadDecimal(buffer);
}
