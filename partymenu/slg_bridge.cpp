/*
 * Passes calls on to the single gBrevant object and turns its fixed-size text buffers into string
 * lists. Battles run through the replaceable gEnterGame pointer, and their result stays in the
 * bridge until the next attempt overwrites it. Bag and skill names share FetchNames: the library's
 * count sizes the buffers, then a second library call fills them. fnInventoryToTree walks such a
 * name list and looks up each key's count before moving that stack.
 */
#include "partymenu/slg_bridge.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/shell/app_shell.h"
#include "engine/startup/debug_output.h"
#include "engine/startup/file_checks.h"

CBrevant gBrevant;
CSlgBridge gSlgBridge;

namespace {

int32_t LibraryEnterGame(int32_t scenario) { return gBrevant.EnterSlgGame(scenario); }
SlgEnterGame gEnterGame = LibraryEnterGame;

}  // namespace

void fnSetSlgEnterGame(SlgEnterGame enter) { gEnterGame = enter != nullptr ? enter : LibraryEnterGame; }

bool CSlgBridge::EnterSlgGame(int32_t scenario) {
  // Scenarios count from 1: below that no battle runs, and none is reported.
  if (scenario < 1) {
    nResult = kSlgNotRun;
    return false;
  }
  nResult = gEnterGame(scenario);
  // The library's procedure had the window during the battle and took the activation changes.
  fnTakeWindowActiveState();
  return nResult != kSlgNotRun;
}

bool fnSlgNewGame() { return gBrevant.NewGame(); }

int32_t fnSlgGetMoney() { return gBrevant.GetMoney(); }

bool fnGetObjectName(const char* key, char* out) {
  if (key == nullptr || out == nullptr) return false;
  ObjectPropertyStruct record{};
  if (!gBrevant.GetObjectProperty(BrevantKey(key), record)) return false;
  // Ends the name inside its field, so the strlen below cannot run past the record.
  record.szName[sizeof record.szName - 1] = '\0';
  std::memcpy(out, record.szName, std::strlen(record.szName) + 1);
  return true;
}

namespace {

// `count` buffers of kPropertyTextSize bytes, filled by `fill`, as texts.
template <typename Fill>
bool FetchNames(int32_t count, Fill fill, std::vector<std::string>* names) {
  names->clear();
  // A count of zero or less succeeds with an empty list, and fill is not called.
  if (count < 1) return true;
  std::vector<char> storage;
  std::vector<char*> buffers;
  try {
    storage.assign(static_cast<size_t>(count) * kPropertyTextSize, '\0');
    buffers.resize(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    gDebugOutput.Log("No Memory!", kFromProgram);
    return false;
  }
  // Buffer i starts at i * kPropertyTextSize in one shared block; storage must not be resized
  // after this, or the pointers would dangle.
  for (size_t i = 0; i < buffers.size(); ++i) buffers[i] = storage.data() + i * kPropertyTextSize;
  // The list was cleared above, so a refusal leaves it empty rather than stale.
  if (!fill(buffers.data())) return false;
  for (char* name : buffers) {
    name[kPropertyTextSize - 1] = '\0';
    names->emplace_back(name);
  }
  return true;
}

}  // namespace

bool fnGetBagNames(int32_t category, std::vector<std::string>* names) {
  return FetchNames(
      gBrevant.GetTotalObject(category), [category](char** out) { return gBrevant.GetObjectID(out, category); }, names);
}

bool fnGetSkillNames(int32_t npc, std::vector<std::string>* names) {
  return FetchNames(
      gBrevant.GetTotalNpcSkill(npc), [npc](char** out) { return gBrevant.GetSkillID(out, npc); }, names);
}

bool fnInventoryToTree(CPropertyNode* container) {
  if (container == nullptr) return false;
  std::vector<std::string> keys;
  if (!fnGetBagNames(kObjectAllButPets, &keys)) return false;
  bool all = true;
  // The keys are copies taken before the first deletion, so removing stacks cannot disturb this
  // walk.
  for (const std::string& key : keys) {
    ObjectPropertyStruct record{};
    // A key without a record is skipped and does not turn the result false.
    if (!gBrevant.GetObjectProperty(BrevantKey(key.c_str()), record)) continue;
    gDebugOutput.Log(key.c_str(), kFromProgram);
    gDebugOutput.LogValue("ObjProperty.Total", record.lCount, kFromProgram);
    if (record.lCount < 1) continue;
    if (!container->AddChild(PropertyNodeType::OBJECT, key.c_str(), record.lCount)) {
      all = false;  // what the tree did not take stays in the bag
      continue;
    }
    // Runs only after AddChild succeeded: a stack of 5 becomes a node of 5, then 5 units go.
    gBrevant.DelObject(BrevantKey(key.c_str()), record.lCount);
  }
  return all;
}

bool fnFileReadable(const char* path) { return fnIsFileReadable(path); }
