// CD tracks as outside input that streams: a track is read as it plays (what the file holds past
// the first seconds when play starts is what is heard), a track of thirty minutes plays and seeks,
// a header that claims a great length allocates nothing by it, a file that is not of its kind opens
// nothing else, a long tail after a WAV file's data does not hold the open, and a track that
// cannot be played keeps its place as silence while the others play.
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "tests/platform/sound/sound_test_support.h"

namespace {

namespace fs = std::filesystem;
using sound_test::AllZero;

constexpr uint32_t kRate = 44100;  // the output's rate, so that the output's frames are the track's
constexpr uint32_t kBlock = 4;     // 16-bit stereo
constexpr size_t kHeader = 44;     // the writer's header: RIFF, "fmt " and "data" chunk heads
constexpr int16_t kFirst = 0x1234;
constexpr int16_t kSecond = -0x2345;

// Overwrites frames from `frame` on of a 16-bit stereo WAV file written by the writer, in place.
void OverwriteFrames(const std::string& path, uint64_t frame, int16_t level, uint32_t frames) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  ASSERT_TRUE(f.good()) << path;
  f.seekp(static_cast<std::streamoff>(kHeader + frame * kBlock));
  const std::vector<uint8_t> bytes = wav_writer::Constant(2, 16, level, frames);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(f.good());
}

// Resident memory of the process in bytes.
uint64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class CdStreamTest : public sound_test::HeadlessSound {
 protected:
  std::string TrackPath(int n, const char* extension = "wav") {
    char name[32];
    std::snprintf(name, sizeof name, "cdaudio/track%02d.%s", n, extension);
    return folder_ + "/" + name;
  }
  // Track `n`: a WAV file of `frames` frames at 44100 Hz, its first second at kFirst.
  std::string LongTrack(int n, uint64_t frames) {
    char name[32];
    std::snprintf(name, sizeof name, "cdaudio\\track%02d.wav", n);
    return WriteLongWav(name, frames, kFirst);
  }
  plat::CdMode Mode(plat::CdDevice d) {
    plat::CdMode mode = plat::CdMode::kPlaying;
    EXPECT_TRUE(plat::GetCdMode(d, &mode));
    return mode;
  }
  static uint64_t DiscFrames(const plat::CdLength& l) {
    return (static_cast<uint64_t>(l.minute) * 60 + l.second) * plat::kCdFramesPerSecond + l.frame;
  }
};

TEST_F(CdStreamTest, ATrackIsReadAsItPlaysNotWhenPlayStarts) {
  const std::string path = LongTrack(2, 10 * kRate);
  OverwriteFrames(path, kRate, kFirst, 9 * kRate);
  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 0}, {2, 0, 10, 0}));
  std::vector<int16_t> start = Listen(100);
  ASSERT_FALSE(start.empty());
  EXPECT_EQ(start.front(), kFirst);
  EXPECT_EQ(start.back(), kFirst);
  // The file changes from its third second on while the track plays its first tenth of a second:
  // a player that had decoded the range when play started would play the old sound.
  OverwriteFrames(path, 2 * kRate, kSecond, 8 * kRate);
  std::vector<int16_t> rest = Listen(3000);  // 0.1 s to 3.1 s
  auto at = [&](double seconds) { return rest[2 * static_cast<size_t>((seconds - 0.1) * kRate)]; };
  EXPECT_EQ(at(1.0), kFirst);
  EXPECT_EQ(at(1.99), kFirst);
  EXPECT_EQ(at(2.01), kSecond);
  EXPECT_EQ(at(3.0), kSecond);
  EXPECT_EQ(Mode(d), plat::CdMode::kPlaying);
}

TEST_F(CdStreamTest, AThirtyMinuteTrackPlaysToItsEndAndARangeInsideItSeeks) {
  constexpr uint64_t kMinutes = 30;
  const uint64_t frames = kMinutes * 60 * kRate;  // 317.5 MB of data, past the largest sound buffer
  ASSERT_GT(frames * kBlock, plat::kSoundMaxBufferBytes);
  const std::string path = LongTrack(2, frames);
  OverwriteFrames(path, frames - kRate, kSecond, kRate);  // its last second
  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  plat::CdLength length;
  ASSERT_TRUE(plat::CdTrackLength(d, 2, &length));
  EXPECT_EQ(length.minute, kMinutes);
  EXPECT_EQ(length.second + length.frame, 0u);
  // The whole track: its start, then (nobody listening) to a second before its end, then its end.
  ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 0}, {2, 30, 0, 0}));
  EXPECT_EQ(Listen(100).back(), kFirst);
  plat::headless::AdvanceClock(static_cast<uint32_t>(kMinutes * 60 * 1000 - 1500));
  EXPECT_EQ(Mode(d), plat::CdMode::kPlaying);
  std::vector<int16_t> end = Listen(1399);       // 29:58.6 to 29:59.999
  EXPECT_EQ(end[2 * (kRate / 4)], 0);            // 29:58.85, in the silent middle
  EXPECT_EQ(end[2 * (kRate * 3 / 4)], kSecond);  // 29:59.35
  EXPECT_EQ(end.back(), kSecond);
  EXPECT_EQ(Mode(d), plat::CdMode::kPlaying);
  plat::headless::AdvanceClock(1);
  EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
  // A range starting a second before the end: heard at once.
  ASSERT_TRUE(plat::PlayCd(d, {2, 29, 59, 0}, {2, 30, 0, 0}));
  std::vector<int16_t> last = Listen(999);
  EXPECT_EQ(last.front(), kSecond);
  EXPECT_EQ(last.back(), kSecond);
  EXPECT_EQ(Mode(d), plat::CdMode::kPlaying);
  plat::headless::AdvanceClock(1);
  EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
}

TEST_F(CdStreamTest, ALongTailAfterAWavFilesDataDoesNotHoldTheDisc) {
  // One second of sound, then 100 MiB of zeros after its data chunk (a hole on disk).
  const std::string path = LongTrack(2, kRate);
  fs::resize_file(path, fs::file_size(path) + (100u << 20));
  const auto start = std::chrono::steady_clock::now();
  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  plat::CdLength length;
  ASSERT_TRUE(plat::CdTrackLength(d, 2, &length));
  EXPECT_EQ(DiscFrames(length), plat::kCdFramesPerSecond);
  ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 0}, {2, 0, 1, 0}));
  EXPECT_EQ(Listen(500).back(), kFirst);
  // Reading the zeros eight bytes a step would take tens of seconds.
  EXPECT_LT(SecondsSince(start), 2.0);
}

TEST_F(CdStreamTest, AFileOfAnotherKindUnderATrackNameOpensNothingElse) {
  // Outside the data folder: a WAV file of sound, which a playlist names absolutely and by "..".
  char pattern[] = "/tmp/gorsin-cd-outside-XXXXXX";
  const char* outside = mkdtemp(pattern);
  ASSERT_NE(outside, nullptr);
  wav_writer::WavSpec spec;
  spec.sampleRate = kRate;
  spec.samples = wav_writer::Constant(1, 16, kFirst, kRate);
  const std::vector<uint8_t> segment = wav_writer::WriteWav(spec).bytes;
  const std::string segmentPath = std::string(outside) + "/segment.wav";
  std::ofstream(segmentPath, std::ios::binary).write(reinterpret_cast<const char*>(segment.data()), segment.size());
  const std::string relative = "../../" + fs::path(outside).filename().string() + "/segment.wav";
  const std::string playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n" + segmentPath + "\n#EXTINF:1.0,\n" +
                               relative + "\n#EXT-X-ENDLIST\n";
  Write("cdaudio/track02.wav", std::vector<uint8_t>(playlist.begin(), playlist.end()));
  LongTrack(3, kRate / 2);
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, outside, IN_OPEN | IN_ACCESS), 0);

  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  ASSERT_EQ(plat::CdTrackCount(d), 3);
  // Not a WAV file: a silent track of no length, and the next track plays.
  plat::CdLength length;
  ASSERT_TRUE(plat::CdTrackLength(d, 2, &length));
  EXPECT_EQ(DiscFrames(length), 0u);
  EXPECT_TRUE(plat::PlayCd(d, {2, 0, 0, 0}, {2, 0, 0, 0}));
  EXPECT_TRUE(AllZero(Listen(100)));
  ASSERT_TRUE(plat::PlayCd(d, {3, 0, 0, 0}, {3, 0, 0, 30}));
  EXPECT_EQ(Listen(100).back(), kFirst);
  char events[4096];
  EXPECT_EQ(read(watch, events, sizeof events), -1) << "the file outside the data folder was opened";
  close(watch);
  fs::remove_all(outside);
}

TEST_F(CdStreamTest, ATrackThatCannotBePlayedIsSilentForItsLengthWhileTheOthersPlay) {
  // Six channels: the header reads, the layer plays no more than two.
  wav_writer::WavSpec spec;
  spec.channels = 6;
  spec.sampleRate = 8000;
  spec.samples = wav_writer::Constant(6, 16, kFirst, 8000 * 2 / 5);  // 400 ms
  WriteWav("cdaudio/track02.wav", spec);
  LongTrack(3, kRate / 2);
  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  plat::CdLength length;
  ASSERT_TRUE(plat::CdTrackLength(d, 2, &length));
  EXPECT_EQ(DiscFrames(length), 30u);
  ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 0}, {2, 0, 0, 30}));
  EXPECT_TRUE(AllZero(Listen(399)));
  EXPECT_EQ(Mode(d), plat::CdMode::kPlaying);
  plat::headless::AdvanceClock(1);
  EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
  ASSERT_TRUE(plat::PlayCd(d, {3, 0, 0, 0}, {3, 0, 0, 30}));
  EXPECT_EQ(Listen(100).back(), kFirst);
}

#ifdef FFMPEG_PROGRAM
// Makes track `n` of `extension` with the ffmpeg program: `seconds` of a 441 Hz tone at an eighth
// of full scale on both sides, 44100 Hz.
std::string MakeTone(const std::string& folder, int n, const char* extension, const char* codec, int seconds) {
  fs::create_directories(folder + "/cdaudio");
  char name[32];
  std::snprintf(name, sizeof name, "/cdaudio/track%02d.%s", n, extension);
  const std::string path = folder + name;
  const std::string command =
      std::string(FFMPEG_PROGRAM) +
      " -v error -y -f lavfi -i sine=frequency=441:sample_rate=44100:duration=" + std::to_string(seconds) +
      " -af 'pan=stereo|c0=c0|c1=c0' -c:a " + codec + " " + path;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return path;
}

TEST_F(CdStreamTest, ALongTailAfterAnyKindsSoundHoldsNeitherTheDiscNorTheTracksEnd) {
  struct Kind {
    const char* extension;
    const char* codec;
  } kinds[] = {{"flac", "flac"}, {"ogg", "libvorbis"}, {"mp3", "libmp3lame"}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.extension);
    fs::remove_all(folder_ + "/cdaudio");
    const std::string path = MakeTone(folder_, 2, kind.extension, kind.codec, 1);
    fs::resize_file(path, fs::file_size(path) + (100u << 20));
    const auto start = std::chrono::steady_clock::now();
    plat::CdDevice d = plat::OpenCdDevice();
    ASSERT_NE(d, 0u);
    plat::CdLength length;
    ASSERT_TRUE(plat::CdTrackLength(d, 2, &length));
    // The zeros may be counted in (a length estimated from the bit rate), never less than the sound.
    ASSERT_GE(DiscFrames(length), plat::kCdFramesPerSecond - 2);
    const plat::CdPosition to = {2, length.minute, length.second, length.frame};
    ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 0}, to));
    const std::vector<int16_t> out = Listen(800);
    EXPECT_NEAR(sound_test::Rms(out, 0, kRate / 10), sound_test::SineRms(0.125), sound_test::SineRms(0.125) * 0.1);
    // The sound ends where the stream does.
    plat::headless::AdvanceClock(1500);
    EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
    EXPECT_LT(SecondsSince(start), 1.0);
    ASSERT_TRUE(plat::CloseCdDevice(d));
  }
}

TEST_F(CdStreamTest, ARangeInsideATrackOfEachKindSeeksToItsFrame) {
  // Ten seconds: the right side a tone throughout, the left side silent up to 6 s, then a tone.
  // Played from 0:05:00, the left side is silent for a second, then sounds.
  struct Kind {
    const char* extension;
    const char* codec;
  } kinds[] = {{"wav", "pcm_s16le"}, {"flac", "flac"}, {"ogg", "libvorbis"}, {"mp3", "libmp3lame"}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.extension);
    fs::remove_all(folder_ + "/cdaudio");
    fs::create_directories(folder_ + "/cdaudio");
    const std::string tone = " -f lavfi -i sine=frequency=441:sample_rate=44100:duration=10";
    const std::string command = std::string(FFMPEG_PROGRAM) + " -v error -y" + tone + tone +
                                " -filter_complex \"[0:a]adelay=6000,atrim=end=10[l];[l][1:a]join=inputs=2:"
                                "channel_layout=stereo\" -c:a " +
                                kind.codec + " " + TrackPath(2, kind.extension);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    plat::CdDevice d = plat::OpenCdDevice();
    ASSERT_NE(d, 0u);
    ASSERT_TRUE(plat::PlayCd(d, {2, 0, 5, 0}, {2, 0, 9, 0}));
    const std::vector<int16_t> out = Listen(2000);
    auto part = [&](double from, double to) {
      return std::vector<int16_t>(out.begin() + 2 * static_cast<size_t>(from * kRate),
                                  out.begin() + 2 * static_cast<size_t>(to * kRate));
    };
    const double level = sound_test::SineRms(0.125);
    EXPECT_LT(sound_test::Rms(part(0.0, 0.95), 0), level * 0.02);
    EXPECT_NEAR(sound_test::Rms(part(0.0, 0.95), 1), level, level * 0.1);
    EXPECT_NEAR(sound_test::Rms(part(1.05, 2.0), 0), level, level * 0.1);
    ASSERT_TRUE(plat::CloseCdDevice(d));
  }
}

TEST_F(CdStreamTest, AHeaderThatClaimsAGreatLengthAllocatesNothingByIt) {
  // Three seconds of a tone as FLAC, whose stream information then claims 1400 s (247 MB of
  // 16-bit stereo): the total-samples field, 36 bits from the low nibble of byte 13 of the block.
  const std::string path = MakeTone(folder_, 2, "flac", "flac", 3);
  std::vector<uint8_t> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 8u + 34u);
  const uint64_t claimed = 1400ull * kRate;
  uint8_t* total = bytes.data() + 8 + 13;
  total[0] = static_cast<uint8_t>((total[0] & 0xF0) | ((claimed >> 32) & 0x0F));
  for (int i = 1; i <= 4; ++i) total[i] = static_cast<uint8_t>(claimed >> (8 * (4 - i)));
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  plat::CdDevice d = plat::OpenCdDevice();
  ASSERT_NE(d, 0u);
  plat::CdLength length;
  ASSERT_TRUE(plat::CdTrackLength(d, 2, &length));
  EXPECT_EQ(length.minute, 23u);  // what the header says
  EXPECT_EQ(length.second, 20u);
  const uint64_t before = ResidentBytes();
  ASSERT_TRUE(plat::PlayCd(d, {2, 0, 0, 0}, {2, 23, 20, 0}));
  const std::vector<int16_t> out = Listen(1000);
  EXPECT_NEAR(sound_test::Rms(out, 0), sound_test::SineRms(0.125), sound_test::SineRms(0.125) * 0.05);
  EXPECT_LT(ResidentBytes(), before + (32u << 20));
  // The sound ends where the stream does, not where the header says.
  plat::headless::AdvanceClock(2100);
  EXPECT_EQ(Mode(d), plat::CdMode::kStopped);
}
#endif

}  // namespace
