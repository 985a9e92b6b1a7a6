// The figures of the fight scene: one figure call with its shadow and body switches, the figure patterns the
// player, guard and NPC drawings share, and the values of the windows and lists these drawings read (each
// through a hook, absent until its owner sets it, with the answer of a missing window).
#pragma once

#include <cstdint>
#include <string_view>

#include "fight/RV_BattleScene.h"
#include "fight/RV_GroundTables.h"
#include "fight/RV_LookItemCodes.h"

struct Human;
class TRV_Fight;
class Tqe_Man;

// One call of the figure store: a man by body kind with three worn look codes, or a whole figure (full or
// three-quarter size). Shadow kinds 1..3 are the jump shadows; the shadow lift raises a standing shadow.
struct TFigureCall {
  enum TKind : uint8_t { Man = 0, Whole = 1, Small = 2 };
  TKind Kind = Whole;
  int32_t X = 0, Y = 0;
  uint8_t ShadowLift = 0, ShadowKind = 0;
  bool Body = true, Shadow = true;
  uint8_t ThirdFlag = 0;
  int32_t Tint = 0;
  int16_t Look[3] = {-2, 0, 0};  // a man's look record (first -2: the first look hidden)
  int32_t Frame = 0, Direction = 0, Action = 0;
  int32_t Figure = 0;  // the figure number, or a man's body kind
};

// The call that TRV::FigureDrawer is drawing (set only while the drawer runs, nullptr otherwise): the
// drawer reads the switches and the look record from it.
extern const TFigureCall* qe_FightFigureCall;
// Hands the call to TRV::FigureDrawer (kind 0 man, 1 figure, 2 small figure).
void DrawFightFigure(const TFigureCall& call, const Human& h);

// The figure patterns: flat (M, F) and lifted by a jump (ML, FL: the jump shadow at y + 10, the body raised
// by the jump height). `look` is the man's look record.
void DrawManFlat(const Human& h, int32_t x, int32_t y, int32_t bodyKind, const int16_t (&look)[3], int32_t tint,
                 int32_t frame, int32_t direction, int32_t action);
void DrawManLifted(const Human& h, int32_t x, int32_t y, int32_t bodyKind, const int16_t (&look)[3],
                   int32_t tint, int32_t frame, int32_t direction, int32_t action, uint8_t shadowKind = 4);
void DrawFigureFlat(const Human& h, int32_t x, int32_t y, int32_t figure, int32_t tint, int32_t frame,
                    int32_t direction, int32_t action);
void DrawFigureLifted(const Human& h, int32_t x, int32_t y, int32_t figure, int32_t tint, int32_t frame,
                      int32_t direction, int32_t action);

// The look record of a man: his three worn look codes, the first hidden (-2) for sect 10 unless his look
// variant is 1 and for sect 19 unless it is 2. The bare record (-2, 0, 0) when there is no man.
void FightLookRecord(const Tqe_Man* man, int16_t (&look)[3]);
// The man on the map with the id (nullptr when none).
Tqe_Man* FightManOfId(int32_t id);
// The player-table record holding a merged index's player (nullptr when it is not from the player table).
Human* PlayerRecordOf(TRV_Fight& f, int32_t mergedIndex);
// The event effects of the events message over a figure ("238", and "217" with "218"); their flags end
// once the counters have run through.
void DrawFigureEventEffects(Human& p, int32_t x, int32_t y);
// The name of the art the own character uses now, in the cycling colour at (x - 30, y).
void DrawOwnArtName(const Human& r, int32_t x, int32_t y);
// The special-look glow ("076" and "217") at the figure's point; none on the maps 17001..17090.
void DrawSpecialLookGlow(int32_t x, int32_t y);
// The weapon look check: a weapon look other than the man's third look code marks the players changed.
void CheckWeaponLook(TRV_Fight& f, Human* p, const Tqe_Man* man);

// Whether merged combatant i shows its man's map effects: never when fallen, always for the own man, else
// when it is hidden or not in full stealth.
bool CombatantShowsManEffects(int32_t mergedIndex);
// The man's timed map effects (his timed skill effect) at a screen point; nothing when he has none.
void DrawFightManEffects(int32_t manId, int32_t x, int32_t y);

// The windows, lists and tables the figures read; absent: the answer of a missing one.
struct TFightFigureHooks {
  // The art the character uses now (its name shows over the own jumping figure); absent: the own
  // combatant's action art.
  int32_t (*CurrentArtId)() = nullptr;
  // Whether one of three look codes is in the item table of the special looks.
  bool (*AnyCodeInItemTable)(int16_t first, int16_t second, int16_t third) = &::AnyCodeInItemTable;
  // The control panel's king mark (1 or 2) and when it was set (ms); Clear sets both to 0.
  bool (*KingMark)(uint8_t& mark, uint32_t& setAt) = nullptr;
  void (*ClearKingMark)() = nullptr;
  // Fight kind 19: slot 0..11 of a war team (1..14): its held flag and item code; false when unknown.
  bool (*WarTeamSlot)(int team, int slot, uint8_t& held, uint16_t& code) = nullptr;
  // Whether the combatant shows the map effects of its man, and their drawing at the figure's point.
  bool (*ShowsManEffects)(int32_t mergedIndex) = &::CombatantShowsManEffects;
  void (*DrawManEffects)(int32_t manId, int32_t x, int32_t y) = &::DrawFightManEffects;
  // The scene list of the battle scene: the element index of list object n (absent: n) and the number of
  // an element's name mod 1000 (absent: 0). By default the loaded battle scene answers.
  int32_t (*SceneListElement)(int32_t listIndex) = &::BattleSceneListElement;
  int32_t (*SceneElementNumber)(int32_t element) = &::BattleSceneElementNumber;
  // The scene controller's map number (absent: the own man's map) and the ship's sea event stage (absent: 0).
  int32_t (*SceneMapNumber)() = nullptr;
  int32_t (*SeaEventStage)() = nullptr;
  // The headquarters renderer: the ground item a placed object stands for (absent: the same index) and the
  // drawing of placed object n at the view point with a picture state and a colour transform.
  int32_t (*PlacedObjectGroundItem)(int32_t n) = nullptr;
  void (*DrawPlacedObject)(int32_t viewX, int32_t viewY, uint8_t state, int32_t tint, int32_t n) = nullptr;
  // The battle-grid marks: the stage mark cells of fight kinds 23, 24, 31, the control panel's marked cells
  // (with its mark style), the war-mode window's footprint switch and the ground picture of an item.
  bool (*StageMarkCell)(int32_t scene, int y, int x) = nullptr;
  bool (*ControlFormMarkedCell)(int y, int x, uint8_t& style) = nullptr;
  bool (*HideWarFootprints)() = nullptr;
  void (*DrawGroundItem)(uint16_t code, int32_t x, int32_t y) = &::DrawFightGroundItem;
  // The headquarters renderer's visible objects (their ground items in list order; absent: every ground
  // item in use), and its drawing of listed object i and of an item's object on one cell.
  int32_t (*VisibleObjects)(int32_t* items, int32_t capacity) = nullptr;
  void (*DrawListedObject)(int32_t viewX, int32_t viewY, int32_t listIndex) = nullptr;
  void (*DrawObjectAtCell)(int32_t viewX, int32_t viewY, int y, int x, int32_t item) = nullptr;
};
extern TFightFigureHooks qe_FightFigureHooks;

// The body kind a title holder wears (131 or 5 from the saved kind), or a player's own body kind.
int32_t TitleBodyKind(const TRV_Fight& f, const Human& r);
bool IsTransformedTitleHolder(const Human& r);

class TRV;
// A player in the fight kinds where players wear their man figure (the camp battles have their own).
void DrawPlayerFigure(TRV& rv, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction);
// The player of fight kind 19: the items its war team holds light, replace or hide the figure.
void DrawWarModeFigure(TRV& rv, int32_t x, int32_t y, int32_t index, int32_t action, int32_t direction,
                       int32_t frame);
// An NPC figure with the layers of single NPC codes.
void DrawNpcFigure(TRV& rv, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction);
// Whether the cell is in play, not special (its special byte at most 98) and the cell of the ground item.
bool IsItemOnCell(const TRV_Fight& f, int32_t item, int row, int column);
// The cells of a siege item drawn by the headquarters renderer (its own cell within the 7 x 7 block around it).
void DrawGroundItemCells(const TRV_Fight& f, int32_t item);
