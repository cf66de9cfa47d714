// The battle save file save\slgNN.sav as a record, and its fields in file order: one list that the
// save and the load walk, and the save tools too, which name every field.
//
//   u32 total length (this field included), u32 version 0x1234, i32 pace, music volume, effect
//   volume, small map shown (1 or 0), i32 n; n bag stacks {string key name, i32 count, i32 mark};
//   i32 money; 7 member blocks {string alias, string image name, string job name, 16 i32 (LEVEL,
//   HP, MP, MAXHP and MAXMP without the equipment's bonus, AT, DF, MDF, EXP, ACT, LK, MX, DFODDS,
//   MDFODDS, next-level EXP, job changes), i32 k, k skill key names, 8 slots: u32 0 when empty,
//   else {string key name, i32 mark}}.
//
// All little-endian. A string is a u32 length and that many bytes without a NUL, at most 255 when
// the game reads it. A count below 0 reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bytes/byte_cursor.h"

inline constexpr uint32_t kSlgSaveVersion = 0x1234;
inline constexpr uint32_t kSlgSaveStringLimit = 255;
// The total length is a u32: no file of the format is longer.
inline constexpr size_t kSlgSaveFileLimit = UINT32_MAX;
inline constexpr size_t kSlgSaveMembers = 7;

struct SlgSaveSlot {
  std::string name;  // empty: an empty slot, stored as a single zero word
  int32_t mark = 0;
};

struct SlgSaveStack {
  std::string name;
  int32_t count = 0;
  int32_t mark = 0;
};

struct SlgSaveMember {
  static constexpr size_t kValues = 16;
  static constexpr size_t kSlots = 8;
  std::string alias;
  std::string image;
  std::string job;
  int32_t values[kValues] = {};
  std::vector<std::string> skills;
  SlgSaveSlot slots[kSlots];
};

struct SlgSaveRecord {
  uint32_t length = 0;
  uint32_t version = kSlgSaveVersion;
  int32_t pace = 0;
  int32_t music = 0;
  int32_t sound = 0;
  int32_t smallMap = 0;
  std::vector<SlgSaveStack> stacks;
  int32_t money = 0;
  std::vector<SlgSaveMember> members;  // a reader sets kSlgSaveMembers before the body is read
};

// The field lists take a visitor `v` that offers:
//   bool Reading() const           the fields are read: a list grows from its stored count
//   bool Ok() const                false once a read failed: no list grows further
//   void Word(const char* name, uint32_t& value), and the same for int32_t
//   void String(const char* name, std::string& text)
//   void Enter(const char* name, size_t index), Leave()   the fields between belong to name[index]
// A field's name is relative to the entered ones; a null name is the entered field itself.

namespace slg_save_detail {

// A stored count, then that many items.
template <class V, class T, class Each>
void List(V& v, const char* count, const char* item, std::vector<T>& list, Each each) {
  int32_t n = static_cast<int32_t>(list.size());
  v.Word(count, n);
  if (v.Reading()) list.clear();
  for (int32_t i = 0; i < n && v.Ok(); ++i) {
    if (v.Reading()) list.emplace_back();
    v.Enter(item, static_cast<size_t>(i));
    each(list[static_cast<size_t>(i)]);
    v.Leave();
  }
}

}  // namespace slg_save_detail

// The length field, which the game checks against the file's size before it reads on.
template <class V>
void fnVisitSlgSaveLength(V& v, SlgSaveRecord& s) {
  v.Word("length", s.length);
}

// Every field after the length.
template <class V>
void fnVisitSlgSaveBody(V& v, SlgSaveRecord& s) {
  using slg_save_detail::List;
  v.Word("version", s.version);
  v.Word("pace", s.pace);
  v.Word("music", s.music);
  v.Word("sound", s.sound);
  v.Word("small_map", s.smallMap);
  List(v, "stacks", "stack", s.stacks, [&](SlgSaveStack& e) {
    v.String("name", e.name);
    v.Word("count", e.count);
    v.Word("mark", e.mark);
  });
  v.Word("money", s.money);
  for (size_t m = 0; m < s.members.size() && v.Ok(); ++m) {
    SlgSaveMember& member = s.members[m];
    v.Enter("member", m);
    v.String("alias", member.alias);
    v.String("image", member.image);
    v.String("job", member.job);
    for (size_t k = 0; k < SlgSaveMember::kValues; ++k) {
      v.Enter("value", k);
      v.Word(nullptr, member.values[k]);
      v.Leave();
    }
    List(v, "skills", "skill", member.skills, [&](std::string& name) { v.String(nullptr, name); });
    for (size_t k = 0; k < SlgSaveMember::kSlots; ++k) {
      SlgSaveSlot& slot = member.slots[k];
      v.Enter("slot", k);
      if (!v.Reading() && slot.name.empty()) {
        uint32_t none = 0;
        v.Word(nullptr, none);
      } else {
        v.String(nullptr, slot.name);
        if (!slot.name.empty()) v.Word("mark", slot.mark);
      }
      v.Leave();
    }
    v.Leave();
  }
}

template <class V>
void fnVisitSlgSave(V& v, SlgSaveRecord& s) {
  fnVisitSlgSaveLength(v, s);
  fnVisitSlgSaveBody(v, s);
}

// The plain visitors: fields read from a byte reader (strings at most `limit` bytes) or written to
// a byte writer; names are not kept.
class SlgSaveReader {
 public:
  SlgSaveReader(ByteReader& in, uint32_t limit) : in_(in), limit_(limit) {}
  bool Reading() const { return true; }
  bool Ok() const { return in_.Ok(); }
  void Word(const char*, uint32_t& v) { v = in_.U32(); }
  void Word(const char*, int32_t& v) { v = in_.I32(); }
  void String(const char*, std::string& s) { s = in_.String(limit_); }
  void Enter(const char*, size_t) {}
  void Leave() {}

 private:
  ByteReader& in_;
  uint32_t limit_;
};

class SlgSaveWriter {
 public:
  explicit SlgSaveWriter(ByteWriter& out) : out_(out) {}
  bool Reading() const { return false; }
  bool Ok() const { return out_.Ok(); }
  void Word(const char*, uint32_t& v) { out_.U32(v); }
  void Word(const char*, int32_t& v) { out_.I32(v); }
  void String(const char*, std::string& s) { out_.String(s); }
  void Enter(const char*, size_t) {}
  void Leave() {}

 private:
  ByteWriter& out_;
};
