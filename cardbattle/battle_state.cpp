// The working state's reset, the battle log and the bounded text formatting.
#include "cardbattle/battle_state.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "cardbattle/card_records.h"
#include "platform/random.h"

CardBattleState sCardBattle;

namespace {

BattleDrawFn gDraws = nullptr;

// Cuts a string that was just cut to `len` bytes back to a character boundary: a GB2312
// character is two bytes of 0xA1 and above, so count the high bytes of the trailing run.
void CutAtCharacter(char* s, size_t len) {
  size_t run = 0;
  while (run < len && static_cast<uint8_t>(s[len - 1 - run]) >= 0x80) ++run;
  if (run % 2 == 1) s[len - 1] = '\0';
}

void FormatInto(char* out, size_t size, const char* format, va_list args) {
  if (size == 0) return;
  const int wanted = std::vsnprintf(out, size, format, args);
  if (wanted >= 0 && static_cast<size_t>(wanted) >= size) CutAtCharacter(out, size - 1);
}

}  // namespace

void fnFormatBounded(char* out, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatInto(out, size, format, args);
  va_end(args);
}

void fnAppendBounded(char* out, size_t size, const char* format, ...) {
  const size_t used = strnlen(out, size);
  if (used + 1 >= size) return;
  va_list args;
  va_start(args, format);
  FormatInto(out + used, size - used, format, args);
  va_end(args);
}

void fnCopyBounded(char* out, size_t size, const char* text) { fnFormatBounded(out, size, "%s", text); }

void fnResetCardBattleState(CardBattleState* b, const EnemyRecord& enemy) {
  std::memset(b, 0, sizeof *b);
  b->nBattleState = -1;
  b->nFollowUp = -1;
  b->nCardList = -1;
  b->nCardIndex = -1;
  b->enemy = enemy;
  b->enemy.HP = b->enemy.maxHP;
  b->bSlideIn = 1;
  b->bTakeOverAllowed = 1;
  b->bSupportAllowed = 1;
}

void fnBattleLogAddTo(CardBattleState* b, const char* text) {
  for (int k = 0; k + 1 < kLogLines; ++k) std::memcpy(b->log[k], b->log[k + 1], kLogLineBytes);
  fnCopyBounded(b->log[kLogLines - 1], kLogLineBytes, text);
}

void fnBattleLogAdd(const char* text) { fnBattleLogAddTo(&sCardBattle, text); }

CardRecord* fnCardInPlay(CardBattleState& b) {
  if (b.pCardList == nullptr || b.nCardList < 0 || b.nCardIndex < 0 || b.nCardIndex >= kCardSlots) return nullptr;
  return &b.pCardList[b.nCardIndex];
}

int32_t fnBattleDraw() { return gDraws ? gDraws() : plat::Random(); }

void fnSetBattleDraws(BattleDrawFn fn) { gDraws = fn; }
