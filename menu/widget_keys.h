// Reading and writing the keys of a widget's node: numbers, texts, property groups and boxes
// (a container of TOP, LEFT, WIDTH, HEIGHT placed at an absolute position). Positions from the
// menu file may be any 32-bit number: sums of them are held at the 32-bit range.
#pragma once

#include <cstdint>

#include "menu/property_tree.h"

namespace widget_keys {

int32_t AddClamped(int64_t a, int64_t b);

// The number of the key when it exists.
bool ReadInt(const CPropertyNode* node, const char* key, int32_t* out);
int32_t IntOr(const CPropertyNode* node, const char* key, int32_t fallback);
// The PROPERTY key's text equals `text`.
bool TextIs(const CPropertyNode* node, const char* key, const char* text);
// Copies the PROPERTY key's text into a buffer of kPropertyTextSize bytes; false (and "") when
// the key is missing or no text.
bool ReadText(const CPropertyNode* node, const char* key, char* out);

// Sets the PROPERTY key, creating it when missing; false when the key is there with another type.
bool PutText(CPropertyNode* node, const char* key, const char* text);
// Sets the PROPERTY key only where it exists (a setter never creates a child): MENU_STATE, which
// a widget without it must go on lacking, so that show and hide keep leaving it alone.
bool SetText(CPropertyNode* node, const char* key, const char* text);
// Sets the number of the key, creating a VALUE when missing.
bool PutInt(CPropertyNode* node, const char* key, int32_t n);

// The child container of that name, or null.
CPropertyNode* Group(CPropertyNode* node, const char* key);
// The same, created when missing; null when it cannot be.
CPropertyNode* MakeGroup(CPropertyNode* node, const char* key);

struct MenuBox {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t Right() const { return AddClamped(left, static_cast<int64_t>(width) - 1); }
  int32_t Bottom() const { return AddClamped(top, static_cast<int64_t>(height) - 1); }
  // left <= x <= left + width - 1 and top <= y <= top + height - 1.
  bool Contains(int32_t x, int32_t y) const;
};
// The group `key` of the node with all four of TOP, LEFT, WIDTH, HEIGHT, placed at (ax, ay):
// left = ax + LEFT, top = ay + TOP. False when the group or one of its keys is missing.
bool ReadBox(CPropertyNode* node, const char* key, int32_t ax, int32_t ay, MenuBox* box);

}  // namespace widget_keys
