// The widget base: its state table row by row, HandleMouse fed scripted mouse records with a
// listener that writes down every call, the hit test with and without a picture, the setters and
// the picture loader's failures.
#include "brevant/ui/widget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/brevant/engine/images/images_test_support.h"
#include "tools/image/agf_writer.h"

namespace {

using test_images::DataFolder;
using test_images::LogLines;

// Writes every call down as "name x y".
class RecordingListener : public LWidgetListener {
 public:
  explicit RecordingListener(std::vector<std::string>* log) : log_(log) {}
  bool OnDown(const MouseRecord& r) override { return Note("down", r); }
  bool OnClick(const MouseRecord& r) override { return Note("click", r); }
  bool OnEnter(const MouseRecord& r) override { return Note("enter", r); }
  bool OnLeave(const MouseRecord& r) override { return Note("leave", r); }
  bool OnDragBegin(const MouseRecord& r) override { return Note("dragbegin", r); }
  bool OnDrag(const MouseRecord& r) override { return Note("drag", r); }

 private:
  // The returned true becomes the result of each listener method, so these scripts never show the
  // widget a listener that answers false.
  bool Note(const char* name, const MouseRecord& r) {
    log_->push_back(std::string(name) + " " + std::to_string(r.x) + " " + std::to_string(r.y));
    return true;
  }
  // Borrowed, not owned: the vector has to outlive the listener.
  std::vector<std::string>* log_;
};

// Feeds a script of mouse records, one a line: "move X Y" moves with the button as it is,
// "down" and "up" press and release where the mouse is, "down X Y" and "up X Y" move and press or
// release in one record.
void Play(LWidget* widget, const std::string& script) {
  std::istringstream lines(script);
  // One record is carried from line to line, so a plain "up" keeps the last position and a plain
  // "move" target keeps the button. It starts afresh with each call of Play, so a second script on
  // the same widget does not remember where the first one ended.
  MouseRecord now;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    int32_t x = 0;
    int32_t y = 0;
    // The numbers are read into locals first, so a line without coordinates leaves the record's
    // position alone.
    if (words >> x >> y) {
      now.x = x;
      now.y = y;
    }
    // The button changes after the position but before the record is sent, which makes "up 40 15"
    // a single record: the widget sees the move and the release together.
    if (verb == "down") now.button = 1;
    if (verb == "up") now.button = 0;
    widget->HandleMouse(now);
  }
}

// A widget whose previous call can be set: the state, the inside flag and the last record's button.
class PrimedWidget : public LWidget {
 public:
  PrimedWidget() : LWidget(10, 10, 20, 20) {}
  // Sets up what an earlier mouse record would have left behind, so that a table row can be tried
  // without playing the records that lead to it.
  void Prime(int32_t state, bool inside, bool held) {
    m_nState = state;
    m_bInside = inside;
    // The stored position agrees with the flag: 15 lies within the widget's 10 to 30, 40 lies
    // beyond it.
    m_pLastRecord->x = inside ? 15 : 40;
    m_pLastRecord->y = 15;
    m_pLastRecord->button = held ? 1 : 0;
  }
};

// One row of the state table; -1 is "any" (every value is tried), and a state of -1 in the
// result is "unchanged". pressed: 1 the state before is 101, 0 another state.
struct Row {
  // Only insideBefore, heldBefore and pressed may be -1. The test takes insideNow and heldNow as
  // plain truth values, so a -1 there would count as 1.
  int insideNow, heldNow, insideBefore, heldBefore, pressed;
  int32_t newState, event;
};

// GoogleTest finds this by argument lookup and uses it to name the row in a failure; the five
// flags print in field order before the arrow.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.insideNow << r.heldNow << r.insideBefore << r.heldBefore << r.pressed << " -> " << r.newState << "/"
      << r.event;
}

class StateTableRow : public ::testing::TestWithParam<Row> {};

// Expands a flag to the values to try: -1 gives 0 and 1, anything else gives just itself.
std::vector<int> Values(int v) { return v < 0 ? std::vector<int>{0, 1} : std::vector<int>{v}; }

// Tries each combination a row stands for. Row{1, 1, -1, 0, -1, 101, 3} means two values of
// insideBefore, one of heldBefore and five earlier states, so ten widgets.
TEST_P(StateTableRow, GivesItsStateAndEvent) {
  const Row row = GetParam();
  for (int insideBefore : Values(row.insideBefore)) {
    for (int heldBefore : Values(row.heldBefore)) {
      std::vector<int32_t> states;
      // The two tests overlap on purpose: a pressed of -1 passes both and collects 101 and the
      // four other states, while 1 or 0 passes just one of them.
      if (row.pressed != 0) states.push_back(101);
      if (row.pressed != 1) states.insert(states.end(), {100, 102, 103, 104});
      for (int32_t before : states) {
        // A new widget for each combination, so that no state or record is left over from the one
        // before.
        PrimedWidget w;
        w.Prime(before, insideBefore != 0, heldBefore != 0);
        // 20 and 5 differ from the 15 and 40 that Prime stores, so the check on the last record's
        // x below fails if the new record was not kept.
        MouseRecord r{row.insideNow ? 20 : 5, row.insideNow ? 20 : 5, static_cast<uint8_t>(row.heldNow ? 1 : 0)};
        // This steps the table alone, without HandleMouse's drag handling. A release inside from
        // state 104 leaves the state unchanged here, whereas the script DragAndClickAtItsEnd,
        // which goes through HandleMouse, ends in 102 with a click.
        w.UpdateMouseState(r);
        const std::string where = "inside before " + std::to_string(insideBefore) + ", held before " +
                                  std::to_string(heldBefore) + ", state before " + std::to_string(before);
        EXPECT_EQ(w.GetState(), row.newState < 0 ? before : row.newState) << where;
        EXPECT_EQ(w.GetEvent(), row.event) << where;
        EXPECT_EQ(w.IsInside(), row.insideNow != 0) << where;
        EXPECT_EQ(w.GetLastRecord().x, r.x) << where;
        EXPECT_EQ(w.GetLastRecord().button, r.button) << where;
      }
    }
  }
}

// With each -1 expanded, the rows cover the 32 combinations of the five flags exactly once.
// Changing a flag in one row therefore leaves a gap or an overlap unless another row changes with
// it.
INSTANTIATE_TEST_SUITE_P(
    All15, StateTableRow,
    ::testing::Values(Row{1, 1, -1, 0, -1, 101, 3}, Row{1, 1, -1, 1, -1, -1, 0}, Row{1, 0, 1, 1, 1, 102, 4},
                      Row{1, 0, 1, 1, 0, -1, 0}, Row{1, 0, 1, 0, -1, 102, 0}, Row{1, 0, 0, 1, 1, 102, 4},
                      Row{1, 0, 0, 1, 0, -1, 0}, Row{1, 0, 0, 0, -1, 102, 6}, Row{0, 1, -1, -1, -1, -1, 0},
                      Row{0, 0, 1, 1, 1, 103, 3}, Row{0, 0, 1, 1, 0, 103, 0}, Row{0, 0, 1, 0, -1, 103, 5},
                      Row{0, 0, 0, 1, 1, 103, 4}, Row{0, 0, 0, 1, 0, 103, 0}, Row{0, 0, 0, 0, -1, -1, 0}));

struct Script {
  const char* name;
  const char* records;
  // The whole list is compared, in order, so an extra or a swapped call fails as surely as a
  // missing one.
  std::vector<std::string> calls;
  int32_t state;
};

void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

class HandleMouseScript : public ::testing::TestWithParam<Script> {};

TEST_P(HandleMouseScript, CallsTheListener) {
  const Script& s = GetParam();
  // Declared before the widget so that it is destroyed after it, since the widget's listener holds
  // a pointer to this vector.
  std::vector<std::string> calls;
  LWidget w(10, 10, 20, 20);
  w.SetListener(new RecordingListener(&calls));
  Play(&w, s.records);
  EXPECT_EQ(calls, s.calls);
  EXPECT_EQ(w.GetState(), s.state);
}

// The widget covers x and y 11 to 29.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HandleMouseScript,
    ::testing::Values(
        Script{"Click", "move 15 15\ndown\nup", {"enter 15 15", "down 15 15", "click 15 15"}, 102},
        // The first move both begins the drag and is its first step.
        Script{"DragBegins",
               "move 15 15\ndown\nmove 16 15",
               {"enter 15 15", "down 15 15", "drag 16 15", "dragbegin 16 15"},
               104},
        Script{"DragAndClickAtItsEnd",
               "move 15 15\ndown\nmove 16 15\nmove 18 17\nup",
               {"enter 15 15", "down 15 15", "drag 16 15", "dragbegin 16 15", "drag 18 17", "click 18 17"},
               102},
        Script{"DragReleasedOutside",
               "move 15 15\ndown\nmove 16 15\nmove 40 15\nup",
               {"enter 15 15", "down 15 15", "drag 16 15", "dragbegin 16 15", "drag 40 15"},
               103},
        Script{"DragReleasedOutsideInOneRecord",
               "move 15 15\ndown\nmove 16 15\nup 40 15",
               {"enter 15 15", "down 15 15", "drag 16 15", "dragbegin 16 15"},
               103},
        // A press released outside in the same record gives a second down, as the table says.
        Script{"PressReleasedOutside", "move 15 15\ndown\nup 40 15", {"enter 15 15", "down 15 15", "down 40 15"}, 103},
        Script{"EnterAndLeave",
               "move 5 5\nmove 15 15\nmove 16 16\nmove 40 40\nmove 45 45",
               {"enter 15 15", "leave 40 40"},
               103},
        Script{"ButtonHeldWhileEntering", "down 40 40\nmove 15 15\nmove 16 16\nup", {}, 100},
        Script{"ButtonHeldWhileEnteringThenAClick",
               "down 40 40\nmove 15 15\nup\ndown\nup",
               {"down 15 15", "click 15 15"},
               102}),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

TEST(HandleMouse, AHiddenWidgetIgnoresRecords) {
  std::vector<std::string> calls;
  LWidget w(10, 10, 20, 20);
  w.SetListener(new RecordingListener(&calls));
  Play(&w, "move 15 15");
  w.SetVisible(false);
  // Were they handled, this record would be a press and the next one a move outside. The state,
  // button and inside flag checked below all still come from the visible move to 15 15.
  EXPECT_FALSE(w.HandleMouse(MouseRecord{15, 15, 1}));
  EXPECT_FALSE(w.HandleMouse(MouseRecord{40, 40, 0}));
  EXPECT_EQ(calls, std::vector<std::string>{"enter 15 15"});
  EXPECT_EQ(w.GetState(), 102);
  EXPECT_EQ(w.GetLastRecord().button, 0);
  EXPECT_TRUE(w.IsInside());
  // A visible widget without a picture returns true from Draw, so the false comes from the hiding.
  EXPECT_FALSE(w.Draw(nullptr));
}

TEST(HandleMouse, WithoutAListenerOnlyTheStateMoves) {
  LWidget w(10, 10, 20, 20);
  EXPECT_TRUE(w.HandleMouse(MouseRecord{15, 15, 0}));
  EXPECT_EQ(w.GetState(), 102);
  EXPECT_EQ(w.GetEvent(), 6);
}

class Target : public LCommandTarget {
 public:
  void DoCommand(int32_t n) override { commands.push_back(n); }
  std::vector<int32_t> commands;
};

TEST(CommandListener, AClickRunsTheCommand) {
  Target target;
  LWidget w(10, 10, 20, 20);
  w.SetListener(new LCommandListener(&target, 7));
  // The first release ends a drag and the second a plain press; both count as clicks, hence two
  // commands. Entering, dragging and leaving add none.
  Play(&w, "move 15 15\ndown\nmove 16 16\nup\ndown\nup\nmove 40 40");
  EXPECT_EQ(target.commands, (std::vector<int32_t>{7, 7}));
  // Called directly, without a widget, to pin down the results of the methods that run no command;
  // the count of 2 at the end shows that none of them reached the target.
  LCommandListener plain(&target, 3);
  const MouseRecord r;
  EXPECT_TRUE(plain.OnDown(r));
  EXPECT_TRUE(plain.OnEnter(r));
  EXPECT_TRUE(plain.OnLeave(r));
  EXPECT_FALSE(plain.OnDragBegin(r));
  EXPECT_FALSE(plain.OnDrag(r));
  EXPECT_EQ(target.commands.size(), 2u);
}

// Both edges are excluded on each axis: with a corner at 10 and a size of 20, a point must satisfy
// 10 < x < 30 and 10 < y < 30.
TEST(HitTest, TheBorderIsOutside) {
  LWidget w(10, 10, 20, 20);
  EXPECT_FALSE(w.HitTest(10, 15));
  EXPECT_TRUE(w.HitTest(11, 15));
  EXPECT_TRUE(w.HitTest(29, 15));
  EXPECT_FALSE(w.HitTest(30, 15));
  EXPECT_FALSE(w.HitTest(15, 10));
  EXPECT_TRUE(w.HitTest(15, 11));
  EXPECT_TRUE(w.HitTest(15, 29));
  EXPECT_FALSE(w.HitTest(15, 30));
}

// Gives the bytes rather than writing the file, so that a test can damage them first.
std::vector<uint8_t> Picture(uint16_t w, uint16_t h) {
  return image_writers::WriteAgf({test_images::PatternFrame(0, w, h)}).bytes;
}

TEST(HitTest, APictureNarrowsTheArea) {
  DataFolder folder;
  folder.Write("pic.agf", Picture(5, 5));
  LWidget w(10, 10, 20, 20);
  ASSERT_TRUE(w.LoadImage("pic.agf"));
  EXPECT_EQ(w.GetW(), 20);  // the size stays until FitToImage
  // The picture covers 10..15 with its bounds; the widget's border still counts as outside.
  EXPECT_FALSE(w.HitTest(10, 12));
  EXPECT_TRUE(w.HitTest(11, 11));
  EXPECT_TRUE(w.HitTest(15, 15));
  EXPECT_TRUE(w.HitTest(14, 14));
  // 16 is well inside the widget's own 11 to 29, so it is the picture that rejects it. The
  // picture's far bound, 10 + 5 = 15, still counts as inside, unlike the widget's.
  EXPECT_FALSE(w.HitTest(16, 15));
  EXPECT_FALSE(w.HitTest(15, 16));
  ASSERT_TRUE(w.FitToImage());
  EXPECT_EQ(w.GetW(), 5);
  EXPECT_EQ(w.GetH(), 5);
  EXPECT_TRUE(w.HitTest(14, 14));
  EXPECT_FALSE(w.HitTest(15, 15));  // now the widget's own border
  EXPECT_TRUE(LogLines(folder).empty());
}

TEST(LoadImage, AMissingFileKeepsTheOldPicture) {
  DataFolder folder;
  folder.Write("pic.agf", Picture(5, 4));
  LWidget w(10, 10, 20, 20);
  ASSERT_TRUE(w.LoadImage("pic.agf"));
  const AgfFrameView* before = w.GetImage();
  EXPECT_FALSE(w.LoadImage("image\\none.agf"));
  // The same pointer as before the failed load: the old frame was neither released nor decoded
  // again.
  EXPECT_EQ(w.GetImage(), before);
  EXPECT_EQ(LogLines(folder), std::vector<std::string>{"image\\none.agf no exists, please check"});
  ASSERT_TRUE(w.FitToImage());
  EXPECT_EQ(w.GetW(), 5);
  EXPECT_EQ(w.GetH(), 4);
}

// Unlike a missing file, one that exists but cannot be decoded costs the widget the picture it
// already had.
TEST(LoadImage, AnUnreadableFileLeavesNoPicture) {
  DataFolder folder;
  folder.Write("pic.agf", Picture(5, 4));
  std::vector<uint8_t> bad = Picture(5, 4);
  bad.resize(10);  // cut inside the header
  folder.Write("bad.agf", bad);
  LWidget w(10, 10, 20, 20);
  ASSERT_TRUE(w.LoadImage("pic.agf"));
  test_images::ClearLog(folder);
  EXPECT_FALSE(w.LoadImage("bad.agf"));
  EXPECT_EQ(w.GetImage(), nullptr);
  EXPECT_FALSE(w.FitToImage());
  EXPECT_EQ(w.GetW(), 20);
  EXPECT_EQ(w.GetH(), 20);
  const std::vector<std::string> log = LogLines(folder);
  ASSERT_FALSE(log.empty());
  // Only the last line is compared, which leaves room for other lines logged earlier in the same
  // load.
  EXPECT_EQ(log.back(), "bad.agf open error,please check");
  // Drawing, hit testing and destroying the widget touch no freed picture.
  std::vector<uint16_t> screen(800 * 600, 0);
  EXPECT_TRUE(w.Draw(screen.data()));
  // The point (20, 20) lies outside the 5 x 4 picture loaded first, so a hit shows that the
  // widget's rectangle alone decides again.
  EXPECT_TRUE(w.HitTest(20, 20));
}

TEST(LoadImage, DrawPutsThePictureAtTheCorner) {
  DataFolder folder;
  const image_writers::AgfFrame frame = image_writers::MakeFrame(
      3, 2, [](int, int) { return 0x1234; }, [](int, int) { return 31; });
  folder.Write("pic.agf", image_writers::WriteAgf({frame}).bytes);
  // Columns 798, 799 and 800 of an 800-pixel screen: two of the three are visible, on two rows. A
  // column wrapped onto the next row would raise the count of changed pixels above 4.
  LWidget w(798, 10, 3, 2);
  ASSERT_TRUE(w.LoadImage("pic.agf"));
  test_images::GuardedBuffer screen(800, 600, 0);
  EXPECT_TRUE(w.Draw(screen.data()));
  EXPECT_EQ(screen.Changed(0).size(), 4u);  // the third column is off the screen
  EXPECT_EQ(screen.At(798, 10), 0x1234);
  EXPECT_EQ(screen.At(799, 10), 0x1234);
  EXPECT_EQ(screen.At(798, 11), 0x1234);
  EXPECT_EQ(screen.At(799, 11), 0x1234);
  EXPECT_TRUE(screen.GuardsIntact());
}

TEST(Setters, NegativeSizesAreRefused) {
  LWidget w(1, 2, 3, 4);
  EXPECT_FALSE(w.SetW(-1));
  EXPECT_FALSE(w.SetH(-1));
  // The width of 5 is valid by itself, yet GetW still gives 3 below: one bad value refuses the
  // whole call. SetRect likewise leaves x and y alone.
  EXPECT_FALSE(w.SetSize(5, -1));
  EXPECT_FALSE(w.SetRect(7, 8, -1, 5));
  EXPECT_EQ(w.GetX(), 1);
  EXPECT_EQ(w.GetY(), 2);
  EXPECT_EQ(w.GetW(), 3);
  EXPECT_EQ(w.GetH(), 4);
  EXPECT_TRUE(w.SetRect(7, 8, 11, 6));
  // Centring halves the size with integer division: 11 / 2 is 5, and the top becomes 50 - 6 / 2 =
  // 47.
  EXPECT_TRUE(w.SetCenter(100, 50));
  EXPECT_EQ(w.GetX(), 95);  // 100 - 11 / 2
  EXPECT_EQ(w.GetY(), 47);
  EXPECT_FALSE(w.FitToImage());
  EXPECT_FALSE(w.SetMessage(1));
  // The constructor has no result to report a negative size with; x and the width read back as 0,
  // so the valid x of 1 is not kept either.
  LWidget refused(1, 2, -3, 4);
  EXPECT_EQ(refused.GetX(), 0);
  EXPECT_EQ(refused.GetW(), 0);
}

}  // namespace
