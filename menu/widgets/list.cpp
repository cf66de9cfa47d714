/*
 * Keeps a list of items on the node and shows a window of them through the row widgets. Commands
 * change LIST_CONTENT or DISPLAY_INDEX, and the next Draw hands the captions from that index on to
 * the rows and hides the rest. Notify goes the other way: it turns a row back into its item and
 * raises the event as the list's own. Items are addressed by index until INDEX_WITH_ID appears on
 * the node, and by LIST_ID from then on. The chosen item is remembered by node name, which stays
 * right when indexes shift.
 */
#include "menu/widgets/list.h"

#include <algorithm>
#include <new>
#include <string>

#include "menu/menu_codes.h"
#include "menu/menu_factory.h"
#include "menu/number_text.h"
#include "menu/widget_keys.h"

namespace {

constexpr const char* kItemPrefix = "LIST_CONTENT_OCX";

std::string NameOf(const CPropertyNode* node) {
  char name[kPropertyTextSize];
  node->GetName(name);
  return name;
}

// Removes `item` from `content` when it is the first child of its name there.
bool RemoveItem(CPropertyNode* content, CPropertyNode* item) {
  const std::string name = NameOf(item);
  CPropertyNode* first = nullptr;
  // Removal goes by name, so without the pointer test a duplicate name would delete another item
  // than the one meant.
  return content->FindChild(name.c_str(), &first) && first == item && CMenuBase::RemoveKey(content, name.c_str());
}

}  // namespace

CMenuBase* fnMakeMenuList(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuList(canvas, node);
}

// The key's presence decides; its value is not looked at.
bool CMenuList::IdMode() const { return node->HasChild("INDEX_WITH_ID"); }

int32_t CMenuList::DisplayIndex() const { return widget_keys::IntOr(node, "DISPLAY_INDEX", 0); }

CPropertyNode* CMenuList::Item(int64_t k) {
  CPropertyNode* content = widget_keys::Group(node, "LIST_CONTENT");
  CPropertyNode* item = nullptr;
  // The index comes in 64 bits so that DISPLAY_INDEX plus a row number cannot overflow before this
  // range test.
  if (content == nullptr || k < 0 || k > INT32_MAX || !content->GetChild(static_cast<int32_t>(k), &item))
    return nullptr;
  return item;
}

int32_t CMenuList::ItemCount() {
  CPropertyNode* content = widget_keys::Group(node, "LIST_CONTENT");
  return content == nullptr ? 0 : content->GetInt();
}

int32_t CMenuList::RowCount() {
  int32_t rows = 0;
  CPropertyNode* child = nullptr;
  for (int32_t i = 0; node->GetChild(i, &child); ++i) rows += fnIsMenuWidget(child);
  return rows;
}

// ---------------------------------------------------------------------------------------------
// Drawing: the rows take the captions of the items from DISPLAY_INDEX on; the rest are hidden.

bool CMenuList::Draw(int32_t x, int32_t y) {
  if (Hidden()) return false;
  if (!node->HasChild("DISPLAY_INDEX")) widget_keys::PutInt(node, "DISPLAY_INDEX", 0);
  // With DISPLAY_INDEX 2, four captioned items and three rows, the rows get items 2 and 3 and the
  // third row is hidden.
  int64_t k = DisplayIndex();
  ForEachChildWidget([&](CMenuBase& row) {
    char none[1] = "";
    char caption[kPropertyTextSize];
    // The row's commands may raise events: the item is looked up again for every row.
    CPropertyNode* item = Item(k);
    if (item != nullptr && widget_keys::ReadText(item, "CAPTION", caption)) {
      row.Command("", menu_cmd::kSetCaption, caption);
      row.Command("", menu_cmd::kShow, none);
      ++k;
    } else {
      // An item without a caption hides the row and is not passed over, so the rows after it
      // stay hidden too (what the menus have always done with such an item).
      row.Command("", menu_cmd::kHide, none);
    }
  });
  // The rows are set up first because the base draw paints them.
  return CMenuBase::Draw(x, y);
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CMenuList::Clear() {
  // Asked before MakeGroup creates the group: clearing a list that had none prepares it but
  // answers false.
  const bool existed = node->HasChild("LIST_CONTENT");
  CPropertyNode* content = widget_keys::MakeGroup(node, "LIST_CONTENT");
  if (content == nullptr || !ClearGroup(content)) return false;
  widget_keys::PutInt(node, "LIST_CONTENT_OCX_INDEX", 0);
  // Without these keys the list starts at item 0 again and the next scroll counts the rows anew.
  RemoveKey(node, "DISPLAY_INDEX");
  RemoveKey(node, "TOTAL_DISPLAY_LIST");
  return existed;
}

bool CMenuList::Remove(const char* arg) {
  CPropertyNode* content = widget_keys::Group(node, "LIST_CONTENT");
  if (content == nullptr) return false;
  bool removed = false;
  if (IdMode()) {
    CPropertyNode* item = nullptr;
    for (int32_t i = 0; content->GetChild(i, &item);) {
      if (widget_keys::TextIs(item, "LIST_ID", arg) && RemoveItem(content, item)) {
        removed = true;  // the next item now has index i
      } else {
        ++i;
      }
    }
  } else if (CPropertyNode* item = Item(number_text::ReadDecimal(arg))) {
    removed = RemoveItem(content, item);
  }
  if (removed) {
    char none[1] = "";
    // Moves the window back one item so that the shorter list does not leave an empty row: with 3
    // rows, 5 items and index 2, removing one gives index 1, which shows items 1 to 3 of the
    // remaining 4.
    Command("", menu_cmd::kListScrollUp, none);
  }
  return removed;
}

bool CMenuList::Add(const char* caption) {
  CPropertyNode* content = widget_keys::MakeGroup(node, "LIST_CONTENT");
  if (content == nullptr) return false;
  int32_t counter = widget_keys::IntOr(node, "LIST_CONTENT_OCX_INDEX", 0);
  std::string name = kItemPrefix + std::to_string(counter);
  // A name the menu file already gave an item is passed over, so that no item is overwritten.
  while (content->HasChild(name.c_str()) && counter < INT32_MAX) name = kItemPrefix + std::to_string(++counter);
  // The counter runs on past removed items, so a name remembered in CHOICE_EDIT_NAME does not pass
  // to a new item until Clear restarts the count.
  widget_keys::PutInt(node, "LIST_CONTENT_OCX_INDEX", counter < INT32_MAX ? counter + 1 : counter);
  if (content->HasChild(name.c_str()) || !content->AddChild(PropertyNodeType::CONTAINER, name.c_str(), 0)) return false;
  widget_keys::PutText(widget_keys::Group(content, name.c_str()), "CAPTION", caption);
  return true;
}

bool CMenuList::SetLastId(const char* id) {
  // Switches the whole list to ids, even when no item takes the id below.
  if (!node->HasChild("INDEX_WITH_ID")) node->AddChildString(PropertyNodeType::PROPERTY, "INDEX_WITH_ID", "");
  CPropertyNode* last = Item(static_cast<int64_t>(ItemCount()) - 1);
  // An item keeps its first id; a second call for it answers false.
  return last != nullptr && !last->HasChild("LIST_ID") &&
         last->AddChildString(PropertyNodeType::PROPERTY, "LIST_ID", id);
}

bool CMenuList::Scroll(bool down) {
  int32_t rows = 0;
  if (!widget_keys::ReadInt(node, "TOTAL_DISPLAY_LIST", &rows)) {
    rows = RowCount();
    widget_keys::PutInt(node, "TOTAL_DISPLAY_LIST", rows);
  }
  const int64_t at = DisplayIndex();
  int64_t next = std::max<int64_t>(at - 1, 0);
  // With 3 rows and 5 items, scrolling down from 2 would need 6 items, so it stays at 2; scrolling
  // up stops at 0.
  if (down) {
    next = at + 1;
    // Never so far that a row would stay empty below the last item.
    if (rows + next > ItemCount()) next = at;
  }
  widget_keys::PutInt(node, "DISPLAY_INDEX", widget_keys::AddClamped(next, 0));
  return true;
}

bool CMenuList::ReleaseRow(char* id) {
  const int64_t first = DisplayIndex();
  int64_t r = 0;
  bool released = false;
  ForEachChildWidget([&](CMenuBase& row) {
    // r grows for every row, matched or not, to keep row r paired with item DISPLAY_INDEX + r.
    // Items scrolled out of view are not reached.
    CPropertyNode* item = Item(first + r++);
    if (item != nullptr && widget_keys::TextIs(item, "LIST_ID", id) && row.Command("", menu_cmd::kRelease, id)) {
      released = true;
    }
  });
  return released;
}

bool CMenuList::SetChosenCaption(const char* caption) {
  char chosen[kPropertyTextSize];
  if (!widget_keys::ReadText(node, "CHOICE_EDIT_NAME", chosen)) return false;
  CPropertyNode* item = nullptr;
  CPropertyNode* content = widget_keys::Group(node, "LIST_CONTENT");
  // A chosen item that has been removed is no longer found by name, and the command fails.
  if (content == nullptr || !content->FindChild(chosen, &item) || !item->HasChild("CAPTION")) return false;
  return item->SetChildString("CAPTION", caption);
}

bool CMenuList::Choose(const char* arg) {
  CPropertyNode* found = nullptr;
  if (IdMode()) {
    // The last item of that id.
    for (int32_t i = 0; CPropertyNode* item = Item(i); ++i) {
      if (widget_keys::TextIs(item, "LIST_ID", arg)) found = item;
    }
  } else {
    found = Item(number_text::ReadDecimal(arg));
  }
  return found != nullptr && widget_keys::PutText(node, "CHOICE_EDIT_NAME", NameOf(found).c_str());
}

bool CMenuList::Command(const char* path, int32_t cmd, char* arg) {
  if (path == nullptr || arg == nullptr) return false;
  // The base command runs first, but in the cases below the list's own answer replaces the base's.
  const bool handled = CMenuGroup::Command(path, cmd, arg);
  if (path[0] != 0) return handled;
  switch (cmd) {
    case menu_cmd::kListClear: return Clear();
    case menu_cmd::kListRemove: return Remove(arg);
    case menu_cmd::kListAdd: return Add(arg);
    case menu_cmd::kListSetId: return SetLastId(arg);
    case menu_cmd::kListScrollUp:
    case menu_cmd::kListScrollDown: return Scroll(cmd == menu_cmd::kListScrollDown);
    case menu_cmd::kRelease: return ReleaseRow(arg);
    case menu_cmd::kSetCaption: return SetChosenCaption(arg);
    case menu_cmd::kListChoose: return Choose(arg);
    default: return handled;
  }
}

// ---------------------------------------------------------------------------------------------
// Events: a row's click, hover and press are told as the list's own, with the item's key.

bool CMenuList::Notify(const char* childPath, int32_t event, const char* param) {
  if (childPath == nullptr || param == nullptr) return false;
  const bool mapped = event == menu_event::kClick || event == menu_event::kMouseEnter || event == menu_event::kPressed;
  CPropertyNode* raiser = nullptr;
  if (childPath[0] != 0 && mapped && node->FindChild(childPath, &raiser) && fnIsMenuWidget(raiser)) {
    // The row number counts the widgets before it (property groups are no rows).
    int64_t r = 0;
    CPropertyNode* child = nullptr;
    for (int32_t i = 0; node->GetChild(i, &child) && child != raiser; ++i) r += fnIsMenuWidget(child);
    // With DISPLAY_INDEX 4 a click on the second row means item 5, told as "5" when the list works
    // by index.
    const int64_t k = DisplayIndex() + r;
    if (CPropertyNode* item = Item(k)) {
      char id[kPropertyTextSize];
      widget_keys::ReadText(item, "LIST_ID", id);
      // Copied before the event, whose handler may change or clear the list.
      const std::string key = IdMode() ? std::string(id) : std::to_string(k);
      RaiseEvent(event == menu_event::kClick ? menu_event::kListChosen : event, key.c_str());
    }
  }
  // The row's own event still goes up after the list's.
  return CMenuBase::Notify(childPath, event, param);
}
