// Painting of whole figures for the demo's pictures, on top of the colour and texture routines of
// paint.h: a canvas of RGB565 pixels with alpha, shapes shaded as lit from the upper left (balls,
// tapering limbs, polygons), a dark outline around what was drawn, glows, bevelled panels, and a
// person (legs, clothes, arms, a head with a face and hair, a weapon) in a pose. Everything is a
// pure function of its arguments, so a picture comes out the same on every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/image/agf_writer.h"
#include "tools/image/paint.h"

namespace paint {

inline constexpr int kOpaque = 31;
inline constexpr double kPi = 3.14159265358979323846;
// The outline's near-black and the gold of trims and rims.
inline constexpr Rgb kInk{24, 18, 20};
inline constexpr Rgb kGold{226, 186, 72};

// A picture being drawn: RGB565 pixels and an alpha of 0 (clear) to 31 (opaque) each.
class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return w_; }
  int Height() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  int Alpha(int x, int y) const { return Inside(x, y) ? alpha_[Index(x, y)] : 0; }
  Rgb At(int x, int y) const { return Inside(x, y) ? FromRgb565(pixels_[Index(x, y)]) : Rgb{}; }
  // Sets a pixel (outside the canvas: nothing).
  void Put(int x, int y, Rgb colour, int alpha = kOpaque);
  void Put565(int x, int y, uint16_t colour, int alpha = kOpaque);
  uint16_t At565(int x, int y) const { return Inside(x, y) ? pixels_[Index(x, y)] : 0; }
  // Mixes `colour` into a pixel by `amount` (0..1); a clear pixel takes the colour with an alpha of
  // amount x 31, a seen one keeps its alpha or more.
  void Blend(int x, int y, Rgb colour, double amount);
  // Every pixel with alpha moved toward `colour` by `amount`.
  void Tint(Rgb colour, double amount);
  // Every alpha times `factor` (a fading picture).
  void Fade(double factor);
  // Pixel (x, y) of the canvas as the colour fill(x, y), opaque.
  void Fill(const std::function<uint16_t(int, int)>& fill);
  image_writers::AgfFrame Frame() const;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x); }
  int w_, h_;
  std::vector<uint16_t> pixels_;
  std::vector<uint8_t> alpha_;
};

struct Point {
  double x = 0, y = 0;
};

// A ball: the ellipse at (cx, cy) with radii rx, ry, lit at its upper left, dark at its lower right.
void Ball(Canvas* c, double cx, double cy, double rx, double ry, Rgb base);
// A limb: a capsule from (x0, y0) with radius r0 to (x1, y1) with radius r1, lit along its upper
// left side.
void Limb(Canvas* c, double x0, double y0, double x1, double y1, double r0, double r1, Rgb base);
// A polygon (its points in order), shaded from light at its left to dark at its right, with a faint
// weave (cloth) when `texture` > 0.
void Polygon(Canvas* c, const std::vector<Point>& points, Rgb base, double texture = 0, uint32_t seed = 0);
// A rock: a ball as above with a grain of stone, a few dark cracks and moss at its top.
void Rock(Canvas* c, double cx, double cy, double rx, double ry, Rgb base, uint32_t seed);
// A soft light: `colour` blended in up to `strength` at (cx, cy), falling off to nothing at `radius`.
void Glow(Canvas* c, double cx, double cy, double radius, Rgb colour, double strength);
// The outline: every clear pixel beside a seen one (of alpha `least` or more) becomes `colour`.
void Outline(Canvas* c, Rgb colour, int least = 16);

// A bevelled panel over (x, y, w, h): the surface fill(x, y) (a texture), a rim `rim` pixels wide lit
// at the top and left and shaded at the bottom and right, a dark line outside it and a darker inset
// line inside it.
void Bevel(Canvas* c, int x, int y, int w, int h, int rim, const std::function<uint16_t(int, int)>& fill);

// A landscape over the whole canvas: a sky fading from `skyTop` to `skyLow` with clouds, two
// ridges of mountains (the far one hazy) standing on the horizon at `horizon` (a row), and below it
// a field of grass of `ground` growing darker toward the bottom, with a trodden road of `road`
// climbing from the lower middle to the horizon.
struct LandscapeLook {
  Rgb skyTop{70, 120, 210};
  Rgb skyLow{200, 220, 240};
  Rgb mountain{96, 104, 120};
  Rgb ground{92, 150, 64};
  Rgb road{150, 120, 84};
  double horizon = 0.4;  // a fraction of the height
  uint32_t seed = 1;
};
void Landscape(Canvas* c, const LandscapeLook& look);

// A person. Sizes are fractions of the height; (footX, footY) is the middle under the feet.
enum class Weapon { kNone, kSword, kStaff, kFork, kClaws };
enum class Hair { kShort, kLong, kTopknot, kHood, kEars };
struct FigureLook {
  Rgb skin{232, 186, 150};
  Rgb hair{60, 40, 28};
  Rgb cloth{70, 90, 160};  // the tunic
  Rgb trim{200, 170, 80};  // the belt and the collar
  Rgb legs{70, 60, 50};    // the trousers; the boots are darker
  Rgb metal{200, 205, 215};
  Weapon weapon = Weapon::kSword;
  Hair style = Hair::kShort;
};
struct Pose {
  double stride = 0;      // -1..1: the front foot ahead (positive) or behind
  double bob = 0;         // the body raised, a fraction of the height
  double lean = 0;        // the shoulders moved forward (negative: back), a fraction of the height
  double frontArm = 0.3;  // the weapon arm's angle from hanging down, radians, forward positive
  double backArm = -0.2;  // the other arm's
  double weaponTurn = 0;  // the weapon's angle from the arm's line, radians
  double crouch = 0;      // 0..1: the knees bent
  bool eyesShut = false;
  double orb = 0;  // a glowing ball between the hands of this radius (a fraction of the height)
  Rgb orbColour{120, 200, 255};
};
// Poses over an animation, each at a point of it (0..1): a stride of walking, a breath of rest
// (the weapon lowered, the knees bent), a strike (a wind-up over the shoulder, the blow forward
// and down, the follow-through), being struck (thrown back, arms up, eyes shut), a cast (the hands
// raised, a ball of `magic` light growing between them). A staff or fork is carried upright, a
// blade forward.
Pose WalkPose(const FigureLook& look, double cycle);
Pose RestPose(const FigureLook& look, double cycle);
Pose StrikePose(const FigureLook& look, double t);
Pose StruckPose(const FigureLook& look, double t);
Pose CastPose(const FigureLook& look, double t, Rgb magic);

// The person drawn facing right (`dir` 1) or left (-1), their face seen (`front`) or their back.
// No outline: Outline does that for the whole picture.
void DrawFigure(Canvas* c, double footX, double footY, double height, const FigureLook& look, const Pose& pose,
                bool front, int dir);

}  // namespace paint
