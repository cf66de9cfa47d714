// Range patterns: texts of pairs (dx,dy) naming cells relative to a centre cell, dx steps along the
// down-right axis (negative: up-left), then dy steps along the down-left axis (negative:
// up-right). Bytes between pairs are skipped. In a number only '-' (the number is negative) and
// the digits 1 to 9 count, each multiplying the value so far by 10 and adding the digit; every
// other byte, the digit 0 included, is skipped, so "(10,-1)" reads as (1, -1). A pair counts once
// its ')' is read. A text of one character, and one without '(', names no cell.
#pragma once

#include <cstdint>

// Reads the next pair from *ppText, moving it past the pair. False when no whole pair is left.
bool fnNextPatternPair(const char** ppText, int32_t* pDx, int32_t* pDy);
// The cell a pair names from (x, y) on a map of `columns` x `rows` cells: |dx| steps down-right
// or up-left, then |dy| steps down-left or up-right, each by the row's parity. True when the cell
// lies on the map. Every step moves one row and half a column, so a pair with |dx| or |dy| above
// columns + rows + |x| + |y| cannot end on the map: it is not walked (false, x and y unchanged),
// and the walk is bounded by the map whatever the numbers.
bool fnPatternCell(int32_t dx, int32_t dy, int32_t columns, int32_t rows, int32_t* x, int32_t* y);
