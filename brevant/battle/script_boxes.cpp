// The treasure boxes of the scene's scripts: a hidden box opened by a search, a chest by a search
// or a rest, at the acting player unit's cell.
#include <string>

#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/engine/name_list.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/units/scene.h"

namespace {

constexpr int32_t kAutoClose = 1;

}  // namespace

bool SlgScript::OpenBox(int32_t nKind) {
  if (map == nullptr) return false;
  SlgUnit* unit = map->pCurUnit;
  if (unit == nullptr || unit->nSide != 1 || unit->pNpc == nullptr) return false;
  NpcUnit& npc = *unit->pNpc;
  const uint8_t wantHidden = nKind == 1 ? 1 : 0;

  for (size_t i = 0; i < scene->boxs.size(); ++i) {
    SceneBox& box = scene->boxs[i];
    if (box.taken != 0 || box.hidden != wantHidden) continue;
    if (box.cell.x != unit->nCellX || box.cell.y != unit->nCellY) continue;

    if (fnScriptSameWord(box.keyword, "PROP")) {
      // An item the bag refuses leaves the box as it was: not taken, its chest kept, no text.
      if (map->AddObjectToBag(fnGetStringId(box.name.c_str())) == 0) return true;
      map->SortBag();
    } else if (fnScriptSameWord(box.keyword, "SKILL")) {
      npc.LearnSkill(fnGetStringId(box.name.c_str()));
    } else if (ClampKind kind = ClampKind::kStat;
               int32_t* field = fnScriptKeywordField(npc, box.keyword, ScriptKeywordUse::kBox, &kind)) {
      fnScriptAddToField(field, kind, box.value);
    } else {
      return true;
    }
    if (nKind == 2 && map->pBX != nullptr && static_cast<int32_t>(i) < map->nBX && map->pBX[i].bx_img != nullptr) {
      map->pBX[i].bx_img->Stop();
    }
    if (box.message.empty()) return true;
    box.taken = 1;
    map->ShowPrompt((std::string(fnGetNameText(npc.nDisplayName)) + box.message).c_str(), kAutoClose);
    return true;
  }
  return true;
}
