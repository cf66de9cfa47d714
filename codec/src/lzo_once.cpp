/*
 * A function-local static runs lzo_init once, even with concurrent first calls, and keeps the
 * outcome.
 */
#include "lzo_once.h"

#include <lzo/lzoconf.h>

namespace tresmol {

bool LzoReady() {
  static const bool ready = (lzo_init() == LZO_E_OK);
  return ready;
}

}  // namespace tresmol
