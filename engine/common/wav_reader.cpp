/*
 * Reads WAVE files by stepping through their RIFF chunks over a buffered stream. fnWavOpen checks
 * the form and takes the format, fnWavStartData finds the samples, and fnWavRead copies them out
 * piece by piece, so the calls go in that order. They share the stream's position, and the data
 * chunk's cksize serves as the count of bytes still to read. These three return 0 for success,
 * otherwise a kWavErr code.
 */
#include "engine/common/wav_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "bytes/byte_cursor.h"
#include "bytes/le_bytes.h"
#include "platform/files.h"

namespace {

constexpr size_t kIoBufferBytes = 16384;
constexpr uint16_t kTagPcm = 1;
constexpr size_t kPcmFormatBytes = 16;

// Packs the first character lowest, as fnReadU32 does with file bytes, so the two compare
// directly: "RIFF" is 0x46464952. The array length of 5 includes the literal's closing zero.
constexpr uint32_t FourCc(const char (&id)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(id[0])) |
         (static_cast<uint32_t>(static_cast<uint8_t>(id[1])) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(id[2])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(id[3])) << 24);
}
constexpr uint32_t kIdRiff = FourCc("RIFF");
constexpr uint32_t kIdWave = FourCc("WAVE");
constexpr uint32_t kIdFmt = FourCc("fmt ");
constexpr uint32_t kIdData = FourCc("data");

// Reads a chunk's id and size at the position; the position is then at its body.
bool ReadIdAndSize(WavStream& s, RiffChunk* ck) {
  uint8_t header[8];
  if (!s.ReadExact(header, sizeof header)) return false;
  ck->ckid = fnReadU32(header);
  ck->cksize = fnReadU32(header + 4);
  ck->dwDataOffset = s.position();
  ck->fccType = 0;
  return true;
}

// Reads the chunk header at the position: id and size, and the form type of a "RIFF" chunk.
uint32_t ReadChunkHeader(WavStream& s, RiffChunk* ck) {
  if (!ReadIdAndSize(s, ck)) return kWavErrChunkNotFound;
  if (ck->ckid == kIdRiff) {
    uint8_t form[4];
    if (!s.ReadExact(form, sizeof form)) return kWavErrChunkNotFound;
    // dwDataOffset was set before this read, so for a RIFF chunk it points at the form type and
    // the first inner chunk lies 4 bytes further on.
    ck->fccType = fnReadU32(form);
  }
  return 0;
}

// Steps from the position over chunks inside `parent` until one with `id`; the position is then at
// its body.
uint32_t FindChunk(WavStream& s, RiffChunk* ck, const RiffChunk& parent, uint32_t id) {
  // A RIFF size larger than the file is cut to the file's end, so the search stops there.
  uint64_t end = std::min(s.size(), parent.dwDataOffset + parent.cksize);
  for (;;) {
    if (s.position() + 8 > end || !ReadIdAndSize(s, ck)) return kWavErrChunkNotFound;
    if (ck->ckid == id) return 0;
    // Chunk bodies are padded to an even length: a body at 20 with size 5 puts the next header at
    // 26.
    uint64_t next = ck->dwDataOffset + ck->cksize + (ck->cksize & 1);
    if (next > end || !s.Seek(next)) return kWavErrChunkNotFound;
  }
}

// Moves to just after the chunk (and its pad byte).
uint32_t Ascend(WavStream& s, const RiffChunk& ck) {
  uint64_t end = ck.dwDataOffset + ck.cksize;
  if (end > s.size()) return kWavErrCannotSeek;
  // A pad byte missing at the very end of the file is accepted.
  if (ck.cksize & 1) end = std::min(end + 1, s.size());
  return s.Seek(end) ? 0 : kWavErrCannotSeek;
}

// Empties both of the caller's pointers, which also closes the file, so a failed open leaves
// nothing half built.
uint32_t Fail(uint32_t code, std::unique_ptr<WavStream>* handle, std::unique_ptr<WavFormat>* format) {
  fnWavClose(handle, format);
  return code;
}

}  // namespace

// Writes the fields in WAVEFORMATEX order: 18 bytes, then the extra bytes.
std::vector<uint8_t> WavFormat::Block() const {
  std::vector<uint8_t> b;
  ByteWriter w(&b);
  w.U16(wFormatTag);
  w.U16(nChannels);
  w.U32(nSamplesPerSec);
  w.U32(nAvgBytesPerSec);
  w.U16(nBlockAlign);
  w.U16(wBitsPerSample);
  w.U16(cbSize);
  w.Bytes(extra.data(), extra.size());
  return b;
}

// ---- WavStream ----------------------------------------------------------------------------------

WavStream::~WavStream() {
  if (file_) std::fclose(file_);
}

bool WavStream::Seek(uint64_t offset) {
  // An offset equal to the size is allowed and means the end of the file.
  if (offset > size_) return false;
  position_ = offset;
  // Inside the buffered window only position_ moves. Outside it the window becomes empty at the
  // new position, which makes the next read call Advance.
  if (position_ < bufferStart_ || position_ > bufferEnd_) bufferStart_ = bufferEnd_ = position_;
  return true;
}

// Replaces the window with bytes from position_ onwards. Gives the number read, 0 at the end of
// the file and -1 on an error.
int64_t WavStream::Advance() {
  if (buffer_.size() < kIoBufferBytes) buffer_.resize(kIoBufferBytes);
  bufferStart_ = bufferEnd_ = position_;
  // Seek never moves the FILE itself, so its place is set before each read.
  if (fseeko(file_, static_cast<off_t>(position_), SEEK_SET) != 0) return -1;
  size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  // An error after some bytes were read still delivers those bytes.
  if (got == 0 && std::ferror(file_)) return -1;
  bufferEnd_ = bufferStart_ + got;
  return static_cast<int64_t>(got);
}

bool WavStream::ReadExact(void* out, size_t n) {
  uint8_t* to = static_cast<uint8_t*>(out);
  while (n > 0) {
    // On failure the bytes copied so far stay consumed, and `out` is partly written.
    if (Buffered() == 0 && Advance() <= 0) return false;
    // A request may span two windows: 8 bytes with 3 buffered are copied as 3, then 5.
    size_t take = std::min(n, Buffered());
    std::memcpy(to, BufferedBytes(), take);
    Consume(take);
    to += take;
    n -= take;
  }
  return true;
}

// ---- The reader ---------------------------------------------------------------------------------

uint32_t fnWavOpen(const char* file, std::unique_ptr<WavStream>* handle, std::unique_ptr<WavFormat>* format,
                   RiffChunk* riff) {
  // Emptied first, so that every failure below leaves both null.
  handle->reset();
  format->reset();
  FILE* f = file ? plat::OpenStream(file, "rb") : nullptr;
  if (!f) return kWavErrCannotOpen;
  if (fseeko(f, 0, SEEK_END) != 0) {
    std::fclose(f);
    return kWavErrCannotOpen;
  }
  uint64_t size = static_cast<uint64_t>(ftello(f));
  // The non-throwing form lets a failed allocation close f here; from then on the stream owns f
  // and closes it in its destructor.
  handle->reset(new (std::nothrow) WavStream(f, size));
  if (!*handle) {
    std::fclose(f);
    return kWavErrNoMemory;
  }
  WavStream& s = **handle;

  if (uint32_t r = ReadChunkHeader(s, riff)) return Fail(r, handle, format);
  if (riff->ckid != kIdRiff || riff->fccType != kIdWave) return Fail(kWavErrNotWave, handle, format);

  RiffChunk fmt;
  if (uint32_t r = FindChunk(s, &fmt, *riff, kIdFmt)) return Fail(r, handle, format);
  if (fmt.cksize < kPcmFormatBytes) return Fail(kWavErrNotWave, handle, format);
  uint8_t pcm[kPcmFormatBytes];
  if (!s.ReadExact(pcm, sizeof pcm)) return Fail(kWavErrFormatUnreadable, handle, format);

  // PCM keeps 0 here even when its chunk is longer than 16 bytes; Ascend steps over the rest.
  uint16_t extraSize = 0;
  if (fnReadU16(pcm) != kTagPcm) {
    // The extra-size word belongs to the chunk: one that ends after the 16 bytes has none.
    uint8_t word[2];
    if (fmt.cksize < kPcmFormatBytes + 2 || !s.ReadExact(word, sizeof word)) {
      return Fail(kWavErrFormatUnreadable, handle, format);
    }
    extraSize = fnReadU16(word);
  }

  try {
    *format = std::make_unique<WavFormat>();
    (*format)->extra.resize(extraSize);
  } catch (const std::bad_alloc&) {
    return Fail(kWavErrNoMemory, handle, format);
  }
  WavFormat& w = **format;
  w.wFormatTag = fnReadU16(pcm);
  w.nChannels = fnReadU16(pcm + 2);
  w.nSamplesPerSec = fnReadU32(pcm + 4);
  w.nAvgBytesPerSec = fnReadU32(pcm + 8);
  w.nBlockAlign = fnReadU16(pcm + 12);
  w.wBitsPerSample = fnReadU16(pcm + 14);
  w.cbSize = extraSize;
  if (extraSize > 0) {
    // The extra bytes must lie inside the chunk: with cksize 18, an extraSize of 2 needs 20 and is
    // refused.
    if (static_cast<uint64_t>(kPcmFormatBytes) + 2 + extraSize > fmt.cksize ||
        !s.ReadExact(w.extra.data(), extraSize)) {
      return Fail(kWavErrNotWave, handle, format);
    }
  }
  if (uint32_t r = Ascend(s, fmt)) return Fail(r, handle, format);
  return 0;
}

uint32_t fnWavStartData(WavStream* handle, RiffChunk* data, const RiffChunk* riff) {
  if (!handle || !riff) return kWavErrCannotRead;
  // Just after the form type.
  if (!handle->Seek(riff->dwDataOffset + 4)) return kWavErrCannotSeek;
  // The search starts again at the first inner chunk, so it does not depend on where earlier reads
  // stopped, and calling this again rewinds to the first sample.
  if (uint32_t r = FindChunk(*handle, data, *riff, kIdData)) return r;
  // A chunk longer than the file would read past its end.
  if (data->dwDataOffset + data->cksize > handle->size()) return kWavErrDataEnded;
  return 0;
}

uint32_t fnWavRead(WavStream* handle, uint32_t n, uint8_t* buffer, RiffChunk* data, uint32_t* read) {
  *read = 0;
  if (!handle || !data) return kWavErrCannotRead;
  // A request past the end is shortened: n = 4096 with 100 bytes left copies 100, and the next
  // call succeeds with *read at 0.
  uint32_t count = std::min(n, data->cksize);
  uint32_t copied = 0;
  while (copied < count) {
    if (handle->Buffered() == 0) {
      int64_t got = handle->Advance();
      if (got < 0) return kWavErrCannotRead;
      if (got == 0) return kWavErrDataEnded;
    }
    size_t take = std::min<size_t>(count - copied, handle->Buffered());
    std::memcpy(buffer + copied, handle->BufferedBytes(), take);
    handle->Consume(take);
    copied += static_cast<uint32_t>(take);
  }
  // Lowered only after the whole copy; a failed read leaves cksize as it was and *read at 0,
  // though the position may have moved.
  data->cksize -= count;
  *read = count;
  return 0;
}

void fnWavClose(std::unique_ptr<WavStream>* handle, std::unique_ptr<WavFormat>* format) {
  // Either pointer may be null.
  if (format) format->reset();
  if (handle) handle->reset();
}

// Works out the playing time, held at the largest 32-bit value: 100000 bytes at 44100 a second
// give 2000 + 11800 * 1000 / 44100 = 2267 ms.
bool fnWavLengthMs(uint64_t bytes, uint32_t byteRate, uint32_t* ms) {
  if (byteRate == 0) return false;
  // Whole seconds and the rest apart, so that no product overflows.
  uint64_t length = bytes / byteRate * 1000 + bytes % byteRate * 1000 / byteRate;
  *ms = length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
  return true;
}
