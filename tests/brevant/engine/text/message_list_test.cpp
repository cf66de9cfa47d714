// The message list: the fifteen-slot ring, its overlay (the newest line cyan, the others yellow,
// each at the row of its slot), the keyed copy onto the lower half of the frame, the length limit,
// and the overlay's edge.
#include "brevant/engine/message_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "brevant/engine/engine_state.h"
#include "tests/brevant/engine/text/text_world.h"

namespace {

using slg_text_test::FontKind;
using slg_text_test::Picture;
using slg_text_test::SamePicture;

struct ListLayout {
  bool is555;
  uint16_t cyan;    // (0, 255, 255)
  uint16_t yellow;  // (255, 255, 0)
};

void PrintTo(const ListLayout& l, std::ostream* os) { *os << (l.is555 ? "RGB555" : "RGB565"); }

class MessageListTest : public ::testing::TestWithParam<ListLayout> {
 protected:
  void SetUp() override {
    world_ = std::make_unique<slg_text_test::TextWorld>(GetParam().is555);
    world_->LoadTestFonts();
    gMessageList.Clear();
  }
  void TearDown() override { gMessageList.Clear(); }
  // The overlay as the rules draw it: "time: text" in 8-pixel glyphs (or 16-pixel ones at size 24)
  // from x 5 on the row of each slot.
  void StampLine(Picture* p, int slot, uint32_t time, const std::string& text, uint16_t colour, bool big = false) {
    char line[220];
    std::snprintf(line, sizeof line, "%d: %s", static_cast<int>(time), text.c_str());
    int x = 5;
    for (const char* c = line; *c != 0; ++c, x += big ? 16 : 8) {
      p->Stamp(world_->fonts, big ? FontKind::kAscii24 : FontKind::kAsc15, uint8_t(*c), x, 20 * slot, colour);
    }
  }
  Picture OverlayPicture() const {
    Picture p(300, 0);
    std::copy(gMessageList.Overlay(), gMessageList.Overlay() + 800 * 300, p.px.begin());
    return p;
  }
  std::unique_ptr<slg_text_test::TextWorld> world_;
};

TEST_P(MessageListTest, SixteenLinesOverwriteTheFirst) {
  const ListLayout& l = GetParam();
  fnResetTextAttr();
  for (int i = 0; i < 16; ++i) {
    nGameTime = 1000 + i;
    gMessageList.AddLine(("line " + std::to_string(i)).c_str());
  }
  EXPECT_EQ(gMessageList.Count(), 15);
  EXPECT_EQ(gMessageList.Next(), 1);
  EXPECT_STREQ(gMessageList.EntryAt(0).szText, "line 15");
  EXPECT_EQ(gMessageList.EntryAt(0).nTime, 1015u);
  EXPECT_STREQ(gMessageList.EntryAt(1).szText, "line 1");
  EXPECT_EQ(gTextAttributes.nColour, 0xFFFF);

  Picture want(300, 0);
  StampLine(&want, 0, 1015, "line 15", l.cyan);
  for (int slot = 1; slot < 15; ++slot) StampLine(&want, slot, 1000 + slot, "line " + std::to_string(slot), l.yellow);
  EXPECT_TRUE(SamePicture(OverlayPicture(), want));

  // Drawn over the lower half of a frame: the overlay's pixels of 0 leave the frame as it was.
  Picture frame;
  gMessageList.Draw(frame.data());
  Picture framed;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (want.At(x, y) != 0) framed.Set(x, 300 + y, want.At(x, y));
    }
  }
  EXPECT_TRUE(SamePicture(frame, framed));
}

TEST_P(MessageListTest, TheRowIsTheSlotNotTheAge) {
  const ListLayout& l = GetParam();
  fnResetTextAttr();
  nGameTime = 7;
  gMessageList.AddLine("a");
  nGameTime = 8;
  gMessageList.AddLine("b");
  Picture want(300, 0);
  StampLine(&want, 0, 7, "a", l.yellow);
  StampLine(&want, 1, 8, "b", l.cyan);
  EXPECT_TRUE(SamePicture(OverlayPicture(), want));
}

TEST_P(MessageListTest, LongTextsAreDropped) {
  nGameTime = 0;
  const std::string kept(199, 'k');
  const std::string dropped(200, 'd');
  gMessageList.AddLine(kept.c_str());
  gMessageList.AddLine(dropped.c_str());
  gMessageList.AddLine(nullptr);
  EXPECT_EQ(gMessageList.Count(), 1);
  EXPECT_EQ(gMessageList.Next(), 1);
  EXPECT_EQ(std::string(gMessageList.EntryAt(0).szText), kept);
  gMessageList.Clear();
  EXPECT_EQ(gMessageList.Count(), 0);
  EXPECT_EQ(gMessageList.Next(), 0);
  EXPECT_STREQ(gMessageList.EntryAt(0).szText, "");
}

// With 24-pixel text left from an earlier string, the last slot's row (280) reaches past the
// overlay's 300 rows: the lines are cut at its edge.
TEST_P(MessageListTest, BigTextStaysInsideTheOverlay) {
  const ListLayout& l = GetParam();
  fnResetTextAttr();
  fnSetTextAttr(kTextAttrFontSize, 24);
  for (int i = 0; i < 15; ++i) {
    nGameTime = 10 + i;
    gMessageList.AddLine("W");
  }
  Picture want(300, 0);
  // Drawn newest first and then back through the ring: each line's 24 rows reach over the row of
  // the next slot, which was drawn before it.
  for (int slot = 14; slot >= 0; --slot) StampLine(&want, slot, 10 + slot, "W", slot == 14 ? l.cyan : l.yellow, true);
  EXPECT_TRUE(SamePicture(OverlayPicture(), want));
}

INSTANTIATE_TEST_SUITE_P(Layouts, MessageListTest,
                         ::testing::Values(ListLayout{false, 0x07FF, 0xFFE0}, ListLayout{true, 0x03FF, 0x7FE0}),
                         [](const ::testing::TestParamInfo<ListLayout>& i) {
                           return i.param.is555 ? "Rgb555" : "Rgb565";
                         });

}  // namespace
