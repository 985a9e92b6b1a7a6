// The ship choice window (`TVor_SelReBuildShip`, global `qe_SelReBuildShip`): the player's ships as the server
// lists them for one purpose (rebuild, set sail, supply, sell, repair, thunder shells, consign); a click checks
// the purpose's rules here and sends the choice with the purpose's sub-code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_widget.h"

struct TShipChoiceLine {
  std::string ClassName, ShipName, ValueText;
  uint8_t Class = 0, Number = 0;
  int32_t Fee = 0;
  uint8_t NeedsRepair = 0;
};

class TVor_SelReBuildShip : public Tqe_Form {
 public:
  TVor_SelReBuildShip();
  ~TVor_SelReBuildShip() override;

  uint8_t Mode = 1;
  int32_t Clicked = -1;  // 1-based
  std::string Title;
  std::vector<TShipChoiceLine> Lines;

  // Parses the mode's list; a short record, a class outside 1..8 or a value of 2^31 or more ends it.
  static std::vector<TShipChoiceLine> ParseList(int mode, std::string_view body);
  void Open(int mode, std::string_view body);
  void Close();
  int LineAt(int x, int y) const;
  void Choose(int line);  // 0-based
  void OnSellAnswer(bool ok);
  void OnConsignPrice(bool ok, int amount);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern TVor_SelReBuildShip* qe_SelReBuildShip;

void OpenSelReBuildShip(int mode, std::string_view body);
void CloseSelReBuildShip();
