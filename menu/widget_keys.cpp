/*
 * Reads and writes single keys of a property node, and builds a screen box from four of them.
 * Readers report a missing node or key through their result, while the Put functions create a
 * missing key. Group lookups return null unless the child is a container, and the functions here
 * accept that null as their node, so calls can be chained.
 */
#include "menu/widget_keys.h"

#include <algorithm>

namespace widget_keys {

// The sum is made in 64 bits, so two 32-bit operands cannot wrap before the clamp: 2147483647 + 10
// gives 2147483647.
int32_t AddClamped(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

bool ReadInt(const CPropertyNode* node, const char* key, int32_t* out) {
  return node != nullptr && node->HasChild(key) && node->GetChildInt(key, out);
}

int32_t IntOr(const CPropertyNode* node, const char* key, int32_t fallback) {
  int32_t n = 0;
  return ReadInt(node, key, &n) ? n : fallback;
}

bool TextIs(const CPropertyNode* node, const char* key, const char* text) {
  return node != nullptr && node->ChildStringEquals(key, text);
}

bool ReadText(const CPropertyNode* node, const char* key, char* out) {
  // Emptied before any check, so a caller that ignores the result still holds a valid string.
  out[0] = 0;
  if (node == nullptr || node->GetChildType(key) != PropertyNodeType::PROPERTY) return false;
  node->GetChildString(key, out, kPropertyTextSize);
  return true;
}

bool PutText(CPropertyNode* node, const char* key, const char* text) {
  if (node == nullptr || text == nullptr) return false;
  if (!node->HasChild(key)) return node->AddChildString(PropertyNodeType::PROPERTY, key, text);
  return node->SetChildString(key, text);
}

bool SetText(CPropertyNode* node, const char* key, const char* text) {
  return node != nullptr && text != nullptr && node->SetChildString(key, text);
}

bool PutInt(CPropertyNode* node, const char* key, int32_t n) {
  if (node == nullptr) return false;
  if (!node->HasChild(key)) return node->AddChild(PropertyNodeType::VALUE, key, n);
  return node->SetChildInt(key, n);
}

CPropertyNode* Group(CPropertyNode* node, const char* key) {
  CPropertyNode* child = nullptr;
  if (node == nullptr || !node->FindChild(key, &child) || child->GetType() != PropertyNodeType::CONTAINER) {
    return nullptr;
  }
  return child;
}

CPropertyNode* MakeGroup(CPropertyNode* node, const char* key) {
  if (node == nullptr) return nullptr;
  if (!node->HasChild(key) && !node->AddChild(PropertyNodeType::CONTAINER, key, 0)) return nullptr;
  // A key that is there with another type is not replaced: Group then gives null.
  return Group(node, key);
}

bool MenuBox::Contains(int32_t x, int32_t y) const {
  // Widened to 64 bits so the far edge cannot wrap. Left 10 and width 5 accept x 10 to 14; width 0
  // accepts none.
  return x >= left && static_cast<int64_t>(x) <= static_cast<int64_t>(left) + width - 1 && y >= top &&
         static_cast<int64_t>(y) <= static_cast<int64_t>(top) + height - 1;
}

bool ReadBox(CPropertyNode* node, const char* key, int32_t ax, int32_t ay, MenuBox* box) {
  CPropertyNode* group = Group(node, key);
  int32_t top = 0, left = 0, width = 0, height = 0;
  if (group == nullptr || !ReadInt(group, "TOP", &top) || !ReadInt(group, "LEFT", &left) ||
      !ReadInt(group, "WIDTH", &width) || !ReadInt(group, "HEIGHT", &height)) {
    return false;
  }
  // Written only after all four reads succeeded, so a failed call leaves `box` as it was.
  box->left = AddClamped(ax, left);
  box->top = AddClamped(ay, top);
  box->width = width;
  box->height = height;
  return true;
}

}  // namespace widget_keys
