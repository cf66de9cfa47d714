// CD-audio music (being written: only the per-frame repeat poll exists yet).
#pragma once

// Called by every frame tick: restarts a repeating track when it has ended.
void fnPollCdRepeat();
