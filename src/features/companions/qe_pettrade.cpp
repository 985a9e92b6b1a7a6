#include "features/companions/qe_pettrade.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/qe_notice.h"
#include "features/companions/qe_itemselect.h"
#include "features/companions/qe_pet.h"
#include "features/companions/qe_petbagpane.h"
#include "features/companions/qe_petform.h"
#include "foundation/qe_itemdb.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

Tzu_PetTradeForm* qe_PetTradeForm = nullptr;

namespace {

// The window's writing, plain: the outlined style's darker pixel right and down and its shadow close the small
// glyphs' counters ("Hero" would read "Haro").
void TradeText(int x, int y, uint16_t colour, int wrap, const std::string& text) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 0, colour, 0, wrap, 12, text, UiBackSurface(), true);
}


// One 6-byte offer entry: code, amount, variant, count 1.
std::string OfferEntry(uint16_t code, uint16_t amount, uint8_t variant) {
  std::string e;
  e.push_back(static_cast<char>(code & 0xFF));
  e.push_back(static_cast<char>(code >> 8));
  e.push_back(static_cast<char>(amount & 0xFF));
  e.push_back(static_cast<char>(amount >> 8));
  e.push_back(static_cast<char>(variant));
  e.push_back('\x01');
  return e;
}

uint8_t MoodOfValue(uint8_t value) {
  if (value < 25) return 3;
  if (value < 50) return 4;
  if (value <= 75) return 0;
  if (value <= 100) return 2;
  return 0;
}

constexpr const char* kOwnerOnly = "拥有Q宝的交易方,无法使用此按钮!";
constexpr int kGoodsFrom = 136, kGoodsTo = 289, kPageFrom = 97, kPageTo = 262;

// A peer's name centred over its field at 9 pixels a byte (halving towards zero), cut to what the field holds.
void TradeName(int left, int top, int field, const std::string& name) {
  const std::string shown = CutGbkText(name, static_cast<size_t>(field / 9));
  TradeText(left + (field - 9 * static_cast<int>(shown.size())) / 2, top, 0x001F, field, shown);
}

}  // namespace

bool IsPetItemCode(uint16_t code) { return code >= 52001 && code <= 52019; }

Tzu_PetTradeForm::Tzu_PetTradeForm() {
  SetBounds(150, 50, 536, 425);
  Picture = UiPictures().IndexOfPicture("pad012");
  const bool simplified = IsSimplifiedMode(false);
  PlaceButton(this, 477, 45, 16, 16, "cls002", [this] { AskCancel(); });
  PlaceButton(this, 145, 368, 76, 30, "pad015", [this] { Confirm(); });
  PlaceButton(this, 322, 367, 76, 30, "pad016", [this] { Trade(); });
  MoneyButton = PlaceButton(this, 417, 329, 38, 23, simplified ? "sil001s" : "sil001", [this] { AskPrice(); });
  PlaceButton(this, 73, 329, 21, 17, "pad013", [this] { TurnPage(-1); });
  PlaceButton(this, 280, 329, 21, 17, "pad014", [this] { TurnPage(1); });
  PlaceButton(this, 443, 74, 24, 38, "pad23", [this] { ChooseGoods(); });
  PlaceButton(this, 445, 116, 17, 20, "pad018", [this] { ScrollGoods(-1); });
  PlaceButton(this, 445, 301, 17, 20, "pad019", [this] { ScrollGoods(1); });
  PageThumb = MakePetThumb(this, kPageFrom, 330, 0, kPageFrom, kPageTo);
  PageThumb->OnMove = [this] { PageThumbMoved(); };
  PageThumb->OnRelease = [this] { PlacePageThumb(); };
  GoodsThumb = MakePetThumb(this, 443, kGoodsFrom, 1, kGoodsFrom, kGoodsTo);
  GoodsThumb->OnMove = [this] { GoodsThumbMoved(); };
  GoodsThumb->OnRelease = [this] { PlaceGoodsThumb(); };
  TrackPicture = UiPictures().IndexOfPicture("scr004");
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 2; ++column)
      (new Tzu_PetItemImage(this, this, 0, column, row, 2))->SetBounds(358 + 40 * column, 76 + 40 * row, 36, 36);
  SetVisible(false);
}

Tzu_PetTradeForm::~Tzu_PetTradeForm() {
  if (ItemSelect) {
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, ItemSelect);
      qe_MenuHandler->RemoveWindow(ItemSelect);
    }
    delete ItemSelect;
  }
  if (qe_PetTradeForm == this) qe_PetTradeForm = nullptr;
}

void Tzu_PetTradeForm::Open(uint8_t mode) {
  TopRow = 0;
  Page = 1;
  PageCount = 3;
  PlacePageThumb();
  if (GoodsThumb) GoodsThumb->SetTop(kGoodsFrom);
  Pet = {};
  FigurePicture = 0;
  Frame = 0;
  Direction = 5;
  LastFrameTime = CurrentTimeMs;
  Price = 0;
  Goods.fill({});
  Pets.fill({});
  GoodsCount = PetCount = 0;
  CountRows();
  Editable = 1;
  PartnerConfirmed = 0;
  SetPetTradePending(true);
  Mode = mode;
  ShowModalWindow(this);
}

void Tzu_PetTradeForm::OfferOwnPet() {
  if (!qe_Role || qe_Role->GetPetKind() <= 0 || qe_Role->GetPetKind() > 0xFFFF || !qe_MsgSender) return;
  const auto kind = static_cast<uint16_t>(qe_Role->GetPetKind());
  qe_MsgSender->SendKind9717(1, OfferEntry(kind, 0, ItemRecordOfCode(kind).FullDurability));
}

void Tzu_PetTradeForm::ShowOffer(int32_t kind, uint8_t tameness, int32_t growth, uint8_t satiety, uint8_t fatigue,
                                 uint8_t learning, uint8_t strength, uint8_t stamina, uint8_t speed, uint8_t moodValue,
                                 uint8_t health, uint8_t growthPoints, const std::string& ownerName,
                                 const std::string& buyerName) {
  FigurePicture = PetPictureOfKind(kind);
  Pet = {kind, learning, stamina, strength, speed, tameness, growth, satiety, fatigue, moodValue,
         MoodOfValue(moodValue), static_cast<uint8_t>(health == 1 ? 1 : 0), growthPoints};
  OwnerName = ownerName;
  BuyerName = buyerName;
}

void Tzu_PetTradeForm::CountRows() {
  VisibleRows = 6;
  RowCount = GoodsCount / 2 + 5 + (GoodsCount % 2);
}

bool Tzu_PetTradeForm::AddItem(uint16_t code, uint16_t amount, uint8_t variant) {
  if (code == 0) return false;
  const bool pet = IsPetItemCode(code);
  auto& list = pet ? Pets : Goods;
  int32_t& count = pet ? PetCount : GoodsCount;
  auto free = std::find_if(list.begin(), list.end(), [](const TOfferSlot& s) { return s.Code == 0; });
  if (free == list.end()) {
    WriteWarningLog("pet trade: the offer list is full, item " + std::to_string(code) + " not shown");
    return false;
  }
  *free = {code, amount, variant};
  ++count;
  if (!pet && Mode == 2 && qe_Role) qe_Role->RemoveBagItem(code, static_cast<int16_t>(amount), 0, variant);
  CountRows();
  return true;
}

bool Tzu_PetTradeForm::RemoveItem(uint16_t code, uint16_t amount, uint8_t variant) {
  auto it = std::find_if(Goods.begin(), Goods.end(), [&](const TOfferSlot& s) {
    return s.Code != 0 && s.Code == code && s.Amount == amount && s.Variant == variant;
  });
  if (it == Goods.end()) return false;
  *it = {};
  if (GoodsCount > 0) --GoodsCount;
  if (Mode == 2 && qe_Role) qe_Role->AddBagItem(code, static_cast<int16_t>(amount), 0, variant);
  CountRows();
  return true;
}

void Tzu_PetTradeForm::SetPrice(uint32_t price) { Price = price; }

void Tzu_PetTradeForm::Complete() {
  Tqe_Role* role = qe_Role;
  if (role) {
    if (Mode == 1) {
      role->money += Price;
    } else if (Mode == 2) {
      // The server took the price already; a smaller local amount ends at 0 rather than wrapping.
      role->money = role->money >= Price ? role->money - Price : 0;
    }
  }
  auto& list = Mode == 1 ? Goods : Pets;
  for (TOfferSlot& s : list) {
    if (s.Code == 0 || IsPetItemCode(s.Code) != (Mode != 1)) continue;
    if (role) role->AddBagItem(s.Code, static_cast<int16_t>(s.Amount), 0, s.Variant);
    s = {};
  }
  (Mode == 1 ? GoodsCount : PetCount) = 0;
  // The result messages that follow (pet bought, pet released) word themselves as the trade's result.
  SetPetTradePending(true);
}

void Tzu_PetTradeForm::Cancel() {
  if (Mode == 2) {
    for (TOfferSlot& s : Goods) {
      if (s.Code == 0) continue;
      if (qe_Role) qe_Role->AddBagItem(s.Code, static_cast<int16_t>(s.Amount), 0, s.Variant);
      s = {};
    }
    GoodsCount = 0;
    CountRows();
  }
  SetPetTradePending(false);
}

void Tzu_PetTradeForm::CloseWindow() {
  HidePetWindow(this);
}

void Tzu_PetTradeForm::AskCancel() {
  if (qe_MsgSender) qe_MsgSender->SendKind9716(0);
}

void Tzu_PetTradeForm::Confirm() {
  Editable = 0;
  if (qe_MsgSender) qe_MsgSender->SendKind9716(1);
}

void Tzu_PetTradeForm::Trade() {
  if (qe_MsgSender) qe_MsgSender->SendKind9716(2);
}

void Tzu_PetTradeForm::AskPrice() {
  if (Mode == 1) {
    GameNotice(kOwnerOnly, 0);
    return;
  }
  if (!Editable || !qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("请输入交易金额", 0, [](bool ok, int value) {
    if (ok && value >= 0 && qe_MsgSender) qe_MsgSender->SendKind9718(static_cast<uint32_t>(value));
  });
}

void Tzu_PetTradeForm::ChooseGoods() {
  if (Mode == 1) {
    GameNotice(kOwnerOnly, 0);
    return;
  }
  if (!Editable) return;
  if (!ItemSelect) {
    ItemSelect = new Tzu_ItemSelectForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(ItemSelect);
  }
  ItemSelect->Open();
}

void Tzu_PetTradeForm::ScrollGoods(int delta) {
  if (delta < 0 && TopRow > 0) --TopRow;
  if (delta > 0 && TopRow < RowCount - VisibleRows) ++TopRow;
  PlaceGoodsThumb();
}

void Tzu_PetTradeForm::TurnPage(int delta) {
  Page = static_cast<uint8_t>(std::clamp(Page + delta, 1, std::max<int>(1, PageCount)));
  PlacePageThumb();
}

void Tzu_PetTradeForm::GoodsThumbMoved() {
  const int span = RowCount - VisibleRows;
  if (span > 0 && GoodsThumb) TopRow = PetThumbPosition(GoodsThumb->Top, kGoodsFrom, kGoodsTo, span);
}

void Tzu_PetTradeForm::PlaceGoodsThumb() {
  const int span = RowCount - VisibleRows;
  if (span > 0 && GoodsThumb) GoodsThumb->SetTop(PetThumbPlace(TopRow, kGoodsFrom, kGoodsTo, span));
}

void Tzu_PetTradeForm::PageThumbMoved() {
  if (PageThumb) Page = static_cast<uint8_t>(PetThumbPosition(PageThumb->Left, kPageFrom, kPageTo, PageCount - 1) + 1);
}

void Tzu_PetTradeForm::PlacePageThumb() {
  if (PageThumb) PageThumb->SetLeft(PetThumbPlace(Page - 1, kPageFrom, kPageTo, PageCount - 1));
}

void Tzu_PetTradeForm::AskRemoveEntry(int index) {
  if (Mode == 1 || index < 0 || index > GoodsCount || index >= kSlots) return;
  const TOfferSlot& s = Goods[static_cast<size_t>(index)];
  // An empty cell asks for nothing (there is no item to take back).
  if (s.Code == 0 || !qe_MsgSender) return;
  qe_MsgSender->SendKind9717(2, OfferEntry(s.Code, s.Amount, s.Variant));
}

bool Tzu_PetTradeForm::ReleaseBagMark(uint16_t code, uint16_t amount, uint8_t variant) {
  return ClearSellMark(code, static_cast<int16_t>(amount), variant);
}

const Rzu_ItemType* Tzu_PetTradeForm::ItemOfCell(int, int column, int row) const {
  if (column < 0 || column > 1 || row < 0 || row > 5) return nullptr;
  const int index = (TopRow + row) * 2 + column;
  if (index < 0 || index >= kSlots) return nullptr;
  const TOfferSlot& s = Goods[static_cast<size_t>(index)];
  if (s.Code == 0 || IsPetItemCode(s.Code)) return nullptr;
  Rzu_ItemType& shown = cells_[static_cast<size_t>(row * 2 + column)];
  shown = Rzu_ItemType{s.Code, s.Amount, s.Variant, 0, {}};
  return &shown;
}

void Tzu_PetTradeForm::CellRightPressed(int, int column, int row) {
  // A locked offer changes nothing; otherwise the take-out is asked and the other windows stay usable.
  if (!Editable) return;
  AskRemoveEntry((TopRow + row) * 2 + column);
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
}

void Tzu_PetTradeForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  UiDrawPicturePart(TrackPicture, Left + 449, Top + 136, plat::MakeRect(0, 0, 10, 100), true);
  UiDrawPicturePart(TrackPicture, Left + 449, Top + 206, plat::MakeRect(0, 200, 10, 100), true);
}

void Tzu_PetTradeForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  uint16_t interval = 0;
  DrawPetWindowFigure(this, 1, FigurePicture, Pet.Health, Pet.Mood, Direction, Left + 145, Top + 150,
                      {interval, LastFrameTime, Frame});
  TradeName(Left + 112, Top + 47, 154, OwnerName);
  TradeName(Left + 333, Top + 47, 119, BuyerName);
  struct TRow {
    const char* label;
    std::string value;
    uint16_t colour = 0xFFFF;
  };
  std::vector<TRow> rows;
  if (Page == 1) {
    rows = {{"驯服度", std::to_string(Pet.Tameness)}, {"成长值", std::to_string(Pet.Growth)},
            {"饱食度", std::to_string(Pet.Satiety)}, {"疲劳值", std::to_string(Pet.Fatigue)},
            {"学习力", std::to_string(Pet.Learning)}};
  } else if (Page == 2) {
    TRow mood{"情绪", {}};
    if (Pet.Mood == 0) mood.value = "正常";
    else if (Pet.Mood == 2) mood.value = "高兴";
    else if (Pet.Mood == 3) mood = {"情绪", "愤怒", 0xF800};
    else if (Pet.Mood == 4) mood = {"情绪", "伤心", 0xFFE0};
    rows = {{"力量", std::to_string(Pet.Strength)}, {"体能", std::to_string(Pet.Stamina)},
            {"速度", std::to_string(Pet.Speed)}, mood,
            Pet.Health == 1 ? TRow{"状态", "生病", 0xF800} : TRow{"状态", "正常"}};
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const int y = Top + 210 + 20 * static_cast<int>(i);
    // A label's wrap width is 12 x its length, as in the pet status window: it stands on one line.
    TradeText(Left + 86, y, 0xFFE0, 12 * static_cast<int>(std::strlen(rows[i].label)), rows[i].label);
    TradeText(Left + 146, y, rows[i].colour, 12 * static_cast<int>(rows[i].value.size() + 1), rows[i].value);
  }
  if (Page == 3) {
    TradeText(Left + 86, Top + 210, 0xFFE0, 12 * 8, "成长点数");
    TradeText(Left + 166, Top + 210, 0xFFFF, 48, std::to_string(Pet.GrowthPoints));
  }
  // The price label: plain dark figures right-aligned in its 100 pixels, clear of the money button beside it
  // (an outline of the same dark ink would run the figures together).
  const std::string price = std::to_string(Price);
  if (qe_Chinese)
    qe_Chinese->DrawText(Left + 313 + 100 - qe_Chinese->TextWidth(price, 0), Top + 333, 0, 0x0841, 0, 100, 12, price,
                         UiBackSurface(), true);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

Tzu_PetTradeForm& PetTradeForm() {
  if (!qe_PetTradeForm) {
    qe_PetTradeForm = new Tzu_PetTradeForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_PetTradeForm);
  }
  return *qe_PetTradeForm;
}

void FreePetTradeWindow() {
  SetPetTradePending(false);
  if (!qe_PetTradeForm) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, qe_PetTradeForm);
    qe_MenuHandler->RemoveWindow(qe_PetTradeForm);
  }
  delete qe_PetTradeForm;
  qe_PetTradeForm = nullptr;
}
