// A unit's animation state: its action and facing, the frame steps of each pose, the hit sequence
// (floating numbers, the heal accessory's effect, the end of the hit or the dying fade) and the
// attack sound.
#include <algorithm>
#include <cstdint>
#include <string>

#include "brevant/engine/music_effects.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/utilities.h"
#include "brevant/units/combat.h"
#include "brevant/units/lnpc.h"
#include "brevant/units/npc_unit.h"
#include "brevant/units/sprite_draw.h"

namespace {

constexpr int32_t kAccessorySlot = 7;
constexpr int32_t kHealAfterHit = 2;
constexpr int32_t kDyingSteps = 32;

// The accessory the unit wears when it heals after a hit; null otherwise.
const PropRecord* HealAccessory(const NpcUnit& unit) {
  const PropRecord* prop = unit.aEquip[kAccessorySlot].pProp;
  return prop != nullptr && prop->nEffectKind == kHealAfterHit ? prop : nullptr;
}

// The entry of the current action and facing: actions 1, 2, 4, 5 and 6 (and for the frame
// rectangle also 3, 8 and 9); null for other actions and for a missing set.
const NpcSpriteAction* ActionEntry(const NpcUnit& unit, bool rectActions) {
  int32_t set = 0;
  int32_t group = unit.nFacing;
  switch (unit.nAction) {
    case 1: break;
    case 2: group += 4; break;
    case 4:
    case 5:
    case 6: set = unit.nAction - 3; break;
    case 3:
    case 11:
      if (!rectActions) return nullptr;
      break;
    case 8:
    case 9:
      if (!rectActions) return nullptr;
      group += 4;
      break;
    default: return nullptr;
  }
  const NpcSpriteSet* s = unit.aSets[set];
  if (s == nullptr || group < 0 || group >= kNpcSetActions) return nullptr;
  return &s->aActions[group];
}

}  // namespace

void NpcUnit::NextFrame() {
  const NpcSpriteAction* entry = ActionEntry(*this, false);
  int32_t count = entry != nullptr ? entry->nFrameCount : 0;
  if (nAction == 11) {
    if (nFrame >= kDyingSteps - 1) {
      nEffectState = 12;
      return;
    }
    count = kDyingSteps;
  }
  // A pose ends after its last frame; one without frames (its set missing) ends at once.
  if ((nAction == 4 || nAction == 5 || nAction == 6) && nFrame >= count - 1) {
    SetActionDone();
    return;
  }
  nFrame = count > 0 ? (nFrame + 1) % count : 0;

  if (nEffectState == 8) {
    const int32_t effectGroup = nFacing;
    const int32_t frames = pEffectImage != nullptr && effectGroup >= 0 && effectGroup < kNpcSetActions
                               ? pEffectImage->aActions[effectGroup].nFrameCount
                               : 0;
    // No effect image or no frames: the effect is over at once.
    if (frames <= 0 || nSubFrame >= frames - 1) {
      if (nEffectKind != kHealAfterHit) {
        nEffectState = 12;
        SetActionDone();
        nEffectKind = -1;
      } else if (const PropRecord* prop = HealAccessory(*this)) {
        int64_t heal = prop->nHp;
        if (prop->bHpPercent) heal = heal * nHp / 100;
        heal = std::min<int64_t>(heal, static_cast<int64_t>(nMaxHp) - nHp);
        AddHp(static_cast<int32_t>(heal));
        numbers.Clear();
        numbers.Add(static_cast<int32_t>(heal), 0, 0);
        nNumbersPending = 1;
        NextEffectStep();
        nEffectKind = -1;
      } else {
        nEffectState = 0;
        FinishHit();
        nEffectKind = -1;
      }
    } else {
      nSubFrame = (nSubFrame + 1) % frames;
    }
  } else if (nEffectState == 9 || nEffectState == 10) {
    const int32_t frames = fnDigitFrameCount();
    if (frames <= 0 || nSubFrame >= frames - 1) {
      nNumbersPending = 0;
      ChooseEffect();
    } else {
      nSubFrame = (nSubFrame + 1) % frames;
    }
  }
}

void NpcUnit::SetActionIdle(int32_t nPrevActionKept) {
  // The previous action is kept as it is; the argument is not stored.
  (void)nPrevActionKept;
  nAction = 1;
  nFrame = 0;
}

void NpcUnit::SetActionDone() {
  nAction = 2;
  nFrame = 0;
}

void NpcUnit::SetActionAttack() {
  nAction = 4;
  nFrame = 0;
  const std::string sound = std::string("wav\\") + fnGetNameText(nSoundName) + ".wav";
  if (fnCheckFile(sound.c_str()) == 0) fnSlgPlayEffect(sound.c_str(), 0);
}

int32_t NpcUnit::SetActionHurt() {
  nAction = 5;
  nFrame = 0;
  return AddSp(2);
}

void NpcUnit::SetActionCast() {
  nAction = 6;
  nFrame = 0;
}

void NpcUnit::SetFacing(int32_t nNewFacing) {
  if (nNewFacing < 0 || nNewFacing > 3 || nNewFacing == nFacing) return;
  nFacing = nNewFacing;
  nFrame = 0;
}

bool NpcUnit::IsActionDone() const { return (nAction == 1 || nAction == 2 || nAction == 11) && nEffectState == 12; }

void NpcUnit::GetFrameRect(int32_t* pWidth, int32_t* pHeight, int32_t* pAnchorX, int32_t* pAnchorY) const {
  const NpcSpriteAction* entry = ActionEntry(*this, true);
  if (entry == nullptr) return;
  *pWidth = entry->nWidth;
  *pHeight = entry->nHeight;
  *pAnchorX = entry->nAnchorX;
  *pAnchorY = entry->nAnchorY;
}

void NpcUnit::ShowHitResult(LNPC& host) {
  nEffectState = 0;
  const PropRecord* prop = HealAccessory(*this);
  if (nSuppress == 0 && prop != nullptr) {
    if (fnStirredDraw() % 100 < prop->nEffectChance) {
      nEffectKind = kHealAfterHit;
      host.SetEffectImage(*this, *prop);
    }
  }
  NextEffectStep();
}

void NpcUnit::NextEffectStep() {
  if (nNumbersPending) {
    nEffectState = 9;
    nSubFrame = 0;
  } else {
    ChooseEffect();
  }
}

void NpcUnit::ChooseEffect() {
  if (nEffectKind == kHealAfterHit) {
    nEffectState = 8;
    nSubFrame = 0;
  } else {
    nEffectState = 0;
    FinishHit();
  }
}

void NpcUnit::FinishHit() {
  if (nHp > 0) {
    nEffectState = 12;
    nFrame = 0;
  } else {
    nAction = 11;
    nFrame = 0;
  }
}

void NpcUnit::StartEffect() {
  nPrevAction = nAction;
  if (pEffectImage != nullptr && (nEffectKind == 0 || nEffectKind == 1)) {
    nEffectState = 8;
    nSubFrame = 0;
  } else {
    nAction = 2;
    nFrame = 0;
  }
}

void NpcUnit::ResetAction() {
  nAction = 2;
  nPrevAction = 2;
  nSp = 0;
  nFrame = 0;
  nFacing = 0;
  nScreenX = 0;
  nScreenY = 0;
  nSubFrame = 0;
  nEffectState = 12;
  nEffectKind = -1;
  nSuppress = -1;
  nNumbersPending = 0;
}
