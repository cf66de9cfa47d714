/*
 * Turns a SceneSource into the bytes of its position and object files, and makes a colour-ramp
 * picture for the background. Both writers append their fields in file order and name the span of
 * each, so a field's offset follows from everything written before it.
 */
#include "tools/maps/scene_writer.h"

namespace map_writers {

WrittenFile WriteScenePos(const SceneSource& scene) {
  WrittenFile f;
  for (char c : scene.signature) f.PutU8(static_cast<uint8_t>(c));
  // This zero is written whatever the signature's length, and padding follows only up to 8 bytes:
  // seven characters and the zero fill them exactly, while a longer signature is kept whole and
  // moves every later field.
  f.PutU8(0);
  while (f.bytes.size() < 8) f.PutU8(0);
  f.Add("signature", 0, f.bytes.size());
  f.PutU32("version", scene.version);
  const size_t unused = f.bytes.size();
  f.PutU32(0);
  f.PutU32(0);
  f.Add("unused", unused, 8);
  f.PutU32("width", static_cast<uint32_t>(scene.width));
  f.PutU32("height", static_cast<uint32_t>(scene.height));
  const size_t points = f.bytes.size();
  // pointCount alone sets the number of 32-byte records, so 500 give 16000 bytes; entries of
  // scene.points past it are left out.
  for (int32_t i = 0; i < scene.pointCount; ++i) {
    const size_t at = f.bytes.size();
    for (int j = 0; j < 8; ++j) {
      const int32_t v = static_cast<size_t>(i) < scene.points.size()
                            ? scene.points[static_cast<size_t>(i)][static_cast<size_t>(j)]
                            : 0;
      f.PutU32(static_cast<uint32_t>(v));
    }
    f.Add("point[" + std::to_string(i) + "]", at, 32);
  }
  f.Add("points", points, f.bytes.size() - points);
  return f;
}

WrittenFile WriteSceneObj(const SceneSource& scene) {
  WrittenFile f;
  for (int i = 0; i < 16; ++i) f.PutU8(0);
  f.Add("unused", 0, 16);
  f.PutU32("count", static_cast<uint32_t>(scene.objects.size()));
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    const ObjectSpec& o = scene.objects[i];
    const int32_t words[9] = {static_cast<int32_t>(i), o.depth, o.width, o.height, o.x, o.y, 0, 0, 0};
    for (int j = 0; j < 9; ++j) {
      f.PutU32("object[" + std::to_string(i) + "].word[" + std::to_string(j) + "]", static_cast<uint32_t>(words[j]));
    }
  }
  return f;
}

image_writers::PcxPicture MakeSceneBackground(int32_t width, int32_t height) {
  image_writers::PcxPicture p;
  p.width = width;
  p.height = height;
  p.planes = 3;
  p.rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      p.rgb.push_back(static_cast<uint8_t>(x % 256));
      p.rgb.push_back(static_cast<uint8_t>(y % 256));
      // Evaluated left to right: x 200 and y 100 give 300 % 256 = 44, then 22, so blue stays below
      // 128.
      p.rgb.push_back(static_cast<uint8_t>((x + y) % 256 / 2));
    }
  }
  return p;
}

}  // namespace map_writers
