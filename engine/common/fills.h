// Lines and rectangle fills on 16-bit buffers 800 pixels wide and 600 rows high.
//
// Every routine keeps to the buffer: whatever part of a shape falls outside it is cut away.
// Built into both the program and the battle library.
#pragma once

#include <cstdint>

constexpr int32_t kRasterWidth = 800;
constexpr int32_t kRasterHeight = 600;

// Fills columns x0..x1-1 of rows y0..y1-1.
void fnFillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf);
// The outline of x0..x1, y0..y1 (both ends included), cut to the buffer first.
void fnDrawRectClipped(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf);
// vertical 0: `len` pixels to the right of (x, y); a line that reaches column 799 is cut to
// 799 - x pixels, so it ends at column 798. Otherwise `len` pixels downwards.
void fnDrawHVLine(int32_t x, int32_t y, int32_t len, int32_t vertical, uint16_t colour, uint16_t* buf);
