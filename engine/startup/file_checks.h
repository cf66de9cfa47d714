// Whether a data file exists and can be read.
#pragma once

#include <cstdint>

// 0 when the file opens for reading, else -2.
int32_t fnCheckFile(const char* path);
// True when the file exists and opens for reading (the handle is closed again).
bool fnIsFileReadable(const char* path);
