// Opening AGF images from memory, decoding their frames, closing.
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include "bytes/le_bytes.h"
#include "engine/common/agf.h"
#include "engine/common/lzo_unpack.h"
#include "engine/common/pixel_convert.h"
#include "platform/files.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

static_assert(std::endian::native == std::endian::little, "decoded frames are used in place as u16 arrays");

int32_t bAgfConvertTo555 = 0;
int32_t bAgfVectorConvert = 0;

namespace {

constexpr size_t kHeaderBytes = 80;
constexpr size_t kBlockHeaderBytes = 12;
constexpr int kFramesPerBlock = 8;
// No chunk of a real animation comes near this (eight full-screen frames take under 16 MiB); a
// header that asks for more is damaged.
constexpr size_t kMaxChunkBytes = size_t{64} << 20;

// True when [offset, offset + length) lies inside the image.
bool Inside(const AgfAnim* a, uint64_t offset, uint64_t length) {
  return offset <= a->nFileSize && length <= a->nFileSize - offset;
}

uint64_t Pad4(uint64_t bytes) { return (bytes + 3) & ~uint64_t{3}; }

void SetEmptyView(AgfAnim* a) {
  a->sView.nWidth = 0;
  a->sView.nHeight = 0;
  a->sView.lpRuns = nullptr;
  a->sView.lpPixels = nullptr;
  a->sView.nRunCount = 0;
}

// Reads the header of the current block and locates its tables and first chunk.
void LoadBlock(AgfAnim* a) {
  a->bBlockDamaged = 1;
  a->bChunkDamaged = 1;
  a->nFramesInBlock = kFramesPerBlock;  // a damaged block still stands for its 8 frame numbers
  a->nFramesPerChunk = kFramesPerBlock;
  a->nChunkCount = 0;
  a->nChunk = 0;
  uint32_t blocks = a->aHeader[4];
  if (a->nBlock < 0 || static_cast<uint32_t>(a->nBlock) >= blocks) return;
  uint32_t offset = fnReadU32(a->lpData + a->nBlockTable + 4 * static_cast<size_t>(a->nBlock));
  if (!Inside(a, offset, kBlockHeaderBytes)) return;
  const uint8_t* h = a->lpData + offset;
  uint8_t n = h[0];
  uint8_t k = h[1];
  if (n < 1 || n > kFramesPerBlock || k < 1) return;
  uint8_t chunks = static_cast<uint8_t>((n + k - 1) / k);
  uint64_t tables = offset + kBlockHeaderBytes;
  uint64_t tableBytes = 4ull * chunks + 8ull * n;
  if (!Inside(a, tables, tableBytes)) return;
  a->nBlockWidth = fnReadU16(h + 4);
  a->nBlockHeight = fnReadU16(h + 6);
  a->nFramesInBlock = n;
  a->nFramesPerChunk = k;
  a->nChunkCount = chunks;
  a->nChunkSizes = tables;
  a->nRunCounts = tables + 4ull * chunks;
  a->nPixelCounts = a->nRunCounts + 4ull * n;
  a->nBlockData = a->nPixelCounts + 4ull * n;
  a->bBlockDamaged = 0;
}

bool GrowDecodeBuffer(AgfAnim* a, size_t needed) {
  if (needed <= a->nDecodeSize && a->lpDecode != nullptr) return true;
  void* grown = std::realloc(a->lpDecode, needed == 0 ? 4 : needed);
  if (grown == nullptr) return false;
  a->lpDecode = static_cast<uint8_t*>(grown);
  a->nDecodeSize = needed == 0 ? 4 : needed;
  return true;
}

// Unpacks the next chunk of the current block into the decode buffer. Its length must be exactly
// what its frames' tables say.
void DecodeChunk(AgfAnim* a) {
  a->bChunkDamaged = 1;
  a->nDecodeCursor = 0;
  a->nDecodedLength = 0;
  if (a->nChunk >= a->nChunkCount) return;
  uint32_t packed = fnReadU32(a->lpData + a->nChunkSizes + 4 * static_cast<size_t>(a->nChunk));
  uint64_t start = a->nBlockData;
  a->nChunk++;
  if (!Inside(a, start, packed)) {
    a->nBlockData = a->nFileSize;  // the chunks after it cannot be found either
    return;
  }
  a->nBlockData = start + packed;
  int first = a->nFrameInBlock;
  int last = first + a->nFramesPerChunk;
  if (last > a->nFramesInBlock) last = a->nFramesInBlock;
  uint64_t needed = 0;
  for (int f = first; f < last; ++f) {
    needed += Pad4(2ull * fnReadU32(a->lpData + a->nRunCounts + 4 * static_cast<size_t>(f)));
    needed += Pad4(2ull * fnReadU32(a->lpData + a->nPixelCounts + 4 * static_cast<size_t>(f)));
  }
  if (needed > kMaxChunkBytes) return;
  if (!GrowDecodeBuffer(a, static_cast<size_t>(needed))) return;
  size_t got = 0;
  if (!fnLzoDecompress(a->lpData + start, packed, a->lpDecode, static_cast<size_t>(needed), &got)) return;
  if (got != needed) return;
  a->nDecodedLength = got;
  a->bChunkDamaged = 0;
}

// True when the runs 0 .. count - 2 cover exactly width x height pixels. With SSE2 the lengths
// are summed eight at a time in 16-bit lanes, 16 steps at most (16 x 2047 < 32768) before the
// lanes are added into 32-bit ones, and those into the total every 65536 steps.
bool RunsCoverFrame(const uint16_t* runs, uint32_t count, uint64_t pixels) {
  if (count == 0) return pixels == 0;
  const uint32_t n = count - 1;
  uint64_t covered = 0;
  uint32_t i = 0;
#if defined(__x86_64__)
  const __m128i lengthMask = _mm_set1_epi16(0x7FF);
  const __m128i ones = _mm_set1_epi16(1);
  while (n - i >= 8) {
    __m128i sums32 = _mm_setzero_si128();
    for (int group = 0; group < 4096 && n - i >= 8; ++group) {
      __m128i sums16 = _mm_setzero_si128();
      for (int step = 0; step < 16 && n - i >= 8; ++step, i += 8) {
        const __m128i lengths = _mm_loadu_si128(reinterpret_cast<const __m128i*>(runs + i));
        sums16 = _mm_add_epi16(sums16, _mm_and_si128(lengths, lengthMask));
      }
      sums32 = _mm_add_epi32(sums32, _mm_madd_epi16(sums16, ones));
    }
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums32);
    covered += uint64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
  }
#endif
  for (; i < n; ++i) covered += runs[i] & 0x7FFu;
  return covered == pixels;
}

// Takes the current frame from the decode buffer into the view.
void TakeFrame(AgfAnim* a) {
  uint32_t runs = fnReadU32(a->lpData + a->nRunCounts + 4 * static_cast<size_t>(a->nFrameInBlock));
  uint32_t pixels = fnReadU32(a->lpData + a->nPixelCounts + 4 * static_cast<size_t>(a->nFrameInBlock));
  uint64_t runBytes = Pad4(2ull * runs);
  uint64_t pixelBytes = Pad4(2ull * pixels);
  size_t at = a->nDecodeCursor;
  // The chunk's length was checked against the sum of these sizes, so the frame is inside it.
  a->nDecodeCursor = static_cast<size_t>(at + runBytes + pixelBytes);
  uint64_t area = static_cast<uint64_t>(a->nBlockWidth) * a->nBlockHeight;
  auto* runTable = reinterpret_cast<uint16_t*>(a->lpDecode + at);
  auto* pixelArray = reinterpret_cast<uint16_t*>(a->lpDecode + at + runBytes);
  if (pixels != area || !RunsCoverFrame(runTable, runs, area) || area == 0) {
    SetEmptyView(a);
    return;
  }
  a->sView.nWidth = a->nBlockWidth;
  a->sView.nHeight = a->nBlockHeight;
  a->sView.lpRuns = runTable;
  a->sView.lpPixels = pixelArray;
  a->sView.nRunCount = static_cast<int32_t>(runs);
  if (bAgfConvertTo555) {
    if (bAgfVectorConvert) {
      fnConvert565To555Mmx(pixelArray, pixelArray, static_cast<int32_t>(pixels));
    } else {
      fnConvert565To555(pixelArray, static_cast<int32_t>(pixels));
    }
  }
}

}  // namespace

int32_t fnAgfOpenMemory(const uint8_t* image, size_t size, AgfAnim* anim) {
  *anim = AgfAnim{};
  if (image == nullptr || size < kHeaderBytes) return 0;
  AgfAnim a;
  a.lpData = image;
  a.nFileSize = size;
  for (int i = 0; i < 20; ++i) a.aHeader[i] = fnReadU32(image + 4 * i);
  uint64_t blocks = a.aHeader[4];
  uint64_t frames = a.aHeader[5];
  uint64_t skip = kHeaderBytes;
  for (int i = 10; i < 20; ++i) skip += a.aHeader[i];
  if (!Inside(&a, skip, 4 * blocks)) return 0;
  // Every block but the last holds 8 frames: more frames than the blocks can hold is damage.
  if (frames > kFramesPerBlock * blocks || frames > INT32_MAX) return 0;
  a.nCursor = static_cast<size_t>(skip + 4 * blocks);
  a.nBlockTable = static_cast<size_t>(skip);
  *anim = a;
  return static_cast<int32_t>(frames);
}

void fnAgfNextFrame(AgfAnim* anim, int32_t wrap) {
  AgfAnim* a = anim;
  if (a->lpData == nullptr || a->aHeader[5] == 0) return;
  if (static_cast<uint32_t>(a->nNextFrame) >= a->aHeader[5]) {
    if (!wrap) return;
    a->nNextFrame = 0;
    a->nBlock = 0;
    a->nFrameInBlock = 0;
  }
  if (a->nFramesInBlock > 0 && a->nFrameInBlock >= a->nFramesInBlock) {
    a->nBlock++;
    a->nFrameInBlock = 0;
  }
  if (a->nFrameInBlock == 0) LoadBlock(a);
  if (a->bBlockDamaged) {
    SetEmptyView(a);
  } else {
    if (a->nFrameInBlock % a->nFramesPerChunk == 0) DecodeChunk(a);
    if (a->bChunkDamaged) {
      SetEmptyView(a);
    } else {
      TakeFrame(a);
    }
  }
  a->nNextFrame++;
  a->nFrameInBlock++;
}

int32_t fnAgfOpenMapping(plat::MappedFile* mapping, int32_t keepMapped, AgfAnim* anim) {
  const size_t size = mapping->size();
  if (keepMapped) {
    const int32_t frames = fnAgfOpenMemory(mapping->data(), size, anim);
    if (frames == 0) {
      fnAgfClose(anim);
      delete mapping;
      return 0;
    }
    anim->lpMapping = mapping;
    anim->bMapped = 1;
    return frames;
  }
  auto* copy = new (std::nothrow) uint8_t[size == 0 ? 1 : size];
  if (copy == nullptr) {
    delete mapping;
    return 0;
  }
  if (size > 0) std::memcpy(copy, mapping->data(), size);
  delete mapping;
  const int32_t frames = fnAgfOpenMemory(copy, size, anim);
  if (frames == 0) {
    fnAgfClose(anim);
    delete[] copy;
    return 0;
  }
  anim->bOwnsCopy = 1;
  return frames;
}

void fnAgfClose(AgfAnim* anim) {
  if (anim->bMapped) delete anim->lpMapping;
  if (anim->bOwnsCopy) delete[] anim->lpData;
  std::free(anim->lpDecode);
  *anim = AgfAnim{};
}
