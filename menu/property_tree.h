// The property tree: named nodes that hold a number, a counted number, a text, or a group of
// child nodes. Every configuration file lives in memory as such a tree (LoadFile reads the
// tagged-text format, see tagged_text.h), and so does much run-time state: the menus keep every
// widget's state in one, the shop its stock and baskets.
//
// Children of a container form a singly linked list in insertion order (file order). Names are
// compared byte for byte (case-sensitive, no trimming); a lookup finds the first child of the
// name in list order. Names and texts are fixed 1024-byte fields: at most 1023 bytes and a NUL.
// A name longer than that is refused; a longer text is cut to 1023 bytes, never inside a
// two-byte character.
//
// A container of a few children is searched along its list. From kIndexedChildren children on it
// keeps a hash index of its children's names beside the list, so that a file of many keys in one
// block loads in linear time (a walk over the list would touch every 2 KiB node per key); the
// container also knows its last child, so an append does not walk the list.
//
// A container that is asked for names again and again while its children stay as they are (the
// menus read the same keys of every widget on every frame) keeps the answers: a small table of the
// names asked for lately and the child found for each (or none), good until a child is added,
// removed or renamed. A lookup found there searches nothing.
//
// Every operation reports misuse (null arguments, the wrong node type, a missing child, an index
// out of range) by a false result and then leaves the tree unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class PropertyNodeType : int32_t {
  OBJECT = 0,     // a counted thing: adding the same key again adds up its number
  VALUE = 1,      // a number: a second add of the same key is refused
  PROPERTY = 2,   // a text
  CONTAINER = 3,  // a named group of child nodes; its number is the child count
  EMPTY = 4,      // no content (construction failed, or cleared)
};

// Size of the name and text fields, the NUL included. Callers of the getters that copy a name
// or a text out without giving a size pass buffers of at least this many bytes.
constexpr size_t kPropertyTextSize = 1024;

class CPropertyNode {
 public:
  // Both clear every field (type EMPTY) and then call Set.
  CPropertyNode(PropertyNodeType type, const char* name, int32_t number);
  CPropertyNode(PropertyNodeType type, const char* name, const char* string);
  // Deletes the node's whole subtree. Delete only roots; a child leaves through RemoveChild.
  ~CPropertyNode();
  CPropertyNode(const CPropertyNode&) = delete;
  CPropertyNode& operator=(const CPropertyNode&) = delete;

  // Gives the node a new content. The node becomes EMPTY (empty name and text) with a false
  // result when the type is EMPTY or unknown, the name is null or longer than 1023 bytes, or the
  // type is PROPERTY without a string. Otherwise it takes type and name; the number is kept for
  // OBJECT and VALUE (0 for the others), the string for PROPERTY (empty for the others). A node
  // that held children loses them, so a container always counts its own list.
  bool Set(PropertyNodeType type, const char* name, int32_t number, const char* string);
  // Deletes every child with its subtree (without recursion, however deep the tree).
  void FreeChildren();

  // Reads a tagged-text file (a data name, see platform/files.h) into this container.
  // False for a null name or a node that is no container: the node is left as it was. Otherwise
  // the container is cleared first; false when the file cannot be opened or read, and the
  // container is then empty. A file that could be read always loads (true): a damaged or
  // truncated file keeps every block read before the damage and adds nothing else.
  bool LoadFile(const char* fileName);

  // Adding, on a container. When the named child exists: a CONTAINER add reuses it (whatever its
  // type) and succeeds; an OBJECT add adds the number to an existing OBJECT or VALUE (bounded to
  // the 32-bit range), succeeds without change on a text or empty child and fails on a
  // container child (its number is its child count); a VALUE add fails. When it does not exist,
  // the add fails for PROPERTY, EMPTY, a null or over-long name, or when this node is no
  // container; otherwise the new node goes to the end of the list. A failed allocation fails.
  bool AddChild(PropertyNodeType type, const char* name, int32_t number);
  // Appends a PROPERTY child: type PROPERTY only, on a container, name and string non-null and
  // the name not yet present (the first definition wins).
  bool AddChildString(PropertyNodeType type, const char* name, const char* string);

  // Setters never create a child. SetInt: OBJECT or VALUE only. SetString: PROPERTY only.
  bool SetInt(int32_t n);
  bool SetString(const char* s);
  bool SetChildInt(const char* name, int32_t n);
  bool SetChildString(const char* name, const char* s);

  // The first child whose name equals `name` byte for byte.
  bool FindChild(const char* name, CPropertyNode** out);
  // The same for reading: the child, or null.
  const CPropertyNode* Child(const char* name) const { return Lookup(name); }
  bool HasChild(const char* name) const;
  // The i-th child (0-based, insertion order) of a container. Walking the children by rising i
  // takes one step each: the container remembers the last child it handed out.
  bool GetChild(int32_t i, CPropertyNode** out);
  // False at a root.
  bool GetParent(CPropertyNode** out);

  // The copy-out getters write a NUL-terminated text into `buffer` of `size` bytes. When the text
  // does not fit, the buffer gets it cut at a character boundary and the result is false.
  bool GetName(char* buffer, size_t size = kPropertyTextSize) const;
  bool GetChildName(int32_t i, char* buffer, size_t size = kPropertyTextSize) const;
  PropertyNodeType GetType() const;
  // EMPTY when the name is null or no child has it.
  PropertyNodeType GetChildType(const char* name) const;
  // The number of an OBJECT or VALUE, the child count of a CONTAINER, 0 for PROPERTY and EMPTY.
  int32_t GetInt() const;
  // GetInt of the named child (a container child gives its child count).
  bool GetChildInt(const char* name, int32_t* out) const;
  bool GetString(char* buffer, size_t size = kPropertyTextSize) const;  // PROPERTY only
  bool GetChildString(const char* name, char* buffer, size_t size = kPropertyTextSize) const;
  // PROPERTY whose text equals `text` exactly.
  bool StringEquals(const char* text) const;
  bool ChildStringEquals(const char* name, const char* text) const;

  // Unlinks the first child of that name and deletes it with its subtree.
  bool RemoveChild(const char* name);
  // On a container: removes every child. False for any other type.
  bool Clear();
  // Both containers. For each child of `other` in order: a CONTAINER is added (AddChild) and then
  // merged into this node's child of that name (when that fails the merge stops with false, and
  // what was merged stays); OBJECT numbers of equal keys add up; an existing VALUE or PROPERTY
  // keeps its own content; EMPTY children are skipped. Trees that overlap (one inside the other)
  // are merged from a copy of `other` taken first.
  bool MergeFrom(const CPropertyNode* other);
  // Both containers: Clear, then MergeFrom(other). Copying a node onto itself changes nothing.
  bool CopyFrom(const CPropertyNode* other);

 private:
  const CPropertyNode* Lookup(const char* childName) const;
  const CPropertyNode* ChildAt(int32_t i) const;
  bool Contains(const CPropertyNode* node) const;  // node is this one or lies below it
  void MakeEmpty();
  // Allocates a node and appends it to this container's list.
  bool AppendNew(PropertyNodeType childType, const char* childName, int32_t number, const char* string);
  const CPropertyNode* Search(const char* childName) const;
  struct ChildIndex;
  static constexpr int32_t kIndexedChildren = 8;
  void DropIndex() const;
  struct LookupMemo;
  // The children or their names changed: the lookups kept are no longer good.
  void Reshaped();

  CPropertyNode* next = nullptr;  // next sibling, null for the last child
  CPropertyNode* back = nullptr;  // previous sibling; the container for a first child; null for a root
  char name[kPropertyTextSize];   // cleared by its first byte: nothing reads past the NUL
  PropertyNodeType type = PropertyNodeType::EMPTY;
  int32_t value = 0;            // OBJECT/VALUE number, CONTAINER child count, 0 otherwise
  char str[kPropertyTextSize];  // PROPERTY text, empty otherwise; cleared as the name
  CPropertyNode* firstChild = nullptr;
  CPropertyNode* parent = nullptr;  // the container holding this node; null for a root
  // Beside the fields above: the last child (null when none), the name index of a container of
  // kIndexedChildren or more children (made when first needed), and whether a child was renamed
  // (by Set) since the children were last cleared, after which two children may share a name.
  CPropertyNode* lastChild = nullptr;
  mutable ChildIndex* index = nullptr;
  // The child ChildAt found last and its position (null: none); forgotten when a child leaves.
  mutable const CPropertyNode* cursor = nullptr;
  mutable int32_t cursorAt = 0;
  // The lookups kept (made once lookups repeat at one shape), the count of changes to the
  // children and their names, and how many lookups in a row found it unchanged.
  mutable LookupMemo* memo = nullptr;
  uint64_t shape = 0;
  mutable uint64_t lookupShape = 0;
  mutable uint32_t steadyLookups = 0;
  bool childRenamed = false;
};

// How many times any property tree has changed so far: a node made, renamed, emptied, added,
// removed or given another number or text (setting the number or text a node already holds is
// no change). Equal counts before and after some work mean that it changed no tree.
uint64_t fnPropertyTreeChanges();

// Two-byte text (GB2312 or Big5): a byte of 0x80 or more leads a two-byte character, so its
// trail byte, which in Big5 may look like ASCII, is never taken for a character of its own.
// A lead byte followed by a line end or by nothing stands alone.
namespace dbcs {

// The length (1 or 2) of the character that starts at `at` (< text.size()).
size_t CharLength(std::string_view text, size_t at);
// The longest prefix of `text` of at most `limit` bytes that ends on a character boundary.
size_t CutLength(std::string_view text, size_t limit);
// The first occurrence of `needle` at or after `from` that starts on a character boundary
// (`from` must be one), or npos.
size_t Find(std::string_view text, size_t from, std::string_view needle);

}  // namespace dbcs
