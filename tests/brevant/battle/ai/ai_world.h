// The battle map's fixture with units drawn on a text grid for the AI: even rows indented half a
// cell, '#' terrain, '.' free, digits 0-6 the party's npc000-npc006 (player side), letters a-e the
// enemies e1-e5 and A-D the units e6-e9 on the allied side. Units join their side lists in the
// order of their characters (digits, then capitals, then small letters).
#pragma once

#include <string>
#include <vector>

#include "brevant/battle/slg_ai.h"
#include "map_world.h"

class AiWorld : public MapWorld {
 protected:
  // Loads the grid, adds and places its units; the texts join the name list (patterns, jobs).
  void Load(const std::string& picture, const std::vector<std::string>& texts = {});
  // A generated grid: `columns` x `rows`, free, with units at the cells given.
  void LoadOpen(int32_t columns, int32_t rows, const std::vector<std::pair<char, std::pair<int32_t, int32_t>>>& units,
                const std::vector<std::string>& texts = {});

  SlgUnit* Unit(char c) const;
  NpcUnit& Npc(char c) const { return *Unit(c)->pNpc; }
  // Gives a unit a skill in its list's slot i: target kind, HP change, range and area patterns.
  void GiveSkill(char c, int32_t i, int32_t kind, int32_t hp, const std::string& range, const std::string& area);
  // Steps the AI n times in a phase.
  void StepAi(SlgAi& ai, int32_t phase, int32_t n = 1);

  static const char* const kNeighbours;  // the four neighbours
  // The player's unit 0 at the top, enemy a 3 steps below it, enemy b walled in by terrain.
  static const char* const kWalledIn;
};
