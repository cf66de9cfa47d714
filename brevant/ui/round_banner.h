// LRoundBanner: the banner shown at the start of each round, a word animation (the round title)
// and the round number as one animation per decimal digit. The battle map starts it, draws it in
// a short modal loop until the word animation has finished, and resets it.
//
// Slots 0 to 3 hold the digits (slot 0 the units digit), slot 4 the word; all five are built at
// (0, 0, 0, 0) with loop off. The number shown is the round modulo 10000 with at least one digit,
// so round 10000 shows 0 and every round fits the four digit slots: the word is always drawn and
// the banner always ends.
#pragma once

#include <cstdint>

class LAnimWidget;

inline constexpr int32_t kRoundBannerDigitSlots = 4;
inline constexpr int32_t kRoundBannerWordSlot = 4;
inline constexpr int32_t kRoundBannerModulus = 10000;

class LRoundBanner {
 public:
  LRoundBanner(int32_t nWordX, int32_t nDigitX, int32_t nY, int32_t nSpacing);
  LRoundBanner(const LRoundBanner&) = delete;
  LRoundBanner& operator=(const LRoundBanner&) = delete;
  virtual ~LRoundBanner();

  // False for a round below 1 (nothing changes). Else each digit slot loads
  // "movie\slg_movie\slg_r<d>.agf" (units digit first), takes its size and is centred at
  // (digit x + (count - i - 1) x spacing, y - 15) so the digits read from the most significant;
  // the word loads "movie\slg_movie\slg_round.agf", takes its size, has its top-left corner at
  // (word x, y); all start playing. True.
  bool Start(int32_t nRound);
  // The word animation reports done (a missing word file is done at once).
  bool IsDone() const;
  // False when the digit count is outside 1..4; else the word, then digits 0 to count - 1; true.
  bool Draw(uint16_t* buffer);
  // Digit count 0; every animation stopped and unloaded. True.
  bool Reset();

  int32_t GetDigitCount() const { return m_nDigitCount; }
  int32_t GetRound() const { return m_nRound; }
  const LAnimWidget* GetSlot(int32_t i) const { return m_apAnim[i]; }

 private:
  LAnimWidget* m_apAnim[kRoundBannerDigitSlots + 1] = {};
  int32_t m_nDigitCount = 0;
  int32_t m_nRound = 0;
  int32_t m_nWordX;
  int32_t m_nDigitX;
  int32_t m_nY;
  int32_t m_nSpacing;
};

// The battle's one banner: word at x 350, digits centred from x 480 every 40 pixels, y 300.
extern LRoundBanner g_RoundBanner;
