// The pet trade window (`Tzu_PetTradeForm`): one player sells his current pet to another. The owner (mode 1)
// puts the pet on the table, the buyer (mode 2) offers money and goods; both see the pet's values, the two
// names, the goods offered and the price; each side confirms, then trades. The server runs the trade: the
// window sends the players' actions and applies what the companion message (kind 183, sub-codes 27..31)
// reports.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/companions/qe_petlifeskill.h"
#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_ScrollButton;
class Tzu_ItemSelectForm;

class Tzu_PetTradeForm : public Tqe_Form, public TPetItemGridOwner {
 public:
  static constexpr int kSlots = 350;
  struct TOfferSlot {
    uint16_t Code = 0;  // 0: empty
    uint16_t Amount = 0;
    uint8_t Variant = 0;
  };
  // The pet on offer (the slot layout without the name).
  struct TOfferedPet {
    int32_t Kind = 0;
    uint8_t Learning = 0, Stamina = 0, Strength = 0, Speed = 0, Tameness = 0;
    int32_t Growth = 0;
    uint8_t Satiety = 0, Fatigue = 0, MoodValue = 0, Mood = 0, Health = 0, GrowthPoints = 0;
  };

  Tzu_PetTradeForm();
  ~Tzu_PetTradeForm() override;

  uint8_t Mode = 0;  // 1 the player owns the pet, 2 the player buys
  uint32_t Price = 0;
  std::string OwnerName, BuyerName;
  TOfferedPet Pet;
  int32_t FigurePicture = 0;
  std::array<TOfferSlot, kSlots> Goods{};
  std::array<TOfferSlot, kSlots> Pets{};
  int32_t GoodsCount = 0, PetCount = 0;
  int32_t TopRow = 0, RowCount = 0, VisibleRows = 6;
  uint8_t Page = 1, PageCount = 3;
  Tqe_ScrollButton* GoodsThumb = nullptr;  // track 136..289
  Tqe_ScrollButton* PageThumb = nullptr;   // track 97..262
  int32_t TrackPicture = -1;               // "scr004"
  Tzu_ItemSelectForm* ItemSelect = nullptr;  // the goods chooser, made on first use
  uint8_t Editable = 1;         // the buyer may still set the price and add goods
  uint8_t PartnerConfirmed = 0;
  uint8_t Frame = 0, Direction = 5;
  uint32_t LastFrameTime = 0;
  Tqe_Button* MoneyButton = nullptr;

  // Resets the window and shows it in front, modal; the trade is under way from here.
  void Open(uint8_t mode);
  // The owner's side puts the current pet on the trade (kind as the item code, amount 0, the kind's variant).
  void OfferOwnPet();
  void ShowOffer(int32_t kind, uint8_t tameness, int32_t growth, uint8_t satiety, uint8_t fatigue, uint8_t learning,
                 uint8_t strength, uint8_t stamina, uint8_t speed, uint8_t moodValue, uint8_t health,
                 uint8_t growthPoints, const std::string& ownerName, const std::string& buyerName);
  // Pet codes go to the pet list, others to the goods list (false when the list is full); the buyer's goods
  // leave his bag.
  bool AddItem(uint16_t code, uint16_t amount, uint8_t variant);
  // The first matching goods slot is emptied; on the buyer's side the item goes back into his bag.
  bool RemoveItem(uint16_t code, uint16_t amount, uint8_t variant);
  void SetPrice(uint32_t price);
  // Settles the finished trade: the owner takes the price and the goods, the buyer pays and takes the pet.
  void Complete();
  // Undoes the trade: the buyer's goods go back into his bag; the trade is no longer under way.
  void Cancel();
  void CloseWindow();
  // The buttons.
  void AskCancel();
  void Confirm();
  void Trade();
  void AskPrice();
  // The choose-goods button: the buyer picks goods in the item selection while the offer is editable.
  void ChooseGoods();
  // The goods arrows and the page arrows; each places its thumb.
  void ScrollGoods(int delta);
  void TurnPage(int delta);
  void GoodsThumbMoved();
  void PlaceGoodsThumb();
  void PageThumbMoved();
  void PlacePageThumb();
  // The buyer asks to take goods slot `index` out of his offer (a right click on its cell). Nothing on the
  // owner's side, for an index past the goods count or for an empty slot.
  void AskRemoveEntry(int index);
  // The bag entry offered for this item (state 21) goes back to state 0.
  static bool ReleaseBagMark(uint16_t code, uint16_t amount, uint8_t variant);
  // The goods cells: slot (top row + row) x 2 + column; a pet item shows nothing.
  const Rzu_ItemType* ItemOfCell(int gridKind, int column, int row) const override;
  void CellPressed(int, int, int) override {}
  void CellRightPressed(int gridKind, int column, int row) override;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

  // Names the other parts of the client use for the same operations.
  void SetPet(int32_t kind, uint8_t tameness, int32_t growth, uint8_t satiety, uint8_t fatigue, uint8_t learning,
              uint8_t strength, uint8_t stamina, uint8_t speed, uint8_t moodValue, uint8_t health, uint8_t growthPoints,
              const std::string& ownerName, const std::string& buyerName) {
    ShowOffer(kind, tameness, growth, satiety, fatigue, learning, strength, stamina, speed, moodValue, health,
              growthPoints, ownerName, buyerName);
  }
  bool AddOfferEntry(uint16_t code, uint16_t amount, uint8_t variant) { return AddItem(code, amount, variant); }
  bool RemoveOfferEntry(uint16_t code, uint16_t amount, uint8_t variant) { return RemoveItem(code, amount, variant); }
  void Close() { CloseWindow(); }

 private:
  void CountRows();
  mutable std::array<Rzu_ItemType, 12> cells_{};
};

extern Tzu_PetTradeForm* qe_PetTradeForm;

// The window, created and registered when missing.
Tzu_PetTradeForm& PetTradeForm();
void FreePetTradeWindow();
// A pet item code (52001..52019).
bool IsPetItemCode(uint16_t code);
