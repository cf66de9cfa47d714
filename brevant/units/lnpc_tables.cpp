// The battle data tables of LNPC: jobs.txt, efcs.txt, prop.txt, npc_dblhit.txt and npc_base.txt
// read in this order, the job chains linked, and the bag set up from global.txt.
#include <algorithm>
#include <new>

#include "brevant/engine/game_log.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/tables.h"
#include "brevant/units/lnpc.h"

namespace {

// Loads the battle data into arrays owned by LNPC and answers lookups by id with pointers into
// them. InitNpcData drops the roster, the bag and the old arrays, then has ReadTable read one file
// after another, handing each row's numbers to a Fill function that places and clamps them. The
// job links are set right after jobs.txt is read; a failure in a later file leaves the tables
// already read in place. InitGlobalData sets up money and bag on its own. Pointers from the Find
// methods go stale at the next FreeTables.
constexpr char kSourcePath[] = "program\\SLGNpc";
constexpr char kGlobalFile[] = "inf\\slg\\gb\\global.txt";

// One table: its file, its column count, and what a failed allocation reports.
struct TableFile {
  const char* szFile;
  // Numbers read per row. It must not exceed kMostColumns, because ReadTable gathers a row in an
  // array of that size.
  int32_t nColumns;
  const char* szExpression;
  int32_t nLine;
  const char* szLogText;
};

constexpr TableFile kJobsFile = {"inf\\slg\\gb\\jobs.txt", 18, "pWork!=NULL", 122,
                                 "NEW pWork error in LNPC::InitNpcData"};
constexpr TableFile kEfcsFile = {"inf\\slg\\gb\\efcs.txt", 21, "pEfc!=NULL", 215,
                                 "NEW pEfc error in LNPC::InitNpcData"};
constexpr TableFile kPropFile = {"inf\\slg\\gb\\prop.txt", 32, "pAllProp!=NULL", 264,
                                 "NEW pAllProp error in LNPC::InitNpcData"};
constexpr TableFile kDblhitFile = {"inf\\slg\\gb\\npc_dblhit.txt", 3, "pDblhit!=NULL", 326,
                                   "NEW pDblhit error in LNPC::InitNpcData"};
constexpr TableFile kNpcBaseFile = {"inf\\slg\\gb\\npc_base.txt", 34, "pAllNpc!=NULL", 382,
                                    "NEW pAllNpc error in LNPC::InitNpcData"};

constexpr int32_t kMostColumns = 34;

// Reads a whole table into count fresh records, each filled from its row's columns by `fill`.
// False (nothing held) when the file is missing (count -1) or the records cannot be allocated:
// the assertion box and the table's log line report it.
template <typename Record, typename Fill>
bool ReadTable(const TableFile& table, Record*& pRecords, int32_t& nCount, Fill fill) {
  // The caller's fields are cleared first and filled at the very end, so a failed read leaves null
  // and 0, which FreeTables can handle like any other state.
  pRecords = nullptr;
  nCount = 0;
  TextTableReader reader;
  reader.Open(table.szFile);
  int32_t count = reader.CountLines();
  // A count of 0 still gives a non-null array, so a file without rows succeeds with no records,
  // while a count of -1 skips the allocation and takes the failure branch.
  Record* records = count >= 0 ? new (std::nothrow) Record[static_cast<size_t>(count)]() : nullptr;
  if (records == nullptr) {
    fnAssert(table.szExpression, kSourcePath, table.nLine, nullptr);
    fnGameLog(table.szLogText);
    reader.SafeClose();
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    int32_t c[kMostColumns] = {};
    // Numbers come strictly in file order, so a column the Fill function ignores must still be
    // read; otherwise the next row would start in the middle of this one.
    for (int32_t k = 0; k < table.nColumns; ++k) c[k] = reader.ReadNumber();
    fill(records[i], c);
  }
  reader.SafeClose();
  pRecords = records;
  nCount = count;
  return true;
}

void FillJob(JobRecord& r, const int32_t* c) {
  r.nJobId = c[0];
  r.nName = c[0];
  r.nDisplayName = c[1];
  r.nText = c[17];
  r.nPromotesFrom = c[2];
  r.nRequiredLevel = fnClamp(ClampKind::kLevel, c[3]);
  r.nMaxHpChange = fnClamp(ClampKind::kChange, c[4]);
  r.bMaxHpPercent = c[5];
  r.nMaxMpChange = fnClamp(ClampKind::kChange, c[6]);
  r.bMaxMpPercent = c[7];
  r.nAt = fnClamp(ClampKind::kStat, c[8]);
  r.nDf = fnClamp(ClampKind::kStat, c[9]);
  r.nMdf = fnClamp(ClampKind::kStat, c[10]);
  r.nAct = fnClamp(ClampKind::kStat, c[11]);
  r.nMx = fnClamp(ClampKind::kStat, c[12]);
  r.nLk = fnClamp(ClampKind::kStat, c[13]);
  for (int k = 0; k < 3; ++k) r.aSkills[k] = c[14 + k];
  // The links point at other rows of the same array, so InitNpcData sets them once the whole table
  // is held.
  r.pPrevJob = nullptr;
  r.nZero = 0;
  r.pNextJob = nullptr;
}

void FillEffect(EffectRecord& r, const int32_t* c) {
  // Entry k names the column that goes to aNumbers[k]: aNumbers[0] comes from c19, aNumbers[1]
  // from c2 and aNumbers[7] from c4.
  static constexpr int kNumberColumns[18] = {19, 2, 3, 5, 6, 7, 8, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  r.nEffectId = c[0];
  r.nName = c[0];
  r.nText1 = c[1];
  r.nText2 = c[20];
  for (int k = 0; k < 18; ++k) r.aNumbers[k] = c[kNumberColumns[k]];
}

void FillProp(PropRecord& r, const int32_t* c) {
  r.nPropId = c[0];
  r.nName = c[0];
  r.nDisplayName = c[1];
  r.nDescription = c[31];
  r.nImageName = c[2];
  for (int k = 0; k < 5; ++k) r.aTexts[k] = c[24 + k];
  r.nType = c[3];
  r.nNumber = c[4];
  r.nPrice = fnClamp(ClampKind::kMoney, c[5]);
  r.nAt = fnClamp(ClampKind::kStat, c[10]);
  r.nDf = fnClamp(ClampKind::kStat, c[11]);
  r.nMdf = fnClamp(ClampKind::kStat, c[12]);
  r.nHp = fnClamp(ClampKind::kChange, c[6]);
  r.bHpPercent = c[7];
  r.nMp = fnClamp(ClampKind::kChange, c[8]);
  r.bMpPercent = c[9];
  r.nAct = fnClamp(ClampKind::kStat, c[13]);
  r.nMx = fnClamp(ClampKind::kStat, c[14]);
  r.nLk = fnClamp(ClampKind::kStat, c[15]);
  r.nMaxHp = fnClamp(ClampKind::kChange, c[16]);
  r.bMaxHpPercent = c[17];
  r.nMaxMp = fnClamp(ClampKind::kChange, c[18]);
  r.bMaxMpPercent = c[19];
  for (int k = 0; k < 4; ++k) r.aNumbers[k] = c[20 + k];
  r.nEffectKind = c[29];
  r.nEffectChance = c[30];
  r.nMark = 0;
  r.nRefCount = 1;
}

void FillDoubleHit(DoubleHitRecord& r, const int32_t* c) {
  r.nNpcA = c[0];
  r.nNpcB = c[1];
  r.nText = c[2];
}

void FillNpcBase(NpcBaseRecord& r, const int32_t* c) {
  // The row is copied as 34 consecutive numbers, which relies on the record declaring its fields
  // in column order. Moving or inserting a field would shift the values after it without a compile
  // error unless the size changes too.
  int32_t* fields = &r.nNpcNumber;
  static_assert(sizeof(NpcBaseRecord) == 34 * sizeof(int32_t));
  for (int k = 0; k < 34; ++k) fields[k] = c[k];
  r.nLevel = fnClamp(ClampKind::kLevel, c[3]);
  r.nMaxLevel = fnClamp(ClampKind::kLevel, c[4]);
  r.nExp = fnClamp(ClampKind::kExp, c[5]);
  r.nHp = fnClamp(ClampKind::kPoints, c[6]);
  r.nMp = fnClamp(ClampKind::kPoints, c[7]);
  for (int32_t* stat : {&r.nAt, &r.nDf, &r.nMdf, &r.nAct, &r.nLk, &r.nMx, &r.nDfOdds, &r.nMdfOdds}) {
    *stat = fnClamp(ClampKind::kStat, *stat);
  }
  // The capacity sizes the unit's skill array.
  r.nSkillCapacity = std::clamp(c[16], 0, kSkillCapacityLimit);
}

}  // namespace

// Deleting a null array does nothing and each pointer is nulled afterwards, so this may run on a
// fresh object, after a partial load or twice in a row.
void LNPC::FreeTables() {
  delete[] pWork;
  delete[] pEfc;
  delete[] pAllProp;
  delete[] pDblhit;
  delete[] pAllNpc;
  pWork = nullptr;
  pEfc = nullptr;
  pAllProp = nullptr;
  pDblhit = nullptr;
  pAllNpc = nullptr;
  nWorkCount = nEfcCount = nAllPropCount = nDblhitCount = nAllNpcCount = 0;
  lpSpare = nullptr;
  nSpareWord = 0;
}

bool LNPC::InitNpcData() {
  // Units go before the tables because their equipment slots point at prop records, which
  // FreeTables deletes.
  if (lpNpcs != nullptr) RemoveAllNpc();
  FreeTables();
  // Bag stacks hold pointers to prop records as well, so the bag cannot outlive the old prop
  // table.
  delete[] lpBag;
  lpBag = nullptr;
  nBagAllocated = 0;
  nBagCount = 0;

  bTablesRead = false;
  if (!ReadTable(kJobsFile, pWork, nWorkCount, FillJob)) return false;
  for (int32_t i = 0; i < nWorkCount; ++i) {
    JobRecord& job = pWork[i];
    if (job.nPromotesFrom == -1) continue;
    // Only earlier rows are searched, so a job is linked if the job it comes from stands above it.
    // With rows 1 (from -1), 2 (from 1) and 3 (from 1), jobs 2 and 3 both get job 1 as previous
    // job, and job 1's next job ends up as 3, the last one linked.
    for (int32_t k = 0; k < i; ++k) {
      if (pWork[k].nJobId == job.nPromotesFrom) {
        job.pPrevJob = &pWork[k];
        pWork[k].pNextJob = &job;
        break;
      }
    }
  }
  if (!ReadTable(kEfcsFile, pEfc, nEfcCount, FillEffect)) return false;
  if (!ReadTable(kPropFile, pAllProp, nAllPropCount, FillProp)) return false;
  if (!ReadTable(kDblhitFile, pDblhit, nDblhitCount, FillDoubleHit)) return false;
  if (!ReadTable(kNpcBaseFile, pAllNpc, nAllNpcCount, FillNpcBase)) return false;
  bTablesRead = true;
  return true;
}

bool LNPC::InitGlobalData() {
  int32_t capacity = 0;
  TextTableReader reader;
  if (reader.Open(kGlobalFile) == 0) {
    // The capacity is the fourth number of the file; the three before it are read just to get past
    // them.
    for (int k = 0; k < 3; ++k) reader.ReadNumber();
    capacity = reader.ReadNumber();
    reader.SafeClose();
  }
  if (capacity < 1) capacity = kDefaultBagCapacity;
  nMoney = 0;
  nBagCount = 0;
  nBagCapacity = capacity;
  // The array grows on demand up to the capacity (AddObjectToBag), so a damaged capacity sizes
  // no allocation here.
  delete[] lpBag;
  lpBag = nullptr;
  nBagAllocated = 0;
  return true;
}

// A linear scan in file order, so the first row wins if an id appears twice. The other two lookups
// work the same way.
const NpcBaseRecord* LNPC::FindNpcBase(int32_t nNpcNumber) const {
  for (int32_t i = 0; i < nAllNpcCount; ++i)
    if (pAllNpc[i].nNpcNumber == nNpcNumber) return &pAllNpc[i];
  return nullptr;
}

JobRecord* LNPC::FindJob(int32_t nJobId) const {
  for (int32_t i = 0; i < nWorkCount; ++i)
    if (pWork[i].nJobId == nJobId) return &pWork[i];
  return nullptr;
}

PropRecord* LNPC::FindPropRecord(int32_t nPropId) const {
  for (int32_t i = 0; i < nAllPropCount; ++i)
    if (pAllProp[i].nPropId == nPropId) return &pAllProp[i];
  return nullptr;
}
