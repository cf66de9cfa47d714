// A sample battle frame for review, written as <build>/test-output/brevant_sample_frame.bmp: an
// SNA background from the SNA writer (a field with a staggered grid and a river), two unit sprites
// from the AGF writer with their ground shadows, a half-dark panel with coded text (outline,
// shadow, colours, both sizes; real GB2312 text with the demo fonts when they were built), and the
// message list over the lower half.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "brevant/engine/bmp.h"
#include "brevant/engine/images_agf.h"
#include "brevant/engine/images_out.h"
#include "brevant/engine/images_sna.h"
#include "brevant/engine/message_list.h"
#include "brevant/engine/pixels.h"
#include "platform/files.h"
#include "tests/brevant/engine/text/text_world.h"
#include "tools/image/agf_writer.h"
#include "tools/image/sna_writer.h"

namespace {

uint16_t Rgb(int r, int g, int b) {
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  return static_cast<uint16_t>((clamp(r) & 0xF8) << 8 | (clamp(g) & 0xFC) << 3 | clamp(b) >> 3);
}

// The field: grass with a little texture, a river running down across it, a sandy bank, and the
// outlines of a staggered grid of 64 x 32 cells.
image_writers::SnaPicture Field() {
  image_writers::SnaPicture p;
  p.width = 800;
  p.height = 600;
  p.layout = 1;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const int noise = ((x * 7 + y * 13) ^ (x * y)) % 9;
      int r = 70 + noise, g = 120 + (y / 12) + noise, b = 50;
      const double river = 520 - 0.45 * y + 30 * std::sin(y / 50.0);
      const double d = std::abs(x - river);
      if (d < 34) {
        r = 40;
        g = 90 + int(d);
        b = 170 + noise * 3;
      } else if (d < 44) {
        r = 190 + noise;
        g = 170 + noise;
        b = 110;
      }
      // Staggered cells: diamonds 64 wide and 32 high.
      const int cx = ((x % 64) + 64) % 64 - 32;
      const int cy = ((y % 32) + 32) % 32 - 16;
      if (std::abs(std::abs(cx) + 2 * std::abs(cy) - 32) < 1) {
        r -= 25;
        g -= 25;
        b -= 15;
      }
      p.pixels.push_back(Rgb(r, g, b));
    }
  }
  return p;
}

// A unit 40 x 64: a round head, a body in the side's colour with a lighter edge, legs; a soft
// (half alpha) rim around the shape.
image_writers::AgfFrame Unit(int r, int g, int b) {
  auto inside = [](int x, int y) {
    const double hx = x - 20.0, hy = y - 11.0;
    if (hx * hx + hy * hy <= 81) return 1;                                                // head
    if (y >= 20 && y < 46 && std::abs(x - 20) <= 8 + (y - 20) / 4) return 2;              // body
    if (y >= 46 && y < 63 && (std::abs(x - 14) <= 3 || std::abs(x - 26) <= 3)) return 3;  // legs
    return 0;
  };
  auto part = [&](int x, int y) { return x < 0 || y < 0 || x >= 40 || y >= 64 ? 0 : inside(x, y); };
  return image_writers::MakeFrame(
      40, 64,
      [&](int x, int y) {
        switch (part(x, y)) {
          case 1: return Rgb(240, 200, 160);
          case 2: return x < 20 ? Rgb(r, g, b) : Rgb(r * 3 / 4, g * 3 / 4, b * 3 / 4);
          case 3: return Rgb(60, 50, 40);
          default: return Rgb(0, 0, 0);
        }
      },
      [&](int x, int y) {
        if (part(x, y)) return 31;
        const bool edge = part(x - 1, y) || part(x + 1, y) || part(x, y - 1) || part(x, y + 1);
        return edge ? 12 : 0;
      });
}

void DrawUnit(const image_writers::AgfFrame& unit, const char* name, int x, int y, uint16_t* frame) {
  const image_writers::WrittenFile file = image_writers::WriteAgf({unit});
  ASSERT_TRUE(plat::WriteWholeFile(name, file.bytes.data(), file.bytes.size()));
  AgfAnim anim;
  ASSERT_EQ(fnAgfOpen(name, &anim, 0), 1);
  fnAgfNextFrame(&anim, 0);
  ASSERT_EQ(anim.sView.nWidth, 40);
  fnDrawShadow(&anim.sView, frame, x, y, 800, 600);
  fnImageOut(&anim.sView, frame, x, y, 0, 0, 800, 600, 800, 600);
  fnAgfClose(&anim);
}

bool CopyDemoFonts(const std::string& to) {
#ifdef GORSIN_HAVE_DEMO_FONTS
  std::error_code ec;
  std::filesystem::create_directories(to + "/font/gb", ec);
  for (const char* name : {"CHINE16.FON", "CHINE24.FON", "ASC15.FON", "ASCII24.FON"}) {
    std::filesystem::copy_file(std::string(GORSIN_DEMO_DATA_DIR) + "/font/gb/" + name, to + "/font/gb/" + name,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  return true;
#else
  (void)to;
  return false;
#endif
}

TEST(SampleFrame, BattleFrameForReview) {
  slg_text_test::TextWorld world;
  if (CopyDemoFonts(world.path())) {
    ASSERT_EQ(fnLoadFonts(), 0);
  } else {
    world.LoadTestFonts();
  }

  ASSERT_TRUE(plat::MakeFolder("map"));
  ASSERT_TRUE(plat::MakeFolder("npc"));
  // The background.
  const image_writers::WrittenFile sna = image_writers::WriteSna(Field());
  ASSERT_TRUE(plat::WriteWholeFile("map\\field.sna", sna.bytes.data(), sna.bytes.size()));
  uint16_t* pixels = nullptr;
  int32_t w = 0;
  int32_t h = 0;
  ASSERT_EQ(fnLoadSnaFile("map\\field.sna", &pixels, &w, &h), kSnaOk);
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  std::vector<uint16_t> frame(pixels, pixels + 800 * 600);
  delete[] pixels;

  // Two units on the field.
  DrawUnit(Unit(60, 90, 220), "npc\\blue.agf", 300, 200, frame.data());
  DrawUnit(Unit(210, 50, 40), "npc\\red.agf", 420, 232, frame.data());

  // The panel with coded text.
  fnBlendRectHalf(16, 16, 456, 124, 0, frame.data());
  fnResetTextAttr();
  fnDrawCodedString(28, 24, "~CFFFF00~O602000~S101010~D2第一回  兵临城下", frame.data(), 1, 24);
  fnResetTextAttr();
  fnDrawCodedString(28, 62,
                    "~CFFFFFF回合 ~C40FF40~S101010~D1 3 ~CFFFFFF我方 ~C80C0FF5~CFFFFFF 人  敌方 ~CFF6060 4~CFFFFFF 人",
                    frame.data(), 1, 16);
  fnResetTextAttr();
  fnDrawCodedString(28, 90, "~CFFD080~O181818关羽~I 攻击 ~CFF8080~O181818敌军~I 造成 ~CFFFF00~S101010 57~I 点伤害",
                    frame.data(), 1, 16);
  // A floating number over the red unit, outlined. (An outline or shadow colour of 0 would mean none.)
  fnResetTextAttr();
  fnDrawCodedString(432, 210, "~CFF4040~OFFFFFF-57", frame.data(), 1, 24);

  // The message list over the lower half.
  gMessageList.Clear();
  fnResetTextAttr();
  const char* lines[] = {"战斗开始", "关羽 移动到 (5, 7)", "敌军 攻击 张飞", "张飞 受到 23 点伤害", "关羽 攻击 敌军"};
  for (int i = 0; i < 5; ++i) {
    nGameTime = 12000 + 1500 * static_cast<uint32_t>(i);
    gMessageList.AddLine(lines[i]);
  }
  gMessageList.Draw(frame.data());
  gMessageList.Clear();

  ASSERT_EQ(fnFileBmpSave("sample_frame.bmp", 0, 0, 800, 600, frame.data()), 0);
  const std::string out = std::string(GORSIN_TEST_OUTPUT_DIR);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  std::filesystem::copy_file(world.path() + "/sample_frame.bmp", out + "/brevant_sample_frame.bmp",
                             std::filesystem::copy_options::overwrite_existing, ec);
  ASSERT_FALSE(ec) << ec.message();
  // 54 header bytes and 800 x 600 pixels of 3 bytes (rows of 2400 bytes need no padding).
  EXPECT_EQ(std::filesystem::file_size(out + "/brevant_sample_frame.bmp"), 54u + 800u * 600u * 3u);
}

}  // namespace
