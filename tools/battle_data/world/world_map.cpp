#include "tools/battle_data/world/world_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "tools/battle_data/slg_map/slg_map_writer.h"
#include "tools/image/paint_figures.h"
#include "tools/image/sna_writer.h"

namespace battle_world {

namespace {

uint16_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// The background: every cell's diamond (its centre x * W, plus W/2 on even rows, and y * H / 2;
// half a cell wide and high to each side) filled with its ground, its rim darker.
image_writers::SnaPicture Background(const slg_map_writer::SlgMapSource& map) {
  const int64_t w = map.cellWidth;
  const int64_t h = map.cellHeight;
  image_writers::SnaPicture p;
  p.width = static_cast<uint32_t>(map.columns * w);
  p.height = static_cast<uint32_t>(map.rows * h / 2);
  p.layout = 1;
  p.pixels.assign(uint64_t{p.width} * p.height, Rgb(46, 94, 34));
  for (int64_t y = 0; y < map.rows; ++y) {
    for (int64_t x = 0; x < map.columns; ++x) {
      const bool terrain = (map.flags[static_cast<size_t>(y * map.columns + x)] & 7) != 0;
      const int64_t cx = x * w + (y % 2 == 0 ? w / 2 : 0);
      const int64_t cy = y * h / 2;
      const uint16_t fill =
          terrain ? Rgb(138, 132, 120) : ((x + y / 2) % 2 == 0 ? Rgb(92, 158, 60) : Rgb(104, 170, 68));
      const uint16_t top = terrain ? Rgb(176, 170, 158) : fill;
      const uint16_t rim = terrain ? Rgb(74, 68, 60) : Rgb(66, 120, 46);
      for (int64_t py = cy - h / 2; py <= cy + h / 2; ++py) {
        for (int64_t px = cx - w / 2; px <= cx + w / 2; ++px) {
          if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
          // Inside the diamond when 2|dx|H + 2|dy|W <= W H; the outer eighth is the rim.
          const int64_t s = 2 * std::llabs(px - cx) * h + 2 * std::llabs(py - cy) * w;
          if (s > w * h) continue;
          const uint16_t c = s * 8 > w * h * 7 ? rim : (py < cy - h / 8 ? top : fill);
          p.pixels[static_cast<size_t>(py * p.width + px)] = c;
        }
      }
    }
  }
  return p;
}

struct Cell {
  int64_t x = 0, y = 0;
};

// The middle of a cell's diamond in the background.
paint::Point Middle(const slg_map_writer::SlgMapSource& map, Cell cell) {
  return {static_cast<double>(cell.x * map.cellWidth + (cell.y % 2 == 0 ? map.cellWidth / 2 : 0)),
          static_cast<double>(cell.y * map.cellHeight / 2)};
}

// The painted background: grass, lush and dry in patches, with tufts and pebbles, each cell's
// diamond faintly darker at its rim; a trodden road along the path's cells; every terrain cell a
// heap of shaded rocks casting a shadow to the lower right.
image_writers::SnaPicture PaintedBackground(const slg_map_writer::SlgMapSource& map, const std::vector<Cell>& path) {
  const int64_t w = map.cellWidth;
  const int64_t h = map.cellHeight;
  paint::Canvas c(static_cast<int>(map.columns * w), static_cast<int>(map.rows * h / 2));
  // How far a pixel is from the road: the nearest of its legs.
  std::vector<paint::Point> road;
  for (const Cell& cell : path) road.push_back(Middle(map, cell));
  auto roadDistance = [&](double x, double y) {
    double best = 1e9;
    for (size_t i = 1; i < road.size(); ++i) {
      const double dx = road[i].x - road[i - 1].x, dy = road[i].y - road[i - 1].y;
      const double length2 = std::max(1e-9, dx * dx + dy * dy);
      const double t = std::clamp(((x - road[i - 1].x) * dx + (y - road[i - 1].y) * dy) / length2, 0.0, 1.0);
      best = std::min(best, std::hypot(x - road[i - 1].x - t * dx, y - road[i - 1].y - t * dy));
    }
    return best;
  };
  const paint::Rgb lush{78, 140, 56}, dry{138, 150, 70};
  const uint16_t earth = paint::Rgb565(150, 122, 86);
  c.Fill([&](int x, int y) {
    const double patch = paint::Fractal(x, y, 90, 3);
    const paint::Rgb grassBase = paint::Mix(lush, dry, std::clamp((patch - 0.35) * 2.2, 0.0, 1.0));
    // The grass's blades softened toward its patches' shade.
    paint::Rgb colour = paint::Mix(paint::FromRgb565(paint::Grass(x, y, paint::ToRgb565(grassBase), 5)),
                                   paint::Shade(grassBase, 0.9 + 0.25 * paint::Fractal(x, y, 12, 6)), 0.5);
    if (paint::Hash(x / 3, y / 2, 8) > 0.985) colour = paint::Shade(colour, 1.3);  // a tuft in light
    // Up the slope, beyond the ridge, the ground turns to scree in patches.
    const double height = std::clamp(1.0 - 2.0 * y / c.Height(), 0.0, 1.0);
    const double scree = paint::Fractal(x, y * 1.5, 36, 13);
    colour = paint::Mix(colour, paint::Rgb{120, 130, 140}, 0.15 * height);  // the thinner air up the slope
    const double screeLine = 0.12 + 0.42 * height;
    if (scree < screeLine) {
      const paint::Rgb stones = paint::FromRgb565(paint::Earth(x, y, paint::Rgb565(128, 126, 120), 14));
      colour = paint::Mix(colour, stones, std::min(0.9, (screeLine - scree) * 6));
    }
    const double edge = roadDistance(x, y) / (w * 0.3) + 0.35 * (paint::Noise(x, y, 7, 9) - 0.5);
    if (edge < 1)
      colour = paint::Mix(paint::FromRgb565(paint::Earth(x, y, earth, 11)), colour, std::max(0.0, edge - 0.7) / 0.3);
    // The cell's rim: a diamond's outer sixteenth a little darker.
    const int64_t row = (2 * y + h / 2) / h;
    const int64_t shift = row % 2 == 0 ? w / 2 : 0;
    const int64_t column = (x - shift + w / 2) / w;
    const double dx = std::fabs(x - (column * w + shift)), dy = std::fabs(y - row * h / 2.0);
    const double s = (2 * dx * h + 2 * dy * w) / static_cast<double>(w * h);
    if (s > 0.94 && s <= 1.0) colour = paint::Shade(colour, 0.9);
    return paint::ToRgb565(colour);
  });
  // The rocks, row by row so that the lower ones stand in front; each cell's own heap.
  const paint::Rgb granite{150, 142, 130};
  for (int64_t y = 0; y < map.rows; ++y) {
    for (int64_t x = 0; x < map.columns; ++x) {
      if ((map.flags[static_cast<size_t>(y * map.columns + x)] & 7) == 0) continue;
      const paint::Point m = Middle(map, {x, y});
      const uint32_t seed = static_cast<uint32_t>(y * map.columns + x);
      for (int py = static_cast<int>(m.y - h * 0.2); py <= m.y + h * 0.5; ++py) {
        for (int px = static_cast<int>(m.x - w * 0.35); px <= m.x + w * 0.55; ++px) {
          if (paint::InEllipse(px, py, m.x + w * 0.1, m.y + h * 0.15, w * 0.42, h * 0.32)) {
            c.Put(px, py, paint::Shade(c.At(px, py), 0.62));
          }
        }
      }
      const paint::Rgb tone =
          paint::Shade(granite, 0.85 + 0.3 * paint::Hash(static_cast<int>(x), static_cast<int>(y), 2));
      paint::Rock(&c, m.x - w * 0.16, m.y - h * 0.05, w * 0.2, h * 0.42, paint::Shade(tone, 0.92), seed * 3 + 1);
      paint::Rock(&c, m.x + w * 0.14, m.y - h * 0.12, w * 0.24, h * 0.55, tone, seed * 3 + 2);
      paint::Rock(&c, m.x - w * 0.02, m.y + h * 0.12, w * 0.19, h * 0.3, paint::Shade(tone, 1.08), seed * 3 + 3);
    }
  }
  image_writers::SnaPicture p;
  p.width = static_cast<uint32_t>(c.Width());
  p.height = static_cast<uint32_t>(c.Height());
  p.layout = 1;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) p.pixels.push_back(paint::ToRgb565(c.At(x, y)));
  }
  return p;
}

// The painted close-up: a landscape of mountains over a grassy pass with its road.
image_writers::SnaPicture PaintedCloseUp() {
  paint::Canvas c(800, 600);
  paint::LandscapeLook look;
  look.horizon = 0.45;
  look.seed = 12;
  paint::Landscape(&c, look);
  image_writers::SnaPicture p;
  p.width = 800;
  p.height = 600;
  p.layout = 1;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) p.pixels.push_back(paint::ToRgb565(c.At(x, y)));
  }
  return p;
}

// The close-up view's background: a sky fading to pale blue over a field fading to dark green.
image_writers::SnaPicture CloseUp() {
  image_writers::SnaPicture p;
  p.width = 800;
  p.height = 600;
  p.layout = 1;
  p.pixels.resize(800 * 600);
  for (uint32_t y = 0; y < 600; ++y) {
    uint16_t c;
    if (y < 240) {
      c = Rgb(80 + y * 120 / 240, 130 + y * 90 / 240, 220);
    } else {
      const uint32_t d = (y - 240) * 80 / 360;
      c = Rgb(110 - d, 176 - d, 72 - d / 2);
    }
    for (uint32_t x = 0; x < 800; ++x) p.pixels[y * 800 + x] = c;
  }
  return p;
}

}  // namespace

bool MakeBattleMap(std::string_view source, const std::string& mapName, bool painted, std::vector<Picture>* files,
                   std::string* error) {
  slg_map_writer::SlgMapSource map;
  std::vector<Cell> path;
  std::istringstream lines{std::string(source)};
  std::string line;
  std::string grid;
  bool inGrid = false;
  bool gridDone = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (gridDone) {
      // After the grid's blank line only comments.
      if (line.find_first_not_of(' ') == std::string::npos || line[0] == '#') continue;
      *error = "a row after the grid's end: " + line;
      return false;
    }
    if (inGrid) {
      // A blank line ends the grid.
      if (line.find_first_not_of(' ') == std::string::npos) {
        gridDone = true;
      } else {
        grid += line + "\n";
      }
      continue;
    }
    std::istringstream words(line);
    std::string key;
    if (!(words >> key) || key[0] == ';' || key[0] == '#') continue;
    if (key == "image") {
      words >> map.imageName;
    } else if (key == "second") {
      words >> map.secondName;
    } else if (key == "cell") {
      words >> map.cellWidth >> map.cellHeight;
    } else if (key == "path") {
      std::string word;
      while (words >> word) {
        Cell cell;
        char comma = 0;
        std::istringstream pair(word);
        if (!(pair >> cell.x >> comma >> cell.y) || comma != ',') {
          *error = "a path of cells X,Y wanted: " + line;
          return false;
        }
        path.push_back(cell);
      }
    } else if (key == "grid") {
      inGrid = true;
    } else {
      *error = "unknown line: " + line;
      return false;
    }
  }
  if (!inGrid || map.imageName.empty() || map.cellWidth < 2 || map.cellHeight < 2) {
    *error = "an image name, cell sizes of 2 or more and a grid are wanted";
    return false;
  }
  if (!slg_map_writer::FromTextGrid(grid, &map, nullptr, error)) return false;
  files->push_back({mapName, slg_map_writer::WriteSlgMap(map)});
  files->push_back({slg_map_writer::BackgroundName(map.imageName),
                    image_writers::WriteSna(painted ? PaintedBackground(map, path) : Background(map))});
  files->push_back(
      {slg_map_writer::CloseUpName(map.imageName), image_writers::WriteSna(painted ? PaintedCloseUp() : CloseUp())});
  return true;
}

}  // namespace battle_world
