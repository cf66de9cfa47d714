// Music, sound effects, fades, movies, picture animations, NPC markers and map animations.
#include <cstdio>
#include <cstring>

#include "engine/movie/movie_player.h"
#include "engine/raster/pixel_ops.h"
#include "engine/shell/display.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/file_checks.h"
#include "game/game_state.h"
#include "game/macro/macro_handlers.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_vm.h"
#include "game/map_overlays.h"

namespace {
// Effects rotate through channels 0 to 2 and fnOpStopEffects silences the same range, so both
// follow this constant.
constexpr int32_t kEffectChannels = 3;
// The longest fixed text added here is the 20 characters of the npc_top_movie folder; a folder
// beyond the 32 bytes of room would be cut by snprintf.
constexpr size_t kPathBytes = kMacroStringBytes + 32;  // any S operand with its folder and extension
}  // namespace

// The same music path again leaves the music playing.
int32_t fnOpMusic(uint8_t, const MacroArgs& a, int32_t*) {
  char path[kPathBytes];
  std::snprintf(path, sizeof path, "music\\%s.wav", a.s);
  // Only the path is compared, so a different n[0] with the same path changes nothing.
  if (std::strcmp(path, sGameFlow.szMusicName) != 0) {
    std::snprintf(sGameFlow.szMusicName, sizeof sGameFlow.szMusicName, "%s", path);
    fnPlayWav(path, a.n[0] != 0 ? 1 : 0, kMusicChannel, nullptr);
  }
  return kMacroGoOn;
}

int32_t fnOpStopMusic(uint8_t, const MacroArgs&, int32_t*) {
  fnSoundControl(kMusicChannel, 0);
  return kMacroGoOn;
}

// The channel advances even when the file is missing.
int32_t fnOpEffect(uint8_t, const MacroArgs& a, int32_t*) {
  char path[kPathBytes];
  std::snprintf(path, sizeof path, "wav\\%s.wav", a.s);
  // Goes 0, 1, 2, 0, so a new effect takes the channel used longest ago and leaves the other two
  // alone.
  gMacroVm.nEffectChannel = (gMacroVm.nEffectChannel + 1) % kEffectChannels;
  // fnCheckFile gives 0 for a file that is there. Unlike fnOpMusic, which turns a nonzero number
  // into 1, values other than 0 and 1 play nothing.
  if (fnCheckFile(path) == 0 && (a.n[0] == 0 || a.n[0] == 1)) fnPlayWav(path, a.n[0], gMacroVm.nEffectChannel, nullptr);
  return kMacroGoOn;
}

int32_t fnOpStopEffects(uint8_t, const MacroArgs&, int32_t*) {
  for (int32_t c = 0; c < kEffectChannels; ++c) fnSoundControl(c, 0);
  return kMacroGoOn;
}

int32_t fnOpFade(uint8_t, const MacroArgs& a, int32_t*) {
  const int32_t on = fnMacroSwitch(a.s);
  // A word that is neither on nor off gives -1 and leaves the screen as it is.
  if (on >= 0) fnFadeScreen(on, nullptr, gFrameBuffer);
  return kMacroGoOn;
}

int32_t fnOpMovie(uint8_t, const MacroArgs& a, int32_t*) {
  char path[kPathBytes];
  std::snprintf(path, sizeof path, "AVI\\%s.AVI", a.s);
  int32_t shown = 0;
  int32_t total = 0;
  fnPlayMovieFile(path, 0, 0, kScreenWidth, kScreenHeight, &shown, &total, 1);
  // Forgetting the name makes the next music instruction start its file even when the path is the
  // one used before the movie.
  sGameFlow.szMusicName[0] = 0;
  return kMacroGoOn;
}

// The path must fit the slot's 64-byte field.
int32_t fnOpItcAnim(uint8_t, const MacroArgs& a, int32_t*) {
  // A slot out of range is skipped and the script goes on, while a name that is too long returns
  // kMacroFailed.
  if (a.n[0] < 0 || a.n[0] >= kItcAnimSlots) return kMacroGoOn;
  char path[sizeof gItcAnims[0].szPath];
  // The path built here only tests the length; StartItcAnim receives the bare name.
  if (!fnMacroNameFits("ITC\\%s", a.s, path, sizeof path)) return kMacroFailed;
  fnMacroHost().StartItcAnim(a.n[0], a.n[1], a.s);
  return kMacroGoOn;
}

int32_t fnOpWaitAnims(uint8_t, const MacroArgs&, int32_t*) {
  fnMacroHost().WaitAnimations();
  return kMacroGoOn;
}

int32_t fnOpNpcMarker(uint8_t op, const MacroArgs& a, int32_t*) {
  // Removal goes by n[0] alone, so it returns before a path is built.
  if (op == 0x69) {
    fnMacroHost().RemoveNpcMarker(a.n[0]);
    return kMacroGoOn;
  }
  char path[kPathBytes];
  std::snprintf(path, sizeof path, "movie\\npc_top_movie\\%s", a.s);
  fnMacroHost().AddNpcMarker(path, a.n[0]);
  return kMacroGoOn;
}

int32_t fnOpMapAnim(uint8_t op, const MacroArgs& a, int32_t*) {
  char path[kPathBytes];
  std::snprintf(path, sizeof path, "movie\\map_movie\\%s", a.s);
  // Removal identifies the animation by its path, so both opcodes must build it the same way.
  if (op == 0x71)
    fnMacroHost().RemoveMapAnim(path);
  else
    fnMacroHost().AddMapAnim(path, a.n[0], a.n[1], a.n[2], a.n[3], a.n[4]);
  return kMacroGoOn;
}
