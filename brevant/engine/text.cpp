#include "brevant/engine/text.h"

int32_t fnLoadFonts() { return 0; }
