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

struct TSectPunishment {
  uint8_t On = 0;
  int32_t Low = 0, High = 0;
  uint8_t Item = 0, Minutes = 0;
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
  Tqe_EditOrgRule* Editor = nullptr;
  std::array<Tqe_Button*, 5> RowButtons{};
  // Range editors: PK low/high, kill-aura low/high, good/evil low/high.
  std::array<Tqe_Editor*, 6> RangeEditors{};
  void Open(const std::string& body);
  std::string StoredRule(int k) const;
  std::string ChangedRules() const;
  static std::string PunishmentText(uint8_t item);  // "1.关监狱" .. "3.无法使用门频", "" for others
  void EditRow(int row);
  void Save();
  void LoadPunishments();
  void TogglePunishment(int row);
  bool ValidatePunishments();  // shows the first failure's notice and focuses its editor
  void SavePunishments();
  void MouseDown(uint8_t button, int x, int y) override;
  void CloseWindow();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_FactionRule* qe_FactionRule;
void FreeSectRulesWindow();
