// LSlgMap: the battle map, one object for the whole run (built on LNPC, whose roster, tables, bag
// and money are its base part). It holds the grid read from a battle map file under map\slg\, the
// two background pictures, the units standing on the map in linked lists, the phase and action
// state, the target/path list, the dirty rectangles, the scroll position, the UI panels and the
// battle's result. Each battle loads a new map into the same object (LoadMap) and places its units
// with MacAddNpc and MacNpcSetPos.
//
// The battle map file (little-endian): the 13 bytes "Quillmarden" 0x0A 0x0D; u32 L1 and the image
// name (L1 bytes, no terminator, ends at its first zero byte); u32 L2 and a second name (kept,
// never used); u32 cell width W, cell height H, columns, rows; then one 32-bit cell-flag word per
// cell, row 0 first, columns left to right. Both names hold at most 255 bytes. The map's pictures
// are SNA files beside it: the image name with its extension replaced by "sna" (the background),
// and with "a" before its last '.' and then "sna" (the close-up view's background): m1.bmp gives
// map\slg\m1.sna and map\slg\m1a.sna; a name without '.' gets ".sna" and "a.sna" appended.
// The loader refuses (map freed, false) names above 255 bytes, W or H or columns or rows of 0 or
// beyond 2^31 - 1, and a grid whose flag words the file does not hold; a file shorter than the
// signature is a signature mismatch, which leaves the previous map loaded.
//
// Cell flags: bits 0-2 terrain (no unit stands on or passes the cell), bit 6 a unit stands there,
// bit 7 the cell is marked (in range, reachable or a target); other bits stay as read. Cell units:
// low byte the roster index of the unit standing there (0xFF none), high byte the step count of
// the move-range flood (meaningful on a marked cell only); a new map sets every word to 0xFFFF.
//
// Units: SlgUnit records are allocated by MacAddNpc and freed only by the battle map (MacDelNpc,
// DelAllNpc, FreeMap); the LList nodes own nothing, and a unit stands in allNpc and at most one
// side list. Freeing the selected unit's record clears pCurUnit. An alias number already on the
// map is refused by MacAddNpc: a second record would share the first one's NpcUnit and could never
// be placed.
//
// The object's operations live in this folder by concern: construction, reset and release in
// slg_map.cpp; the map file in map_file.cpp; placing and removing units in placement.cpp; move
// ranges, paths and range patterns in move_range.cpp, patterns.cpp and move_step.cpp; the phases,
// the banners and the modal prompt (ShowPrompt) in phases.cpp; the player's commands in
// commands.cpp; the actions and the action-state executor in actions.cpp and executor.cpp; the
// screen composition in composition.cpp, with AddDirtyRect and SortUnitsByRow in dirty_rects.cpp;
// the UI panels in panels.cpp and panels_fill.cpp (their pointers are null until the panels are
// built, and the small map's picture is rebuilt only while a small-map panel exists). The scene's
// treasure boxes are set up by the scene loader (scene_loader.h), the computer's turns by SlgAi
// (slg_ai.h) and the end of the battle by the event script (slg_script.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brevant/battle/grid.h"
#include "brevant/battle/slg_numbers.h"
#include "brevant/ui/widget.h"
#include "brevant/units/lnpc.h"
#include "brevant/units/slg_states.h"

class LPanel;
class LAnimWidget;
class LLabel;
class slgMapLoader;
class SlgScript;

inline constexpr char kSlgMapSignature[] = "Quillmarden\n\r";
inline constexpr int32_t kSlgMapSignatureBytes = 13;
// The largest battle map file read (the game's are some KiB); a larger one is refused unread.
inline constexpr size_t kSlgMapFileLimit = size_t{64} << 20;
inline constexpr int32_t kSlgMapNameLimit = 255;
inline constexpr int32_t kSlgPathCapacity = 800;
inline constexpr int32_t kSlgDirtyGrowth = 10;
inline constexpr int32_t kSlgUnitInterval = 40;
// The most steps a move range counts: a step count lives in one byte, whose 0xFF means none.
inline constexpr int32_t kSlgMaxSteps = 254;

// Cell-flag bits.
inline constexpr uint32_t kCellTerrain = 0x07;
inline constexpr uint32_t kCellOccupied = 0x40;
inline constexpr uint32_t kCellMarked = 0x80;
inline constexpr uint16_t kCellNoUnit = 0xFF;

// Dirty-rectangle layer bits: 1 map, 2 units, 4 and 8 panels; 0xFF all.
inline constexpr uint8_t kLayerMap = 1;
inline constexpr uint8_t kLayerUnits = 2;
inline constexpr uint8_t kLayerAll = 0xFF;

// One unit on the map (runtime only).
struct SlgUnit {
  int32_t nRosterIndex = 0;  // into the LNPC roster; 0-6 the party
  int32_t npcAliasNo = 0;    // the name id of the unit's name; scripts know the unit by it
  NpcUnit* pNpc = nullptr;
  int32_t nScreenX = 0;  // the sprite's anchor (the cell's centre)
  int32_t nScreenY = 0;
  int32_t nFrameWidth = 0;
  int32_t nFrameHeight = 0;
  int32_t nAnchorX = 0;
  int32_t nAnchorY = 0;
  int32_t nCellX = -1;  // -1, -1 while not placed
  int32_t nCellY = -1;
  int32_t nInterval = kSlgUnitInterval;  // ms between sprite frames
  uint32_t nLastAnimTime = 0;
  uint8_t nSide = 255;  // an SlgSide: 0 enemy, 1 player, 2 allied, 3 a side that never acts; 255 unset
  uint8_t bRested = 0;
  uint8_t bActed = 0;
  uint8_t bSpriteVisible = 1;
};

// One entry of the target/path list.
struct SlgPathNode {
  int32_t x = 0;
  int32_t y = 0;
  int32_t nWord = 0;  // a step count, 1, or the roster index of a struck unit
};

// A rectangle of this frame (screen pixels, x2 and y2 exclusive) with its layer bits.
struct SlgDirtyRect {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  uint8_t nLayers = 0;
};

// The holder of one treasure-box sprite of the scene (made by the scene loader); deleting it
// deletes its sprite.
struct SceneBoxSprite {
  virtual ~SceneBoxSprite();
  LAnimWidget* bx_img = nullptr;
};

// A singly linked list of units {head, count}; the nodes are the list's, the units are not.
class LList {
 public:
  LList() = default;
  ~LList() { Clear(); }
  LList(const LList&) = delete;
  LList& operator=(const LList&) = delete;

  void Add(SlgUnit* pUnit);     // at the tail
  void Remove(SlgUnit* pUnit);  // the first node holding it; nothing when absent
  void Clear();
  SlgUnit* FindById(int32_t nRosterIndex) const;
  SlgUnit* FindByAlias(int32_t nAlias) const;
  SlgUnit* FindByName(const char* szName) const;  // fnGetStringId, then FindByAlias
  SlgUnit* FirstIdle() const;                     // the first whose acted byte is 0
  SlgUnit* First() const { return pHead == nullptr ? nullptr : pHead->pUnit; }
  SlgUnit* Next(const SlgUnit* pUnit) const;  // null when last or absent
  int32_t GetCount() const { return nCount; }

 private:
  struct Node {
    SlgUnit* pUnit;
    Node* pNext;
  };
  Node* pHead = nullptr;
  int32_t nCount = 0;
};

class LSlgMap : public LNPC, public LCommandTarget {
 public:
  LSlgMap();
  ~LSlgMap() override;

  // Map (slg_map.cpp, map_file.cpp).
  void ResetMap();
  void FreeMap();
  bool LoadMap(const char* szPath);
  bool ReadMapFile(const char* szPath);

  // Placement (placement.cpp).
  bool MacAddNpc(int32_t nAlias, int32_t nSide);
  bool MacDelNpc(int32_t nAlias);
  void DelAllNpc();
  bool MacNpcSetPos(int32_t nAlias, int32_t x, int32_t y, int32_t nFacing);
  // Stands a unit on a cell with a facing, as MacNpcSetPos does, also when it already stands there
  // with that facing: its sprite goes back to the cell's centre (a walk backed out before its first
  // cell). False, changing nothing, for a null unit, a cell off the map, terrain, or a cell another
  // unit holds.
  bool PutUnitOnCell(SlgUnit* pUnit, int32_t x, int32_t y, int32_t nFacing);
  int32_t GetNpcSide(int32_t nRosterIndex) const;
  void SetNpcScreenPos(int32_t nRosterIndex, int32_t x, int32_t y);
  void GetNpcRect(int32_t nRosterIndex, int32_t* pWidth, int32_t* pHeight, int32_t* pAnchorX, int32_t* pAnchorY) const;

  // Geometry on the map's grid (grid.h).
  void CellToWorld(int32_t x, int32_t y, int32_t* wx, int32_t* wy) const { grid.CellToWorld(x, y, wx, wy); }
  void WorldToScreen(int32_t wx, int32_t wy, int32_t* sx, int32_t* sy) const { grid.WorldToScreen(wx, wy, sx, sy); }
  void ScreenToWorld(int32_t sx, int32_t sy, int32_t* wx, int32_t* wy) const { grid.ScreenToWorld(sx, sy, wx, wy); }
  void CellToScreen(int32_t x, int32_t y, int32_t* sx, int32_t* sy) const { grid.CellToScreen(x, y, sx, sy); }
  void WorldToCell(int32_t wx, int32_t wy, int32_t* x, int32_t* y) const { grid.WorldToCell(wx, wy, x, y); }
  int32_t GetFacing(int32_t ax, int32_t ay, int32_t bx, int32_t by) const { return grid.GetFacing(ax, ay, bx, by); }
  void GetFirstDirtyCell(int32_t* x, int32_t* y) const { grid.GetFirstDirtyCell(aMergedBox[0], aMergedBox[1], x, y); }
  void GetLastDirtyCell(int32_t* x, int32_t* y) const { grid.GetLastDirtyCell(aMergedBox[2], aMergedBox[3], x, y); }

  // Move range, paths, range patterns and walking steps (move_range.cpp, patterns.cpp,
  // move_step.cpp). Nothing is allocated while they run.
  void ClearMarks();
  void ShowMoveRange(int32_t x, int32_t y, int32_t nSteps, int32_t nSide);
  void FloodMoveRange(int32_t x, int32_t y, int32_t nSteps);
  void DirtyMoveRange(int32_t x, int32_t y, int32_t nSteps);
  bool TracePath(int32_t x, int32_t y);
  // Modes: 0 the unit's attack pattern around it (never its own cell), 1 the chosen skill's range,
  // 2 the chosen bag item's range, 3 the chosen skill's area and 4 the chosen item's area around
  // the target cell. False for another mode or no unit.
  bool MarkRange(SlgUnit* pUnit, int32_t nMode);
  bool MarkDblhitPartners(SlgUnit* pUnit);
  bool PickTarget(int32_t x, int32_t y);
  // One sprite sub-step of a walk: the walker's count k (1 .. 2N - 1), 0 when the step is done,
  // -1 for N <= 0, no unit, a direction outside 0-3 or a unit not on the map.
  int32_t MoveStep(SlgUnit* pUnit, int32_t nSubSteps, int32_t nDirection);
  // Forgets the walker of MoveStep (a walk backed out of).
  void ResetWalker();

  // Screen composition (dirty_rects.cpp): the rectangle kept when it overlaps the screen, clamped
  // to it; the draw order sorted by cell row.
  void AddDirtyRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t nLayers);
  void SortUnitsByRow();

  // Phases and action states (the phase machine itself is built with the round flow).
  int32_t GetPhase() const { return nPhase; }
  void SetPhase(int32_t n) { nPhase = n; }
  int32_t GetActionState() override { return nActionState; }
  void SetActionState(int32_t n) { nActionState = n; }

  // Phases and round flow (phases.cpp): one frame of scrolling, animation and the phase machine;
  // the modal prompt and banners; the sides' acted bytes.
  void Tick();
  void ShowPrompt(const char* szText, int32_t bAutoClose) override;
  void ShowBanner(const char* szFile);
  bool IsSideAllActed(int32_t nSide) const;
  void SetSideActed(int32_t nSide, int32_t bFlag);

  // Player commands (commands.cpp): the handlers the driver feeds in the player phase, and the
  // numbered commands of the open bar.
  void OnKey(int32_t nKey);
  void OnMouseMove(int32_t x, int32_t y);
  // The hover information after an action: the property bar shows its unit's numbers as they
  // are now, and goes with a unit that has left the map.
  void RefreshHoverInfo();
  void OnLButtonDown(int32_t x, int32_t y);
  void OnLButtonUp(int32_t x, int32_t y);
  void OnLButtonDblClk(int32_t x, int32_t y);
  void OnRButtonDown(int32_t x, int32_t y);
  void OnRButtonUp(int32_t x, int32_t y);
  void DoCommand(int32_t nCommand) override;

  // Unit actions (actions.cpp).
  // Whether a unit of a side is struck by a target kind (0 opposing camp, 1 own camp, 2 everybody,
  // others nobody) used by a unit of the acting side.
  static bool IsTargetSide(int32_t nTargetKind, int32_t nActingSide, int32_t nUnitSide);
  void FaceUnit(int32_t nRosterIndex, int32_t nFacing);
  bool StartAttack(SlgUnit* pAttacker, SlgUnit* pTarget);
  bool CastSkill(SlgUnit* pCaster, const SkillRecord* pSkill);
  bool UseProp(SlgUnit* pUser, const PropRecord* pItem);
  bool StartDblhit(SlgUnit* pFirst, SlgUnit* pPartner, SlgUnit* pTarget);

  // Screen composition (composition.cpp; AddDirtyRect and SortUnitsByRow in dirty_rects.cpp).
  void DrawDirty(uint16_t* pBackBuffer, int32_t nMouseX, int32_t nMouseY);
  void Present(int32_t nMouseX, int32_t nMouseY);
  void DrawMapLayer();
  void DrawRangeLayer();
  void DrawUnitLayer();
  void DrawPanelLayer();
  void DrawCellHighlight(int32_t x, int32_t y, uint16_t nColour, int32_t nMode);
  void ShiftUnits();
  void AnimateUnits();
  void ApplyScroll();

  // The action-state executor (executor.cpp): one step of the acting unit's action state.
  void RunAction();

  // Panels (panels.cpp): groups 0 to 10 built, destroyed and filled.
  void BuildPanelGroup(int32_t nGroup);
  void DestroyPanelGroup(int32_t nGroup);
  void FillInfoPanel(int32_t nKind, SlgUnit* pUnit);

  // The cell-flag and cell-unit words of a cell the grid contains.
  uint32_t& CellFlags(int32_t x, int32_t y) { return pCellFlags[grid.Index(x, y)]; }
  uint16_t& CellNpc(int32_t x, int32_t y) { return pCellNpc[grid.Index(x, y)]; }

  LList allNpc;
  LList sideNpc[4];
  std::vector<int32_t> drawOrder;  // roster indexes in drawing order, one per unit
  uint8_t bDrawOrderDirty = 0;
  int32_t sceneIndex = -1;
  std::string secondName;
  std::string imageName;
  SlgGrid grid;  // W, H, columns, rows and scrollX, scrollY
  uint32_t* pCellFlags = nullptr;
  uint16_t* pCellNpc = nullptr;
  uint16_t* lpBackBuffer = nullptr;  // screen_buff
  uint16_t* mapImage = nullptr;
  uint16_t* lpCloseUpImage = nullptr;
  int32_t mapWidth = 0;
  int32_t mapHeight = 0;
  int32_t nCloseUpWidth = 0;
  int32_t nCloseUpHeight = 0;
  int32_t nBX = 0;
  SceneBoxSprite* pBX = nullptr;  // nBX holders, an array of new[]
  // The panels.
  LPanel* pSystemBar = nullptr;
  LPanel* pStatusBar = nullptr;
  LPanel* pPropertyBar = nullptr;
  LPanel* pItemList = nullptr;
  LPanel* pSkillList = nullptr;
  LPanel* pSmallMap = nullptr;
  LPanel* pCommandMenu = nullptr;
  LPanel* pOkCancelBar = nullptr;
  LPanel* pWinLoseBar = nullptr;
  LPanel* pSettingsBar = nullptr;
  LLabel* pPromptBar = nullptr;
  LAnimWidget* pAnimPlayer = nullptr;
  LAnimWidget* pMouseCursor = nullptr;
  uint8_t bPropertyBarShown = 0;
  int32_t nHoveredUnit = -1;
  int32_t nChosenEntry = 0;  // the chosen skill (of the unit's list) or item (of the bag)
  slgMapLoader* pSceneLoader = nullptr;
  SlgScript* pScript = nullptr;
  std::vector<SlgDirtyRect> dirtyList;  // its size is the dirty capacity
  int32_t nDirtyCount = 0;
  int32_t aMergedBox[4] = {};  // x1, y1, x2, y2
  uint8_t nMergedLayers = 0;
  int32_t nScrollDeltaX = 0;
  int32_t nScrollDeltaY = 0;
  int32_t nPhase = kPhaseStart;
  int32_t nActionState = kActionReady;
  SlgUnit* pCurUnit = nullptr;
  uint8_t bNotMoved = 0;
  int32_t nSavedCellX = 0;
  int32_t nSavedCellY = 0;
  int32_t nSavedFacing = 0;
  SlgPathNode aPath[kSlgPathCapacity];
  int32_t nPathCapacity = kSlgPathCapacity;
  int32_t nPathHead = 0;
  int32_t nPathCount = 0;
  int32_t nActSide = kSideNone;  // an SlgSide
  int32_t nRound = 0;
  int32_t nTargetX = 0;
  int32_t nTargetY = 0;
  int32_t nResult = kSlgWon;  // an SlgResult: 0 won, 1 lost, 3 quit (2 never set)
  uint8_t bCloseUp = 0;
  int32_t nAppliedScrollX = 0;
  int32_t nAppliedScrollY = 0;
  struct CombinedSave {
    int32_t nRosterIndex = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t nFacing = 0;
  } aCombinedSaves[3];
  LList closeUpNpc;
  uint8_t bRecentre = 0;  // the re-centre request: Tick centres the view on pCurUnit

  // Fields each module adds for itself, in its own section.
  // -- phases.cpp --
  // The highest scroll position: max(0, mapWidth - 800), max(0, mapHeight - 600).
  int32_t ScrollLimitX() const;
  int32_t ScrollLimitY() const;
  // Holds the scroll position within 0 and the limits.
  void ClampScroll();
  // Centres the view on a unit's cell: scroll + (its screen position - (400, 300)), clamped.
  void CentreOnUnit(const SlgUnit* pUnit);
  std::vector<uint16_t> promptFrame;  // the copy ShowPrompt presents with the cursor drawn in it
  // -- commands.cpp --
  // The unit command menu beside a unit (as at the end of its walk), out of the small map's way,
  // kept on the screen; its old and new places dirty.
  void PlaceCommandMenu(const SlgUnit& unit);
  int32_t nScrollKey = 0;     // the key of the last OnKey call
  int32_t nScrollStep = 5;    // the keyboard scroll step: 5, then 3 more for every call with that key
  int32_t nShownPropId = -1;  // the item whose picture the status bar shows
  // -- actions.cpp --
  // The skill CastSkill started (a copy: level-ups may rewrite the caster's list) and the item
  // UseProp started; the executor's skill and item states read them.
  SkillRecord sActionSkill;
  const PropRecord* pActionProp = nullptr;
  // The re-centre rule: a unit whose screen position lies left of W, above H, right of 800 or
  // below 600 raises the request.
  void RequestRecentre(const SlgUnit* pUnit);
  // Moves a unit's sprite to a screen point (the unit and its NpcUnit), re-reads its frame
  // rectangle, marks the union of its old and new rectangles dirty and the draw order unsorted.
  void MoveUnitSprite(SlgUnit* pUnit, int32_t x, int32_t y);
  // -- composition.cpp --
  uint16_t* lpComposeTarget = nullptr;  // the buffer DrawDirty composes this frame into
  uint16_t nPathColour = 0;             // fnMakePixelRGB(0, 255, 0), the walking path's cells
  uint16_t nRangeColour = 0;            // fnMakePixelRGB(74, 214, 247), the cells in range
  // -- executor.cpp --
  // Grows by 10 every walking frame and restarts at every cell; a cell is reached when it
  // reaches the pace setting.
  int32_t nWalkCounter = 0;
  // -- panels.cpp --

 protected:
  bool IsSameCell(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    return grid.nCellWidth > 0 && grid.nCellHeight > 0 && grid.IsSameCell(x1, y1, x2, y2);
  }

 private:
  // Removes a unit's record from the lists and frees it; the selected unit and the walker forget
  // it.
  void FreeUnit(SlgUnit* pUnit);
  // The small map's scaled picture, rebuilt after a map load; nothing while no small map exists.
  void RebuildSmallMap();
  // Steps a unit's sprite rectangle for marking dirty.
  void DirtySprite(const SlgUnit& unit);
  // The pattern walk of MarkRange and MarkDblhitPartners.
  void MarkPattern(const char* szPattern, int32_t cx, int32_t cy, bool bSkipCentre, int32_t nPartner);

  // The flood's queue: one entry a cell and one more, made with the grid.
  std::vector<SlgPathNode> floodQueue_;
  SlgUnit* pWalker_ = nullptr;
  int32_t nWalkerCount_ = 0;
};
