#include "tools/battle_data/sprites/battle_sprites.h"

#include "tools/image/agf_writer.h"

namespace battle_sprites {

namespace {

constexpr int32_t kEntries[4] = {8, 4, 4, 4};
constexpr int32_t kFrames[4] = {4, 5, 3, 6};
constexpr uint16_t kSetHeads[4] = {0, 0xF800, 0xFFFF, 0x041F};

}  // namespace

map_writers::NpcSetSpec EntrySpec(const UnitLook& look, int32_t set, int32_t entry) {
  map_writers::NpcSetSpec spec;
  spec.width = static_cast<uint16_t>(look.width + 2 * entry + 4 * set);
  spec.height = static_cast<uint16_t>(look.height + entry + 2 * set);
  spec.hotX = spec.width / 2;
  spec.hotY = spec.height - 1 - set;
  spec.body = look.body;
  spec.head = set == 0 ? look.head : kSetHeads[set];
  spec.stripe = look.stripe;
  spec.frames = kFrames[set] + entry;
  return spec;
}

std::array<image_writers::WrittenFile, 4> WriteUnitSets(const UnitLook& look) {
  std::array<image_writers::WrittenFile, 4> sets;
  for (int32_t s = 0; s < 4; ++s) {
    std::vector<map_writers::NpcSetSpec> entries;
    for (int32_t e = 0; e < kEntries[s]; ++e) entries.push_back(EntrySpec(look, s, e));
    sets[static_cast<size_t>(s)] = map_writers::WriteSpriteSet(entries);
  }
  return sets;
}

std::array<std::string, 4> UnitSetNames(const std::string& image) {
  const std::string stem = "npc\\slg\\" + image;
  return {stem + ".npc", stem + "a.npc", stem + "b.npc", stem + "c.npc"};
}

image_writers::WrittenFile WriteEffectSet(uint16_t size, int32_t frames, uint16_t colour) {
  std::vector<map_writers::NpcSetSpec> entries;
  for (int32_t f = 0; f < 4; ++f) {
    map_writers::NpcSetSpec spec;
    spec.width = static_cast<uint16_t>(size + 4 * f);
    spec.height = spec.width;
    spec.hotX = spec.width / 2;
    spec.hotY = spec.height - 1;
    spec.body = colour;
    spec.head = colour;
    spec.stripe = 0xFFFF;
    spec.frames = frames + f;
    entries.push_back(spec);
  }
  return map_writers::WriteSpriteSet(entries);
}

image_writers::WrittenFile WriteHurtAgg(const std::vector<Glyph>& glyphs) {
  std::vector<std::vector<uint8_t>> images;
  for (const Glyph& g : glyphs) {
    std::vector<image_writers::AgfFrame> frames;
    for (int32_t f = 0; f < g.frames; ++f) {
      const uint16_t colour = (f % 2) ? static_cast<uint16_t>(g.colour | 0x18E3) : g.colour;
      auto ink = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * g.width + static_cast<size_t>(x);
        return i < g.ink.size() ? g.ink[i] : 0;
      };
      frames.push_back(image_writers::MakeFrame(
          g.width, g.height, [&](int x, int y) { return ink(x, y) == 1 ? colour : 0; },
          [&](int x, int y) { return ink(x, y) == 1 || ink(x, y) == 2 ? 31 : 0; }));
    }
    images.push_back(image_writers::WriteAgf(frames).bytes);
  }
  return image_writers::WriteAgg(images);
}

std::vector<Glyph> TestGlyphs() {
  std::vector<Glyph> glyphs;
  for (int g = 0; g < 20; ++g) {
    Glyph glyph;
    glyph.width = static_cast<uint16_t>(14 + g);
    glyph.height = static_cast<uint16_t>(6 + g);
    glyph.frames = 1 + g % 4;
    glyph.colour = static_cast<uint16_t>(0x0841 * (g + 1));
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        glyph.ink.push_back(x > 0 && y > 0 && x < glyph.width - 1 && y < glyph.height - 1 ? 1 : 0);
      }
    }
    glyphs.push_back(glyph);
  }
  return glyphs;
}

}  // namespace battle_sprites
