// The poke game board: 10 x 10 paper cells; a confirmed poke of a free cell goes to the server, whose answer
// marks the cell and tells what was behind it. Modal while it exists; the server opens, feeds and closes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class TSov_HappyPoke : public Tqe_Form {
 public:
  static constexpr int kLeft = 120, kTop = 10;

  TSov_HappyPoke();
  ~TSov_HappyPoke() override;

  // cell (c, r), c and r 1..10, is Cells[(c - 1) * 10 + (r - 1)]: 0 free, 1 poked, others blocked.
  std::array<uint8_t, 100> Cells{};
  uint16_t BoardWord = 0;
  uint32_t BoardId = 0;
  uint8_t ChosenColumn = 0, ChosenRow = 0;
  uint8_t Ready = 1;
  uint8_t WhiteNumber = 55, RedNumber = 5, HiddenCounter = 40;
  int Header = -1, Mark = -1;

  uint8_t& Cell(int column, int row) { return Cells[static_cast<size_t>((column - 1) * 10 + (row - 1))]; }
  // The cell rectangle on the screen.
  static bool CellAt(int x, int y, int& column, int& row);

  static void Open(uint16_t boardWord, uint32_t boardId, const uint8_t* cells);
  static void Close();
  void Activate();
  void ConfirmPoke(bool ok);

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TSov_HappyPoke* qe_HappyPoke;

// The poke sub-codes 101..104 of the activity message (the body starts with the sub-code): true when taken.
bool HandlePokeActivity(const std::string& body);
void DropPokeWindow();
