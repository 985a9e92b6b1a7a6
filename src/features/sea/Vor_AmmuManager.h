// The projectile manager (`TVor_AmmuManager`): the snowballs players throw at each other, the cannon balls of
// the sea-zone batteries, and the short effects they leave. One global manager (`qe_AmmuManager`) is made on
// demand by the throw and hit events (kind 184 sub-codes 160 and 161) and freed on every scene entry; each
// sea-zone battery that fires owns a manager of its own.
//
// Shots and effects sit in fixed banks of 1,000 slots with high-water marks; nothing is allocated per frame.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "features/sea/Vor_SeaBoat.h"

// Whole degrees clockwise from straight up (90 right, 180 down, 270 left) of the throw from the start to
// the target, the quadrant placed by the eight-way direction; 0 where no angle fits (dx 0 included).
int AmmuBearing(int direction, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY);
// The throw sector 0..11 of a bearing (30 degrees each, sector 0 around straight up).
int AmmuSectorOfBearing(int bearing);
// The sector of the throw from the start to the target.
int AmmuBearingSector(int direction, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY);
// The thrower's hand: the start point moved by the direction of the throw.
void AmmuMoveThrowStart(int direction, int32_t& x, int32_t& y);
// Speed of a thrown item by sector 0..11 and elevation 15..45 (others clamped into it).
int AmmuThrowSpeed(int sector, int elevation);

// "dat\snowlen.dat": 124-byte records (a length byte, 31 fields of 3 digits and a separator), one row per
// bearing. At most 360 rows; a field that is no number reads 0, one above 65,535 is clamped; either
// writes one warning line per file.
using TThrowLengthTable = std::array<std::array<uint16_t, 31>, 360>;
void ParseShotLengths(std::string_view bytes, TThrowLengthTable& table);

class TVor_AmmuManager {
 public:
  static constexpr int kSlots = 1000;

  TVor_AmmuManager();
  ~TVor_AmmuManager();
  TVor_AmmuManager(const TVor_AmmuManager&) = delete;
  TVor_AmmuManager& operator=(const TVor_AmmuManager&) = delete;

  std::array<std::unique_ptr<TVor_Ammunition>, kSlots> ShotSlot;
  std::array<std::unique_ptr<TVor_AmmuFire>, kSlots> EffectSlot;
  int32_t ShotMark = 0, EffectMark = 0;
  uint8_t EffectsActive = 0;
  TThrowLengthTable ThrowLengthTable{};

  void LoadShotLengths();
  int FindFreeShotSlot() const;
  int FindFreeEffectSlot() const;
  // Slot of the new shot (flight mode 1), -1 when all 1,000 fly.
  int AddShot(int32_t shotId, uint8_t kind, uint8_t strength, int32_t startX, int32_t startY, int32_t targetX,
              int32_t targetY, uint8_t reportImpact, uint8_t heavyImpact, uint8_t launcher, uint8_t ownerFlag);
  // The same for a straight shot with an arc (flight mode 4) and no owner flag.
  void AddArcShot(int32_t shotId, uint8_t kind, uint8_t strength, int32_t startX, int32_t startY, int32_t targetX,
                  int32_t targetY, uint8_t reportImpact, uint8_t heavyImpact, uint8_t launcher);
  // Slot of the new effect, -1 when all 1,000 play. A man id other than 0 ties the effect to that man.
  int AddEffect(int32_t effectId, uint8_t kind, int32_t x, int32_t y, int32_t manId, uint8_t hitStyle);
  void RemoveShot(int32_t shotId);
  void RemoveEffect(int32_t effectId);

  // The id (4 bytes, low first) of the first other man in view whose body point lies within 100 pixels of
  // the landing point; four zero bytes when none.
  std::string FindHitTarget(int32_t x, int32_t y) const;
  // 15..45: the first strength whose length reaches the distance (45 beyond the row's last).
  int ThrowStrength(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY) const;
  static int Bearing(int direction, int32_t sx, int32_t sy, int32_t tx, int32_t ty) { return AmmuBearing(direction, sx, sy, tx, ty); }
  static int BearingSector(int direction, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
    return AmmuBearingSector(direction, sx, sy, tx, ty);
  }

  // The throw (184/160) and hit (184/161) events; a short body ends with the range error, nothing changed.
  void HandleThrow(int variant, std::string_view body);
  void HandleHit(int variant, std::string_view body);

  void UpdateShots();
  void DrawShots(int32_t camX, int32_t camY) const;
  void DrawEffects(int32_t camX, int32_t camY);
  void DrawAllEffects(int32_t camX, int32_t camY);

 private:
  void TrimShots();
  void TrimEffects();
  const Tqe_PlainPic* EffectStrip(int kind);
  std::map<int, std::unique_ptr<Tqe_PlainPic>> strips_;
};

extern TVor_AmmuManager* qe_AmmuManager;
// The global manager, made when missing.
TVor_AmmuManager& EnsureAmmuManager();
// Frees every shot and effect and the global manager (a new scene's men arrive).
void FreeAmmuManager();
// The kind-184 link: sub-codes 160 and 161.
bool HandleAmmuEvents(const std::string& body);
