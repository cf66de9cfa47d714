// The places of the player's command interface on the 800 x 600 screen, in one table: the small
// map's inner area, the property bar's two places, the status bar's equipment hover areas and the
// offsets of its name picture and sprite, the keyboard scroll step and the view's centre.
#pragma once

#include <cstdint>

namespace slg_layout {

// The view is centred by putting a point at the screen's centre.
inline constexpr int32_t kCentreX = 400;
inline constexpr int32_t kCentreY = 300;

// A point lies in the small map's inner area when it is more than this many pixels right of and
// below the small map's corner (and inside its width and height).
inline constexpr int32_t kSmallMapInset = 46;

// The property bar: at (10, 590 - its height); at (790 - its width, 10) when the mouse lies left
// of its width + 10 and below 590 - its height.
inline constexpr int32_t kPropertyBarMargin = 10;
inline constexpr int32_t kPropertyBarBottom = 590;
inline constexpr int32_t kPropertyBarRight = 790;

// The equipment hover areas of the status picture for slots 0 to 5, from the status bar's
// top-left corner, exclusive on all four sides. Area 3 also stands for slot 6 when slot 3 is empty.
struct HoverArea {
  int32_t x1, y1, x2, y2;
};
inline constexpr HoverArea kEquipAreas[6] = {
    {314, 73, 368, 124},  {383, 112, 428, 146}, {311, 142, 370, 247},
    {249, 167, 298, 257}, {373, 167, 432, 257}, {313, 288, 364, 332},
};
// The area (0 to 5) a point (relative to the status bar's corner) lies in; -1 for none.
int32_t EquipAreaAt(int32_t dx, int32_t dy);

// The status bar's member pictures, from the bar's corner: the name picture centred at
// (340, 26) and the sprite at (55, 430) when the bar opens, at (340, 27) and (60, 430) when
// paging through the members.
struct StatusPlaces {
  int32_t nameX, nameY, spriteX, spriteY;
};
inline constexpr StatusPlaces kStatusOpened = {340, 26, 55, 430};
inline constexpr StatusPlaces kStatusPaged = {340, 27, 60, 430};
// The hovered item's picture is centred right of the explanation text (140, 400)-(480, 470).
inline constexpr int32_t kStatusPictureX = 580;
inline constexpr int32_t kStatusPictureY = 435;

// The keyboard scroll step: 5 pixels for a new key, 3 more for every further call with it.
inline constexpr int32_t kKeyStepFirst = 5;
inline constexpr int32_t kKeyStepGrowth = 3;

// Panel children the commands reach (their indexes in the panel builders' groups).
inline constexpr int32_t kStatusTextArea = 3;     // the explanation of the item under the mouse
inline constexpr int32_t kStatusBagList = 4;      // the items the member may equip
inline constexpr int32_t kStatusItemPicture = 5;  // the picture of the item under the mouse
inline constexpr int32_t kStatusNamePicture = 0;
inline constexpr int32_t kStatusSprite = 1;
inline constexpr int32_t kStatusPetLine = 12;   // the list of equipped items: value 7, the pet
inline constexpr int32_t kListBox = 0;          // item and skill lists: the list itself
inline constexpr int32_t kListExplanation = 1;  // the explanation panel (its child 0 the text)
inline constexpr int32_t kItemListPicture = 2;  // the picture panel (its child 0 the picture)

}  // namespace slg_layout
