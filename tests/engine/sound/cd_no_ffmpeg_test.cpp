// CD music on a machine without FFmpeg (the headless fault "ffmpeg-load" has the loader ask for
// libavcodec by a name no library has), with a disc of WAV tracks: the start-up reads the disc's
// table from the tracks' headers, needing no FFmpeg and telling nothing; the first track asked for
// plays silence for its length, and the player is told once, in the box that names the library.
// FFmpeg is loaded once a process, so this is a program of its own.
#include "engine/movie/media_notice.h"
#include "engine/shell/app_shell.h"
#include "engine/sound/cd_audio.h"
#include "tests/platform/sound/sound_test_support.h"

namespace {

TEST(CdWithoutFfmpeg, TheTrackAskedForIsSilentAndThePlayerIsToldOnce) {
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  plat::headless::ResetSound();
  plat::headless::InjectFault(plat::headless::Fault::kFfmpegLoad);
  char pattern[] = "/tmp/gorsin-cd-no-ffmpeg-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  plat::SetDataFolder(made);
  wav_writer::WavSpec spec;
  spec.bitsPerSample = 8;
  spec.sampleRate = 8000;
  spec.samples = wav_writer::Constant(1, 8, 0x90, 8000 / 5);  // 200 ms
  const auto bytes = wav_writer::WriteWav(spec).bytes;
  ASSERT_TRUE(plat::MakeFolder("cdaudio"));
  for (const char* name : {"cdaudio\\track02.wav", "cdaudio\\track03.wav"}) {
    ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size()));
  }
  SoundSettings.bCdMusicOn = 1;
  ASSERT_EQ(fnCdCommand(kCdOpOpen, 0), 0);
  SoundSettings.nCdTracks = fnCdCommand(kCdOpReadTracks, 0);
  ASSERT_EQ(SoundSettings.nCdTracks, 3);
  EXPECT_EQ(sCdTrackTable.aLengths[1].wFrame, 15);  // 200 ms, from the header
  EXPECT_FALSE(fnTellIfMediaOff()) << "FFmpeg is not needed yet";
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());

  fnPlayCdTrack(0, 1);
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::headless::MessageBoxes()[0].caption, kMediaOffCaption);
  EXPECT_NE(plat::headless::MessageBoxes()[0].text.find("libavcodec.so."), std::string::npos);
  // The track plays as silence for its length, and the disc stays open.
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), -1);
  plat::headless::CaptureSoundOutput(true);
  plat::headless::TakeSoundOutput();
  plat::headless::AdvanceClock(150);
  EXPECT_TRUE(sound_test::AllZero(plat::headless::TakeSoundOutput()));
  plat::headless::AdvanceClock(50);
  EXPECT_EQ(fnCdCommand(kCdOpStatus, 0), 0);
  fnPlayCdTrack(1, 1);
  EXPECT_EQ(fnCdCommand(kCdOpIsOpen, 0), 0);
  EXPECT_EQ(plat::headless::MessageBoxes().size(), 1u) << "told once";
  fnCdClose();
  std::error_code ec;
  std::filesystem::remove_all(made, ec);
}

}  // namespace
