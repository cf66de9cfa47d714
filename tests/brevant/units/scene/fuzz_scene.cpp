// libFuzzer target for the scene parser: the input is a scene text. Every list must stay within
// what the text can hold, every condition entry must hold a record, and a second parse into the
// filled record must succeed or fail as the first did.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brevant/units/scene.h"
#include "example_scene.h"
#include "platform/files.h"
#include "scene_text.h"
#include "tests/fuzz/fuzz_one.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string gFolder;

void Setup() {
  if (!gFolder.empty()) return;
  gFolder = test_support::ProcessScratchFolder("brevant-scene-fuzz");
  plat::SetDataFolder(gFolder);
  // The game log cannot be opened: failures cost no file writes.
  mkdir((gFolder + "/gamelog.txt").c_str(), 0700);
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckConditions(const std::vector<std::unique_ptr<SceneCondition>>& list, size_t size) {
  Check(list.size() <= size);
  for (const auto& c : list) Check(c != nullptr);
}

}  // namespace

// The example scene and damaged forms of it the writer makes.
std::vector<std::string> IntactFuzzInputs() {
  using scene_writer::Section;
  using scene_writer::Variant;
  const scene_writer::Scene example = ExampleScene();
  std::vector<Variant> variants(8);
  variants[1].fieldsOnLines = true;
  variants[2].withoutCoordinate = {{Section::kArmy, 0}, {Section::kBoxs, 1}};
  variants[3].withoutAction = {1};
  variants[3].unclosedCondition = {2, 3};
  variants[4].messageAtCoordinate = {0};
  variants[4].messageComment = {{1, "x"}};
  variants[5].secondScene = 2;
  variants[5].reversed = {Section::kFrnd};
  variants[6].order = {Section::kBoxs, Section::kEvents, Section::kCoors, Section::kEnemy, Section::kArmy,
                       Section::kLost, Section::kWin,    Section::kMap,   Section::kNo};
  variants[7].spaceBeforeName = true;
  scene_writer::Scene full = example;
  full.frnd.push_back({3, "ally", {1, 2, 3}});
  full.ntry.push_back({4, "other", {4, 5, 6}});
  full.myCoord.push_back({7, 8, 9});
  Setup();
  std::vector<std::string> inputs;
  for (const Variant& v : variants) inputs.push_back(JoinedSceneText(scene_writer::Write(example, v)));
  inputs.push_back(JoinedSceneText(scene_writer::Write(full)));
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SlgScene scene;
  const bool parsed = parseScene(text, scene);
  Check(parseScene(text, scene) == parsed);
  CheckConditions(scene.winConditions, size);
  CheckConditions(scene.lostConditions, size);
  for (const auto* list : {&scene.enemy, &scene.army, &scene.frnd, &scene.ntry}) Check(list->size() <= size);
  Check(scene.mycoordinates.size() <= size && scene.coors.size() <= size && scene.boxs.size() <= size);
  Check(scene.events.size() <= size);
  for (const SceneEvent& event : scene.events) {
    CheckConditions(event.conditions, size);
    Check(event.runs == 0);
  }
  for (const SceneBox& box : scene.boxs) Check(box.taken == 0 && box.hidden <= 1 && box.message.size() <= size);
  Check(!parsed || scene.map != nullptr);
  return 0;
}
