// The own table's camp and party window: 16 seats in two columns, who sits where, in which camp, who has
// confirmed, which seats the owner closed, and the table's state (map size and status exemption). Every
// change is a request; the server's answers come back through the activity message.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;

// What the window shows of a seat's player.
struct TableBattleSlotCopy {
  std::string Name;  // empty = nothing shown
  int32_t Wins = 0, Losses = 0, Rank = 0;
  std::string ServerName;  // shortened
};

class TSov_WCGSelParty : public Tqe_Form {
 public:
  static constexpr int kLeft = 280, kTop = 40, kWidth = 500, kHeight = 450;

  TSov_WCGSelParty();
  ~TSov_WCGSelParty() override;

  uint8_t OwnerFlag = 0;
  int TableIndex = 0;
  uint8_t TableState = 0;
  std::array<TableBattleSlotCopy, 17> Slots{};  // 1..16
  std::array<uint8_t, 17> SeatClosed{};          // 1..16
  Tqe_Button* LeaveButton = nullptr;
  Tqe_Button* StartButton = nullptr;
  Tqe_Button* MapSizeButton = nullptr;
  int MouseX = 0, MouseY = 0;

  void Open();
  void RefreshSeats();
  void Close();
  void LeaveClick();
  void StartClick();
  void MapSizeClick();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void DrawHover(int x, int y);
  void Update(Tqe_MenuHandler& manager) override;

  // The seat (1..16) whose camp marker, check box or seat area holds the screen point; 0 for none.
  int MarkerSeatAt(int x, int y) const;
  int CheckBoxSeatAt(int x, int y) const;
  bool InStateText(int x, int y) const;
};

extern TSov_WCGSelParty* qe_WCGSelParty;

// The map-size text of a state byte; empty for a byte outside 0..2 and 10..12.
std::string TableMapSizeText(uint8_t state);
