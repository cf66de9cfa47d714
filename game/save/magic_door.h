// The return point "MAP\MagicDoor.map". Until it is built the file is never found.
#pragma once

// Restores the return point; false when the file cannot be opened.
bool fnRestoreMagicDoor();
