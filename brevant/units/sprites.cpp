// The sprite-set cache of LNPC, the decoding of a set's actions on first use and the drawing of
// units: frame, ground shadow, brightening under the cursor, fading.
#include <algorithm>
#include <new>
#include <string>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/images_agf.h"
#include "brevant/engine/images_out.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/pixels.h"
#include "brevant/units/lnpc.h"
#include "brevant/units/slg_states.h"
#include "brevant/units/sprite_draw.h"

// Keeps one cached set per sprite file for the units that share it, and draws units from those
// sets. A load reads only sizes and frame counts; fnNpcSetFrame decodes an action when one of its
// frames is first asked for, and the views stay until FreeFrames. DrawNpc stores the target and
// clip, picks set and group from the unit's action and facing, drops units outside the clip and
// passes the rest to DrawNpcFrame, which relies on the stored values. A successful load is
// balanced by one ReleaseNpcImage, as the count decides when a set is deleted.
uint16_t* lpNpcDrawBuffer = nullptr;
int32_t aNpcDrawClip[4] = {};

namespace {

constexpr int32_t kCacheGrowth = 300;
// The shadow is drawn this many pixels higher than the frame it belongs to.
constexpr int32_t kShadowLift = 6;

// The battle map's action states in which the unit under the cursor is brightened.
bool BrightensUnderCursor(int32_t state) {
  switch (state) {
    case kActionIdle:
    case kActionUnitSelected:
    case kActionSkillTarget:
    case kActionItemTarget:
    case kActionAttackTarget:
    case kActionCombinedPartner:
    case kActionCombinedTarget: return true;
    default: return false;
  }
}

// The set and its group for a unit's action; false for actions that are not drawn.
bool DrawnEntry(const NpcUnit& unit, NpcSpriteSet** set, int32_t* group) {
  // Actions 4, 5 and 6 have a set of their own (aSets[1] to aSets[3]), while the others share
  // aSets[0], where the images from 4 on belong to action 2. Facing 2 gives image 2 of aSets[0]
  // for action 1, image 6 of aSets[0] for action 2 and image 2 of aSets[2] for action 5.
  switch (unit.nAction) {
    case 1:
    case 11:
      *set = unit.aSets[0];
      *group = unit.nFacing;
      return true;
    case 2:
      *set = unit.aSets[0];
      *group = unit.nFacing + 4;
      return true;
    case 4:
    case 5:
    case 6:
      *set = unit.aSets[unit.nAction - 3];
      *group = unit.nFacing;
      return true;
    default: return false;
  }
}

}  // namespace

void NpcSpriteSet::FreeFrames() {
  for (NpcSpriteAction& action : aActions) {
    if (action.lpFrames != nullptr) {
      // nFrameCount must still be the length lpFrames was allocated with; DecodeAction sets the
      // two together.
      for (int32_t i = 0; i < action.nFrameCount; ++i) fnAgfFreeImage(&action.lpFrames[i]);
      delete[] action.lpFrames;
      action.lpFrames = nullptr;
    }
    action.nDecoded = 0;
  }
  nDecodedMask = 0;
  nFailedMask = 0;
  strFileName.clear();
}

bool fnNpcSetReadEntries(NpcSpriteSet* set) {
  ImageGroup group;
  if (set->bFileFailed || fnNpcLoadImage(set->strFileName.c_str(), &group, 0) == 0) {
    set->bFileFailed = 1;
    return false;
  }
  const int32_t count = std::min(group.nImageCount, kNpcSetActions);
  for (int32_t i = 0; i < count; ++i) {
    NpcSpriteAction& entry = set->aActions[i];
    AgfAnim anim;
    // The image is parsed whole (every offset checked) but no frame is decoded.
    if (fnAgfOpenMemory(group.lpImages[i], group.lpImageSizes[i], &anim) > 0) {
      // Size and frame count are needed before any decoding: DrawNpc tests the size against the
      // clip, and NpcUnit::NextFrame steps by the count. The anchor stays 0 until DecodeAction.
      entry.nWidth = fnAgfImageWidth(&anim);
      entry.nHeight = fnAgfImageHeight(&anim);
      entry.nFrameCount = fnAgfFrameCount(&anim);
      fnAgfClose(&anim);
    }
  }
  fnNpcFreeImage(&group);
  return true;
}

namespace {

// Decodes every frame of action `g` into its own frame view; false when it cannot.
bool DecodeAction(NpcSpriteSet* set, int32_t g) {
  ImageGroup group;
  if (set->bFileFailed || fnNpcLoadImage(set->strFileName.c_str(), &group, 0) == 0) {
    set->bFileFailed = 1;
    return false;
  }
  NpcSpriteAction& entry = set->aActions[g];
  AgfAnim anim;
  const int32_t frames = g < group.nImageCount ? fnAgfOpenMemory(group.lpImages[g], group.lpImageSizes[g], &anim) : 0;
  AgfFrameView* views = frames > 0 ? new (std::nothrow) AgfFrameView[static_cast<size_t>(frames)] : nullptr;
  // Reached when the image gives no frames or when the array cannot be allocated. Only the first
  // is marked as failed; after a failed allocation the next draw tries again.
  if (views == nullptr) {
    // An image the group lacks or cannot parse stays so: it is not mapped and parsed again on
    // every draw.
    if (frames <= 0) set->nFailedMask |= 1u << g;
    fnAgfClose(&anim);
    fnNpcFreeImage(&group);
    return false;
  }
  entry.nFrameCount = frames;
  entry.nAnchorX = fnAgfHotSpotX(&anim);
  entry.nAnchorY = fnAgfHotSpotY(&anim);
  for (int32_t i = 0; i < frames; ++i) {
    // One step comes before each copy, so views[i] holds the image after i + 1 steps.
    fnAgfNextFrame(&anim, 0);
    fnAgfFrameToImage(&anim, &views[i]);
  }
  entry.lpFrames = views;
  entry.nDecoded = 30;
  set->nDecodedMask |= 1u << g;
  fnAgfClose(&anim);
  fnNpcFreeImage(&group);
  return true;
}

}  // namespace

const AgfFrameView* fnNpcSetFrame(NpcSpriteSet* set, int32_t group, int32_t frame) {
  if (set == nullptr || group < 0 || group >= kNpcSetActions) return nullptr;
  // The range check above has to come first: a shift by 32 or more is undefined, and the 32
  // actions just fill the mask.
  const uint32_t bit = 1u << group;
  if ((set->nFailedMask & bit) != 0) return nullptr;
  if ((set->nDecodedMask & bit) == 0 && !DecodeAction(set, group)) return nullptr;
  const NpcSpriteAction& entry = set->aActions[group];
  if (entry.lpFrames == nullptr || frame < 0 || frame >= entry.nFrameCount) return nullptr;
  return &entry.lpFrames[frame];
}

NpcSpriteSet* LNPC::LoadNpcImage(const char* szFileName) {
  if (szFileName == nullptr) return nullptr;
  for (int32_t i = 0; i < nSpriteSetCount; ++i) {
    // Names are compared exactly, so two spellings of one path that differ in case make two sets.
    if (lpSpriteSets[i]->strFileName == szFileName) {
      ++lpSpriteSets[i]->nRefCount;
      return lpSpriteSets[i];
    }
  }
  if (nSpriteSetCount == nSpriteSetCapacity) {
    auto** grown = new (std::nothrow) NpcSpriteSet*[static_cast<size_t>(nSpriteSetCapacity + kCacheGrowth)];
    if (grown == nullptr) return nullptr;
    // Only the array of pointers moves. The sets are allocated one by one, so the pointers units
    // hold stay valid.
    std::copy(lpSpriteSets, lpSpriteSets + nSpriteSetCount, grown);
    delete[] lpSpriteSets;
    lpSpriteSets = grown;
    nSpriteSetCapacity += kCacheGrowth;
  }
  auto* set = new (std::nothrow) NpcSpriteSet;
  if (set == nullptr) return nullptr;
  set->nRefCount = 1;
  set->strFileName = szFileName;
  lpSpriteSets[nSpriteSetCount++] = set;
  // A file that cannot be opened leaves its empty set in the cache, as the set that a later load
  // of the same name returns; the set remembers the failure, so the file is not tried again.
  if (!fnNpcSetReadEntries(set)) return nullptr;
  return set;
}

// Gives back one reference. Returns 0 when the set was found in the cache, -1 for null or for a
// set that is not there.
int32_t LNPC::ReleaseNpcImage(NpcSpriteSet* pSet) {
  if (pSet == nullptr) return -1;
  for (int32_t i = 0; i < nSpriteSetCount; ++i) {
    if (lpSpriteSets[i] != pSet) continue;
    if (--pSet->nRefCount <= 0) {
      pSet->FreeFrames();
      delete pSet;
      // Closes the gap and keeps the order: with 4 sets and i = 1, entries 2 and 3 move to 1 and
      // 2. Copying forward is allowed here because the destination lies before the source.
      std::copy(lpSpriteSets + i + 1, lpSpriteSets + nSpriteSetCount, lpSpriteSets + i);
      --nSpriteSetCount;
    }
    return 0;
  }
  return -1;
}

// Takes one reference for each of the four slots. The slots are overwritten without a release, so
// sets held from before must go through ReleaseUnitSets first. A file that cannot be loaded on
// this call leaves its slot null, and DrawNpc then skips the actions that use it.
void LNPC::LoadUnitSets(NpcUnit& unit) {
  static const char* const kSuffixes[] = {".npc", "a.npc", "b.npc", "c.npc"};
  const std::string stem = std::string("npc\\slg\\") + fnGetNameText(unit.nImageName);
  for (int32_t i = 0; i < 4; ++i) unit.aSets[i] = LoadNpcImage((stem + kSuffixes[i]).c_str());
}

void LNPC::ReleaseUnitSets(NpcUnit& unit) {
  for (NpcSpriteSet*& set : unit.aSets) {
    if (set != nullptr) ReleaseNpcImage(set);
    // Cleared so that a second call does not give the same reference back twice.
    set = nullptr;
  }
}

void LNPC::SetEffectImage(NpcUnit& unit, const PropRecord& prop) {
  // A unit holds one effect reference at a time. When the new load fails the pointer ends up null,
  // and NextFrame then ends the effect at once.
  if (unit.pEffectImage != nullptr) ReleaseNpcImage(unit.pEffectImage);
  const std::string file = std::string("image\\prop\\") + fnGetNameText(prop.nImageName) + ".agg";
  unit.pEffectImage = LoadNpcImage(file.c_str());
}

void LNPC::ReleaseAllImages() {
  // Every set goes, whatever its count: no unit may keep a pointer to one.
  for (int32_t i = 0; i < nNpcCapacity && lpNpcs != nullptr; ++i) {
    NpcUnit* unit = lpNpcs[i];
    if (unit == nullptr) continue;
    for (NpcSpriteSet*& set : unit->aSets) set = nullptr;
    unit->pEffectImage = nullptr;
  }
  for (int32_t i = 0; i < nSpriteSetCount; ++i) {
    lpSpriteSets[i]->FreeFrames();
    delete lpSpriteSets[i];
  }
  delete[] lpSpriteSets;
  lpSpriteSets = nullptr;
  nSpriteSetCount = 0;
  // With count and capacity both 0, the next LoadNpcImage finds the array full and allocates a new
  // one.
  nSpriteSetCapacity = 0;
}

void LNPC::DrawNpcFrame(NpcSpriteSet* pSet, int32_t nGroup, int32_t nFrame, int32_t x, int32_t y, int32_t bShadow,
                        int32_t nMode) {
  const AgfFrameView* view = fnNpcSetFrame(pSet, nGroup, nFrame);
  if (view == nullptr || lpDrawTarget == nullptr) return;
  // Read after fnNpcSetFrame, because the first draw of an action is what fills in its anchor.
  const NpcSpriteAction& entry = pSet->aActions[nGroup];
  const int32_t left = x - entry.nAnchorX;
  const int32_t top = y - entry.nAnchorY;
  if (bShadow) fnDrawShadow(view, lpDrawTarget, left, top - kShadowLift, kNpcDrawWidth, kNpcDrawHeight);
  // Mode 31 is the unfaded draw; other values go to the faded draw as its level. Brightening is
  // considered only for unfaded frames, and only the plain draw below takes the clip rectangle,
  // the others just the buffer size.
  if (nMode != 31) {
    fnAgfDrawFrameFaded(view, lpDrawTarget, left, top, kNpcDrawWidth, kNpcDrawHeight, nMode);
  } else if (IsSameCell(nMouseX, nMouseY, x, y) && BrightensUnderCursor(GetActionState())) {
    fnImageOutAddColor(view, lpDrawTarget, left, top, kNpcDrawWidth, kNpcDrawHeight, fnMakePixelRGB(40, 40, 40),
                       bPixel565 ? 0 : 1);
  } else {
    fnImageOut(view, lpDrawTarget, left, top, aDrawClip[0], aDrawClip[1], aDrawClip[2], aDrawClip[3], kNpcDrawWidth,
               kNpcDrawHeight);
  }
}

void LNPC::DrawNpc(int32_t nIndex, uint16_t* lpTarget, int32_t nClipLeft, int32_t nClipTop, int32_t nClipRight,
                   int32_t nClipBottom) {
  lpDrawTarget = lpTarget;
  aDrawClip[0] = nClipLeft;
  aDrawClip[1] = nClipTop;
  aDrawClip[2] = nClipRight;
  aDrawClip[3] = nClipBottom;
  // Stored a second time for the code that reads the globals of sprite_draw.h. Both copies are set
  // before the early returns, so they change even when the unit is not drawn.
  lpNpcDrawBuffer = lpTarget;
  std::copy(aDrawClip, aDrawClip + 4, aNpcDrawClip);
  NpcUnit* unit = GetNpc(nIndex);
  NpcSpriteSet* set = nullptr;
  int32_t group = 0;
  if (unit == nullptr || !DrawnEntry(*unit, &set, &group) || set == nullptr) return;
  if (group < 0 || group >= kNpcSetActions) return;
  const NpcSpriteAction& entry = set->aActions[group];
  const int32_t left = unit->nScreenX - entry.nAnchorX;
  const int32_t top = unit->nScreenY - entry.nAnchorY;
  // The right and bottom edges are exclusive: a frame 50 wide at left = -50 ends at 0 and is
  // skipped when the clip starts at 0.
  if (left >= nClipRight || left + entry.nWidth <= nClipLeft || top >= nClipBottom || top + entry.nHeight <= nClipTop) {
    return;
  }
  const int32_t x = unit->nScreenX;
  const int32_t y = unit->nScreenY;
  if (unit->nEffectState == 8 && unit->pEffectImage != nullptr) {
    DrawNpcFrame(set, group, unit->nFrame, x, y, 1, 16);
    // The effect set is indexed by facing alone, so the offset of action 2 is taken off again:
    // group 6 draws effect image 2. It is drawn after the faded unit to lie over it, and without a
    // second shadow.
    DrawNpcFrame(unit->pEffectImage, group >= 4 ? group - 4 : group, unit->nSubFrame, x, y, 0, 31);
  } else if (unit->nAction == 11) {
    // In action 11 nFrame counts fade steps instead of frames, so the pose stays on frame 0: step
    // 0 draws at 31, step 10 at 21 and step 31 at 0.
    DrawNpcFrame(set, group, 0, x, y, 0, 31 - unit->nFrame);
  } else {
    DrawNpcFrame(set, group, unit->nFrame, x, y, 1, 31);
    // The top of the frame rectangle, with the anchor the draw has just read.
    if (unit->nEffectState == 9) unit->numbers.Draw(unit->nSubFrame, x, y - set->aActions[group].nAnchorY);
  }
}
