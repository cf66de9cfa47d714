// SlgScript: the scripted part of a battle scene, one for each battle (built by the battle driver
// after the scene was made current, destroyed when the battle ends). It decides when the battle is
// won or lost, opens the treasure boxes a player unit finds and runs the scene's events, each
// guarded by a list of conditions; the events act on the battle map, its units, the bag, skills,
// music and movies, and show text in two message boxes the script owns.
//
// Run kinds: 0 the end check (the lose list, the win list, no player unit left (lost), no enemy
// left (won); a decided check sets nResult and phase 12 and gives true), 1 a hidden box and 2 a
// chest at pCurUnit's cell (a player unit only), 3 the event list. Without a scene every kind logs
// "scene is NULL in slgscript" and gives false.
//
// Parameters: a condition or event carries its number and six texts, text 1 a free note; a
// number is its text read as atoi reads it, a unit the SlgUnit of allNpc found by its name (name
// list id), items and skills are names of the name list. Attribute keywords are compared without
// regard to case, "PROP" and "SKILL" of a box too.
//
// The event list walks its events by index and updates an event's counters only after its action
// returned, so an action that runs a whole Tick (the view event 803, whose Tick may run the end
// check and the event list again) sees a consistent list. An event whose action fails (a unit,
// side or keyword that does not fit) keeps its counters and is tried again in the next pass.
//
// The view events clamp the view to mapWidth - 801 and mapHeight - 601 first and then to 0, so a
// map smaller than the screen never scrolls to a negative position. A "PROP" box whose item the bag
// refuses (full, or its stack at the limit) changes nothing: it is not taken, its chest stays and
// no text shows. The dialogue event's loop waits for the battle's 30 ms frame on every pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brevant/units/held_values.h"

class LSlgMap;
class LPanel;
class NpcUnit;
struct SlgScene;
struct SceneAction;
struct SceneCondition;
struct SceneEvent;

// Message box 0: a dialogue box with a portrait (child 0), four lines (children 1-4) and a mask
// (child 5), placed at (0, 415); box 1: four lines (children 0-3) without a portrait, at (50, 440).
inline constexpr char kScriptBoxFolder[] = "image\\interface\\";
inline constexpr char kScriptPortraitFolder[] = "image\\effigy\\";
inline constexpr int32_t kScriptDialogueFrameMs = 30;

// Where an attribute keyword is read or added: a box, the event that adds to a field (705), the
// conditions that compare one (305-307).
enum class ScriptKeywordUse { kBox, kEvent, kCondition };

// The unit's field an attribute keyword names for that use (compared without regard to case),
// and when `kind` is given the kind its values are held as (held_values.h: LEVEL a level, HP, MP
// and their maxima points, EXP an EXP, the others stats); null for a keyword outside the use's
// column.
int32_t* fnScriptKeywordField(NpcUnit& unit, const std::string& keyword, ScriptKeywordUse use,
                              ClampKind* kind = nullptr);
// Adds `amount` to the field in 64 bits, the sum held in the range of the field's kind: a large
// heal leaves HP at the points' top, a large loss at 0, never wrapped round.
void fnScriptAddToField(int32_t* field, ClampKind kind, int32_t amount);
// ASCII letters compared without regard to case.
bool fnScriptSameWord(const std::string& a, const char* b);

class SlgScript {
 public:
  // Links map and script both ways; the scene is the map's scene loader's scene of its
  // sceneIndex (only when a map is given); builds both message boxes.
  explicit SlgScript(LSlgMap* pMap);
  // Deletes both message boxes with their children; the map forgets the script.
  ~SlgScript();
  SlgScript(const SlgScript&) = delete;
  SlgScript& operator=(const SlgScript&) = delete;

  // Kinds 0-3 (see the opening comment); false for another kind.
  bool Run(int32_t nKind);
  // Runs every event of the list that is due, in list order.
  void RunEventList(std::vector<SceneEvent>& events);
  // Carries out one event; true when it succeeded.
  bool ExecuteEvent(const SceneAction& action);
  // Strictly left to right without precedence: each condition joined to the result by the link
  // of the one before it (0 and, 1 or, another value leaves it out); an empty list holds.
  bool EvalConditionList(const std::vector<std::unique_ptr<SceneCondition>>& conditions);
  bool EvalCondition(const SceneCondition& condition);

  LSlgMap* GetMap() const { return map; }
  SlgScene* GetScene() const { return scene; }
  // Message box 0 or 1; null for another number.
  LPanel* GetMessageBox(int32_t n) const;

 private:
  bool EndCheck();
  bool OpenBox(int32_t nKind);
  // Events 802, 803 and 806.
  void Dialogue(const SceneAction& action);
  void SetView(int64_t left, int64_t top);
  // Events 600 and 601 on the scene's unit list of a side.
  bool PlaceList(int32_t nList);
  bool RemoveList(int32_t nList);
  // Event 700.
  bool AddUnit(const SceneAction& action);
  // Adds and places one unit by its name; a refused cell removes it again with a log line.
  void PlaceUnit(const std::string& name, int32_t nSide, int32_t x, int32_t y, int32_t nFacing);
  // Conditions 1000 and 1001: an event of the map's scene with that id has run (or not yet).
  bool EventRun(int32_t nId, bool bRun) const;

  LSlgMap* map = nullptr;
  SlgScene* scene = nullptr;
  LPanel* messageBox[2] = {};
};
