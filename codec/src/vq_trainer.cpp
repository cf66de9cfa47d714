/*
 * Trains a codebook by repeated assignment and averaging, then reduces it to RGB565 and gives each
 * vector the index of its nearest codeword. A pass builds the search book, gathers sums, counts
 * and farthest members, and lets UpdateCodebook turn them into new codewords and clear them.
 * Searches go through m_search, so PrepareSearch has to run between a codebook change and the next
 * search. With a pool, threads share the vectors and the search book for reading and write only to
 * their own chunk.
 */
#include "vq_trainer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bytes/le_bytes.h"
#include "whole_file.h"

namespace tresmol {

namespace {

// A codeword moves to its members' mean only when that is farther than this.
constexpr uint32_t kMoveThreshold = 38;
constexpr int kMaxPasses = 64;

}  // namespace

// The arrays are sized here once, 6000 vectors for 24000 pixels, and later calls fill them in
// place, so each item loaded must have this size.
VqTrainer::VqTrainer(uint32_t itemPixels)
    : indices(itemPixels / 4), vectorCount(itemPixels / 4), vectors(itemPixels / 4) {
  std::memset(outCodebook, 0, sizeof outCodebook);
  InitCodebook();
}

void VqTrainer::ClearStatistics() {
  std::memset(sums, 0, sizeof sums);
  std::memset(farthest, 0, sizeof farthest);
  std::memset(count, 0, sizeof count);
  std::memset(farDistance, 0, sizeof farDistance);
}

void VqTrainer::InitCodebook() {
  for (int k = 0; k < kCodewords; ++k) {
    // The middle range holds exact grey levels in component scale: k = 64 gives 8192, which is 64
    // x 128, and k = 191 gives 24448.
    const int32_t value = k < 64 ? k : (k < 192 ? 128 * k : 24576 + k);
    for (int i = 0; i < kComponents; ++i) codebook[k].c[i] = value;
  }
  ClearStatistics();
  used = 0;
  updated = 0;
}

void VqTrainer::LoadVectors(const uint8_t* pixels) {
  for (uint32_t j = 0; j < vectorCount; ++j) {
    const uint8_t* p = pixels + 16 * size_t{j};
    for (int t = 0; t < 4; ++t) {
      // The scale makes 255 into 32640, so the difference of two components still fits a signed
      // 16-bit lane. The fourth byte of a pixel is skipped.
      for (int ch = 0; ch < 3; ++ch) vectors[j].c[3 * t + ch] = int32_t{p[4 * t + ch]} * 128;
    }
  }
}

void VqTrainer::PrepareSearch() { BuildSearchBook(codebook, &m_search); }

uint32_t VqTrainer::FindNearest(const VqVector& v, uint32_t* distance) const {
  return FindNearestFast(v, m_search, distance);
}

void VqTrainer::AddVector(const VqVector& v) {
  uint32_t distance = 0;
  const uint32_t k = FindNearest(v, &distance);
  // Strictly greater, so the first of several equally far members is kept.
  if (distance > farDistance[k]) {
    farDistance[k] = distance;
    farthest[k] = v;
  }
  // With at most 12000 vectors, as SplitVQItems arranges, a sum reaches at most 12000 x 32640 =
  // 391680000 and fits 32 bits.
  for (int i = 0; i < kComponents; ++i) sums[k][i] += static_cast<uint32_t>(v.c[i]);
  ++count[k];
}

// Runs on a pool thread, so it writes only to its own entry of m_chunks. For 6000 vectors, chunk
// 11 is the last and covers 5632 to 5999.
void VqTrainer::AddChunk(uint32_t chunk) {
  ChunkStatistics& st = m_chunks[chunk];
  // The entries are reused from pass to pass, and resize leaves existing ones as they were.
  std::memset(&st, 0, sizeof st);
  const uint32_t begin = chunk * kChunkVectors;
  const uint32_t end = std::min(vectorCount, begin + kChunkVectors);
  for (uint32_t j = begin; j < end; ++j) {
    uint32_t distance = 0;
    const uint32_t k = FindNearest(vectors[j], &distance);
    if (distance > st.farDistance[k]) {
      st.farDistance[k] = distance;
      st.farthestVector[k] = j;
    }
    for (int i = 0; i < kComponents; ++i) st.sums[k][i] += static_cast<uint32_t>(vectors[j].c[i]);
    ++st.count[k];
  }
}

void VqTrainer::AddAllVectors() {
  if (!Pooled()) {
    for (const VqVector& v : vectors) AddVector(v);
    return;
  }
  const uint32_t chunks = (vectorCount + kChunkVectors - 1) / kChunkVectors;
  // Must happen before Run, because the tasks hold references into m_chunks.
  m_chunks.resize(chunks);
  m_pool->Run(chunks, [this](size_t c) { AddChunk(static_cast<uint32_t>(c)); });
  // In chunk order, a later chunk's farthest member wins only when strictly farther, as a later
  // vector does in AddVector; sums wrap as AddVector's do.
  for (const ChunkStatistics& st : m_chunks) {
    for (int k = 0; k < kCodewords; ++k) {
      if (st.count[k] == 0) continue;
      for (int i = 0; i < kComponents; ++i) sums[k][i] += st.sums[k][i];
      count[k] += st.count[k];
      if (st.farDistance[k] > farDistance[k]) {
        farDistance[k] = st.farDistance[k];
        farthest[k] = vectors[st.farthestVector[k]];
      }
    }
  }
}

// Moves the used codewords first, then refills the unused ones, reading counts and farthest
// members that stay valid until the clearing at the end.
void VqTrainer::UpdateCodebook() {
  used = 0;
  updated = 0;
  for (int k = 0; k < kCodewords; ++k) {
    // Also keeps the division below from dividing by zero.
    if (count[k] == 0) continue;
    ++used;
    VqVector mean;
    for (int i = 0; i < kComponents; ++i) mean.c[i] = static_cast<int32_t>(sums[k][i] / count[k]);
    // A smaller move is dropped entirely, which lets the updated count fall and Train stop early.
    if (Distance(mean, codebook[k]) > kMoveThreshold) {
      codebook[k] = mean;
      ++updated;
    }
  }
  // An unused codeword takes over the farthest member of the widest codeword.
  for (int k = 0; k < kCodewords; ++k) {
    // Refilled codewords count neither as used nor as updated in this pass.
    if (count[k] != 0) continue;
    int widest = 0;
    for (int j = 1; j < kCodewords; ++j) {
      if (farDistance[j] > farDistance[widest]) widest = j;
    }
    codebook[k] = farthest[widest];
    // Makes the next unused codeword choose elsewhere: with far distances 900 and 700, the first
    // takes the member at 900 and the second the one at 700.
    farDistance[widest] = 0;
  }
  ClearStatistics();
}

void VqTrainer::Train(std::string* log) {
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    PrepareSearch();
    AddAllVectors();
    UpdateCodebook();
    if (log == nullptr) {
      std::printf("Updated Vectors: %lu ,", static_cast<unsigned long>(updated));
      std::printf("Used Vectors: %lu \n", static_cast<unsigned long>(used));
    } else {
      char line[96];
      std::snprintf(line, sizeof line, "Updated Vectors: %lu ,Used Vectors: %lu \n",
                    static_cast<unsigned long>(updated), static_cast<unsigned long>(used));
      log->append(line);
    }
    // pass starts at 0, so at least ten passes run.
    if (pass > 8 && updated < 2) break;
  }
}

// Replaces the codebook in place and is meant to run once per training: a second call would
// quantize reduced values again, and 31744 x 31 / 32640 gives 30 instead of 31.
void VqTrainer::ConvertCodebookTo565() {
  // Components are 0 .. 32640, so integer division is the floor of each quotient.
  for (int k = 0; k < kCodewords; ++k) {
    for (int t = 0; t < 4; ++t) {
      int32_t* c = &codebook[k].c[3 * t];
      const int32_t blue5 = c[0] * 31 / kMaxComponent;
      const int32_t green6 = c[1] * 63 / kMaxComponent;
      const int32_t red5 = c[2] * 31 / kMaxComponent;
      // The reduced bits return to the top of a 15-bit component, 31 becoming 31744, so MapVectors
      // measures against the reduced colours.
      c[0] = blue5 * 1024;
      c[1] = green6 * 512;
      c[2] = red5 * 1024;
      fnWriteU16(outCodebook + 8 * k + 2 * t, static_cast<uint16_t>(red5 << 11 | green6 << 5 | blue5));
    }
  }
}

void VqTrainer::MapVectors() {
  PrepareSearch();
  auto map = [this](uint32_t begin, uint32_t end) {
    uint32_t distance = 0;
    for (uint32_t j = begin; j < end; ++j) {
      // Tasks write separate bytes of indices, so no lock is needed.
      indices[j] = static_cast<uint8_t>(FindNearest(vectors[j], &distance));
    }
  };
  if (!Pooled()) {
    map(0, vectorCount);
    return;
  }
  m_pool->Run((vectorCount + kChunkVectors - 1) / kChunkVectors, [&](size_t c) {
    const uint32_t begin = static_cast<uint32_t>(c) * kChunkVectors;
    map(begin, std::min(vectorCount, begin + kChunkVectors));
  });
}

bool VqTrainer::WriteVq(const char* partName) {
  FinishPart();
  return WritePartFile(partName);
}

// Conversion comes first so that the indices are chosen against the colours actually stored.
void VqTrainer::FinishPart() {
  ConvertCodebookTo565();
  MapVectors();
}

bool VqTrainer::WritePartFile(const char* partName) const {
  WholeFile file(partName);
  // If a write fails, Commit is skipped and the WholeFile destructor removes the temporary file.
  // An item of 6000 vectors gives 2048 + 6000 bytes.
  return file.Write(outCodebook, sizeof outCodebook) && file.Write(indices.data(), indices.size()) && file.Commit();
}

}  // namespace tresmol
