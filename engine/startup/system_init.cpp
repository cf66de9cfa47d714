#include "engine/startup/system_init.h"

#include <cstring>

#include "engine/common/pixel_math.h"
#include "engine/image/agf_file.h"
#include "engine/movie/media_notice.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/sound/cd_audio.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/startup_hooks.h"
#include "engine/text/text.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/random.h"

AgfAnim sCursorAnim;

namespace {

constexpr char kCursorFile[] = "image\\interface\\MOUSE.AGF";

// With no disc the screen gets back what it showed before start-up began, and the player is told.
void ReportNoCdRom() {
  std::memcpy(gFrameBuffer, gBackupFrameBuffer, sizeof gFrameBuffer);
  // A beep belongs here (Beep(1, 1)); the platform layer has no beep, so none sounds.
  plat::ShowMessageBox(g_hWnd, "NO CD_ROM!", "ERR", plat::BoxButtons::kOk, plat::BoxIcon::kNone, false);
}

}  // namespace

void fnSetDefaultSettings() {
  SoundSettings.bCdMusicOn = 1;
  SoundSettings.bSoundOn = 1;
  SoundSettings.nCdMusic = -1;
  // The map geometry, the hint switch and the view start belong to the game.
  fnRunGameDefaultsHook();
}

int32_t fnSystemInit() {
  fnInitTintTables();
  fnInitSysColors();
  fnInitFixedPalettes();
  std::memcpy(gBackupFrameBuffer, gFrameBuffer, sizeof gBackupFrameBuffer);
  fnLoadFonts();
  // A missing or damaged cursor file leaves the animation without frames: no cursor shows.
  fnAgfOpen(kCursorFile, &sCursorAnim, 0);
  fnAgfNextFrame(&sCursorAnim, 1);
  fnSetDefaultTextColors();
  fnSetTextColor(0, gSysColors[kSysWhite]);
  fnSetDefaultSettings();
  fnInitSoundSettings();
  if (fnCdCommand(kCdOpOpen, 0) == 0) {
    SoundSettings.nCdTracks = fnCdCommand(kCdOpReadTracks, 0);
    // Track files that FFmpeg was to read are silent without it: the player is told.
    fnTellIfMediaOff();
  } else {
    ReportNoCdRom();
  }
  fnAddExitCallback(fnStopCdMusicAtExit);
  plat::SeedRandom(plat::MediaTime());
  fnStopCdMusic();
  SoundSettings.bCdMusicOn = 1;
  return 0;
}
