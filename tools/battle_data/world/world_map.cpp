#include "tools/battle_data/world/world_map.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "tools/battle_data/slg_map/slg_map_writer.h"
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

bool MakeBattleMap(std::string_view source, const std::string& mapName, std::vector<Picture>* files,
                   std::string* error) {
  slg_map_writer::SlgMapSource map;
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
  files->push_back({slg_map_writer::BackgroundName(map.imageName), image_writers::WriteSna(Background(map))});
  files->push_back({slg_map_writer::CloseUpName(map.imageName), image_writers::WriteSna(CloseUp())});
  return true;
}

}  // namespace battle_world
