// AGG image groups: several AGF images back to back in one file (the sprite sets of characters and
// fighters), and the table of the map characters' sprite groups.
//
// An AGG file: the signature "AGFG" (not checked here), 4 unused bytes, the image count N (i32),
// N u32 image sizes, then the N images. Each image is opened in place and its frame 0 decoded; the
// images point into the group's mapping until the group is freed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/common/agf.h"

namespace plat {
class MappedFile;
}

struct ImageGroup {
  plat::MappedFile* lpMapping = nullptr;  // the open file with its read-only view
  const uint8_t* lpView = nullptr;
  size_t nFileSize = 0;
  int32_t nImageCount = 0;
  uint32_t* lpImageSizes = nullptr;  // heap, one per image
  AgfAnim* lpImages = nullptr;       // heap, one per image
  const uint8_t* lpStart = nullptr;
  const uint8_t* lpCursor = nullptr;
};

constexpr int32_t kNpcSpriteGroupCount = 255;
// The sprite sets of map characters, slots 0..254, filled by the NPC sprite loader.
extern ImageGroup gNpcSpriteGroups[kNpcSpriteGroupCount];

// Loads an AGG file: 1 on success; 0 for an empty group (no message), for a damaged one, or when
// the file cannot be opened or mapped (then the box "File Can't Open!" with the file name as
// caption). An entry shorter than an AGF header (80 bytes) makes the group damaged, so the
// records allocated for a group stay bounded by its file's size.
int32_t fnLoadImageGroup(const char* file, ImageGroup* group);
// When the group holds a view: unmaps it, closes every image, frees both tables, count 0.
void fnFreeImageGroup(ImageGroup* group);
// fnFreeImageGroup on slot i of gNpcSpriteGroups when 0 <= i < 255.
void fnFreeSpriteGroupSlot(int32_t i);
