// AGF animations: opening an AGF image held in memory, decoding its frames one after another,
// closing, and drawing a decoded frame with alpha over a 16-bit buffer.
//
// An AGF image: an 80-byte header (20 little-endian words: the image size at byte 10, the block
// count B in word 4, the frame count F in word 5, the hot spot in words 8 and 9, the sizes of ten
// skipped sections in words 10..19), the sections, a table of B block offsets, the blocks. A block
// holds up to 8 frames of one size; its frames are packed k to an LZO1X chunk. A frame is a run
// table (u16 entries alpha << 11 | length, the last entry only ends the table) and the RGB565
// pixels, each padded to a multiple of 4 bytes.
//
// Every offset, count and size is checked against the bytes really there: a damaged image opens
// with 0 frames, or gives empty frames (width and height 0) where its blocks or chunks are damaged.
//
// Built into both the program and the battle library (each with its own layout flags below).
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {
class MappedFile;
}

// The largest AGF or AGG file opened (an 800 x 600 animation of 200 frames held without any
// packing would be 192 MB; the game's pictures are far smaller): a larger one is refused unread,
// as one that cannot be opened is.
inline constexpr size_t kAgfFileLimit = size_t{256} << 20;

// The current decoded frame of an animation. The pointers lead into the animation's decode
// buffer: they stay valid only until the animation decodes its next chunk or is closed.
struct AgfFrameView {
  uint16_t nWidth = 0;
  uint16_t nHeight = 0;
  int16_t nX = 0;  // screen position, set by the users
  int16_t nY = 0;
  uint16_t* lpRuns = nullptr;
  uint16_t* lpPixels = nullptr;
  int32_t nRunCount = 0;
};

// One opened animation. A cleared record (all fields at their defaults) is closed.
struct AgfAnim {
  plat::MappedFile* lpMapping = nullptr;  // the open file with its read-only view, while mapped
  size_t nFileSize = 0;
  const uint8_t* lpData = nullptr;  // the view, a heap copy of the file, or the memory given
  size_t nCursor = 0;               // read cursor (offset from lpData)
  size_t nBlockData = 0;            // offset of the next chunk of the current block
  uint32_t aHeader[20] = {};
  size_t nBlockTable = 0;  // offset of the block offset table
  int32_t nBlock = 0;
  int32_t nNextFrame = 0;
  uint8_t nChunk = 0;  // chunks of the current block taken so far
  uint8_t nFrameInBlock = 0;
  uint8_t nFramesPerChunk = 0;
  uint8_t nFramesInBlock = 0;
  uint8_t nChunkCount = 0;
  uint8_t bMapped = 0;
  uint8_t bOwnsCopy = 0;
  uint8_t bBlockDamaged = 0;  // the current block cannot be read: its frames come out empty
  uint8_t bChunkDamaged = 0;  // the current chunk cannot be unpacked: its frames come out empty
  uint16_t nBlockWidth = 0;   // the frame size of the current block
  uint16_t nBlockHeight = 0;
  size_t nChunkSizes = 0;  // offsets of the current block's tables
  size_t nRunCounts = 0;
  size_t nPixelCounts = 0;
  uint8_t* lpDecode = nullptr;
  size_t nDecodeSize = 0;
  size_t nDecodeCursor = 0;
  size_t nDecodedLength = 0;
  AgfFrameView sView;
};

// The layout decoded frames are kept in: each deliverable sets these once it knows its screen
// (the program when it chooses its row blend). 1: frames are converted from the stored RGB565 to
// RGB555 as they are decoded; the second flag picks the four-pixels-a-step conversion.
extern int32_t bAgfConvertTo555;
extern int32_t bAgfVectorConvert;

// Parses the AGF image at `image` (size bytes, which must stay valid while the record is open)
// into a cleared record; returns its frame count F, or 0 (record cleared) when the image is
// damaged. No frame is decoded yet.
int32_t fnAgfOpenMemory(const uint8_t* image, size_t size, AgfAnim* anim);
// Reads the AGF file of an opened mapping into a cleared record: kept mapped (the record then owns
// the mapping) or copied into memory the record owns (the mapping is freed). Returns the frame
// count, or 0 with the record cleared and the mapping freed.
int32_t fnAgfOpenMapping(plat::MappedFile* mapping, int32_t keepMapped, AgfAnim* anim);
// Decodes the next frame into anim->sView. Past the last frame: with `wrap` it starts again at
// frame 0, else nothing happens and the view keeps the last frame.
void fnAgfNextFrame(AgfAnim* anim, int32_t wrap);
// Unmaps or frees what the record holds, frees the decode buffer, clears the record.
void fnAgfClose(AgfAnim* anim);

// The header fields other users read.
inline uint16_t fnAgfImageWidth(const AgfAnim* anim) { return static_cast<uint16_t>(anim->aHeader[2] >> 16); }
inline uint16_t fnAgfImageHeight(const AgfAnim* anim) { return static_cast<uint16_t>(anim->aHeader[3]); }
inline int32_t fnAgfHotSpotX(const AgfAnim* anim) { return static_cast<int32_t>(anim->aHeader[8]); }
inline int32_t fnAgfHotSpotY(const AgfAnim* anim) { return static_cast<int32_t>(anim->aHeader[9]); }
inline int32_t fnAgfFrameCount(const AgfAnim* anim) { return static_cast<int32_t>(anim->aHeader[5]); }

// Draws the frame with alpha at (x, y) into a buffer of bufW x bufH pixels, cut at its edges;
// each visible piece of a run goes through lpfnBlendRow.
void fnAgfDrawFrame(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH);
// The same with every run's alpha lowered by 31 - (level AND 31), floor 0.
void fnAgfDrawFrameFaded(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
                         int32_t level);
// Writes each run's alpha as one u16 per pixel, for the runs 0 .. runCount - 2; never more than
// maskPixels values.
void fnAgfMakeAlphaMask(uint16_t* mask, const uint16_t* runs, int32_t runCount, int32_t maskPixels);
