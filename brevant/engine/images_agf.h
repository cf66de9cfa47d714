// The battle library's AGF and AGG readers: an AGF animation opened from a file (kept mapped or
// copied to the heap), a frame copied out of its animation, and AGG image groups whose images
// stay in the mapped file until the caller opens the one it needs with fnAgfOpenMemory.
//
// Decoding, closing and drawing AGF frames are the shared routines of engine/common/agf.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/common/agf.h"

namespace plat {
class MappedFile;
}

// Opens and parses an AGF file: keepMapped 1 keeps the read-only view, 0 copies the file to the
// heap and closes it. The frame count, or 0 (record closed) when the file cannot be opened
// ("%s File Open Error" in the game log) or is damaged. No frame is decoded yet.
int32_t fnAgfOpen(const char* file, AgfAnim* anim, int32_t keepMapped);

// Copies the animation's current frame view into `image`, with heap copies of its runs (run
// count words) and pixels (width x height words) that the caller releases with fnAgfFreeImage.
// An animation with no decoded frame gives an empty view.
void fnAgfFrameToImage(const AgfAnim* anim, AgfFrameView* image);
// Frees the two copies fnAgfFrameToImage made and clears the view.
void fnAgfFreeImage(AgfFrameView* image);

// One opened AGG file: the mapped file and a pointer to the start of each AGF image inside it.
struct ImageGroup {
  plat::MappedFile* lpMapping = nullptr;  // the open file with its read-only view
  const uint8_t* lpView = nullptr;
  size_t nFileSize = 0;
  int32_t nImageCount = 0;
  uint32_t* lpImageSizes = nullptr;    // heap, one per image
  const uint8_t** lpImages = nullptr;  // heap, one per image: where it starts in the view
};

// Loads an AGG file ("AGFG", 4 bytes, the count N at offset 8, N u32 sizes, the N images back to
// back): 1, or 0 when the file cannot be opened ("%s open error in fnNpcLoadImage():" in the game
// log), is empty, or its signature, count, size table or images do not fit the file (then nothing
// stays mapped). The write flag is accepted for the callers' sake; the file is always mapped
// read-only, so nothing can change the data file on disk.
int32_t fnNpcLoadImage(const char* file, ImageGroup* group, int32_t write);
// When a view is mapped: unmaps it, frees both tables, count 0. Safe on a freed group.
void fnNpcFreeImage(ImageGroup* group);
