/*
 * Turns a round number into separate digit animations plus a word animation, all created once and
 * reused for later rounds. Start loads, places and plays them, Draw paints the word and the digit
 * slots in use, and Reset stops them. The digit count ties these together, since it tells Draw
 * which slots belong to the current number, while IsDone follows the word alone.
 */
#include "brevant/ui/round_banner.h"

#include <cstdio>

#include "brevant/ui/anim_widget.h"

LRoundBanner g_RoundBanner(350, 480, 300, 40);

namespace {

constexpr char kDigitPrefix[] = "movie\\slg_movie\\slg_r";
constexpr char kDigitSuffix[] = ".agf";
constexpr char kWordFile[] = "movie\\slg_movie\\slg_round.agf";

}  // namespace

LRoundBanner::LRoundBanner(int32_t nWordX, int32_t nDigitX, int32_t nY, int32_t nSpacing)
    : m_nWordX(nWordX), m_nDigitX(nDigitX), m_nY(nY), m_nSpacing(nSpacing) {
  for (LAnimWidget*& pAnim : m_apAnim) {
    pAnim = new LAnimWidget(0, 0, 0, 0);
    pAnim->SetLoop(false);
  }
}

LRoundBanner::~LRoundBanner() {
  for (LAnimWidget*& pAnim : m_apAnim) {
    delete pAnim;
    pAnim = nullptr;
  }
}

bool LRoundBanner::Start(int32_t nRound) {
  if (nRound < 1) {
    return false;
  }
  m_nDigitCount = 0;
  m_nRound = nRound % kRoundBannerModulus;
  // The digits of the stored round: at most four, and at least one (round 10000 shows 0).
  int32_t nLeft = m_nRound;
  do {
    char szPath[64];
    std::snprintf(szPath, sizeof szPath, "%s%d%s", kDigitPrefix, static_cast<int>(nLeft % 10), kDigitSuffix);
    LAnimWidget* pDigit = m_apAnim[m_nDigitCount];
    pDigit->Load(szPath, 0, 0);
    pDigit->FitToImage();
    ++m_nDigitCount;
    nLeft /= 10;
  } while (nLeft > 0 && m_nDigitCount < kRoundBannerDigitSlots);
  for (int32_t i = 0; i < m_nDigitCount; ++i) {
    // Slot 0, the units digit, goes furthest right. With g_RoundBanner and round 123 the slots
    // hold 3, 2 and 1 and are centred at x 560, 520 and 480, all at y 285.
    m_apAnim[i]->SetCenter(m_nDigitX + (m_nDigitCount - i - 1) * m_nSpacing, m_nY - 15);
    m_apAnim[i]->Play();
  }
  LAnimWidget* pWord = m_apAnim[kRoundBannerWordSlot];
  pWord->Load(kWordFile, 0, 0);
  pWord->FitToImage();
  pWord->SetPos(m_nWordX, m_nY);
  pWord->Play();
  return true;
}

bool LRoundBanner::IsDone() const { return m_apAnim[kRoundBannerWordSlot]->IsDone(); }

bool LRoundBanner::Draw(uint16_t* buffer) {
  // Before Start and after Reset the count is 0, which keeps the word off the screen as well.
  if (m_nDigitCount < 1 || m_nDigitCount > kRoundBannerDigitSlots) {
    return false;
  }
  m_apAnim[kRoundBannerWordSlot]->Draw(buffer);
  for (int32_t i = 0; i < m_nDigitCount; ++i) {
    m_apAnim[i]->Draw(buffer);
  }
  return true;
}

bool LRoundBanner::Reset() {
  m_nDigitCount = 0;
  for (LAnimWidget* pAnim : m_apAnim) {
    pAnim->Stop();
  }
  return true;
}
