/*
 * Paints a map's textured cells as one continuous picture and cuts it into cell-sized tiles,
 * storing equal tiles once. A painter first resolves each grid character to its tile look and
 * measures how far water cells lie from land. Each pixel's colour is then worked out on its own
 * from its map position: material, wall light and shadow, shore, and marks last. Nothing is kept
 * between pixels, so they could be painted in any order.
 */
#include "tools/maps/map_ground.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "tools/image/paint.h"

namespace map_writers {

namespace {

constexpr uint32_t kJitterSeed = 5;

// Keeps pointers into the MapSource it is built from, so the source must outlive it and its tiles
// must stay unchanged meanwhile.
class Painter {
 public:
  explicit Painter(const MapSource& source) : ch_(source.cellHeight), cw_(source.cellWidth) {
    height_ = static_cast<int32_t>(source.grid.size());
    // Rows may differ in length: the longest sets the width, and the cells a short row lacks stay
    // null, as untextured.
    for (const std::string& row : source.grid) width_ = std::max(width_, static_cast<int32_t>(row.size()));
    specs_.assign(static_cast<size_t>(width_ * height_), nullptr);
    for (int32_t y = 0; y < height_; ++y) {
      const std::string& row = source.grid[static_cast<size_t>(y)];
      for (int32_t x = 0; x < static_cast<int32_t>(row.size()); ++x) {
        auto it = source.tiles.find(row[static_cast<size_t>(x)]);
        if (it == source.tiles.end() || it->second.none || it->second.texture == Texture::kPlain) continue;
        specs_[static_cast<size_t>(y * width_ + x)] = &it->second;
        // The mark sits at the cell's centre in map pixels: column 2 of 32-pixel cells gives x =
        // 80. Untextured cells were skipped above, so their marks are not drawn.
        if (it->second.marked) marks_.push_back(Mark{x * cw_ + cw_ / 2.0, y * ch_ + ch_ / 2.0, it->second.mark});
      }
    }
    MeasureWaterDepth();
  }

  bool AnyTexture() const {
    return std::any_of(specs_.begin(), specs_.end(), [](const TileSpec* s) { return s != nullptr; });
  }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Clamping makes positions outside the map repeat the border cell, so look-ups a few pixels over
  // the edge need no checks. The grid must have at least one cell.
  const TileSpec* Cell(int32_t x, int32_t y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return specs_[static_cast<size_t>(y * width_ + x)];
  }

  // The look of map pixel (px, py): its cell's texture, or a neighbour's a few pixels away.
  const TileSpec* MaterialAt(int px, int py) const {
    const TileSpec* here = Cell(FloorDiv(px, cw_), FloorDiv(py, ch_));
    // The two shifts use different seeds so that they do not move in step. A noise value of 0.9
    // looks 2.8 pixels to the right, 0.5 stays put.
    const double jx = (paint::Noise(px, py, 5, kJitterSeed) - 0.5) * 7;
    const double jy = (paint::Noise(px, py, 5, kJitterSeed + 1) - 0.5) * 5;
    const TileSpec* there =
        Cell(static_cast<int32_t>(std::floor((px + jx) / cw_)), static_cast<int32_t>(std::floor((py + jy) / ch_)));
    // Null is returned exactly when the pixel's own cell is untextured, so ragged edges neither
    // spill into such cells nor leave holes beside them.
    if (here == nullptr || there == nullptr) return here;
    if (here->texture == Texture::kStone || there->texture == Texture::kStone) return here;
    return there;
  }

  uint16_t Pixel(int px, int py) const {
    const TileSpec* m = MaterialAt(px, py);
    if (m == nullptr) return 0;
    paint::Rgb c = paint::FromRgb565(Textured(m->texture, px, py, m->colour));
    const auto is = [&](int x, int y, Texture t) {
      const TileSpec* s = MaterialAt(x, y);
      return s != nullptr && s->texture == t;
    };
    // Tested from the top edge down, so the lit rows win over the foot on a thin wall. Stone in
    // the map's first row gets no lit edge, because the look-up above it is clamped back to the
    // same cell.
    if (m->texture == Texture::kStone) {
      if (!is(px, py - 1, Texture::kStone))
        c = paint::Shade(c, 1.35);  // the lit top of the wall
      else if (!is(px, py - 2, Texture::kStone))
        c = paint::Shade(c, 1.15);
      else if (!is(px, py + 1, Texture::kStone))
        c = paint::Shade(c, 0.6);  // its foot
    } else {
      // The nearest stone decides: factors 0.7, 0.8 and 0.9 at one, two and three pixels below the
      // wall.
      for (int up = 1; up <= 3; ++up) {  // the wall's shadow on the ground below it
        const TileSpec* above = Cell(FloorDiv(px, cw_), FloorDiv(py - up, ch_));
        if (above != nullptr && above->texture == Texture::kStone) {
          c = paint::Shade(c, 0.6 + 0.1 * up);
          break;
        }
      }
    }
    const int shore = ShoreDistance(px, py, m->texture == Texture::kWater);
    if (m->texture == Texture::kWater) {
      // The factor falls from 1.05 at depth 0 to 0.70 at depth 5, where the cap stops deeper water
      // from darkening further.
      c = paint::Shade(c, 1.05 - 0.07 * std::min(WaterDepth(px, py), 5.0));
      if (shore == 1) c = paint::Mix(c, paint::Rgb{210, 230, 235}, 0.45);  // foam at the shore
      if (shore == 2) c = paint::Mix(c, paint::Rgb{150, 190, 200}, 0.3);
    } else if (shore > 0) {
      c = paint::Mix(c, paint::Rgb{180, 160, 110}, shore == 1 ? 0.55 : 0.3);  // wet sand
    }
    // Distance is measured in an ellipse of radii 6.5 and 3.5 pixels: 6 pixels to the side gives
    // about 0.92, in the ring. Between 0.3 and 0.72 the ground shows through.
    for (const Mark& mark : marks_) {
      const double dx = (px + 0.5 - mark.x) / 6.5, dy = (py + 0.5 - mark.y) / 3.5;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 0.72 && d <= 1.0)
        c = paint::Mix(c, paint::FromRgb565(mark.colour), 0.75);
      else if (d < 0.3)
        c = paint::Mix(c, paint::Mix(paint::FromRgb565(mark.colour), paint::Rgb{255, 255, 255}, 0.5), 0.8);
    }
    return paint::ToRgb565(c);
  }

 private:
  struct Mark {
    double x, y;
    uint16_t colour;
  };

  // Rounds down for negative positions too: -1 over 32 gives -1, where integer division gives 0.
  static int32_t FloorDiv(int32_t a, int32_t b) { return static_cast<int32_t>(std::floor(static_cast<double>(a) / b)); }

  static uint16_t Textured(Texture t, int px, int py, uint16_t base) {
    switch (t) {
      case Texture::kGrass: {  // with a flower here and there
        // Halving the coordinates gives each 2 x 2 block of pixels one hash value, so a flower
        // covers a whole block.
        const double flower = paint::Hash(px / 2, py / 2, 13);
        if (flower > 0.9985) return flower > 0.9993 ? paint::Rgb565(250, 240, 200) : paint::Rgb565(240, 200, 60);
        return paint::Grass(px, py, base, 11);
      }
      case Texture::kRoad: return paint::Earth(px, py, base, 23);
      case Texture::kStone: return paint::Stone(px, py, base, 37);
      case Texture::kWater: return paint::Waves(px, py, base, 41);
      case Texture::kPlain: break;
    }
    return base;
  }

  // 1 or 2 when a pixel of the other side (land for water, water for land) lies that many pixels
  // away along a row or a column; 0 otherwise.
  int ShoreDistance(int px, int py, bool water) const {
    // All four directions are tried at distance 1 before 2, so the nearer shore wins. Untextured
    // neighbours are passed over and make no shore.
    for (int d = 1; d <= 2; ++d) {
      const int steps[4][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}};
      for (const auto& s : steps) {
        const TileSpec* n = MaterialAt(px + s[0], py + s[1]);
        if (n == nullptr) continue;
        if ((n->texture == Texture::kWater) != water) return d;
      }
    }
    return 0;
  }

  // The water cells' distance in cells from the nearest cell that is not water.
  void MeasureWaterDepth() {
    // A breadth-first search from all cells that are not water at once; -1 marks water not yet
    // reached. Three water cells in a row between land get 1, 2, 1. On a map of water alone the
    // queue starts empty and every depth stays -1.
    depth_.assign(specs_.size(), 0);
    std::deque<int32_t> queue;
    for (size_t i = 0; i < specs_.size(); ++i) {
      if (specs_[i] != nullptr && specs_[i]->texture == Texture::kWater) {
        depth_[i] = -1;
      } else {
        queue.push_back(static_cast<int32_t>(i));
      }
    }
    while (!queue.empty()) {
      const int32_t i = queue.front();
      queue.pop_front();
      const int32_t x = i % width_, y = i / width_;
      const int32_t steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        const int32_t nx = x + s[0], ny = y + s[1];
        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
        const size_t n = static_cast<size_t>(ny * width_ + nx);
        if (depth_[n] != -1) continue;
        depth_[n] = depth_[static_cast<size_t>(i)] + 1;
        queue.push_back(static_cast<int32_t>(n));
      }
    }
  }

  // The depth between the cells' centres, smoothly.
  double WaterDepth(int px, int py) const {
    // Cell centres fall on whole numbers here: with 32-pixel cells, pixel 31 gives about 0.48,
    // almost halfway between the first two cells' depths.
    const double fx = (px + 0.5) / cw_ - 0.5, fy = (py + 0.5) / ch_ - 0.5;
    const int32_t x0 = static_cast<int32_t>(std::floor(fx)), y0 = static_cast<int32_t>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    const auto at = [&](int32_t x, int32_t y) {
      x = std::clamp(x, 0, width_ - 1);
      y = std::clamp(y, 0, height_ - 1);
      // Water that the search never reached still holds -1 and counts as depth 0.
      return std::max(0, depth_[static_cast<size_t>(y * width_ + x)]);
    };
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
  }

  int32_t ch_, cw_;
  int32_t width_ = 0, height_ = 0;
  std::vector<const TileSpec*> specs_;
  std::vector<int32_t> depth_;
  std::vector<Mark> marks_;
};

}  // namespace

Ground PaintGround(const MapSource& source) {
  Ground ground;
  // Zero cell sizes must be turned away before the painter divides by them.
  if (source.cellWidth <= 0 || source.cellHeight <= 0 || source.grid.empty()) return ground;
  const Painter painter(source);
  if (!painter.AnyTexture()) return ground;
  std::map<std::vector<uint16_t>, int32_t> known;
  ground.cellTiles.assign(static_cast<size_t>(painter.Width() * painter.Height()), -1);
  for (int32_t y = 0; y < painter.Height(); ++y) {
    for (int32_t x = 0; x < painter.Width(); ++x) {
      if (painter.Cell(x, y) == nullptr) continue;
      std::vector<uint16_t> tile;
      tile.reserve(static_cast<size_t>(source.cellWidth * source.cellHeight));
      for (int32_t r = 0; r < source.cellHeight; ++r) {
        for (int32_t c = 0; c < source.cellWidth; ++c) {
          // Map coordinates, not cell ones, let textures and shadows run on across tile seams.
          tile.push_back(painter.Pixel(x * source.cellWidth + c, y * source.cellHeight + r));
        }
      }
      // The pixels themselves are the key. A new tile gets the current count as its index, which
      // is where the next line stores it; a repeated one yields its earlier index.
      auto [it, added] = known.emplace(tile, static_cast<int32_t>(ground.tiles.size()));
      if (added) ground.tiles.push_back(tile);
      ground.cellTiles[static_cast<size_t>(y * painter.Width() + x)] = it->second;
    }
  }
  return ground;
}

}  // namespace map_writers
