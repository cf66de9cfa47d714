// Set-up for the movie tests: a fresh headless layer on a new data folder, and fixtures written there.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/movie.h"
#include "tools/avi/avi_writer.h"

class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the file below the data folder (folders on the way are made) and returns its name.
  std::string Put(const std::string& name, const avi_writer::WrittenFile& file);
  std::string Put(const std::string& name, const avi_writer::AviSpec& spec);
  // A primary surface of the headless display (RGB555 when asked).
  plat::Surface* Primary(bool is555 = false);
  // Pixel (x, y) of the shown frame.
  uint16_t Shown(int x, int y);

  std::string folder_;
  plat::Display* display_ = nullptr;
};

// A colour in the display's layout, as a 24-bit colour is shown (each component's high bits).
uint16_t Pack(avi_writer::Rgb c, bool is555);
// Whether two 16-bit pixels differ by at most `tolerance` in each component (5-bit units).
bool Near(uint16_t a, uint16_t b, bool is555, int tolerance);
