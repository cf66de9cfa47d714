// Writer of scene maps: the position file (.pos: "qoravex", version 1, the background size and
// exactly 500 points), the object file (.obj) and the object graphics (.mgf, the RPG map's
// layout); the background is a PCX picture from the PCX writer. Every field is named:
// .pos: "signature", "version", "unused", "width", "height", "point[i]", "points";
// .obj: "unused", "count", "object[i].word[j]". A test can also write fewer or more points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/image/pcx_writer.h"
#include "tools/image/written_file.h"
#include "tools/maps/map_writer.h"

namespace map_writers {

struct SceneSource {
  int32_t width = 0;
  int32_t height = 0;
  std::string signature = "qoravex";  // written with a zero byte after it
  uint32_t version = 1;
  int32_t pointCount = 500;
  std::vector<std::array<int32_t, 8>> points;  // the first ones; the rest are zero
  std::vector<ObjectSpec> objects;
};

WrittenFile WriteScenePos(const SceneSource& scene);
WrittenFile WriteSceneObj(const SceneSource& scene);
// A 24-bit background of the scene's size whose pixel (x, y) has red x % 256, green y % 256 and
// blue (x + y) % 256 / 2, so every part of it can be told apart.
image_writers::PcxPicture MakeSceneBackground(int32_t width, int32_t height);

}  // namespace map_writers
