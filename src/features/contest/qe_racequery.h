// The tournament query windows: the martial tournament, its history by edition, the sect contest, the sect
// contest's hall of heroes and the team contest. Each shows a heading, a short menu of query items (a click
// sends the query of the contest family, 0x9B) and below it the lines of the last answer, which the events
// message's replies write through the Show... operations. One global each; made on first use, hidden by the
// close button.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_CloseButton;

class TRaceQueryForm : public Tqe_Form {
 public:
  enum class TQueryKind : uint8_t { Martial, MartialHistory, Sect, SectHistory, Team };
  explicit TRaceQueryForm(TQueryKind kind);
  ~TRaceQueryForm() override;

  TQueryKind QueryKind;
  Tqe_CloseButton* CloseButton = nullptr;
  std::vector<std::string> Lines;
  std::string SectName;  // the sect windows' heading (empty outside sect ids 10..41)

  std::vector<std::string> MenuItems() const;
  int MenuRowY(int index) const;
  int FirstLineY() const;
  // The menu item under a point relative to the window (-1 none).
  int MenuItemAt(int x, int y) const;
  virtual void RunQuery(int index) = 0;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 protected:
  void Focus();
};

// The martial tournament of one division (1..3).
class Tqe_WugonRaceForm : public TRaceQueryForm {
 public:
  Tqe_WugonRaceForm() : TRaceQueryForm(TQueryKind::Martial) {}
  uint8_t Division = 0;
  void Open(uint8_t division);
  void RunQuery(int index) override;
  void ShowOwnSchedule(std::string_view data);
  void ShowPlayerSchedule(std::string_view data);
  void ShowResults(std::string_view data);
  void ShowTopEight(std::string_view data);
};

class Tqe_WugonHistoryForm : public TRaceQueryForm {
 public:
  Tqe_WugonHistoryForm() : TRaceQueryForm(TQueryKind::MartialHistory) {}
  void Open(uint16_t total, uint16_t edition, const std::vector<std::string>& names);
  void RunQuery(int index) override;
};

class Tqe_FactionRaceForm : public TRaceQueryForm {
 public:
  Tqe_FactionRaceForm() : TRaceQueryForm(TQueryKind::Sect) {}
  uint16_t SectId = 0;
  void Open(uint16_t sectId);
  void RunQuery(int index) override;
  void ShowOwnSchedule(std::string_view data);
  void ShowPlayerSchedule(std::string_view data);
  void ShowResults(std::string_view data);
};

class Tqe_FactionHistoryForm : public TRaceQueryForm {
 public:
  Tqe_FactionHistoryForm() : TRaceQueryForm(TQueryKind::SectHistory) {}
  uint16_t SectId = 0;
  void Open(uint16_t sectId, uint16_t total, const std::vector<std::string>& names, uint16_t edition);
  void RunQuery(int index) override;
};

class Tsov_NpcRaceForm : public TRaceQueryForm {
 public:
  Tsov_NpcRaceForm() : TRaceQueryForm(TQueryKind::Team) {}
  void Open();
  void RunQuery(int index) override;
  void ShowOwnSchedule(std::string_view data);
  void ShowOtherSchedule(std::string_view data);
  void ShowResults(std::string_view data);
  void ShowTopEight(std::string_view data);
  void ShowMembers(std::string_view data);
  void ShowTeamMembers(std::string_view data);
  // The summary of editions and the top eight (written straight into the lines).
  void ShowSummary(std::string_view data);
};

extern Tqe_WugonRaceForm* qe_WugonRaceForm;
extern Tqe_WugonHistoryForm* qe_WugonHistoryForm;
extern Tqe_FactionRaceForm* qe_FactionRaceForm;
extern Tqe_FactionHistoryForm* qe_FactionHistoryForm;
extern Tsov_NpcRaceForm* qe_NpcRaceForm;

// The window made and registered when missing.
Tqe_WugonRaceForm& WugonRaceForm();
Tqe_WugonHistoryForm& WugonHistoryForm();
Tqe_FactionRaceForm& FactionRaceForm();
Tqe_FactionHistoryForm& FactionHistoryForm();
Tsov_NpcRaceForm& NpcRaceForm();

// The sect's name for ids 10..41, empty for any other id.
std::string SectNameOf(uint16_t sectId);
// The rows a reply line takes: (byte length + 25) div 26.
int RaceLineRows(const std::string& line);
// The events message's replies of the query windows (the sub-code taken off): 5, 6, 8, 9, 14..20.
void HandleRaceQueryReply(uint8_t subCode, std::string_view data);
void FreeRaceQueryWindows();
