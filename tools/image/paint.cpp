/*
 * Computes colours and light factors from pixel coordinates, keeping no state between calls.
 * RGB565 colours are widened to 8 bits a channel, mixed or scaled in floating point, clamped and
 * packed again. Hash feeds Noise, which feeds Fractal, and the texture fills turn these into a
 * brightness factor for their base colour. Within a fill, layers add different offsets to the seed
 * so that their patterns do not coincide.
 */
#include "tools/image/paint.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

int Clamp(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

// The slope is zero at 0 and 1, which hides the borders between noise cells; 0.25 gives 0.15625.
double Smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

Rgb FromRgb565(uint16_t c) {
  const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  // The top bits are repeated in the low ones so that full scale stays full: 31 becomes 248 | 7 =
  // 255. ToRgb565 drops them again, so a round trip is exact.
  return Rgb{r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

uint16_t ToRgb565(Rgb c) {
  const int r = std::clamp(c.r, 0, 255), g = std::clamp(c.g, 0, 255), b = std::clamp(c.b, 0, 255);
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// t itself is not limited; beyond 0..1 the colour extrapolates until its channels clamp.
Rgb Mix(Rgb a, Rgb b, double t) {
  return Rgb{Clamp(a.r + (b.r - a.r) * t), Clamp(a.g + (b.g - a.g) * t), Clamp(a.b + (b.b - a.b) * t)};
}

Rgb Shade(Rgb c, double factor) { return Rgb{Clamp(c.r * factor), Clamp(c.g * factor), Clamp(c.b * factor)}; }

uint16_t Mix565(uint16_t a, uint16_t b, double t) { return ToRgb565(Mix(FromRgb565(a), FromRgb565(b), t)); }

uint16_t Shade565(uint16_t c, double factor) { return ToRgb565(Shade(FromRgb565(c), factor)); }

double Hash(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates are valid too.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double Noise(double x, double y, double scale, uint32_t seed) {
  const double fx = x / scale, fy = y / scale;
  // floor, not truncation, keeps the fractions in 0..1 left of zero: x = -5 at scale 10 gives cell
  // -1 and fraction 0.5.
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
  const double top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * tx;
  const double bottom = Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

double Fractal(double x, double y, double scale, uint32_t seed) {
  // Dividing by the sum of the weights, 4 + 2 + 1, keeps the result in 0..1.
  return (Noise(x, y, scale, seed) * 4 + Noise(x, y, scale / 2, seed + 1) * 2 + Noise(x, y, scale / 4, seed + 2)) / 7;
}

double EllipseDepth(double x, double y, double cx, double cy, double rx, double ry) {
  // Avoids dividing by zero; InEllipse then finds every point outside.
  if (rx <= 0 || ry <= 0) return -1;
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return 1 - std::sqrt(dx * dx + dy * dy);
}

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  return EllipseDepth(x, y, cx, cy, rx, ry) >= 0;
}

double Bevel(int x, int y, int w, int h, int width, bool raised) {
  const int left = x, top = y, right = w - 1 - x, bottom = h - 1 - y;
  const int nearest = std::min(std::min(left, top), std::min(right, bottom));
  if (nearest >= width) return 1;
  const bool lit = std::min(left, top) <= std::min(right, bottom);
  // For a width of 4 the strength falls from 0.55 at the edge to 0.2125 on the innermost ring.
  // Corner ties count as lit.
  const double strength = 0.45 * (width - nearest) / width + 0.1;
  return (lit == raised) ? 1 + strength : 1 - strength;
}

uint16_t Grass(int x, int y, uint16_t base, uint32_t seed) {
  const Rgb c = FromRgb565(base);
  double f = 0.8 + 0.35 * Fractal(x, y, 16, seed);
  const double blade = Hash(x, y, seed + 7);
  if (blade > 0.93)
    f *= 1.25;  // a lit blade
  else if (blade < 0.05)
    f *= 0.75;  // a shadowed one
  return ToRgb565(Shade(c, f));
}

uint16_t Stone(int x, int y, uint16_t base, uint32_t seed) {
  const Rgb c = FromRgb565(base);
  const int row = y / 8;
  // Odd rows shift by half a stone: joints fall at x = 0, 12 in row 0 and at 6, 18 in row 1.
  const int offset = (row % 2) * 6;
  const int col = (x + offset) / 12;
  const bool joint = y % 8 == 0 || (x + offset) % 12 == 0;
  if (joint) return ToRgb565(Shade(c, 0.55));
  // Hashing the stone's column and row gives each stone one tone; the noise varies within it.
  const double f = 0.82 + 0.25 * Hash(col, row, seed) + 0.1 * Noise(x, y, 3, seed + 3);
  return ToRgb565(Shade(c, f));
}

uint16_t Wood(int x, int y, uint16_t base, uint32_t seed) {
  const Rgb c = FromRgb565(base);
  const int plank = y / 5;
  if (y % 5 == 0) return ToRgb565(Shade(c, 0.6));
  // y enters only through the plank number, so the four rows between joints share their shading.
  const double grain = 0.85 + 0.2 * Noise(x, plank * 7.0, 9, seed) + 0.08 * Hash(x / 3, plank, seed + 1);
  return ToRgb565(Shade(c, grain));
}

uint16_t Water(int x, int y, uint16_t base, uint32_t seed) {
  const Rgb c = FromRgb565(base);
  // Noise bends the ripples by up to 9 pixels; undisturbed, they repeat about every 7 rows.
  const double wave = std::sin((x + 9 * Noise(x, y, 20, seed)) * 0.35 + y * 0.9);
  double f = 0.85 + 0.15 * Fractal(x, y, 24, seed + 5);
  if (wave > 0.92) return ToRgb565(Mix(Shade(c, f), Rgb{235, 245, 255}, 0.55));
  if (wave < -0.8) f *= 0.85;
  return ToRgb565(Shade(c, f));
}

uint16_t Earth(int x, int y, uint16_t base, uint32_t seed) {
  const Rgb c = FromRgb565(base);
  double f = 0.88 + 0.2 * Fractal(x, y, 10, seed);
  // Halved coordinates make pebbles 2 x 2 pixels.
  const double pebble = Hash(x / 2, y / 2, seed + 11);
  if (pebble > 0.96)
    f *= 1.2;
  else if (pebble < 0.03)
    f *= 0.7;
  return ToRgb565(Shade(c, f));
}

uint16_t Waves(int x, int y, uint16_t base, uint32_t seed) {
  const Rgb c = FromRgb565(base);
  double f = 0.85 + 0.25 * Fractal(x, y, 40, seed);
  const double swell = std::sin(y * 0.75 + 2 * M_PI * 1.5 * Noise(x, y, 30, seed + 1));
  const double piece = Noise(x, y * 2, 9, seed + 2);  // where a crest breaks off
  // The blend grows from 0.25 at piece 0.5 to 0.55 at 1, so crests fade out where they break.
  if (swell > 0.86 && piece > 0.5) return ToRgb565(Mix(Shade(c, f), Rgb{230, 240, 250}, 0.25 + 0.6 * (piece - 0.5)));
  if (swell < -0.8 && piece < 0.45) f *= 0.82;  // the trough before a crest
  return ToRgb565(Shade(c, f));
}

uint16_t Paper(int x, int y, uint16_t base, uint32_t seed) {
  const Rgb c = FromRgb565(base);
  double f = 0.92 + 0.1 * Fractal(x, y, 40, seed);
  // Stretches a noise cell to about 13 pixels along x and 1.3 rows along y.
  const double fibre = Noise(x * 0.3, y * 3.0, 4, seed + 13);  // short strokes along x
  if (fibre > 0.8) f *= 0.95;
  if (Hash(x, y, seed + 17) > 0.985) f *= 0.9;
  return ToRgb565(Shade(c, f));
}

}  // namespace paint
