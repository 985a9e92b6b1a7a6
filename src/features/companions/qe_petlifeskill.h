// The pet life-skill window (`Tsov_PetLifeSkillForm`): the player chooses the errand the own pet runs with
// its own money and carrying capacity (buy goods in town, sell, deposit or repair what it carries, deliver it
// to a friend, find a friend) and the items it takes along; Send asks the server for the errand, marks the
// pet as away on it and closes. Nothing chosen here changes the role or the pet bag: the server's outcome
// does. Opened by the pet skill table once the player picked a skill the pet has learned.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_popform.h"
#include "ui/qe_widget.h"

class Tqe_Editor;
class Tqe_ScrollBar;

// An item of the pet windows' grids: code (0 empty), amount, variant, the item record's price and name.
struct Rzu_ItemType {
  uint16_t Code = 0;
  uint16_t Amount = 0;
  uint8_t Variant = 0;
  int32_t Price = 0;
  std::string Name;
};

// A pet window whose item cells ask it for the item they show and tell it of a press.
class TPetItemGridOwner {
 public:
  virtual ~TPetItemGridOwner() = default;
  // The item of the cell (grid kind 0 left, 1 right; screen column and row), nullptr for none.
  virtual const Rzu_ItemType* ItemOfCell(int gridKind, int column, int row) const = 0;
  virtual void CellPressed(int gridKind, int column, int row) = 0;
  virtual void CellRightPressed(int gridKind, int column, int row) {}
};

// The item-icon cell of the pet windows: draws the icon of its owner's item, shows the item tooltip after
// 400 ms of hovering (no price line) and reports a press to the owner.
class Tzu_PetItemImage : public Tqe_Image {
 public:
  Tzu_PetItemImage(Tqe_GrBasic* parent, TPetItemGridOwner* owner, int gridKind, int column, int row, uint8_t mode);
  TPetItemGridOwner* Owner = nullptr;
  int32_t GridKind = 0, Column = 0, Row = 0;
  uint8_t Mode = 0;
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
};

// The friend names of the settings as a pop-up list; a click on a line hands the name to the owner.
class Tmef_SearchFriPop : public TVor_PopForm {
 public:
  Tmef_SearchFriPop();
  std::vector<std::string> Friends;
  int FriendAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tsov_PetLifeSkillForm : public Tqe_Form, public TPetItemGridOwner {
 public:
  static constexpr int kGoodsRows = 80;
  static constexpr int kItemRows = 34;
  static constexpr int kMostChosen = 100;
  static constexpr int32_t kPetMoneyCap = 1000000;
  template <int Rows>
  using TGrid = std::array<std::array<Rzu_ItemType, 3>, Rows>;  // [row][column]

  Tsov_PetLifeSkillForm();
  ~Tsov_PetLifeSkillForm() override;

  int32_t Mode = 0;
  std::array<uint8_t, 6> Learned{};
  TGrid<kGoodsRows> Goods{};
  TGrid<kItemRows> PetItems{};
  TGrid<kItemRows> Chosen{};
  int32_t PetItemCount = 0, ChosenCount = 0, PetLoad = 0;
  int32_t MoneyLeft = 0, MoneySum = 0;
  int32_t LeftRow = 0, RightRow = 0;
  Tmef_SearchFriPop* FriendPop = nullptr;
  int32_t BackPicture = -1, TitlePicture = -1, FramePicture = -1;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* SendButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* FriendButton = nullptr;
  Tqe_Editor* NameEditor = nullptr;
  Tqe_ScrollBar* LeftBar = nullptr;
  Tqe_ScrollBar* RightBar = nullptr;

  // Buy price (x 1.1) and sale price (x 0.7) of an item price, to the nearest integer, halves to even.
  static int32_t BuyPrice(int32_t price);
  static int32_t SalePrice(int32_t price);
  // A code a buying errand can buy.
  static bool IsErrandGood(uint16_t code);

  void Open();
  void PreviousMode();
  void NextMode();
  void ClearChoice();
  void ResetLeftScroll();
  void Close();
  void Cancel();
  void ShowFriends();
  void PickFriend(int index);
  void PrepareMode();
  void LoadPetItems();
  void FillGoods();
  void Send();
  const Rzu_ItemType* ItemOfCell(int gridKind, int column, int row) const override;
  void CellPressed(int gridKind, int column, int row) override;
  // The chosen items as request entries (u16 code, u16 amount, u8 variant), row by row.
  std::string ItemText() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void Empty();
  void DropFriendPop();
  void Release();
};

extern Tsov_PetLifeSkillForm* qe_PetLifeSkillForm;
// Makes the window when none exists, registers and shows it (the pet skill table's pick).
void OpenPetLifeSkillForm();
void FreePetLifeSkillForm();
