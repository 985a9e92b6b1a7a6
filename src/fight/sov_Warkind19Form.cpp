#include "fight/sov_Warkind19Form.h"

std::array<WarSeatRecord, 15> WarSeats{};
Tsov_Warkind_19_Form* sov_Warkind19Form = nullptr;

int WarSeatOfId(int32_t playerId) {
  if (playerId == 0) return 0;
  for (int s = 1; s <= 14; ++s)
    if (WarSeats[s].PlayerId == playerId) return s;
  return 0;
}

void ClearWarSeats() { WarSeats.fill(WarSeatRecord{}); }

int Tsov_Warkind_19_Form::HeroClassOf(int seat) const {
  if (seat < 1 || seat > 14) return 0;
  const int hero = WarSeats[seat].HeroNumber;
  return hero < kHeroClasses ? hero : 0;
}

void Tsov_Warkind_19_Form::SelectSeat(int seat) {
  if (seat < 1 || seat > 14) return;
  SelectedSeat = static_cast<uint8_t>(seat);
  for (int i = 0; i < 4; ++i) {
    const uint8_t level = WarSeats[seat].SkillLevels[i + 1];
    ShownSkillIcons[i] = level == 0 ? 1 : level;
  }
}
