// The top-level state machine: main menu, game start (new or loaded), the script starts and map
// stays of a game, and the ending movie of a won game.
#include <cstdio>
#include <cstring>

#include "engine/movie/movie_player.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "engine/startup/messages.h"
#include "engine/startup/system_init.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_vm.h"
#include "game/map_loop.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "game/save/text_save.h"
#include "game/script_start.h"
#include "game/system_keys.h"
#include "menu/menu_canvas.h"
#include "menu/menu_codes.h"
#include "menu/menu_system.h"
#include "platform/random.h"

namespace {

constexpr const char* kMusicKnob = "RPG_MENU:=:MM8_TABLE:=:MUSIC:=:DRAG_OCX";
constexpr const char* kSoundKnob = "RPG_MENU:=:MM8_TABLE:=:SOUND:=:DRAG_OCX";
constexpr int32_t kFullVolume = 100;

void SendCommand(const char* path, int32_t cmd, const char* text) {
  char arg[kMenuNumberTextSize] = {};
  std::snprintf(arg, sizeof arg, "%s", text);
  gMenuSystem.Command(path, cmd, arg);
}

// The slider knob of a volume stands at volume x 11 / 10.
void SetVolumeKnob(const char* knob, int32_t volume) {
  char x[kMenuNumberTextSize];
  std::snprintf(x, sizeof x, "%d", volume * 11 / 10);
  SendCommand(knob, menu_cmd::kSetX, x);
}

void RunMainMenuFrame() {
  fnFrameTick();
  fnMarkTime();
  gMenuSystem.Draw();
  fnDrawCursorAndDebug();
  fnPresentFrame(gFrameBuffer);
  gMenuCanvas.Clear();
  fnWaitSinceMark(kFrameMs);
}

void LeaveMapStay() {
  fnFreeRpgMap();
  fnResetNpcTable();
}

void PlayEndingMovie() {
  char file[kPropertyTextSize];
  if (system_keys::SwitchOn(system_keys::kEndingMovie.switchKey) &&
      system_keys::ReadText(system_keys::kEndingMovie.fileKey, file)) {
    int32_t shown = 0;
    int32_t total = 0;
    fnPlayMovieFile(file, 0, 0, kScreenWidth, kScreenHeight, &shown, &total, 1);
  }
}

constexpr const char* kBattleNewGameFailed = "slg new game false!";
constexpr const char* kLoadGameFailed = "Load Game Error!";

}  // namespace

bool fnInitMainMenu() {
  sGameFlow.bRunning = 1;
  sGameFlow.bInGame = 0;
  sGameFlow.bLeaveMap = 1;
  sGameFlow.bScriptBusy = 0;
  sGameFlow.bTalkDone = 0;
  sGameFlow.bMenuOnly = 0;
  sGameFlow.bLoadRequested = 0;
  sGameFlow.nLoadSlot = 0;
  SendCommand(kMainMenu, menu_cmd::kShow, "");
  // A battle party that cannot be built is said here; the new game asks again and refuses.
  if (!fnRunBattleNewGameHook()) gDebugOutput.Log(kBattleNewGameFailed, kFromProgram);
  return true;
}

bool fnStartNewGame() {
  char picture[64];
  std::snprintf(picture, sizeof picture, kLoadingPictureFormat, plat::Random() % kLoadingPictures);
  gMenuCanvas.DrawImage(0, 0, picture);
  fnPresentFrame(gFrameBuffer);

  gMapCamera.nFollowNpc = 0;  // the camera follows the leader again
  fnClearPendingTalk();
  sGameFlow.szMusicName[0] = '\0';
  fnSoundControl(kMusicChannel, 0);

  sGameFlow.bInGame = 1;
  sGameFlow.bLeaveMap = 0;
  sGameFlow.bScriptBusy = 0;
  sGameFlow.bTalkDone = 0;
  sGameFlow.bMenuOnly = 0;

  gMusicVolume = kFullVolume;
  SetVolumeKnob(kMusicKnob, gMusicVolume);
  gVoiceVolume = kFullVolume;
  SetVolumeKnob(kSoundKnob, gVoiceVolume);

  fnMacroHost().LoadShops("shop.ini");
  if (!fnRunBattleNewGameHook()) {
    // Without the battle library's party there is no game to play (its log said why): the main
    // menu again.
    gDebugOutput.Log(kBattleNewGameFailed, kFromProgram);
    fnShowMessageBox(kBattleNewGameFailed, 1);
    sGameFlow.bInGame = 0;
    sGameFlow.bLeaveMap = 1;
    SendCommand(kMainMenu, menu_cmd::kShow, "");
    return false;
  }

  std::memset(&gMacroVars, 0, sizeof gMacroVars);
  std::snprintf(gMacroVars.szCurrentFile, sizeof gMacroVars.szCurrentFile, "%s", kFirstMacroFile);
  std::memcpy(gMacroVars.szPreviousFile, gMacroVars.szCurrentFile, sizeof gMacroVars.szPreviousFile);

  // The party is the leader alone; the card party starts as it does in every new game.
  MacroHost& host = fnMacroHost();
  host.InitCardParty();
  for (int32_t member = 1; member <= 6; ++member) host.RosterRemove(member);
  host.RosterRemove(0);
  host.RosterAdd(0);
  return true;
}

bool fnRunGame() {
  fnInitMainMenu();
  while (sGameFlow.bRunning) {
    RunMainMenuFrame();
    if (sGameFlow.bInGame || sGameFlow.bLoadRequested) {
      LeaveMapStay();
      if (sGameFlow.bLoadRequested) {
        if (!fnLoadGame(sGameFlow.nLoadSlot)) {
          // A failed load changed nothing (the debug log says why): the player is told, and the
          // main menu shows again.
          fnShowMessageBox(kLoadGameFailed, 1);
          sGameFlow.bLoadRequested = 0;
          sGameFlow.bInGame = 0;
          SendCommand(kMainMenu, menu_cmd::kShow, "");
        }
      } else {
        fnStartNewGame();
      }
      while (sGameFlow.bInGame) {
        fnStartScript();
        if (!sGameFlow.bLeaveMap) fnRunRpgMapLoop();
        LeaveMapStay();
      }
    }
    if (sGameFlow.bGameWon) {
      sGameFlow.bGameWon = 0;
      PlayEndingMovie();
      SendCommand(kMainMenu, menu_cmd::kShow, "");
    }
  }
  return true;
}
