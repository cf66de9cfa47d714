// The pages of the in-game menu RPG_MENU behind the tabs MM1..MM8: member status (MM1), items
// (MM2), equipment (MM3), formation (MM4, the roster's), skills (MM5), smithing (MM6), pets (MM7)
// and settings (MM8). CRpgMenuPages keeps the current page, member, item category and skill list
// and refills the current page's widgets from the party data of the battle library. Item lists
// show "<name>X<count>" rows whose LIST_ID is the item's key name.
#pragma once

#include <cstdint>

class CRpgMenuPages {
 public:
  // False outside 0..6; sets the member's name picture.
  bool SelectNpc(int32_t n);
  bool SetTab(int32_t t);        // 0..7
  bool SetSkillMode(int32_t m);  // 0 UNIQUE, 1 MAGIC
  bool SetCategory(int32_t c);   // 0..7
  int32_t GetNpc() const { return npc; }
  int32_t GetTab() const { return tab; }
  int32_t GetCategory() const { return category; }
  int32_t GetSkillMode() const { return skillMode; }
  // On the equipment and pet pages: uses or equips the item on the member (false when the
  // library refuses); on any other page nothing (true).
  bool UseItem(const char* key);
  // Takes the item of an equipment slot (HEAD..SHOES on the equipment page, PET on the pet page)
  // back into the bag; another slot text on those pages is refused.
  bool Unequip(const char* slot);
  // Refills the current page. False when the category is outside 0..7 on a page that lists items
  // (after the money caption, and on MM3 the member part), or when the name buffers cannot be had.
  bool Refresh();

 private:
  void ShowMember();
  bool FillItems(const char* listPath, int32_t c);
  bool FillSkills();

  int32_t skillMode = 0;
  int32_t npc = 0;
  int32_t tab = 0;
  int32_t category = 0;
};

extern CRpgMenuPages gRpgMenuPages;
