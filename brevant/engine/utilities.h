// Small services of the battle library: the stirring of the random generator, whether a file can
// be read, and a file name with another extension.
#pragma once

#include <cstddef>
#include <cstdint>

// Draws from the C generator 100 times the seconds of the current local time (0 to 5900 draws),
// so that the next draws differ from one run to the next.
void fnStirRandom();

// 0 when `name` is a file that can be opened for reading (it is closed again), 1 when not (a
// missing file, a folder). The program's twin gives -2 for a missing file.
int32_t fnCheckFile(const char* name);

// Replaces the extension of the last element of the NUL-terminated name in `buffer` (`capacity`
// bytes): the part from its last "." is cut, then "." and `extension` are appended; a last element
// without a dot keeps its whole name. A name shorter than 2 bytes is left as it is. False, with
// the name unchanged, when the result would not fit the buffer.
bool fnChangeExtension(char* buffer, size_t capacity, const char* extension);
