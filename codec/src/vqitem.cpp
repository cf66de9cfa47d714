/*
 * Finds the smallest number of equal items for a frame by trying counts upward within the allowed
 * range.
 */
#include "vqitem.h"

#include <cstdio>

namespace tresmol {

bool SplitVQItems(int64_t width, int64_t height, VqItemSplit* split) {
  // Sizes are taken in 64 bits: two u16 sizes multiply past 2^31.
  const int64_t pixels = (width > 0 && height > 0) ? width * height : 0;
  const int64_t vectors = pixels / 4;
  // Both bounds round up: 640 x 480 pixels make 76800 vectors, so lo is 7 and hi is 13; 7 leaves a
  // remainder, and 8 is chosen with 38400 pixels each.
  const int64_t hi = (vectors + 5999) / 6000;
  const int64_t lo = (vectors + 11999) / 12000;
  if (hi < 1) {
    std::printf("The image is too small to compress.Check your filesize.\n");
    return false;
  }
  if (width > 0xFFFF || height > 0xFFFF || static_cast<uint64_t>(pixels) > kMaxFramePixels) {
    std::printf("Can't split the image to VQItem.Check your filesize.\n");
    return false;
  }
  for (int64_t p = lo; p <= hi; ++p) {
    if (vectors % p == 0) {
      split->items = static_cast<uint32_t>(p);
      split->itemPixels = static_cast<uint32_t>(pixels / p);
      return true;
    }
  }
  std::printf("Can't split the image to VQItem.Check your filesize.\n");
  return false;
}

}  // namespace tresmol
