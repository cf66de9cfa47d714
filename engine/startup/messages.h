// Messages for the player: the message line (16-pixel rows from the top of the screen, wrapping
// to the top after the row at y 448) and the centred message box with its bevel and outlined
// text, either left on the frame or shown until a key or a click.
//
// Before the fonts are loaded nothing can be drawn: fnDrawMessageLine and fnReportMessage then
// show their text in a message box (caption "Message") and in the debug log instead.
#pragma once

#include <cstdint>

// The y of the next message line, 0..460.
extern int32_t nMessageLineY;

constexpr int32_t kMessageLineStep = 16;
constexpr int32_t kMessageLineLast = 460;  // a row beyond this starts again at the top
constexpr int32_t kMessageBoxTop = 216;
constexpr int32_t kMessageBoxHeight = 48;

// Draws `text` in white on black at (0, nMessageLineY) into `buf`, moves to the next row and
// presents `buf`.
void fnDrawMessageLine(const char* text, uint16_t* buf);
// The message line on gFrameBuffer, presented; with wait 1 also stops channel 0 and waits for a
// key or a click.
void fnReportMessage(const char* text, int32_t wait);
// The box 8 x (bytes of text) + 32 wide, centred on x 320, from y 216 to 264, with the text at
// its left + 16, y 232, into gFrameBuffer. With wait: presents, waits for a key or a click, puts
// back what the box covered and presents again.
void fnShowMessageBox(const char* text, int32_t wait);
