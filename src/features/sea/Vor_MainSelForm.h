// The sea menu (`TVor_MainSelForm`, global `qe_MainSelForm`): the shipyard menu (kind 1), the harbour menu
// (kind 2, variants 3, 4 and 5) and the ship market (kind 3, the server's list of ships offered by other
// players). Each line opens the next sea window or sends its sea request.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/sea/Vor_SeaBoat.h"
#include "ui/qe_widget.h"

class TVor_ScrollBar;

// The ship class names by class 1..8.
extern const std::array<const char*, 9> ShipClassNames;

struct TMarketEntry {
  uint8_t Number = 0;
  int32_t Price = 0;
  uint8_t NameLength = 0;
};

class TVor_MainSelForm : public Tqe_Form {
 public:
  TVor_MainSelForm(int menuKind, int variant);
  ~TVor_MainSelForm() override;

  uint8_t MenuKind = 1, Variant = 1;
  uint8_t RowPitch = 21, FirstRow = 135;
  uint16_t NormalColour = 0x001F, HoverFore = 0xFFFF, HoverBack = 0x001F;
  std::vector<std::string> Lines;
  std::vector<TMarketEntry> Entries;
  int32_t Chosen = -1;
  TVor_ScrollBar* ScrollBar = nullptr;
  std::vector<TShipPartRecord> PartTable;
  int32_t ViewedNumber = -1;
  std::string ViewedName;

  void Layout();
  void FillMenu(std::string_view body);
  // One market record; false when it is short, of a class outside 1..8 or priced 2^31 or more.
  static bool ReadMarketEntry(std::string_view& body, TMarketEntry& entry, std::string& line);
  void AddMarketEntry(std::string_view record);
  void RemoveMarketEntry(std::string_view record);
  std::string GetPartName(int partId) const;
  void LoadPartTable();
  void Close();
  void OnShipName(bool ok, const std::string& text);
  void OnBoughtShipName(bool ok, const std::string& text);
  // The market's chosen line still shows the ship that was looked at.
  bool OfferStands() const;
  // The line under a screen point (index into Lines), -1 none.
  int LineAt(int x, int y) const;
  int LineY(int i) const;
  void Choose(int line);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern TVor_MainSelForm* qe_MainSelForm;

// Creates, registers and fills a sea menu (nothing while one is open, unless the market replaces it).
void OpenMainSelForm(int menuKind, int variant, std::string_view body = {});
void CloseMainSelForm();

// Sea sub-code 107: a market ship's equipment in the shared list window, with the buy and back buttons.
void FillMarketShipList(std::string_view body);
// The list's buy: the new name typed, the market modal again, the offer still standing.
void MarketShipNameEntered(const std::string& name);
void MarketModalAgain();
bool MarketOfferStands();
