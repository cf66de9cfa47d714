// The battle map file under map\slg\: its grid and the two SNA pictures it names.
#include <cstring>
#include <new>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/images_sna.h"
#include "brevant/units/slg_states.h"
#include "engine/common/le_bytes.h"
#include "platform/files.h"

namespace {

// Reads the file's fields in order; every read checks that the bytes are there.
class MapBytes {
 public:
  explicit MapBytes(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool U32(uint32_t* value) {
    if (bytes_.size() - at_ < 4) return false;
    *value = fnReadU32(bytes_.data() + at_);
    at_ += 4;
    return true;
  }
  // A name of `length` bytes, ending at its first zero byte.
  bool Name(uint32_t length, std::string* name) {
    if (length > static_cast<uint32_t>(kSlgMapNameLimit) || bytes_.size() - at_ < length) return false;
    const char* text = reinterpret_cast<const char*>(bytes_.data() + at_);
    name->assign(text, strnlen(text, length));
    at_ += length;
    return true;
  }
  size_t Left() const { return bytes_.size() - at_; }
  const uint8_t* Here() const { return bytes_.data() + at_; }
  void Skip(size_t n) { at_ += n; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = kSlgMapSignatureBytes;
};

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

  MapBytes in(bytes);
  uint32_t length = 0;
  std::string image;
  std::string second;
  uint32_t w = 0, h = 0, columns = 0, rows = 0;
  if (!in.U32(&length) || !in.Name(length, &image) || !in.U32(&length) || !in.Name(length, &second) || !in.U32(&w) ||
      !in.U32(&h) || !in.U32(&columns) || !in.U32(&rows)) {
    FreeMap();
    return false;
  }
  // The grid's sizes come from the file: none may be 0 (the geometry divides by W and H), none
  // beyond the ranges the battle map holds, and the file must hold a flag word for every cell.
  const uint64_t cells = uint64_t{columns} * rows;
  if (!Within(w, kCellSizeLimit) || !Within(h, kCellSizeLimit) || !Within(columns, kGridSizeLimit) ||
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
  for (size_t i = 0; i < count; ++i) pCellFlags[i] = fnReadU32(in.Here() + 4 * i);
  in.Skip(4 * count);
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
