// The pet shop (`Tzu_PetStoreForm`): the fourteen pet kinds on sale as item icons, the player's money and,
// for the chosen kind, its animated figure and price; Buy asks the server for the pet. `Tzu_PetStore` holds
// the goods list. Opened by the pet-service choice through the item use's window call; the map event that
// opens it is not known (README, "What it does not do yet").
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "features/companions/qe_petlifeskill.h"
#include "ui/qe_widget.h"

class Tqe_ScrollButton;

class Tzu_PetStore {
 public:
  static constexpr size_t kMostEntries = 100;
  std::vector<Rzu_ItemType> Goods;
  int32_t Count() const { return static_cast<int32_t>(Goods.size()); }
  void Clear() { Goods.clear(); }
  void AddEntry(uint16_t code, uint16_t amount, int32_t price, uint8_t variant);
};

class Tzu_PetStoreForm : public Tqe_Form, public TPetItemGridOwner {
 public:
  static constexpr std::array<uint16_t, 14> kShopKinds{52001, 52002, 52003, 52004, 52006, 52007, 52011,
                                                       52012, 52013, 52014, 52015, 52017, 52018, 52019};
  Tzu_PetStoreForm();
  ~Tzu_PetStoreForm() override;

  int32_t TopRow = 0, RowCount = 0;
  uint8_t VisibleRows = 4;
  uint8_t Selection = 0;
  int32_t FigurePicture = 0;
  uint16_t FrameInterval = 150;
  uint32_t LastFrameTime = 0;
  uint8_t Frame = 0, Direction = 5;
  uint32_t Price = 0;
  uint32_t MoneyShown = 0;
  bool PriceShown = false;
  Tqe_ScrollButton* GoodsThumb = nullptr;  // the goods thumb on its track 155..255

  // The arrows: the top row moves by one within 0 .. row count - visible rows and the thumb follows.
  void ScrollGoods(int delta);
  // Dragging the thumb picks the top row; releasing it places the thumb on the row.
  void GoodsThumbMoved();
  void PlaceGoodsThumb();

  void Reset();
  void Open();
  void FillGoods();
  void SelectEntry(int index);
  void ClearSelection();
  void Buy();
  void Close();
  // The pet number sent for a selection 1..14 (the shop position mapped onto the kind).
  static int PetNumberOfSelection(int selection);
  const Rzu_ItemType* ItemOfCell(int gridKind, int column, int row) const override;
  void CellPressed(int gridKind, int column, int row) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tzu_PetStore* qe_PetStore;
extern Tzu_PetStoreForm* qe_PetStoreForm;
// The item use's window call "Tzu_PetStoreForm.Open", in front of the calls installed before.
void RegisterPetStoreWindow();
void FreePetStoreWindow();
