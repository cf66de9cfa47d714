// The RIFF WAVE reader: opens a WAV file, finds its format and its data chunk, and reads the
// samples piece by piece through an I/O buffer. Both the program and the battle library carry it.
//
// Chunks are walked as a RIFF file lays them out: an id, a 32-bit size, the body, a pad byte after
// an odd body. Every size read from the file is checked against the bytes really there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

// Results (0 is success).
constexpr uint32_t kWavErrNoMemory = 0xE000;          // no memory for the format block
constexpr uint32_t kWavErrCannotOpen = 0xE100;        // the file cannot be opened
constexpr uint32_t kWavErrNotWave = 0xE101;           // not RIFF "WAVE", "fmt " under 16 bytes, extra bytes unreadable
constexpr uint32_t kWavErrFormatUnreadable = 0xE102;  // the 16 format bytes or the extra-size word unreadable
constexpr uint32_t kWavErrDataEnded = 0xE103;         // the data ended before the requested amount
// Errors of walking the chunks.
constexpr uint32_t kWavErrChunkNotFound = 0x0109;  // no chunk of that id before the end of its parent
constexpr uint32_t kWavErrCannotRead = 0x0104;     // the file cannot be read
constexpr uint32_t kWavErrCannotSeek = 0x0106;     // a chunk ends past the end of the file

// A chunk found by descending into it.
struct RiffChunk {
  uint32_t ckid = 0;
  uint32_t cksize = 0;        // for the data chunk, lowered by every read: the bytes left
  uint32_t fccType = 0;       // the form of a "RIFF" chunk
  uint64_t dwDataOffset = 0;  // where its body starts in the file
};

// The format block: the 16 PCM format bytes, the extra size and the extra bytes.
struct WavFormat {
  uint16_t wFormatTag = 0;
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint32_t nAvgBytesPerSec = 0;
  uint16_t nBlockAlign = 0;
  uint16_t wBitsPerSample = 0;
  uint16_t cbSize = 0;
  std::vector<uint8_t> extra;  // cbSize bytes

  // The 18 + cbSize bytes as a file holds them.
  std::vector<uint8_t> Block() const;
};

// An open WAV file with its I/O buffer.
class WavStream {
 public:
  WavStream(FILE* file, uint64_t size) : file_(file), size_(size) {}
  ~WavStream();
  WavStream(const WavStream&) = delete;
  WavStream& operator=(const WavStream&) = delete;

  uint64_t size() const { return size_; }
  uint64_t position() const { return position_; }
  bool Seek(uint64_t offset);
  // Copies `n` bytes from the position on; false when the file ends first or cannot be read.
  bool ReadExact(void* out, size_t n);
  // Refills the I/O buffer at the position: its bytes, 0 at the end of the file, -1 on an error.
  int64_t Advance();
  // What is left in the I/O buffer from the position on.
  size_t Buffered() const { return static_cast<size_t>(bufferEnd_ - position_); }
  const uint8_t* BufferedBytes() const { return buffer_.data() + (position_ - bufferStart_); }
  void Consume(size_t n) { position_ += n; }

 private:
  FILE* file_;
  uint64_t size_;
  uint64_t position_ = 0;
  uint64_t bufferStart_ = 0;
  uint64_t bufferEnd_ = 0;
  std::vector<uint8_t> buffer_;
};

// Opens `file` (a data name), checks the RIFF "WAVE" header and reads the "fmt " chunk. 0 with
// `handle` and `format` set; on failure both are none, the file is closed and the result says why.
uint32_t fnWavOpen(const char* file, std::unique_ptr<WavStream>* handle, std::unique_ptr<WavFormat>* format,
                   RiffChunk* riff);
// Finds the "data" chunk after the form type. 0, or the error of the search; kWavErrDataEnded when
// the chunk claims more bytes than the file holds.
uint32_t fnWavStartData(WavStream* handle, RiffChunk* data, const RiffChunk* riff);
// Reads min(n, bytes left in the data chunk) bytes into `buffer`; `read` gets the count (0 on any
// failure) and the chunk's bytes left go down by it.
uint32_t fnWavRead(WavStream* handle, uint32_t n, uint8_t* buffer, RiffChunk* data, uint32_t* read);
// Frees the format block and closes the file.
void fnWavClose(std::unique_ptr<WavStream>* handle, std::unique_ptr<WavFormat>* format);

// The playing time of `bytes` bytes at `byteRate` bytes a second, in milliseconds (computed in 64
// bits, at most 0xFFFFFFFF). False for a byte rate of 0, which gives no length.
bool fnWavLengthMs(uint64_t bytes, uint32_t byteRate, uint32_t* ms);
