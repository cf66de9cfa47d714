// VqTrainer: trains the 256-entry codebook of one VQItem and writes its part file.
//
// One trainer serves every item of a run (all items have S pixels). Per item: InitCodebook,
// LoadVectors, Train, WriteVq. All arithmetic is integer and exact, so a given image always gives
// the same part file.
//
// With a WorkerPool of more than one thread (UsePool), a pass and the final mapping run over
// fixed chunks of kChunkVectors vectors in parallel; each chunk keeps statistics of its own, and
// the chunks are combined in their order, which gives exactly the sums, counts and farthest
// members of one thread going through the vectors in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vq_search.h"
#include "vqitem.h"
#include "worker_pool.h"

namespace tresmol {

class VqTrainer {
 public:
  explicit VqTrainer(uint32_t itemPixels);

  static constexpr uint32_t kChunkVectors = 512;
  // The pool that Train and MapVectors spread their searches over (none: all on the caller).
  void UsePool(WorkerPool* pool) { m_pool = pool; }

  // Codeword k gets one value in all 12 components: k for k < 64, 128 x k for k < 192,
  // 24576 + k above; the statistics are cleared.
  void InitCodebook();
  // Takes the item's S pixels (4 bytes each: blue, green, red, unused) as N = S / 4 vectors.
  void LoadVectors(const uint8_t* pixels);
  // Up to 64 passes of AddVector over all vectors and UpdateCodebook, printing the counts of
  // each pass (to the standard output, or appended to *log when given); stops after a pass above
  // the ninth with fewer than 2 codewords moved.
  void Train(std::string* log = nullptr);
  // Converts the codebook to RGB565 precision, maps every vector to it and writes the part file
  // (codebook, then index bytes). False when the file cannot be written whole.
  bool WriteVq(const char* partName);
  // WriteVq in its two halves: the conversion and mapping, then the file.
  void FinishPart();
  bool WritePartFile(const char* partName) const;

  // The steps of Train and WriteVq, also used on their own by the tests.
  void PrepareSearch();  // after the codebook changed, before FindNearest
  uint32_t FindNearest(const VqVector& v, uint32_t* distance) const;
  void AddVector(const VqVector& v);
  void UpdateCodebook();
  void ConvertCodebookTo565();
  void MapVectors();

  uint8_t outCodebook[kCodebookBytes];  // RGB565, codeword k at bytes 8k .. 8k + 7
  std::vector<uint8_t> indices;         // one per vector
  uint32_t vectorCount;                 // N
  std::vector<VqVector> vectors;
  VqVector codebook[kCodewords];
  uint32_t sums[kCodewords][kComponents];
  VqVector farthest[kCodewords];  // the member farthest from its codeword in this pass
  uint32_t count[kCodewords];
  uint32_t farDistance[kCodewords];
  uint32_t used;
  uint32_t updated;

 private:
  // One chunk's share of a pass; farthestVector indexes `vectors`.
  struct ChunkStatistics {
    uint32_t sums[kCodewords][kComponents];
    uint32_t count[kCodewords];
    uint32_t farDistance[kCodewords];
    uint32_t farthestVector[kCodewords];
  };
  bool Pooled() const { return m_pool != nullptr && m_pool->Threads() > 1; }
  void ClearStatistics();
  void AddChunk(uint32_t chunk);
  void AddAllVectors();
  SearchBook m_search;
  WorkerPool* m_pool = nullptr;
  std::vector<ChunkStatistics> m_chunks;
};

}  // namespace tresmol
