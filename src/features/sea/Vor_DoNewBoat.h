// The new-ship window (`TVor_DoNewBoat`, global `qe_DoNewBoat`): the six ship classes a player can build with
// the price, materials, skill levels, durability and passenger limit of the class under the mouse; a click on
// a class the player can afford asks for the ship's name and orders it (sea request 1).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

struct TVor_BoatMatter {
  uint16_t Price = 0;  // x 10,000
  std::array<uint16_t, 3> MaterialCode{};
  std::array<std::string, 3> MaterialName{};
  std::array<uint8_t, 3> MaterialCount{};
  uint8_t Fishing = 0, Craftsman = 0;
  uint8_t Durability = 0, Passengers = 0;
};

class TVor_DoNewBoat : public Tqe_Form {
 public:
  explicit TVor_DoNewBoat(int kind);
  ~TVor_DoNewBoat() override;

  uint8_t Kind = 1;
  std::array<TVor_BoatMatter, 7> Classes{};  // 1..6
  int32_t ChosenClass = -1;
  uint8_t ShownClass = 255;
  std::vector<std::string> ClassLines;
  std::vector<int32_t> LineOffsets;
  int32_t FirstLine = 90, LinePitch = 26;

  void LoadClassTable();
  void Open();
  void Close();
  // The class line under a screen point (0..5), -1 none.
  int LineAt(int x, int y) const;
  bool CheckRequirements(int cls);
  void OnShipName(bool ok, const std::string& text);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern TVor_DoNewBoat* qe_DoNewBoat;

void OpenDoNewBoat();
void CloseDoNewBoat();
