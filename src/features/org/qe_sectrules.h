// The sect rules window (191/6): the fifteen rules and the five punishment settings; the leader edits rules
// with the rule editor and the changed ones go back (0xA1 2) on saving.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_EditOrgRule;
class Tqe_Editor;
class Tqe_AddButton;
class TVor_FactionRule;

struct TSectPunishment {
  uint8_t On = 0;
  int32_t Low = 0, High = 0;
  uint8_t Item = 0, Minutes = 0;
};

// The punishment pop-up beside a condition row: "2.无法学习武功" and "3.无法使用门频".
class TVor_PunishPop : public Tqe_PopForm {
 public:
  explicit TVor_PunishPop(TVor_FactionRule* owner);
  TVor_FactionRule* Owner;
  int RowAt(int x, int y, bool click) const;  // 0-based, -1 outside
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TVor_FactionRule : public Tqe_Form {
 public:
  static constexpr size_t kBlockBytes = 1570;
  TVor_FactionRule();
  ~TVor_FactionRule() override;
  bool Leader = false;
  std::string Stored;
  std::array<std::string, 16> Line1, Line2;  // rules 1..15
  std::array<TSectPunishment, 6> Punishments{};  // rows 1..5
  int First = 1;
  bool PunishmentView = false;
  bool RuleEditMode = false;
  std::array<Tqe_Button*, 6> LeaderButtons{};  // rule mode, punishment mode, OK, cancel
  Tqe_Button* PreviousButton = nullptr;
  Tqe_Button* NextButton = nullptr;
  Tqe_EditOrgRule* Editor = nullptr;
  std::array<Tqe_Button*, 5> RowButtons{};
  // Range editors: PK low/high, kill-aura low/high, good/evil low/high.
  std::array<Tqe_Editor*, 6> RangeEditors{};
  std::array<Tqe_AddButton*, 5> AddButtons{};
  TVor_PunishPop* Pop = nullptr;  // the leader's only
  int EditedRow = 0;
  void Open(const std::string& body);
  std::string StoredRule(int k) const;
  std::string ChangedRules() const;
  static std::string PunishmentText(uint8_t item);  // "1.关监狱" .. "3.无法使用门频", "" for others
  void EditRow(int row);
  void Save();  // keeps the window open
  void Revert();
  void LoadRuleLines();
  void ShowPreviousPage();
  void ShowNextPage();
  void LoadPunishments();
  void TogglePunishment(int row);
  bool ValidatePunishments();  // shows the first failure's notice and focuses its editor
  void SavePunishments();
  void OnAddPunishment(int row);
  void ChoosePunishment(int index);  // pop-up row, 1-based
  void OnMinutesEntered(bool ok, int minutes, uint8_t item);
  void MouseDown(uint8_t button, int x, int y) override;
  void CloseWindow();
  void DrawRangeFrames();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_FactionRule* qe_FactionRule;
void FreeSectRulesWindow();
