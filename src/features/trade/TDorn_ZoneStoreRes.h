// The base material shop: four construction materials (stone, charcoal, steel, wood) ordered in units of
// 10,000 for an organisation base; opened by a map event, which waits until the window is left.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class TDorn_ZoneStoreResForm : public Tqe_Form {
 public:
  static constexpr int kUnit = 10000;
  // Materials in row order and their markers in the order's text.
  static constexpr std::array<uint8_t, 4> kMarkers{0x02, 0x04, 0x03, 0x01};
  static constexpr std::array<uint8_t, 4> kUnitPrices{1, 1, 1, 1};
  std::array<int32_t, 4> Quantities{};

  TDorn_ZoneStoreResForm();
  ~TDorn_ZoneStoreResForm() override;
  void Add(int row, int step);
  int64_t Total() const;
  // The order's text: a marker byte and the quantity (u32) of every ordered material, stone, charcoal,
  // steel, wood.
  std::string OrderText() const;
  // Refused with "金钱不足" when the total is above the role's money; else sent and the window left.
  void Order();
  // Leaves the window: the map event goes on, the window leaves the manager and is freed.
  void Leave();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TDorn_ZoneStoreResForm* qe_ZoneStoreResForm;

// The map event's material shop: made, shown, focused and modal.
void OpenZoneStoreRes();
