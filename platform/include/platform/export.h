// The platform library is built with hidden visibility: PLAT_API marks what it exports, the
// operations its headers declare (namespace plat, with the headless back end's controls in
// plat::headless). Everything else in it, the back ends, the mixer, the movie readers, stays
// inside the library.
#pragma once

#if defined(GORSIN_PLATFORM_BUILD)
#define PLAT_API __attribute__((visibility("default")))
#else
#define PLAT_API
#endif
