// One battle played pass by pass. SlgBattle is a battle's scoped set-up and tear-down: the scene
// set on the map, the computer AI and the event script made, the party's pictures loaded, the
// message list and the remembered cursor cleared; at the end the units above the main party leave
// the roster, every sprite set is released and music and effects stop. Its PlayPass is one pass
// of the battle loop, with a policy that says who plays the party's phase, which passes are drawn
// and who looks on. The driver's battle loop plays every battle with them, and so does every
// program that runs battles in process (the tests, the AI benchmark, the battle fuzz target).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "brevant/driver/slg_driver.h"

class LSlgMap;
class SlgAi;
class SlgScript;
class slgMapLoader;

// Who plays the party's phase (3).
enum class SlgPartyPlayer {
  kPlayer,  // the player's mouse and keys (fnSlgRoutePlayerInput), as in the game
  kAi,      // the computer AI, stepped as in the enemy and allied phases: a battle with no player
};

struct SlgPassPolicy {
  SlgPartyPlayer party = SlgPartyPlayer::kPlayer;
  // The passes drawn and presented: those whose number (1 for the first) is a multiple of
  // drawEvery; 1 draws every pass, 0 none.
  int32_t drawEvery = 1;
  // Whether the battle ends at phase 12 already (decided, its win or loss on the screen, before
  // the closing prompt) rather than at phase 11.
  bool endWhenDecided = false;
  // Looking on, with the pass's number (empty for none): after the pass's tick, and after a drawn
  // pass is presented.
  std::function<void(LSlgMap& map, int32_t pass)> afterTick;
  std::function<void(LSlgMap& map, int32_t pass)> afterPresent;
};

class SlgBattle {
 public:
  // Scene `index` (0-based) of the loader's scenario list on the map. When the list or the scene
  // cannot be loaded, its log line is written, nothing else changes and Ready() is false.
  SlgBattle(LSlgMap& map, slgMapLoader& loader, int32_t index);
  // A battle that was ready: the map's units above roster slot 6 leave it, the sprite sets are
  // released, music and effects stop, the script and the AI go.
  ~SlgBattle();
  SlgBattle(const SlgBattle&) = delete;
  SlgBattle& operator=(const SlgBattle&) = delete;

  bool Ready() const { return ready_; }
  LSlgMap& Map() const { return map_; }
  // The passes played; the phase the last one read after its frame (0 before the first).
  int32_t Passes() const { return passes_; }
  int32_t Phase() const { return phase_; }

  // One pass of the battle loop: while the application is paused, only the frame ticks; then the
  // frame mark, the map's tick, the scene's event list between actions, the frame drawn and
  // presented, the messages and the frame's key. Phase 11 (or 12, by the policy) ends the battle
  // there: false. Otherwise the party's phase goes to the player or the AI, the enemy and allied
  // phases to the AI, the round's end resets the input, and the pass waits out its 30 ms: true.
  // False at once for a battle that is not ready.
  bool PlayPass(const SlgPassPolicy& policy);

 private:
  LSlgMap& map_;
  bool ready_ = false;
  std::unique_ptr<SlgAi> ai_;
  std::unique_ptr<SlgScript> script_;
  SlgMapInput input_;
  int32_t passes_ = 0;
  int32_t phase_ = 0;
};
