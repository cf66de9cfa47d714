// Lists: items added, named, chosen, re-captioned, removed and cleared by command, rows filled
// by drawing, scrolling within the items, and a row's click, hover and press told with the
// item's index or LIST_ID.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_codes.h"
#include "widget_test.h"

namespace menu_test {
namespace {

using E = GameEvent;

// ITEMS at (400, 100) with three rows of 100 x 20, one under the other, after its AREA group.
MenuSource ListMenu(const char* rowType = "BUTTON_TYPE", bool rowStates = true, int rows = 3) {
  // ITEMS stays open while the rows are written, so they become its children and their Y counts
  // from the list's own: ROW1 has Y 20 and lies at 120 to 140 on the canvas, where ClickRow(1)
  // aims at 130.
  MenuSource s;
  s.Widget("ITEMS", "LIST_TYPE", 400, 100, 100, 60);
  for (int i = 0; i < rows; ++i) {
    if (rowStates) {
      s.Widget("ROW" + std::to_string(i), rowType, 0, 20 * i, 100, 20).Close();
    } else {
      // Written by hand because MenuSource::Widget would add a MENU_STATE, and a row without that
      // key is the point of rowStates being false.
      s.Group("ROW" + std::to_string(i)).Text("MENU_TYPE", rowType).Value("X", 0).Value("Y", 20 * i);
      s.Box("AREA", 0, 0, 100, 20).Box("ACTIVE_AREA", 0, 0, 100, 20).Close();
    }
  }
  // This closes ITEMS itself, after each row has closed its own group.
  return s.Close();
}

class ListTest : public WidgetTest {
 protected:
  // Items "A", "B", ... and, with ids, LIST_IDs "id-A", "id-B", ...
  void AddItems(int n, bool ids = false, char first = 'A') {
    // A failed ASSERT leaves only this helper, and the test that called it goes on.
    for (int i = 0; i < n; ++i) {
      const std::string caption(1, static_cast<char>(first + i));
      ASSERT_TRUE(Send(list, menu_cmd::kListAdd, caption));
      if (ids) {
        // The command names no item. It has to follow its own add directly, as the id goes to the
        // item just added.
        ASSERT_TRUE(Send(list, menu_cmd::kListSetId, "id-" + caption));
      }
    }
  }
  // The number i belongs to the item's name, which comes from the list's counter, and is not a
  // position to search for.
  std::string Item(int i) { return list + ":=:LIST_CONTENT:=:LIST_CONTENT_OCX" + std::to_string(i); }
  // The captions of the items in order.
  std::vector<std::string> Captions() {
    // Walks the children by index until GetChild refuses one. A list without LIST_CONTENT gives an
    // empty vector, the same as a list whose content has no items.
    std::vector<std::string> out;
    CPropertyNode* content = NodeAt(*menus, list + ":=:LIST_CONTENT");
    CPropertyNode* item = nullptr;
    for (int32_t i = 0; content != nullptr && content->GetChild(i, &item); ++i) out.push_back(Text(item, "CAPTION"));
    return out;
  }
  // A left click on row r.
  void ClickRow(int r) { Run({{450, 110 + 20 * r}, {450, 110 + 20 * r, kDown}, {450, 110 + 20 * r}}); }
  std::string Row(int r) { return list + ":=:ROW" + std::to_string(r); }

  const std::string list = "ITEMS";
};

TEST_F(ListTest, ItemsAreNamedByACounterAndHoldTheirCaption) {
  // Without a kListSetId the list stays in index mode, so INDEX_WITH_ID is not there, and adding
  // items tells the game nothing.
  Build(ListMenu());
  AddItems(3);
  EXPECT_EQ(Key(Item(0), "CAPTION"), "A");
  EXPECT_EQ(Key(Item(2), "CAPTION"), "C");
  EXPECT_EQ(Number(list, "LIST_CONTENT_OCX_INDEX"), 3);
  EXPECT_FALSE(Has(list, "INDEX_WITH_ID"));
  EXPECT_TRUE(gGameEvents.empty());
}

TEST_F(ListTest, ScrollingStopsAtTheFirstItemAndWhenTheLastRowReachesTheLastItem) {
  Build(ListMenu());
  AddItems(5);
  // A scroll that cannot move still answers true. It also creates DISPLAY_INDEX, since Number
  // would give INT32_MIN for a missing key.
  EXPECT_TRUE(Send(list, menu_cmd::kListScrollUp));
  EXPECT_EQ(Number(list, "DISPLAY_INDEX"), 0);
  EXPECT_EQ(Number(list, "TOTAL_DISPLAY_LIST"), 3) << "the rows, counted once";
  // Five items on three rows leave 5 - 3 = 2 as the last display index, so the third of these
  // scrolls changes nothing.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Send(list, menu_cmd::kListScrollDown));
  EXPECT_EQ(Number(list, "DISPLAY_INDEX"), 2);
  EXPECT_TRUE(Send(list, menu_cmd::kListScrollUp));
  EXPECT_EQ(Number(list, "DISPLAY_INDEX"), 1);
}

TEST_F(ListTest, DrawingFillsTheRowsFromTheDisplayIndexAndHidesTheRest) {
  Build(ListMenu());
  AddItems(2);
  Redraw();
  EXPECT_EQ(Number(list, "DISPLAY_INDEX"), 0) << "created";
  EXPECT_EQ(Key(Row(0), "CAPTION"), "A");
  EXPECT_EQ(Key(Row(1), "CAPTION"), "B");
  EXPECT_EQ(Key(Row(2), "MENU_STATE"), "UNDISPLAY_STATE");
  // Rows 0 and 1 were NORMAL_STATE from the source and stay so. Only row 2, which has no item,
  // changes and raises the hidden event, code 1.
  EXPECT_EQ(gGameEvents, (std::vector<E>{{Row(2), 1, ""}})) << "only changes raise events";
  Redraw();
  EXPECT_EQ(gGameEvents.size(), 1u);
  AddItems(3, false, 'C');
  // With five items and display index 1 the rows show B, C and D, so row 2 gets an item again and
  // raises event 0.
  ASSERT_TRUE(Send(list, menu_cmd::kListScrollDown));
  Redraw();
  EXPECT_EQ(Key(Row(0), "CAPTION"), "B");
  EXPECT_EQ(Key(Row(2), "CAPTION"), "D");
  EXPECT_EQ(Key(Row(2), "MENU_STATE"), "NORMAL_STATE");
  EXPECT_EQ(gGameEvents.back(), (E{Row(2), 0, ""}));
}

TEST_F(ListTest, TheGameMayEmptyTheListFromARowsEventWhileItIsDrawn) {
  Build(ListMenu());
  AddItems(2);
  // Both rows are hidden first so that the draw has to show row 0 again; a row already shown would
  // raise no event and the reaction would not run.
  ASSERT_TRUE(Send(Row(0), menu_cmd::kHide));
  ASSERT_TRUE(Send(Row(1), menu_cmd::kHide));
  // Row 0 is shown again by the draw, and the game clears the list then and there: the rows after
  // it find no items any more.
  gGameReaction = [&](const GameEvent& e) {
    if (e.path == Row(0) && e.event == menu_event::kShown) {
      EXPECT_TRUE(Send(list, menu_cmd::kListClear));
    }
  };
  Redraw();
  // Row 0 was shown before its event was raised, so it keeps its state although its item is gone
  // by now.
  EXPECT_EQ(Key(Row(0), "MENU_STATE"), "NORMAL_STATE");
  EXPECT_EQ(Key(Row(1), "MENU_STATE"), "UNDISPLAY_STATE");
  EXPECT_EQ(Key(Row(2), "MENU_STATE"), "UNDISPLAY_STATE");
  EXPECT_TRUE(Captions().empty());
}

TEST_F(ListTest, AnItemWithoutCaptionHidesItsRowAndEveryRowAfterIt) {
  MenuSource s = ListMenu();
  // The second ITEMS block adds to the one ListMenu wrote: the test finds both the rows and these
  // items under the same path.
  s.Raw(
      "ITEMS {\n LIST_CONTENT {\n  ONE {\n   CAPTION = \"x\"\n  }\n  TWO {\n  }\n  THREE {\n   CAPTION = \"z\"\n"
      "  }\n }\n}\n");
  Build(s);
  Redraw();
  EXPECT_EQ(Key(Row(0), "CAPTION"), "x");
  EXPECT_EQ(Key(Row(1), "MENU_STATE"), "UNDISPLAY_STATE");
  // THREE has a caption and would fit on row 2, yet the walk ends at TWO.
  EXPECT_EQ(Key(Row(2), "MENU_STATE"), "UNDISPLAY_STATE") << "the walk does not pass the item";
}

TEST_F(ListTest, AClickedRowRaisesTheListsEventWithTheItemsIndex) {
  Build(ListMenu());
  AddItems(5);
  // The display index becomes 2, so the click on row 1 below means item 2 + 1 = 3.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Send(list, menu_cmd::kListScrollDown));
  Redraw();
  ClearEvents();
  ClickRow(1);
  // The list's own event comes before the row's.
  EXPECT_EQ(EventsOf({8, 27}), (std::vector<E>{{list, 27, "3"}, {Row(1), 8, ""}}));
  EXPECT_EQ(EventsOf({11}), (std::vector<E>{{list, 11, "3"}, {Row(1), 11, ""}}));
  // Only the first event 9 is compared, because a button raises it again on the reading that lets
  // it go.
  EXPECT_EQ(EventsOf({9}).front(), (E{list, 9, "3"}));
}

TEST_F(ListTest, InIdModeTheEventsCarryTheItemsListId) {
  Build(ListMenu());
  AddItems(5, true);
  EXPECT_EQ(Key(list, "INDEX_WITH_ID"), "");
  // Same position as in index mode: row 1 shows item 3, caption D, and the event carries its id in
  // place of the number 3.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Send(list, menu_cmd::kListScrollDown));
  Redraw();
  ClearEvents();
  ClickRow(1);
  EXPECT_EQ(EventsOf({27}), (std::vector<E>{{list, 27, "id-D"}}));
  // An item without an id in id mode gives an empty key.
  ASSERT_TRUE(Send(list, menu_cmd::kListAdd, "F"));
  // Six items now allow display index 3, so row 2 shows item 3 + 2 = 5, the new F that was given
  // no id.
  ASSERT_TRUE(Send(list, menu_cmd::kListScrollDown));
  Redraw();
  ClearEvents();
  ClickRow(2);
  EXPECT_EQ(EventsOf({27}), (std::vector<E>{{list, 27, ""}}));
}

TEST_F(ListTest, EventsOfARowsOwnWidgetsAreNotMapped) {
  MenuSource s;
  s.Widget("ITEMS", "LIST_TYPE", 400, 100, 100, 60);
  // ROW0 is left open here so that OK becomes its child; the two Close calls in Build then end the
  // row and the list.
  s.Widget("ROW0", "BASE_TYPE", 0, 0, 100, 20);
  s.Widget("OK", "BUTTON_TYPE", 0, 0, 50, 20).Close();
  Build(s.Close().Close());
  AddItems(1);
  // The point (420, 110) lies in OK's box, 400 to 450 across and 100 to 120 down. The list maps
  // events of its rows themselves, not of widgets inside them, so no event 27 comes.
  Run({{420, 110}, {420, 110, kDown}, {420, 110}});
  EXPECT_EQ(EventsOf({8, 27}), (std::vector<E>{{"ITEMS:=:ROW0:=:OK", 8, ""}}));
}

TEST_F(ListTest, ChoosingAnItemLetsItsCaptionBeChanged) {
  Build(ListMenu());
  AddItems(3);
  // The caption command works on the item named by CHOICE_EDIT_NAME and is refused until a choice
  // has set it.
  EXPECT_FALSE(Send(list, menu_cmd::kSetCaption, "none chosen"));
  EXPECT_TRUE(Send(list, menu_cmd::kListChoose, "1"));
  EXPECT_EQ(Key(list, "CHOICE_EDIT_NAME"), "LIST_CONTENT_OCX1");
  EXPECT_TRUE(Send(list, menu_cmd::kSetCaption, "Bee"));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "Bee", "C"}));
  Redraw();
  EXPECT_EQ(Key(Row(1), "CAPTION"), "Bee");
  // Three items have the indexes 0 to 2. A refused choice leaves the earlier one in place.
  EXPECT_FALSE(Send(list, menu_cmd::kListChoose, "3"));
  EXPECT_FALSE(Send(list, menu_cmd::kListChoose, "-1"));
  EXPECT_EQ(Key(list, "CHOICE_EDIT_NAME"), "LIST_CONTENT_OCX1");

  // By id: the last item of the id.
  Build(ListMenu());
  AddItems(3, true);
  // Items 0 and 2 now share id-A, which shows which of the two the choice takes.
  ASSERT_TRUE(NodeAt(*menus, Item(2))->SetChildString("LIST_ID", "id-A"));
  EXPECT_TRUE(Send(list, menu_cmd::kListChoose, "id-A"));
  EXPECT_EQ(Key(list, "CHOICE_EDIT_NAME"), "LIST_CONTENT_OCX2");
  // In id mode the text is looked up as a LIST_ID, and no item has the id "0".
  EXPECT_FALSE(Send(list, menu_cmd::kListChoose, "0")) << "no index in id mode";
}

TEST_F(ListTest, RemovingByIndexOrIdScrollsUpByOne) {
  Build(ListMenu());
  AddItems(5);
  // Display index 2, so that the step back to 1 after the removal can be seen.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Send(list, menu_cmd::kListScrollDown));
  EXPECT_TRUE(Send(list, menu_cmd::kListRemove, "0"));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"B", "C", "D", "E"}));
  EXPECT_EQ(Number(list, "DISPLAY_INDEX"), 1);
  // Four items are left, with indexes 0 to 3, so 4 is just past the end.
  EXPECT_FALSE(Send(list, menu_cmd::kListRemove, "4"));
  EXPECT_FALSE(Send(list, menu_cmd::kListRemove, "-1"));
  EXPECT_EQ(Number(list, "DISPLAY_INDEX"), 1) << "nothing removed, no scroll";

  Build(ListMenu());
  AddItems(4, true);
  // Items 1 and 3 both carry id-B from here on, and one command removes both.
  ASSERT_TRUE(NodeAt(*menus, Item(3))->SetChildString("LIST_ID", "id-B"));
  EXPECT_TRUE(Send(list, menu_cmd::kListRemove, "id-B"));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "C"})) << "every item of the id";
  EXPECT_FALSE(Send(list, menu_cmd::kListRemove, "id-Z"));
  EXPECT_FALSE(Send(list, menu_cmd::kListRemove, "0")) << "no index in id mode";
}

TEST_F(ListTest, EachItemTakesOneListId) {
  Build(ListMenu());
  // The command is refused but still writes INDEX_WITH_ID, so the list is in id mode before it has
  // an item.
  EXPECT_FALSE(Send(list, menu_cmd::kListSetId, "x")) << "no item yet";
  EXPECT_TRUE(Has(list, "INDEX_WITH_ID")) << "but id mode is on";
  AddItems(1);
  EXPECT_TRUE(Send(list, menu_cmd::kListSetId, "first"));
  // An item that has a LIST_ID keeps it; the second command is refused and does not overwrite it.
  EXPECT_FALSE(Send(list, menu_cmd::kListSetId, "second"));
  EXPECT_EQ(Key(Item(0), "LIST_ID"), "first");
}

TEST_F(ListTest, ClearingEmptiesTheListAndStartsTheNamesAgain) {
  Build(ListMenu());
  EXPECT_FALSE(Send(list, menu_cmd::kListClear)) << "nothing to clear";
  AddItems(3);
  ASSERT_TRUE(Send(list, menu_cmd::kListScrollDown));
  EXPECT_TRUE(Send(list, menu_cmd::kListClear));
  EXPECT_TRUE(Captions().empty());
  // The counter is set back to 0 and stays in the tree, while the two scroll keys are removed
  // altogether.
  EXPECT_EQ(Number(list, "LIST_CONTENT_OCX_INDEX"), 0);
  EXPECT_FALSE(Has(list, "DISPLAY_INDEX"));
  EXPECT_FALSE(Has(list, "TOTAL_DISPLAY_LIST"));
  AddItems(1);
  // Item(0) finds the new item only because the counter began at 0 again.
  EXPECT_EQ(Key(Item(0), "CAPTION"), "A");
}

TEST_F(ListTest, ANewItemNeverTakesTheNameOfOneInTheMenuFile) {
  MenuSource s = ListMenu();
  s.Raw("ITEMS {\n LIST_CONTENT {\n  LIST_CONTENT_OCX0 {\n   CAPTION = \"kept\"\n  }\n }\n}\n");
  Build(s);
  // The name with 0 is taken by the file's item, so the new one gets 1 and the counter ends at 2.
  AddItems(1);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"kept", "A"}));
  EXPECT_EQ(Key(Item(1), "CAPTION"), "A");
  EXPECT_EQ(Number(list, "LIST_CONTENT_OCX_INDEX"), 2);
}

TEST_F(ListTest, ReleasingByIdReleasesTheModeButtonRowShowingThatItem) {
  Build(ListMenu("MODE_BUTTON_TYPE"));
  AddItems(3, true);
  Redraw();
  // The click leaves row 1 in DOWN_STATE, as a mode button stays pressed after the mouse button is
  // let go.
  ClickRow(1);
  ASSERT_EQ(Key(Row(1), "BUTTON_STATE"), "DOWN_STATE");
  ClearEvents();
  // The command goes to the list with an id, and the event comes from the row that shows the item:
  // id-A is item 0, on row 0.
  EXPECT_TRUE(Send(list, menu_cmd::kRelease, "id-A")) << "row 0 was never pressed, but is released";
  EXPECT_EQ(gGameEvents, (std::vector<E>{{Row(0), 14, ""}}));
  EXPECT_TRUE(Send(list, menu_cmd::kRelease, "id-B"));
  EXPECT_EQ(Key(Row(1), "BUTTON_STATE"), "NORMAL_STATE");
  EXPECT_EQ(gGameEvents.back(), (E{Row(1), 14, ""}));
  EXPECT_FALSE(Send(list, menu_cmd::kRelease, "id-Z"));
}

TEST_F(ListTest, ListsWithoutItemsOrRowsReadNothingOutsideThem) {
  // Rows that cannot be hidden (no MENU_STATE) in a list without items: a click is the row's only.
  Build(ListMenu("BUTTON_TYPE", false));
  Redraw();
  ClickRow(0);
  EXPECT_EQ(EventsOf({8, 27}), (std::vector<E>{{Row(0), 8, ""}}));
  // With no items the scroll still answers true and the index stays at 0.
  EXPECT_TRUE(Send(list, menu_cmd::kListScrollDown));
  EXPECT_EQ(Number(list, "DISPLAY_INDEX"), 0);
  EXPECT_FALSE(Send(list, menu_cmd::kRelease, "x"));

  // A display index from the file before the first item.
  AddItems(2);
  // Rows 0 to 2 would stand for items -5 to -3, none of which exists.
  ASSERT_TRUE(NodeAt(*menus, list)->SetChildInt("DISPLAY_INDEX", -5));
  Redraw();
  EXPECT_FALSE(Has(Row(1), "MENU_STATE")) << "the mouse never gives a row a MENU_STATE";
  EXPECT_FALSE(Send(Row(1), menu_cmd::kShow));
  // Not hidden, the row is clicked: it shows no item.
  ClearEvents();
  ClickRow(1);
  EXPECT_EQ(EventsOf({8, 27}), (std::vector<E>{{Row(1), 8, ""}}));

  // No rows at all: scrolling goes as far as the items, drawing and clicks find nothing.
  Build(ListMenu("BUTTON_TYPE", true, 0));
  AddItems(2);
  // With no rows the limit is 2 - 0 = 2, so the last two of the four scrolls do not move.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Send(list, menu_cmd::kListScrollDown));
  EXPECT_EQ(Number(list, "DISPLAY_INDEX"), 2);
  EXPECT_EQ(Number(list, "TOTAL_DISPLAY_LIST"), 0);
  Redraw();
  ClickRow(0);
  EXPECT_TRUE(gGameEvents.empty());
  EXPECT_TRUE(Mouse(450, 110)) << "the list's AREA is a group's";
}

}  // namespace
}  // namespace menu_test
