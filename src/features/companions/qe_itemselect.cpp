#include "features/companions/qe_itemselect.h"

#include <functional>
#include <string>

#include "core/qe_notice.h"
#include "features/companions/qe_petform.h"
#include "features/companions/qe_pettrade.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace {

Tqe_Button* SelectButton(Tqe_GrBasic* parent, int x, int y, int w, int h, const char* picture,
                         std::function<void()> click) {
  auto* b = PlacePictured(new Tqe_Button(parent), x, y, w, h, picture);
  b->OnClick = std::move(click);
  return b;
}

}  // namespace

Tzu_ItemSelectForm::Tzu_ItemSelectForm() {
  SetBounds(100, 30, 549, 435);
  Picture = UiPictures().IndexOfPicture("ivt001");
  SelectButton(this, 484, 38, 16, 20, "cls002", [this] { Cancel(); });
  SelectButton(this, 333, 342, 56, 30, "saf001", [this] { Confirm(); });
  SelectButton(this, 405, 342, 56, 30, "saf002", [this] { Cancel(); });
  Bag.Build(this, this, 66);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      (new Tzu_PetItemImage(this, this, 1, column, row, 4))->SetBounds(320 + 40 * column, 80 + 40 * row, 36, 36);
  Id = 1;
  Bag.OnTabChanged = [this] { Id = Bag.Tab; };
  SetVisible(false);
}

Tzu_ItemSelectForm::~Tzu_ItemSelectForm() {
  if (qe_PetTradeForm && qe_PetTradeForm->ItemSelect == this) qe_PetTradeForm->ItemSelect = nullptr;
}

void Tzu_ItemSelectForm::Open() {
  for (auto& row : Selection) row.fill(Rzu_ItemType{});
  Bag.UpdateBagScroll();
  ShowModalWindow(this);
}

bool Tzu_ItemSelectForm::PlaceEntry(uint16_t code, uint16_t amount, uint8_t variant) {
  for (auto& row : Selection)
    for (Rzu_ItemType& cell : row)
      if (cell.Code == 0) {
        cell = Rzu_ItemType{code, amount, variant, 0, {}};
        return true;
      }
  return false;
}

bool Tzu_ItemSelectForm::AddBagEntry(int listNo, int index) {
  if (!qe_Role || listNo < 1 || listNo > 4 || index < 0 ||
      index >= std::min(qe_Role->listLength[static_cast<size_t>(listNo - 1)], Tqe_Role::kListSize))
    return false;
  Tqe_BagEntry& e = qe_Role->Entry(listNo, index);
  const uint16_t code = e.Code();
  if (code == 0 || e.State() >= 16) return false;
  if (!CanTransferItem(code, kTransferHandOver)) {
    GameNotice("此物品不可拍卖", 0);
    return false;
  }
  if (ItemRecordOfCode(code).Price < 0) return false;
  // A full selection has no room: the entry stays unmarked.
  if (!PlaceEntry(code, static_cast<uint16_t>(e.amount), e.durability)) return false;
  e.state = 21;
  return true;
}

void Tzu_ItemSelectForm::GiveBack(int column, int row) {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return;
  Rzu_ItemType& cell = Selection[static_cast<size_t>(row)][static_cast<size_t>(column)];
  if (cell.Code == 0) return;
  Tzu_PetTradeForm::ReleaseBagMark(cell.Code, cell.Amount, cell.Variant);
  cell = Rzu_ItemType{};
}

void Tzu_ItemSelectForm::ReleaseAll() {
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) GiveBack(column, row);
}

void Tzu_ItemSelectForm::Cancel() {
  ReleaseAll();
  HidePetWindow(this);
}

void Tzu_ItemSelectForm::Confirm() {
  if (!qe_PetTradeForm) return;
  std::string body;
  for (auto& row : Selection)
    for (Rzu_ItemType& cell : row) {
      body += {static_cast<char>(cell.Code & 0xFF), static_cast<char>(cell.Code >> 8),
               static_cast<char>(cell.Amount & 0xFF), static_cast<char>(cell.Amount >> 8),
               static_cast<char>(cell.Variant), '\x01'};
      if (cell.Code) Tzu_PetTradeForm::ReleaseBagMark(cell.Code, cell.Amount, cell.Variant);
      cell = Rzu_ItemType{};
    }
  if (qe_MsgSender) qe_MsgSender->SendKind9717(1, body);
  HidePetWindow(this);
}

const Rzu_ItemType* Tzu_ItemSelectForm::ItemOfCell(int gridKind, int column, int row) const {
  if (gridKind == 0) return Bag.ItemOfCell(column, row);
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return nullptr;
  return &Selection[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void Tzu_ItemSelectForm::CellPressed(int gridKind, int column, int row) {
  if (gridKind == 0) AddBagEntry(Bag.Tab, Bag.IndexOfCell(column, row));
  else GiveBack(column, row);
}

void Tzu_ItemSelectForm::Paint() { UiDrawPicture(Picture, Left, Top, false); }

void Tzu_ItemSelectForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
