// The fight state object TRV_Fight: everything the client knows about the one fight in progress (both
// combatant tables, the battle grid with its start zones, the command buttons, the fight's parameters, the
// outcome, timers and the small view and input state). At most one exists, reached through ActiveFight;
// the fight screen TRV keeps the block it lives in and Create clears it.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fight/RV_Grid.h"
#include "martial/RV_Human.h"
#include "fight/RV_Time.h"

// The NPC controller that drives a mercenary on full automatic.
class TNpcCtrl {
 public:
  TNpcCtrl() = default;
};

struct WugonRd {
  int32_t SkillId;
  uint16_t Level;
};

// One command button (1..34 used).
struct TableStructure {
  uint8_t Enabled;
  int32_t X;
  int32_t Y;
  TShortText<20> Caption;
  TGTime* Timer;  // owned by the fight object
  uint8_t SkillCount;
  WugonRd Skills[17];
};

struct FightCellMark {
  uint8_t InUse;
  int32_t Value;
  int32_t CellX;
  int32_t CellY;
};

// A gate, tower or key object of a siege scene, read from the scene's elements at set-up.
struct SceneObject {
  uint8_t InUse;
  int32_t Id;
  uint16_t Code;
  int32_t NpcRecordIndex;
  int32_t Kind;
  int32_t AnchorDX, AnchorDY;
  int32_t Row, Col;
  int32_t Cols, Rows;
  uint8_t Look;  // 0 whole, 1 damaged, 2 fallen
  int32_t Life;
  uint8_t UnderCursor;
  uint8_t InReach;
  uint8_t InArea;
  uint8_t Extra;  // the object's side
};

// A building, structure or trap of a large battle; the index is that of its headquarters layout entry.
struct GroundItem {
  uint8_t InUse;
  uint16_t ObjectCode;
  int32_t NpcRecordIndex;
  int32_t Id;
  uint16_t Serial;  // the layout entry's second word: the object's kind there
  uint16_t Row;
  uint16_t Col;
  uint8_t ReachRadius;
  uint8_t PictureVariant;
  uint8_t State;  // 2 fallen
  int32_t Life;   // 0..35
  int32_t Rows;
  int32_t Cols;
  uint8_t UnderCursor;
  uint8_t InReach;
  uint8_t NearKeyObject;
  uint8_t InAttackArea;
  uint8_t InAreaFlag;
  uint8_t SetByte;
  uint8_t Mark1, Mark2, Mark3;
  uint8_t AnimPhase;
};

struct DialogueEntry {
  uint16_t SpeakerCode;
  int32_t TextId;
  uint8_t Extra[2];
};

struct StartNpcPlacement {
  uint8_t Row;
  uint8_t Col;
  uint16_t NpcCode;
  uint8_t Side;
  uint8_t Extra[3];
};

struct PresetNpcEntry {
  int32_t Id;
  uint16_t NpcCode;
  uint16_t MapObjectIndex;
  TShortText<20> Name;
  uint8_t Extra;
  uint8_t Count;
};

struct FightSideGoal {
  uint8_t WipeOutCheck;
  uint8_t LoseOnOwnDown;
  uint16_t TargetNpcCode;
  uint8_t Unused1;
  uint16_t TimeLimit;
  uint8_t GoalCellX;
  uint8_t GoalCellY;
  uint8_t Unused2;
  uint16_t LowLifeNpcCode;
  int32_t LowLifeLimit;
  uint8_t GoalMode;
  uint8_t Unused3[9];
};

// A cell where a knocked-out combatant left the fight (both cells 0: empty).
struct TrailEntry {
  uint8_t CellX;
  uint8_t CellY;
  uint8_t SizeUnits;
  uint8_t Variation;  // (CellX + CellY + Facing) mod 256, picks the mark's variant
};

// The plain-data part of the fight object: cleared to zero as one block when a fight object is made.
struct TRV_FightData {
  int32_t MapOriginX;
  int32_t MapOriginY;
  int32_t GridOriginX;
  int32_t GridOriginY;
  int32_t MapPixelWidth;
  int32_t MapPixelHeight;
  TGTime* FightClock;
  TGTime* AnimTimer;
  int32_t MouseX;
  int32_t MouseY;
  TGTime* EndTimer;
  TGTime* DialogueTimer;
  TGTime* StepTimer;
  TGTime* EventTimer1;
  TGTime* EventTimer2;
  TGTime* EventTimer3;
  TGTime* EventTimer4;
  TJumpTimeText* CountdownText;
  KTime* Stopwatch;
  uint8_t Halted;
  uint16_t ResultCode;
  uint8_t DecideRequested;
  uint16_t EndCode;
  uint8_t PreviousEndCode;
  uint8_t OutcomeDirty;
  Human Players[250];
  int32_t PlacedItemCode;
  uint8_t SetUpDone;
  Human Npcs[250];
  SceneObject SceneObjects[256];
  uint8_t KeyObjectDestroyed;
  uint8_t AreaCursorObject;
  Human MergedCombatants[500];
  GroundItem GroundItems[1501];
  uint8_t AttackReportLock;
  uint8_t ClickButton;
  uint8_t LeaveRequested;
  uint8_t ScrollUpHeld, ScrollDownHeld, ScrollRightHeld, ScrollLeftHeld;
  uint8_t CursorCellX;
  uint8_t CursorCellY;
  uint8_t MoveRequested;
  uint8_t GridExtent;
  uint8_t PanelRequest;
  uint8_t MouseHeld;
  uint8_t Dragging;
  uint8_t DraggedButton;
  int32_t GroundItemCount;
  int32_t SceneObjectCount;
  int32_t CapturedNpcCode;
  int32_t PresetNpcTotal;
  uint8_t PlayersOnSide1;
  uint8_t PlayersOnSide2;
  uint8_t PlayersOnOtherSides;
  uint8_t PlayersChanged;
  uint8_t FormationChanged;
  uint8_t NpcsChanged;
  uint8_t OpeningSteps;
  uint8_t ScanCount;
  uint8_t PlayerCount;
  uint8_t NpcCount;
  TableStructure CommandButtons[35];
  uint8_t WarFlag;
  ::DialogueEntry Dialogue[63];
  uint8_t DialogueEntry;  // the dialogue entry being shown
  StartNpcPlacement StartNpcPlacements[250];
  CombatantAiBlock AiBlocks[250];
  FightSideGoal SideGoals[2];
  uint8_t StartMode;
  StartZoneCell StartZones[251][251];
  int32_t AnimFrameCounter;
  FightCellMark CellMarks1[100], CellMarks2[100], CellMarks3[100];
  int32_t CellMarkCount1, CellMarkCount2, CellMarkCount3;
  uint8_t CommandEffectRunning[4];
  uint8_t EventValues[64];
  int32_t ActiveFigureCode;
  int32_t SavedActionId;
  int32_t SavedActionLevel;
  int32_t SavedWeaponKind;
  int32_t ScrollStepX, ScrollStepY;
  int32_t ViewShiftX, ViewShiftY;
  uint8_t ContinuousArmed;
  uint8_t ContinuousAction;
  uint8_t DialogueOffset;
  uint8_t AutoMode;
  uint8_t MessageArrived;
  uint8_t GridDirty;
  int32_t WatchedPlayerId;
  uint8_t FightKind;
  int32_t SceneId;
  uint8_t StartOrientation;
  int32_t StartLayoutMode;
  uint8_t StartSubMode;
  uint8_t ParticipantMode;
  uint16_t EventIndex;
  uint8_t PresetNpcEntries;
  uint8_t PresetNpcSlots;
  PresetNpcEntry PresetNpcs[250];
  uint8_t EventFightCode;
  int32_t RandomCursor;
  uint8_t DialogueIndex;
  int32_t LastActionTime;
  uint8_t TestManFlag;
  uint8_t FormationNoSpace;
  uint8_t FormationCheckFlag;
  int32_t PreviousCursorY, PreviousCursorX;
  uint8_t MaxStepLag;
  int32_t DialogueDelay;
  uint8_t SafeZoneCellDropped;
  uint8_t ZoneNoticeArmed;
  uint8_t TargetableInReach;
  uint8_t EndAnnounced;
  uint8_t HqBattleOver;
  int32_t BuildingOwnerNumber;
  uint16_t GuardNpcCode;
  int32_t StructuresLeft;
  uint8_t TrackedCellX, TrackedCellY;
  uint8_t Flag1CellX, Flag1CellY;
  int32_t Flag1Holder;
  uint8_t Flag2CellX, Flag2CellY;
  int32_t Flag2Holder;
  uint8_t EndAnnouncement;
  TrailEntry FallTrail[31];
  uint8_t FallTrailPos;
  uint8_t EscortFight;
  uint8_t EscapeFrame;
  uint8_t GuardSummoned;
  uint8_t EscapeSucceeded;
  uint8_t CharacterChanged;
  uint8_t GroundItemsChanged;
  uint8_t HighestSide;
  uint8_t ScreenShake;
  TNpcCtrl* MercenaryController;
  uint8_t ResnapCounter;
  int32_t LandedActionId;
  uint8_t SpecialAttackHotKey, UltimateArtHotKey;
  uint8_t PanelOpen;
  uint8_t PanelStage;
  int32_t ChoiceListOffsetX, ChoiceListOffsetY;
  uint8_t PressedCommand;
  uint8_t ListChoice;
  uint8_t PendingCommand;
  uint8_t CommandChoice;
  uint8_t RepeatStage, RepeatCommand, RepeatChoice;
  uint8_t RepeatPending;
  uint8_t RepeatBlocked;
  // Set by kind 225 when a player's status changed.
  uint8_t StatusChanged;
  // Rows and columns of Cells (from the border row -1) that may hold anything but zeros.
  int32_t CellRowsUsed;
  // The square of cells LayOutCellPixels laid out last (rows and columns 0 .. CellLayoutRows - 1) and the grid
  // origin it used: their screen points follow from it, so a frame finds the cells on screen without reading
  // the cell table.
  int32_t CellLayoutRows;
  int32_t CellLayoutOriginX, CellLayoutOriginY;
  // The cells whose OnScreen flag may be set (bit x + 1 of row y + 1), kept by SetCellOnScreen: a frame clears
  // the flags of those that left the screen without visiting every cell.
  uint64_t OnScreenBits[252][4];
  // ---- own commands and outgoing actions
  uint8_t KillCountShown;  // the fight screen's kill-count display (command 28 on maps 1750, 1751)
  uint8_t ScreenBusy;      // the fight screen's busy flag: item returns and pick-ups wait
  uint8_t OwnMoveKind;     // the move style the move code worked out for the own move (0, 1 or 2)
  // ---- NPC behaviour, formations, scene and ground objects of large battles
  uint16_t KeyObjectCol, KeyObjectRow;  // anchor of the guarded building (the fight screen draws it)
  uint8_t KeyObjectSeen;
  // ---- clicks, item use, moves and the fight events
  uint32_t GoalRequestAt[3];  // FightClock ms + 1 when each goal-check request of a player move last left
  uint8_t ItemPlaced;         // a placed item went out (read by the fight screen)
  uint8_t SpectatorFollow;    // a spectator's view follows the fight once the first 3 s have passed
  uint8_t OwnInnerRaised;     // the own inner force followed the character up once
  int32_t PreviousCellY, PreviousCellX;  // the own cell before the last own move
  uint8_t ContinuousStage, ContinuousCommand, ContinuousChoice;  // the saved continuous action
  uint8_t ContinuousCellY, ContinuousCellX;
  int32_t CursorAnchorX, CursorAnchorY;  // screen point of the previous cursor cell's anchor
  // ---- the fight screen's figures and scene objects (the events and activity messages set them)
  uint8_t Kind15Show, Kind15ShowOn;  // fight kind 15: the own show (1..3) and whether it runs
  int32_t Kind15ShowStep;            // its step, the show ends once it passes 120
  uint8_t NpcPictureStates[4];       // the state pictures of the NPCs 60720..60723
  uint8_t SleepTextShown;            // the sleeping text over the NPCs 44009..44013, 44019..44021
  uint8_t OwnEffects[16];            // attribute effect n active on the own combatant (n < 16)
  uint16_t CarryValue;               // the role's fight carry value, copied in at the fight's set-up
  // ---- the war battles' turn state: the own player out of the fight, someone left it, the turn value,
  //      the rolling value and the turn byte (a spectator starts them anew), and the fight counter
  uint8_t OwnOut;
  uint8_t SomeoneLeft;
  uint16_t TurnValue;
  uint16_t RollingValue;
  uint8_t TurnByte;
  int32_t FightCounter;
  uint8_t FlagCellsA[9][2], FlagCellsB[9][2];  // fight kind 26: flag cells 1..8 (x, y) of the two sides
  // ---- the ground tables the fight screen draws: the flag cells of fight kinds 5 and 7 (entries
  // 0 .. FlagCellCount - 1) and the ten item spots of fight kind 13 (entries 1..10)
  struct TFlagCell {
    uint8_t Column, Row, More[4];
  };
  TFlagCell FlagCells[64];
  int32_t FlagCellCount;
  struct TKind13Spot {
    uint8_t Row, Column;
    uint16_t ItemCode;
  };
  TKind13Spot Kind13Spots[11];
  // ---- the traps of the battle grid (the cells hold their codes): the marked cells changed and must be drawn
  // again, and the player combatants (by player-table index) that stepped on a poison mine
  uint8_t TrapMarksChanged;
  uint8_t PlayerPoisoned[250];
  // ---- the figure the pointer lay on when the combatants were last drawn: its merged index + 1 (0 none) and
  // the pointer point it was tested at (the front-most figure drawn there wins)
  int16_t FigureUnderPointer;
  int32_t FigureProbeX, FigureProbeY;
  // ---- what the cursor cell was last worked out with: the view origin, and the figure the scene showed under
  // the pointer (CursorFigureKnown 0: the scene had not been drawn with the pointer at that point yet)
  int32_t CursorViewX, CursorViewY;
  int16_t CursorFigure;
  uint8_t CursorFigureKnown;
  uint8_t CursorAimed;  // whether a figure under the pointer aimed the cursor cell (a command waiting for its target)
  // ---- when a click on a cell out of the armed command's reach last told the player so (0: not yet)
  uint32_t MissNoticeAt;
  // Rows and columns -1..250: Cells[y + 1][x + 1] is cell (y, x). Write cells only through Cell(y, x), which
  // keeps CellRowsUsed, so that the next fight clears only the cells this one touched. The grid comes last:
  // its cells are cache-line aligned, and so the record ends on the grid's end with no tail padding that the
  // fight object's own members could be laid in.
  BattleCell Cells[252][252];
};
static_assert(sizeof(TRV_FightData) == offsetof(TRV_FightData, Cells) + sizeof(TRV_FightData::Cells));

// A cell marked by a laid trap (both bytes 0: a removed mark; the entry stays in the list).
struct TFightTrapMark {
  uint8_t Y = 0, X = 0;
};

class TRV_Fight : public TRV_FightData {
 public:
  // Makes the fight object in a kept block of at least sizeof(TRV_Fight) bytes (aligned for it): every field
  // zero, then the timers, the music and the per-fight state.
  // cellRows: rows and columns of Cells (counted from the border) that the block's last fight may have left
  // non-zero (252: all of them, as in a fresh block); the rest of the grid is known to be zero.
  static TRV_Fight* Create(void* block, int cellRows = 252);
  // Runs the leaving steps and frees what the object owns; the block stays with its keeper.
  static void Destroy(TRV_Fight* fight);

  std::string SavedControlCaption;
  std::string CapturedNpcName;
  // The marked trap cells in the order they were laid; at most kMaxTrapMarks entries.
  static constexpr size_t kMaxTrapMarks = 251 * 251;
  std::vector<TFightTrapMark> TrapMarks;

  BattleCell& Cell(int y, int x) {
    const int rows = (y > x ? y : x) + 2;
    if (rows > CellRowsUsed) CellRowsUsed = rows;
    return Cells[y + 1][x + 1];
  }
  const BattleCell& Cell(int y, int x) const { return Cells[y + 1][x + 1]; }
  // Sets cell (y, x)'s OnScreen flag (y and x in -1..250), noting the cells whose flag is set.
  void SetCellOnScreen(int y, int x, bool on) {
    BattleCell& c = Cell(y, x);
    if (c.OnScreen != (on ? 1 : 0)) c.OnScreen = on ? 1 : 0;  // an unchanged line stays clean
    uint64_t& bits = OnScreenBits[y + 1][(x + 1) >> 6];
    const uint64_t bit = uint64_t{1} << ((x + 1) & 63);
    bits = on ? bits | bit : bits & ~bit;
  }
  // Cell (y, x)'s OnScreen flag (y and x in -1..250), read from the compact bits rather than the cell.
  bool CellOnScreen(int y, int x) const { return (OnScreenBits[y + 1][(x + 1) >> 6] >> ((x + 1) & 63)) & 1; }
  // Calls fn(y, x) for every cell in play (StartZones' InField) whose OnScreen flag is set, rows 0..size and
  // columns 0..size, row by row and left to right, as a walk over every cell testing both would.
  template <typename Fn>
  void ForEachCellInPlayOnScreen(int size, Fn&& fn) const {
    for (int y = 0; y <= size; ++y)
      for (int word = 0; word < 4; ++word)
        for (uint64_t bits = OnScreenBits[y + 1][word]; bits != 0; bits &= bits - 1) {
          const int x = word * 64 + std::countr_zero(bits) - 1;
          if (x < 0 || x > size || !StartZones[y][x].InField) continue;
          fn(y, x);
        }
  }
  bool IsSpectatorMode() const { return ParticipantMode == 5 || ParticipantMode == 6 || ParticipantMode == 8; }

 private:
  explicit TRV_Fight(int cellRows);
  ~TRV_Fight();
};

// The fight in progress (nullptr outside a fight).
extern TRV_Fight* ActiveFight;

void ResetFightState(TRV_Fight& fight);
// The system notice's countdown (kind 93, sub-code 11, then 1): starts the banner while a fight exists.
void StartFightCountdown(uint8_t kind, int32_t seconds);
// Restarts the fight's clocks and lays the view and grid origins out for the map size (on entering).
void ResetFightClocks(TRV_Fight& fight);
void SwitchFightMusic(TRV_Fight& fight, int step);
// Where the fight's music goes (the music switch; tests listen here).
extern void (*qe_FightMusicPlayer)(std::string_view name);
// The first entry in use (0..count - 1) on the cell; -1 when none or for a list other than 1..3.
int FindFightCellMark(TRV_Fight& fight, int list, int x, int y);
// Adds or removes one entry; an add to a full list (100 entries) is dropped.
void UpdateFightCellMarkList(TRV_Fight& fight, int x, int y, int list, uint16_t value, bool remove);
uint8_t FightRandomDraw(const TRV_Fight& fight, uint8_t index, uint8_t n);
bool IsRealTimeBattle();
// True while the scene shows a real-time battle: a fight object exists and IsRealTimeBattle holds (the main
// window's tick paces itself by FightPacingDelay then).
bool qe_RealTimeBattleShown();
bool IsLargeBattle(const TRV_Fight& fight);
bool IsEscortRobber(const TRV_Fight& fight);

// The program's one pseudo-random source: a uniform integer 0..n - 1 (n <= 0 gives 0); seedable for tests.
int32_t RandInt(int32_t n);
void SeedRandInt(uint32_t seed);

// The special test men: their ids and the program-wide test switch (settings; off and empty by default).
struct TFightTestSettings {
  bool TestSwitch = false;
  std::vector<int32_t> TestManIds;
  // The GM players for whom the NPC life updates are traced ([FightTest] TraceManIds; empty by default).
  std::vector<int32_t> TraceManIds;
};
extern TFightTestSettings qe_FightTestSettings;
// Reads them from section [FightTest] of "setting\Setting.ini" in the program folder: Switch (0/1) and
// ManIds (man ids separated by commas); a missing file or key leaves them off and empty.
void LoadFightTestSettings(const std::string& programFolder);
// True when the man (0 = the own man) is a special test man while the test switch is on.
bool IsSpecialTestMan(int32_t manId);

// Services of windows and features the fight reads or writes that other folders own; each is absent until
// its owner sets it, and the fight then does what a missing window would give.
// Owned by the fight, answered by the stage, the windows and the features. MapObjectName, EventText and
// ClearEventWait are installed by the app (InstallShellInputHooks, app/qe_shellhooks_npc.cpp), RestoreMapScene
// too (app/qe_shellhooks_scene.cpp); the others are the control panel's, the contest, hero, war, boat and
// assist features', also installed by the app where the owner keeps what they answer.
struct TFightServices {
  std::function<std::string()> GetPlaceCaption;               // the control panel's place caption
  std::function<void(const std::string&)> SetPlaceCaption;
  std::function<std::string(int32_t scene)> SceneName;        // the place name of a scene
  std::function<bool(int32_t code, int op, int32_t n)> RoleItemCheck;  // Tqe_Role.CheckItemCount
  std::function<std::array<std::pair<int32_t, int32_t>, 10>()> OwnerValues;  // control panel pairs
  std::function<std::string(int32_t index)> MapObjectName;    // TDorn_objArray names
  // Of a man slot of the map: the maximum life, the server name, the status bytes 21..27 (false: none).
  std::function<int32_t(int32_t slot)> ManMaxLife;
  std::function<std::string(int32_t slot)> ManServerName;
  std::function<bool(int32_t slot, uint8_t (&statuses)[7])> ManStatusBytes;
  // The stage controller's three team-member ids (fight kind 28).
  std::function<std::array<int32_t, 3>()> TeamMemberIds;
  // Fight kind 13: the large-battle entry of a player (role, byte 9); kind 11: the hero pair of a player.
  std::function<bool(int32_t id, int32_t& role, uint8_t& mark)> LargeBattleEntry;
  std::function<bool(int32_t id, int32_t& hero)> HeroPair;
  // The contest role table: life, maximum life and inner force of roles 1..23.
  std::function<bool(int role, int32_t& life, int32_t& maxLife, int32_t& innerForce)> ContestRole;
  // The ship control panel's mode byte.
  std::function<int()> BoatPanelMode;
  // Tqe_GameSet.RepeatLastAction: repeat the last fight action at the next full gauge.
  std::function<bool()> RepeatLastAction;
  // The name of a martial art or skill (a 6-digit id is the art id x 100 + level).
  std::function<std::string(int32_t skillId)> SkillName;
  // The text of an event-pack entry (the scripted dialogue).
  std::function<std::string(int32_t textId)> EventText;
  // ---- own commands and outgoing actions
  // The skill of a hero of fight kind 11 (1..36) and of a contest role of kind 13 (1..23); 0 unknown.
  std::function<int32_t(int hero)> HeroSkill;
  std::function<int32_t(int role)> ContestRoleSkill;
  // The role type (1..6) of a contest role of fight kind 13; 0 unknown.
  std::function<int(int role)> ContestRoleType;
  // Maps 1750 and 1751: puts a returned item into the first free assist item slot; false when none is free.
  std::function<bool(uint16_t code)> ReturnAssistItem;
  // The war HUD of fight kind 19 (Tsov_Warkind_19_Form.WarHudMode).
  std::function<void(uint8_t mode)> SetWarHudMode;
  // The scripted event pack ends its wait for the fight result (TDorn_EventPack.ClearWait).
  std::function<void()> ClearEventWait;
  // The scene controller loads the ground of its map again (Tqe_SceneCtrl.RestoreMapScene; installed by the
  // app, app/qe_shellhooks_scene.cpp).
  std::function<void()> RestoreMapScene;
  // ---- the move rules of fight kind 15: the cells the character's siege map marks (moves skip them)
  std::function<bool(int y, int x)> SiegeMapMarked;
};
extern TFightServices qe_FightServices;
