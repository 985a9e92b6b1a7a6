// The barbecue at a campfire with a grill: the fire and grill of the campfire, a ring of ten grill cells with
// what roasts there and a panel of the roastable items of the third bag list. A bag item dropped on a grill
// cell or on the fire asks the server to roast it; a click on a grill item asks to take it. Opened (modal)
// by the server's answer to the campfire click; one at most.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class Tqe_ScrollBar;
class TVor_Barbecue;

struct TBarbecueBagEntry {
  int16_t Code = 0;
  int16_t Amount = 0;
  uint8_t Variant = 0;
  uint8_t State = 0;
  uint8_t Flag = 0;  // 1 free, 2 put on the grill, 3 unavailable
};

class TVor_BarbeImage : public Tqe_Image {
 public:
  TVor_BarbeImage(TVor_Barbecue* owner, int column, int row);
  int Column = 0, Row = 0;
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;

  // The entry of the bag list the cell shows (its row moves with the panel's first row).
  int Entry() const;
  void Paint() override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;

 private:
  TVor_Barbecue* owner_;
};

class TVor_Barbecue : public Tqe_Form {
 public:
  static constexpr int kBagEntries = 310;
  static constexpr int kGrillCells = 10;
  static constexpr std::array<std::array<int, 2>, kGrillCells> kCells = {{{132, 92}, {192, 92}, {237, 136}, {253, 186},
                                                                         {237, 235}, {192, 280}, {132, 280}, {87, 235},
                                                                         {70, 186}, {87, 136}}};

  TVor_Barbecue();

  int32_t SelectedCell = -1;
  Tqe_Button* CloseButton = nullptr;
  std::vector<std::string> GrillNames;
  std::vector<uint16_t> GrillCodes;
  int32_t HoveredCell = -1;
  int32_t CampfireId = 0;
  std::array<TVor_BarbeImage*, 20> Cells{};
  std::array<TBarbecueBagEntry, kBagEntries> BagList{};
  int32_t BagCount = 0;
  Tqe_ScrollBar* ScrollBar = nullptr;
  int32_t MaxRow = 0;
  int32_t FirstRow = 0;
  int PanelPicture = -1, ScrollPicture = -1, CellPicture = -1;
  int32_t CampfireSlot = -1;

  // The server's grill list (u16 codes) opens the window at the pending campfire.
  void Open(std::string_view body);
  void SetGrillItems(std::string_view body);
  void AddGrillItem(uint16_t code);
  void RemoveGrillItem(uint16_t code);
  void Close();
  void RefreshBagList();
  void UpdateScroll();
  void OnScroll();
  // The grill cell 1..10 under a screen point, -1 none.
  int CellAt(int x, int y) const;
  // Whether a screen point lies on the fire.
  static bool OnFire(int x, int y) { return x >= 241 && x < 347 && y >= 186 && y < 329; }
  void PutOnGrill(int entry);
  bool IsEntryUsable(int entry) const;
  bool IsEntryFree(int entry) const;
  static bool IsRoastable(uint16_t code);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void DrawFireAndGrill() const;
};

extern TVor_Barbecue* qe_Barbecue;

// Kind 184 sub-codes 26 (the grill list: opens the window), 27 (an item put on) and 28 (an item taken off);
// false for other sub-codes.
bool HandleBarbecueMessage(const std::string& body);
void FreeBarbecue();
