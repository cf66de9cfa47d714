// tresmol: player and encoder of VAN animations.
//
// A VAN file holds frames cut into equal pieces (VQItems); each piece is one byte per four
// horizontally adjacent pixels, indexing a codebook of 256 four-pixel RGB565 codewords, and four
// frames at a time are packed into one LZO1X packet. CTresmol plays such a file into a caller's
// 16-bit buffer at normal or double size; CreateVQ, LinkVQ and CreateVan build one from a list
// of 24-bit BMP files. The library writes its messages to the standard output.
#pragma once

#include <cstddef>
#include <cstdint>

#define TRESMOL_API __attribute__((visibility("default")))
#define TRESMOL_LOCAL __attribute__((visibility("hidden")))

class TRESMOL_API CTresmol {
 public:
  CTresmol();
  // Opens `name` at once (see OpenFile).
  explicit CTresmol(const char* name);
  ~CTresmol();
  // A copy is independent: it maps the file again and gets its own decode block, holding the
  // same frames and position as the original.
  CTresmol(const CTresmol& other);
  CTresmol& operator=(const CTresmol& other);

  // 1 when the file is mapped and its header accepted; 0 otherwise (also when a file is open).
  int OpenFile(const char* name);
  // Releases the file and the decode block; the object can open a file again. Returns 1 when a
  // file was open, else 0.
  int CloseFile();
  // Hands out the next frame: 1, or 0 at the end (with `loop` non-zero it starts again at frame
  // 0) and for a damaged packet.
  int GetNextFrame(int loop);
  // Hands out frame n (0-based): 1, or 0 for a frame outside the file or a damaged packet.
  // GetNextFrame then continues with frame n + 1.
  int GetNoFrame(long n);
  // Writes the frame last handed out at (x, y) of `buf`, rows `pitch` pixels apart. Nothing is
  // clipped: the buffer must hold the whole frame there. Returns the VQItem count. Before the
  // first frame it draws black; after a packet that failed to decode it draws nothing and
  // returns 0 until a packet decodes again.
  int PutImage(long x, long y, unsigned short* buf, long pitch, long spare);
  // Writes the frame last handed out at twice its width and height at the top left of `buf`,
  // whose rows are `pitch` pixels apart; does nothing (returning pitch / 2) unless pitch / 2 is
  // the frame width. The buffer must hold 2 x height rows. Returns the VQItem count. Black
  // before the first frame and nothing after a failed packet, as PutImage.
  int EnlargeImage(unsigned short* buf, long pitch, long spare);
  // Chooses the output for every instance, from the next packet on: `use555` non-zero converts
  // the codebooks to RGB555, `useMmx` non-zero does it with the vector routine. Returns `use555`.
  int SetProcessor(int use555, int useMmx);

  static int b555;
  static int bMMX;

 private:
  // The VQItem split of the open file's frame size into m_items and m_itemPixels; 1, or 0 after
  // printing why.
  int GetItemData();
  TRESMOL_LOCAL void Clear();
  TRESMOL_LOCAL bool DecodePacket(size_t* readPos);
  TRESMOL_LOCAL const uint8_t* PartRecord(uint32_t frameInPacket, uint32_t item) const;

  // The first 16 bytes of the file, field by field.
  uint32_t m_signature;
  uint32_t m_frames;
  uint16_t m_width;
  uint16_t m_height;
  uint32_t m_reserved;

  uint32_t m_frameCounter;  // frames handed out so far
  int m_fd;                 // -1 when closed
  const uint8_t* m_view;    // the whole file, mapped read-only
  size_t m_fileSize;        // non-zero while a file is open
  size_t m_readPos;         // offset of the next packet
  uint32_t m_items;         // VQItems per frame (P)
  uint32_t m_itemPixels;    // pixels per VQItem (S)
  uint8_t** m_parts;        // 4P part records; m_parts[0] is the decode block itself
  uint32_t m_blockValid;    // 0 while the block holds a packet that failed to decode
};

// Builds the part files "tp%06d.vq" in the current folder from the images named in `listFile`
// (numbering on after the part files already there).
TRESMOL_API void CreateVQ(const char* listFile);
// Links the part files numbered from 0 into "dest.van" for frames of width x height pixels, and
// deletes the part files it used.
TRESMOL_API void LinkVQ(long width, long height);
// CreateVQ and LinkVQ in one run, numbering the part files from 0.
TRESMOL_API void CreateVan(const char* listFile);
