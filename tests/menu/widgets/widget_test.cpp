/*
 * Drives the menus as the game would and reads back what came of it. Mouse states go in through
 * Input and commands through Command, while the results are read from the property tree, the
 * recorded game events and the frame buffer. The helpers share the menus, so Build has to come
 * first. Events pile up until ClearEvents or the next Build.
 */
#include "widget_test.h"

#include <algorithm>
#include <cstring>

#include "engine/shell/display.h"
#include "menu/menu_codes.h"

namespace menu_test {

bool WidgetTest::Mouse(int32_t x, int32_t y, int32_t left, int32_t right) {
  // All four values are set anew on each call, so a button not given counts as up, whatever the
  // last step was.
  mouse.x = x;
  mouse.y = y;
  mouse.left = left;
  mouse.right = right;
  return menus->Input(&mouse);
}

std::vector<bool> WidgetTest::Run(const std::vector<MouseStep>& steps) {
  std::vector<bool> answers;
  for (const MouseStep& s : steps) answers.push_back(Mouse(s.x, s.y, s.left, s.right));
  return answers;
}

bool WidgetTest::Send(const std::string& path, int32_t cmd, const std::string& arg) {
  std::vector<char> buffer(arg.begin(), arg.end());
  // Command takes a writable buffer, so the argument is copied. It has room for a number's text
  // even when the argument is shorter, and the zero fill ends the string.
  buffer.resize(std::max<size_t>(buffer.size() + 1, kMenuNumberTextSize), 0);
  return menus->Command(path.c_str(), cmd, buffer.data());
}

std::string WidgetTest::Get(const std::string& path, int32_t cmd) {
  char buffer[kMenuNumberTextSize] = "";
  if (!menus->Command(path.c_str(), cmd, buffer)) return "<refused>";
  return buffer;
}

int32_t WidgetTest::Number(const std::string& path, const char* key) {
  CPropertyNode* node = NodeAt(*menus, path);
  int32_t n = 0;
  // A missing node, a missing key and a key that does not read as a number all give INT32_MIN.
  if (node == nullptr || !node->HasChild(key) || !node->GetChildInt(key, &n)) return INT32_MIN;
  return n;
}

bool WidgetTest::Has(const std::string& path, const char* key) {
  CPropertyNode* node = NodeAt(*menus, path);
  return node != nullptr && node->HasChild(key);
}

std::vector<GameEvent> WidgetTest::EventsOf(std::initializer_list<int32_t> codes) const {
  std::vector<GameEvent> out;
  for (const GameEvent& e : gGameEvents) {
    // The order of arrival and repeated events are kept, so tests can compare sequences.
    if (std::find(codes.begin(), codes.end(), e.event) != codes.end()) out.push_back(e);
  }
  return out;
}

void WidgetTest::RestoreFrame(const std::vector<uint16_t>& frame) {
  // The smaller of the two sizes bounds the copy; a shorter frame leaves the remaining pixels as
  // they are.
  std::copy(frame.begin(), frame.begin() + std::min<size_t>(frame.size(), kScreenPixels), gFrameBuffer);
}

::testing::AssertionResult WidgetTest::FrameIs(const std::vector<uint16_t>& want) const {
  int differing = 0;
  int first = -1;
  // Compares only as far as both reach, so a shorter `want` is checked over its own length.
  for (int i = 0; i < kScreenPixels && i < static_cast<int>(want.size()); ++i) {
    if (gFrameBuffer[i] == want[i]) continue;
    if (first < 0) first = i;
    ++differing;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  // Here first is at least 0. Pixels lie row by row, so the remainder by the width is the column
  // and the quotient the row.
  return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << first % kScreenWidth << ", "
                                       << first / kScreenWidth << "): 0x" << std::hex << gFrameBuffer[first]
                                       << " instead of 0x" << want[first];
}

void WidgetTest::ClearFrame() { std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, uint16_t{0}); }

void WidgetTest::Redraw() {
  // Without this, pixels of an earlier draw would remain wherever the menus paint nothing.
  ClearFrame();
  Settle();
  ASSERT_TRUE(menus->Draw());
}

std::vector<uint16_t> WidgetTest::Frame() const {
  return std::vector<uint16_t>(gFrameBuffer, gFrameBuffer + kScreenPixels);
}

int WidgetTest::CountIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) const {
  int n = 0;
  for (int32_t y = y0; y < y1; ++y) {
    // The comparison adds 1 or 0. The end column and row are left out: x0 = 10, x1 = 12 looks at
    // columns 10 and 11.
    for (int32_t x = x0; x < x1; ++x) n += Pixel(x, y) == c;
  }
  return n;
}

}  // namespace menu_test
