// demo_pictures OUTPUT_FOLDER: draws the demo's pictures, its logo movie and its title music.
//
//   image\interface\MOUSE.AGF            the arrow cursor (hot spot at its tip)
//   image\interface\loading0..4.agf      five loading pictures, one colour scheme each
//   image\menu\*.agf                     title screen, buttons (normal, hovered, pressed), talk
//                                        box and its hovered question row, RPG menu backdrop,
//                                        settings page, slider track, knob
//   movie\logo1.avi                      a two-second logo: a bar sweeping over a gradient, with a
//                                        rising tone
//   music\menu.wav, music\town.wav       two short looped tunes: the title menu's and the first
//                                        script's
//   ITC\SaveSys.agf                      the save-slot screen: three slot panels on the right, a
//                                        clear window at (20, 20) for the 284 x 330 thumbnail
//   ITC\SaveYes.agf, ITC\SaveNo.agf      the confirm buttons, 35 x 35: normal and hovered frames
//   wav\WAV002.wav                       the click of a chosen slot
//
// Everything is drawn from formulas here, so the pictures are the same on every machine.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/avi/avi_writer.h"
#include "tools/image/agf_writer.h"
#include "tools/wav/wav_writer.h"

namespace {

using image_writers::AgfFrame;
using image_writers::MakeFrame;

constexpr uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3));
}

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

struct Scheme {
  int top[3];
  int bottom[3];
  int stripe[3];
};

// A vertical gradient from `top` to `bottom` with a lighter rim of `rim` pixels; opaque.
AgfFrame Panel(uint16_t w, uint16_t h, const Scheme& s, int rim, int alpha = 31) {
  return MakeFrame(
      w, h,
      [&](int x, int y) {
        const bool edge = x < rim || y < rim || x >= w - rim || y >= h - rim;
        if (edge) return Rgb565(s.stripe[0], s.stripe[1], s.stripe[2]);
        return Rgb565(Mix(s.top[0], s.bottom[0], y, h), Mix(s.top[1], s.bottom[1], y, h),
                      Mix(s.top[2], s.bottom[2], y, h));
      },
      [&](int, int) { return alpha; });
}

// The arrow: a head of 13 rows and a slanting stem, with a black outline, transparent around it.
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
                                             const bool rim = !inside(x - 1, y) || !inside(x + 1, y) ||
                                                              !inside(x, y + 1) || !inside(x, y - 1);
                                             return rim ? Rgb565(0, 0, 0) : Rgb565(255, 255, 240);
                                           },
                                           [&](int x, int y) { return inside(x, y) ? 31 : 0; }));
}

// Five loading pictures: each a gradient of its own with diagonal stripes and a bar near the foot.
void DrawLoadingPictures() {
  const Scheme schemes[5] = {
      {{10, 20, 60}, {40, 90, 160}, {120, 170, 230}},   {{50, 15, 15}, {150, 60, 30}, {240, 180, 90}},
      {{10, 40, 20}, {50, 130, 70}, {170, 230, 150}},   {{40, 10, 50}, {120, 60, 140}, {220, 170, 240}},
      {{30, 30, 30}, {110, 110, 100}, {230, 220, 180}},
  };
  for (int i = 0; i < 5; ++i) {
    const Scheme& s = schemes[i];
    const AgfFrame frame = MakeFrame(
        800, 600,
        [&](int x, int y) {
          if (y >= 540 && y < 556 && x >= 100 && x < 700) {
            return x < 100 + 120 * (i + 1) ? Rgb565(s.stripe[0], s.stripe[1], s.stripe[2]) : Rgb565(20, 20, 20);
          }
          const bool stripe = ((x + y) / 40) % 2 == 0;
          const int t = stripe ? y : y + 60;
          return Rgb565(Mix(s.top[0], s.bottom[0], t, 660), Mix(s.top[1], s.bottom[1], t, 660),
                        Mix(s.top[2], s.bottom[2], t, 660));
        },
        [](int, int) { return 31; });
    SaveAgf("image/interface/loading" + std::to_string(i) + ".agf", frame);
  }
}

void DrawMenuPictures() {
  // The title: a night sky over a dark hill line, with a few fixed stars.
  SaveAgf("image/menu/title.agf",
          MakeFrame(
              800, 600,
              [](int x, int y) {
                const int hill = 470 + static_cast<int>(30 * std::sin(x / 90.0) + 15 * std::sin(x / 23.0));
                if (y > hill) return Rgb565(20, 30 + (y - hill) / 8, 20);
                const unsigned h = static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u;
                if (h % 997 == 0) return Rgb565(255, 255, 220);
                return Rgb565(Mix(5, 40, y, 600), Mix(10, 40, y, 600), Mix(40, 110, y, 600));
              },
              [](int, int) { return 31; }));
  SaveAgf("image/menu/button.agf", Panel(200, 48, {{70, 60, 40}, {40, 30, 20}, {160, 130, 80}}, 2));
  SaveAgf("image/menu/button_hot.agf", Panel(200, 48, {{120, 100, 50}, {70, 50, 25}, {240, 200, 110}}, 2));
  SaveAgf("image/menu/button_down.agf", Panel(200, 48, {{40, 30, 20}, {70, 60, 40}, {240, 200, 110}}, 3));
  SaveAgf("image/menu/row_hot.agf", Panel(450, 24, {{90, 90, 160}, {60, 60, 120}, {160, 160, 230}}, 1, 12));
  SaveAgf("image/menu/talk.agf", Panel(600, 180, {{20, 20, 60}, {10, 10, 30}, {200, 200, 255}}, 3, 26));
  SaveAgf("image/menu/rpg_menu.agf", Panel(800, 600, {{40, 30, 25}, {15, 10, 10}, {120, 90, 60}}, 6));
  SaveAgf("image/menu/settings.agf", Panel(400, 300, {{60, 50, 40}, {30, 25, 20}, {200, 170, 120}}, 3));
  SaveAgf("image/menu/track.agf", Panel(120, 12, {{10, 10, 10}, {40, 40, 40}, {120, 120, 120}}, 1));
  SaveAgf("image/menu/knob.agf", Panel(10, 20, {{250, 220, 120}, {180, 140, 60}, {255, 255, 255}}, 1));
}

// Two seconds at 10 frames a second, 320 x 240, 24-bit rows bottom-up: a light bar sweeps from
// left to right over a blue-to-gold gradient; the sound is a tone rising from 330 to 660 Hz.
void DrawLogoMovie() {
  constexpr int kW = 320, kH = 240, kFrames = 20, kRate = 22050;
  avi_writer::VideoSpec video;
  video.width = kW;
  video.height = kH;
  video.bitCount = 24;
  video.rate = 10;
  for (int f = 0; f < kFrames; ++f) {
    std::vector<uint8_t> rows;
    const int bar = f * (kW + 60) / kFrames - 30;
    for (int y = kH - 1; y >= 0; --y) {
      for (int x = 0; x < kW; ++x) {
        int r = Mix(20, 230, x, kW), g = Mix(40, 180, x, kW), b = Mix(160, 40, x, kW);
        if (x >= bar && x < bar + 30 && y > 80 && y < 160) r = g = b = 250;
        rows.push_back(static_cast<uint8_t>(b));
        rows.push_back(static_cast<uint8_t>(g));
        rows.push_back(static_cast<uint8_t>(r));
      }
    }
    video.frames.push_back(rows);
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

// The save-slot screen and its buttons. The slot panels sit where the screen tests the mouse
// (x 325..615, y 20 + 115 i .. 110 + 115 i); the thumbnail window is transparent.
void DrawSavePictures() {
  SaveAgf("ITC/SaveSys.agf",
          MakeFrame(
              800, 600,
              [](int x, int y) {
                for (int i = 0; i < 3; ++i) {
                  const int top = 20 + 115 * i;
                  if (x >= 325 && x <= 615 && y >= top && y <= top + 90) {
                    const bool rim = x < 327 || x > 613 || y < top + 2 || y > top + 88;
                    return rim ? Rgb565(200, 170, 100) : Rgb565(30, 40, Mix(70, 40, y - top, 90));
                  }
                }
                const bool frame = x >= 16 && x < 308 && y >= 16 && y < 354;
                return frame ? Rgb565(200, 170, 100) : Rgb565(Mix(15, 35, y, 600), 20, Mix(30, 60, y, 600));
              },
              [](int x, int y) { return x >= 20 && x < 304 && y >= 20 && y < 350 ? 0 : 31; }));
  const auto button = [](bool yes, bool hot) {
    const int light = hot ? 255 : 170;
    return MakeFrame(
        35, 35,
        [=](int x, int y) {
          const bool rim = x < 2 || y < 2 || x > 32 || y > 32;
          // A tick for yes, a cross for no.
          const bool mark = yes ? (x >= 8 && x <= 15 && y - 17 >= x - 12 && y - 17 <= x - 10) ||
                                      (x > 15 && x <= 27 && y >= 40 - x - 1 && y <= 40 - x + 1)
                                : (std::abs(x - y) <= 1 || std::abs(x + y - 34) <= 1) && x >= 8 && x <= 26;
          if (rim || mark) return Rgb565(light, light, light * 9 / 10);
          return yes ? Rgb565(30, light / 2, 40) : Rgb565(light / 2, 30, 30);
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
