/*
 * Builds small battle maps for the AI tests, from a drawn grid or from a size and a list of cells.
 * Both loaders fill the name list before the map is loaded and the units added, because units,
 * patterns and jobs are all looked up by name id. A unit's single character gives both its name
 * and its side, and later finds it again.
 */
#include "ai_world.h"

#include "brevant/engine/name_list.h"

const char* const AiWorld::kNeighbours = "(1,0)(-1,0)(0,1)(0,-1)";
const char* const AiWorld::kWalledIn =
    " . 0 . . . . .\n"
    ". . . . . . .\n"
    " . . . . . . .\n"
    ". a . . # # .\n"
    " . . . # b # .\n"
    ". . . . # # .\n"
    " . c . . . . .\n";

namespace {

// Capitals continue after the five small letters: 'C' gives 2 + 6, so "e8", while 'c' gives "e3".
std::string KeyOf(char c) {
  if (c >= '0' && c <= '6') return "npc00" + std::string(1, c);
  if (c >= 'A' && c <= 'D') return "e" + std::to_string(c - 'A' + 6);
  return "e" + std::to_string(c - 'a' + 1);
}

int32_t SideOf(char c) {
  if (c >= '0' && c <= '6') return 1;
  if (c >= 'A' && c <= 'D') return 2;
  return 0;
}

}  // namespace

void AiWorld::Load(const std::string& picture, const std::vector<std::string>& texts) {
  std::vector<std::string> all = texts;
  all.push_back(kNeighbours);
  Build(all);
  slg_map_writer::SlgMapSource source = Open(0, 0);
  slg_map_writer::GridMarks marks;
  std::string error;
  ASSERT_TRUE(slg_map_writer::FromTextGrid(picture, &source, &marks, &error)) << error;
  PutMap(source);
  ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
  // Only the first cell of a character is used, so each character stands for one unit.
  for (const auto& [c, cells] : marks) {
    ASSERT_TRUE(map_->MacAddNpc(Id(KeyOf(c)), SideOf(c))) << c;
    ASSERT_TRUE(map_->MacNpcSetPos(Id(KeyOf(c)), cells[0].first, cells[0].second, 0)) << c;
    Npc(c).nText1 = Id(kNeighbours);
  }
}

void AiWorld::LoadOpen(int32_t columns, int32_t rows,
                       const std::vector<std::pair<char, std::pair<int32_t, int32_t>>>& units,
                       const std::vector<std::string>& texts) {
  std::vector<std::string> all = texts;
  all.push_back(kNeighbours);
  Build(all);
  PutMap(Open(static_cast<uint32_t>(columns), static_cast<uint32_t>(rows)));
  ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
  // Units are added in the order given, not sorted by character, so a caller can decide which of
  // two equals comes first.
  for (const auto& [c, cell] : units) {
    ASSERT_TRUE(map_->MacAddNpc(Id(KeyOf(c)), SideOf(c))) << c;
    ASSERT_TRUE(map_->MacNpcSetPos(Id(KeyOf(c)), cell.first, cell.second, 0)) << c;
    Npc(c).nText1 = Id(kNeighbours);
  }
}

SlgUnit* AiWorld::Unit(char c) const { return map_->allNpc.FindByAlias(Id(KeyOf(c))); }

void AiWorld::GiveSkill(char c, int32_t i, int32_t kind, int32_t hp, const std::string& range,
                        const std::string& area) {
  NpcUnit& npc = Npc(c);
  ASSERT_LT(i, npc.nSkillCapacity);
  SkillRecord& s = npc.pSkills[i];
  s = SkillRecord{};
  s.nSupport = kind;
  s.nHp = hp;
  s.aTexts[4] = Id(range);
  s.aTexts[5] = Id(area);
  ASSERT_GE(s.aTexts[4], 0) << range;
  ASSERT_GE(s.aTexts[5], 0) << area;
  // The count only grows: filling slot 2 of an empty list makes it 3, and refilling slot 0 leaves
  // it at 3.
  if (npc.nSkillCount <= i) npc.nSkillCount = i + 1;
}

void AiWorld::StepAi(SlgAi& ai, int32_t phase, int32_t n) {
  for (int32_t i = 0; i < n; ++i) ai.Step(phase);
}
