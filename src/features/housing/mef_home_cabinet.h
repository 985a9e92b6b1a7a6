// The house's storage furniture: the item cabinet ("杂 物 柜", placed-object kinds 1..8; SOV_PlayerBoxHandle
// with its window SOV_PlayerBoxItemForm) and the book case ("书   柜", kinds 9..16, manuals only;
// SOV_PlayerBookHandle, SOV_PlayerBookItemForm). The server keeps the contents; the handles hold the copy the
// window shows and send the kind 0x9D requests with the furniture's object number. The furniture message
// (kind 187) sub-codes 5..8 come in through HandleHomeCabinetMessage.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_button.h"

class Tqe_ScrollBar;

// One place of a cabinet.
struct CabinetEntry {
  uint16_t ItemCode = 0;  // 0 = empty (kept unsigned: codes run past 32,767)
  int16_t Amount = 0;
  uint8_t Variant = 0;
  uint8_t Zero = 0;
};

// One of the book case's six manual places.
struct CabinetManual {
  uint16_t ItemCode = 0;
  int16_t Amount = 0;
  uint8_t Variant = 0;
  uint8_t State = 0;
};

constexpr int kCabinetColumns = 5, kCabinetRows = 8, kCabinetPlaces = 40, kCabinetManuals = 6;

// The forty places of a cabinet, filled and searched row by row.
class TCabinetPlaces {
 public:
  int32_t Count = 0;
  std::array<CabinetEntry, kCabinetPlaces> Places{};
  uint8_t ObjectNumber = 0;  // 1..120

  // Place (column 0..4, row 0..7); nullptr outside.
  CabinetEntry* Place(int column, int row);
  void Clear();
  // The item into the first empty place, count + 1; false when every place is taken.
  bool PutFirstEmpty(uint16_t code, int16_t amount, uint8_t variant);
  // Asks to take the item of place (column, row) and empties the place (nothing for an empty place).
  void Take(int column, int row);
  // Sends 0x9D sub n [code amount variant].
  void Send(uint8_t sub, const std::string& item = {}) const;
  void SendItem(uint8_t sub, uint16_t code, int16_t amount, uint8_t variant) const;
};

class SOV_PlayerBoxHandle : public TCabinetPlaces {
 public:
  // Clears the places, creates and shows the window and asks for the contents.
  void Create(uint8_t objectNumber);
  void Close();
  void StoreItem(uint16_t code, int16_t amount, uint8_t variant);
};

class SOV_PlayerBookHandle : public TCabinetPlaces {
 public:
  int32_t SecondCount = 0;
  std::array<CabinetManual, kCabinetManuals> Manuals{};  // (0,0), (1,0), (0,1), (1,1), (0,2), (1,2)

  static bool IsManual(int code);
  void Create(uint8_t objectNumber);
  void Close();
  void GatherManuals();
  void AddBagManual(uint16_t code, int16_t amount, uint8_t variant, uint8_t state);
  void StoreBook(uint16_t code, int16_t amount, uint8_t variant);
};

// An icon of a cabinet window: side 0 the bag or the manual places, side 1 the cabinet. Pressing one with an
// item drags its picture; wherever it is let go, the window's IconDropped runs with it.
class TCabinetIcon : public Tqe_Image {
 public:
  TCabinetIcon(Tqe_GrBasic* parent, int column, int row, uint32_t side);
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  int32_t Column = 0, Row = 0;
  uint32_t Side = 0;

  // What the icon shows now (code 0: nothing).
  virtual CabinetEntry Contents() const = 0;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class SOV_PlayerBoxItemImage : public TCabinetIcon {
 public:
  using TCabinetIcon::TCabinetIcon;
  CabinetEntry Contents() const override;
};

class SOV_PlayerBookItemImage : public TCabinetIcon {
 public:
  using TCabinetIcon::TCabinetIcon;
  CabinetEntry Contents() const override;
};

// A cabinet window: paints itself, takes the hover over its rectangle and updates its controls.
class TCabinetForm : public Tqe_Form {
 public:
  void Update(Tqe_MenuHandler& manager) override;
};

class SOV_PlayerBoxItemForm : public TCabinetForm {
 public:
  static constexpr int kLeft = 100, kTop = 30, kWidth = 619, kHeight = 418;
  SOV_PlayerBoxItemForm();
  ~SOV_PlayerBoxItemForm() override;
  std::array<int32_t, 4> TabScroll{};
  std::array<Tqe_TabButton*, 4> Tabs{};
  std::array<SOV_PlayerBoxItemImage*, 20> BagIcons{};
  std::array<SOV_PlayerBoxItemImage*, 20> CabinetIcons{};
  int32_t CabinetScroll = 0;
  std::array<int32_t, 4> TabMax{};
  Tqe_ScrollBar* BagBar = nullptr;
  Tqe_ScrollBar* CabinetBar = nullptr;

  int SelectedTab() const { return Tag; }
  // The selected tab's bag entry shown at (column, row); -1 past the list.
  int BagEntryOfIcon(int column, int row) const;
  void SetCapacity(int size);
  void SelectTab(int tab);
  void RefreshBagRanges();
  void TakeItem(int column, int row);
  void IconDropped(const SOV_PlayerBoxItemImage& icon);
  void Paint() override;
};

class SOV_PlayerBookItemForm : public TCabinetForm {
 public:
  static constexpr int kLeft = 150, kTop = 40, kWidth = 527, kHeight = 401;
  SOV_PlayerBookItemForm();
  ~SOV_PlayerBookItemForm() override;
  std::array<SOV_PlayerBookItemImage*, kCabinetManuals> ManualIcons{};
  std::array<SOV_PlayerBookItemImage*, 20> CaseIcons{};
  int32_t CaseScroll = 0;
  Tqe_ScrollBar* CaseBar = nullptr;

  void SetCapacity(int size);
  void TakeBook(int column, int row);
  void IconDropped(const SOV_PlayerBookItemImage& icon);
  void Paint() override;
};

extern SOV_PlayerBoxHandle* qe_PlayerBoxHandle;
extern SOV_PlayerBookHandle* qe_PlayerBookHandle;
extern SOV_PlayerBoxItemForm* qe_PlayerBoxItemForm;
extern SOV_PlayerBookItemForm* qe_PlayerBookItemForm;

// Kind 187's cabinet link: sub-codes 5..8 (true when taken; a short body is dropped with a warning line).
bool HandleHomeCabinetMessage(const std::string& body);
void FreeHomeCabinets();
