#include "tools/saves/battle_save_writer.h"

#include <cstdio>
#include <cstdlib>

namespace save_writers {

namespace {

class Out {
 public:
  explicit Out(BattleSaveFile* file) : f_(file) {}
  void U32(const std::string& name, uint32_t v) {
    f_->fields[name] = Field{f_->bytes.size(), 4};
    for (int i = 0; i < 4; ++i) f_->bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(const std::string& name, int32_t v) { U32(name, static_cast<uint32_t>(v)); }
  void String(const std::string& name, const std::string& text) {
    U32(name, static_cast<uint32_t>(text.size()));
    f_->fields[name + ".text"] = Field{f_->bytes.size(), text.size()};
    f_->bytes.insert(f_->bytes.end(), text.begin(), text.end());
  }

 private:
  BattleSaveFile* f_;
};

class In {
 public:
  explicit In(const std::vector<uint8_t>& b) : b_(b) {}
  bool U32(uint32_t* v) {
    if (b_.size() - at_ < 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) *v |= static_cast<uint32_t>(b_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }
  bool I32(int32_t* v) {
    uint32_t u = 0;
    if (!U32(&u)) return false;
    *v = static_cast<int32_t>(u);
    return true;
  }
  bool String(std::string* s) {
    uint32_t n = 0;
    if (!U32(&n) || b_.size() - at_ < n) return false;
    s->assign(b_.begin() + static_cast<std::ptrdiff_t>(at_), b_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == b_.size(); }

 private:
  const std::vector<uint8_t>& b_;
  size_t at_ = 0;
};

std::string Index(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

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

void BattleSaveFile::CutBefore(const std::string& name) { Truncate(At(name).offset); }

void BattleSaveFile::Truncate(size_t size) {
  if (size < bytes.size()) bytes.resize(size);
  for (auto it = fields.begin(); it != fields.end();) {
    it = it->second.offset + it->second.size > bytes.size() ? fields.erase(it) : std::next(it);
  }
}

void BattleSaveFile::FixLength() {
  if (Has("length")) Set("length", static_cast<uint32_t>(bytes.size()));
}

BattleSaveFile WriteBattleSave(const BattleSave& save) {
  BattleSaveFile file;
  Out out(&file);
  out.U32("length", 0);
  out.U32("version", save.version);
  out.I32("pace", save.pace);
  out.I32("music", save.music);
  out.I32("sound", save.sound);
  out.I32("small_map", save.smallMap);
  out.I32("stacks", static_cast<int32_t>(save.stacks.size()));
  for (size_t i = 0; i < save.stacks.size(); ++i) {
    const std::string base = Index("stack", i);
    out.String(base + ".name", save.stacks[i].name);
    out.I32(base + ".count", save.stacks[i].count);
    out.I32(base + ".mark", save.stacks[i].mark);
  }
  out.I32("money", save.money);
  for (size_t m = 0; m < save.members.size(); ++m) {
    const BattleSaveMember& member = save.members[m];
    const std::string base = Index("member", m);
    out.String(base + ".alias", member.alias);
    out.String(base + ".image", member.image);
    out.String(base + ".job", member.job);
    for (size_t k = 0; k < 16; ++k) out.I32(Index(base + ".value", k), member.values[k]);
    out.I32(base + ".skills", static_cast<int32_t>(member.skills.size()));
    for (size_t j = 0; j < member.skills.size(); ++j) out.String(Index(base + ".skill", j), member.skills[j]);
    for (size_t s = 0; s < 8; ++s) {
      const std::string slot = Index(base + ".slot", s);
      if (member.slots[s].name.empty()) {
        out.U32(slot, 0);
        continue;
      }
      out.String(slot, member.slots[s].name);
      out.I32(slot + ".mark", member.slots[s].mark);
    }
  }
  file.FixLength();
  return file;
}

bool ReadBattleSave(const std::vector<uint8_t>& bytes, BattleSave* save) {
  In in(bytes);
  uint32_t length = 0;
  int32_t stacks = 0;
  if (!in.U32(&length) || !in.U32(&save->version) || !in.I32(&save->pace) || !in.I32(&save->music) ||
      !in.I32(&save->sound) || !in.I32(&save->smallMap) || !in.I32(&stacks) || stacks < 0) {
    return false;
  }
  save->stacks.clear();
  for (int32_t i = 0; i < stacks; ++i) {
    BattleSaveStack s;
    if (!in.String(&s.name) || !in.I32(&s.count) || !in.I32(&s.mark)) return false;
    save->stacks.push_back(s);
  }
  if (!in.I32(&save->money)) return false;
  save->members.assign(7, BattleSaveMember());
  for (BattleSaveMember& m : save->members) {
    if (!in.String(&m.alias) || !in.String(&m.image) || !in.String(&m.job)) return false;
    for (int32_t& v : m.values) {
      if (!in.I32(&v)) return false;
    }
    int32_t k = 0;
    if (!in.I32(&k) || k < 0) return false;
    m.skills.assign(static_cast<size_t>(k), std::string());
    for (std::string& s : m.skills) {
      if (!in.String(&s)) return false;
    }
    for (BattleSaveSlot& slot : m.slots) {
      if (!in.String(&slot.name)) return false;
      if (!slot.name.empty() && !in.I32(&slot.mark)) return false;
    }
  }
  return in.AtEnd();
}

}  // namespace save_writers
