// The script's message boxes and its modal and sound events: the dialogue 802 in box 0 or 1 until
// a key or a mouse button, the movie 800 (an AVI from the AVI writer) with the music played again
// after it, and the music events 804 and 805.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/ui/label.h"
#include "brevant/ui/panel.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/movie.h"
#include "platform/sound.h"
#include "script_world.h"
#include "tools/avi/avi_writer.h"
#include "tools/image/agf_writer.h"
#include "tools/wav/wav_writer.h"

namespace {

constexpr char kPlace[] = "army 0,hero,1,1,2\nevent 1,1\n  do 600,,1,,,,\n";

class ScriptMediaTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    plat::headless::ResetSound();
    plat::headless::ResetMovies();
    ASSERT_EQ(fnInitDirectSound(), 0);
    g_nSlgMusicChannel = 3;
    g_nSlgMusicVolume = 80;
    ASSERT_TRUE(plat::MakeFolder("music"));
    PutBytes("music\\battle.wav", wav_writer::WriteWav(wav_writer::ToneSpec(500)).bytes);
    PutBytes("music\\calm.wav", wav_writer::WriteWav(wav_writer::ToneSpec(300)).bytes);
  }
  void TearDown() override {
    fnReleaseSound();
    if (lpDDSPrimary != nullptr) plat::ReleaseSurface(lpDDSPrimary);
    lpDDSPrimary = nullptr;
    lpDDSBack = nullptr;
    if (lpDD != nullptr) plat::ReleaseDisplay(lpDD);
    lpDD = nullptr;
    bNoDisplay = 1;
    plat::headless::ResetMovies();
    plat::headless::ResetSound();
    ScriptWorld::TearDown();
  }
  // The program's display, handed over: frames are presented on it.
  void UseDisplay() {
    lpDD = plat::CreateDisplay();
    ASSERT_NE(lpDD, nullptr);
    ASSERT_TRUE(plat::DisplaySetExclusive(lpDD, g_hMainWnd));
    ASSERT_TRUE(plat::DisplaySetMode(lpDD, 800, 600, 16));
    lpDDSPrimary = plat::DisplayCreateFlipChain(lpDD, true);
    ASSERT_NE(lpDDSPrimary, nullptr);
    lpDDSBack = plat::SurfaceBackBuffer(lpDDSPrimary);
    bNoDisplay = 0;
  }
  // A one-frame AGF picture of one colour, w x h, fully opaque.
  void PutPicture(const std::string& name, uint16_t w, uint16_t h, uint16_t colour) {
    const image_writers::AgfFrame frame = image_writers::MakeFrame(
        w, h, [&](int, int) { return colour; }, [](int, int) { return 31; });
    PutBytes(name, image_writers::WriteAgf({frame}).bytes);
  }
  static std::string Label(LPanel* box, int32_t child) {
    const LLabel* label = dynamic_cast<const LLabel*>(box->GetChild(child));
    return label == nullptr ? "(no label)" : label->GetText();
  }
  plat::SoundStatus Music() const { return plat::GetSoundStatus(lpSoundChannels.aBuffers[3]); }
  uint64_t Now() const { return plat::headless::ElapsedVirtualTime(); }
};

struct Place {
  int32_t x, y, w, h;
};
void ExpectAt(const LWidget* w, Place p) {
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetX(), p.x);
  EXPECT_EQ(w->GetY(), p.y);
  EXPECT_EQ(w->GetW(), p.w);
  EXPECT_EQ(w->GetH(), p.h);
}

TEST_F(ScriptMediaTest, TheMessageBoxesWithoutTheirPictures) {
  Start(kPlace);
  LPanel* box0 = Script().GetMessageBox(0);
  LPanel* box1 = Script().GetMessageBox(1);
  ASSERT_NE(box0, nullptr);
  ASSERT_NE(box1, nullptr);
  EXPECT_EQ(Script().GetMessageBox(2), nullptr);
  // Box 0 at (0, 415): the portrait 27 pixels above it, four lines at x 330, the mask at the
  // bottom (187 - 129 below the panel's top).
  ExpectAt(box0, {0, 415, 781, 187});
  ASSERT_EQ(box0->GetChildCount(), 6);
  ExpectAt(box0->GetChild(0), {30, 388, 200, 200});
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ExpectAt(box0->GetChild(1 + i), {330, 475 + 25 * i, 400, 20});
    const LLabel* label = dynamic_cast<const LLabel*>(box0->GetChild(1 + i));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "");
    EXPECT_EQ(label->GetAlignment(), 0);
    EXPECT_EQ(label->GetFontSize(), 16);
  }
  ExpectAt(box0->GetChild(5), {0, 473, 287, 129});
  // Box 1 at (50, 440): four lines at x 220.
  ExpectAt(box1, {50, 440, 709, 165});
  ASSERT_EQ(box1->GetChildCount(), 4);
  for (int32_t i = 0; i < 4; ++i) ExpectAt(box1->GetChild(i), {270, 480 + 25 * i, 400, 20});
}

TEST_F(ScriptMediaTest, TheMessageBoxesFitTheirPictures) {
  ASSERT_TRUE(plat::MakeFolder("image") && plat::MakeFolder("image\\interface"));
  PutPicture("image\\interface\\message_box0.agf", 700, 150, 0x001F);
  PutPicture("image\\interface\\message_box0_mask.agf", 100, 40, 0xF800);
  PutPicture("image\\interface\\message_box1.agf", 600, 120, 0x07E0);
  Start(kPlace);
  LPanel* box0 = Script().GetMessageBox(0);
  ExpectAt(box0, {0, 415, 700, 150});
  ASSERT_NE(box0->GetImage(), nullptr);
  // The mask fitted to its picture and set at the panel's bottom: 415 + 150 - 40.
  ExpectAt(box0->GetChild(5), {0, 525, 100, 40});
  ASSERT_NE(box0->GetChild(5)->GetImage(), nullptr);
  ExpectAt(Script().GetMessageBox(1), {50, 440, 600, 120});
}

TEST_F(ScriptMediaTest, ADialogueWithAPortraitUsesBoxZeroUntilAKey) {
  ASSERT_TRUE(plat::MakeFolder("image") && plat::MakeFolder("image\\effigy"));
  PutPicture("image\\effigy\\hero_face.agf", 50, 60, 0xFFE0);
  UseDisplay();
  Start(kPlace);
  Input("at 200 key down 0x1C\nat 300 key up 0x1C\n");
  const uint64_t start = Now();
  const uint64_t frames = plat::headless::PresentedFrameCount();
  EXPECT_TRUE(Run(802, {"hero_face", Gb("山贼守着山口。"), "two", "", "four"}));
  // Ended within a frame of the press, one frame presented every 30 ms.
  EXPECT_GE(Now() - start, 200u);
  EXPECT_LT(Now() - start, 240u);
  const uint64_t presented = plat::headless::PresentedFrameCount() - frames;
  EXPECT_GE(presented, 200u / 30);
  EXPECT_LE(presented, 240u / 30 + 1);
  LPanel* box0 = Script().GetMessageBox(0);
  const AgfFrameView* portrait = box0->GetChild(0)->GetImage();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->nWidth, 50);
  EXPECT_EQ(Label(box0, 1), Gb("山贼守着山口。"));
  EXPECT_EQ(Label(box0, 2), "two");
  EXPECT_EQ(Label(box0, 3), "");
  EXPECT_EQ(Label(box0, 4), "four");
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Label(Script().GetMessageBox(1), i), "");
  // The key is used up; the input is clear afterwards.
  EXPECT_EQ(fnAnyKeyDown(), 1);
  EXPECT_EQ(MouseEventQueue.nCount, 0);
}

TEST_F(ScriptMediaTest, ADialogueWithoutAPortraitUsesBoxOneUntilAMouseButton) {
  Start(kPlace);
  Input("at 150 mouse left down 10 10\nat 400 mouse left up 10 10\n");
  const uint64_t start = Now();
  EXPECT_TRUE(Run(802, {"", "one", "two", "three", "four"}));
  // Ended by the press, returned once the button was let go.
  EXPECT_GE(Now() - start, 400u);
  EXPECT_EQ(nMouseButtons, 0u);
  LPanel* box1 = Script().GetMessageBox(1);
  EXPECT_EQ(Label(box1, 0), "one");
  EXPECT_EQ(Label(box1, 3), "four");
  EXPECT_EQ(Label(Script().GetMessageBox(0), 1), "");
  // The box keeps its texts for the next dialogue; a missing portrait loads nothing.
  Input("at 100 key down 0x39\nat 200 key up 0x39\n");
  EXPECT_TRUE(Run(802, {"nobody_face", "", "", "", ""}));
  EXPECT_EQ(Label(box1, 0), "one");
  EXPECT_EQ(Script().GetMessageBox(0)->GetChild(0)->GetImage(), nullptr);
}

TEST_F(ScriptMediaTest, AButtonHeldWhenTheDialogueStartsIsWaitedOutFirst) {
  Start(kPlace);
  Input("at 0 mouse left down 5 5\nat 120 mouse left up 5 5\nat 500 key down 0x39\nat 600 key up 0x39\n");
  for (int i = 0; i < 50 && nMouseButtons == 0; ++i) fnFrameTick();
  ASSERT_NE(nMouseButtons, 0u);
  const uint64_t start = Now();
  EXPECT_TRUE(Run(802, {"", "a", "", "", ""}));
  // Not ended by the button held at the start: by the key at 500.
  EXPECT_GE(Now() - start, 450u);
}

TEST_F(ScriptMediaTest, TheMusicEvents) {
  Start(kPlace);
  EXPECT_TRUE(Run(804, {""}));
  EXPECT_EQ(lpSoundChannels.aBuffers[3], 0u);
  EXPECT_STREQ(g_szSlgMusicName, "");
  EXPECT_TRUE(Run(804, {"music\\battle.wav"}));
  EXPECT_TRUE(Music().playing);
  EXPECT_TRUE(Music().looping);
  EXPECT_STREQ(g_szSlgMusicName, "music\\battle.wav");
  // A missing file plays nothing and the event succeeds.
  EXPECT_TRUE(Run(804, {"music\\none.wav"}));
  EXPECT_STREQ(g_szSlgMusicName, "music\\battle.wav");
  EXPECT_TRUE(Run(805));
  EXPECT_EQ(lpSoundChannels.aBuffers[3], 0u);
}

TEST_F(ScriptMediaTest, AMovieIsPlayedAndTheMusicThatWasPlayingPlaysAgain) {
  UseDisplay();
  // Eight flat frames at 10 a second, the last one blue.
  const std::vector<avi_writer::Rgb> colours = {{255, 0, 0},   {0, 255, 0},     {255, 255, 0}, {0, 255, 255},
                                                {255, 0, 255}, {255, 255, 255}, {128, 64, 32}, {0, 0, 255}};
  avi_writer::AviSpec spec;
  spec.streams.push_back(avi_writer::Video(avi_writer::FlatVideo(64, 48, 24, 10, colours)));
  ASSERT_TRUE(plat::MakeFolder("avi"));
  PutBytes("avi\\intro.avi", avi_writer::WriteAvi(spec).bytes);
  Start(kPlace);
  ASSERT_TRUE(Run(804, {"music\\calm.wav"}));
  const plat::SoundBuffer before = lpSoundChannels.aBuffers[3];
  const uint64_t start = Now();
  EXPECT_TRUE(Run(800, {"avi\\intro.avi", "100", "60", "320", "240"}));
  // The movie's 800 ms, drawn into its rectangle on the primary surface.
  EXPECT_GE(Now() - start, 800u);
  plat::LockedSurface s;
  ASSERT_TRUE(plat::SurfaceLock(lpDDSPrimary, &s));
  const uint16_t inside = s.pixels[150 * (s.pitch / 2) + 200];
  const uint16_t outside = s.pixels[450 * (s.pitch / 2) + 600];
  plat::SurfaceUnlock(lpDDSPrimary);
  EXPECT_EQ(inside, 0x001F);
  EXPECT_EQ(outside, 0u);
  // The sound device went away for the movie and came back; the music plays again by its name.
  EXPECT_EQ(plat::headless::SoundDeviceCount(), 1);
  EXPECT_NE(lpSoundChannels.aBuffers[3], 0u);
  EXPECT_NE(lpSoundChannels.aBuffers[3], before);
  EXPECT_TRUE(Music().playing);
  EXPECT_TRUE(Music().looping);
  EXPECT_STREQ(g_szSlgMusicName, "music\\calm.wav");
}

}  // namespace
