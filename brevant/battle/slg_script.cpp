// The scene's scripts: the script's construction with its two message boxes, the run kinds, the
// end check, the event list and the condition lists, and the attribute keywords.
#include "brevant/battle/slg_script.h"

#include <string>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/engine/game_log.h"
#include "brevant/ui/label.h"
#include "brevant/ui/panel.h"
#include "brevant/units/npc_unit.h"
#include "brevant/units/scene.h"
#include "brevant/units/slg_states.h"

namespace {

// One keyword: the field it names and the columns it stands in.
struct KeywordRow {
  const char* word;
  // A pointer to member, so one table serves every unit; it is bound to a particular one in
  // fnScriptKeywordField.
  int32_t NpcUnit::*field;
  ClampKind kind;
  bool box;
  bool event;
  bool condition;
};

// Two words may name one field with different columns: DEF and DF both reach nDf, but DF is not
// accepted for a box. LEVEL can be tested in a condition but not changed by an event.
const KeywordRow kKeywords[] = {
    {"LEVEL", &NpcUnit::nLevel, ClampKind::kLevel, false, false, true},
    {"HP", &NpcUnit::nHp, ClampKind::kPoints, true, true, true},
    {"MAXHP", &NpcUnit::nMaxHp, ClampKind::kPoints, true, true, true},
    {"MP", &NpcUnit::nMp, ClampKind::kPoints, true, true, true},
    {"MAXMP", &NpcUnit::nMaxMp, ClampKind::kPoints, true, true, true},
    {"AT", &NpcUnit::nAt, ClampKind::kStat, true, true, true},
    {"DEF", &NpcUnit::nDf, ClampKind::kStat, true, true, true},
    {"DF", &NpcUnit::nDf, ClampKind::kStat, false, true, true},
    {"MDF", &NpcUnit::nMdf, ClampKind::kStat, true, true, true},
    {"MT", &NpcUnit::nMdf, ClampKind::kStat, false, true, false},
    {"EXP", &NpcUnit::nExp, ClampKind::kExp, false, true, true},
    {"ACT", &NpcUnit::nAct, ClampKind::kStat, true, true, true},
    {"LK", &NpcUnit::nLk, ClampKind::kStat, true, true, true},
    {"MX", &NpcUnit::nMx, ClampKind::kStat, true, true, true},
    {"DFODDS", &NpcUnit::nDfOdds, ClampKind::kStat, false, true, true},
    {"MDFODDS", &NpcUnit::nMdfOdds, ClampKind::kStat, false, true, true},
};

// Converts ASCII letters only and so does not depend on the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Box 0: the panel with its picture, the portrait, four lines and the mask at the panel's bottom.
LPanel* BuildBox0() {
  LPanel* panel = new LPanel(0, 0, 781, 187);
  panel->LoadImage((std::string(kScriptBoxFolder) + "message_box0.agf").c_str());
  panel->FitToImage();
  panel->AddChild(new LWidget(30, -27, 200, 200));
  for (int32_t i = 0; i < 4; ++i) panel->AddChild(new LLabel(330, 60 + 25 * i, 400, 20, std::string(), 0, 16));
  LWidget* mask = new LWidget(0, 0, 287, 129);
  mask->LoadImage((std::string(kScriptBoxFolder) + "message_box0_mask.agf").c_str());
  mask->FitToImage();
  // Needs both heights after FitToImage: a panel 187 high and a mask 129 high would put the mask
  // at y = 58.
  mask->SetY(panel->GetH() - mask->GetH());
  panel->AddChild(mask);
  panel->SetPos(0, 415);
  return panel;
}

// Box 1: the panel with its picture and four lines.
LPanel* BuildBox1() {
  LPanel* panel = new LPanel(0, 0, 709, 165);
  panel->LoadImage((std::string(kScriptBoxFolder) + "message_box1.agf").c_str());
  panel->FitToImage();
  for (int32_t i = 0; i < 4; ++i) panel->AddChild(new LLabel(220, 40 + 25 * i, 400, 20, std::string(), 0, 16));
  panel->SetPos(50, 440);
  return panel;
}

}  // namespace

bool fnScriptSameWord(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  // Both words must end together: "HP" against "HPX" stops at i = 2 with 'X' left over and does
  // not match.
  return i == a.size() && b[i] == '\0';
}

// Returns a pointer into the unit itself, valid only as long as the unit is. When no row of the
// asked column matches, the result is null and *kind stays as it was.
int32_t* fnScriptKeywordField(NpcUnit& unit, const std::string& keyword, ScriptKeywordUse use, ClampKind* kind) {
  for (const KeywordRow& row : kKeywords) {
    const bool inColumn = use == ScriptKeywordUse::kBox     ? row.box
                          : use == ScriptKeywordUse::kEvent ? row.event
                                                            : row.condition;
    if (inColumn && fnScriptSameWord(keyword, row.word)) {
      if (kind != nullptr) *kind = row.kind;
      return &(unit.*row.field);
    }
  }
  return nullptr;
}

void fnScriptAddToField(int32_t* field, ClampKind kind, int32_t amount) { *field = fnAddClamped(kind, *field, amount); }

// Looks the scene up once, here, so the map's loader and sceneIndex must be set before the script
// is built.
SlgScript::SlgScript(LSlgMap* pMap) : map(pMap) {
  if (map != nullptr) {
    map->pScript = this;
    if (map->pSceneLoader != nullptr) scene = map->pSceneLoader->getScene(map->sceneIndex);
  }
  messageBox[0] = BuildBox0();
  messageBox[1] = BuildBox1();
}

SlgScript::~SlgScript() {
  delete messageBox[0];
  delete messageBox[1];
  // Clears the map's pointer only if it still names this script; a script built later for the same
  // map stays registered.
  if (map != nullptr && map->pScript == this) map->pScript = nullptr;
}

LPanel* SlgScript::GetMessageBox(int32_t n) const { return n == 0 || n == 1 ? messageBox[n] : nullptr; }

// The result depends on the kind: 0 gives true only when the battle has ended, while 3 gives true
// even if no event ran.
bool SlgScript::Run(int32_t nKind) {
  if (scene == nullptr) {
    fnGameLog("scene is NULL in slgscript");
    return false;
  }
  switch (nKind) {
    case 0: return EndCheck();
    case 1:
    case 2: return OpenBox(nKind);
    case 3: RunEventList(scene->events); return true;
    default: return false;
  }
}

// The first test that holds decides: the lost conditions go before the win conditions, and the
// empty-side tests count only when both lists fail. With both sides empty at that point, the
// battle is lost.
bool SlgScript::EndCheck() {
  if (map == nullptr) return false;
  int32_t result = -1;
  if (EvalConditionList(scene->lostConditions)) {
    result = kSlgLost;
  } else if (EvalConditionList(scene->winConditions)) {
    result = kSlgWon;
  } else if (map->sideNpc[kSidePlayer].GetCount() == 0) {
    result = kSlgLost;
  } else if (map->sideNpc[kSideEnemy].GetCount() == 0) {
    result = kSlgWon;
  }
  // kSlgWon is 0, so "undecided" has to be negative.
  if (result < 0) return false;
  map->nResult = result;
  map->SetPhase(kPhaseBattleOver);
  return true;
}

void SlgScript::RunEventList(std::vector<SceneEvent>& events) {
  // By index, and the counters after the action: an action may run this list again (event 803's
  // Tick), which neither moves the events nor leaves a reference to a stale counter behind.
  for (size_t i = 0; i < events.size(); ++i) {
    // A count of 0 is used up and a negative one never runs out: 2 allows two successful runs, -1
    // any number.
    if (events[i].remaining == 0 || events[i].action == nullptr) continue;
    if (!EvalConditionList(events[i].conditions)) continue;
    // An action that returns false leaves both counters alone, so the event is tried again on the
    // next pass.
    if (!ExecuteEvent(*events[i].action)) continue;
    SceneEvent& event = events[i];
    // A nested run may already have brought the count to 0; lowering it further to -1 would make
    // the event unlimited.
    if (event.remaining > 0) --event.remaining;
    ++event.runs;
  }
}

// Joins strictly from left to right, without giving "and" precedence: A or B and C is (A or B) and
// C, so true, false, false gives false. Every condition is evaluated, even when the result is
// already settled. An empty list holds, so an event without conditions is not held back.
bool SlgScript::EvalConditionList(const std::vector<std::unique_ptr<SceneCondition>>& conditions) {
  if (conditions.empty()) return true;
  bool result = EvalCondition(*conditions[0]);
  for (size_t i = 1; i < conditions.size(); ++i) {
    const bool value = EvalCondition(*conditions[i]);
    // The link belongs to the earlier condition of the pair, so the last one's link is not read.
    // With a link other than 0 or 1 the new value is ignored.
    const int32_t link = conditions[i - 1]->link;
    if (link == 0) {
      result = result && value;
    } else if (link == 1) {
      result = result || value;
    }
  }
  return result;
}
