// The story duels' role choice: in mode 0 the player joins one of two sides ("江南七怪" or "黑风双煞") and plays
// one of 21 masters (three pages); in mode 1 ("比武招亲") he plays "郭靖" or "完颜康". OK sends the choice to
// the server, which starts the duel. One global, nil while closed; opened by map events.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/contest/qe_rolechooser.h"

struct TDuelRole {
  const char* Name;
  int16_t Figure;
  const char* Skill;
  uint32_t SkillCode;
  uint8_t Type;  // 1..6
  uint8_t Speed;
  int32_t Hp;
  int32_t InnerPower;
  uint8_t Range;
};
extern const std::array<TDuelRole, 23> DuelRoleRecord;  // roles 1..23
extern const char* const DuelCharacterType[6];

class TEminentFight_SelectNpc : public TFightRoleChooser {
 public:
  TEminentFight_SelectNpc() = default;
  ~TEminentFight_SelectNpc() override;

  uint8_t Side = 1;
  uint8_t Mode = 0;
  uint8_t SelectedRole = 1;

  void Open(uint8_t side, uint8_t mode);
  void ConfirmClick() override;
  void Close() override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 protected:
  int FirstRole() const override;
  int RoleCount() const override;
  const char* RoleName(int role) const override;
  std::string RoleColumn(int role) const override;
};

extern TEminentFight_SelectNpc* qe_EminentFightSelect;

// The duel's map events: the side's choice (mode 0) and the marriage contest's (mode 1; refused in a team).
void OpenDuelChoice(uint8_t side);
void OpenMarriageDuelChoice();
void FreeDuelChoiceWindow();
