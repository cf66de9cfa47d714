// The property tree's node operations (the tagged-text reader is in tagged_text.cpp).
#include "menu/property_tree.h"

#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

namespace dbcs {

namespace {
// CharLength, inlined into the scans below (a library function of its own would not be).
inline size_t LengthAt(std::string_view text, size_t at) {
  if (static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() && text[at + 1] != '\n' &&
      text[at + 1] != '\0') {
    return 2;
  }
  return 1;
}
}  // namespace

size_t CharLength(std::string_view text, size_t at) { return LengthAt(text, at); }

size_t CutLength(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text.size();
  size_t at = 0;
  while (at < text.size()) {
    size_t length = LengthAt(text, at);
    if (at + length > limit) break;
    at += length;
  }
  return at;
}

size_t Find(std::string_view text, size_t from, std::string_view needle) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  for (size_t at = from; at < text.size() && text.size() - at >= needle.size(); at += LengthAt(text, at)) {
    if (text[at] == needle[0] && std::memcmp(text.data() + at, needle.data(), needle.size()) == 0) {
      return at;
    }
  }
  return std::string_view::npos;
}

}  // namespace dbcs

namespace {

using Type = PropertyNodeType;

bool IsKnownType(Type type) { return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 4; }

// True when `text` is non-null and fits a name field.
bool FitsName(const char* text) { return text != nullptr && strnlen(text, kPropertyTextSize) < kPropertyTextSize; }

// Copies `text` into a 1024-byte field, cut to 1023 bytes at a character boundary.
void StoreText(char* field, const char* text) {
  std::string_view view(text, strnlen(text, kPropertyTextSize));
  size_t length = dbcs::CutLength(view, kPropertyTextSize - 1);
  std::memcpy(field, text, length);
  field[length] = '\0';
}

// Copies a field out into a caller's buffer; false (with the text cut) when it does not fit.
bool CopyOut(const char* field, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return false;
  std::string_view view(field);
  size_t length = dbcs::CutLength(view, size - 1);
  std::memcpy(buffer, field, length);
  buffer[length] = '\0';
  return length == view.size();
}

int32_t BoundedSum(int32_t a, int32_t b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace

// The first child of each name: an open-addressing table of (hash of the name, child), at most
// half full, probed linearly. A probe reads a child's name only where the hashes agree, so a
// lookup touches one node at most.
struct CPropertyNode::ChildIndex {
  struct Slot {
    uint64_t hash;
    CPropertyNode* node;  // null: free
  };
  std::vector<Slot> slots;
  size_t used = 0;

  static uint64_t Hash(const char* name) { return std::hash<std::string_view>()(std::string_view(name)); }
  size_t Mask() const { return slots.size() - 1; }

  // The slot holding `name`, or the free slot where it would go.
  size_t Probe(const char* name, uint64_t hash) const {
    size_t i = hash & Mask();
    while (slots[i].node != nullptr && (slots[i].hash != hash || std::strcmp(slots[i].node->name, name) != 0)) {
      i = (i + 1) & Mask();
    }
    return i;
  }
  CPropertyNode* Find(const char* name) const {
    const size_t i = Probe(name, Hash(name));
    return slots[i].node;
  }
  // Adds a child whose name the table does not hold yet (false: no room).
  bool Add(CPropertyNode* node) {
    if (2 * (used + 1) > slots.size() && !Grow()) return false;
    const uint64_t hash = Hash(node->name);
    const size_t i = Probe(node->name, hash);
    if (slots[i].node != nullptr) return true;  // a later child of a name held: the first stays
    slots[i] = Slot{hash, node};
    ++used;
    return true;
  }
  bool Grow() {
    std::vector<Slot> old;
    old.swap(slots);
    try {
      slots.assign(old.empty() ? 32 : 2 * old.size(), Slot{0, nullptr});
    } catch (const std::bad_alloc&) {
      return false;
    }
    for (const Slot& s : old) {
      if (s.node == nullptr) continue;
      size_t i = s.hash & Mask();
      while (slots[i].node != nullptr) i = (i + 1) & Mask();
      slots[i] = s;
    }
    return true;
  }
  // Removes the entry of `node`'s name; the entries after it in its probe run move back so that
  // no later lookup stops early.
  void Remove(const CPropertyNode* node) {
    size_t i = Probe(node->name, Hash(node->name));
    if (slots[i].node == nullptr) return;
    for (size_t j = (i + 1) & Mask(); slots[j].node != nullptr; j = (j + 1) & Mask()) {
      const size_t home = slots[j].hash & Mask();
      // Entry j stays when its home lies cyclically in (i, j].
      const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (stays) continue;
      slots[i] = slots[j];
      i = j;
    }
    slots[i] = Slot{0, nullptr};
    --used;
  }
};

// The lookups a container keeps: slots chosen by the address of the name asked for (the menus
// ask with the same literal texts every time), each holding that name's text, the child found (null:
// none) and the container's shape when it was found. A slot answers only a name of the same text
// at the same shape; names of 32 bytes or more are not kept.
struct CPropertyNode::LookupMemo {
  static constexpr size_t kSlots = 32;
  static constexpr size_t kKeyBytes = 32;
  struct Slot {
    uint64_t shape = ~uint64_t{0};  // no shape: the slot is free
    const char* asked = nullptr;
    const CPropertyNode* child = nullptr;
    char key[kKeyBytes] = {};
  };
  Slot slots[kSlots];

  Slot& For(const char* name) {
    const auto at = reinterpret_cast<uintptr_t>(name);
    return slots[(at ^ at >> 5 ^ at >> 10) % kSlots];
  }
  static bool Keep(Slot* slot, uint64_t shape, const char* name, const CPropertyNode* child) {
    const size_t length = strnlen(name, kKeyBytes);
    if (length >= kKeyBytes) return false;
    std::memcpy(slot->key, name, length + 1);
    slot->shape = shape;
    slot->asked = name;
    slot->child = child;
    return true;
  }
};

namespace {
uint64_t gPropertyTreeChanges = 0;
}  // namespace

uint64_t fnPropertyTreeChanges() { return gPropertyTreeChanges; }

void CPropertyNode::Reshaped() {
  ++shape;
  ++gPropertyTreeChanges;
}

// Every field starts cleared (type EMPTY; the name and text by their first byte, as nothing
// reads past the NUL), then Set gives the content.
CPropertyNode::CPropertyNode(PropertyNodeType type, const char* name, int32_t number) {
  this->name[0] = str[0] = '\0';
  Set(type, name, number, nullptr);
}

CPropertyNode::CPropertyNode(PropertyNodeType type, const char* name, const char* string) {
  this->name[0] = str[0] = '\0';
  Set(type, name, 0, string);
}

void CPropertyNode::DropIndex() const {
  delete index;
  index = nullptr;
}

CPropertyNode::~CPropertyNode() {
  FreeChildren();
  delete memo;
}

void CPropertyNode::MakeEmpty() {
  type = Type::EMPTY;
  name[0] = '\0';
  str[0] = '\0';
  value = 0;
}

bool CPropertyNode::Set(PropertyNodeType newType, const char* newName, int32_t number, const char* string) {
  ++gPropertyTreeChanges;
  FreeChildren();
  if (parent != nullptr) {
    // The node's name may change: its container's index no longer holds, and two children of
    // the container may come to share a name.
    parent->DropIndex();
    parent->Reshaped();
    parent->childRenamed = true;
  }
  if (!IsKnownType(newType) || newType == Type::EMPTY || !FitsName(newName) ||
      (newType == Type::PROPERTY && string == nullptr)) {
    MakeEmpty();
    return false;
  }
  type = newType;
  StoreText(name, newName);
  value = (newType == Type::OBJECT || newType == Type::VALUE) ? number : 0;
  if (newType == Type::PROPERTY) {
    StoreText(str, string);
  } else {
    str[0] = '\0';
  }
  return true;
}

void CPropertyNode::FreeChildren() {
  DropIndex();
  Reshaped();
  cursor = nullptr;
  childRenamed = false;
  lastChild = nullptr;
  CPropertyNode* pending = firstChild;
  firstChild = nullptr;
  if (type == Type::CONTAINER) value = 0;
  while (pending != nullptr) {
    CPropertyNode* node = pending;
    pending = node->next;
    if (node->firstChild != nullptr) {
      // The node's children go to the front of the pending list, so no deletion recurses.
      CPropertyNode* last = node->firstChild;
      while (last->next != nullptr) last = last->next;
      last->next = pending;
      pending = node->firstChild;
      node->firstChild = nullptr;
    }
    delete node;
  }
}

const CPropertyNode* CPropertyNode::Lookup(const char* childName) const {
  if (childName == nullptr) return nullptr;
  // Lookups are kept once a few have come in a row with the children unchanged (a file being
  // loaded changes them between its lookups).
  constexpr uint32_t kSteadyLookups = 3;
  if (lookupShape != shape) {
    lookupShape = shape;
    steadyLookups = 0;
  } else if (memo == nullptr && ++steadyLookups >= kSteadyLookups && type == Type::CONTAINER) {
    memo = new (std::nothrow) LookupMemo;
  }
  LookupMemo::Slot* slot = nullptr;
  if (memo != nullptr) {
    slot = &memo->For(childName);
    if (slot->shape == shape && slot->asked == childName && std::strcmp(slot->key, childName) == 0) return slot->child;
  }
  const CPropertyNode* child = Search(childName);
  if (slot != nullptr) LookupMemo::Keep(slot, shape, childName, child);
  return child;
}

const CPropertyNode* CPropertyNode::Search(const char* childName) const {
  if (index == nullptr && value >= kIndexedChildren && type == Type::CONTAINER) {
    index = new (std::nothrow) ChildIndex;
    // In list order, so that a name held twice maps to its first child.
    for (CPropertyNode* child = firstChild; child != nullptr && index != nullptr; child = child->next) {
      if (!index->Add(child)) DropIndex();
    }
  }
  if (index != nullptr) return index->Find(childName);
  for (const CPropertyNode* child = firstChild; child != nullptr; child = child->next) {
    if (std::strcmp(child->name, childName) == 0) return child;
  }
  return nullptr;
}

const CPropertyNode* CPropertyNode::ChildAt(int32_t i) const {
  if (type != Type::CONTAINER || i < 0) return nullptr;
  const CPropertyNode* child = firstChild;
  int32_t at = 0;
  if (cursor != nullptr && cursorAt <= i) {
    child = cursor;
    at = cursorAt;
  }
  for (; child != nullptr && at < i; ++at) child = child->next;
  if (child != nullptr) {
    cursor = child;
    cursorAt = i;
  }
  return child;
}

bool CPropertyNode::Contains(const CPropertyNode* node) const {
  for (; node != nullptr; node = node->parent) {
    if (node == this) return true;
  }
  return false;
}

bool CPropertyNode::AppendNew(PropertyNodeType childType, const char* childName, int32_t number, const char* string) {
  if (type != Type::CONTAINER || !FitsName(childName)) return false;
  CPropertyNode* node = childType == Type::PROPERTY ? new (std::nothrow) CPropertyNode(childType, childName, string)
                                                    : new (std::nothrow) CPropertyNode(childType, childName, number);
  if (node == nullptr) return false;
  node->parent = this;
  if (firstChild == nullptr) {
    firstChild = node;
    node->back = this;
  } else {
    lastChild->next = node;
    node->back = lastChild;
  }
  lastChild = node;
  ++value;
  Reshaped();
  if (index != nullptr) {
    // The name is new here (every caller looked it up first). Without room the index goes and is
    // made again when next needed.
    if (!index->Add(node)) DropIndex();
  }
  return true;
}

bool CPropertyNode::AddChild(PropertyNodeType childType, const char* childName, int32_t number) {
  if (childName == nullptr) return false;
  if (CPropertyNode* existing = const_cast<CPropertyNode*>(Lookup(childName))) {
    switch (childType) {
      case Type::CONTAINER: return true;
      case Type::OBJECT:
        if (existing->type == Type::OBJECT || existing->type == Type::VALUE) {
          const int32_t sum = BoundedSum(existing->value, number);
          if (sum != existing->value) ++gPropertyTreeChanges;
          existing->value = sum;
          return true;
        }
        // A container's number is its child count and must not change; a text holds no number.
        return existing->type != Type::CONTAINER;
      default: return false;
    }
  }
  if (!IsKnownType(childType) || childType == Type::PROPERTY || childType == Type::EMPTY) {
    return false;
  }
  return AppendNew(childType, childName, number, nullptr);
}

bool CPropertyNode::AddChildString(PropertyNodeType childType, const char* childName, const char* string) {
  if (childType != Type::PROPERTY || string == nullptr || Lookup(childName) != nullptr) {
    return false;
  }
  return AppendNew(Type::PROPERTY, childName, 0, string);
}

bool CPropertyNode::SetInt(int32_t n) {
  if (type != Type::OBJECT && type != Type::VALUE) return false;
  if (value != n) ++gPropertyTreeChanges;
  value = n;
  return true;
}

bool CPropertyNode::SetString(const char* s) {
  if (type != Type::PROPERTY || s == nullptr) return false;
  const size_t length = dbcs::CutLength(std::string_view(s, strnlen(s, kPropertyTextSize)), kPropertyTextSize - 1);
  if (std::strncmp(str, s, length) != 0 || str[length] != '\0') ++gPropertyTreeChanges;
  StoreText(str, s);
  return true;
}

bool CPropertyNode::SetChildInt(const char* childName, int32_t n) {
  CPropertyNode* child = const_cast<CPropertyNode*>(Lookup(childName));
  return child != nullptr && child->SetInt(n);
}

bool CPropertyNode::SetChildString(const char* childName, const char* s) {
  CPropertyNode* child = const_cast<CPropertyNode*>(Lookup(childName));
  return child != nullptr && child->SetString(s);
}

bool CPropertyNode::FindChild(const char* childName, CPropertyNode** out) {
  if (out == nullptr) return false;
  const CPropertyNode* child = Lookup(childName);
  if (child == nullptr) return false;
  *out = const_cast<CPropertyNode*>(child);
  return true;
}

bool CPropertyNode::HasChild(const char* childName) const { return Lookup(childName) != nullptr; }

bool CPropertyNode::GetChild(int32_t i, CPropertyNode** out) {
  if (out == nullptr) return false;
  const CPropertyNode* child = ChildAt(i);
  if (child == nullptr) return false;
  *out = const_cast<CPropertyNode*>(child);
  return true;
}

bool CPropertyNode::GetParent(CPropertyNode** out) {
  if (out == nullptr || parent == nullptr) return false;
  *out = parent;
  return true;
}

bool CPropertyNode::GetName(char* buffer, size_t size) const { return CopyOut(name, buffer, size); }

bool CPropertyNode::GetChildName(int32_t i, char* buffer, size_t size) const {
  const CPropertyNode* child = ChildAt(i);
  return child != nullptr && child->GetName(buffer, size);
}

PropertyNodeType CPropertyNode::GetType() const { return type; }

PropertyNodeType CPropertyNode::GetChildType(const char* childName) const {
  const CPropertyNode* child = Lookup(childName);
  return child != nullptr ? child->type : Type::EMPTY;
}

int32_t CPropertyNode::GetInt() const {
  switch (type) {
    case Type::OBJECT:
    case Type::VALUE:
    case Type::CONTAINER: return value;
    default: return 0;
  }
}

bool CPropertyNode::GetChildInt(const char* childName, int32_t* out) const {
  const CPropertyNode* child = Lookup(childName);
  if (out == nullptr || child == nullptr) return false;
  *out = child->GetInt();
  return true;
}

bool CPropertyNode::GetString(char* buffer, size_t size) const {
  return type == Type::PROPERTY && CopyOut(str, buffer, size);
}

bool CPropertyNode::GetChildString(const char* childName, char* buffer, size_t size) const {
  const CPropertyNode* child = Lookup(childName);
  return child != nullptr && child->GetString(buffer, size);
}

bool CPropertyNode::StringEquals(const char* text) const {
  return type == Type::PROPERTY && text != nullptr && std::strcmp(str, text) == 0;
}

bool CPropertyNode::ChildStringEquals(const char* childName, const char* text) const {
  const CPropertyNode* child = Lookup(childName);
  return child != nullptr && child->StringEquals(text);
}

bool CPropertyNode::RemoveChild(const char* childName) {
  CPropertyNode* child = const_cast<CPropertyNode*>(Lookup(childName));
  if (child == nullptr) return false;
  if (index != nullptr) {
    // After a rename a later child may hold the same name: the index is made again then.
    if (childRenamed) {
      DropIndex();
    } else {
      index->Remove(child);
    }
  }
  cursor = nullptr;
  if (lastChild == child) lastChild = child->back == this ? nullptr : child->back;
  if (firstChild == child) {
    firstChild = child->next;
  } else {
    child->back->next = child->next;
  }
  if (child->next != nullptr) child->next->back = child->back;
  child->next = nullptr;
  child->back = nullptr;
  child->parent = nullptr;
  --value;
  Reshaped();
  delete child;
  return true;
}

bool CPropertyNode::Clear() {
  if (type != Type::CONTAINER) return false;
  FreeChildren();
  return true;
}

bool CPropertyNode::MergeFrom(const CPropertyNode* other) {
  if (other == nullptr || type != Type::CONTAINER || other->type != Type::CONTAINER) return false;
  if (Contains(other) || other->Contains(this)) {
    // Merging a tree into a part of itself would change it while it is read: merge a copy.
    CPropertyNode snapshot(Type::CONTAINER, "", 0);
    if (!snapshot.MergeFrom(other)) return false;
    return MergeFrom(&snapshot);
  }
  for (const CPropertyNode* child = other->firstChild; child != nullptr; child = child->next) {
    switch (child->type) {
      case Type::CONTAINER: {
        if (!AddChild(Type::CONTAINER, child->name, 0)) return false;
        // A child of that name that is no container refuses the merge; the others go on.
        const_cast<CPropertyNode*>(Lookup(child->name))->MergeFrom(child);
        break;
      }
      case Type::OBJECT:
      case Type::VALUE: AddChild(child->type, child->name, child->value); break;
      case Type::PROPERTY: AddChildString(Type::PROPERTY, child->name, child->str); break;
      default: break;
    }
  }
  return true;
}

bool CPropertyNode::CopyFrom(const CPropertyNode* other) {
  if (other == nullptr || type != Type::CONTAINER || other->type != Type::CONTAINER) return false;
  if (other == this) return true;
  if (Contains(other)) {
    // Clearing would delete `other`: copy it aside first.
    CPropertyNode snapshot(Type::CONTAINER, "", 0);
    if (!snapshot.MergeFrom(other)) return false;
    Clear();
    return MergeFrom(&snapshot);
  }
  Clear();
  return MergeFrom(other);
}
