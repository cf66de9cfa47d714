// The numbers game code and widgets exchange: command codes sent to a widget path with
// CMenuSystem::Command, and event codes raised by widgets towards the game (fnMenuEventToGame).
// Codes that no widget kind knows are answered with false.
#pragma once

#include <cstddef>
#include <cstdint>

namespace menu_cmd {
constexpr int32_t kShow = 0;
constexpr int32_t kHide = 1;
constexpr int32_t kListClear = 2;
constexpr int32_t kListRemove = 3;  // by LIST_ID or by index
constexpr int32_t kListAdd = 4;     // an item with the argument as caption
constexpr int32_t kListSetId = 5;   // the last item gets this LIST_ID
constexpr int32_t kListScrollUp = 6;
constexpr int32_t kListScrollDown = 7;
constexpr int32_t kPress = 11;    // mode button
constexpr int32_t kRelease = 14;  // mode button; a list releases the row of this LIST_ID
constexpr int32_t kToggle = 15;   // shown <-> hidden
constexpr int32_t kSetCaption = 16;
constexpr int32_t kSetTextStyle = 17;  // "size,front,back,mode"
constexpr int32_t kListChoose = 18;    // by LIST_ID or by index
constexpr int32_t kSetNowImage = 19;
constexpr int32_t kSetNormalImage = 20;
constexpr int32_t kSetActiveImage = 21;
constexpr int32_t kSetActionImage = 22;
constexpr int32_t kSetX = 23;
constexpr int32_t kSetY = 24;
constexpr int32_t kDragBack = 32;  // back to where the last drag started
constexpr int32_t kGetX = 33;      // "%d" into the argument
constexpr int32_t kGetY = 34;
}  // namespace menu_cmd

// The argument buffer of the get commands (33, 34) holds at least this many bytes: any 32-bit
// number in decimal with its sign and the NUL.
constexpr size_t kMenuNumberTextSize = 12;

namespace menu_event {
constexpr int32_t kShown = 0;
constexpr int32_t kHidden = 1;
constexpr int32_t kClick = 8;
constexpr int32_t kMouseEnter = 9;
constexpr int32_t kMouseLeave = 10;
constexpr int32_t kPressed = 11;
constexpr int32_t kNeverRaised = 12;  // dropped on the way to the game
constexpr int32_t kReleased = 14;
constexpr int32_t kListChosen = 27;
constexpr int32_t kRightClick = 28;
constexpr int32_t kDragStart = 29;
constexpr int32_t kDrop = 30;
constexpr int32_t kDragMove = 31;
}  // namespace menu_event
