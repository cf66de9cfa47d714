/*
 * Opens AGF animations and AGG image groups through mapped files, and copies single frames out of
 * an animation. Both loaders first release what the record held, so a record must be
 * default-initialised or come from an earlier load. The image pointers of a group lead into its
 * mapped view and die with fnNpcFreeImage, whereas a copied frame owns its two arrays and no
 * longer depends on the animation.
 */
#include "brevant/engine/images_agf.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "brevant/engine/game_log.h"
#include "bytes/le_bytes.h"
#include "platform/files.h"

namespace {

constexpr size_t kAggSizeTable = 12;

void LogWithName(const char* format, const char* name) {
  char text[512];
  std::snprintf(text, sizeof text, format, name != nullptr ? name : "");
  fnGameLog(text);
}

// Also clears a half-built group, since deleting a null pointer does nothing. lpView is not freed
// by itself: it points into the mapping.
void ClearGroup(ImageGroup* group) {
  delete group->lpMapping;
  delete[] group->lpImageSizes;
  delete[] group->lpImages;
  *group = ImageGroup{};
}

}  // namespace

int32_t fnAgfOpen(const char* file, AgfAnim* anim, int32_t keepMapped) {
  if (anim->lpData != nullptr) fnAgfClose(anim);
  *anim = AgfAnim{};
  auto* mapping = new plat::MappedFile;
  if (file == nullptr || !mapping->Open(file, kAgfFileLimit)) {
    delete mapping;
    LogWithName("%s File Open Error", file);
    return 0;
  }
  // The mapping is handed over here; this function does not delete it afterwards, whatever the
  // result.
  return fnAgfOpenMapping(mapping, keepMapped, anim);
}

void fnAgfFrameToImage(const AgfAnim* anim, AgfFrameView* image) {
  const AgfFrameView& from = anim->sView;
  *image = from;
  // The struct copy brought the animation's own pointers, which the image must not own. Arrays
  // that the image held before the call are not freed, so the caller releases them first.
  image->lpRuns = nullptr;
  image->lpPixels = nullptr;
  const size_t runs = from.nRunCount > 0 ? static_cast<size_t>(from.nRunCount) : 0;
  const size_t pixels = static_cast<size_t>(from.nWidth) * from.nHeight;
  if (from.lpRuns == nullptr || from.lpPixels == nullptr || runs == 0 || pixels == 0) {
    *image = AgfFrameView{};
    return;
  }
  image->lpRuns = new (std::nothrow) uint16_t[runs];
  image->lpPixels = new (std::nothrow) uint16_t[pixels];
  // One of the two allocations may have succeeded; fnAgfFreeImage frees it and leaves the empty
  // view by which the caller can tell the failure.
  if (image->lpRuns == nullptr || image->lpPixels == nullptr) {
    fnAgfFreeImage(image);
    return;
  }
  std::memcpy(image->lpRuns, from.lpRuns, runs * sizeof(uint16_t));
  std::memcpy(image->lpPixels, from.lpPixels, pixels * sizeof(uint16_t));
}

void fnAgfFreeImage(AgfFrameView* image) {
  delete[] image->lpRuns;
  delete[] image->lpPixels;
  *image = AgfFrameView{};
}

int32_t fnNpcLoadImage(const char* file, ImageGroup* group, int32_t write) {
  // A view mapped read/write under this flag would let a write through it change the data file;
  // the view is read-only whatever the flag.
  (void)write;
  // The old group is gone even when the new file then fails to load.
  fnNpcFreeImage(group);
  auto* mapping = new plat::MappedFile;
  if (file == nullptr || !mapping->Open(file, kAgfFileLimit)) {
    delete mapping;
    LogWithName("%s open error in fnNpcLoadImage():", file);
    return 0;
  }
  const uint8_t* view = mapping->data();
  const size_t size = mapping->size();
  // "AGFG" and a count of at least 1; then the size table and every image inside the file.
  if (size < kAggSizeTable || std::memcmp(view, "AGFG", 4) != 0) {
    delete mapping;
    return 0;
  }
  const uint32_t count = fnReadU32(view + 8);
  // Dividing avoids an overflow of 4 * count: a file of 100 bytes has room for at most (100 - 12)
  // / 4 = 22 sizes. The earlier size check keeps the subtraction from wrapping.
  if (count < 1 || count > (size - kAggSizeTable) / 4) {
    delete mapping;
    return 0;
  }
  // Summed in 64 bits, so large sizes cannot wrap round to a small end. Two images of 30 and 50
  // bytes end at 12 + 8 + 30 + 50 = 100; bytes after that are accepted.
  uint64_t end = kAggSizeTable + 4ull * count;
  for (uint32_t i = 0; i < count && end <= size; ++i) end += fnReadU32(view + kAggSizeTable + 4 * size_t{i});
  if (end > size) {
    delete mapping;
    return 0;
  }
  group->lpImageSizes = new (std::nothrow) uint32_t[count];
  group->lpImages = new (std::nothrow) const uint8_t*[count];
  // Stored before the check, so that ClearGroup also releases the mapping when a table could not
  // be allocated.
  group->lpMapping = mapping;
  if (group->lpImageSizes == nullptr || group->lpImages == nullptr) {
    ClearGroup(group);
    return 0;
  }
  group->lpView = view;
  group->nFileSize = size;
  group->nImageCount = static_cast<int32_t>(count);
  // Each image starts where the one before it ends: with sizes 30 and 50, at offsets 20 and 50.
  const uint8_t* at = view + kAggSizeTable + 4 * size_t{count};
  for (uint32_t i = 0; i < count; ++i) {
    group->lpImageSizes[i] = fnReadU32(view + kAggSizeTable + 4 * size_t{i});
    group->lpImages[i] = at;
    at += group->lpImageSizes[i];
  }
  return 1;
}

void fnNpcFreeImage(ImageGroup* group) {
  if (group->lpMapping == nullptr && group->lpView == nullptr) return;
  ClearGroup(group);
}
