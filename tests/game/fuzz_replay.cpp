// Runs the map fuzz target without libFuzzer: for each of the six files, intact images damaged by
// the fuzz inputs' damage routine (tests/fuzz/damage.h: bytes changed, runs overwritten, bytes put
// in and taken out, cuts), so the damaged-input paths run in every build, the sanitized one
// included. What the replay checks is that each damaged file runs through the loaders and the
// drawing to its end (loaded or refused, no crash, and in the sanitized build no memory or
// undefined-behaviour fault); which result each one ends in is not checked here (the loaders' own
// tests pin the refusals of each damage they know).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/fuzz/damage.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/maps/map_writer.h"
#include "tools/maps/scene_writer.h"

namespace {

std::vector<uint8_t> Intact(int which) {
  map_writers::MapSource town;
  town.grid = {"....#", ".#..e", "....."};
  town.tiles['.'] = map_writers::TileSpec{false, 0x07E0, 0x07C0, true};
  town.tiles['#'] = map_writers::TileSpec{false, 0x8410, 0x8410, false};
  town.tileOrder = {'.', '#'};
  town.objects.push_back(map_writers::ObjectSpec{10, 4, 4, 6, 5, 0xF800, 0});
  town.objects.push_back(map_writers::ObjectSpec{20, -3, 2, 4, 4, 0x001F, 0x001F});
  map_writers::SceneSource scene;
  scene.width = 40;
  scene.height = 30;
  scene.objects = town.objects;
  switch (which) {
    case 0: return map_writers::WriteMap(town).bytes;
    case 1: return map_writers::WriteMgf(town).bytes;
    case 2: return map_writers::WriteScenePos(scene).bytes;
    case 3: return image_writers::WritePcx(map_writers::MakeSceneBackground(40, 30)).bytes;
    case 4: return map_writers::WriteSceneObj(scene).bytes;
    default: return map_writers::WriteMgfObjects(scene.objects).bytes;
  }
}

TEST(MapFuzzReplay, DamagedFilesRunThroughTheLoadersToTheirEnd) {
  fuzz::Draws draws(12345);
  fuzz::DamageRules rules;
  rules.keep = 1;  // the harness's byte that names the file
  for (int which = 0; which < 6; ++which) {
    const std::vector<uint8_t> intact = Intact(which);
    for (int round = 0; round < 40; ++round) {
      std::vector<uint8_t> input{static_cast<uint8_t>(which)};
      input.insert(input.end(), intact.begin(), intact.end());
      fuzz::Damage(&input, rules, &draws);
      LLVMFuzzerTestOneInput(input.data(), input.size());
    }
  }
  SUCCEED() << "240 damaged files ran to their end";
}

// Scene objects placed and sized anywhere a 32-bit word reaches, alone and in pairs of a place
// and its size (a place and a size near -2^31 together once overflowed the visibility test).
TEST(MapFuzzReplay, SceneObjectsAnywhereAreDrawnOrSkipped) {
  map_writers::SceneSource scene;
  scene.width = 40;
  scene.height = 30;
  scene.objects.push_back(map_writers::ObjectSpec{0, 3, 3, 5, 5, 0xF800, 0});
  const uint32_t edges[] = {0x80000000u, 0x80000001u, 0xB7B7B7B7u, 0xFFFFFFF8u, 0x7FFFFFFFu, 0x7FFFFC00u};
  // Words 2 and 3 the width and height, 4 and 5 the place.
  const std::pair<int, int> pairs[] = {{4, 2}, {5, 3}};
  for (const auto& [place, size] : pairs) {
    for (const uint32_t at : edges) {
      for (const uint32_t extent : edges) {
        image_writers::WrittenFile obj = map_writers::WriteSceneObj(scene);
        obj.Set("object[0].word[" + std::to_string(place) + "]", at);
        obj.Set("object[0].word[" + std::to_string(size) + "]", extent);
        std::vector<uint8_t> input(obj.bytes.size() + 1);
        input[0] = 4;
        std::copy(obj.bytes.begin(), obj.bytes.end(), input.begin() + 1);
        LLVMFuzzerTestOneInput(input.data(), input.size());
      }
    }
  }
  SUCCEED() << "every object was drawn inside the frame or skipped";
}

}  // namespace
