// CTresmol: maps a VAN file, decompresses one packet of four frames at a time into one decode
// block, and expands the frame last handed out into the caller's 16-bit buffer.
#include <fcntl.h>
#include <lzo/lzo1x.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bytes/le_bytes.h"
#include "expand.h"
#include "lzo_once.h"
#include "pixel555.h"
#include "tresmol/tresmol.h"
#include "vqitem.h"

using namespace tresmol;

int CTresmol::b555 = 0;
int CTresmol::bMMX = 0;

namespace {

// The decode block and the table of its 4P part records (entry 0 is the block).
uint8_t** AllocateParts(const VqItemSplit& split) {
  const size_t records = size_t{kFramesPerPacket} * split.items;
  auto** table = static_cast<uint8_t**>(std::malloc(records * sizeof(uint8_t*)));
  if (table == nullptr) return nullptr;
  // Zeroed: a frame drawn before the first packet is black, never what the heap held.
  auto* block = static_cast<uint8_t*>(std::calloc(PacketBlockBytes(split), 1));
  if (block == nullptr) {
    std::free(table);
    return nullptr;
  }
  for (size_t k = 0; k < records; ++k) table[k] = block + k * PartRecordBytes(split);
  return table;
}

}  // namespace

void CTresmol::Clear() {
  m_signature = 0;
  m_frames = 0;
  m_width = 0;
  m_height = 0;
  m_reserved = 0;
  m_frameCounter = 0;
  m_fd = -1;
  m_view = nullptr;
  m_fileSize = 0;
  m_readPos = 0;
  m_items = 0;
  m_itemPixels = 0;
  m_parts = nullptr;
  m_blockValid = 0;
}

CTresmol::CTresmol() { Clear(); }

CTresmol::CTresmol(const char* name) {
  Clear();
  OpenFile(name);
}

CTresmol::~CTresmol() { CloseFile(); }

CTresmol::CTresmol(const CTresmol& other) {
  Clear();
  *this = other;
}

CTresmol& CTresmol::operator=(const CTresmol& other) {
  // A copy that shared the mapping and the block would free them twice; this one maps the file
  // again through its own descriptor and copies the decoded packet. When that cannot be done
  // the copy stays closed.
  if (this == &other) return *this;
  CloseFile();
  if (other.m_fileSize == 0) return *this;
  const int fd = fcntl(other.m_fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return *this;
  void* view = mmap(nullptr, other.m_fileSize, PROT_READ, MAP_PRIVATE, fd, 0);
  if (view == MAP_FAILED) {
    close(fd);
    return *this;
  }
  const VqItemSplit split{other.m_items, other.m_itemPixels};
  uint8_t** parts = AllocateParts(split);
  if (parts == nullptr) {
    munmap(view, other.m_fileSize);
    close(fd);
    return *this;
  }
  std::memcpy(parts[0], other.m_parts[0], PacketBlockBytes(split));
  m_signature = other.m_signature;
  m_frames = other.m_frames;
  m_width = other.m_width;
  m_height = other.m_height;
  m_reserved = other.m_reserved;
  m_frameCounter = other.m_frameCounter;
  m_fd = fd;
  m_view = static_cast<const uint8_t*>(view);
  m_fileSize = other.m_fileSize;
  m_readPos = other.m_readPos;
  m_items = other.m_items;
  m_itemPixels = other.m_itemPixels;
  m_parts = parts;
  m_blockValid = other.m_blockValid;
  return *this;
}

int CTresmol::OpenFile(const char* name) {
  if (m_fileSize != 0 || name == nullptr) return 0;
  const int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st;
  // A file shorter than the header is refused before anything is read from it.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < static_cast<off_t>(kVanHeaderBytes)) {
    close(fd);
    return 0;
  }
  const size_t size = static_cast<size_t>(st.st_size);
  void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (view == MAP_FAILED) {
    close(fd);
    return 0;
  }
  m_fd = fd;
  m_view = static_cast<const uint8_t*>(view);
  m_fileSize = size;

  m_signature = fnReadU32(m_view);
  m_frames = fnReadU32(m_view + 4);
  m_width = fnReadU16(m_view + 8);
  m_height = fnReadU16(m_view + 10);
  m_reserved = fnReadU32(m_view + 12);
  m_readPos = kVanHeaderBytes;
  m_frameCounter = 0;

  // Rows are expanded four pixels per index byte, so the width must be a multiple of 16 as the
  // encoder makes it; anything else is a damaged header.
  if (m_signature != kVanSignature || m_width % 16 != 0 || !GetItemData()) {
    CloseFile();
    return 0;
  }
  m_parts = AllocateParts(VqItemSplit{m_items, m_itemPixels});
  if (m_parts == nullptr) {
    CloseFile();
    return 0;
  }
  m_blockValid = 1;
  return 1;
}

int CTresmol::CloseFile() {
  const int wasOpen = m_fileSize != 0 ? 1 : 0;
  if (m_view != nullptr) munmap(const_cast<uint8_t*>(m_view), m_fileSize);
  if (m_fd >= 0) close(m_fd);
  if (m_parts != nullptr) {
    std::free(m_parts[0]);
    std::free(m_parts);
  }
  Clear();
  return wasOpen;
}

int CTresmol::GetItemData() {
  VqItemSplit split;
  if (!SplitVQItems(m_width, m_height, &split)) return 0;
  m_items = split.items;
  m_itemPixels = split.itemPixels;
  return 1;
}

bool CTresmol::DecodePacket(size_t* readPos) {
  if (m_parts == nullptr || !LzoReady()) return false;
  const size_t pos = *readPos;
  if (pos > m_fileSize || m_fileSize - pos < kPacketHeaderBytes) return false;
  const uint32_t packed = fnReadU32(m_view + pos + 4);
  if (packed > m_fileSize - pos - kPacketHeaderBytes) return false;

  // A packet must fill the block exactly: a shorter one would leave the previous packet's
  // frames in place, a longer one is refused by the safe decompressor.
  const VqItemSplit split{m_items, m_itemPixels};
  const size_t blockBytes = PacketBlockBytes(split);
  lzo_uint outLen = blockBytes;
  // The decompressor writes into the block as it goes: a packet that fails leaves it part new,
  // part old, and nothing is drawn from it until a packet fills it again.
  m_blockValid = 0;
  const int result = lzo1x_decompress_safe(m_view + pos + kPacketHeaderBytes, packed, m_parts[0], &outLen, nullptr);
  if (result != LZO_E_OK || outLen != blockBytes) return false;
  m_blockValid = 1;
  *readPos = pos + kPacketHeaderBytes + packed;

  if (b555) {
    // Only the codebooks change; records may lie at any alignment, so each codebook is
    // converted in an aligned copy.
    uint16_t codebook[kCodebookBytes / 2];
    for (size_t k = 0; k < size_t{kFramesPerPacket} * m_items; ++k) {
      std::memcpy(codebook, m_parts[k], kCodebookBytes);
      if (bMMX) {
        fnConvert565To555Mmx(codebook, codebook, kCodebookBytes / 2);
      } else {
        Convert565To555Plain(codebook, codebook, kCodebookBytes / 2);
      }
      std::memcpy(m_parts[k], codebook, kCodebookBytes);
    }
  }
  return true;
}

int CTresmol::GetNextFrame(int loop) {
  if (m_fileSize == 0) return 0;
  if (m_frameCounter >= m_frames) {
    if (!loop || m_frames == 0) return 0;
    m_frameCounter = 0;
    m_readPos = kVanHeaderBytes;
  }
  if (m_frameCounter % kFramesPerPacket == 0 && !DecodePacket(&m_readPos)) return 0;
  ++m_frameCounter;
  return 1;
}

int CTresmol::GetNoFrame(long n) {
  if (m_fileSize == 0 || n < 0 || static_cast<uint64_t>(n) >= m_frames) return 0;
  size_t pos = kVanHeaderBytes;
  for (long k = 0; k < n / static_cast<long>(kFramesPerPacket); ++k) {
    if (m_fileSize - pos < kPacketHeaderBytes) return 0;
    const uint32_t packed = fnReadU32(m_view + pos + 4);
    if (packed > m_fileSize - pos - kPacketHeaderBytes) return 0;
    pos += kPacketHeaderBytes + packed;
  }
  if (!DecodePacket(&pos)) return 0;
  m_readPos = pos;
  m_frameCounter = static_cast<uint32_t>(n) + 1;
  return 1;
}

const uint8_t* CTresmol::PartRecord(uint32_t frameInPacket, uint32_t item) const {
  return m_parts[size_t{frameInPacket} * m_items + item];
}

int CTresmol::PutImage(long x, long y, unsigned short* buf, long pitch, long /*spare*/) {
  if (m_parts == nullptr || !m_blockValid) return 0;
  const uint32_t fr = (m_frameCounter - 1) & 3;
  const size_t rowVectors = m_width / 4;
  const size_t itemVectors = m_itemPixels / 4;
  ptrdiff_t rowStart = y * pitch + x;
  size_t col = 0;
  // Items follow each other in raster order and may end inside a row, so the row position runs
  // on across them.
  for (uint32_t i = 0; i < m_items; ++i) {
    const uint8_t* codebook = PartRecord(fr, i);
    const uint8_t* index = codebook + kCodebookBytes;
    size_t j = 0;
    while (j < itemVectors) {
      const size_t run = std::min(itemVectors - j, rowVectors - col);
      Expand(buf + rowStart + ptrdiff_t(col * 4), codebook, index + j, run);
      j += run;
      col += run;
      if (col == rowVectors) {
        col = 0;
        rowStart += pitch;
      }
    }
  }
  return static_cast<int>(m_items);
}

int CTresmol::EnlargeImage(unsigned short* buf, long pitch, long /*spare*/) {
  if (pitch / 2 != m_width) return static_cast<int>(pitch / 2);
  if (m_parts == nullptr || !m_blockValid) return 0;
  const uint32_t fr = (m_frameCounter - 1) & 3;
  const size_t rowVectors = m_width / 4;
  const size_t itemVectors = m_itemPixels / 4;
  unsigned short* row = buf;
  size_t col = 0;
  for (uint32_t i = 0; i < m_items; ++i) {
    const uint8_t* codebook = PartRecord(fr, i);
    const uint8_t* index = codebook + kCodebookBytes;
    size_t j = 0;
    while (j < itemVectors) {
      const size_t run = std::min(itemVectors - j, rowVectors - col);
      ExpandTwice(row + 8 * col, codebook, index + j, run);
      j += run;
      col += run;
      if (col == rowVectors) {
        // Each source row is written once and copied to the row below.
        std::memcpy(row + pitch, row, size_t(pitch) * sizeof(unsigned short));
        row += 2 * pitch;
        col = 0;
      }
    }
  }
  return static_cast<int>(m_items);
}

int CTresmol::SetProcessor(int use555, int useMmx) {
  b555 = use555;
  bMMX = useMmx;
  return use555;
}
