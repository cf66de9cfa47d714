/*
 * Draws small walking figures and packs them as sprite files. PersonPixels paints one frame of a
 * person, and NpcImage gathers the frames of one facing into an AGF image, or draws a plain
 * striped figure when the spec is not a person. WriteNpcSet and WriteSpriteSet pack such images
 * into one AGG, the first from one spec in several facings, the second from one spec for each
 * image. NpcSetFileNames gives the names of the files that make up a character.
 */
#include "tools/maps/npc_writer.h"

#include <cmath>
#include <cstdio>

#include "tools/image/agf_writer.h"
#include "tools/image/paint.h"

namespace map_writers {

namespace {

// A person's frame `f` facing `facing`: colours, or -1 where transparent.
std::vector<int> PersonPixels(const NpcSetSpec& spec, int32_t facing, int32_t f) {
  // Steps in x and y for each facing, y growing downwards: up, down, left, right, up-right,
  // down-left, up-left, down-right. dy == 0 means seen from the side, dy > 0 from the front, dy <
  // 0 from behind. Facings from 8 on repeat, and a facing must not be negative.
  static const int kWay[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, 1}, {-1, -1}, {1, 1}};
  const int dx = kWay[facing % 8][0], dy = kWay[facing % 8][1];
  const int w = spec.width, h = spec.height;
  const double cx = (w - 1) / 2.0;
  // Four frames make a full stride: stand, one leg, stand, the other leg.
  static const int kStep[4] = {0, 1, 0, -1};
  const int step = kStep[f % 4];
  // In the two stepping frames the head, body and hips rise by a pixel while the feet stay at the
  // bottom.
  const int bob = step == 0 ? 0 : -1;
  // The sizes follow from the width and height. At 20 x 40, standing, the head has radius 6 round
  // y = 7, the body starts at row 12 and the legs at row 28. The body starts inside the head's
  // circle, so no gap shows at the neck.
  const double hr = w * 0.3;
  const double headCy = hr + 1 + bob;
  const int bodyTop = static_cast<int>(headCy + hr) - 1;
  const int legsTop = h * 7 / 10 + bob;
  const double halfBody = (dy == 0 ? w * 0.2 : w * 0.27);
  const uint16_t trousers = paint::Shade565(spec.body, 0.55), shoes = paint::Rgb565(60, 40, 25);
  // Colours are kept as int so that -1 can mean transparent, as 0 is a colour here.
  std::vector<int> p(static_cast<size_t>(w * h), -1);
  const auto put = [&](int x, int y, int c) {
    // Clips at the picture's edge, so the parts may be computed past it on small sizes.
    if (x >= 0 && y >= 0 && x < w && y < h) p[static_cast<size_t>(y * w + x)] = c;
  };
  // Legs: two columns from the hips to the feet; the lifted one is shorter.
  for (int leg = 0; leg < 2; ++leg) {
    const int swing = leg == 0 ? step : -step;
    // From the side the legs spread 1.5 pixels to either side of the centre and meet when
    // standing; else they keep their columns and only the length changes. At width 16 from the
    // front they take columns 5-6 and 8-9.
    const double legX = dy == 0 ? cx + swing * 1.5 * dx : cx + (leg == 0 ? -2 : 1) + 0.5;
    const int foot = h - 1 - (dy != 0 && swing > 0 ? 1 : 0);
    for (int y = legsTop; y <= foot; ++y) {
      for (int x = static_cast<int>(std::floor(legX - 1)); x <= static_cast<int>(std::floor(legX + 0.5)); ++x) {
        put(x, y, y >= foot - 1 ? shoes : paint::Shade565(trousers, x < cx ? 1.1 : 0.9));
      }
    }
  }
  // Arms: beside the body from the front and the back, one swinging in front from the side.
  for (int arm = 0; arm < 2; ++arm) {
    if (dy == 0 && arm == 1) break;
    const int swing = arm == 0 ? step : -step;
    const int ax = dy == 0 ? static_cast<int>(cx + swing * dx)
                           : static_cast<int>(arm == 0 ? cx - halfBody - 1 : cx + halfBody + 1);
    const int len = (legsTop - bodyTop) + (dy == 0 ? 0 : swing);
    for (int y = bodyTop + 1; y < bodyTop + 1 + len; ++y) {
      // The arm runs from bodyTop + 1 to bodyTop + len, so this picks its last two rows.
      const bool hand = y >= bodyTop + len - 1;
      put(ax, y, hand ? spec.head : paint::Shade565(spec.body, arm == 0 ? 0.95 : 0.8));
      if (dy == 0) put(ax + 1, y, hand ? spec.head : paint::Shade565(spec.body, 0.85));
    }
  }
  // The body: a shirt shaded round, lit from the left, with the belt above the legs.
  for (int y = bodyTop; y < legsTop; ++y) {
    // The top two rows are half a pixel narrower on each side, which rounds the shoulders.
    const double half = halfBody + (y > bodyTop + 1 ? 0.5 : 0);
    for (int x = 0; x < w; ++x) {
      const double u = (x - cx) / half;
      if (std::abs(u) > 1) continue;
      const uint16_t cloth = y == legsTop - 1 ? spec.stripe : spec.body;
      // u goes from -1 at the left edge to 1 at the right, so the shade falls from 1.15 to 0.8.
      put(x, y, paint::Shade565(cloth, 1.15 - 0.35 * (u + 1) / 2));
    }
  }
  // The head: skin, hair over its top (all of it from behind), the eyes where it faces.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Position in head radii: (0, 0) is the centre and uy = -1 the crown, so the limits below
      // hold at any size. The head is painted after the body and covers its top.
      const double ux = (x - cx) / hr, uy = (y - headCy) / hr;
      if (ux * ux + uy * uy > 1.0) continue;
      bool hair = uy < -0.25;
      if (dy < 0) hair = uy < 0.7;                                 // the back of the head
      // ux * dx is positive towards the face, so one test serves both left and right.
      if (dy == 0) hair = hair || ux * dx < -0.3;                  // the side: hair behind the face
      if (dy > 0 && std::abs(ux) > 0.75 && uy < 0.3) hair = true;  // locks at the sides
      const double light = 1.1 - 0.25 * (ux + 1) / 2;
      put(x, y, paint::Shade565(hair ? spec.hair : spec.head, light));
    }
  }
  if (dy >= 0) {
    const int eyeY = static_cast<int>(std::lround(headCy + hr * 0.15));
    const uint16_t eye = paint::Rgb565(20, 20, 40);
    if (dy == 0) {
      put(static_cast<int>(std::lround(cx + dx * hr * 0.55)), eyeY, eye);
    } else {
      // On the diagonals the face moves one pixel the way the figure looks; straight on, dx is 0.
      const int shift = dx;
      put(static_cast<int>(std::floor(cx - hr * 0.4)) + shift, eyeY, eye);
      put(static_cast<int>(std::ceil(cx + hr * 0.4)) + shift, eyeY, eye);
      put(static_cast<int>(std::lround(cx)) + shift, eyeY + 2, paint::Shade565(spec.head, 0.7));  // the mouth
    }
  }
  // The outline round the whole figure, on the transparent pixels beside it.
  const auto outside = [&](int x, int y) {
    // Beyond the picture counts as transparent, which also keeps p from being read out of range.
    return x < 0 || y < 0 || x >= w || y >= h || p[static_cast<size_t>(y * w + x)] < 0;
  };
  // The outline goes into a copy: drawn into p, its pixels would count as figure in the tests that
  // follow and the outline would grow.
  std::vector<int> out = p;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (paint::OnOutline(outside, x, y)) out[static_cast<size_t>(y * w + x)] = paint::Rgb565(30, 20, 20);
    }
  }
  return out;
}

// Image `facing` of a set drawn from `spec`.
std::vector<uint8_t> NpcImage(const NpcSetSpec& spec, int32_t facing) {
  const int32_t w = spec.width;
  const int32_t h = spec.height;
  std::vector<image_writers::AgfFrame> frames;
  // spec.person is part of both loop conditions, so just one of the two loops adds frames.
  for (int32_t f = 0; f < spec.frames && spec.person; ++f) {
    const std::vector<int> p = PersonPixels(spec, facing, f);
    const auto at = [&](int x, int y) { return p[static_cast<size_t>(y * w + x)]; };
    frames.push_back(image_writers::MakeFrame(
        spec.width, spec.height, [&](int x, int y) { return at(x, y) < 0 ? 0 : at(x, y); },
        [&](int x, int y) { return at(x, y) < 0 ? 0 : 31; }));
  }
  for (int32_t f = 0; f < spec.frames && !spec.person; ++f) {
    // The stripe moves one column a frame and starts at the facing, so frames and facings can be
    // told apart: facing 3, frame 2 gives column 5 at width 16. In column 0 it lies outside the
    // body and does not show. The test on w avoids a division by zero.
    const int32_t stripe = w > 0 ? (f + facing) % w : 0;
    auto inside = [&](int x, int y) { return x >= 1 && x < w - 1 && y >= h / 4; };
    // At 16 x 32 the head takes rows 0-7 and columns 4-11, the body rows 8-31 and columns 1-14.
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

// An entry's place in the list serves as its facing, so moving an entry also turns its person or
// shifts its stripe. The images count of the entries is not used.
image_writers::WrittenFile WriteSpriteSet(const std::vector<NpcSetSpec>& entries) {
  std::vector<std::vector<uint8_t>> images;
  for (size_t i = 0; i < entries.size(); ++i) images.push_back(NpcImage(entries[i], static_cast<int32_t>(i)));
  return image_writers::WriteAgg(images);
}

// For 7: NPC007.NPC, NPC007_run.NPC, then NPC007_wait0.NPC to NPC007_wait3.NPC. npc_main picks the
// variant by this order, so it must stay: 1 is the run, 2 and up the waits.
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
