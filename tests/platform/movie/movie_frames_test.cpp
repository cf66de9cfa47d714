// Video frames decoded for a sample and stretched into the primary surface, for uncompressed
// frames and the period's codecs, in both pixel layouts.
#include "movie_test_support.h"
#include "platform/backend.h"
#include "tools/avi/avi_encode.h"

namespace {

using namespace avi_writer;

// One saturated colour per sample: picture n is filled with kColours[n], so a sample number gives
// the colour expected on the screen. Each component is 0 or 255, which becomes 0 or the full value
// in either 16-bit layout. The tests write these pictures to an AVI file, decode a sample, draw it
// and read the screen back.
const std::vector<Rgb> kColours = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},
                                   {0, 255, 255}, {255, 0, 255}, {255, 255, 255}, {0, 0, 0}};

// Closes what Open stored even when an ASSERT leaves the test early. The decoder goes first, since
// it was opened from the movie.
struct Decoded {
  plat::Movie* movie = nullptr;
  plat::MovieFrameDecoder* decoder = nullptr;
  ~Decoded() {
    plat::CloseFrameDecoder(decoder);
    plat::CloseMovie(movie);
  }
};

// One way to store the pictures. Make reads bits only when encoder is empty; otherwise the encoder
// settles the format.
struct CodecCase {
  const char* name;
  const char* encoder;  // empty: uncompressed
  uint16_t bits;
  int tolerance;  // per component, in 5-bit steps
};

// The parameter pairs a codec with the screen's layout: true for 555, false for 565. Make builds
// the video stream, and Open turns it into a file, a movie and a decoder.
class MovieFramesTest : public MovieTest, public ::testing::WithParamInterface<std::tuple<CodecCase, bool>> {
 protected:
  // Each image must be w by h pixels, as the uncompressed branch indexes it by those sizes. A
  // failed encode is recorded as a test failure, and the stream is returned as it is.
  VideoSpec Make(int32_t w, int32_t h, const std::vector<RgbImage>& images) {
    const CodecCase& c = std::get<0>(GetParam());
    VideoSpec v;
    if (*c.encoder) {
      std::string error;
      EXPECT_TRUE(EncodeVideo(c.encoder, images, 10, &v, &error)) << error;
    } else {
      // No colours are passed, as the frames are appended from the images below.
      v = FlatVideo(w, h, c.bits, 10, {});
      for (const RgbImage& image : images) {
        // Rows bottom-up, padded to four bytes.
        size_t row = (static_cast<size_t>(w) * c.bits + 31) / 32 * 4;
        // Starts zeroed, so padding bytes stay 0. A row of 64 pixels takes 192 bytes at 24 bits
        // and 128 at 16, both without padding.
        std::vector<uint8_t> bytes(row * h);
        for (int32_t y = 0; y < h; ++y) {
          for (int32_t x = 0; x < w; ++x) {
            Rgb p = image.pixels[static_cast<size_t>(y) * w + x];
            // Image row 0 is the top one and goes last: with 48 rows it lands in stored row 47.
            uint8_t* out = bytes.data() + row * (h - 1 - y);
            if (c.bits == 24) {
              out[3 * x] = p.b;
              out[3 * x + 1] = p.g;
              out[3 * x + 2] = p.r;
            } else {
              // Five bits each with red highest: {255, 0, 255} gives 0x7C1F, stored low byte first
              // as 1F 7C.
              uint16_t v555 = static_cast<uint16_t>((p.r >> 3) << 10 | (p.g >> 3) << 5 | p.b >> 3);
              out[2 * x] = static_cast<uint8_t>(v555);
              out[2 * x + 1] = static_cast<uint8_t>(v555 >> 8);
            }
          }
        }
        v.frames.push_back(bytes);
      }
    }
    return v;
  }
  // An ASSERT returns from this function only, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE. Each pointer goes straight into d, so a movie whose decoder fails to
  // open is still closed.
  void Open(const VideoSpec& v, Decoded* d) {
    AviSpec spec;
    spec.streams.push_back(Video(v));
    d->movie = plat::OpenMovie(Put("m.avi", spec));
    ASSERT_TRUE(d->movie);
    d->decoder = plat::OpenFrameDecoder(d->movie, 0);
    ASSERT_TRUE(d->decoder);
  }
  bool is555() const { return std::get<1>(GetParam()); }
  int tolerance() const { return std::get<0>(GetParam()).tolerance; }
};

// A coded frame may build on earlier ones, so the jump from 7 back to 2 must give the same picture
// as playing in order. The corners and the centre are checked, which shows the stretch reaches
// every edge.
TEST_P(MovieFramesTest, EveryFrameShowsItsColourStretchedOverTheScreen) {
  plat::Surface* primary = Primary(is555());
  std::vector<RgbImage> images;
  for (const Rgb& c : kColours) images.push_back(FlatImage(64, 48, c));
  Decoded d;
  ASSERT_NO_FATAL_FAILURE(Open(Make(64, 48, images), &d));
  // In order, then backwards and skipping, as a player that falls behind or starts again asks.
  for (int sample : {0, 1, 2, 3, 4, 5, 6, 7, 2, 7, 0, 5}) {
    ASSERT_TRUE(plat::DecodeMovieFrame(d.decoder, sample)) << sample;
    ASSERT_TRUE(plat::DrawMovieFrame(d.decoder, primary, 0, 0, 800, 600));
    uint16_t want = Pack(kColours[sample], is555());
    for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}}) {
      EXPECT_TRUE(Near(Shown(x, y), want, is555(), tolerance()))
          << "sample " << sample << " at " << x << "," << y << ": " << std::hex << Shown(x, y) << " want " << want;
    }
  }
  // Eight pictures make samples 0 to 7; these are the nearest numbers outside.
  EXPECT_FALSE(plat::DecodeMovieFrame(d.decoder, 8));
  EXPECT_FALSE(plat::DecodeMovieFrame(d.decoder, -1));
}

// The player asks for the picture due on every pass of its loop: one already on the screen at
// the same place is not stretched and shown again, yet counts as drawn.
TEST_P(MovieFramesTest, APictureAlreadyShownThereIsNotShownAgain) {
  plat::Surface* primary = Primary(is555());
  Decoded d;
  ASSERT_NO_FATAL_FAILURE(Open(Make(64, 48, {FlatImage(64, 48, kColours[0]), FlatImage(64, 48, kColours[1])}), &d));
  // Taken after the setup, so that only frames presented by the draws below are counted.
  const int before = plat::headless::PresentedFrameCount();
  auto shows = [&](int sample, int32_t x) {
    EXPECT_TRUE(plat::DecodeMovieFrame(d.decoder, sample));
    EXPECT_TRUE(plat::DrawMovieFrame(d.decoder, primary, x, 0, 800, 600));
    return plat::headless::PresentedFrameCount() - before;
  };
  EXPECT_EQ(shows(0, 0), 1);
  EXPECT_EQ(shows(0, 0), 1);
  EXPECT_EQ(shows(0, 0), 1);
  EXPECT_EQ(shows(1, 0), 2) << "a new picture";
  EXPECT_EQ(shows(1, 0), 2);
  EXPECT_EQ(shows(1, 8), 3) << "another place";
  // This picture was shown before, but at x = 0 and not last, so it has to be presented again.
  EXPECT_EQ(shows(0, 8), 4) << "back to the first picture";
  EXPECT_TRUE(Near(Shown(400, 300), Pack(kColours[0], is555()), is555(), tolerance()));
}

// The three colours tell a flip from a mirroring: upside down, blue would be on top; mirrored,
// green would be on the right.
TEST_P(MovieFramesTest, PicturesKeepTheirOrientationAndLandInTheRectangle) {
  plat::Surface* primary = Primary(is555());
  // Top half red, bottom half blue; left quarter of the top green.
  RgbImage image = FlatImage(64, 48, {255, 0, 0});
  for (int y = 24; y < 48; ++y)
    for (int x = 0; x < 64; ++x) image.pixels[static_cast<size_t>(y) * 64 + x] = {0, 0, 255};
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 16; ++x) image.pixels[static_cast<size_t>(y) * 64 + x] = {0, 255, 0};
  Decoded d;
  ASSERT_NO_FATAL_FAILURE(Open(Make(64, 48, {image}), &d));
  ASSERT_TRUE(plat::DecodeMovieFrame(d.decoder, 0));
  // Fill the screen with a marker first, through the surface.
  plat::LockedSurface s;
  ASSERT_TRUE(plat::SurfaceLock(primary, &s));
  // The pitch is in bytes and a pixel takes two, hence the halving.
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) s.pixels[static_cast<size_t>(y) * (s.pitch / 2) + x] = 0x1234;
  ASSERT_TRUE(plat::SurfaceUnlock(primary));
  // Four times 64 by 48, covering columns 100 to 355 and rows 50 to 241.
  ASSERT_TRUE(plat::DrawMovieFrame(d.decoder, primary, 100, 50, 256, 192));
  const uint16_t red = Pack({255, 0, 0}, is555()), blue = Pack({0, 0, 255}, is555()),
                 green = Pack({0, 255, 0}, is555());
  // 4x stretch: source column 16 begins at x = 100 + 64.
  EXPECT_TRUE(Near(Shown(100, 50), green, is555(), tolerance()));
  // Offset (60, 90) divided by 4 is source pixel (15, 22), in the last green column; offset 70
  // below falls in column 17, which is red.
  EXPECT_TRUE(Near(Shown(100 + 60, 50 + 90), green, is555(), tolerance()));
  EXPECT_TRUE(Near(Shown(100 + 70, 50), red, is555(), tolerance()));
  EXPECT_TRUE(Near(Shown(355, 50), red, is555(), tolerance()));
  EXPECT_TRUE(Near(Shown(100, 50 + 100), blue, is555(), tolerance()));
  EXPECT_TRUE(Near(Shown(355, 241), blue, is555(), tolerance()));
  // Outside the rectangle nothing changed.
  for (auto [x, y] : {std::pair{99, 50}, {356, 50}, {100, 49}, {100, 242}, {0, 0}, {799, 599}}) {
    // Columns 99 and 356 and rows 49 and 242 lie one pixel outside the rectangle, so a stretch one
    // pixel too large shows up here.
    EXPECT_EQ(Shown(x, y), 0x1234) << x << "," << y;
  }
  // A rectangle partly off the screen is clipped; an empty one draws nothing.
  EXPECT_TRUE(plat::DrawMovieFrame(d.decoder, primary, -400, -300, 1600, 1200));
  // The stretch is 25 times, so screen (0, 0) shows source pixel (400 / 25, 300 / 25) = (16, 12),
  // the first red column. Squeezing the whole picture into the visible part would show green
  // instead.
  EXPECT_TRUE(Near(Shown(0, 0), red, is555(), tolerance()));
  EXPECT_TRUE(Near(Shown(799, 599), blue, is555(), tolerance()));
  EXPECT_TRUE(plat::DrawMovieFrame(d.decoder, primary, 700, 500, 400, 400));
  EXPECT_FALSE(plat::DrawMovieFrame(d.decoder, primary, 0, 0, 0, 10));
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
const CodecCase kCodecs[] = {
    {"dib24", "", 24, 0},
    {"dib16", "", 16, 1},
    {"cinepak", "cinepak", 24, 3},
    {"msvideo1", "msvideo1", 16, 2},
};

INSTANTIATE_TEST_SUITE_P(Codecs, MovieFramesTest, ::testing::Combine(::testing::ValuesIn(kCodecs), ::testing::Bool()),
                         [](const auto& info) {
                           // Gives names such as cinepak_555, which must be unique within the
                           // suite.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_555" : "_565");
                         });

// With a start of 2, the eight frames are samples 2 to 9, so 1 and 10 are refused.
TEST_F(MovieTest, FramesBeforeTheStartOrWithoutACodecAreNotDecoded) {
  AviSpec spec;
  VideoSpec v = FlatVideo(16, 16, 24, 10, kColours);
  v.start = 2;
  spec.streams.push_back(Video(v));
  VideoSpec unknown = FlatVideo(16, 16, 24, 10, kColours);
  // Both codes are replaced, so neither header field names a usable codec for the otherwise plain
  // frames.
  unknown.compression = FourCc("ZZZZ");
  unknown.handler = FourCc("ZZZZ");
  spec.streams.push_back(Video(unknown));
  spec.streams.push_back(Audio(ConstantPcm(8000, 8, 100, 0x80)));
  plat::Movie* m = plat::OpenMovie(Put("s.avi", spec));
  ASSERT_TRUE(m);
  plat::MovieFrameDecoder* d = plat::OpenFrameDecoder(m, 0);
  ASSERT_TRUE(d);
  EXPECT_FALSE(plat::DecodeMovieFrame(d, 1));
  EXPECT_TRUE(plat::DecodeMovieFrame(d, 2));  // the first frame
  EXPECT_TRUE(plat::DecodeMovieFrame(d, 9));  // the last
  EXPECT_FALSE(plat::DecodeMovieFrame(d, 10));
  plat::CloseFrameDecoder(d);
  EXPECT_EQ(plat::OpenFrameDecoder(m, 1), nullptr);
  EXPECT_EQ(plat::OpenFrameDecoder(m, 2), nullptr);  // sound
  // One past the last of the three streams.
  EXPECT_EQ(plat::OpenFrameDecoder(m, 3), nullptr);
  plat::CloseMovie(m);
}

}  // namespace
