// A unit's skills, its small adders, its level-ups by npc_upg.txt and the job change along the job
// chains of jobs.txt, with its sprite change by npc_file.txt and the job tiers of its physical
// skills. The level-up and job-change prompts close on their own.
#include <algorithm>
#include <cstring>
#include <string>

#include "brevant/engine/name_list.h"
#include "brevant/engine/tables.h"
#include "brevant/units/combat.h"
#include "brevant/units/lnpc.h"
#include "platform/random.h"

namespace {

constexpr const char* kSkillsTable = "inf\\slg\\gb\\skills.txt";
constexpr const char* kUpgradeTable = "inf\\slg\\gb\\npc_upg.txt";
constexpr const char* kSpriteTable = "inf\\slg\\gb\\npc_file.txt";
constexpr int32_t kSpLimit = 100;
// The prompts of growth close on their own.
constexpr int32_t kAutoClose = 1;
// The bytes of a skill's name kept before its tier letter.
constexpr size_t kTierNameBytes = 8;

// Steps through an open table to the row whose first two numbers are (a, b), skipping the rest of
// every other row; true when found, with the reader behind those two numbers.
bool FindRow(TextTableReader& reader, int32_t a, int32_t b) {
  while (reader.HasData()) {
    const int32_t first = reader.ReadNumber();
    const int32_t second = reader.ReadNumber();
    if (first == a && second == b) return true;
    reader.SkipLines(1, 0);
  }
  return false;
}

// The fields after a row's id (c1 to c19) into *record.
void ReadSkillFields(TextTableReader& reader, int32_t nSkillId, SkillRecord* record) {
  SkillRecord row;
  row.nSkillId = nSkillId;
  row.nName = nSkillId;
  row.nDisplayName = reader.ReadNumber();  // c1
  row.nPhysical = reader.ReadNumber();     // c2
  row.nSupport = reader.ReadNumber();
  row.nHp = fnClamp(ClampKind::kChange, reader.ReadNumber());
  row.bHpPercent = reader.ReadNumber();
  row.nMp = fnClamp(ClampKind::kChange, reader.ReadNumber());
  row.bMpPercent = reader.ReadNumber();
  // The costs are paid by negating them.
  row.nHpCost = fnClamp(ClampKind::kChange, reader.ReadNumber());
  row.nMpCost = fnClamp(ClampKind::kChange, reader.ReadNumber());
  row.nSpCost = fnClamp(ClampKind::kChange, reader.ReadNumber());
  for (int32_t& number : row.aNumbers) number = reader.ReadNumber();  // c11-c13
  int32_t texts[6];
  for (int32_t& text : texts) text = reader.ReadNumber();  // c14-c19
  // Field order c19, c18, c16, c17, c14, c15.
  row.aTexts[0] = texts[5];
  row.aTexts[1] = texts[4];
  row.aTexts[2] = texts[2];
  row.aTexts[3] = texts[3];
  row.aTexts[4] = texts[0];
  row.aTexts[5] = texts[1];
  *record = row;
}

// The skills.txt row of an id into *record; false when the table has none.
bool ReadSkillRow(int32_t nSkillId, SkillRecord* record) {
  TextTableReader reader;
  if (reader.Open(kSkillsTable) != 0) return false;
  while (reader.HasData()) {
    if (reader.ReadNumber() != nSkillId) {
      reader.SkipLines(1, 0);
      continue;
    }
    ReadSkillFields(reader, nSkillId, record);
    reader.SafeClose();
    return true;
  }
  reader.SafeClose();
  return false;
}

// "%s学会 ~CFFFF00%s~I": the unit learnt the skill.
std::string LearntText(const NpcUnit& unit, const SkillRecord& skill) {
  return std::string(fnGetNameText(unit.nDisplayName)) + "学会 ~CFFFF00" + fnGetNameText(skill.nDisplayName) + "~I";
}

}  // namespace

bool SkillTable::Read() {
  rows_.clear();
  TextTableReader reader;
  if (reader.Open(kSkillsTable) != 0) return false;
  while (reader.HasData()) {
    const int32_t id = reader.ReadNumber();
    const size_t at = reader.Tell();
    if (rows_.find(id) == rows_.end()) ReadSkillFields(reader, id, &rows_[id]);
    // The next row starts on the line after the id, as for a search of one id.
    reader.Seek(at);
    reader.SkipLines(1, 0);
  }
  reader.SafeClose();
  return true;
}

const SkillRecord* SkillTable::Find(int32_t nSkillId) const {
  const auto row = rows_.find(nSkillId);
  return row == rows_.end() ? nullptr : &row->second;
}

bool NpcUnit::MayLearn(int32_t nSkillId) const {
  if (nSkillId == -1 || pSkills == nullptr || nSkillCount >= nSkillCapacity) return false;
  for (int32_t i = 0; i < nSkillCount; ++i) {
    if (pSkills[i].nSkillId == nSkillId) return false;
  }
  return true;
}

int32_t NpcUnit::LearnSkill(int32_t nSkillId) {
  if (!MayLearn(nSkillId) || !ReadSkillRow(nSkillId, &pSkills[nSkillCount])) return -1;
  return nSkillCount++;
}

int32_t NpcUnit::LearnSkill(int32_t nSkillId, const SkillTable& table) {
  const SkillRecord* row = MayLearn(nSkillId) ? table.Find(nSkillId) : nullptr;
  if (row == nullptr) return -1;
  pSkills[nSkillCount] = *row;
  return nSkillCount++;
}

int32_t NpcUnit::ForgetSkill(int32_t nSkillId) {
  if (nSkillCount <= 0) return 0;
  if (nSkillId == -1) return nSkillCount;
  for (int32_t i = 0; i < nSkillCount; ++i) {
    if (pSkills[i].nSkillId != nSkillId) continue;
    std::copy(pSkills + i + 1, pSkills + nSkillCount, pSkills + i);
    --nSkillCount;
    pSkills[nSkillCount] = SkillRecord{};
    break;
  }
  return nSkillCount;
}

int32_t NpcUnit::ForgetAllSkills() {
  for (int32_t i = 0; i < nSkillCapacity && pSkills != nullptr; ++i) pSkills[i] = SkillRecord{};
  nSkillCount = 0;
  return 0;
}

int32_t NpcUnit::ReplaceSkill(int32_t nSlot, int32_t nSkillId) {
  if (nSkillId == -1 || nSlot < 0 || nSlot >= nSkillCount) return nSkillCount;
  SkillRecord row;
  if (ReadSkillRow(nSkillId, &row)) pSkills[nSlot] = row;
  return nSkillCount;
}

int32_t NpcUnit::AddExp(int32_t nDelta) {
  nExp = fnAddClamped(ClampKind::kExp, nExp, nDelta);
  return nExp;
}

int32_t NpcUnit::AddHp(int32_t nDelta) {
  nHp = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(nHp) + nDelta, 0, std::max(nMaxHp, 0)));
  return nHp;
}

int32_t NpcUnit::AddMp(int32_t nDelta) {
  nMp = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(nMp) + nDelta, 0, std::max(nMaxMp, 0)));
  return nMp;
}

int32_t NpcUnit::AddSp(int32_t nKind) {
  fnStirAndReseed();
  int32_t gain = 5;
  if (nKind >= 0 && nKind <= 2) {
    for (int32_t discard = 2 - nKind; discard > 0; --discard) plat::Random();
    gain = plat::Random() % 5 + 10;
  }
  nSp = std::clamp(nSp + gain, 0, kSpLimit);
  return nSp;
}

int32_t NpcUnit::LevelUp(LNPC& host) {
  if (nNextLevelExp == -1 || nNextLevelExp == 0 || nExp < nNextLevelExp || nLevel >= nMaxLevel) return 0;
  TextTableReader reader;
  if (reader.Open(kUpgradeTable) == 0 && FindRow(reader, nNpcNumber, nLevel + 1)) {
    ++nLevel;
    host.ShowPrompt((std::string("~CFFFFFF") + fnGetNameText(nDisplayName) + "升到了~CFF0000 " +
                     std::to_string(nLevel) + " ~CFFFFFF级")
                        .c_str(),
                    kAutoClose);
    reader.ReadNumber();  // the EXP of the level
    nMaxHp = fnAddClamped(ClampKind::kPoints, nMaxHp, fnClamp(ClampKind::kChange, reader.ReadNumber()));
    nHp = nMaxHp;
    nMaxMp = fnAddClamped(ClampKind::kPoints, nMaxMp, fnClamp(ClampKind::kChange, reader.ReadNumber()));
    nMp = nMaxMp;
    for (int32_t* stat : {&nAt, &nDf, &nMdf}) {
      *stat = fnAddClamped(ClampKind::kStat, *stat, fnClamp(ClampKind::kStat, reader.ReadNumber()));
    }
    int32_t skills[3];
    for (int32_t& skill : skills) skill = reader.ReadNumber();
    for (int32_t skill : skills) {
      const int32_t learnt = LearnSkill(skill);
      if (learnt >= 0) host.ShowPrompt(LearntText(*this, pSkills[learnt]).c_str(), kAutoClose);
    }
    nExp = fnAddClamped(ClampKind::kExp, nExp, -int64_t{nNextLevelExp});
  }
  reader.SafeClose();
  nNextLevelExp = -1;
  if (reader.Open(kUpgradeTable) == 0 && FindRow(reader, nNpcNumber, nLevel + 1)) {
    nNextLevelExp = fnClampNextLevelExp(reader.ReadNumber());
  }
  reader.SafeClose();
  return nLevel;
}

int32_t LNPC::ChangeJob(int32_t nIndex, int32_t nChoice) {
  if (nIndex < 0 || nIndex >= kPartySlots) return 0;
  NpcUnit* unit = GetNpc(nIndex);
  if (unit == nullptr) return 0;
  const JobRecord* job = FindJob(unit->nJobId);
  if (job == nullptr) return 0;
  const JobRecord* next = job->pNextJob;
  if (nChoice == -1) return next != nullptr ? next->nRequiredLevel : 0;
  if (nChoice != 0 || next == nullptr || unit->nLevel < next->nRequiredLevel) return 0;

  ShowPrompt(
      (std::string(fnGetNameText(unit->nDisplayName)) + "转职为~CFF0000" + fnGetNameText(next->nDisplayName) + "~I")
          .c_str(),
      kAutoClose);
  unit->nMaxHp = fnAddClamped(ClampKind::kPoints, unit->nMaxHp,
                              fnFlaggedValue(next->nMaxHpChange, next->bMaxHpPercent, unit->nMaxHp));
  unit->nMaxMp = fnAddClamped(ClampKind::kPoints, unit->nMaxMp,
                              fnFlaggedValue(next->nMaxMpChange, next->bMaxMpPercent, unit->nMaxMp));
  unit->nAt = fnAddClamped(ClampKind::kStat, unit->nAt, next->nAt);
  unit->nDf = fnAddClamped(ClampKind::kStat, unit->nDf, next->nDf);
  unit->nMdf = fnAddClamped(ClampKind::kStat, unit->nMdf, next->nMdf);
  unit->nAct = fnAddClamped(ClampKind::kStat, unit->nAct, next->nAct);
  unit->nMx = fnAddClamped(ClampKind::kStat, unit->nMx, next->nMx);
  unit->nLk = fnAddClamped(ClampKind::kStat, unit->nLk, next->nLk);
  for (int32_t skill : next->aSkills) {
    const int32_t learnt = unit->LearnSkill(skill);
    if (learnt >= 0) ShowPrompt(LearntText(*unit, unit->pSkills[learnt]).c_str(), kAutoClose);
  }
  ++unit->nJobChangeCount;
  unit->nJobId = next->nJobId;

  TextTableReader reader;
  const bool found = reader.Open(kSpriteTable) == 0 && FindRow(reader, unit->nNpcNumber, unit->nJobId);
  const int32_t image = found ? reader.ReadNumber() : -1;
  reader.SafeClose();
  if (!found) return 1;
  ReleaseUnitSets(*unit);
  unit->nImageName = image;
  LoadUnitSets(*unit);

  // The physical skills move to the tier of the job-change count. Past the third change there is
  // no tier: the first physical skill met ends the change with 0 (what was changed above stays)
  // and the frame is kept.
  static const char* const kTierLetters[] = {"a", "b", "c"};
  const bool tiered = unit->nJobChangeCount >= 1 && unit->nJobChangeCount <= 3;
  for (int32_t i = 0; i < unit->nSkillCount; ++i) {
    if (unit->pSkills[i].nPhysical != 1) continue;
    if (!tiered) return 0;
    const char* name = fnGetNameText(unit->pSkills[i].nName);
    const std::string tier = std::string(name, strnlen(name, kTierNameBytes)) + kTierLetters[unit->nJobChangeCount - 1];
    unit->ReplaceSkill(i, fnGetStringId(tier.c_str()));
  }
  unit->nFrame = 0;
  return 1;
}
