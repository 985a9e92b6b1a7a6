// The team contest's hero role choice: a modal window that lists the 36 hero roles nine to a page, shows the
// roles the team mates hold (from the scene's team roster, read every frame), the chosen role's figure and
// special skill, and counts down 45 seconds. Every choice goes to the server at once; the window closes by
// either button or when the time is up, and tells the server so.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;

// The hero roles 1..36: names, special skills and the team contest's title, read once from the data folder's
// "dat\NpcRaceRole.txt" (lines "role<TAB>n<TAB>name<TAB>skill" and "title<TAB>text"; missing: empty texts).
struct TNpcRaceRole {
  std::string Name;
  std::string Skill;
};
const std::array<TNpcRaceRole, 36>& NpcRaceRoles();
const std::string& NpcRaceEventTitle();
// Reads the table from a text (the loader's parser; tests feed it).
void LoadNpcRaceRoles(std::string_view text);
// Drops the table: the next use reads the data folder's file again (a client started anew reads its own).
void ForgetNpcRaceRoles();
// The same file's war-map skill descriptions ("skill<TAB>family<TAB>n<TAB>text"): text n of family 1..4
// belongs to the family's skill code base + n; empty when missing.
std::string WarSkillText(int family, int n);
// The NPC figure drawn for role 1..36 (0 outside).
uint16_t NpcRaceRoleFigure(int role);

class Tsov_SelectNpcRole : public Tqe_Form {
 public:
  Tsov_SelectNpcRole();
  ~Tsov_SelectNpcRole() override;

  Tqe_Button* OkButton = nullptr;
  Tqe_Button* LeaveButton = nullptr;
  int Page = 1;
  int ChosenRole = 0;
  bool Individual = false;
  uint32_t CountdownStart = 0;
  int Frame = 0;
  uint32_t FrameTime = 0;
  std::vector<std::string> TakenRoles;

  void Open(int mode);
  void Close();
  // The row rectangle (screen) of row b = 1..9 on the shown page.
  plat::Rect RowRect(int b) const;
  int SecondsLeft() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tsov_SelectNpcRole* qe_SelectNpcRole;

// The events message's roster sub-codes (taken off): 21 fills the roster from [u32 id][u8 role] records and
// opens the window when none is up; 22 updates the roles of the slots with those ids.
void HandleTeamRoster(uint8_t subCode, std::string_view data);
void FreeSelectNpcRoleWindow();
