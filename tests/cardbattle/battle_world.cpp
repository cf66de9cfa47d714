/*
 * Gives card battle tests a headless game to run in. SetUp makes a temporary data folder, brings
 * up window, display, fonts, a virtual CD and a two-member party in that order, and hooks battle
 * sounds into a process-wide list. A test then writes its assets, loads a mouse script or sets the
 * mouse globals, and starts a battle. Much of this state is global and outlives a test, so SetUp
 * resets it by hand and TearDown unhooks, closes and deletes.
 */
#include "tests/cardbattle/battle_world.h"

#include <stdlib.h>

#include <filesystem>

#include "cardbattle/battle_loop.h"
#include "cardbattle/gains.h"
#include "engine/input/keyboard.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/sound/cd_audio.h"
#include "engine/startup/debug_output.h"
#include "engine/text/text.h"
#include "game/game_state.h"
#include "game/map_defaults.h"
#include "gorsin/program_hooks.h"
#include "platform/backend.h"
#include "platform/cdaudio.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/window.h"
#include "tests/engine/raster/pixel_layout.h"
#include "tools/font/font_builder.h"

namespace battle_test {

// The sound hook is a lambda without captures, so it reaches its list through this function; the
// list lasts from test to test until cleared.
std::vector<PlayedSound>& Sounds() {
  static std::vector<PlayedSound> sounds;
  return sounds;
}

bool Played(const std::string& file, int32_t channel) {
  for (const PlayedSound& s : Sounds()) {
    if (s.file == file && s.channel == channel) return true;
  }
  return false;
}

// Each event ends in a newline, so clicks can be joined into one script. Click(100, 5, 6, "left")
// moves and presses at 100 and releases at 180.
std::string Click(int64_t at, int32_t x, int32_t y, const char* button) {
  const std::string place = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  return "at " + std::to_string(at) + " mouse move" + place + "at " + std::to_string(at) + " mouse " + button +
         " down" + place + "at " + std::to_string(at + 80) + " mouse " + button + " up" + place;
}

// An icon placed at (10, 100) is clicked at (15, 33).
std::string IconClick(int64_t at, int32_t i) {
  const card_assets::Place p = card_assets::IconPlace(i);
  return Click(at, p.x + 5, p.y - 72 + 5);
}

void BattleWorld::SetUp() {
  plat::UseBackend(plat::BackendKind::kHeadless);
  // mkdtemp fills in the X's in place, so this must be a writable array.
  char pattern[] = "/tmp/gorsin-card-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  folder_ = made;
  plat::SetDataFolder(folder_);
  setenv("GORSIN_INSTANCE_DIR", folder_.c_str(), 1);
  plat::headless::Reset();
  fnInstallProgramHooks();
  g_hWnd = 0;
  ASSERT_TRUE(fnRegisterWndClass(0));
  ASSERT_TRUE(fnCreateMainWnd(0));
  ASSERT_TRUE(fnInitDirectDraw(nullptr));
  ASSERT_TRUE(StorePixelFormatData());
  test_pixels::UseLayout(false);
  ASSERT_TRUE(
      plat::StartTimer(g_hWnd, 1, 5, [](plat::WindowId, uint32_t, uint32_t, uint32_t) { ++TickCounters.nTimer1; }));
  fnClearKeys();
  nMouseButtons = 0;
  nMouseX = nMouseY = 0;
  TickCounters = TickCounterSet{};
  gDebugOutput = CDebugOutput{};
  sGameConfig = GameConfig{};
  gHintsOn = 1;
  std::string error;
  ASSERT_TRUE(font_builder::WriteFonts(font_builder::SyntheticFonts(), &error)) << error;
  fnInitSysColors();
  fnInitFixedPalettes();
  ASSERT_EQ(fnLoadFonts(), 0);
  fnSetDefaultTextColors();
  // The disc goes in before fnCdOpen, so that the track count read below is taken from it.
  plat::headless::UseVirtualCdDisc(std::vector<uint32_t>(20, 60000));
  SoundSettings.bCdMusicOn = 1;
  SoundSettings.bSoundOn = 1;
  fnCdOpen();
  SoundSettings.nCdTracks = fnCdReadTracks();
  SoundSettings.nCdMusic = -1;
  fnInitCardParty();
  sCardParty.bPresent[0] = sCardParty.bPresent[1] = 1;
  sCardParty.nBattleOrder[0] = 0;
  sCardParty.nBattleOrder[1] = 1;
  fnClearGainedItems();
  plat::SeedRandom(1);
  Sounds().clear();
  fnSetBattleSoundHook([](const char* file, int32_t, int32_t channel) { Sounds().push_back({file, channel}); });
}

void BattleWorld::TearDown() {
  // Unhooked first, so nothing played while the battle ends is recorded.
  fnSetBattleSoundHook(nullptr);
  fnEndCardBattle();
  fnCdClose();
  plat::headless::UseVirtualCdDisc({});
  fnReleaseDirectDraw();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

// A failed ASSERT returns from this helper only; the calling test runs on unless it checks for the
// failure.
void BattleWorld::Assets(const card_assets::Options& options) {
  std::string error;
  ASSERT_TRUE(card_assets::Write(options, &error)) << error;
}

void BattleWorld::Put(const std::string& name, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
}

// With the clock at 1000, "at 50 mouse move 1 2" is loaded as "at 1050 mouse move 1 2"; lines not
// starting with "at " pass unchanged.
void BattleWorld::Script(const std::string& events) {
  // Times are counted from now (an earlier test may have moved the virtual clock on); the cursor
  // starts in the middle, whatever an earlier test left.
  const uint64_t base = plat::headless::ElapsedVirtualTime();
  std::string text = "gorsin-input 1\nat " + std::to_string(base) + " mouse move 400 300\n";
  size_t at = 0;
  while (at < events.size()) {
    size_t end = events.find('\n', at);
    if (end == std::string::npos) end = events.size();
    std::string line = events.substr(at, end - at);
    if (line.rfind("at ", 0) == 0) {
      // The search starts past "at ", so it finds the space that ends the time.
      const size_t space = line.find(' ', 3);
      line = "at " + std::to_string(base + std::stoull(line.substr(3, space - 3))) + line.substr(space);
    }
    text += line + "\n";
    at = end + 1;
  }
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript(text, &error)) << error;
}

void BattleWorld::Mouse(int32_t x, int32_t y, uint32_t buttons) {
  nMouseX = x;
  nMouseY = y;
  nMouseButtons = buttons;
}

// Sounds from the setup itself are dropped, so Played sees only what follows.
void BattleWorld::SetUpBattle(int32_t row) {
  fnSetupCardBattle(1, row, 1);
  Sounds().clear();
}

}  // namespace battle_test
