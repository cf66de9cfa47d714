// demo_pictures OUTPUT_FOLDER: draws the demo's pictures, its logo movie and its title music.
//
//   image\interface\MOUSE.AGF            the arrow cursor (hot spot at its tip), golden, outlined
//   image\interface\loading0..4.agf      five loading pictures: skies and hills of a colour scheme
//                                        each, a framed bar that is fuller in each
//   image\menu\*.agf                     title screen (a village under the moon), buttons (normal,
//                                        hovered, pressed: framed wooden panels), talk box (dark
//                                        cloth in brass) and its hovered question row (a glow),
//                                        RPG menu backdrop (dark boards in a frame), settings page
//                                        (dark flagstones), slider track, knob; every panel is
//                                        dark, as the game writes light text on them
//   movie\logo1.avi                      a two-second logo: a sun rising behind a ridge, the name
//                                        GORSIN fading in over it, with a rising tone
//   music\menu.wav, music\town.wav       two short looped tunes: the title menu's and the first
//                                        script's
//   ITC\SaveSys.agf                      the save-slot screen: three slot panels on the right, a
//                                        clear window at (20, 20) for the 284 x 330 thumbnail
//   ITC\SaveYes.agf, ITC\SaveNo.agf      the confirm buttons, 35 x 35: normal and hovered frames
//   wav\WAV002.wav                       the click of a chosen slot
//
// Everything is drawn from formulas here, so the pictures are the same on every machine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/avi/avi_encode.h"
#include "tools/avi/avi_writer.h"
#include "tools/image/agf_writer.h"
#include "tools/image/paint.h"
#include "tools/wav/wav_writer.h"

namespace {

using image_writers::AgfFrame;
using image_writers::MakeFrame;
using paint::Rgb565;
using paint::Shade565;

int Mix(int a, int b, int t, int n) { return a + (b - a) * t / n; }

std::string gOut;
bool gOk = true;

void Save(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (!avi_writer::SaveFile(gOut + "/" + name, bytes)) {
    std::fprintf(stderr, "demo_pictures: cannot write %s\n", name.c_str());
    gOk = false;
  }
}

void SaveAgf(const std::string& name, const AgfFrame& frame, int32_t hotX = 0, int32_t hotY = 0) {
  image_writers::AgfOptions options;
  options.hotX = hotX;
  options.hotY = hotY;
  Save(name, image_writers::WriteAgf({frame}, options).bytes);
}

enum class Surface { kWood, kStone, kLeather, kCloth };

// The colour of pixel (x, y) of a surface: boards, flagstones, leather or woven cloth.
uint16_t SurfaceAt(Surface surface, int x, int y, uint16_t base, uint32_t seed) {
  switch (surface) {
    case Surface::kWood: return paint::Mix565(base, paint::Wood(x / 2, y / 4, base, seed), 0.6);  // boards, softly
    case Surface::kStone: return paint::Stone(x / 2, y / 2, base, seed);
    case Surface::kLeather: return paint::Paper(x, y, base, seed);
    case Surface::kCloth: break;
  }
  const double weave = ((x + y) % 4 == 0 || (x - y) % 4 == 0) ? 0.94 : 1.0;
  return Shade565(base, weave * (0.9 + 0.2 * paint::Fractal(x, y, 60, seed)));
}

struct PanelStyle {
  Surface surface;
  uint16_t inside;  // the panel's colour, dark: the game writes light text on it
  uint16_t frame;   // the frame's wood or metal
  int width;        // of the frame
  bool raised;      // false: the frame sunk, as a pressed button's
  int alpha;        // of the inside; the frame is opaque
};

// A framed panel: a bevelled frame with a dark outline and a light line inside it, round a
// textured inside whose edges lie in the frame's shadow.
AgfFrame Panel(uint16_t w, uint16_t h, const PanelStyle& s, uint32_t seed) {
  const auto inFrame = [&](int x, int y) { return std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y)) < s.width; };
  return MakeFrame(
      w, h,
      [&](int x, int y) {
        const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
        if (edge == 0) return Shade565(s.frame, 0.3);
        if (inFrame(x, y)) {
          const uint16_t metal = Shade565(s.frame, 0.9 + 0.2 * paint::Noise(x, y, 7, seed + 1));
          if (edge == s.width - 1 && s.width > 2) return Shade565(s.frame, s.raised ? 1.45 : 0.6);
          return Shade565(metal, paint::Bevel(x, y, w, h, s.width, s.raised));
        }
        const double shadow =
            paint::Bevel(x - s.width, y - s.width, w - 2 * s.width, h - 2 * s.width, std::max(2, s.width), !s.raised);
        return Shade565(SurfaceAt(s.surface, x, y, s.inside, seed), std::min(1.0, shadow));
      },
      [&](int x, int y) { return inFrame(x, y) ? 31 : s.alpha; });
}

// The arrow: a head of 13 rows and a slanting stem, golden and lit from the left, with a black
// outline, transparent around it.
void DrawCursor() {
  const auto inside = [](int x, int y) {
    if (x < 0 || y < 0) return false;
    if (y <= 12) return x <= y * 3 / 4;
    const int stem = (y - 12) / 2 + 2;
    return y < 19 && x >= stem && x <= stem + 2;
  };
  SaveAgf("image/interface/MOUSE.AGF", MakeFrame(
                                           12, 19,
                                           [&](int x, int y) {
                                             if (paint::OnOutline(inside, x, y)) return Rgb565(20, 10, 0);
                                             return Shade565(Rgb565(250, 215, 110), 1.15 - 0.05 * x - 0.015 * y);
                                           },
                                           [&](int x, int y) { return inside(x, y) ? 31 : 0; }));
}

struct Scheme {
  int sky[3];    // the sky at the top
  int glow[3];   // the sky at the horizon
  int hills[3];  // the far hills; the near ones are darker
};

// Five loading pictures: a sky of its own colours with clouds, two lines of hills, and a framed
// bar near the foot that is fuller in each.
void DrawLoadingPictures() {
  const Scheme schemes[5] = {
      {{10, 20, 60}, {90, 130, 190}, {40, 60, 90}},   {{60, 20, 30}, {240, 150, 80}, {90, 50, 40}},
      {{20, 60, 90}, {170, 220, 200}, {50, 100, 60}}, {{30, 10, 50}, {190, 110, 170}, {70, 40, 80}},
      {{25, 25, 30}, {180, 170, 140}, {70, 70, 60}},
  };
  for (int i = 0; i < 5; ++i) {
    const Scheme& s = schemes[i];
    const uint16_t sky = Rgb565(s.sky[0], s.sky[1], s.sky[2]), glow = Rgb565(s.glow[0], s.glow[1], s.glow[2]);
    const uint16_t hills = Rgb565(s.hills[0], s.hills[1], s.hills[2]);
    const AgfFrame frame = MakeFrame(
        800, 600,
        [&](int x, int y) {
          if (y >= 536 && y < 560 && x >= 96 && x < 704) {  // the bar in its sunken groove
            const int bx = x - 96, by = y - 536;
            if (bx < 4 || by < 4 || bx >= 604 || by >= 20)
              return Shade565(Rgb565(120, 100, 70), paint::Bevel(bx, by, 608, 24, 4, false));
            if (x < 100 + 120 * (i + 1)) return Shade565(Rgb565(230, 180, 70), 1.2 - 0.05 * std::abs(by - 9));
            return Rgb565(20, 18, 16);
          }
          const double far = 380 + 50 * paint::Fractal(x, 0, 160, 10 + i) - 25;
          const double near = 440 + 60 * paint::Fractal(x, 0, 90, 20 + i) - 30;
          if (y > near) return Shade565(paint::Grass(x, y, hills, 30 + i), 0.55);
          if (y > far) return Shade565(hills, 0.92 + 0.1 * paint::Noise(x, y, 60, 40 + i) - 0.1 * (y - far) / 100);
          uint16_t c = paint::Mix565(sky, glow, (y / far) * (y / far));
          const double cloud = paint::Fractal(x, y * 3, 200, 50 + i);
          if (cloud > 0.55) c = paint::Mix565(c, paint::Mix565(glow, 0xFFFF, 0.3), (cloud - 0.55) * 2);
          return c;
        },
        [](int, int) { return 31; });
    SaveAgf("image/interface/loading" + std::to_string(i) + ".agf", frame);
  }
}

// The title: a night sky with a moon and stars over far mountains and a dark village on a hill,
// its windows lit.
uint16_t TitlePixel(int x, int y) {
  const int hill = 470 + static_cast<int>(30 * std::sin(x / 90.0) + 15 * std::sin(x / 23.0));
  const double mountains = 360 + 70 * paint::Fractal(x, 0, 220, 3) - 20 * std::sin(x / 150.0);
  if (y > hill) return Shade565(paint::Grass(x, y, Rgb565(30, 50, 30), 7), 0.6 + 0.4 * (y - hill) / (600.0 - hill));
  // The village: houses with roofs on the hill's crest, between x 480 and 700.
  if (x >= 480 && x < 700) {
    const int house = (x - 480) / 36, hx = (x - 480) % 36;
    const int roof = hill - 34 - (house % 3) * 8;
    if (hx < 30 && y > roof + 10) {
      const bool window =
          (hx % 10 >= 4 && hx % 10 < 7) && (y - roof) % 14 >= 14 - 5 && (y - roof) % 14 < 14 - 1 && house % 2 == 0;
      return window ? Rgb565(250, 200, 90) : Rgb565(16, 18, 28);
    }
    if (hx < 30 && y > roof + std::abs(hx - 15) * 2 / 3)
      return Rgb565(hx < 15 ? 80 : 50, hx < 15 ? 60 : 40, hx < 15 ? 75 : 55);  // moonlit on the left
  }
  if (y > mountains)
    return Shade565(Rgb565(26, 34, 60), 0.9 + 0.1 * paint::Noise(x, y, 30, 4) - 0.15 * (y - mountains) / 120);
  const double mx = x - 620, my = y - 110;
  const double moon = mx * mx + my * my;
  if (moon < 32 * 32) return Shade565(Rgb565(250, 245, 215), 0.9 + 0.1 * paint::Noise(x, y, 8, 5));
  uint16_t c = Rgb565(Mix(5, 40, y, 600), Mix(10, 40, y, 600), Mix(40, 110, y, 600));
  if (moon < 90 * 90) c = paint::Mix565(c, Rgb565(120, 130, 160), 0.25 * (1 - std::sqrt(moon) / 90));
  if (paint::Hash(x, y, 6) > 0.9985) return Rgb565(255, 255, 220);
  return c;
}

// The talk box: dark cloth in brass, and in its left column (where a speaker's portrait goes when
// a script gives one) a brass medallion with a compass star on a dark ground, so that the column
// of a talk without a portrait is the box's own ornament.
AgfFrame TalkBox(uint16_t brass) {
  constexpr int kW = 600, kH = 180, kRim = 5, kSeeThrough = 26;
  AgfFrame box = Panel(kW, kH, {Surface::kCloth, Rgb565(20, 24, 60), brass, kRim, true, kSeeThrough}, 2);
  std::vector<uint8_t> alpha(static_cast<size_t>(kW) * kH);
  constexpr double kCx = 64, kCy = 90, kRing = 44, kRingWidth = 6;
  // The star's outline, a radius at each sixteenth of a turn: long points up, down and to the
  // sides, short ones between them.
  constexpr double kStar[4] = {30, 7, 15, 7};
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const size_t at = static_cast<size_t>(y) * kW + x;
      const bool frame = std::min(std::min(x, y), std::min(kW - 1 - x, kH - 1 - y)) < kRim;
      alpha[at] = frame ? 31 : kSeeThrough;
      const double dx = x + 0.5 - kCx, dy = y + 0.5 - kCy, d = std::hypot(dx, dy);
      if (d >= kRing + 1) continue;
      uint16_t& pixel = box.pixels[at];
      const double cover = std::clamp(kRing + 0.5 - d, 0.0, 1.0);  // the medallion's edge smoothed
      // The ring: brass, lit from the upper left, a dark line inside it.
      const double light = std::clamp(0.5 - (dx + dy) / (2.0 * d + 1e-9) * 0.5, 0.0, 1.0);
      uint16_t colour = Shade565(brass, 0.7 + 0.6 * light);
      if (d < kRing - kRingWidth) colour = Shade565(paint::Mix565(Rgb565(14, 16, 40), brass, 0.08), 1.0);
      if (d >= kRing - kRingWidth - 1.5 && d < kRing - kRingWidth) colour = Rgb565(20, 14, 8);
      // The star: between two of its corners, inside the straight edge joining them; its points
      // lit on the side toward the light.
      const double turn = std::atan2(dy, dx) + M_PI / 2;  // 0 at the top
      const double step = M_PI / 8, u = std::fmod(turn + 4 * M_PI, 2 * M_PI) / step;
      const int k = static_cast<int>(u);
      const double a = kStar[k % 4], b = kStar[(k + 1) % 4], t = u - k;
      // The edge's distance along this ray: corners at angles 0 and `step` with radii a and b.
      const double ax = 0, ay = a, bx = b * std::sin(step), by = b * std::cos(step);
      const double rx = std::sin(t * step), ry = std::cos(t * step);
      const double edge = (ax * by - ay * bx) / (rx * (by - ay) - ry * (bx - ax));
      if (d < edge + 0.5) {
        const double starCover = std::clamp(edge + 0.5 - d, 0.0, 1.0);
        // The facet faces the light when its outward normal points to the upper left.
        const double p0x = a * std::sin(k * step), p0y = -a * std::cos(k * step);
        const double p1x = b * std::sin((k + 1) * step), p1y = -b * std::cos((k + 1) * step);
        double nx = p1y - p0y, ny = p0x - p1x;
        if (nx * (p0x + p1x) + ny * (p0y + p1y) < 0) nx = -nx, ny = -ny;
        const bool lit = nx + ny < 0;
        colour = paint::Mix565(colour, Shade565(brass, lit ? 1.25 : 0.75), starCover);
      }
      if (d < 3.5) colour = paint::Mix565(colour, Rgb565(200, 60, 50), std::clamp(3.5 - d, 0.0, 1.0));  // the gem
      pixel = paint::Mix565(pixel, colour, cover);
      alpha[at] = static_cast<uint8_t>(std::round(kSeeThrough + (31 - kSeeThrough) * cover));
    }
  }
  box.runs = image_writers::MakeRuns(kW, kH, alpha);
  return box;
}

void DrawMenuPictures() {
  SaveAgf("image/menu/title.agf", MakeFrame(800, 600, TitlePixel, [](int, int) { return 31; }));
  const uint16_t brass = Rgb565(180, 140, 70), gold = Rgb565(230, 190, 90);
  SaveAgf("image/menu/button.agf", Panel(200, 48, {Surface::kWood, Rgb565(80, 52, 32), brass, 4, true, 31}, 1));
  SaveAgf("image/menu/button_hot.agf", Panel(200, 48, {Surface::kWood, Rgb565(120, 78, 40), gold, 4, true, 31}, 1));
  SaveAgf("image/menu/button_down.agf", Panel(200, 48, {Surface::kWood, Rgb565(60, 38, 24), gold, 4, false, 31}, 1));
  // The question row's light: a golden glow, brightest along the middle, faint at the ends.
  SaveAgf("image/menu/row_hot.agf",
          MakeFrame(
              450, 24,
              [](int x, int y) {
                const double across = 1 - std::abs(y - 11.5) / 12, along = std::min(1.0, std::min(x, 449 - x) / 40.0);
                return paint::Mix565(Rgb565(90, 60, 20), Rgb565(230, 180, 80), across * along);
              },
              [](int x, int y) { return (y == 0 || y == 23) && x % 2 == 0 ? 20 : 12; }));
  SaveAgf("image/menu/talk.agf", TalkBox(brass));
  SaveAgf("image/menu/rpg_menu.agf",
          Panel(800, 600, {Surface::kWood, Rgb565(56, 40, 30), Rgb565(130, 95, 60), 8, true, 31}, 3));
  SaveAgf("image/menu/settings.agf", Panel(400, 300, {Surface::kStone, Rgb565(56, 54, 60), brass, 5, true, 31}, 4));
  SaveAgf("image/menu/track.agf",
          Panel(120, 12, {Surface::kLeather, Rgb565(20, 18, 16), Rgb565(110, 100, 90), 2, false, 31}, 5));
  SaveAgf("image/menu/knob.agf",
          Panel(10, 20, {Surface::kLeather, Rgb565(220, 180, 90), Rgb565(250, 220, 140), 2, true, 31}, 6));
}

// The letters of the logo's name, 5 x 7 each, a row a string ('#' inked).
struct Letter {
  char c;
  const char* rows[7];
};
constexpr Letter kLetters[] = {
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
};

// The logo's name drawn as strokes: each letter's inked dots joined to their inked neighbours
// across and down (and along a diagonal where no neighbour across or down makes the corner), a
// stroke of round ends `radius` wide round every joint, the dots `pitch` pixels apart.
struct Stroke {
  double x0, y0, x1, y1;
};
std::vector<Stroke> WordStrokes(const char* word, double left, double top, double pitch) {
  std::vector<Stroke> out;
  for (int k = 0; word[k] != 0; ++k) {
    const Letter* letter = nullptr;
    for (const Letter& l : kLetters) {
      if (l.c == word[k]) letter = &l;
    }
    if (letter == nullptr) continue;
    const auto inked = [&](int c, int r) { return c >= 0 && c < 5 && r >= 0 && r < 7 && letter->rows[r][c] == '#'; };
    const double lx = left + 6 * pitch * k;
    const auto join = [&](int c0, int r0, int c1, int r1) {
      out.push_back({lx + c0 * pitch, top + r0 * pitch, lx + c1 * pitch, top + r1 * pitch});
    };
    for (int r = 0; r < 7; ++r) {
      for (int c = 0; c < 5; ++c) {
        if (!inked(c, r)) continue;
        bool joined = false;
        if (inked(c + 1, r)) join(c, r, c + 1, r), joined = true;
        if (inked(c, r + 1)) join(c, r, c, r + 1), joined = true;
        if (inked(c + 1, r + 1) && !inked(c + 1, r) && !inked(c, r + 1)) join(c, r, c + 1, r + 1), joined = true;
        if (inked(c - 1, r + 1) && !inked(c - 1, r) && !inked(c, r + 1)) join(c, r, c - 1, r + 1), joined = true;
        if (!joined) join(c, r, c, r);
      }
    }
  }
  return out;
}

// The distance from (x, y) to the nearest stroke.
double StrokeDistance(const std::vector<Stroke>& strokes, double x, double y) {
  double best = 1e9;
  for (const Stroke& s : strokes) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0, length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / length, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(x - (s.x0 + t * dx), y - (s.y0 + t * dy)));
  }
  return best;
}

// Two seconds at 15 frames a second, 800 x 600 (the screen's size), coded with Cinepak: the logo,
// a golden sun rising behind a dark ridge under a dusk sky, then the name GORSIN in rounded gold
// strokes, rimmed dark, fading in over the ridge; the sound is a tone rising from 330 to 660 Hz.
// The player draws a movie's pictures as far ahead of its clock as the movie is wide in pixels,
// taken as milliseconds (800 ms here, with the sound 750 ms ahead of the pictures' clock, so the
// two keep step): what the first 0.8 s of pictures would show is never seen, and the sun begins
// to rise at 0.8 s.
void DrawLogoMovie() {
  static constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  constexpr int kW = 800, kH = 600, kFps = 15, kFrames = 2 * kFps, kRate = 22050;
  std::vector<avi_writer::RgbImage> frames;
  // The name: dots 16 pixels apart, strokes 7.5 pixels in radius, a rim of 3 round them.
  constexpr double kPitch = 16, kRadius = 7.5, kRim = 3;
  constexpr double kWordW = (6 * 6 - 2) * kPitch, kWordLeft = (kW - kWordW) / 2, kWordTop = 375;
  const std::vector<Stroke> strokes = WordStrokes("GORSIN", kWordLeft, kWordTop, kPitch);
  // The rows of the word's box and each pixel's distance to the strokes, the same every frame.
  constexpr int kBoxTop = static_cast<int>(kWordTop - kRadius - kRim - 1);
  constexpr int kBoxBottom = static_cast<int>(kWordTop + 6 * kPitch + kRadius + kRim + 1);
  std::vector<double> distance(static_cast<size_t>(kW) * kH, 1e9);
  for (int y = kBoxTop; y <= kBoxBottom; ++y) {
    for (int x = 0; x < kW; ++x) distance[static_cast<size_t>(y) * kW + x] = StrokeDistance(strokes, x + 0.5, y + 0.5);
  }
  for (int f = 0; f < kFrames; ++f) {
    avi_writer::RgbImage image = avi_writer::FlatImage(kW, kH, {});
    const double t = f / double(kFps);                                        // seconds into the movie
    const double sunY = 375 - 150.0 * std::clamp((t - 0.8) / 0.8, 0.0, 1.0);  // the sun rises, then stays
    const double word = std::clamp((t - 1.2) / 0.6, 0.0, 1.0);                // the name fades in
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // The sky from deep blue at the top to a warm glow at the ridge.
        double r = 12 + (200 - 12) * y / double(kH), g = 16 + (110 - 16) * y / double(kH), b = 60 + 10 * y / double(kH);
        const double dx = x - kW / 2.0, dy = y - sunY, d = std::sqrt(dx * dx + dy * dy);
        if (d < 200) {  // the glow round it, then the disc, its rim smoothed
          const double t = std::min(0.5, (200 - d) / 116 * 0.5);
          r += (255 - r) * t, g += (200 - g) * t, b += (120 - b) * t;
          const double disc = std::clamp(84.5 - d, 0.0, 1.0);
          r += (255 - r) * disc, g += (214 - d / 2.5 - g) * disc, b += (90 - b) * disc;
        }
        // The ridge in front of the sun: its line a sum of two waves, its edge smoothed.
        const double ridge = 300 + 25 * std::sin(x * 0.018) + 15 * std::sin(x * 0.052 + 1);
        const double ground = std::clamp(y + 0.5 - ridge, 0.0, 1.0);
        if (ground > 0) {
          const double shade = 0.6 + 0.4 * std::max(0.0, y - ridge) / (kH - ridge);
          const double grain = 0.94 + 0.06 * paint::Noise(x, y, 6, 11);
          r += (34 * shade * grain - r) * ground, g += (26 * shade * grain - g) * ground,
              b += (40 * shade * grain - b) * ground;
        }
        const double near = distance[static_cast<size_t>(y) * kW + x];
        if (word > 0 && near < kRadius + kRim + 1) {
          // The dark rim, then the stroke: gold lit from above, brightest along its middle.
          const double rim = std::clamp(kRadius + kRim + 0.5 - near, 0.0, 1.0) * word;
          r += (30 - r) * rim, g += (16 - g) * rim, b += (8 - b) * rim;
          const double ink = std::clamp(kRadius + 0.5 - near, 0.0, 1.0) * word;
          const double lit = (1.1 - 0.25 * (y - kWordTop) / (6 * kPitch)) * (1.0 - 0.3 * near / kRadius);
          r += (std::min(255.0, 250 * lit) - r) * ink, g += (std::min(255.0, 200 * lit) - g) * ink,
              b += (80 * lit - b) * ink;
        }
        // An ordered dither of one step of the 16-bit screen (8 levels of red and blue, 4 of
        // green): the sky's slow ramp shows as a fine even grain instead of bands.
        const double step = (kBayer4[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
        const auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); };
        image.pixels[static_cast<size_t>(y) * kW + x] = {byte(r + 8 * step), byte(g + 4 * step), byte(b + 8 * step)};
      }
    }
    frames.push_back(std::move(image));
  }
  avi_writer::VideoSpec video;
  std::string error;
  if (!avi_writer::EncodeVideo("cinepak", frames, kFps, &video, &error, avi_writer::kQuickCinepak)) {
    std::fprintf(stderr, "demo_pictures: the logo: %s\n", error.c_str());
    gOk = false;
    return;
  }
  avi_writer::AudioSpec audio;
  audio.sampleRate = kRate;
  audio.bitsPerSample = 8;
  double phase = 0;
  for (int i = 0; i < kRate * 2; ++i) {
    phase += 2 * M_PI * (330.0 + 330.0 * i / (kRate * 2)) / kRate;
    audio.data.push_back(static_cast<uint8_t>(128 + 40 * std::sin(phase)));
  }
  avi_writer::AviSpec spec;
  spec.streams = {avi_writer::Video(video), avi_writer::Audio(audio)};
  Save("movie/logo1.avi", avi_writer::WriteAvi(spec).bytes);
}

// The save-slot screen and its buttons: a board of dark wood, the slot panels of dark leather in
// brass frames just inside the rows where the screen tests the mouse and draws its hover frame
// (x 325..615, y 20 + 115 i .. 110 + 115 i), the thumbnail's window (transparent) in a brass frame;
// bevelled buttons with a tick and a cross.
void DrawSavePictures() {
  const uint16_t brass = Rgb565(190, 150, 80);
  // The panels fill the rows from x 325 on, so that the hover frame lies on their brass rims; the
  // confirm buttons, at the chosen slot's row at x 305..339, are drawn over the panel's left end.
  constexpr int kSlotLeft = 325;
  SaveAgf("ITC/SaveSys.agf", MakeFrame(
                                 800, 600,
                                 [&](int x, int y) {
                                   for (int i = 0; i < 3; ++i) {  // the slots: dark leather in a brass frame
                                     const int top = 20 + 115 * i;
                                     if (x >= kSlotLeft && x <= 615 && y >= top && y <= top + 90) {
                                       const int u = x - kSlotLeft, v = y - top, w = 615 - kSlotLeft + 1;
                                       if (u < 3 || v < 3 || u > w - 4 || v > 87)
                                         return Shade565(brass, paint::Bevel(u, v, w, 91, 3));
                                       return Shade565(paint::Paper(x, y, Rgb565(40, 34, 44), 8),
                                                       paint::Bevel(u - 3, v - 3, w - 6, 85, 4, false));
                                     }
                                   }
                                   // The thumbnail's frame, ending at x 304 where the confirm buttons begin.
                                   if (x >= 16 && x < 305 && y >= 16 && y < 354) {
                                     return Shade565(brass, paint::Bevel(x - 16, y - 16, 289, 338, 4));
                                   }
                                   return Shade565(paint::Wood(x / 2, y / 4, Rgb565(70, 46, 30), 9),
                                                   0.8 + 0.2 * paint::Noise(x, y, 200, 10));
                                 },
                                 [](int x, int y) { return x >= 20 && x < 304 && y >= 20 && y < 350 ? 0 : 31; }));
  const auto button = [](bool yes, bool hot) {
    const int light = hot ? 255 : 200;
    const uint16_t face = yes ? Rgb565(40, hot ? 130 : 100, 50) : Rgb565(hot ? 150 : 120, 40, 35);
    return MakeFrame(
        35, 35,
        [=](int x, int y) {
          // A tick for yes, a cross for no.
          const bool mark = yes ? (x >= 8 && x <= 15 && y - 17 >= x - 12 && y - 17 <= x - 10) ||
                                      (x > 15 && x <= 27 && y >= 40 - x - 1 && y <= 40 - x + 1)
                                : (std::abs(x - y) <= 1 || std::abs(x + y - 34) <= 1) && x >= 8 && x <= 26;
          if (x == 0 || y == 0 || x == 34 || y == 34) return Rgb565(20, 15, 10);
          if (x < 3 || y < 3 || x > 31 || y > 31)
            return Shade565(Rgb565(light, light * 4 / 5, 100), paint::Bevel(x, y, 35, 35, 3));
          if (mark) return Rgb565(light, light, light * 9 / 10);
          return Shade565(face, 1.1 - 0.01 * (x + y));
        },
        [](int, int) { return 31; });
  };
  Save("ITC/SaveYes.agf", image_writers::WriteAgf({button(true, false), button(true, true)}).bytes);
  Save("ITC/SaveNo.agf", image_writers::WriteAgf({button(false, false), button(false, true)}).bytes);
  wav_writer::WavSpec click;
  click.sampleRate = 22050;
  click.samples = wav_writer::Tone(1, 16, 22050, 880.0, 0.3, 22050 / 10);
  Save("wav/WAV002.wav", wav_writer::WriteWav(click).bytes);
}

// A tune of pentatonic notes, a quarter second each.
void WriteTune(const std::string& name, const std::vector<double>& notes) {
  constexpr uint32_t kRate = 22050;
  wav_writer::WavSpec spec;
  spec.sampleRate = kRate;
  for (double hz : notes) {
    const std::vector<uint8_t> note = wav_writer::Tone(1, 16, kRate, hz, 0.25, kRate / 4);
    spec.samples.insert(spec.samples.end(), note.begin(), note.end());
  }
  Save(name, wav_writer::WriteWav(spec).bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_pictures OUTPUT_FOLDER\n");
    return 2;
  }
  gOut = argv[1];
  DrawCursor();
  DrawLoadingPictures();
  DrawMenuPictures();
  DrawLogoMovie();
  DrawSavePictures();
  WriteTune("music/menu.wav", {392.0, 440.0, 523.3, 587.3, 523.3, 440.0, 392.0, 329.6});
  WriteTune("music/town.wav", {261.6, 329.6, 392.0, 329.6, 293.7, 392.0, 440.0, 392.0});
  return gOk ? 0 : 1;
}
