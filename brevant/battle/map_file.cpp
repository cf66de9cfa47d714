// The battle map file under map\slg\: its grid and the two SNA pictures it names.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/images_sna.h"
#include "brevant/units/slg_states.h"
#include "bytes/byte_cursor.h"
#include "platform/files.h"

namespace {

// A name of the file: a u32 length (at most the name limit) and that many bytes, the name ending
// at its first zero byte.
std::string Name(ByteReader& in) {
  const std::string bytes = in.String(static_cast<uint32_t>(kSlgMapNameLimit));
  return bytes.substr(0, strnlen(bytes.c_str(), bytes.size()));
}

// A size field of the grid: 1 .. limit (grid.h: a column times the cell width stays inside
// 32 bits).
bool Within(uint32_t value, int32_t limit) { return value >= 1 && value <= static_cast<uint32_t>(limit); }

// The pictures' data names: the last element's extension replaced by "sna" (the background), and
// "a" before it (the close-up); a last element without '.' keeps its whole name.
void PictureNames(const std::string& image, std::string* background, std::string* closeUp) {
  const size_t element = image.find_last_of("\\/");
  const size_t dot = image.rfind('.');
  const bool hasDot = dot != std::string::npos && (element == std::string::npos || dot > element);
  const std::string stem = hasDot ? image.substr(0, dot) : image;
  *background = "map\\slg\\" + stem + ".sna";
  *closeUp = "map\\slg\\" + stem + "a.sna";
}

}  // namespace

bool LSlgMap::LoadMap(const char* szPath) { return ReadMapFile(szPath); }

bool LSlgMap::ReadMapFile(const char* szPath) {
  std::vector<uint8_t> bytes;
  if (szPath == nullptr || !plat::ReadWholeFile(szPath, &bytes, kSlgMapFileLimit)) return false;
  // A file shorter than the signature does not match it; the current map stays.
  if (bytes.size() < static_cast<size_t>(kSlgMapSignatureBytes) ||
      std::memcmp(bytes.data(), kSlgMapSignature, kSlgMapSignatureBytes) != 0) {
    return false;
  }
  FreeMap();

  ByteReader in(bytes);
  in.Skip(kSlgMapSignatureBytes);
  const std::string image = Name(in);
  const std::string second = Name(in);
  const uint32_t w = in.U32();
  const uint32_t h = in.U32();
  const uint32_t columns = in.U32();
  const uint32_t rows = in.U32();
  // The grid's sizes come from the file: none may be 0 (the geometry divides by W and H), none
  // beyond the ranges the battle map holds, and the file must hold a flag word for every cell.
  const uint64_t cells = uint64_t{columns} * rows;
  if (!in.Ok() || !Within(w, kCellSizeLimit) || !Within(h, kCellSizeLimit) || !Within(columns, kGridSizeLimit) ||
      !Within(rows, kGridSizeLimit) || in.Left() / 4 < cells) {
    FreeMap();
    return false;
  }
  const size_t count = static_cast<size_t>(cells);
  pCellFlags = new (std::nothrow) uint32_t[count];
  if (pCellFlags == nullptr) {
    FreeMap();
    return false;
  }
  for (size_t i = 0; i < count; ++i) pCellFlags[i] = in.U32();
  imageName = image;
  secondName = second;
  grid.nCellWidth = static_cast<int32_t>(w);
  grid.nCellHeight = static_cast<int32_t>(h);
  grid.nColumns = static_cast<int32_t>(columns);
  grid.nRows = static_cast<int32_t>(rows);

  std::string background;
  std::string closeUp;
  PictureNames(image, &background, &closeUp);
  if (fnLoadSnaFile(background.c_str(), &mapImage, &mapWidth, &mapHeight) != kSnaOk ||
      fnLoadSnaFile(closeUp.c_str(), &lpCloseUpImage, &nCloseUpWidth, &nCloseUpHeight) != kSnaOk) {
    FreeMap();
    return false;
  }
  pCellNpc = new (std::nothrow) uint16_t[count];
  if (pCellNpc == nullptr) {
    FreeMap();
    return false;
  }
  for (size_t i = 0; i < count; ++i) pCellNpc[i] = 0xFFFF;
  // The flood's queue: every cell enters it at most once, the start cell once more.
  floodQueue_.assign(count + 1, SlgPathNode{});

  AddDirtyRect(0, 0, kSlgScreenWidth, kSlgScreenHeight, kLayerAll);
  nPhase = kPhaseStart;
  RebuildSmallMap();
  return true;
}
