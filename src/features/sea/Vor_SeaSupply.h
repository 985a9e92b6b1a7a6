// The ship supply window (`TVor_SeaSupply`, global `qe_SeaSupply`): how much food, sailors and shells a ship
// carries. Kind 1 before setting out (the own ship), 2 in the harbour for a chosen ship (its limits from the
// server), 3 aid handed to another ship, 4 the own ship in port. OK sends the additions (sub-codes 21, 26
// or 44); rows beyond their limits are clamped with a notice.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/qe_widget.h"

class TVor_Editor;

class TVor_SeaSupply : public Tqe_Form {
 public:
  explicit TVor_SeaSupply(int kind);
  ~TVor_SeaSupply() override;

  static constexpr std::array<uint16_t, 8> kPrices{0, 10, 500, 200, 400, 600, 700, 800};
  static constexpr std::array<uint8_t, 9> kMinSailors{0, 10, 20, 50, 70, 140, 180, 20, 10};

  uint8_t Kind = 1;
  uint8_t RowCount = 7;
  std::array<std::string, 9> Text{};  // rows 1..8 (the editors show them)
  std::array<TVor_Editor*, 9> Editors{};
  std::array<int32_t, 9> Loaded{}, Maximum{}, Remainder{};
  std::array<uint16_t, 9> Current{};
  int32_t RoomCapacity = 0;
  int EditedRow = -1;
  uint8_t LastWarned = 0;

  void Open(std::string_view body);
  void Increase(int k);
  void Decrease(int k);
  void ValidateRow(int k);
  // A click on the row editor with the tag: the row edited before, when another, is checked first.
  void EditorClicked(int tag);
  void Reset();
  void Confirm();
  void Finish();
  void Close();
  static bool IsDigits(const std::string& text);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int64_t Number(int k) const;
  void SetText(int k, const std::string& text);
  void SetNumber(int k, int64_t n) { SetText(k, std::to_string(n)); }
  uint16_t OwnAmount(int k) const;
  int ShipClassForGhostTest() const;
  void PullEditors();
};

extern TVor_SeaSupply* qe_SeaSupply;

// Closes an open window, then creates, registers and opens one of the kind with the body.
void OpenSeaSupply(int kind, std::string_view body);
void CloseSeaSupply();
