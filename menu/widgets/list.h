// LIST_TYPE: a scrolling list. Its items live in the group LIST_CONTENT (one container per item
// with its CAPTION and, once the list works by ids, its LIST_ID); its rows are its child widgets,
// and row r shows item DISPLAY_INDEX + r. Commands add (4), name (5), remove (3), clear (2),
// choose (18) and re-caption (16) items, scroll by a row (6, 7) and release a row by id (14). A
// clicked row raises the list's event 27 with the item's id (or its index as "%d"); a row's 9
// and 11 come with the same key.
#pragma once

#include <cstdint>

#include "menu/widgets/group.h"

class CMenuList : public CMenuGroup {
 public:
  using CMenuGroup::CMenuGroup;

  bool Draw(int32_t x, int32_t y) override;
  bool Command(const char* path, int32_t cmd, char* arg) override;
  bool Notify(const char* childPath, int32_t event, const char* param) override;

 private:
  bool IdMode() const;
  int32_t DisplayIndex() const;
  // The item at 0-based index `k` of LIST_CONTENT, or null.
  CPropertyNode* Item(int64_t k);
  int32_t ItemCount();
  int32_t RowCount();

  bool Clear();
  bool Remove(const char* arg);
  bool Add(const char* caption);
  bool SetLastId(const char* id);
  bool Scroll(bool down);
  bool ReleaseRow(char* id);
  bool SetChosenCaption(const char* caption);
  bool Choose(const char* arg);
};

CMenuBase* fnMakeMenuList(CMenuCanvas* canvas, CPropertyNode* node);
