/*
 * Paints shaded shapes into a canvas of RGB565 pixels with alpha and builds rocks, panels,
 * landscapes and people with them. Balls, limbs and polygons walk the pixels of their bounding
 * box, test the centres and turn a position inside into a brightness; Canvas clips, so they may
 * hang over its edges. A person takes two steps: a pose function turns a moment of an animation
 * into angles and offsets, and DrawFigure places the shapes by them. No depth is stored, so the
 * order of painting decides what covers what, and Outline, which reads the alpha, belongs after
 * the shapes.
 */
#include "tools/image/paint_figures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace paint {

namespace {

// The light falls from the upper left and the front: (x, y, z) with y down, normalised.
constexpr double kLightX = -0.5, kLightY = -0.6, kLightZ = 0.62;

// The brightness factor of a surface whose normal is (nx, ny, nz).
double Lit(double nx, double ny, double nz) {
  const double d = std::max(0.0, nx * kLightX + ny * kLightY + nz * kLightZ);
  // A normal straight at the viewer, (0, 0, 1), has d = 0.62 and gives about 0.94. Above 0.93 the
  // extra 0.12 comes at once, so the highlight has a hard edge.
  return 0.58 + 0.58 * d + (d > 0.93 ? 0.12 : 0.0);
}

// A value along keyed steps: (t, value) pairs in order of t, straight between them.
double Along(std::initializer_list<std::pair<double, double>> keys, double t) {
  const std::pair<double, double>* before = keys.begin();
  for (const auto& key : keys) {
    if (t <= key.first) {
      // On the first key `before` is that same key, so a t at or below it takes its value and the
      // division by zero is avoided.
      if (key.first <= before->first) return key.second;
      // With keys (0, 0.6) and (0.3, 2.7), t = 0.15 lies halfway and gives 1.65.
      return before->second + (key.second - before->second) * (t - before->first) / (key.first - before->first);
    }
    before = &key;
  }
  return before->second;
}

bool Upright(const FigureLook& look) { return look.weapon == Weapon::kStaff || look.weapon == Weapon::kFork; }

// The weapon's turn from the arm at angle `arm` that carries it upright or forward.
double Carry(const FigureLook& look, double arm) { return (Upright(look) ? kPi / 2 : 0.9) - arm; }

// Rounds down below zero too, where a plain cast goes toward zero: -0.5 becomes -1, so a box
// hanging over the left edge starts early enough.
int Floor(double v) { return static_cast<int>(std::floor(v)); }
int Ceil(double v) { return static_cast<int>(std::ceil(v)); }

}  // namespace

// Starts black and clear. alpha_ takes its size from pixels_, which works because the class
// declares pixels_ first. Neither side may be negative, as both are converted to size_t.
Canvas::Canvas(int width, int height)
    : w_(width),
      h_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0),
      alpha_(pixels_.size(), 0) {}

void Canvas::Put(int x, int y, Rgb colour, int alpha) {
  if (!Inside(x, y)) return;
  pixels_[Index(x, y)] = ToRgb565(colour);
  alpha_[Index(x, y)] = static_cast<uint8_t>(std::clamp(alpha, 0, kOpaque));
}

void Canvas::Put565(int x, int y, uint16_t colour, int alpha) {
  if (!Inside(x, y)) return;
  pixels_[Index(x, y)] = colour;
  alpha_[Index(x, y)] = static_cast<uint8_t>(std::clamp(alpha, 0, kOpaque));
}

void Canvas::Blend(int x, int y, Rgb colour, double amount) {
  if (!Inside(x, y) || amount <= 0) return;
  amount = std::min(1.0, amount);
  const size_t i = Index(x, y);
  const int a = static_cast<int>(std::lround(amount * kOpaque));
  // The colour stored in a clear pixel is replaced, not mixed; mixing would drag the black of a
  // new canvas into the edge of a glow.
  if (alpha_[i] == 0) {
    pixels_[i] = ToRgb565(colour);
    alpha_[i] = static_cast<uint8_t>(a);
    return;
  }
  pixels_[i] = ToRgb565(Mix(FromRgb565(pixels_[i]), colour, amount));
  // The larger alpha stays, so a glow over a solid shape doesn't make it see-through: 31 remains
  // 31 where an amount of 0.5 alone gives 16.
  alpha_[i] = static_cast<uint8_t>(std::max<int>(alpha_[i], a));
}

void Canvas::Tint(Rgb colour, double amount) {
  for (size_t i = 0; i < pixels_.size(); ++i) {
    if (alpha_[i] != 0) pixels_[i] = ToRgb565(Mix(FromRgb565(pixels_[i]), colour, amount));
  }
}

void Canvas::Fade(double factor) {
  // Rounds to the nearest step: 31 at 0.5 gives 16. A faint alpha can reach 0 and then counts as
  // clear, and repeated calls multiply values already rounded.
  for (uint8_t& a : alpha_) a = static_cast<uint8_t>(std::clamp<long>(std::lround(a * factor), 0, kOpaque));
}

void Canvas::Fill(const std::function<uint16_t(int, int)>& fill) {
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      pixels_[Index(x, y)] = fill(x, y);
      alpha_[Index(x, y)] = kOpaque;
    }
  }
}

image_writers::AgfFrame Canvas::Frame() const {
  image_writers::AgfFrame f;
  f.width = static_cast<uint16_t>(w_);
  f.height = static_cast<uint16_t>(h_);
  f.pixels = pixels_;
  f.runs = image_writers::MakeRuns(f.width, f.height, alpha_);
  return f;
}

void Ball(Canvas* c, double cx, double cy, double rx, double ry, Rgb base) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = Floor(cy - ry); y <= Ceil(cy + ry); ++y) {
    for (int x = Floor(cx - rx); x <= Ceil(cx + rx); ++x) {
      const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      const double r2 = nx * nx + ny * ny;
      if (r2 > 1) continue;
      // The normal's third part is the height of a unit sphere over this point. At (-0.5, -0.5) it
      // is 0.71 and the factor about 1.27; at (0.5, 0.5) the surface turns from the light and gets
      // 0.58.
      c->Put(x, y, Shade(base, Lit(nx, ny, std::sqrt(1 - r2))));
    }
  }
}

void Limb(Canvas* c, double x0, double y0, double x1, double y1, double r0, double r1, Rgb base) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  const double length = std::sqrt(length2);
  const double r = std::max(r0, r1);
  for (int y = Floor(std::min(y0, y1) - r); y <= Ceil(std::max(y0, y1) + r); ++y) {
    for (int x = Floor(std::min(x0, x1) - r); x <= Ceil(std::max(x0, x1) + r); ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // t tells how far along the axis the nearest point lies. Holding it to 0..1 makes pixels
      // beyond an end measure from that end, which rounds it. A limb of no length keeps t = 0 and
      // becomes a ball of radius r0.
      const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
      // For an axis from (0, 0) to (10, 0) with radii 4 and 2, the centre (5, 2) has t = 0.5,
      // radius 3 and distance 2, so it is inside.
      const double radius = r0 + (r1 - r0) * t;
      const double ox = px - t * dx, oy = py - t * dy;
      const double d = std::sqrt(ox * ox + oy * oy);
      // The radius test guards the divisions below, since a limb may taper to nothing.
      if (radius <= 0 || d > radius) continue;
      // The normal across the limb: the offset from its axis over the radius.
      double nx = ox / radius, ny = oy / radius;
      // Between the ends only the signed offset across the axis counts, so the limb shades like a
      // cylinder; at the ends the plain offset stays and they shade like a ball.
      if (length > 0 && t > 0 && t < 1) {
        const double across = (ox * -dy + oy * dx) / length / radius;
        nx = across * -dy / length;
        ny = across * dx / length;
      }
      // Rounding can push the sum a hair above 1, and the root of a negative number would be NaN.
      const double s2 = std::min(1.0, nx * nx + ny * ny);
      c->Put(x, y, Shade(base, Lit(nx, ny, std::sqrt(1 - s2))));
    }
  }
}

void Polygon(Canvas* c, const std::vector<Point>& points, Rgb base, double texture, uint32_t seed) {
  if (points.size() < 3) return;
  double left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (const Point& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const double span = std::max(1.0, right - left);
  for (int y = Floor(top); y <= Ceil(bottom); ++y) {
    for (int x = Floor(left); x <= Ceil(right); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      bool inside = false;
      // Even-odd test: an edge crossing the pixel's row to the right of its centre flips `inside`.
      // Hollow outlines work, and the points may run either way round.
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // The first condition holds only when the ends lie on different sides of the row, so b.y -
        // a.y can't be zero in the division.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
      }
      if (!inside) continue;
      double f = 1.14 - 0.4 * (px - left) / span;
      // Every third diagonal is darker: a texture of 0.3 takes 0.075 off the multiplier there. The
      // pattern hangs on canvas coordinates, so it stays put when a figure moves.
      if (texture > 0) f *= 1 + texture * (0.5 * (Hash(x, y, seed) - 0.5) + ((x + y) % 3 == 0 ? -0.25 : 0.0));
      c->Put(x, y, Shade(base, f));
    }
  }
}

void Rock(Canvas* c, double cx, double cy, double rx, double ry, Rgb base, uint32_t seed) {
  if (rx <= 0 || ry <= 0) return;
  const Rgb moss{86, 120, 60};
  for (int y = Floor(cy - ry); y <= Ceil(cy + ry); ++y) {
    for (int x = Floor(cx - rx); x <= Ceil(cx + rx); ++x) {
      const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      const double r2 = nx * nx + ny * ny;
      if (r2 > 1) continue;
      const double grain = 0.82 + 0.3 * Fractal(x, y, 6, seed);
      // Cracks run where the noise passes through 0.5: the distance from it is under 0.018 only in
      // narrow bands, and those are darkened to 0.72.
      const double crack = std::fabs(Noise(x * 1.3, y, 9, seed + 9) - 0.5);
      Rgb colour = Shade(base, Lit(nx, ny, std::sqrt(1 - r2)) * grain * (crack < 0.018 ? 0.72 : 1.0));
      if (ny < -0.45 && Noise(x, y, 4, seed + 4) > 0.55) colour = Mix(colour, moss, 0.55);
      c->Put(x, y, colour);
    }
  }
}

void Glow(Canvas* c, double cx, double cy, double radius, Rgb colour, double strength) {
  if (radius <= 0) return;
  for (int y = Floor(cy - radius); y <= Ceil(cy + radius); ++y) {
    for (int x = Floor(cx - radius); x <= Ceil(cx + radius); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      // Squaring gathers the light in the middle: halfway out a quarter of the strength is left,
      // so 0.75 gives about 0.19, which is alpha 6 on a clear pixel.
      if (d < 1) c->Blend(x, y, colour, strength * (1 - d) * (1 - d));
    }
  }
}

void Outline(Canvas* c, Rgb colour, int least) {
  // Edge pixels are gathered first and painted afterwards. Painted at once, the opaque ink would
  // count as a seen neighbour and spread over the clear area.
  std::vector<Point> edge;
  for (int y = 0; y < c->Height(); ++y) {
    for (int x = 0; x < c->Width(); ++x) {
      if (c->Alpha(x, y) != 0) continue;
      // Diagonal neighbours don't count, and Alpha gives 0 outside the canvas. `least` has to be 1
      // or more, since at 0 every clear pixel would qualify.
      if (c->Alpha(x - 1, y) >= least || c->Alpha(x + 1, y) >= least || c->Alpha(x, y - 1) >= least ||
          c->Alpha(x, y + 1) >= least) {
        edge.push_back({static_cast<double>(x), static_cast<double>(y)});
      }
    }
  }
  for (const Point& p : edge) c->Put(static_cast<int>(p.x), static_cast<int>(p.y), colour);
}

void Bevel(Canvas* c, int x, int y, int w, int h, int rim, const std::function<uint16_t(int, int)>& fill) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const Rgb surface = FromRgb565(fill(x + i, y + j));
      const int nearTopLeft = std::min(i, j);
      const int nearBottomRight = std::min(w - 1 - i, h - 1 - j);
      // The distance from the border picks the ring: 0 the dark line, 1 to `rim` the rim, rim + 1
      // the inset line, more than that the bare surface.
      const int edge = std::min(nearTopLeft, nearBottomRight);
      Rgb colour = surface;
      if (edge == 0) {
        colour = Shade(surface, 0.3);
      } else if (edge <= rim) {
        // The rim: lit toward the outer edge at the top and left, shaded at the bottom and right.
        const double depth = 1.0 - (edge - 1.0) / std::max(1, rim);
        // With a rim of 3 the lit side goes from 1.45 at edge 1 to 1.25 at edge 3, the shaded side
        // from 0.55 to about 0.68. Ties count as lit, so the sides meet diagonally at the corners.
        colour =
            nearTopLeft <= nearBottomRight ? Shade(surface, 1.15 + 0.3 * depth) : Shade(surface, 0.75 - 0.2 * depth);
      } else if (edge == rim + 1) {
        colour = Shade(surface, 0.5);
      }
      c->Put(x + i, y + j, colour);
    }
  }
}

void Landscape(Canvas* c, const LandscapeLook& look) {
  const int w = c->Width(), h = c->Height();
  const double horizon = look.horizon * h;
  // Where the road meets the horizon: the near ridge parts there, a pass.
  const double passX = w * (0.5 + 0.12 * std::sin(static_cast<double>(look.seed)));
  // The ridges' heights above the horizon at column x: the far one higher, both rising and falling
  // in peaks.
  auto ridge = [&](double x, double height, uint32_t seed, bool pass) {
    double rise = std::clamp(0.5 + 1.7 * (Fractal(x, 0, w / 3.0, seed) - 0.5), 0.08, 1.0);
    // A bell-shaped dip around passX: 15% of the rise is left in its middle.
    if (pass) rise *= 1 - 0.85 * std::exp(-std::pow((x - passX) / (0.07 * w), 2));
    return horizon - height * rise;
  };
  for (int x = 0; x < w; ++x) {
    const double far = ridge(x, h * 0.3, look.seed + 1, false), near = ridge(x, h * 0.22, look.seed + 2, true);
    // The near ridge's slopes: those facing the light (rising to the right) lit, the others shaded.
    const double slope =
        (ridge(x + 4, h * 0.22, look.seed + 2, true) - ridge(x - 4, h * 0.22, look.seed + 2, true)) / 8;
    // Rows count downward, so a climb to the right has a negative slope: -0.2 gives 0.3, the
    // brightest allowed.
    const double facing = std::clamp(-slope * 1.5, -0.3, 0.3);
    for (int y = 0; y < h; ++y) {
      Rgb colour;
      if (y < far) {
        const double t = y / std::max(1.0, far);
        colour = Mix(look.skyTop, look.skyLow, t);
        const double cloud = Fractal(x * 0.5, y * 1.6, 60, look.seed + 3);
        if (cloud > 0.56) colour = Mix(colour, Rgb{250, 250, 252}, std::min(1.0, (cloud - 0.56) * 4));
      } else if (y < near) {
        colour = Mix(look.mountain, look.skyLow, 0.45);
        colour = Shade(colour, 0.92 + 0.12 * Fractal(x, y, 12, look.seed + 4));
        if (y < far + 4 && far < horizon - h * 0.2) colour = Mix(colour, Rgb{244, 246, 252}, 0.7);  // snow on the peaks
      } else if (y < horizon) {
        const double down = (y - near) / std::max(1.0, horizon - near);
        colour = Shade(look.mountain, (0.85 + 0.3 * Fractal(x, y, 10, look.seed + 6)) * (1 + facing) - 0.25 * down);
        if (std::fabs(Noise(x * 0.8, y * 2.0, 18, look.seed + 5) - 0.5) < 0.012)
          colour = Shade(colour, 0.85);  // a crag
      } else {
        // The field: the road narrows toward the horizon; the grass darkens toward the viewer.
        const double depth = (y - horizon) / std::max(1.0, h - horizon);
        // At depth 0 this equals passX, so the road runs into the gap in the near ridge. The two
        // formulas have to change together.
        const double roadMiddle = w * (0.5 + 0.12 * std::sin(depth * 3.2 + look.seed));
        const double roadHalf = w * (0.015 + 0.12 * depth);
        const double edge = std::fabs(x - roadMiddle) / roadHalf + 0.25 * (Noise(x, y, 5, look.seed + 7) - 0.5);
        const Rgb grass = Mix(FromRgb565(Grass(x, y, ToRgb565(look.ground), look.seed + 8)),
                              Shade(look.ground, 0.9 + 0.2 * Fractal(x, y * 2.0, 30, look.seed + 10)), 0.5);
        colour = Shade(grass, 1.05 - 0.3 * depth);
        if (edge < 1) colour = FromRgb565(Earth(x, y, ToRgb565(Shade(look.road, 1.0 - 0.2 * depth)), look.seed + 9));
        // Haze: 30% of the low sky's colour at the horizon, gone a quarter of the way down the
        // field.
        colour = Mix(colour, look.skyLow, 0.3 * (1 - std::min(1.0, depth * 4)));
      }
      c->Put(x, y, colour);
    }
  }
}

Pose WalkPose(const FigureLook& look, double cycle) {
  const double phase = 2 * kPi * cycle;
  Pose pose;
  // The front arm swings against the front leg, the back arm with it, and the body rises twice a
  // cycle, as the feet pass. At cycle 0.25 stride is 0.85, bob 0 and the arms 0.05 and 0.25.
  // Cycles 0 and 1 give the same pose, so the walk loops.
  pose.stride = 0.85 * std::sin(phase);
  pose.bob = 0.025 * std::fabs(std::cos(phase));
  pose.frontArm = 0.3 - 0.25 * std::sin(phase);
  pose.backArm = -0.1 + 0.35 * std::sin(phase);
  // Needs the finished frontArm: the turn cancels the arm's swing, so the weapon keeps one angle
  // through the walk.
  pose.weaponTurn = Carry(look, pose.frontArm);
  return pose;
}

Pose RestPose(const FigureLook& look, double cycle) {
  Pose pose;
  pose.crouch = 0.2;
  pose.bob = 0.008 * std::sin(2 * kPi * cycle);
  pose.frontArm = 0.15;
  pose.backArm = -0.05;
  // Added to the arm's 0.15, this holds a staff exactly upright and points a blade down and
  // slightly back.
  pose.weaponTurn = Upright(look) ? kPi / 2 - 0.15 : -kPi / 2 - 0.35;
  return pose;
}

Pose StrikePose(const FigureLook&, double t) {
  Pose pose;
  // The tables share their times: 0.3 ends the wind-up, with lean and stride backward, and 0.55 is
  // the blow, with both at their greatest. Moving a key in one table alone puts body and arm out
  // of step.
  pose.frontArm = Along({{0, 0.6}, {0.3, 2.7}, {0.55, 1.35}, {0.8, 0.55}, {1, 0.5}}, t);
  pose.weaponTurn = Along({{0, 0.8}, {0.3, 0.9}, {0.55, 0.15}, {1, 0.1}}, t);
  pose.lean = Along({{0, 0}, {0.3, -0.04}, {0.55, 0.08}, {1, 0.05}}, t);
  pose.stride = Along({{0, 0.2}, {0.3, -0.2}, {0.55, 0.7}, {1, 0.6}}, t);
  pose.backArm = Along({{0, -0.2}, {0.3, 0.4}, {0.55, -0.6}, {1, -0.4}}, t);
  pose.crouch = Along({{0, 0}, {0.55, 0.25}, {1, 0.2}}, t);
  return pose;
}

Pose StruckPose(const FigureLook& look, double t) {
  Pose pose;
  pose.lean = -0.07 - 0.02 * std::sin(kPi * t);
  pose.stride = -0.35;
  pose.crouch = 0.25;
  pose.frontArm = 0.9;
  pose.backArm = 1.1;
  pose.weaponTurn = Carry(look, 0.9);
  pose.eyesShut = true;
  return pose;
}

Pose CastPose(const FigureLook& look, double t, Rgb magic) {
  Pose pose;
  pose.frontArm = Along({{0, 0.5}, {0.4, 1.9}, {1, 2.1}}, t);
  pose.backArm = Along({{0, 0.3}, {0.4, 1.7}, {1, 1.9}}, t);
  pose.weaponTurn = Carry(look, pose.frontArm) + (Upright(look) ? 0 : 0.4);
  // Grows to 0.09 at t = 0.85, then shrinks to 0.05. Anything above 0 makes DrawFigure paint the
  // ball.
  pose.orb = Along({{0, 0.02}, {0.6, 0.07}, {0.85, 0.09}, {1, 0.05}}, t);
  pose.orbColour = magic;
  pose.bob = 0.02 * t;
  return pose;
}

void DrawFigure(Canvas* c, double footX, double footY, double height, const FigureLook& look, const Pose& pose,
                bool front, int dir) {
  // `dir` flips positions, not shading, so a figure facing left is still lit from the upper left.
  // It has to be 1 or -1, because it also multiplies each forward distance.
  const double H = height;
  // A point forward `u` and up `v` of the feet, in fractions of the height.
  auto X = [&](double u) { return footX + dir * u * H; };
  auto Y = [&](double v) { return footY - v * H; };
  auto limb = [&](double u0, double v0, double u1, double v1, double r0, double r1, Rgb colour) {
    Limb(c, X(u0), Y(v0), X(u1), Y(v1), r0 * H, r1 * H, colour);
  };
  auto ball = [&](double u, double v, double ru, double rv, Rgb colour) {
    Ball(c, X(u), Y(v), ru * H, rv * H, colour);
  };

  // A full crouch lowers hips, shoulders and head by 0.09 of the height while the feet stay put.
  const double drop = pose.crouch * 0.09;
  const double hipV = 0.46 + pose.bob - drop;
  const double shoulderV = 0.74 + pose.bob - drop;
  const double shoulderU = pose.lean;
  const double headU = pose.lean * 1.25, headV = 0.875 + pose.bob - drop;
  const Rgb boots = Shade(look.legs, 0.55);

  // A leg from the hip at u to the foot, the knee bent forward by the crouch.
  auto leg = [&](double hipU, double footU, double shade) {
    const double kneeU = (hipU + footU) / 2 + 0.02 + pose.crouch * 0.08;
    const double kneeV = hipV / 2 + 0.01;
    limb(hipU, hipV, kneeU, kneeV, 0.055, 0.045, Shade(look.legs, shade));
    limb(kneeU, kneeV, footU, 0.06, 0.045, 0.04, Shade(boots, shade));
    // Centre height and radius are both 0.035, so the sole rests on footY.
    ball(footU + 0.035, 0.035, 0.06, 0.035, Shade(boots, shade));
  };
  // An arm from the shoulder at angle a (0 hanging down, forward positive): its hand.
  auto arm = [&](double u, double a, double shade) {
    // Elbow and hand lie on one straight line, 0.15 and 0.29 from the shoulder; at a = pi/2 the
    // arm points level forward.
    const double elbowU = u + 0.15 * std::sin(a), elbowV = shoulderV - 0.02 - 0.15 * std::cos(a);
    const double handU = u + 0.29 * std::sin(a), handV = shoulderV - 0.02 - 0.29 * std::cos(a);
    limb(u, shoulderV - 0.02, elbowU, elbowV, 0.045, 0.04, Shade(look.cloth, shade * 0.95));
    limb(elbowU, elbowV, handU, handV, 0.035, 0.03, Shade(look.skin, shade));
    ball(handU, handV, 0.038, 0.038, Shade(look.skin, shade));
    return Point{handU, handV};
  };
  auto longHair = [&]() {
    limb(headU - 0.05, headV - 0.02, headU - 0.1, headV - 0.24, 0.07, 0.045, Shade(look.hair, 0.9));
  };

  // Behind the body: long hair seen from the front, the far arm, the far leg.
  if (front && look.style == Hair::kLong) longHair();
  const Point backHand = arm(shoulderU - 0.05, pose.backArm, 0.78);
  // The feet move in opposite directions: stride 0.85 puts them at about -0.14 and 0.15. The far
  // leg is darker.
  leg(-0.04, -pose.stride * 0.15 - 0.01, 0.8);
  leg(0.04, pose.stride * 0.15 + 0.02, 1.0);

  // The tunic, its belt and collar, the neck.
  const double hemV = hipV - 0.14;
  Polygon(c,
          {{X(shoulderU - 0.12), Y(shoulderV)},
           {X(shoulderU + 0.12), Y(shoulderV)},
           {X(0.1), Y(hipV + 0.02)},
           {X(0.135), Y(hemV)},
           {X(-0.135), Y(hemV)},
           {X(-0.1), Y(hipV + 0.02)}},
          look.cloth, 0.3, 7);
  limb(-0.1, hipV + 0.01, 0.1, hipV + 0.01, 0.025, 0.025, look.trim);
  limb(shoulderU, shoulderV, headU * 0.9, shoulderV + 0.06, 0.035, 0.035, Shade(look.skin, 0.85));
  if (front) limb(shoulderU - 0.05, shoulderV - 0.005, shoulderU + 0.06, shoulderV - 0.005, 0.025, 0.025, look.trim);
  // From behind, long hair hangs over the tunic, so it has to wait until the tunic is painted.
  if (!front && look.style == Hair::kLong) longHair();

  // The head: hair behind, the face in front of it, the fringe; or, from behind, all hair.
  if (look.style == Hair::kHood) ball(headU - 0.01, headV + 0.005, 0.14, 0.145, look.cloth);
  if (look.style == Hair::kEars) {
    for (double side : {-1.0, 1.0}) {
      const double u = headU + side * 0.065;
      Polygon(c,
              {{X(u - 0.045), Y(headV + 0.06)}, {X(u + 0.045), Y(headV + 0.06)}, {X(u + side * 0.02), Y(headV + 0.21)}},
              look.hair);
    }
  }
  const Rgb hairBack = look.style == Hair::kHood ? look.cloth : look.hair;
  ball(headU - 0.02, headV + 0.01, 0.125, 0.13, hairBack);
  if (look.style == Hair::kTopknot) ball(headU - 0.03, headV + 0.145, 0.05, 0.045, look.hair);
  if (front) {
    // Smaller than the ball of hair and set forward, so hair still shows behind and above the
    // face.
    ball(headU + 0.015, headV - 0.015, 0.1, 0.105, look.skin);
    if (look.style != Hair::kHood)
      limb(headU - 0.09, headV + 0.07, headU + 0.075, headV + 0.055, 0.04, 0.03, look.hair);
    // The eyes, a pixel or more each, and the mouth.
    const int eye = std::max(1, static_cast<int>(std::lround(0.022 * H)));
    const Rgb dark{28, 20, 24};
    for (double u : {headU + 0.0, headU + 0.07}) {
      const int ex = static_cast<int>(std::floor(X(u))) - eye / 2;
      const int ey = static_cast<int>(std::floor(Y(headV - 0.005)));
      for (int j = 0; j < (pose.eyesShut ? 1 : eye + (eye > 1 ? 1 : 0)); ++j) {
        for (int i = 0; i < eye + (pose.eyesShut ? 1 : 0); ++i) c->Put(ex + i, ey + j, dark);
      }
      if (eye > 2 && !pose.eyesShut) c->Put(ex + (dir > 0 ? eye - 1 : 0), ey, Rgb{240, 240, 250});
    }
    const int mouthWidth = std::max(1, static_cast<int>(std::lround(0.03 * H)));
    const int my = static_cast<int>(std::floor(Y(headV - 0.065)));
    const int mx = static_cast<int>(std::floor(X(headU + 0.04))) - mouthWidth / 2;
    for (int i = 0; i < mouthWidth; ++i) c->Put(mx + i, my, Shade(look.skin, 0.62));
  }

  // The weapon arm and what it holds: the blade or shaft leaves the fist across the forearm.
  const Point hand = arm(shoulderU + 0.03, pose.frontArm, 1.0);
  // With a turn of 0 the weapon stands at a right angle to the forearm, so a hanging arm holds it
  // level forward. A walking figure's sword has w = 0.9 and points along (0.62, 0.78), forward and
  // up.
  const double w = pose.frontArm + pose.weaponTurn;
  const double du = std::cos(w), dv = std::sin(w);
  const Rgb wood{130, 90, 50};
  switch (look.weapon) {
    case Weapon::kNone: break;
    case Weapon::kSword:
      limb(hand.x - 0.06 * du, hand.y - 0.06 * dv, hand.x, hand.y, 0.018, 0.018, Shade(wood, 0.7));
      // (-dv, du) is the weapon's direction turned by a right angle, which lays the guard across
      // the blade.
      limb(hand.x + 0.03 * du - 0.06 * dv, hand.y + 0.03 * dv + 0.06 * du, hand.x + 0.03 * du + 0.06 * dv,
           hand.y + 0.03 * dv - 0.06 * du, 0.02, 0.02, look.trim);
      limb(hand.x + 0.04 * du, hand.y + 0.04 * dv, hand.x + 0.4 * du, hand.y + 0.4 * dv, 0.026, 0.012, look.metal);
      break;
    case Weapon::kStaff:
    case Weapon::kFork: {
      limb(hand.x - 0.28 * du, hand.y - 0.28 * dv, hand.x + 0.36 * du, hand.y + 0.36 * dv, 0.02, 0.018, wood);
      const double tipU = hand.x + 0.38 * du, tipV = hand.y + 0.38 * dv;
      if (look.weapon == Weapon::kStaff) {
        Glow(c, X(tipU), Y(tipV), 0.11 * H, pose.orbColour, 0.5);
        ball(tipU, tipV, 0.045, 0.045, pose.orbColour);
      } else {
        limb(tipU - 0.06 * dv, tipV + 0.06 * du, tipU + 0.06 * dv, tipV - 0.06 * du, 0.014, 0.014, look.metal);
        for (double side : {-0.06, 0.0, 0.06}) {
          const double bu = tipU + side * dv, bv = tipV - side * du;
          limb(bu, bv, bu + 0.1 * du, bv + 0.1 * dv, 0.012, 0.006, look.metal);
        }
      }
      break;
    }
    case Weapon::kClaws:
      for (double side : {-0.03, 0.0, 0.03}) {
        const double bu = hand.x + side * dv, bv = hand.y - side * du;
        limb(bu, bv, bu + 0.09 * du, bv + 0.09 * dv, 0.012, 0.004, look.metal);
      }
      break;
  }
  if (pose.orb > 0) {
    const double ou = (hand.x + backHand.x) / 2 + 0.06, ov = (hand.y + backHand.y) / 2 + 0.04;
    // The glow goes first, so that the solid ball covers its middle.
    Glow(c, X(ou), Y(ov), pose.orb * 2.6 * H, pose.orbColour, 0.75);
    ball(ou, ov, pose.orb, pose.orb, Mix(pose.orbColour, Rgb{255, 255, 255}, 0.45));
  }
}

}  // namespace paint
