// The hunters of the current map (`Tqe_Hunter` under `Tqe_HunterManager`, global qe_HunterManager): figures
// that rest and roam around their home, ask the server for leave to chase the own man when he comes near
// (0x82 with the hunter's id), follow the man the server names along path-finder turning points, start their
// map event when they reach the own man, and report when they give him up (0x83).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/qe_npcdb.h"

class Tqe_PlainPic;
class Tqe_Man;

class Tqe_Hunter {
 public:
  Tqe_Hunter();

  // The chased man is held by id and looked up in the man manager each time (0: none).
  int32_t ChasedId = 0;
  uint16_t Id = 0;
  uint16_t Code = 0;
  int16_t RecordWord = 0;
  uint16_t Figure = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t RoamSpeed = 200, ChaseSpeed = 330;
  uint32_t WalkClock = 0, FrameClock = 0, StateClock = 0;
  int32_t RestTime = 900;
  uint32_t ApproachCheckTime = 0;
  uint32_t ChaseCooldownStart = 0;
  uint32_t FightSignClock = 0;
  int32_t FightSignFrame = 0;
  int32_t WalkStartX = 0, WalkStartY = 0;
  int32_t ManX = 0, ManY = 0;
  uint8_t State = 0;
  uint8_t Direction = 4;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameInterval = 120;
  uint8_t Shown = 0;
  int32_t HomeX = 0, HomeY = 0;
  std::array<uint8_t, 10> Window{};
  NpcRecord Record;
  int16_t EventNumber = 0;
  uint16_t DisguiseFigure = 0;

  uint8_t School() const { return Record.Bytes79[3]; }
  int16_t GoodEvil() const { return static_cast<int16_t>(Record.Word83); }
  bool IsSea() const { return Code == 50012 || (Code >= 50016 && Code <= 50020); }
  // The chased man (nullptr when none or gone from the map).
  Tqe_Man* ChasedMan() const;
  bool ChasesOwnMan() const;

  void LoadRecord(int32_t index);
  void ApplyHourWindow();
  void SetState(int32_t type, int32_t value);
  void Reset();
  void Halt();
  void RequestChase();
  void ReportLost();
  void Attack();

  // ---- per frame
  void Tick();
  void Animate();
  void PickRoamTarget();
  bool IsInsideRoamArea() const;
  void LineStepOnTileMap(int32_t tx, int32_t ty);
  void LineStepOnSceneMap(int32_t tx, int32_t ty);
  void CheckApproach();
  bool ShouldApproach();
  void PlanChaseStep();
  bool IsOutsideChaseArea() const;
  void CatchOwnMan();
  static uint8_t DirectionTo(int32_t x, int32_t y, int32_t targetY, int32_t targetX);

  // ---- drawing
  void DrawInList(int32_t vx, int32_t vy, Tqe_PlainPic& pic);
  void DrawFigure(int32_t vx, int32_t vy, Tqe_PlainPic& pic);
  void DrawNamePlate(int32_t vx, int32_t vy);
  void DrawFightSign(int32_t vx, int32_t vy);

 private:
  void WalkStep(uint32_t now);
  void ChaseStep(uint32_t now);
  void LineStep(int32_t tx, int32_t ty, int32_t cell, int32_t columns, int32_t rows, int32_t capC, int32_t capR,
                bool tile);
};

class Tqe_HunterManager {
 public:
  static constexpr int32_t kSlots = 3200;

  int32_t LiveCount = 0;
  int32_t UsedCount = 0;
  std::array<std::unique_ptr<Tqe_Hunter>, kSlots> Slots;
  int32_t CurrentHunterId = 0;

  void LoadMapHunters();
  void Clear();
  int32_t AddHunter(int32_t id, int32_t eventNumber, int32_t code);
  int32_t IndexOfId(int32_t id) const;
  Tqe_Hunter* GetHunter(int32_t slot) const;
  void SetHunterState(int32_t id, int32_t type, int32_t value);
  void ResetAll();
  void ReleaseOthers(int32_t id);
  void TickAll();
  void AddToDrawList(int32_t vx, int32_t vy);
  // Chase steps by the path finders: false (target unchanged) when none.
  static bool NextStepOnTileMap(int32_t x, int32_t y, int32_t code, int32_t& tx, int32_t& ty);
  static bool NextStepOnSceneMap(int32_t x, int32_t y, int32_t& tx, int32_t& ty);
};

extern Tqe_HunterManager* qe_HunterManager;

// The command bar's attack action on the hover target: Tqe_Hunter::Attack when it is one of the hunters;
// false otherwise.
bool AttackHoveredHunter(const void* hover);
