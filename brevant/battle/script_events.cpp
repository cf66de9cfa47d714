// The events of the scene's scripts: the battle won or lost, units placed, removed and moved, the
// bag, attributes and skills, movies, prompts, dialogues, the view and the music.
#include <string>

#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/movie.h"
#include "brevant/engine/music_effects.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/ui/label.h"
#include "brevant/ui/panel.h"
#include "brevant/units/scene.h"
#include "brevant/units/slg_states.h"

namespace {

constexpr int32_t kAutoClose = 1;
constexpr int32_t kSkipAllowed = 1;

int32_t Number(const std::string& text) { return fnSceneNumber(text); }

void LogSetPosFailed(const std::string& name) {
  fnGameLog(("LSlgMap::MacNpcSetPos() failed : " + name + " set pos error").c_str());
}

// A missing child, or one that is not a label, is skipped, since the cast then gives null.
void SetLabel(LPanel* box, int32_t child, const std::string& text) {
  LLabel* label = dynamic_cast<LLabel*>(box->GetChild(child));
  if (label != nullptr) label->SetText(text);
}

}  // namespace

// The unit has to be added before it can be given a cell. When the cell is refused the unit is
// removed again, so none stays on the map without a position.
void SlgScript::PlaceUnit(const std::string& name, int32_t nSide, int32_t x, int32_t y, int32_t nFacing) {
  const int32_t id = fnGetStringId(name.c_str());
  if (!map->MacAddNpc(id, nSide)) return;
  if (!map->MacNpcSetPos(id, x, y, nFacing)) {
    map->MacDelNpc(id);
    LogSetPosFailed(name);
  }
}

// nList picks the scene's list and is also the side its units join. The result is false only when
// there is no such list; units that could not be placed do not change it.
bool SlgScript::PlaceList(int32_t nList) {
  fnSlgLogTime("Load Npc Side B");
  const std::vector<SceneNpc>* list = scene == nullptr ? nullptr : scene->SideList(nList);
  if (list == nullptr) return false;
  // A unit that cannot be added (unknown, or already on the map) is skipped.
  for (const SceneNpc& npc : *list) PlaceUnit(npc.npcAlias, nList, npc.start.x, npc.start.y, npc.start.facing);
  fnSlgLogTime("Load Npc Side E");
  return true;
}

bool SlgScript::RemoveList(int32_t nList) {
  const std::vector<SceneNpc>* list = scene == nullptr ? nullptr : scene->SideList(nList);
  if (list == nullptr) return false;
  // Removal goes by alias and its result is ignored, so units that have already left the map do
  // not make the event fail.
  for (const SceneNpc& npc : *list) map->MacDelNpc(fnGetStringId(npc.npcAlias.c_str()));
  return true;
}

bool SlgScript::AddUnit(const SceneAction& a) {
  const int32_t side = Number(a.text3);
  if (side < -1 || side > 3) return false;
  const int32_t id = fnGetStringId(a.text2.c_str());
  // An alias already on the map is refused: the event fails and is tried again.
  if (!map->MacAddNpc(id, side)) return false;
  if (!map->MacNpcSetPos(id, Number(a.text4), Number(a.text5), Number(a.text6))) {
    map->MacDelNpc(id);
    // A refused cell, unlike a refused alias, still ends in true: the unit is taken off again, the
    // failure logged and the event counts as done.
    LogSetPosFailed(a.text2);
  }
  // A unit joining the side that is acting now is set idle. The test for 0 keeps side -1 from
  // matching an nActSide of -1. The unit is looked up again because it may just have been removed.
  if (map->nActSide >= 0 && map->nActSide == side) {
    SlgUnit* unit = map->allNpc.FindByAlias(id);
    if (unit != nullptr && unit->pNpc != nullptr) unit->pNpc->SetActionIdle(unit->pNpc->nAction);
  }
  return true;
}

// Scrolls the view to a top left corner in map pixels, kept within the map. On a map 2000 wide a
// left of 1500 becomes 1199; on one 700 wide a left of 0 first becomes -101, then 0.
void SlgScript::SetView(int64_t left, int64_t top) {
  // The upper bounds first, then 0: a map smaller than the screen stays at 0.
  if (left >= int64_t{map->mapWidth} - 800) left = int64_t{map->mapWidth} - 801;
  if (top >= int64_t{map->mapHeight} - 600) top = int64_t{map->mapHeight} - 601;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  map->grid.scrollX = static_cast<int32_t>(left);
  map->grid.scrollY = static_cast<int32_t>(top);
}

// Shows a message box and holds the battle in its own frame loop until a mouse button or a key is
// pressed. With a name in text2 the first box is used, whose child 0 is the portrait, so the
// labels start at child 1; in the second box they start at 0.
void SlgScript::Dialogue(const SceneAction& a) {
  LPanel* box = nullptr;
  if (!a.text2.empty()) {
    box = messageBox[0];
    LWidget* portrait = box->GetChild(0);
    if (portrait != nullptr) portrait->LoadImage((std::string(kScriptPortraitFolder) + a.text2 + ".agf").c_str());
    SetLabel(box, 1, a.text3);
    SetLabel(box, 2, a.text4);
    SetLabel(box, 3, a.text5);
    SetLabel(box, 4, a.text6);
  } else {
    box = messageBox[1];
    SetLabel(box, 0, a.text3);
    SetLabel(box, 1, a.text4);
    SetLabel(box, 2, a.text5);
    SetLabel(box, 3, a.text6);
  }
  // Input left from before is cleared, so that an old key press does not close the box at once.
  fnSlgResetInput();
  g_cSlgKey = 0;
  for (;;) {
    fnSlgFrameStart();
    fnFrameTick();
    if (nMouseButtons != 0) break;
    map->DrawDirty(screen_buff, nMouseX, nMouseY);
    // The box is drawn after the map and before Present, so it lies on top of the map in the frame
    // shown.
    if (screen_buff != nullptr) box->Draw(screen_buff);
    map->Present(nMouseX, nMouseY);
    fnSlgPollKey();
    if (g_cSlgKey != 0) break;
    // The battle's frame: the loop does not spin.
    fnSlgFrameWait(kScriptDialogueFrameMs);
  }
  fnSlgResetInput();
}

// False means the event could not be carried out, true that it is finished with, even where a call
// inside it had no effect.
bool SlgScript::ExecuteEvent(const SceneAction& a) {
  if (map == nullptr) return false;
  SlgUnit* unit = nullptr;
  switch (a.number) {
    case 701:
    case 702:
    case 705:
    case 706:
    case 707:
    case 806: unit = map->allNpc.FindByName(a.text2.c_str()); break;
    default: break;
  }
  NpcUnit* npc = unit == nullptr ? nullptr : unit->pNpc;

  switch (a.number) {
    case 500:
    case 501:
      // The result is set before the phase, because conditions 101 and 102 read both once the
      // battle is over.
      map->nResult = a.number == 500 ? kSlgWon : kSlgLost;
      map->SetPhase(kPhaseBattleOver);
      return true;
    case 600: return PlaceList(Number(a.text2));
    case 601: return RemoveList(Number(a.text2));
    case 700: return AddUnit(a);
    case 701: return unit != nullptr && map->MacDelNpc(unit->npcAliasNo);
    case 702:
      if (unit == nullptr) return false;
      // The unit keeps its facing. The result of the move is not checked, so a refused cell still
      // counts as done.
      map->MacNpcSetPos(unit->npcAliasNo, Number(a.text3), Number(a.text4), npc != nullptr ? npc->nFacing : 0);
      return true;
    case 703: map->AddObjectToBag(fnGetStringId(a.text2.c_str())); return true;
    case 704: map->RemoveObjectFromBag(fnGetStringId(a.text2.c_str())); return true;
    case 705: {
      if (npc == nullptr) return false;
      ClampKind kind = ClampKind::kStat;
      int32_t* field = fnScriptKeywordField(*npc, a.text3, ScriptKeywordUse::kEvent, &kind);
      if (field == nullptr) return false;
      // The kind filled in by the keyword lookup goes along with the field, so the add follows the
      // limits that belong to it.
      fnScriptAddToField(field, kind, Number(a.text4));
      return true;
    }
    case 706:
      if (npc == nullptr) return false;
      npc->LearnSkill(fnGetStringId(a.text3.c_str()));
      return true;
    case 707:
      if (npc == nullptr) return false;
      npc->ForgetSkill(fnGetStringId(a.text3.c_str()));
      return true;
    case 800: {
      // The name is copied first: playing the music again writes it to the same place.
      const std::string music = g_szSlgMusicName;
      int32_t shown = 0;
      int32_t total = 0;
      fnPlayAvi(a.text2.c_str(), Number(a.text3), Number(a.text4), Number(a.text5), Number(a.text6), &shown, &total,
                kSkipAllowed);
      fnSlgPlayMusic(music.c_str());
      return true;
    }
    case 801: map->ShowPrompt(a.text2.c_str(), kAutoClose); return true;
    case 802: Dialogue(a); return true;
    case 803:
      // The script gives the point to centre on, and half of the 800 x 600 screen is taken off: x
      // 1000 gives a left of 600. The 64-bit sum cannot overflow, whatever number the script
      // holds.
      SetView(int64_t{Number(a.text2)} - 400, int64_t{Number(a.text3)} - 300);
      map->AddDirtyRect(0, 0, 800, 600, kLayerAll);
      map->Tick();
      return true;
    case 804:
      if (!a.text2.empty()) fnSlgPlayMusic(a.text2.c_str());
      return true;
    case 805: fnSlgStopMusic(); return true;
    case 806:
      // A unit that is not on the map leaves the view alone and the event counts as done, where
      // 701 and 702 would fail.
      if (unit == nullptr) return true;
      // Scroll plus screen position gives the unit's place on the map. With scrollX 200 and
      // nScreenX 700 the unit is at 900, so the new left is 500.
      SetView(int64_t{map->grid.scrollX} + (int64_t{unit->nScreenX} - 400),
              int64_t{map->grid.scrollY} + (int64_t{unit->nScreenY} - 300));
      map->ApplyScroll();
      return true;
    case 900:
    case 901: return true;
    // An unknown number is logged and counts as done.
    default: fnGameLog(("不能处理该事件,事件编号:" + std::to_string(a.number)).c_str()); return true;
  }
}
