// One non-player character of the current map (`Tqe_NPC`): placed from the map's NPC entry, with the
// figure, school and good-and-evil value of its NPC table record; it stands and plays its idle animation or
// wanders around its home, shows speech bubbles and shouts, draws its figure and name plate, obeys the show
// rules of the game time and the events, and starts its map event when it is clicked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/qe_npcdb.h"

class Tqe_PlainPic;
class Tqe_NPCManager;

class Tqe_NPC {
 public:
  static constexpr uint32_t kSelectGap = 800;  // qe_NPCGap

  Tqe_NPC();

  int32_t Number = 0;  // event number
  uint16_t Code = 0;
  int32_t X = 0, Y = 0;
  uint8_t Direction = 4;
  uint8_t Shown = 1;
  uint8_t MoveKind = 0;
  int32_t HomeX = 0, HomeY = 0;
  int32_t SecondX = 0, SecondY = 0;
  std::array<uint8_t, 10> Window{};
  uint8_t Walking = 0;
  int32_t BubbleDx = 0, BubbleDy = 0;
  uint8_t BubbleOn = 0;
  uint32_t BubbleStart = 0;
  std::string BubbleText;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Speed = 150;
  uint32_t StateClock = 0;
  uint32_t WalkFrameClock = 0;
  uint32_t RestStart = 0;
  int32_t RestTime = 2600;
  uint32_t FSelectTime = 0;
  int32_t WalkStartX = 0, WalkStartY = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  int16_t FrameInterval = 120;
  uint8_t SpotIndex = 0;
  uint8_t BattleFlag = 0;
  std::string Name;
  NpcRecord Record;
  int32_t ShoutTextId = 0;
  std::string Shout;
  uint32_t ShoutTime = 0;
  std::array<std::string, 10> ShoutTexts;
  uint16_t DisguiseFigure = 0;

  uint16_t Figure() const { return Record.Figure; }
  void SetFigure(uint16_t figure) { Record.Figure = figure; }
  uint8_t School() const { return Record.Bytes79[3]; }
  int16_t GoodEvil() const { return static_cast<int16_t>(Record.Word83); }
  uint8_t StartHour() const { return Window[3]; }
  uint8_t EndHour() const { return Window[8]; }

  // Copies the NPC table record (index 0..10000; others are not loaded); the figure also becomes the
  // disguise figure.
  void LoadRecord(int32_t index);

  // ---- motion and speech
  void Tick(Tqe_NPCManager& manager);
  void PickWanderTarget();
  static uint8_t DirectionTo(int32_t x, int32_t y, int32_t targetY, int32_t targetX);
  void Halt();
  void ShowBubble(const std::string& text);

  // ---- drawing (view origin vx, vy)
  void DrawInList(int32_t vx, int32_t vy, Tqe_PlainPic& pic);
  void DrawFigure(int32_t vx, int32_t vy, Tqe_PlainPic& pic);
  void DrawBubble(int32_t vx, int32_t vy);
  void DrawShoutAndCount(int32_t vx, int32_t vy);
  void DrawNamePlate(int32_t vx, int32_t vy);

  // ---- show rules
  void ApplyShowRules();
  bool ApplyCodeRules(int32_t code);
  void Show();
  void Hide();

  // ---- selection (a click on the NPC)
  void DoSelect();
};

// The wander radius of a movement kind in a scene kind.
int32_t NpcWanderRadius(int32_t moveKind, int32_t sceneKind);
// The facing of a step (dx, dy), y downward: 0 up, 1 up-left ... 7 up-right; 4 for no step.
uint8_t DirectionOfDelta(int32_t dx, int32_t dy);
// The window test: true when the window (start s, end e) hides the NPC in double hour h.
bool WindowHides(int32_t s, int32_t e, int32_t h);
// The own man's map (0 without him) and the scene's map and kind.
int32_t NpcOwnMap();
int32_t NpcSceneMap();
int32_t NpcSceneKind();
// A walk step of the NPCs and hunters: the point reached after `elapsed` ms at `speed` from the start
// toward the target (x + y kept even, never past the target).
void WalkPoint(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t speed, int64_t elapsed, int32_t& nx,
               int32_t& ny);
// The scene's blocked test of a map point for an NPC or a land hunter (sea: the sailable test).
bool FigurePointBlocked(int32_t x, int32_t y, bool sea);
// A column or row of a placement entry in map pixels; values outside the map's u16 range are clamped to it
// (with a warning: the entries are outside input).
int32_t CellToPixel(int32_t value, int32_t cell);
