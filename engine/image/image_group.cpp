/*
 * Loads a file of back-to-back AGF images into a group and frees it again. The size table is
 * checked in full against the file before anything is allocated, then a cursor steps through the
 * images, opening each where it lies in the mapped view. The group owns the mapping and both
 * tables, and the images depend on that mapping, so they are released together.
 */
#include "engine/image/image_group.h"

#include <new>

#include "bytes/le_bytes.h"
#include "platform/dialog.h"
#include "platform/files.h"

ImageGroup gNpcSpriteGroups[kNpcSpriteGroupCount];

namespace {

constexpr size_t kSizeTable = 12;
// The smallest AGF image: its header. A shorter entry cannot be an image, and refusing it bounds
// the image count (and the records allocated for it) by the file's size.
constexpr uint32_t kAgfHeaderBytes = 80;

// Drops the mapping and the pointers into it, but leaves the image tables and nImageCount to the
// caller.
void Unmap(ImageGroup* group) {
  delete group->lpMapping;
  group->lpMapping = nullptr;
  group->lpView = nullptr;
  group->nFileSize = 0;
  group->lpStart = nullptr;
  group->lpCursor = nullptr;
}

}  // namespace

int32_t fnLoadImageGroup(const char* file, ImageGroup* group) {
  // Lets a group be loaded again without leaking its earlier mapping and tables.
  fnFreeImageGroup(group);
  auto* mapping = new plat::MappedFile;
  if (file == nullptr || !mapping->Open(file, kAgfFileLimit) || mapping->size() == 0) {
    delete mapping;
    plat::ShowMessageBox(0, "File Can't Open!", file ? file : "", plat::BoxButtons::kOk, plat::BoxIcon::kNone, false);
    return 0;
  }
  group->lpMapping = mapping;
  group->lpView = mapping->data();
  group->nFileSize = mapping->size();
  group->lpStart = group->lpView;
  group->lpCursor = group->lpView;
  const size_t size = group->nFileSize;
  // The count is taken as signed, so a stored value of 0x80000000 or more turns negative and is
  // refused along with 0.
  const int32_t count = size >= kSizeTable ? static_cast<int32_t>(fnReadU32(group->lpView + 8)) : 0;
  if (count < 1) {
    Unmap(group);
    return 0;
  }
  // The size table and every image must lie inside the file.
  uint64_t end = kSizeTable + 4ull * static_cast<uint64_t>(count);
  // The table itself must fit before the loop below reads sizes from it.
  if (end > size) {
    Unmap(group);
    return 0;
  }
  // Stopping once end passes size keeps the 64-bit sum from wrapping. For two images of 100 and 80
  // bytes, end goes from 20 to 120 to 200, so the file needs at least 200 bytes.
  for (int32_t i = 0; i < count && end <= size; ++i) {
    const uint32_t bytes = fnReadU32(group->lpView + kSizeTable + 4 * static_cast<size_t>(i));
    if (bytes < kAgfHeaderBytes)
      end = UINT64_MAX;
    else
      end += bytes;
  }
  if (end > size) {
    Unmap(group);
    return 0;
  }
  group->lpImageSizes = new (std::nothrow) uint32_t[static_cast<size_t>(count)];
  group->lpImages = new (std::nothrow) AgfAnim[static_cast<size_t>(count)];
  if (group->lpImageSizes == nullptr || group->lpImages == nullptr) {
    delete[] group->lpImageSizes;
    delete[] group->lpImages;
    group->lpImageSizes = nullptr;
    group->lpImages = nullptr;
    Unmap(group);
    return 0;
  }
  // Set only once both tables exist, because fnFreeImageGroup closes this many images.
  group->nImageCount = count;
  group->lpCursor = group->lpView + kSizeTable + 4 * static_cast<size_t>(count);
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t bytes = fnReadU32(group->lpView + kSizeTable + 4 * static_cast<size_t>(i));
    group->lpImageSizes[i] = bytes;
    fnAgfOpenMemory(group->lpCursor, bytes, &group->lpImages[i]);
    fnAgfNextFrame(&group->lpImages[i], 1);
    group->lpCursor += bytes;
  }
  return 1;
}

void fnFreeImageGroup(ImageGroup* group) {
  // An empty group, or one already freed, has neither pointer and is left alone.
  if (group->lpView == nullptr && group->lpMapping == nullptr) return;
  Unmap(group);
  for (int32_t i = 0; i < group->nImageCount; ++i) fnAgfClose(&group->lpImages[i]);
  delete[] group->lpImages;
  delete[] group->lpImageSizes;
  group->lpImages = nullptr;
  group->lpImageSizes = nullptr;
  group->nImageCount = 0;
}

void fnFreeSpriteGroupSlot(int32_t i) {
  if (i >= 0 && i < kNpcSpriteGroupCount) fnFreeImageGroup(&gNpcSpriteGroups[i]);
}
