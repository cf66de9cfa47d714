// Field-by-field byte order of the saved records.
#include "game/save/save_records.h"

#include <cstring>

GameConfig sGameConfigCopy;
RpgNpc gRpgNpcTableCopy[kNpcSlots];

void fnPutU16(uint8_t* out, uint16_t v) {
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
}

void fnPutI32(uint8_t* out, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(u >> (8 * i));
}

uint16_t fnGetU16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | in[1] << 8); }

int32_t fnGetI32(const uint8_t* in) {
  return static_cast<int32_t>(static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
                              static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24);
}

namespace {

// Walks a record's fields in order, writing or reading them.
struct Cursor {
  uint8_t* out = nullptr;
  const uint8_t* in = nullptr;
  size_t at = 0;
  bool ok = true;

  void Word(int32_t& v) {
    if (out)
      fnPutI32(out + at, v);
    else
      v = fnGetI32(in + at);
    at += 4;
  }
  void Short(int16_t& v) {
    if (out)
      fnPutU16(out + at, static_cast<uint16_t>(v));
    else
      v = static_cast<int16_t>(fnGetU16(in + at));
    at += 2;
  }
  template <size_t N>
  void Name(char (&s)[N]) {
    if (out) {
      std::memcpy(out + at, s, N);
    } else {
      std::memcpy(s, in + at, N);
      if (!std::memchr(s, 0, N)) ok = false;
    }
    at += N;
  }
};

void Visit(Cursor& c, MacroVars& v) {
  for (int16_t& x : v.anVars) c.Short(x);
  c.Name(v.szCurrentFile);
  c.Name(v.szPreviousFile);
}

void Visit(Cursor& c, GameConfig& g) {
  c.Word(g.nBattleLost);
  c.Name(g.szMapFile);
  c.Name(g.szMgfFile);
  c.Name(g.szMacroName);
  c.Word(g.nLossMark1);
  c.Word(g.bCameraOn);
  c.Name(g.szReturnName);
  c.Name(g.szScenePosFile);
  c.Name(g.szReturnMacro);
  for (int32_t* w : {&g.nLossMark2, &g.nSceneX, &g.nSceneY, &g.bSceneReady, &g.bHarder, &g.nMapMode, &g.bReturnPoint,
                     &g.nLastViewX, &g.nLastViewY, &g.bReturned, &g.nMapStartX, &g.nMapStartY})
    c.Word(*w);
}

int32_t* NpcWord(RpgNpc& n, int32_t i) {
  int32_t* const words[kRpgNpcWords] = {
      &n.bSlotUsed,    &n.nSpriteSet,    &n.bAnimate,      &n.bVisible,  &n.nMoveMode,
      &n.nWaitVariant, &n.nWander,       &n.nHomeX,        &n.nHomeY,    &n.nWanderRadius,
      &n.nWanderArg,   &n.nWanderTime,   &n.nWanderDelay,  &n.bOnPath,   &n.nCellX,
      &n.nCellY,       &n.nTargetX,      &n.nTargetY,      &n.nFacing,   &n.nAnimTime,
      &n.nStepTime,    &n.nAnimInterval, &n.nStepInterval, &n.nTalkProc, &n.nUnused};
  return words[i];
}

void Visit(Cursor& c, RpgNpc& n) {
  for (int32_t i = 0; i < kRpgNpcWords; ++i) c.Word(*NpcWord(n, i));
}

template <class R>
void Write(const R& r, uint8_t* out) {
  Cursor c;
  c.out = out;
  R copy = r;
  Visit(c, copy);
}

template <class R>
bool Read(const uint8_t* in, R* r) {
  Cursor c;
  c.in = in;
  R staged{};
  Visit(c, staged);
  if (!c.ok) return false;
  *r = staged;
  return true;
}

}  // namespace

void fnMacroVarsToBytes(const MacroVars& v, uint8_t* out) { Write(v, out); }
void fnGameConfigToBytes(const GameConfig& c, uint8_t* out) { Write(c, out); }
void fnRpgNpcToBytes(const RpgNpc& n, uint8_t* out) { Write(n, out); }

bool fnMacroVarsFromBytes(const uint8_t* in, MacroVars* v) { return Read(in, v); }
bool fnGameConfigFromBytes(const uint8_t* in, GameConfig* c) { return Read(in, c); }

bool fnRpgNpcFromBytes(const uint8_t* in, RpgNpc* n) {
  RpgNpc staged{};
  if (!Read(in, &staged)) return false;
  if (staged.nWaitVariant < -1 || staged.nWaitVariant > 3 || staged.nFacing < 0 || staged.nFacing > 7) return false;
  *n = staged;
  return true;
}

void fnRpgNpcToWords(const RpgNpc& n, int32_t* words) {
  RpgNpc copy = n;
  for (int32_t i = 0; i < kRpgNpcWords; ++i) words[i] = *NpcWord(copy, i);
}

void fnRpgNpcFromWords(const int32_t* words, RpgNpc* n) {
  for (int32_t i = 0; i < kRpgNpcWords; ++i) *NpcWord(*n, i) = words[i];
}
