#include "brevant/engine/utilities.h"

#include "platform/clock.h"
#include "platform/random.h"

void fnStirRandom() {
  // The seconds as the two digits of the ctime text (characters 17 and 18), 0..59.
  const int seconds = plat::CurrentLocalTime().second;
  for (int i = 0; i < 100 * seconds; ++i) plat::Random();
}
