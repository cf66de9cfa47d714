// demo_ending OUTPUT_FOLDER [FONT_FILE]: draws the demo's ending movie, movie\ending.avi, which the
// game plays when the story is won (system.ini's GAME_WIN): three seconds at 10 frames a second,
// 800 x 600 (the screen's size), coded with Cinepak. The sun rises over the mountain pass, the sky
// turning from night blue to dawn gold, while three travellers walk the path between the ridges;
// the closing words "感谢游玩" and "完" fade in and stay while the last frames fade to black. They
// are drawn smooth from the TrueType font FONT_FILE (the demo's, fonts-wqy-zenhei); without it the
// movie has no words. The sound is a rising arpeggio of a major chord. Drawn from formulas, so the
// movie is the same on every machine.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/avi/avi_encode.h"
#include "tools/avi/avi_writer.h"
#include "tools/image/paint.h"

namespace {

constexpr int kW = 800, kH = 600, kFrames = 30, kFps = 10, kRate = 22050;
// The scene is laid out on a plan of 320 x 240 points, each kScale pixels of the frame.
constexpr double kPlanW = 320, kPlanH = 240, kScale = kW / kPlanW;

// The height of the far and near ridges above the bottom at plan column x.
double FarRidge(double x) { return 120 + 30 * std::sin(x * 0.021) + 12 * std::sin(x * 0.07 + 1); }
double NearRidge(double x) { return 70 + 40 * std::fabs(std::sin(x * 0.012 + 0.4)) + 6 * paint::Noise(x, 0, 8, 3); }

// The scene at plan point (x, y) in frame f.
paint::Rgb Pixel(double x, double y, int f) {
  const double t = f / double(kFrames - 1);  // 0 at the start, 1 at the end
  const double dawn = std::fmin(1.0, t * 1.6);
  const double up = kPlanH - y;  // counted from the bottom
  // The sky: night blue to dawn gold toward the horizon, brighter as the sun rises.
  const paint::Rgb night{20, 24, 70}, gold{250, 190, 90};
  const paint::Rgb sky = paint::Mix(night, gold, dawn * (1.0 - y / kPlanH) * 1.2);
  paint::Rgb c = sky;
  // The sun, climbing behind the pass: seen only above the far ridge.
  const double sunX = kPlanW / 2.0, sunUp = 60 + 110 * dawn;
  const double d = std::hypot(x - sunX, up - sunUp);
  if (d < 18)
    c = paint::Mix(c, paint::Rgb{255, 240, 170}, 0.95);
  else if (d < 40)
    c = paint::Mix(c, paint::Rgb{255, 220, 140}, 0.45 * (40 - d) / 22);
  // The far ridge in haze (the sky's light on it, the sun behind it), the near ridges dark with a
  // lit rim, the path between them.
  if (up < FarRidge(x)) c = paint::Mix(paint::Rgb{70, 60, 110}, sky, 0.35 * dawn);
  const double near = NearRidge(x) - 40 * std::exp(-std::pow((x - kPlanW / 2.0) / 45, 2));
  if (up < near) {
    const double rim = near - up;
    c = rim < 1.2 ? paint::Rgb{200, 150, 90}
                  : paint::Shade(paint::Rgb{40, 45, 35}, 0.8 + 0.3 * paint::Fractal(x, y, 12, 5));
  }
  const double pathHalf = 3 + (kPlanH - y) * 0.25;
  if (y > kPlanH - 60 && std::fabs(x - kPlanW / 2.0) < pathHalf) {
    c = paint::Shade(paint::Rgb{150, 120, 80}, 0.8 + 0.2 * dawn);
  }
  // Three travellers, walking up the path: dark figures with a head, growing smaller.
  for (int i = 0; i < 3; ++i) {
    const double fy = kPlanH - 20 - f * 1.2 - i * 10;
    const double fx = kPlanW / 2.0 + (i - 1) * 7;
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

// The closing words, 48 pixels high, smooth: how much of each pixel of the frame they cover (0..1),
// and how much their dark rim, three pixels round the strokes, does.
struct Words {
  std::vector<double> ink = std::vector<double>(static_cast<size_t>(kW) * kH, 0.0);
  std::vector<double> rim = std::vector<double>(static_cast<size_t>(kW) * kH, 0.0);
};

// Draws `text` with `face` at 48 pixels, its left end at x and its top at y, into the words' ink.
void Write(FT_Face face, const std::u32string& text, int x, int y, Words* words) {
  int pen = x;
  for (char32_t ch : text) {
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const int left = pen + g->bitmap_left, top = y + 40 - g->bitmap_top;  // the baseline 40 below the top
    for (unsigned r = 0; r < g->bitmap.rows; ++r) {
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        const int px = left + static_cast<int>(col), py = top + static_cast<int>(r);
        if (px < 0 || py < 0 || px >= kW || py >= kH) continue;
        const double v = g->bitmap.buffer[r * static_cast<unsigned>(g->bitmap.pitch) + col] / 255.0;
        double& at = words->ink[static_cast<size_t>(py) * kW + px];
        at = std::max(at, v);
      }
    }
    pen += static_cast<int>(g->advance.x >> 6);
  }
}

// The width of `text` at the face's size.
int Width(FT_Face face, const std::u32string& text) {
  int w = 0;
  for (char32_t ch : text) {
    if (FT_Load_Char(face, ch, FT_LOAD_NO_BITMAP) == 0) w += static_cast<int>(face->glyph->advance.x >> 6);
  }
  return w;
}

// "感谢游玩" centred in the sky above the sun, "完" at the bottom right over the near ridge; false
// when the font cannot be read.
bool DrawWords(const char* fontFile, Words* words) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  bool ok = FT_New_Face(library, fontFile, 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, 48) == 0;
  if (ok) {
    const std::u32string thanks = U"感谢游玩", end = U"完";
    Write(face, thanks, (kW - Width(face, thanks)) / 2, 30, words);
    Write(face, end, kW - Width(face, end) - 36, kH - 84, words);
  }
  if (face != nullptr) FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (!ok) return false;
  constexpr int kReach = 3;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      double most = 0;
      for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
          const int px = x + dx, py = y + dy;
          if (px < 0 || py < 0 || px >= kW || py >= kH || dx * dx + dy * dy > kReach * kReach) continue;
          most = std::max(most, words->ink[static_cast<size_t>(py) * kW + px]);
        }
      }
      words->rim[static_cast<size_t>(y) * kW + x] = most;
    }
  }
  return true;
}

paint::Rgb WithWords(const Words& words, paint::Rgb c, int x, int y, int f) {
  const double shown = std::clamp((f - 14) / 6.0, 0.0, 1.0);
  if (shown <= 0) return c;
  const size_t at = static_cast<size_t>(y) * kW + x;
  c = paint::Mix(c, paint::Rgb{30, 16, 10}, words.rim[at] * shown);
  return paint::Mix(c, paint::Rgb{255, 236, 180}, words.ink[at] * shown);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: demo_ending OUTPUT_FOLDER [FONT_FILE]\n");
    return 2;
  }
  Words words;
  if (argc == 2 || !DrawWords(argv[2], &words)) {
    std::fprintf(stderr, "demo_ending: no font to draw the closing words with: the ending without them\n");
    words = Words{};
  }
  std::vector<avi_writer::RgbImage> frames;
  for (int f = 0; f < kFrames; ++f) {
    avi_writer::RgbImage image = avi_writer::FlatImage(kW, kH, {});
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const paint::Rgb c = WithWords(words, Pixel((x + 0.5) / kScale, (y + 0.5) / kScale, f), x, y, f);
        image.pixels[static_cast<size_t>(y) * kW + x] = {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                                         static_cast<uint8_t>(c.b)};
      }
    }
    frames.push_back(std::move(image));
  }
  avi_writer::VideoSpec video;
  std::string error;
  if (!avi_writer::EncodeVideo("cinepak", frames, kFps, &video, &error, avi_writer::kQuickCinepak)) {
    std::fprintf(stderr, "demo_ending: %s\n", error.c_str());
    return 1;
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
