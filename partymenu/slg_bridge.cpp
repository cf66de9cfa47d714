#include "partymenu/slg_bridge.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/startup/debug_output.h"
#include "engine/startup/file_checks.h"

CBrevant gBrevant;
CSlgBridge gSlgBridge;

bool CSlgBridge::EnterSlgGame(int32_t scenario) {
  if (scenario < 0) return false;
  nResult = gBrevant.EnterSlgGame(scenario);
  return nResult != kSlgNotRun;
}

bool fnSlgNewGame() { return gBrevant.NewGame(); }

int32_t fnSlgGetMoney() { return gBrevant.GetMoney(); }

bool fnGetObjectName(const char* key, char* out) {
  if (key == nullptr || out == nullptr) return false;
  ObjectPropertyStruct record{};
  if (!gBrevant.GetObjectProperty(BrevantKey(key), record)) return false;
  record.szName[sizeof record.szName - 1] = '\0';
  std::memcpy(out, record.szName, std::strlen(record.szName) + 1);
  return true;
}

bool fnInventoryToTree(CPropertyNode* container) {
  if (container == nullptr) return false;
  const int32_t n = gBrevant.GetTotalObject(kObjectAllButPets);
  if (n < 1) return true;
  // One extra buffer: a library that hands out one name more than it counted writes into it,
  // never past the array.
  std::vector<char> storage;
  std::vector<char*> names;
  try {
    storage.assign((static_cast<size_t>(n) + 1) * kPropertyTextSize, '\0');
    names.resize(static_cast<size_t>(n) + 1);
  } catch (const std::bad_alloc&) {
    gDebugOutput.Log("No Memory!", kFromProgram);
    return false;
  }
  for (size_t i = 0; i < names.size(); ++i) names[i] = storage.data() + i * kPropertyTextSize;
  if (!gBrevant.GetObjectID(names.data(), kObjectAllButPets)) return false;
  bool all = true;
  for (int32_t i = 0; i < n; ++i) {
    char* key = names[static_cast<size_t>(i)];
    key[kPropertyTextSize - 1] = '\0';
    ObjectPropertyStruct record{};
    if (!gBrevant.GetObjectProperty(key, record)) continue;
    gDebugOutput.Log(key, kFromProgram);
    gDebugOutput.LogValue("ObjProperty.Total", record.lCount, kFromProgram);
    if (record.lCount < 1) continue;
    if (!container->AddChild(PropertyNodeType::OBJECT, key, record.lCount)) {
      all = false;  // what the tree did not take stays in the bag
      continue;
    }
    gBrevant.DelObject(key, record.lCount);
  }
  return all;
}

bool fnFileReadable(const char* path) { return fnIsFileReadable(path); }
