// CreateVQ, LinkVQ and CreateVan: the list of images becomes part files "tp%06d.vq" (one per
// VQItem of every image), and four frames of part files at a time become one LZO1X-1 packet of
// "dest.van". Everything happens in the current folder; progress goes to the standard output.
#include <lzo/lzo1x.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "bytes/le_bytes.h"
#include "image_list.h"
#include "images.h"
#include "lzo_once.h"
#include "tresmol/tresmol.h"
#include "vq_trainer.h"
#include "vqitem.h"
#include "whole_file.h"
#include "worker_pool.h"

using namespace tresmol;

namespace {

constexpr char kDestName[] = "dest.van";

std::string PartName(uint32_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "tp%06u.vq", number);
  return name;
}

bool PartExists(uint32_t number) {
  FILE* f = std::fopen(PartName(number).c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

struct FirstImage {
  int32_t width = 0;
  int32_t height = 0;
  VqItemSplit split;
};

// The first image fixes the frame size and the VQItem split of the run.
bool CheckFirstImage(const std::string& name, FirstImage* first) {
  if (!ReadBmpHeader(name.c_str(), &first->width, &first->height) &&
      !ReadTgaHeader(name.c_str(), &first->width, &first->height)) {
    std::printf("Can't open the specifile %s.\n", name.c_str());
    return false;
  }
  if (first->width % 16 != 0) {
    std::printf("The specifile %s's width is not 16xN.\n", name.c_str());
    return false;
  }
  return SplitVQItems(first->width, first->height, &first->split);
}

struct BuildResult {
  bool completed = false;  // the list was read to its end or to a size error
  FirstImage first;
  uint32_t partsWritten = 0;
};

// The items of a run are trained a batch at a time, each item by one thread of the pool (or, for
// a batch of one, with its passes spread over the pool). Every item's part file depends on its
// own pixels only, and the console lines and the part files of a batch are given out in the
// order of its items, so the run prints and writes what one thread going item by item would.
class ItemBatch {
 public:
  ItemBatch(uint32_t itemPixels, WorkerPool* pool) : m_pool(pool) {
    const unsigned size = 2 * pool->Threads();
    for (unsigned n = 0; n < size; ++n) {
      std::unique_ptr<VqTrainer> trainer(new (std::nothrow) VqTrainer(itemPixels));
      if (!trainer) break;
      m_slots.push_back(Slot{std::move(trainer), {}, {}});
    }
  }
  bool Usable() const { return !m_slots.empty(); }
  bool Full() const { return m_used == m_slots.size(); }

  // Text that comes before the next item's console lines (or at the end of the batch).
  void Say(const std::string& text) { m_pending += text; }
  // Takes an item's pixels into the next free slot.
  void Add(const uint8_t* pixels) {
    Slot& slot = m_slots[m_used++];
    slot.before.swap(m_pending);
    m_pending.clear();
    slot.log.clear();
    slot.trainer->InitCodebook();
    slot.trainer->LoadVectors(pixels);
  }
  // Trains the items taken, then in their order prints each one's lines and writes its part file,
  // numbered from *part. False, after "Can't write", when a part file cannot be written.
  bool Flush(uint32_t* part, uint32_t* partsWritten) {
    if (m_used == 1) {
      Slot& slot = m_slots[0];
      slot.trainer->UsePool(m_pool);
      Finish(slot);
      slot.trainer->UsePool(nullptr);
    } else if (m_used > 1) {
      m_pool->Run(m_used, [this](size_t n) { Finish(m_slots[n]); });
    }
    const size_t used = m_used;
    m_used = 0;
    for (size_t n = 0; n < used; ++n) {
      std::fputs(m_slots[n].before.c_str(), stdout);
      std::fputs(m_slots[n].log.c_str(), stdout);
      const std::string partName = PartName(*part);
      if (!m_slots[n].trainer->WritePartFile(partName.c_str())) {
        std::printf("Can't write %s.\n", partName.c_str());
        return false;
      }
      ++*part;
      ++*partsWritten;
    }
    std::fputs(m_pending.c_str(), stdout);
    m_pending.clear();
    return true;
  }

 private:
  struct Slot {
    std::unique_ptr<VqTrainer> trainer;
    std::string before;
    std::string log;
  };
  static void Finish(Slot& slot) {
    slot.trainer->Train(&slot.log);
    slot.trainer->FinishPart();
  }

  WorkerPool* m_pool;
  std::vector<Slot> m_slots;
  size_t m_used = 0;
  std::string m_pending;
};

BuildResult BuildParts(const char* listFile, bool numberFromZero) {
  BuildResult result;
  ImageList list(listFile);
  if (!list.IsOpen()) return result;
  std::printf("Start building VAN as %s specified.\nBuilding...", listFile);
  std::string name;
  if (!list.Next(&name)) return result;
  FirstImage& first = result.first;
  if (!CheckFirstImage(name, &first)) return result;

  const uint32_t items = first.split.items;
  const uint32_t itemPixels = first.split.itemPixels;
  const size_t framePixels = size_t{items} * itemPixels;
  std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[4 * framePixels]);
  WorkerPool pool(EncoderThreads());
  ItemBatch batch(itemPixels, &pool);
  if (!image || !batch.Usable()) {
    std::printf("Not enough memory for %s.\n", name.c_str());
    return result;
  }

  uint32_t part = 0;
  while (!numberFromZero && PartExists(part)) ++part;
  do {
    batch.Say("Adding bitmap " + name + ".\n");
    // The size is compared before any pixel is loaded into the frame buffer.
    int32_t width = 0;
    int32_t height = 0;
    if (!ReadBmpHeader(name.c_str(), &width, &height) || width != first.width || height != first.height ||
        !LoadBmpPixels(name.c_str(), image.get(), framePixels, &width, &height)) {
      batch.Say("There is a image size error in " + name + ".\n");
      break;
    }
    for (uint32_t i = 0; i < items; ++i) {
      batch.Add(image.get() + 4 * size_t{i} * itemPixels);
      if (batch.Full() && !batch.Flush(&part, &result.partsWritten)) return result;
    }
  } while (list.Next(&name));
  if (!batch.Flush(&part, &result.partsWritten)) return result;
  result.completed = true;
  return result;
}

// Reads part file `number` into `record`. False when it is missing or not exactly one record.
bool ReadPart(uint32_t number, uint8_t* record, size_t recordBytes) {
  const std::string name = PartName(number);
  FILE* f = std::fopen(name.c_str(), "rb");
  if (f == nullptr) return false;
  const bool whole = std::fread(record, 1, recordBytes, f) == recordBytes && std::fgetc(f) == EOF;
  std::fclose(f);
  if (!whole) std::printf("The part file %s has a wrong size.\n", name.c_str());
  return whole;
}

// Links the part files 0 .. maxParts - 1 (up to the first missing one) into dest.van. The part
// files read are deleted once dest.van is complete; when it cannot be written they stay.
void LinkParts(const VqItemSplit& split, int64_t width, int64_t height, uint32_t maxParts) {
  const size_t recordBytes = PartRecordBytes(split);
  const size_t blockBytes = PacketBlockBytes(split);
  const size_t packedMax = blockBytes + blockBytes / 16 + 64 + 3;  // LZO1X-1's worst case
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[blockBytes]);
  std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[kPacketHeaderBytes + packedMax]);
  std::unique_ptr<lzo_align_t[]> work(new (std::nothrow) lzo_align_t[LZO1X_1_MEM_COMPRESS / sizeof(lzo_align_t) + 1]);
  if (!block || !packed || !work || !LzoReady()) {
    std::printf("Not enough memory for %s.\n", kDestName);
    return;
  }

  WholeFile dest(kDestName);
  uint8_t header[kVanHeaderBytes] = {'V', 'A', 'N', ' '};
  fnWriteU16(header + 8, static_cast<uint16_t>(width));
  fnWriteU16(header + 10, static_cast<uint16_t>(height));
  bool ok = dest.Write(header, sizeof header);

  uint32_t partsRead = 0;
  uint32_t packets = 0;
  const uint32_t recordsPerPacket = kFramesPerPacket * split.items;
  while (ok) {
    uint32_t r = 0;
    while (r < recordsPerPacket && partsRead < maxParts &&
           ReadPart(partsRead, block.get() + r * recordBytes, recordBytes)) {
      ++partsRead;
      ++r;
    }
    // An incomplete packet is dropped; its part files are deleted with the others.
    if (r < recordsPerPacket) break;
    lzo_uint packedBytes = packedMax;
    ok = lzo1x_1_compress(block.get(), blockBytes, packed.get() + kPacketHeaderBytes, &packedBytes, work.get()) ==
         LZO_E_OK;
    fnWriteU32(packed.get(), 0);
    fnWriteU32(packed.get() + 4, static_cast<uint32_t>(packedBytes));
    ok = ok && dest.Write(packed.get(), kPacketHeaderBytes + packedBytes);
    ++packets;
  }

  fnWriteU32(header + 4, kFramesPerPacket * packets);
  ok = ok && dest.Overwrite(0, header, sizeof header) && dest.Commit();
  if (!ok) {
    std::printf("Can't write %s.\n", kDestName);
    return;
  }
  for (uint32_t n = 0; n < partsRead; ++n) std::remove(PartName(n).c_str());
  std::printf("Mission Accomplished! Dest.van Created.\n");
}

}  // namespace

void CreateVQ(const char* listFile) {
  const BuildResult result = BuildParts(listFile, false);
  if (!result.completed) return;
  std::printf("Build completed, the VQ size is w=%d,h=%d.\n", result.first.width, result.first.height);
}

void LinkVQ(long width, long height) {
  std::printf("Start linking VQs...\n");
  VqItemSplit split;
  if (!SplitVQItems(width, height, &split)) return;
  LinkParts(split, width, height, std::numeric_limits<uint32_t>::max());
}

void CreateVan(const char* listFile) {
  const BuildResult result = BuildParts(listFile, true);
  if (!result.completed) return;
  std::printf("Build completed, writing dest.van.\n");
  // Only the part files of this run are linked, not older ones numbered after them.
  LinkParts(result.first.split, result.first.width, result.first.height, result.partsWritten);
}
