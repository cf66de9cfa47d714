/*
 * Writes a battle save by walking the shared field list with a writer that records each field's
 * offset and size under a name. The resulting bytes and field map go together: edits look a field
 * up by name, and a cut also removes the map entries it breaks. Reading walks the same list with a
 * reader, so both directions follow one field order.
 */
#include "tools/saves/battle_save_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace save_writers {

namespace {

// Writes the fields, keeping each one's place under its name.
class NamingWriter {
 public:
  explicit NamingWriter(BattleSaveFile* file) : f_(file), out_(&file->bytes) {}
  bool Reading() const { return false; }
  bool Ok() const { return true; }
  void Word(const char* name, uint32_t& v) {
    // Place must come before the write, because it takes the current end of the bytes as the
    // field's offset.
    Place(Name(name), 4);
    out_.U32(v);
  }
  void Word(const char* name, int32_t& v) {
    Place(Name(name), 4);
    out_.I32(v);
  }
  void String(const char* name, std::string& text) {
    const std::string field = Name(name);
    Place(field, 4);
    // The text starts 4 bytes on, past its length word, which has not been written yet.
    f_->fields[field + ".text"] = Field{f_->bytes.size() + 4, text.size()};
    out_.String(text);
  }
  // Each scope holds the full path: slot 1 entered inside member[2] is pushed as
  // member[2].slot[1], so Name needs only the last entry.
  void Enter(const char* name, size_t index) { scopes_.push_back(Name(name) + "[" + std::to_string(index) + "]"); }
  void Leave() { scopes_.pop_back(); }

 private:
  std::string Name(const char* name) const {
    if (scopes_.empty()) return name != nullptr ? name : "";
    // A null name stands for the scope itself, as for a list element that has no field name of its
    // own.
    return name != nullptr ? scopes_.back() + "." + name : scopes_.back();
  }
  void Place(const std::string& name, size_t size) { f_->fields[name] = Field{f_->bytes.size(), size}; }

  BattleSaveFile* f_;
  ByteWriter out_;
  std::vector<std::string> scopes_;
};

}  // namespace

const Field& BattleSaveFile::At(const std::string& name) const {
  auto found = fields.find(name);
  if (found == fields.end()) {
    std::fprintf(stderr, "battle save: no field %s\n", name.c_str());
    std::abort();
  }
  return found->second;
}

void BattleSaveFile::Set(const std::string& name, uint32_t value) {
  const Field& f = At(name);
  for (size_t i = 0; i < 4 && i < f.size; ++i) bytes[f.offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t BattleSaveFile::Get(const std::string& name) const {
  const Field& f = At(name);
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && i < f.size; ++i) v |= static_cast<uint32_t>(bytes[f.offset + i]) << (8 * i);
  return v;
}

// The offset is passed by value, so it stays good when Truncate erases the entry it came from.
void BattleSaveFile::CutBefore(const std::string& name) { Truncate(At(name).offset); }

void BattleSaveFile::Truncate(size_t size) {
  if (size < bytes.size()) bytes.resize(size);
  for (auto it = fields.begin(); it != fields.end();) {
    // A field goes if any part of it is lost: after a cut to 10 bytes, one at offset 8 of size 4
    // ends at 12 and is erased.
    it = it->second.offset + it->second.size > bytes.size() ? fields.erase(it) : std::next(it);
  }
}

void BattleSaveFile::FixLength() {
  // A cut may have removed the length field itself, and Set would then abort.
  if (Has("length")) Set("length", static_cast<uint32_t>(bytes.size()));
}

BattleSaveFile WriteBattleSave(const BattleSave& save) {
  BattleSaveFile file;
  NamingWriter out(&file);
  SlgSaveRecord record = save;
  // The size is not known until the walk ends, so a zero holds the place and FixLength overwrites
  // it.
  record.length = 0;
  fnVisitSlgSave(out, record);
  file.FixLength();
  return file;
}

bool ReadBattleSave(const std::vector<uint8_t>& bytes, BattleSave* save) {
  ByteReader in(bytes);
  SlgSaveReader fields(in, UINT32_MAX);
  save->members.assign(kSlgSaveMembers, BattleSaveMember());
  fnVisitSlgSave(fields, *save);
  // Bytes left over after the last field make the result false.
  return in.AtEnd();
}

}  // namespace save_writers
