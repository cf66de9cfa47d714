// The battle's music and effects: the music looping on channel 3 at the music volume with its name
// kept, the effects turning through channels 0, 1 and 2 at the effect volume, and the refusals.
#include "brevant/engine/music_effects.h"

#include <string>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "tests/platform/sound/sound_test_support.h"

namespace {

class SlgMusicTest : public sound_test::HeadlessSound {
 protected:
  void SetUp() override {
    HeadlessSound::SetUp();
    bAppPaused = 0;
    g_nSlgMusicChannel = 3;
    g_nSlgEffectNext = 0;
    g_nSlgMusicVolume = 80;
    g_nSlgSoundVolume = 50;
    g_szSlgMusicName[0] = '\0';
    ASSERT_EQ(fnInitDirectSound(), 0);
    WriteWav("music\\battle.wav", wav_writer::ToneSpec(500));
    WriteWav("wav\\hit.wav", wav_writer::ToneSpec(100));
  }
  void TearDown() override {
    fnReleaseSound();
    HeadlessSound::TearDown();
  }
  plat::SoundBuffer Slot(int ch) { return lpSoundChannels.aBuffers[ch]; }
  plat::SoundStatus Channel(int ch) { return plat::GetSoundStatus(Slot(ch)); }
};

TEST_F(SlgMusicTest, MusicLoopsOnChannelThreeAtTheMusicVolume) {
  ASSERT_TRUE(fnSlgPlayMusic("music\\battle.wav"));
  EXPECT_TRUE(Channel(3).playing);
  EXPECT_TRUE(Channel(3).looping);
  EXPECT_EQ(plat::SoundVolume(Slot(3)), -600);  // 80: (80 x 3 - 300) x 10
  EXPECT_STREQ(g_szSlgMusicName, "music\\battle.wav");
  plat::headless::AdvanceClock(1200);
  EXPECT_TRUE(Channel(3).playing);
  // Missing, damaged or refused while paused: false, and the name of the music before stays.
  EXPECT_FALSE(fnSlgPlayMusic("music\\none.wav"));
  EXPECT_TRUE(Channel(3).playing);
  Write("music\\bad.wav", wav_writer::DamagedWav(wav_writer::WavDamage::kDataShort).bytes);
  EXPECT_FALSE(fnSlgPlayMusic("music\\bad.wav"));
  EXPECT_EQ(Slot(3), 0u);
  bAppPaused = 1;
  EXPECT_FALSE(fnSlgPlayMusic("music\\battle.wav"));
  bAppPaused = 0;
  EXPECT_STREQ(g_szSlgMusicName, "music\\battle.wav");
  // Stopped: the channel is released.
  ASSERT_TRUE(fnSlgPlayMusic("music\\battle.wav"));
  EXPECT_TRUE(fnSlgStopMusic());
  EXPECT_EQ(Slot(3), 0u);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 0);
}

TEST_F(SlgMusicTest, ANameLongerThanItsFieldIsCut) {
  const std::string folder(200, 'a');
  const std::string name = "music\\" + folder + "\\" + std::string(100, 'b') + ".wav";
  WriteWav(name, wav_writer::ToneSpec(100));
  ASSERT_TRUE(fnSlgPlayMusic(name.c_str()));
  EXPECT_EQ(std::string(g_szSlgMusicName), name.substr(0, kSlgMusicNameBytes - 1));
}

TEST_F(SlgMusicTest, EffectsTurnThroughTheirThreeChannels) {
  ASSERT_TRUE(fnSlgPlayMusic("music\\battle.wav"));
  struct Step {
    const char* file;
    int32_t ch;
    int32_t sound;  // g_nSlgSoundVolume for the call
    bool result;
    int32_t played;    // the channel it played on, -1 for none
    int32_t nextTurn;  // g_nSlgEffectNext afterwards
  } steps[] = {
      {"wav\\hit.wav", 0, 50, true, 0, 1},    {"wav\\hit.wav", 0, 100, true, 1, 2},
      {"wav\\hit.wav", 0, 20, true, 2, 0},    {"wav\\hit.wav", 0, 0, true, 0, 1},
      {"wav\\hit.wav", 3, 50, false, -1, 1},   // the music channel: refused, the turn kept
      {"wav\\none.wav", 0, 50, false, -1, 2},  // a missing file: the turn passes on
      {"wav\\hit.wav", 1, 80, true, 2, 0},     // any other channel argument plays in turn
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.file) + " " + std::to_string(s.ch) + " turn " + std::to_string(g_nSlgEffectNext));
    g_nSlgSoundVolume = s.sound;
    const plat::SoundBuffer before[3] = {Slot(0), Slot(1), Slot(2)};
    EXPECT_EQ(fnSlgPlayEffect(s.file, s.ch), s.result);
    EXPECT_EQ(g_nSlgEffectNext, s.nextTurn);
    for (int ch = 0; ch < 3; ++ch) {
      if (ch == s.played) {
        EXPECT_NE(Slot(ch), before[ch]);
        EXPECT_TRUE(Channel(ch).playing);
        EXPECT_FALSE(Channel(ch).looping);
        EXPECT_EQ(plat::SoundVolume(Slot(ch)), (s.sound * 3 - 300) * 10);
      } else if (s.file[4] != 'n') {
        EXPECT_EQ(Slot(ch), before[ch]) << ch;
      }
    }
    // The music plays on at its own volume.
    EXPECT_TRUE(Channel(3).playing);
    EXPECT_EQ(plat::SoundVolume(Slot(3)), -600);
  }
  // Paused: not a refusal, so the turn passes on.
  bAppPaused = 1;
  EXPECT_FALSE(fnSlgPlayEffect("wav\\hit.wav", 0));
  EXPECT_EQ(g_nSlgEffectNext, 1);
  bAppPaused = 0;
  // Stopping the effects releases 0, 1 and 2; the music plays on.
  EXPECT_TRUE(fnSlgStopEffects());
  for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(Slot(ch), 0u) << ch;
  EXPECT_TRUE(Channel(3).playing);
  EXPECT_EQ(plat::headless::SoundBufferCount(), 1);
}

}  // namespace
