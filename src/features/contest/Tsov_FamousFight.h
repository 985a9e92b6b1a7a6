// The famous-family battle's lobby: the battle list (open a new battle, or pick an opened one from the
// drop-down of battle numbers and ask to join it) and the battle room (three camps of eight members, the camp
// choice, join and leave, the opener's start and battlefield choice, the countdown to the start). The
// activity message fills both; the windows send the player's requests. One global each, nil while closed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;

struct TFamousBattleEntry {
  uint32_t OpenerId = 0;
  std::string OpenerName;  // empty when the opener is not among the men of the map
  uint8_t PlayerCount = 0;
  uint8_t Started = 0;
};

class Tsov_SelFamousFight_Num : public Tqe_Form {
 public:
  static constexpr int kLeft = 300, kTop = 160, kWidth = 254, kHeight = 240;
  static const char* const kOptions[2];

  Tsov_SelFamousFight_Num();
  ~Tsov_SelFamousFight_Num() override;

  Tqe_Button* ArrowButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  std::array<TFamousBattleEntry, 10> Entries;  // battles 1..10
  int SelectedBattle = 1;

  // Clears the entries and reads whole 9-byte records (battle number 1..10, opener id, three camp counts,
  // started flag); a number outside 1..10 skips its record.
  void ShowBattleList(const std::string& records);
  int OptionAt(int x, int y) const;  // 0 or 1, -1 on none
  void OpenNumberList();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tsov_RankPop : public Tqe_PopForm {
 public:
  Tsov_RankPop();
  ~Tsov_RankPop() override;
  int RowAt(int x, int y) const;  // 1..10, 0 on none
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tsov_FamousFight : public Tqe_Form {
 public:
  struct TMember {
    uint32_t Id = 0;
    std::string Name;  // at most 30 bytes
  };

  Tsov_FamousFight();
  ~Tsov_FamousFight() override;

  uint8_t Camp = 0;
  uint32_t BlinkStart = 0;
  Tqe_Button* CampMarker = nullptr;
  Tqe_Button* LeaveButton = nullptr;
  Tqe_Button* StartButton = nullptr;
  std::array<Tqe_Button*, 2> FieldButtons{};
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* JoinButton = nullptr;
  std::array<Tqe_Button*, 3> CampButtons{};
  uint8_t BattleNumber = 0;
  uint8_t Battlefield = 1;
  uint32_t OpenerId = 0;
  int32_t SecondsLeft = 0;
  uint32_t CountdownTick = 0;
  std::array<std::array<TMember, 8>, 3> Camps;

  static std::string CountdownText(int32_t seconds);
  bool IsOpener() const;
  // Puts a member into the camp's first free slot; its index (0..7), -1 when the camp is full or not 1..3.
  int AddMember(int camp, uint32_t id);
  void TakeFocus();
  void ChooseCamp(int camp);
  void JoinClick();
  void StartClick();
  void BattlefieldClick(int field);
  void LeaveClick();
  void Leave() { LeaveClick(); }
  void Close();
  // Hides a button for good (bounds 0, 0, 0, 0).
  static void Vanish(Tqe_Button* b);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tsov_SelFamousFight_Num* qe_SelFamousFight;
extern Tsov_RankPop* qe_RankPop;
extern Tsov_FamousFight* qe_FamousFight;

// The name of a man of the map, cut to 30 bytes; false when he is not there.
bool FamousMemberName(uint32_t id, std::string& name);
// Empties every shortcut slot of the 50 pages (the current page stays) and refreshes the bar.
void ClearShortcutPages();
void FreeFamousFightWindows();
// The role's kill list of the battle (slots 1..8) and war money.
struct TKillSlot {
  uint32_t Id = 0;
  uint16_t Kills = 0;
  std::string Name;
};
extern std::array<TKillSlot, 8> FamousKillList;
extern uint16_t FamousWarMoney;
