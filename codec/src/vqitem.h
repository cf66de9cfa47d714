// The VQItem split shared by the player and the encoder, and the VAN layout constants.
//
// A frame of W x H pixels has V = W x H / 4 four-pixel vectors. It is cut into P equal VQItems,
// P the smallest divisor of V in ceil(V / 12000) .. ceil(V / 6000), so that an item holds 6000
// to 12000 vectors where possible; each item then holds S = W x H / P pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tresmol {

inline constexpr uint32_t kVanSignature = 0x204E4156;  // "VAN "
inline constexpr size_t kVanHeaderBytes = 16;
inline constexpr size_t kPacketHeaderBytes = 8;  // u32 0, u32 compressed size
inline constexpr size_t kCodebookBytes = 2048;   // 256 codewords x 4 pixels x u16
inline constexpr uint32_t kFramesPerPacket = 4;

// The largest frame the library accepts (8192 x 8192 pixels): it keeps the decode block and the
// encoder's buffers within a few hundred MiB whatever a header claims.
inline constexpr uint64_t kMaxFramePixels = uint64_t{1} << 26;

struct VqItemSplit {
  uint32_t items = 0;       // P
  uint32_t itemPixels = 0;  // S
};

// Applies the split to a frame of width x height pixels. On failure prints
// "The image is too small to compress.Check your filesize.\n" (no vector at all) or
// "Can't split the image to VQItem.Check your filesize.\n" (no divisor, or a frame larger than
// kMaxFramePixels or than a VAN header can hold) and returns false.
bool SplitVQItems(int64_t width, int64_t height, VqItemSplit* split);

// Bytes of one part record: the codebook, then S / 4 index bytes.
inline size_t PartRecordBytes(const VqItemSplit& s) { return kCodebookBytes + s.itemPixels / 4; }
// Bytes of one decompressed packet: 4 x P part records.
inline size_t PacketBlockBytes(const VqItemSplit& s) { return size_t{kFramesPerPacket} * s.items * PartRecordBytes(s); }

}  // namespace tresmol
