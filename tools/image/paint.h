// Painting routines for the demo's pictures: RGB565 colours mixed and shaded, a repeatable value
// noise for texture (grass, stone, wood, water), and shapes with an outline. Everything is a pure
// function of its arguments, so a picture comes out the same on every machine.
#pragma once

#include <cstdint>

namespace paint {

struct Rgb {
  int r = 0, g = 0, b = 0;  // 0..255 each
};

Rgb FromRgb565(uint16_t c);
uint16_t ToRgb565(Rgb c);
inline uint16_t Rgb565(int r, int g, int b) { return ToRgb565(Rgb{r, g, b}); }

// `a` moved toward `b` by t (0 gives a, 1 gives b).
Rgb Mix(Rgb a, Rgb b, double t);
// Brighter (factor > 1) or darker (factor < 1), clamped.
Rgb Shade(Rgb c, double factor);
// The same on RGB565 colours.
uint16_t Mix565(uint16_t a, uint16_t b, double t);
uint16_t Shade565(uint16_t c, double factor);

// A repeatable hash of a cell and a seed, in 0..1.
double Hash(int x, int y, uint32_t seed);
// Smooth value noise in 0..1 at (x, y) with features about `scale` pixels apart.
double Noise(double x, double y, double scale, uint32_t seed);
// Noise of three octaves (scale, scale / 2, scale / 4), in 0..1.
double Fractal(double x, double y, double scale, uint32_t seed);

// Whether (x, y) lies in the ellipse centred at (cx, cy) with radii rx, ry; and how far inside
// (0 at the edge, 1 at the centre; negative outside).
bool InEllipse(double x, double y, double cx, double cy, double rx, double ry);
double EllipseDepth(double x, double y, double cx, double cy, double rx, double ry);

// Whether (x, y) lies inside a shape but one of its four neighbours does not: the shape's
// outline, one pixel wide, on its inner side.
template <typename Inside>
bool OnOutline(const Inside& inside, int x, int y) {
  return inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
}

// The light of a bevelled frame of `width` pixels round a w x h rectangle, lit from the top left:
// above 1 on the top and left bands, below 1 on the bottom and right ones, 1 inside. `raised`
// false sinks the frame (a pressed button, a slot).
double Bevel(int x, int y, int w, int h, int width, bool raised = true);

// Texture fills: the colour of pixel (x, y) of a surface of base colour `base`.
uint16_t Grass(int x, int y, uint16_t base, uint32_t seed);
uint16_t Stone(int x, int y, uint16_t base, uint32_t seed);  // flagstones with dark joints
uint16_t Wood(int x, int y, uint16_t base, uint32_t seed);   // planks along x
uint16_t Water(int x, int y, uint16_t base, uint32_t seed);  // ripples with light crests
uint16_t Earth(int x, int y, uint16_t base, uint32_t seed);  // a trodden road, pebbles
uint16_t Waves(int x, int y, uint16_t base, uint32_t seed);  // open water: short broken crests
uint16_t Paper(int x, int y, uint16_t base, uint32_t seed);  // parchment: soft blotches, fibres

}  // namespace paint
