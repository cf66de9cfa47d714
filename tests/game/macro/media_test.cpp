// Music, sound effects, fades and movies on the engine's real channels and frame buffer; picture
// animations, markers and map animations through the host.
#include <algorithm>
#include <string>

#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/sound/sound_channels.h"
#include "game/game_state.h"
#include "game/macro/macro_vm.h"
#include "macro_world.h"

namespace macro_test {
namespace {

using Calls = std::vector<std::string>;

class MacroMediaTest : public MacroWorld {
 protected:
  void SetUp() override {
    MacroWorld::SetUp();
    bActive = 1;
    gMusicVolume = 100;
    gVoiceVolume = 100;
    SoundSettings.bSoundOn = 1;
    fnInitSoundSettings();
    ASSERT_EQ(fnInitDirectSound(), 1);
    WriteWav("music\\town.wav", wav_writer::ToneSpec(400));
    WriteWav("music\\field.wav", wav_writer::ToneSpec(400));
    WriteWav("wav\\hit.wav", wav_writer::ToneSpec(100));
  }
  void TearDown() override {
    fnReleaseSound();
    MacroWorld::TearDown();
  }
  static plat::SoundStatus Channel(int ch) { return plat::GetSoundStatus(lpSoundChannels.aBuffers[ch]); }
  // "-" empty, "P" playing once, "L" looping, "s" loaded and stopped, for channels 0..3.
  static std::string Channels() {
    std::string s;
    for (int ch = 0; ch < 4; ++ch) {
      const plat::SoundStatus st = Channel(ch);
      s += !st.exists ? '-' : !st.playing ? 's' : st.looping ? 'L' : 'P';
    }
    return s;
  }
};

TEST_F(MacroMediaTest, TheSameMusicAgainKeepsPlaying) {
  EXPECT_EQ(Run("proc 0\nmusic \"town\", 1\nret\n"), 1);
  EXPECT_EQ(Channels(), "---L");
  EXPECT_STREQ(sGameFlow.szMusicName, "music\\town.wav");
  const plat::SoundBuffer first = lpSoundChannels.aBuffers[3];
  EXPECT_EQ(Run("proc 0\nmusic \"town\", 0\nret\n"), 1);
  EXPECT_EQ(lpSoundChannels.aBuffers[3], first);
  EXPECT_EQ(Channels(), "---L");
  // Another name replaces it, once; "stop_music" releases the channel.
  EXPECT_EQ(Run("proc 0\nmusic \"field\", 0\nret\n"), 1);
  EXPECT_EQ(Channels(), "---P");
  EXPECT_STREQ(sGameFlow.szMusicName, "music\\field.wav");
  EXPECT_EQ(Run("proc 0\nstop_music\nret\n"), 1);
  EXPECT_EQ(Channels(), "----");
}

// The movie empties the music's name (a missing movie plays nothing), so the same music starts
// again afterwards.
TEST_F(MacroMediaTest, AfterAMovieTheSameMusicStartsAgain) {
  EXPECT_EQ(Run("proc 0\nmusic \"town\", 1\nstop_music\nmusic \"town\", 1\nret\n"), 1);
  EXPECT_EQ(Channels(), "----");
  EXPECT_EQ(Run("proc 0\nmovie \"intro\"\nmusic \"town\", 1\nret\n"), 1);
  EXPECT_EQ(Channels(), "---L");
  EXPECT_EQ(Run("proc 0\nstop_music\nmovie5d \"intro\"\nmusic \"town\", 0\nret\n"), 1);
  EXPECT_EQ(Channels(), "---P");
}

// Effects go to channels 1, 2, 0, 1, ...; the channel moves on even when the file is missing or
// the mode plays nothing.
TEST_F(MacroMediaTest, EffectsTakeTheChannelsInTurn) {
  struct Step {
    const char* source;
    const char* channels;
  } steps[] = {
      {"sound \"hit\", 0", "-P--"}, {"sound \"hit\", 1", "-PL-"}, {"sound \"none\", 0", "-PL-"},  // channel 0, no file
      {"sound \"hit\", 5", "-PL-"},  // channel 1, other modes play nothing
      {"sound \"hit\", 1", "-PL-"},  // channel 2 again
      {"sound \"hit\", 0", "PPL-"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.source);
    EXPECT_EQ(Run("proc 0\n" + std::string(s.source) + "\nret\n"), 1);
    EXPECT_EQ(Channels(), s.channels);
  }
  EXPECT_EQ(gMacroVm.nEffectChannel, 0);
  EXPECT_EQ(Run("proc 0\nmusic \"town\", 1\nstop_sounds\nret\n"), 1);
  EXPECT_EQ(Channels(), "---L");
}

TEST_F(MacroMediaTest, FadesFollowTheSwitchText) {
  struct Case {
    const char* text;
    uint16_t after;  // every pixel
  } cases[] = {
      {"off", 0},     {"OFF", 0},       {"0", 0},     {"on", 0x1234}, {"1", 0x1234},
      {"On", 0x1234}, {"offf", 0x1234}, {"", 0x1234}, {"2", 0x1234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, uint16_t{0x1234});
    EXPECT_EQ(Run("proc 0\nfade \"" + std::string(c.text) + "\"\nret\n"), 1);
    EXPECT_EQ(std::count(gFrameBuffer, gFrameBuffer + kScreenPixels, c.after), kScreenPixels);
  }
}

TEST_F(MacroMediaTest, AnimationsAndMarkersGoToTheOverlays) {
  const std::string name59(59, 'p');  // "ITC\" + 59 bytes + the zero fill 64
  EXPECT_EQ(Run("proc 0\nitc_anim 3, 100, \"door.agf\"\nitc_anim 20, 100, \"x\"\nitc_anim -1, 1, \"x\"\n"
                "itc_anim 19, 5, \"" +
                name59 + "\"\nitc_anim 0, 5, \"" + name59 +
                "p\"\nwait_anims\n"
                "marker \"star\", 12\nunmarker 12\nmap_anim \"fire\", 8, 100, 200, 1, 2\nunmap_anim \"fire\"\nret\n"),
            1);
  EXPECT_EQ(host.Take(), (Calls{"itc:3,100,door.agf", "itc:19,5," + name59, "line:NAME TOO LONG(" + name59 + "p)",
                                "wait_anims", "marker:movie\\npc_top_movie\\star,12", "unmarker:12",
                                "map_anim:movie\\map_movie\\fire,8,100,200,1,2", "unmap_anim:movie\\map_movie\\fire"}));
}

}  // namespace
}  // namespace macro_test
