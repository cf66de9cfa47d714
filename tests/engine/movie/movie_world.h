// A headless program around the movie player: window, display, the 5 ms timer that paces the
// virtual clock (and watches the screen and the sound while a movie plays), and the sound device.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/movie/movie_player.h"
#include "tools/avi/avi_writer.h"

// What the watching timer saw at one tick.
struct Watch {
  uint64_t time = 0;       // virtual ms
  uint64_t presented = 0;  // frames presented so far
  uint16_t centre = 0;     // the primary surface's centre pixel
  int soundDevices = 0;
  size_t waveBuffers = 0;
};

class MovieWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes a fixture below the data folder (or an absolute path) and returns the name given.
  std::string Put(const std::string& name, const avi_writer::AviSpec& spec);
  std::string PutBytes(const std::string& name, const std::vector<uint8_t>& bytes);
  void Script(const std::string& lines);
  // The first watch whose centre pixel is `colour` (nullptr when never).
  const Watch* FirstShowing(uint16_t colour) const;
  // The first watch after a frame was presented.
  const Watch* FirstPresented() const;

  std::string folder_;
  uint64_t presentedBefore_ = 0;
};

extern std::vector<Watch> gWatches;

// The colour a 24-bit colour shows as on the RGB565 screen.
uint16_t Rgb565(avi_writer::Rgb c);
