// The shortcut bar's data that the role keeps: the item pages of the eight shortcut slots (the settings keep
// 50 pages of eight slots and the current page; the role's eight slots show the current page; the turns work
// on the role and the settings while both exist, whether or not the control panel does) and the timed
// effects that the pills of the bar fill. The control panel's shortcut bar (windows/hud) shows and turns them.
#pragma once

#include <array>
#include <cstdint>

void SaveShortcutPage();
void LoadShortcutPage();
void NextShortcutPage();
void PrevShortcutPage();
void HomeShortcutPage();
void EndShortcutPage();
// The first (direction 1) or last (2) page holding an item; 1 when none does.
int FindUsedShortcutPage(int direction);

// One of the role's training-pill flags (Tqe_Role::TrainingPillFlags), reached under the name the bar's
// code has always used. Without a role it reads 0 and takes nothing; copying the effects leaves the role's
// flags as they are.
class TRolePillFlag {
 public:
  explicit constexpr TRolePillFlag(int which) : which_(which) {}
  TRolePillFlag(const TRolePillFlag&) = default;
  operator uint8_t() const;
  TRolePillFlag& operator=(uint8_t value);
  TRolePillFlag& operator=(const TRolePillFlag&) { return *this; }

 private:
  int which_;
};

// The timed-effect slots, the defence-pill words and the counted-pill bytes that the pills of the bag and the
// bar fill. The advanced-skill record (Tmef_HighLevelSkill) reads and ends the timed effects, blessings and
// doubling level through references to this one store, so both see the same state.
struct Tqe_ShortcutEffects {
  struct TSlot {
    uint16_t code = 0, amount = 0;
    uint8_t durability = 0;
    uint32_t start = 0;  // not 0 while the effect runs
  };
  std::array<TSlot, 17> slots{};
  std::array<uint32_t, 4> defence{};
  std::array<uint8_t, 3> counted{};
  // The proficiency doubling (1..4, 0 none) and the one-day bread and water bytes.
  uint8_t doubling = 0, breadDay = 0, waterDay = 0;
  // The practice pills' automatic-use flags (outside a fight) and their in-fight flags: the role's.
  TRolePillFlag autoPracticePill{0}, autoInnerPill{1}, fightPracticePill{2}, fightInnerPill{3};
  // The fast point clearing that the command bar drives once it is set.
  struct TFastClear {
    uint8_t active = 0;
    uint16_t code = 0;
    uint16_t amount = 0;
    uint32_t start = 0;
  } fastClear;
};
extern Tqe_ShortcutEffects qe_ShortcutEffects;
