// The ability show TSOV_PureShow: when a combatant's special ability (codes A and B) or inner art (code C)
// comes into play, the fight screen shows its name over him for 17 frames with picture "048" and a colour
// that changes every frame. The run state of each combatant is an entry of the manager's pure-show table; at
// the end of a run the show clears the combatant's codes. One show exists at a time, in the global PureShow.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/qe_timer.h"

class Tqe_Mem8bit;

class TMyImage1 {
 public:
  // Loads the picture of that name from the first effect picture archive that holds it (KongFu2, KongFu9 ..
  // KongFu3, KongFu); the picture stays empty without one.
  explicit TMyImage1(const std::string& name);
  ~TMyImage1();
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::unique_ptr<Tqe_Mem8bit> Picture;  // nullptr when no archive holds the name
};

struct PureShowEntry {
  int32_t CombatantId = 0;  // 0 = free
  int32_t Frame = 0;
  std::array<uint8_t, 10> Spare{};
};

// The codes of combatant k (0..249) of the fight: pointers to its id and its codes A, B and C.
struct TPureShowCodes {
  int32_t* Id = nullptr;
  uint8_t* A = nullptr;
  uint8_t* B = nullptr;
  uint8_t* C = nullptr;
};

class TSOV_PureShow {
 public:
  static constexpr int kEntries = 500;
  static constexpr int kFrames = 17;

  TSOV_PureShow();
  ~TSOV_PureShow();

  // Frees the global show when there is one.
  static void Release();
  static void Stop() { Release(); }
  static std::string GetAbilityName(uint8_t code);
  static std::string GetInnerArtName(uint8_t code);
  static uint16_t TextColour(uint8_t mode, int32_t frame);
  static bool HasEntry(int32_t id);
  static void AddEntry(int32_t id);
  void Advance(uint8_t mode, int32_t entry);
  // One frame of the show of combatant k at (x, y) on the scene picture; mode 2 abilities, 3 inner arts.
  void Draw(uint8_t mode, int32_t x, uint8_t k, int32_t y);
  void DrawShow(uint8_t mode, int32_t x, uint8_t k, int32_t y) { Draw(mode, x, k, y); }

  ZqwTime Watch;
  TMyImage1 Image;
  // The text of the last draw (tests).
  std::string LastText;
  uint16_t LastColour = 0;
};

extern TSOV_PureShow* PureShow;
// The run state of the shows, kept for the whole program.
extern std::array<PureShowEntry, TSOV_PureShow::kEntries> PureShowTable;
// How the show reaches combatant k of the fight; absent: nothing is shown.
// Owned by the martial floor, answered by the fight; installed by InstallSkillEffectHooks
// (fight/SOV_EffectSlots.cpp), which the app calls.
extern std::function<bool(int32_t k, TPureShowCodes& codes)> qe_PureShowCombatant;
// The fight screen's ability shows of player combatant k (0..249) drawn at its anchor (x, y), while the show
// exists: mode 2 when its code A is 17..19, 21..33 or 59..62, mode 3 when its id is below 100,000,000 and its
// code C is 34..43 or 73.
void DrawAbilityShows(uint8_t k, int32_t x, int32_t y);
// The show's way to the fight's player records (through the running fight's link; none outside a fight).
bool FightPureShowCombatant(int32_t k, TPureShowCodes& codes);
