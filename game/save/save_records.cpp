// Field-by-field byte order of the saved records.
#include "game/save/save_records.h"

#include "bytes/byte_cursor.h"

// Converts the saved records between structs and little-endian bytes. One Visit per record type
// lists the fields in file order and is run with Put to write or with Get to read, so both
// directions share one layout. Character records can also be copied to and from plain arrays of
// words.
GameConfig sGameConfigCopy;
RpgNpc gRpgNpcTableCopy[kNpcSlots];

namespace {

// Walk a record's fields in order, writing or reading them.
struct Put {
  ByteWriter w;
  void Word(int32_t& v) { w.I32(v); }
  void Short(int16_t& v) { w.I16(v); }
  template <size_t N>
  void Name(char (&s)[N]) {
    w.Bytes(s, N);
  }
};

// Has the same member names as Put, so that one Visit serves both.
struct Get {
  ByteReader r;
  void Word(int32_t& v) { v = r.I32(); }
  void Short(int16_t& v) { v = r.I16(); }
  template <size_t N>
  void Name(char (&s)[N]) {
    r.Text(s, N);
  }
};

// The order of these calls is the byte order of the record: moving one makes existing saves
// unreadable.
template <class C>
void Visit(C& c, MacroVars& v) {
  for (int16_t& x : v.anVars) c.Short(x);
  c.Name(v.szCurrentFile);
  c.Name(v.szPreviousFile);
}

template <class C>
void Visit(C& c, GameConfig& g) {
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

// Maps i, from 0 to kRpgNpcWords - 1, to a field: word 14 is nCellX, at byte 56 of the record.
int32_t* NpcWord(RpgNpc& n, int32_t i) {
  int32_t* const words[kRpgNpcWords] = {
      &n.bSlotUsed,    &n.nSpriteSet,    &n.bAnimate,      &n.bVisible,  &n.nMoveMode,
      &n.nWaitVariant, &n.nWander,       &n.nHomeX,        &n.nHomeY,    &n.nWanderRadius,
      &n.nWanderArg,   &n.nWanderTime,   &n.nWanderDelay,  &n.bOnPath,   &n.nCellX,
      &n.nCellY,       &n.nTargetX,      &n.nTargetY,      &n.nFacing,   &n.nAnimTime,
      &n.nStepTime,    &n.nAnimInterval, &n.nStepInterval, &n.nTalkProc, &n.nUnused};
  return words[i];
}

template <class C>
void Visit(C& c, RpgNpc& n) {
  for (int32_t i = 0; i < kRpgNpcWords; ++i) c.Word(*NpcWord(n, i));
}

// Visit takes its record by non-const reference, hence the copy. `out` needs room for sizeof(R)
// bytes.
template <class R>
void Write(const R& r, uint8_t* out) {
  Put c{ByteWriter(out, sizeof(R))};
  R copy = r;
  Visit(c, copy);
}

// The fields must use up exactly sizeof(R) bytes, so a field added to a struct must be added to
// its Visit too. On failure *r is untouched.
template <class R>
bool Read(const uint8_t* in, R* r) {
  Get c{ByteReader(in, sizeof(R))};
  R staged{};
  Visit(c, staged);
  if (!c.r.AtEnd()) return false;
  *r = staged;
  return true;
}

}  // namespace

void fnMacroVarsToBytes(const MacroVars& v, uint8_t* out) { Write(v, out); }
void fnGameConfigToBytes(const GameConfig& c, uint8_t* out) { Write(c, out); }
void fnRpgNpcToBytes(const RpgNpc& n, uint8_t* out) { Write(n, out); }

bool fnMacroVarsFromBytes(const uint8_t* in, MacroVars* v) { return Read(in, v); }
bool fnGameConfigFromBytes(const uint8_t* in, GameConfig* c) { return Read(in, c); }

// Wait variant and facing select sprite sets and images, so a variant of 4 or a facing of 8
// rejects the whole record.
bool fnRpgNpcFromBytes(const uint8_t* in, RpgNpc* n) {
  RpgNpc staged{};
  if (!Read(in, &staged)) return false;
  if (staged.nWaitVariant < -1 || staged.nWaitVariant > 3 || staged.nFacing < 0 || staged.nFacing > 7) return false;
  *n = staged;
  return true;
}

// `words` needs room for kRpgNpcWords values, in the same order as the saved bytes.
void fnRpgNpcToWords(const RpgNpc& n, int32_t* words) {
  RpgNpc copy = n;
  for (int32_t i = 0; i < kRpgNpcWords; ++i) words[i] = *NpcWord(copy, i);
}

void fnRpgNpcFromWords(const int32_t* words, RpgNpc* n) {
  for (int32_t i = 0; i < kRpgNpcWords; ++i) *NpcWord(*n, i) = words[i];
}
