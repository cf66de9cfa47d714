// SlgAi: the computer's play of the enemy side (phase 6) and the allied side (phase 9), and of the
// player side when stepped in phase 3. The battle driver builds one for each battle, bound to the
// battle map, and steps it once a frame in those phases. For each unit in turn it chooses the unit,
// searches the grid from it, gathers candidate actions (normal attacks and skills from every cell
// the unit can reach), scores them by the HP change they would cause, walks the unit to the best
// stand cell through the map's action states and starts the action.
//
// The per-cell tables are made once, sized to the map loaded when the AI is built; the searches
// reuse them. The candidate list and the two pattern lists grow as needed.
//
// Sides of a phase: 3 the player list, 6 the enemy list, 9 the allied list. Opponents: in phase 6
// the player list, then the allied list; in phases 3 and 9 the enemy list. An AI unit's move points
// are its ACT (without its equipment's ACT bonus).
//
// Where the map's action does not start (a skill that strikes nobody when cast, a kind the unit has
// no skill for, nobody on the attacked cell), a unit whose opponents lie beyond terrain, and a unit
// standing on no cell, the unit's turn ends: the phase goes on to its other units.
#pragma once

#include <cstdint>
#include <vector>

class LList;
class LSlgMap;
struct SlgUnit;

// States of SlgAi::Step.
enum SlgAiState : int32_t {
  kAiStart = 0,
  kAiChoose = 1,
  kAiPlan = 2,
  kAiWalking = 3,
  kAiAct = 4,
  kAiActing = 5,
  kAiSkip = 10,
  kAiEndTurn = 12,
};

// One candidate action of the unit being planned.
struct SlgAiCandidate {
  int32_t nStandX = 0;  // the cell the unit acts from
  int32_t nStandY = 0;
  int32_t nTargetX = 0;  // the attacked cell, or the skill's aim cell
  int32_t nTargetY = 0;
  int32_t nKind = 0;   // 0 a normal attack; 100 + i skill i of the unit's skill list
  int32_t nScore = 0;  // the predicted HP change of the struck units: negative is damage, lower better
};

// One cell of a search: the cell it was reached from and its distance; -1 unreached.
struct SlgAiPathCell {
  int32_t nPrevX = -1;
  int32_t nPrevY = -1;
  int32_t nCost = -1;
};

struct SlgAiCell {
  int32_t x = 0;
  int32_t y = 0;
};

class SlgAi {
 public:
  // State 0, nothing chosen, phase -1, best cost and cell -1; then Init.
  explicit SlgAi(LSlgMap* pMap);
  ~SlgAi();
  SlgAi(const SlgAi&) = delete;
  SlgAi& operator=(const SlgAi&) = delete;

  // Makes the per-cell tables for the map's grid once. Without a map (or a map with no grid) it
  // writes "ai init error" to the game log and the AI stays unallocated.
  bool Init();

  // One step in a phase (by state: 0 to 1; 1 choose a unit; 2 plan and start the walk; 3 wait for
  // the walk's end; 4 start the action; 5 wait for its end; 10 and 12 end the unit's turn). False
  // when the tables are not allocated.
  bool Step(int32_t nPhase);

  // Chooses the next unit of the phase's side and makes it the map's selected unit: the one
  // nearest an opponent (units passable), with 100 added for the jobs "job022" to "job024" and 50
  // for "job012" to "job014". False with "ai error : can't find moveable npc" in the game log when
  // no unit of the side is left to act. A unit standing on no cell is never chosen and counts as
  // acted.
  bool ChooseUnit();
  // Searches from the selected unit (units blocking), gathers its candidates and sets next: 4 when
  // a candidate does damage, else 12.
  bool Plan();
  // The best candidate, or the cell to approach from; true when the unit has to walk there first
  // (the best cell), false when it acts where it stands or ends its turn.
  bool ChooseAction();
  // The walking path from the selected unit to a cell of table B, cut to the unit's ACT steps and
  // to the map's 800-entry path list.
  void WriteMovePath(int32_t x, int32_t y);
  // The HP change predicted for a struck unit by the selected unit: kind 0 a normal attack, 100 + i
  // skill i; 0 for any other kind.
  int32_t Score(const SlgUnit* pTarget, int32_t nKind) const;

  // The searches. FloodFrom fills table A (units passable), SearchToward table B (units reached
  // but blocking); target (-1, -1) searches every cell it can reach.
  void FloodFrom(int32_t x, int32_t y);
  void SearchToward(int32_t x, int32_t y, int32_t nTargetX, int32_t nTargetY);
  // The lowest cost of a table at an opponent's cell, in the opponents' list order (the first wins
  // ties): best cost and its cell, or best cost -1 (the best cell kept) when none has a cost.
  void FindNearestOpponent(const std::vector<SlgAiPathCell>& table);
  void CollectCandidates();
  void AddAttackCandidates(int32_t x, int32_t y);
  void AddSkillCandidates(int32_t x, int32_t y);
  // The cells of a range pattern around (x, y) on the map, the centre included, into list 0 or 1.
  // False for a null text.
  bool ParsePattern(int32_t x, int32_t y, const char* szText, int32_t nList);

  // The cell's entry of a table; null off the map.
  const SlgAiPathCell* CellOf(const std::vector<SlgAiPathCell>& table, int32_t x, int32_t y) const;

  std::vector<SlgAiCell> queue;
  std::vector<uint32_t> visited;
  std::vector<SlgAiPathCell> tableA;
  std::vector<SlgAiPathCell> tableB;
  int32_t nBestCost = -1;
  int32_t nBestX = -1;
  int32_t nBestY = -1;
  std::vector<SlgAiCandidate> candidates;
  std::vector<SlgAiCell> patterns[2];
  int32_t nChosen = -1;
  LSlgMap* pMap = nullptr;
  int32_t nPhase = -1;
  uint8_t bAllocated = 0;
  int32_t nState = kAiStart;
  int32_t nNext = kAiEndTurn;

 private:
  // The index of a cell in the per-cell tables; -1 off the map (or beyond the tables).
  int32_t IndexOf(int32_t x, int32_t y) const;
  // Table B's cost of a cell; -1 off the map or unreached.
  int32_t CostB(int32_t x, int32_t y) const;
  // The unit standing on a cell; null for none or a cell off the map.
  SlgUnit* UnitAt(int32_t x, int32_t y) const;
  // One breadth-first search into a table from (x, y), every cell's neighbours in the order
  // up-left, up-right, down-right, down-left. Units passable (FloodFrom): every reached cell is
  // expanded. Units blocking (SearchToward): an occupied cell gets its cost and previous cell but is
  // not expanded, the search ends when the target is taken from the queue, and every cell's order
  // of directions comes from the direction table by the facing towards the target and a random bit.
  // Either ends once as many occupied cells were reached as units are on the map, or when the
  // queue is empty.
  void Search(std::vector<SlgAiPathCell>& table, int32_t x, int32_t y, int32_t nTargetX, int32_t nTargetY,
              bool bUnitsBlock);
  // The nearest opponent by a table: its cost (-1 none) and cell (-1, -1 none).
  void NearestOpponent(const std::vector<SlgAiPathCell>& table, int32_t* pCost, int32_t* pX, int32_t* pY) const;
  // The lists of the phase: its own side, its opponents (phase 6: player, allied; 3 and 9: enemy),
  // its comrades for an approach (phase 6: enemy; 3 and 9: allied, player). The count of lists
  // written into `lists`; 0 for another phase.
  int32_t OwnLists(const LList* lists[2]) const;
  int32_t OpponentLists(const LList* lists[2]) const;
  int32_t ComradeLists(const LList* lists[2]) const;
  // State 4: starts the chosen action; false when it did not start.
  bool StartChosen();
};
