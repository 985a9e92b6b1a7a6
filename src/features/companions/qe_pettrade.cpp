#include "features/companions/qe_pettrade.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/companions/qe_pet.h"
#include "features/companions/qe_petform.h"
#include "foundation/qe_itemdb.h"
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
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

Tzu_PetTradeForm* qe_PetTradeForm = nullptr;

namespace {

void TradeText(int x, int y, uint16_t colour, int wrap, const std::string& text) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 1, colour, 0, wrap, 14, text, UiBackSurface(), true);
}

Tqe_Button* TradeButton(Tqe_GrBasic* parent, int x, int y, int w, int h, const std::string& picture,
                        std::function<void()> click) {
  auto* b = PlacePictured(new Tqe_Button(parent), x, y, w, h, picture);
  b->OnClick = std::move(click);
  return b;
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

}  // namespace

bool IsPetItemCode(uint16_t code) { return code >= 52001 && code <= 52019; }

Tzu_PetTradeForm::Tzu_PetTradeForm() {
  SetBounds(150, 50, 536, 425);
  Picture = UiPictures().IndexOfPicture("pad012");
  const bool simplified = IsSimplifiedMode(false);
  TradeButton(this, 477, 45, 16, 16, "cls002", [this] { AskCancel(); });
  TradeButton(this, 145, 368, 76, 30, "pad015", [this] { Confirm(); });
  TradeButton(this, 322, 367, 76, 30, "pad016", [this] { Trade(); });
  MoneyButton = TradeButton(this, 417, 329, 38, 23, simplified ? "sil001s" : "sil001", [this] { AskPrice(); });
  SetVisible(false);
}

Tzu_PetTradeForm::~Tzu_PetTradeForm() {
  if (qe_PetTradeForm == this) qe_PetTradeForm = nullptr;
}

void Tzu_PetTradeForm::Open(uint8_t mode) {
  TopRow = 0;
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

void Tzu_PetTradeForm::Paint() { UiDrawPicture(Picture, Left, Top, false); }

void Tzu_PetTradeForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  uint16_t interval = 0;
  DrawPetWindowFigure(this, 1, FigurePicture, Pet.Health, Pet.Mood, Direction, Left + 145, Top + 150,
                      {interval, LastFrameTime, Frame});
  TradeText(Left + 60, Top + 50, 0x07FF, 200, OwnerName);
  TradeText(Left + 250, Top + 50, 0xFFE0, 180, BuyerName);
  struct TRow {
    const char* label;
    int32_t value;
  };
  const TRow rows[] = {{"驯服度", Pet.Tameness}, {"成长值", Pet.Growth},   {"饱食度", Pet.Satiety},
                       {"疲劳值", Pet.Fatigue},  {"学习力", Pet.Learning}, {"力量", Pet.Strength},
                       {"体能", Pet.Stamina},    {"速度", Pet.Speed},      {"成长点数", Pet.GrowthPoints}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const int y = Top + 210 + 12 * static_cast<int>(i);
    TradeText(Left + 60, y, 0xFFFF, 80, rows[i].label);
    TradeText(Left + 150, y, 0xFFFF, 100, std::to_string(rows[i].value));
  }
  // The goods, two a row from the top row on.
  int shown = 0;
  for (int i = 0, seen = 0; i < kSlots && shown < VisibleRows * 2; ++i) {
    const TOfferSlot& s = Goods[static_cast<size_t>(i)];
    if (s.Code == 0) continue;
    if (seen++ < TopRow * 2) continue;
    const std::string name = CutGbkText(ItemRecordOfCode(s.Code).Name, 10) + " x" + std::to_string(s.Amount);
    TradeText(Left + 300 + 70 * (shown % 2), Top + 80 + 40 * (shown / 2), 0xFFFF, 70, name);
    ++shown;
  }
  const std::string price = std::to_string(Price);
  TradeText(Left + 313 + 100 - 7 * static_cast<int>(price.size()), Top + 333, 0x0841, 100, price);
  if (PartnerConfirmed) TradeText(Left + 250, Top + 68, 0x07E0, 180, "已经确认交易");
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
