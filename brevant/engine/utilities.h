// Small services of the battle library: the stirring of the random generator, whether a file can
// be read, and a file name with another extension.
#pragma once

// Draws from the C generator 100 times the seconds of the current local time (0 to 5900 draws),
// so that the next draws differ from one run to the next.
void fnStirRandom();
