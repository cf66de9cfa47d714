// The SRB file: a 76-byte header, a thumbnail block one pixel short of 284 x 330, the card
// party block, the script state, the view state, the character table, and the two copies
// (sGameConfigCopy, gRpgNpcTableCopy); 438974 bytes, little-endian, each block field by field.
//
// The card party block belongs to the card battle, above the game: it reaches this module through
// a hook (fnSetSrbCardPartyHooks). Without one the module keeps a placeholder block of zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/save/save_records.h"

constexpr size_t kSrbHeaderBytes = 76;
constexpr uint16_t kSrbVersion = 32;
constexpr int32_t kSrbThumbWidth = 284;
constexpr int32_t kSrbThumbHeight = 330;
constexpr size_t kSrbThumbPixels = kSrbThumbWidth * kSrbThumbHeight;  // in memory
constexpr size_t kSrbThumbStoredPixels = kSrbThumbPixels - 1;         // in the file
constexpr size_t kSrbThumbBytes = 4 + 2 * kSrbThumbStoredPixels;      // 187442
constexpr size_t kSrbCardPartyBytes = 197392;

constexpr size_t kSrbThumbAt = kSrbHeaderBytes;                           // 76
constexpr size_t kSrbCardPartyAt = kSrbThumbAt + kSrbThumbBytes;          // 187518
constexpr size_t kSrbMacroVarsAt = kSrbCardPartyAt + kSrbCardPartyBytes;  // 384910
constexpr size_t kSrbConfigAt = kSrbMacroVarsAt + kMacroVarsBytes;        // 387086
constexpr size_t kSrbNpcTableAt = kSrbConfigAt + kGameConfigBytes;        // 387530
constexpr size_t kSrbConfigCopyAt = kSrbNpcTableAt + kNpcTableBytes;      // 413030
constexpr size_t kSrbNpcCopyAt = kSrbConfigCopyAt + kGameConfigBytes;     // 413474
constexpr size_t kSrbFileBytes = kSrbNpcCopyAt + kNpcTableBytes;          // 438974
static_assert(kSrbThumbBytes == 187442 && kSrbCardPartyAt == 187518 && kSrbMacroVarsAt == 384910 &&
              kSrbConfigAt == 387086 && kSrbNpcTableAt == 387530 && kSrbConfigCopyAt == 413030 &&
              kSrbNpcCopyAt == 413474 && kSrbFileBytes == 438974);

struct SrbHeader {
  char szSignature[4];  // "SRB"
  uint16_t nVersion;    // 32
  uint16_t nUsed;       // 1
  char szName[64];      // "DeduzAz"
  uint32_t nSaveTime;   // seconds since 1970
};
static_assert(sizeof(SrbHeader) == kSrbHeaderBytes);

// A thumbnail in memory: a whole 284 x 330 picture.
struct SrbThumbnail {
  uint16_t nWidth = kSrbThumbWidth;
  uint16_t nHeight = kSrbThumbHeight;
  std::vector<uint16_t> pixels = std::vector<uint16_t>(kSrbThumbPixels, 0);
};

void fnSrbHeaderToBytes(const SrbHeader& h, uint8_t* out);
SrbHeader fnSrbHeaderFromBytes(const uint8_t* in);
// The stored thumbnail block of 187442 bytes: sizes, then all pixels but the last.
void fnSrbThumbToBytes(const SrbThumbnail& t, uint8_t* out);
// Reads the block; a read has its last pixel 0. False when the stored sizes are not 284 x 330.
bool fnSrbThumbFromBytes(const uint8_t* in, SrbThumbnail* t);

// The card party as the SRB sees it.
struct SrbCardPartyHooks {
  std::vector<uint8_t> (*ToBytes)();                 // the live block, kSrbCardPartyBytes long
  bool (*Check)(const uint8_t* bytes, size_t size);  // whether the block could be taken
  void (*Apply)(const uint8_t* bytes, size_t size);  // takes a checked block
};
void fnSetSrbCardPartyHooks(const SrbCardPartyHooks& hooks);
const SrbCardPartyHooks& fnSrbCardPartyHooks();

// Everything an SRB file holds, staged apart from the live records.
struct SrbImage {
  SrbHeader header{};
  std::vector<uint8_t> thumbBlock;  // kSrbThumbBytes as stored
  std::vector<uint8_t> cardParty;   // kSrbCardPartyBytes
  MacroVars macroVars{};
  GameConfig config{};
  RpgNpc npcs[kNpcSlots]{};
  GameConfig configCopy{};
  RpgNpc npcsCopy[kNpcSlots]{};
};

// The whole file of the live state with the given header and thumbnail.
std::vector<uint8_t> fnBuildSrbFile(const SrbHeader& header, const SrbThumbnail& thumbnail);
// Parses a whole file: false (image unspecified) unless it is 438974 bytes of version 32 with every
// name terminated, every character's index words in range and a card party block its module takes.
// The signature is not tested.
bool fnParseSrbFile(const uint8_t* bytes, size_t size, SrbImage* image);
