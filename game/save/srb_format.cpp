// The SRB file's layout.
#include "game/save/srb_format.h"

#include <algorithm>
#include <cstring>

#include "bytes/le_bytes.h"

namespace {

// Turns the live game state into the bytes of an SRB file and back, each block at a fixed offset.
// fnBuildSrbFile reads the global records directly, while fnParseSrbFile fills only an SrbImage,
// so its caller can apply all of it or nothing. The card party passes through gCardPartyHooks;
// until others are installed, the placeholder functions share one static block.
std::vector<uint8_t>& PlaceholderParty() {
  static std::vector<uint8_t> block(kSrbCardPartyBytes, 0);
  return block;
}

std::vector<uint8_t> PlaceholderToBytes() { return PlaceholderParty(); }
bool PlaceholderCheck(const uint8_t*, size_t size) { return size == kSrbCardPartyBytes; }
// The block is kept as loaded, so without a card battle the next save writes it back unchanged.
void PlaceholderApply(const uint8_t* bytes, size_t size) { PlaceholderParty().assign(bytes, bytes + size); }

SrbCardPartyHooks gCardPartyHooks{PlaceholderToBytes, PlaceholderCheck, PlaceholderApply};

}  // namespace

// All three functions must be set, since they are called without a null test.
void fnSetSrbCardPartyHooks(const SrbCardPartyHooks& hooks) { gCardPartyHooks = hooks; }
const SrbCardPartyHooks& fnSrbCardPartyHooks() { return gCardPartyHooks; }

void fnSrbHeaderToBytes(const SrbHeader& h, uint8_t* out) {
  std::memcpy(out, h.szSignature, 4);
  fnWriteU16(out + 4, h.nVersion);
  fnWriteU16(out + 6, h.nUsed);
  std::memcpy(out + 8, h.szName, 64);
  fnWriteU32(out + 72, h.nSaveTime);
}

SrbHeader fnSrbHeaderFromBytes(const uint8_t* in) {
  SrbHeader h{};
  std::memcpy(h.szSignature, in, 4);
  h.nVersion = fnReadU16(in + 4);
  h.nUsed = fnReadU16(in + 6);
  std::memcpy(h.szName, in + 8, 64);
  h.nSaveTime = fnReadU32(in + 72);
  return h;
}

void fnSrbThumbToBytes(const SrbThumbnail& t, uint8_t* out) {
  fnWriteU16(out, t.nWidth);
  fnWriteU16(out + 2, t.nHeight);
  // 284 x 330 is 93720 pixels, of which 93719 are stored: 4 + 2 * 93719 = 187442 bytes. A shorter
  // pixel vector is filled up with zeros.
  for (size_t i = 0; i < kSrbThumbStoredPixels; ++i) fnWriteU16(out + 4 + 2 * i, i < t.pixels.size() ? t.pixels[i] : 0);
}

bool fnSrbThumbFromBytes(const uint8_t* in, SrbThumbnail* t) {
  // Tested before anything is written, so a refused block leaves the thumbnail as it was.
  if (fnReadU16(in) != kSrbThumbWidth || fnReadU16(in + 2) != kSrbThumbHeight) return false;
  t->nWidth = kSrbThumbWidth;
  t->nHeight = kSrbThumbHeight;
  // Sizes the vector for the whole picture, including the last pixel, which the loop does not
  // reach.
  t->pixels.assign(kSrbThumbPixels, 0);
  for (size_t i = 0; i < kSrbThumbStoredPixels; ++i) t->pixels[i] = fnReadU16(in + 4 + 2 * i);
  return true;
}

std::vector<uint8_t> fnBuildSrbFile(const SrbHeader& header, const SrbThumbnail& thumbnail) {
  std::vector<uint8_t> out(kSrbFileBytes, 0);
  fnSrbHeaderToBytes(header, out.data());
  fnSrbThumbToBytes(thumbnail, out.data() + kSrbThumbAt);
  const std::vector<uint8_t> party = gCardPartyHooks.ToBytes();
  // A longer block is cut so that it cannot run into the script state; a shorter one leaves zeros
  // from the buffer's initial fill.
  std::memcpy(out.data() + kSrbCardPartyAt, party.data(), std::min(party.size(), kSrbCardPartyBytes));
  fnMacroVarsToBytes(gMacroVars, out.data() + kSrbMacroVarsAt);
  fnGameConfigToBytes(sGameConfig, out.data() + kSrbConfigAt);
  for (int32_t s = 0; s < kNpcSlots; ++s)
    fnRpgNpcToBytes(gRpgNpcTable[s], out.data() + kSrbNpcTableAt + kRpgNpcBytes * s);
  fnGameConfigToBytes(sGameConfigCopy, out.data() + kSrbConfigCopyAt);
  for (int32_t s = 0; s < kNpcSlots; ++s)
    fnRpgNpcToBytes(gRpgNpcTableCopy[s], out.data() + kSrbNpcCopyAt + kRpgNpcBytes * s);
  return out;
}

bool fnParseSrbFile(const uint8_t* bytes, size_t size, SrbImage* image) {
  // This must come first: the exact size keeps every fixed offset below inside the buffer.
  if (size != kSrbFileBytes) return false;
  image->header = fnSrbHeaderFromBytes(bytes);
  if (image->header.nVersion != kSrbVersion) return false;
  // Kept raw and unchecked, so odd thumbnail sizes do not make the file fail.
  image->thumbBlock.assign(bytes + kSrbThumbAt, bytes + kSrbThumbAt + kSrbThumbBytes);
  image->cardParty.assign(bytes + kSrbCardPartyAt, bytes + kSrbCardPartyAt + kSrbCardPartyBytes);
  if (!gCardPartyHooks.Check(image->cardParty.data(), image->cardParty.size())) return false;
  if (!fnMacroVarsFromBytes(bytes + kSrbMacroVarsAt, &image->macroVars)) return false;
  if (!fnGameConfigFromBytes(bytes + kSrbConfigAt, &image->config)) return false;
  if (!fnGameConfigFromBytes(bytes + kSrbConfigCopyAt, &image->configCopy)) return false;
  for (int32_t s = 0; s < kNpcSlots; ++s) {
    if (!fnRpgNpcFromBytes(bytes + kSrbNpcTableAt + kRpgNpcBytes * s, &image->npcs[s])) return false;
    if (!fnRpgNpcFromBytes(bytes + kSrbNpcCopyAt + kRpgNpcBytes * s, &image->npcsCopy[s])) return false;
  }
  return true;
}
