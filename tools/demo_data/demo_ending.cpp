// demo_ending OUTPUT_FOLDER: draws the demo's ending movie, movie\ending.avi, which the game plays
// when the story is won (system.ini's GAME_WIN): three seconds at 10 frames a second, 320 x 240,
// 24-bit rows bottom-up. The sun rises over the mountain pass, the sky turning from night blue to
// dawn gold, while three travellers walk the path between the ridges; the closing words "感谢游玩"
// and "完" (in the demo's font) fade in and stay while the last frames fade to black. The sound is a rising arpeggio of
// a major chord. Drawn from formulas, so the movie is the same on every machine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/text/font_layout.h"
#include "platform/files.h"
#include "tools/avi/avi_writer.h"
#include "tools/image/paint.h"
#include "tools/tagged_text_writer/tree_source.h"

namespace {

constexpr int kW = 320, kH = 240, kFrames = 30, kFps = 10, kRate = 22050;

// The height of the far and near ridges above the bottom at column x.
double FarRidge(int x) { return 120 + 30 * std::sin(x * 0.021) + 12 * std::sin(x * 0.07 + 1); }
double NearRidge(int x) { return 70 + 40 * std::fabs(std::sin(x * 0.012 + 0.4)) + 6 * paint::Noise(x, 0, 8, 3); }

paint::Rgb Pixel(int x, int y, int f) {
  const double t = f / double(kFrames - 1);  // 0 at the start, 1 at the end
  const double dawn = std::fmin(1.0, t * 1.6);
  const int up = kH - 1 - y;  // rows counted from the bottom
  // The sky: night blue to dawn gold toward the horizon, brighter as the sun rises.
  const paint::Rgb night{20, 24, 70}, gold{250, 190, 90};
  const paint::Rgb sky = paint::Mix(night, gold, dawn * (1.0 - y / double(kH)) * 1.2);
  paint::Rgb c = sky;
  // The sun, climbing behind the pass: seen only above the far ridge.
  const double sunX = kW / 2.0, sunUp = 60 + 110 * dawn;
  const double d = std::hypot(x - sunX, up - sunUp);
  if (d < 18)
    c = paint::Mix(c, paint::Rgb{255, 240, 170}, 0.95);
  else if (d < 40)
    c = paint::Mix(c, paint::Rgb{255, 220, 140}, 0.45 * (40 - d) / 22);
  // The far ridge in haze (the sky's light on it, the sun behind it), the near ridges dark with a
  // lit rim, the path between them.
  if (up < FarRidge(x)) c = paint::Mix(paint::Rgb{70, 60, 110}, sky, 0.35 * dawn);
  const double near = NearRidge(x) - 40 * std::exp(-std::pow((x - kW / 2.0) / 45, 2));
  if (up < near) {
    const double rim = near - up;
    c = rim < 2 ? paint::Rgb{200, 150, 90}
                : paint::Shade(paint::Rgb{40, 45, 35}, 0.8 + 0.3 * paint::Fractal(x, y, 12, 5));
  }
  const double pathHalf = 3 + (kH - y) * 0.25;
  if (y > kH - 60 && std::fabs(x - kW / 2.0) < pathHalf) c = paint::Shade(paint::Rgb{150, 120, 80}, 0.8 + 0.2 * dawn);
  // Three travellers, walking up the path: dark figures with a head, growing smaller.
  for (int i = 0; i < 3; ++i) {
    const double fy = kH - 20 - f * 1.2 - i * 10;
    const double fx = kW / 2.0 + (i - 1) * 7;
    const double s = 1.0 - f / 80.0;
    const double dx = (x - fx) / s, dy = (y - fy) / s;
    const bool body = std::fabs(dx) < 2.5 && dy > -8 && dy < 3;
    const bool head = dx * dx + (dy + 10.5) * (dy + 10.5) < 6.5;
    if (body || head) c = paint::Rgb{25, 20, 30};
  }
  // The fade to black over the last eight frames.
  if (f >= kFrames - 8) c = paint::Shade(c, (kFrames - 1 - f) / 8.0);
  return c;
}

// The closing words, in the demo's 24-pixel GB2312 font, outlined, fading in from frame 14 and
// staying while the picture fades: "感谢游玩" centred in the sky above the sun, "完" at the bottom
// right over the near ridge.
struct Words {
  std::vector<uint8_t> font;  // CHINE24.FON, or empty (no words)
  std::string lines[2];       // GB2312
  bool Inked(int x, int y) const {
    if (font.size() != kChine24Layout.fileBytes) return false;
    for (int l = 0; l < 2; ++l) {
      const std::string& text = lines[l];
      const int chars = static_cast<int>(text.size() / 2);
      const int left = l == 0 ? (kW - 24 * chars) / 2 : kW - 24 * chars - 14, top = l == 0 ? 12 : kH - 36;
      if (y < top || y >= top + 24 || x < left || x >= left + 24 * chars) continue;
      const int k = (x - left) / 24;
      const int32_t glyph = GbGlyphIndex(static_cast<uint8_t>(text[2 * k]), static_cast<uint8_t>(text[2 * k + 1]));
      if (!GbGlyphInFont(glyph)) return false;
      return GlyphBit(font.data() + static_cast<size_t>(glyph) * kChine24Layout.glyphBytes, kChine24Layout,
                      static_cast<uint32_t>((x - left) % 24), static_cast<uint32_t>(y - top));
    }
    return false;
  }
};

paint::Rgb WithWords(const Words& words, paint::Rgb c, int x, int y, int f) {
  const double shown = std::clamp((f - 14) / 6.0, 0.0, 1.0);
  if (shown <= 0) return c;
  if (words.Inked(x, y)) return paint::Mix(c, paint::Rgb{255, 236, 180}, shown);
  for (int d = 0; d < 9; ++d) {  // the outline
    if (words.Inked(x + d % 3 - 1, y + d / 3 - 1)) return paint::Mix(c, paint::Rgb{30, 16, 10}, shown);
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_ending OUTPUT_FOLDER\n");
    return 2;
  }
  Words words;
  plat::SetDataFolder(argv[1]);
  if (!plat::ReadWholeFile("font\\gb\\CHINE24.FON", &words.font) ||
      !tagged_text_writer::Utf8ToGb2312("感谢游玩", &words.lines[0]) ||
      !tagged_text_writer::Utf8ToGb2312("完", &words.lines[1])) {
    std::fprintf(stderr, "demo_ending: no font/gb/CHINE24.FON in %s: the ending without its words\n", argv[1]);
    words.font.clear();
  }
  avi_writer::VideoSpec video;
  video.width = kW;
  video.height = kH;
  video.bitCount = 24;
  video.rate = kFps;
  for (int f = 0; f < kFrames; ++f) {
    std::vector<uint8_t> rows;
    rows.reserve(kW * kH * 3);
    for (int y = kH - 1; y >= 0; --y) {
      for (int x = 0; x < kW; ++x) {
        const paint::Rgb c = WithWords(words, Pixel(x, y, f), x, y, f);
        rows.push_back(static_cast<uint8_t>(c.b));
        rows.push_back(static_cast<uint8_t>(c.g));
        rows.push_back(static_cast<uint8_t>(c.r));
      }
    }
    video.frames.push_back(std::move(rows));
  }
  // C, E, G, C' a half second each, then the chord held, fading.
  avi_writer::AudioSpec audio;
  audio.sampleRate = kRate;
  audio.bitsPerSample = 8;
  const double notes[4] = {261.6, 329.6, 392.0, 523.3};
  for (int i = 0; i < kRate * kFrames / kFps; ++i) {
    const double s = double(i) / kRate;
    double v = 0;
    const int sounding = std::min(4, static_cast<int>(s / 0.5) + 1);
    for (int n = 0; n < sounding; ++n) v += std::sin(2 * M_PI * notes[n] * s) / 4;
    const double fade = s > 2.0 ? (3.0 - s) : 1.0;
    audio.data.push_back(static_cast<uint8_t>(128 + 90 * v * fade));
  }
  avi_writer::AviSpec spec;
  spec.streams = {avi_writer::Video(video), avi_writer::Audio(audio)};
  const std::string path = std::string(argv[1]) + "/movie/ending.avi";
  if (!avi_writer::SaveFile(path, avi_writer::WriteAvi(spec).bytes)) {
    std::fprintf(stderr, "demo_ending: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
