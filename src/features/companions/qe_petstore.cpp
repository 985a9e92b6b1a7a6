#include "features/companions/qe_petstore.h"

#include <functional>
#include <string>

#include "features/companions/qe_petbagpane.h"
#include "features/companions/qe_petform.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/Vor_Menu.h"
#include "features/companions/qe_pet.h"
#include "role/qe_itemusehooks.h"

Tzu_PetStore* qe_PetStore = nullptr;
Tzu_PetStoreForm* qe_PetStoreForm = nullptr;

namespace {

constexpr int kThumbFrom = 155, kThumbTo = 255;


void StoreText(int x, int y, uint16_t colour, int wrap, const std::string& text) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 1, colour, 0, wrap, 12, text, UiBackSurface(), true);
}

// A number right-aligned in a 100-pixel label at (x, y) of the window.
void StoreLabel(int x, int y, const std::string& text) { StoreText(x + 100 - 8 * static_cast<int>(text.size()), y, 0x0841, 100, text); }

}  // namespace

void Tzu_PetStore::AddEntry(uint16_t code, uint16_t amount, int32_t price, uint8_t variant) {
  if (Goods.size() < kMostEntries) Goods.push_back(Rzu_ItemType{code, amount, variant, price, {}});
}

Tzu_PetStoreForm::Tzu_PetStoreForm() {
  SetBounds(130, 60, 536, 425);
  Picture = UiPictures().IndexOfPicture("pad017");
  PlaceButton(this, 249, 135, 17, 20, "pad018", [this] { ScrollGoods(-1); });
  PlaceButton(this, 249, 274, 17, 20, "pad019", [this] { ScrollGoods(1); });
  GoodsThumb = MakePetThumb(this, 245, kThumbFrom, 1, kThumbFrom, kThumbTo);
  GoodsThumb->OnMove = [this] { GoodsThumbMoved(); };
  GoodsThumb->OnRelease = [this] { PlaceGoodsThumb(); };
  PlaceButton(this, 136, 348, 74, 30, "pad020", [this] { Buy(); });
  PlaceButton(this, 324, 348, 74, 30, "pad021", [this] { ClearSelection(); });
  PlaceButton(this, 471, 44, 16, 16, "cls002", [this] { Close(); });
  if (!qe_PetStore) qe_PetStore = new Tzu_PetStore();
  Reset();
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 5; ++column)
      (new Tzu_PetItemImage(this, this, 0, column, row, 0))->SetBounds(45 + 40 * column, 133 + 40 * row, 36, 36);
  Visible = 1;
  Enabled = 1;
}

Tzu_PetStoreForm::~Tzu_PetStoreForm() {
  if (qe_PetStoreForm == this) qe_PetStoreForm = nullptr;
}

void Tzu_PetStoreForm::ScrollGoods(int delta) {
  if (delta < 0 && TopRow > 0) --TopRow;
  if (delta > 0 && TopRow < RowCount - VisibleRows) ++TopRow;
  PlaceGoodsThumb();
}

void Tzu_PetStoreForm::GoodsThumbMoved() {
  const int span = RowCount - VisibleRows;
  if (span > 0 && GoodsThumb) TopRow = PetThumbPosition(GoodsThumb->Top, kThumbFrom, kThumbTo, span);
}

void Tzu_PetStoreForm::PlaceGoodsThumb() {
  const int span = RowCount - VisibleRows;
  if (span > 0 && GoodsThumb) GoodsThumb->SetTop(PetThumbPlace(TopRow, kThumbFrom, kThumbTo, span));
}

void Tzu_PetStoreForm::Reset() {
  TopRow = 0;
  if (GoodsThumb) GoodsThumb->SetTop(kThumbFrom);
  Selection = 0;
  FigurePicture = 0;
  FrameInterval = 150;
  LastFrameTime = CurrentTimeMs;
  Frame = 0;
  Direction = 5;
  Price = 0;
  MoneyShown = qe_Role ? qe_Role->money : 0;
  PriceShown = false;
}

void Tzu_PetStoreForm::Open() {
  Reset();
  FillGoods();
  SetVisible(true);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void Tzu_PetStoreForm::FillGoods() {
  if (!qe_PetStore) return;
  qe_PetStore->Clear();
  for (uint16_t kind : kShopKinds) {
    const ItemRecord& r = ItemRecordOfCode(kind);
    qe_PetStore->AddEntry(kind, 0, r.Price, r.FullDurability);
  }
  VisibleRows = 4;
  const int32_t n = qe_PetStore->Count();
  RowCount = n / 5 + 3 + (n % 5 != 0 ? 1 : 0);
}

void Tzu_PetStoreForm::SelectEntry(int index) {
  // Cells past the goods select an empty entry (no figure, price 0).
  const Rzu_ItemType* e = qe_PetStore && index >= 0 && index < qe_PetStore->Count() ? &qe_PetStore->Goods[static_cast<size_t>(index)] : nullptr;
  FigurePicture = e ? PetPictureOfKind(e->Code) : 0;
  if (FigurePicture < 0) FigurePicture = 0;
  Price = e ? static_cast<uint32_t>(e->Price) : 0;
  PriceShown = true;
  Selection = static_cast<uint8_t>(index + 1);
}

void Tzu_PetStoreForm::ClearSelection() {
  FigurePicture = 0;
  Selection = 0;
  PriceShown = false;
}

int Tzu_PetStoreForm::PetNumberOfSelection(int n) {
  if (n <= 4) return n;
  if (n <= 6) return n + 1;
  if (n <= 11) return n + 4;
  return n + 5;
}

void Tzu_PetStoreForm::Buy() {
  if (Selection > 0 && qe_MsgSender) qe_MsgSender->SendKind97Sub07(1, PetNumberOfSelection(Selection));
  Close();
}

void Tzu_PetStoreForm::Close() {
  HidePetWindow(this);
}

const Rzu_ItemType* Tzu_PetStoreForm::ItemOfCell(int, int column, int row) const {
  const int index = (TopRow + row) * 5 + column;
  if (!qe_PetStore || index < 0 || index >= qe_PetStore->Count()) return nullptr;
  return &qe_PetStore->Goods[static_cast<size_t>(index)];
}

void Tzu_PetStoreForm::CellPressed(int, int column, int row) { SelectEntry((TopRow + row) * 5 + column); }

void Tzu_PetStoreForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  uint16_t interval = FrameInterval;
  DrawPetWindowFigure(this, 2, FigurePicture, 0, 0, Direction, Left + 350, Top + 200,
                      TPetFigureState{interval, LastFrameTime, Frame});
  StoreText(Left + 170, Top + 33, 0xA815, 264, "欲购买Q宝请点选Q宝小图");
  StoreText(Left + 73, Top + 91, 0x001F, 32, "钱财");
  StoreText(Left + 216, Top + 91, 0x001F, 16, "两");
  StoreLabel(Left + 110, Top + 91, std::to_string(MoneyShown));
  if (Selection) {
    StoreText(Left + 320, Top + 270, 0x001F, 32, "价钱");
    StoreText(Left + 464, Top + 270, 0x001F, 16, "两");
  }
  if (PriceShown) StoreLabel(Left + 355, Top + 270, std::to_string(Price));
}

void Tzu_PetStoreForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

namespace {

struct TPetStoreOpenWindow {
  std::function<void(const std::string&, const std::vector<int>&)> Previous;
  void operator()(const std::string& call, const std::vector<int>& args) const {
    if (call == "Tzu_PetStoreForm.Open") {
      if (!qe_PetStoreForm) {
        qe_PetStoreForm = new Tzu_PetStoreForm();
        if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_PetStoreForm);
      }
      return qe_PetStoreForm->Open();
    }
    if (Previous) Previous(call, args);
  }
};

}  // namespace

void RegisterPetStoreWindow() {
  if (!ItemUseHooks().openWindow.target<TPetStoreOpenWindow>())
    ItemUseHooks().openWindow = TPetStoreOpenWindow{ItemUseHooks().openWindow};
}

void FreePetStoreWindow() {
  if (qe_PetStoreForm) DropGlobalWindow(qe_PetStoreForm);
}
