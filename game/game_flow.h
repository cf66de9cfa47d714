// The game's own life cycle once the window and the display exist.
#pragma once

// Runs the whole game; returns when the player quits.
void fnGameSystemStart();
