// The skill and item lists and their targets: the hovered entry's explanation, the choice of an
// entry (a skill only once the unit can pay its HP, MP and SP costs, tested in this order), the
// range marked with a preview of the area round a target under the mouse, the click that casts
// the skill or uses the item, and backing out of each.
#include <cstdio>
#include <string>

#include "brevant/battle/command_handlers.h"
#include "brevant/battle/command_layout.h"
#include "brevant/engine/name_list.h"
#include "brevant/ui/list_box.h"
#include "brevant/ui/text_area.h"
#include "brevant/units/slg_states.h"

namespace slg_commands {

namespace {

namespace layout = slg_layout;

constexpr char kNoHp[] = "HP值不够";
constexpr char kNoMp[] = "MP值不够";
constexpr char kNoSp[] = "SP值不够";

// The range modes of MarkRange: the skill's and the item's range; their areas are 2 more.
constexpr int32_t kSkillRange = 1;
constexpr int32_t kItemRange = 2;

LTextArea* ExplanationText(const LPanel* list) {
  return Child<LTextArea>(Child<LPanel>(list, layout::kListExplanation), 0);
}

// The skill or item range marked again; true when the point's cell is a marked target.
bool TargetInRange(LSlgMap& m, const CommandPoint& p, int32_t nRangeMode) {
  if (m.pCurUnit == nullptr) return false;
  m.MarkRange(m.pCurUnit, nRangeMode);
  return p.onGrid && m.PickTarget(p.cx, p.cy);
}

// The range, and the area round a marked target under the mouse.
void PreviewRange(LSlgMap& m, const CommandPoint& p, int32_t nRangeMode) {
  if (TargetInRange(m, p, nRangeMode)) m.MarkRange(m.pCurUnit, nRangeMode + 2);
}

// Back from a target to its list, shown again.
void BackToList(LSlgMap& m, LPanel* list, int32_t nListState) {
  Show(m, list, true);
  m.ClearMarks();
  m.nActionState = nListState;
}

SkillRecord* ChosenSkill(const LSlgMap& m) {
  NpcUnit* npc = m.pCurUnit == nullptr ? nullptr : m.pCurUnit->pNpc;
  if (npc == nullptr || npc->pSkills == nullptr || m.nChosenEntry < 0 || m.nChosenEntry >= npc->nSkillCount) {
    return nullptr;
  }
  return &npc->pSkills[m.nChosenEntry];
}

}  // namespace

void SkillListMove(LSlgMap& m, const CommandPoint& p) {
  Feed(m, m.pSkillList, p.record);
  const LListBox* list = Child<LListBox>(m.pSkillList, layout::kListBox);
  LTextArea* text = ExplanationText(m.pSkillList);
  const NpcUnit* npc = m.pCurUnit == nullptr ? nullptr : m.pCurUnit->pNpc;
  const int32_t entry = list == nullptr ? -1 : list->GetSelectedValue();
  if (npc == nullptr || entry < 0 || entry >= npc->nSkillCount || npc->pSkills == nullptr) {
    SetText(m, text, "");
    return;
  }
  const SkillRecord& s = npc->pSkills[entry];
  const std::string explained = Wrapped(fnGetNameText(s.aTexts[0]), text);
  const char* target = s.nSupport == 0 ? "敌人" : s.nSupport == 1 ? "自己人" : "全部";
  char line[2048];
  std::snprintf(line, sizeof line, "%s类型: %s  使用对象: %s\n需要HP:%d  需要MP:%d  需要SP:%d", explained.c_str(),
                s.nPhysical != 0 ? "绝招" : "魔法", target, s.nHpCost, s.nMpCost, s.nSpCost);
  SetText(m, text, line);
}

// The list's entry as the chosen skill, once its costs are paid for.
void SkillListClick(LSlgMap& m, const CommandPoint& p) {
  Feed(m, m.pSkillList, p.record);
  LListBox* list = Child<LListBox>(m.pSkillList, layout::kListBox);
  const NpcUnit* npc = m.pCurUnit == nullptr ? nullptr : m.pCurUnit->pNpc;
  const int32_t entry = list == nullptr ? -1 : list->GetSelectedValue();
  if (npc == nullptr || entry < 0 || entry >= npc->nSkillCount || npc->pSkills == nullptr) return;
  const SkillRecord& s = npc->pSkills[entry];
  // A caster never pays itself down to 0 HP.
  const char* refusal = s.nHpCost > 0 && npc->nHp <= s.nHpCost ? kNoHp
                        : npc->nMp < s.nMpCost                 ? kNoMp
                        : npc->nSp < s.nSpCost                 ? kNoSp
                                                               : nullptr;
  if (refusal != nullptr) {
    m.ShowPrompt(refusal, 1);
    list->ClearSelection();
    return;
  }
  m.nChosenEntry = entry;
  Show(m, m.pSkillList, false);
  m.MarkRange(m.pCurUnit, kSkillRange);
  m.nActionState = kActionSkillTarget;
  WholeScreen(m);
}

void SkillListBack(LSlgMap& m, const CommandPoint& /*p*/) {
  Show(m, m.pSkillList, false);
  ShowCommandMenu(m);
  m.nActionState = kActionCommandMenu;
}

void SkillTargetMove(LSlgMap& m, const CommandPoint& p) { PreviewRange(m, p, kSkillRange); }

void SkillTargetClick(LSlgMap& m, const CommandPoint& p) {
  if (!TargetInRange(m, p, kSkillRange)) return;
  if (const SkillRecord* skill = ChosenSkill(m)) m.CastSkill(m.pCurUnit, skill);
}

void SkillTargetBack(LSlgMap& m, const CommandPoint& /*p*/) { BackToList(m, m.pSkillList, kActionSkillList); }

void ItemListMove(LSlgMap& m, const CommandPoint& p) {
  Feed(m, m.pItemList, p.record);
  const LListBox* list = Child<LListBox>(m.pItemList, layout::kListBox);
  LTextArea* text = ExplanationText(m.pItemList);
  LPanel* frame = Child<LPanel>(m.pItemList, layout::kItemListPicture);
  LWidget* picture = frame == nullptr ? nullptr : frame->GetChild(0);
  const PropRecord* item = list == nullptr ? nullptr : BagItem(m, list->GetSelectedValue());
  if (item == nullptr) {
    Show(m, picture, false);
    SetText(m, text, "");
    return;
  }
  const bool usable = item->nType == 9;
  const std::string explained = Wrapped(fnGetNameText(item->nDescription), text);
  char line[2048];
  std::snprintf(line, sizeof line, "%s类型: %s  使用对象: %s", explained.c_str(), usable ? "药" : "可攻击道具",
                usable ? "自己人" : "敌人");
  SetText(m, text, line);
  if (picture != nullptr) {
    const std::string path = std::string("image\\prop\\") + fnGetNameText(item->nImageName) + ".agf";
    picture->LoadImage(path.c_str());
    picture->FitToImage();
    picture->SetCenter(frame->GetX() + frame->GetW() / 2, frame->GetY() + frame->GetH() / 2);
    Show(m, picture, true);
  }
}

void ItemListClick(LSlgMap& m, const CommandPoint& p) {
  Feed(m, m.pItemList, p.record);
  const LListBox* list = Child<LListBox>(m.pItemList, layout::kListBox);
  const int32_t entry = list == nullptr ? -1 : list->GetSelectedValue();
  if (m.pCurUnit == nullptr || BagItem(m, entry) == nullptr) return;
  m.nChosenEntry = entry;
  Show(m, m.pItemList, false);
  m.MarkRange(m.pCurUnit, kItemRange);
  m.nActionState = kActionItemTarget;
  WholeScreen(m);
}

void ItemListBack(LSlgMap& m, const CommandPoint& /*p*/) {
  ShowCommandMenu(m);
  Show(m, m.pItemList, false);
  m.nActionState = kActionCommandMenu;
}

void ItemTargetMove(LSlgMap& m, const CommandPoint& p) { PreviewRange(m, p, kItemRange); }

void ItemTargetClick(LSlgMap& m, const CommandPoint& p) {
  if (!TargetInRange(m, p, kItemRange)) return;
  if (const PropRecord* item = BagItem(m, m.nChosenEntry)) m.UseProp(m.pCurUnit, item);
}

void ItemTargetBack(LSlgMap& m, const CommandPoint& /*p*/) { BackToList(m, m.pItemList, kActionItemList); }

}  // namespace slg_commands
