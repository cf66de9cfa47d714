// Field tables of the saved records.
#include "tools/saves/save_fields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace save_writers {

namespace {

// The view state in field order, with each field's size.
const std::vector<std::pair<std::string, size_t>> kConfigFields = {
    {"nBattleLost", 4},  {"szMapFile", 64},    {"szMgfFile", 64},      {"szMacroName", 64},   {"nLossMark1", 4},
    {"bCameraOn", 4},    {"szReturnName", 64}, {"szScenePosFile", 64}, {"szReturnMacro", 64}, {"nLossMark2", 4},
    {"nSceneX", 4},      {"nSceneY", 4},       {"bSceneReady", 4},     {"bHarder", 4},        {"nMapMode", 4},
    {"bReturnPoint", 4}, {"nLastViewX", 4},    {"nLastViewY", 4},      {"bReturned", 4},      {"nMapStartX", 4},
    {"nMapStartY", 4}};

// The order is the layout: each name's index times 4 is its offset, so 25 names fill the 100-byte
// record. Moving one shifts the fields after it.
const std::vector<std::string> kNpcWords = {
    "bSlotUsed",     "nSpriteSet",    "bAnimate",      "bVisible",   "nMoveMode",   "nWaitVariant", "nWander",
    "nHomeX",        "nHomeY",        "nWanderRadius", "nWanderArg", "nWanderTime", "nWanderDelay", "bOnPath",
    "nCellX",        "nCellY",        "nTargetX",      "nTargetY",   "nFacing",     "nAnimTime",    "nStepTime",
    "nAnimInterval", "nStepInterval", "nTalkProc",     "nUnused"};

// Being noreturn, it lets the lookups below end without a return value.
[[noreturn]] void Unknown(const std::string& name) {
  std::fprintf(stderr, "save writer: no field %s\n", name.c_str());
  std::abort();
}

}  // namespace

// The offset is the sum of the sizes before the field: nBattleLost is at 0, szMapFile at 4,
// szMgfFile at 4 + 64 = 68. A wrong size in the table would move all later fields.
Field ConfigField(const std::string& name) {
  size_t at = 0;
  for (const auto& [n, size] : kConfigFields) {
    if (n == name) return {at, size};
    at += size;
  }
  Unknown(name);
}

// For example, nCellX has index 14 and so sits at offset 56.
Field NpcField(const std::string& name) {
  for (size_t i = 0; i < kNpcWords.size(); ++i)
    if (kNpcWords[i] == name) return {4 * i, 4};
  Unknown(name);
}

const std::vector<std::string>& NpcWordNames() { return kNpcWords; }

void PutWord(std::vector<uint8_t>& b, size_t at, int32_t v) {
  // Shifting the unsigned form gives the two's complement bytes, low byte first: -2 is stored as
  // FE FF FF FF.
  const uint32_t u = static_cast<uint32_t>(v);
  // The block is never grown here: at() throws for a place past its end, after any earlier bytes
  // of the word have been written.
  for (size_t i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(u >> (8 * i));
}

void PutShort(std::vector<uint8_t>& b, size_t at, int16_t v) {
  const uint16_t u = static_cast<uint16_t>(v);
  b.at(at) = static_cast<uint8_t>(u);
  b.at(at + 1) = static_cast<uint8_t>(u >> 8);
}

void PutText(std::vector<uint8_t>& b, size_t at, size_t size, const std::string& text) {
  // Zeroing the tail leaves nothing of a longer text put there before.
  for (size_t i = 0; i < size; ++i) b.at(at + i) = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

void PutConfig(std::vector<uint8_t>& b, size_t base, const std::string& name, int32_t value) {
  const Field f = ConfigField(name);
  // A 64-byte name field given a word ends the program just as an unknown name does, before any
  // byte changes.
  if (f.size != 4) Unknown(name);
  PutWord(b, base + f.offset, value);
}

void PutConfigText(std::vector<uint8_t>& b, size_t base, const std::string& name, const std::string& text) {
  const Field f = ConfigField(name);
  // The reverse check: text put in a 4-byte word would run over the fields after it.
  if (f.size != 64) Unknown(name);
  PutText(b, base + f.offset, f.size, text);
}

void PutNpc(std::vector<uint8_t>& b, size_t base, const std::string& name, int32_t value) {
  // The base is the start of one record, so a caller with a table of them adds 100 bytes per slot
  // first.
  PutWord(b, base + NpcField(name).offset, value);
}

}  // namespace save_writers
