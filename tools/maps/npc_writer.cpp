#include "tools/maps/npc_writer.h"

#include <cstdio>

#include "tools/image/agf_writer.h"

namespace map_writers {

namespace {

// Image `facing` of a set drawn from `spec`.
std::vector<uint8_t> NpcImage(const NpcSetSpec& spec, int32_t facing) {
  const int32_t w = spec.width;
  const int32_t h = spec.height;
  std::vector<image_writers::AgfFrame> frames;
  for (int32_t f = 0; f < spec.frames; ++f) {
    const int32_t stripe = w > 0 ? (f + facing) % w : 0;
    auto inside = [&](int x, int y) { return x >= 1 && x < w - 1 && y >= h / 4; };
    auto head = [&](int x, int y) { return y < h / 4 && x >= w / 4 && x < w - w / 4; };
    frames.push_back(image_writers::MakeFrame(
        spec.width, spec.height,
        [&](int x, int y) {
          if (x == stripe && (inside(x, y) || head(x, y))) return spec.stripe;
          return head(x, y) ? spec.head : spec.body;
        },
        [&](int x, int y) { return (inside(x, y) || head(x, y)) ? 31 : 0; }));
  }
  image_writers::AgfOptions options;
  options.hotX = spec.hotX;
  options.hotY = spec.hotY;
  return image_writers::WriteAgf(frames, options).bytes;
}

}  // namespace

image_writers::WrittenFile WriteNpcSet(const NpcSetSpec& spec) {
  std::vector<std::vector<uint8_t>> images;
  for (int32_t facing = 0; facing < spec.images; ++facing) images.push_back(NpcImage(spec, facing));
  return image_writers::WriteAgg(images);
}

image_writers::WrittenFile WriteSpriteSet(const std::vector<NpcSetSpec>& entries) {
  std::vector<std::vector<uint8_t>> images;
  for (size_t i = 0; i < entries.size(); ++i) images.push_back(NpcImage(entries[i], static_cast<int32_t>(i)));
  return image_writers::WriteAgg(images);
}

std::vector<std::string> NpcSetFileNames(int32_t m) {
  std::vector<std::string> names;
  char name[64];
  std::snprintf(name, sizeof name, "NPC%03d.NPC", m);
  names.push_back(name);
  std::snprintf(name, sizeof name, "NPC%03d%s.NPC", m, "_run");
  names.push_back(name);
  for (int v = 0; v < 4; ++v) {
    std::snprintf(name, sizeof name, "NPC%03d%s%d.NPC", m, "_wait", v);
    names.push_back(name);
  }
  return names;
}

}  // namespace map_writers
