// Writing and reading the SRB file of a slot.
#include "game/save/srb_save.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/shell/app_shell.h"
#include "game/save/magic_door.h"
#include "game/save/srb_format.h"
#include "game/save/text_save.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/files.h"

namespace {

constexpr int32_t kReturnPointVar = 111;

void ShowBox(const char* text, const char* caption) {
  plat::ShowMessageBox(g_hWnd, text, caption, plat::BoxButtons::kOk, plat::BoxIcon::kNone, false);
}

// A whole-file copy of the return-point file; false when the source cannot be read (or is larger
// than a return-point file can be) or the target written.
bool CopyWhole(const char* from, const char* to) {
  std::vector<uint8_t> bytes;
  return plat::ReadWholeFile(from, &bytes, kMagicDoorFileLimit) && plat::WriteWholeFile(to, bytes.data(), bytes.size());
}

}  // namespace

bool fnSaveSrb(int32_t slot, const uint16_t* thumbnail) {
  SrbHeader header{};
  std::memcpy(header.szSignature, "SRB", 4);
  header.nVersion = kSrbVersion;
  header.nUsed = 1;
  std::strcpy(header.szName, "DeduzAz");
  header.nSaveTime = static_cast<uint32_t>(plat::CurrentUnixTime());

  SrbThumbnail thumb;
  if (thumbnail) thumb.pixels.assign(thumbnail, thumbnail + kSrbThumbPixels);

  plat::MakeFolder("SAV\\");
  fnRemoveSaveLeftovers();  // what a save cut short left, the return point's copy's too
  char path[64];
  std::snprintf(path, sizeof path, "%sSAV%03d.SRB", "SAV\\", slot);
  const std::vector<uint8_t> file = fnBuildSrbFile(header, thumb);
  if (!plat::WriteWholeFile(path, file.data(), file.size())) {
    ShowBox("File Can't Create!", path);
    return false;
  }

  if (gMacroVars.anVars[kReturnPointVar] == 1) {
    char copy[64];
    std::snprintf(copy, sizeof copy, "MAP\\MagicDoor%03d.MAP", slot);
    if (!CopyWhole("MAP\\MagicDoor.map", copy)) ShowBox("File Error", "Warning");
  }
  return true;
}

bool fnLoadSrb(int32_t slot) {
  char path[64];
  std::snprintf(path, sizeof path, "Sav\\SAV%03d.SRB", slot);
  std::vector<uint8_t> bytes;
  // A save is exactly kSrbFileBytes long: a larger file is refused unread, and one of another size
  // is refused as one that cannot be read is, with the box.
  if (!plat::ReadWholeFile(path, &bytes, kSrbFileBytes) || bytes.size() != kSrbFileBytes) {
    ShowBox("File Load Error!", path);
    return false;
  }
  auto image = std::make_unique<SrbImage>();
  if (!fnParseSrbFile(bytes.data(), bytes.size(), image.get())) return false;

  fnSrbCardPartyHooks().Apply(image->cardParty.data(), image->cardParty.size());
  gMacroVars = image->macroVars;
  sGameConfig = image->config;
  // Saved characters come back only over the slots that are active now.
  for (int32_t s = 0; s < kNpcSlots; ++s) {
    if (gRpgNpcTable[s].bSlotUsed == 1) gRpgNpcTable[s] = image->npcs[s];
  }
  sGameConfigCopy = image->configCopy;
  std::memcpy(gRpgNpcTableCopy, image->npcsCopy, sizeof gRpgNpcTableCopy);

  if (gMacroVars.anVars[kReturnPointVar] == 1) {
    char copy[64];
    std::snprintf(copy, sizeof copy, "MAP\\MagicDoor%03d.MAP", slot);
    CopyWhole(copy, "MAP\\MagicDoor.map");
  }
  return true;
}
