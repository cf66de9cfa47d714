// The window back end's event translation, fed with SDL's own events (SDL_PushEvent) under the
// offscreen video driver: keys with repeat and the E0 prefix, the three mouse buttons, focus and
// activation, and one close for one click on the close button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/window.h"
#include "quiet_window.h"

namespace {

struct Seen {
  uint32_t kind;
  plat::WordParam wParam;
  plat::LongParam lParam;
  bool operator==(const Seen& o) const { return kind == o.kind && wParam == o.wParam && lParam == o.lParam; }
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{0x" << std::hex << s.kind << ", 0x" << s.wParam << ", 0x" << s.lParam << std::dec << "}";
}

using platform_test::Quiet;

class SdlEventsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(plat::CurrentBackend(), plat::BackendKind::kSdl);
    ASSERT_TRUE(plat::RegisterWindowClass("Events", Quiet));
    window = plat::CreateMainWindow("Events", "Events", 0, 0, 800, 600);
    ASSERT_NE(window, 0u);
    plat::ShowMainWindow(window, true);
  }
  void SetUp() override { Take(); }

  // Every message the pending SDL events give, in order (what the window showing itself made
  // the first time).
  static std::vector<Seen> Take() {
    std::vector<Seen> seen;
    plat::Message m;
    while (plat::PollMessage(&m)) {
      if (m.kind != plat::kMsgTimer) seen.push_back({m.kind, m.wParam, m.lParam});
    }
    return seen;
  }

  static void Key(Uint32 type, SDL_Scancode code, int repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = static_cast<Uint8>(repeat);
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void Button(Uint32 type, Uint8 button, int x, int y, int clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void Window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static void Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  static plat::WindowId window;
};
plat::WindowId SdlEventsTest::window = 0;

TEST_F(SdlEventsTest, KeysCarryScanCodeRepeatReleaseAndPrefix) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_A, 0);
  Key(SDL_KEYDOWN, SDL_SCANCODE_A, 1);
  Key(SDL_KEYUP, SDL_SCANCODE_A, 0);
  Key(SDL_KEYDOWN, SDL_SCANCODE_UP, 0);
  Key(SDL_KEYUP, SDL_SCANCODE_UP, 0);
  Key(SDL_KEYDOWN, SDL_SCANCODE_AUDIOPLAY, 0);  // no set-1 code: nothing
  // lParam: repeat count 1, scan code in bits 16..23, E0 in bit 24, was-down 30, released 31.
  const plat::LongParam a = 1 | 0x1E << 16, up = 1 | 0x48 << 16 | 1 << 24;
  const plat::LongParam wasDown = plat::LongParam{1} << 30, released = plat::LongParam{3} << 30;
  EXPECT_EQ(Take(),
            (std::vector<Seen>{{plat::kMsgKeyDown, 'A', a},
                               {plat::kMsgKeyDown, 'A', a | wasDown},
                               {plat::kMsgKeyUp, 'A', static_cast<plat::LongParam>(uint32_t(a | released))},
                               {plat::kMsgKeyDown, 0x26, up},
                               {plat::kMsgKeyUp, 0x26, static_cast<plat::LongParam>(uint32_t(up | released))}}));
}

TEST_F(SdlEventsTest, TheThreeButtonsAndMovesCarryThePosition) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 101, 200);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 200, 2);  // a double click comes as a press
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 799, 599);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 900, -3);  // held at the window's edge
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 10);     // no such button in the game: moves only
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 300;
  move.motion.y = 400;
  ASSERT_EQ(SDL_PushEvent(&move), 1);
  using plat::MouseLongParam;
  EXPECT_EQ(Take(), (std::vector<Seen>{{plat::kMsgLButtonDown, 0, MouseLongParam(100, 200)},
                                       {plat::kMsgLButtonUp, 0, MouseLongParam(101, 200)},
                                       {plat::kMsgLButtonDown, 0, MouseLongParam(101, 200)},
                                       {plat::kMsgRButtonDown, 0, MouseLongParam(5, 6)},
                                       {plat::kMsgRButtonUp, 0, MouseLongParam(5, 6)},
                                       {plat::kMsgMButtonDown, 0, MouseLongParam(799, 599)},
                                       {plat::kMsgMButtonUp, 0, MouseLongParam(799, 0)},
                                       {plat::kMsgMouseMove, 0, MouseLongParam(300, 400)}}));
  int32_t x = 0, y = 0;
  plat::GetCursorPosition(&x, &y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 400);
}

TEST_F(SdlEventsTest, FocusMakesTheApplicationActiveOrNot) {
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(Take(), (std::vector<Seen>{{plat::kMsgActivateApp, 0, 0}}));
  EXPECT_EQ(plat::ActiveWindow(), 0u);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(Take(), (std::vector<Seen>{{plat::kMsgActivateApp, 1, 0}}));
  EXPECT_EQ(plat::ActiveWindow(), window);
  // Being exposed, moved or resized is no activation.
  Window(SDL_WINDOWEVENT_EXPOSED);
  Window(SDL_WINDOWEVENT_MOVED);
  EXPECT_TRUE(Take().empty());
}

TEST_F(SdlEventsTest, OneClickOnTheCloseButtonIsOneClose) {
  // The desktop reports it twice: the window's close, then the application's quit.
  Window(SDL_WINDOWEVENT_CLOSE);
  Quit();
  EXPECT_EQ(Take(), (std::vector<Seen>{{plat::kMsgClose, 0, 0}}));
  // A quit alone (the session ending, an interrupt) is a close too.
  Quit();
  EXPECT_EQ(Take(), (std::vector<Seen>{{plat::kMsgClose, 0, 0}}));
}

}  // namespace
