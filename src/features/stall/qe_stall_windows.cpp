#include "features/stall/qe_stall_windows.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/qe_notice.h"
#include "features/life/Vor_ItemNpc.h"
#include "features/stall/qe_stall.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_textutil.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bclass.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_well.h"
#include "ui/qe_widgethooks.h"
#include "windows/growth/SOV_Menu_growth_common.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_worldhelp.h"

TStallStockForm* qe_StallStockForms[2] = {nullptr, nullptr};
TStallPriceForm* qe_StallPriceForms[2] = {nullptr, nullptr};
TStallPriceInputForm* qe_StallPriceInputForms[2] = {nullptr, nullptr};
TStallBuyerForm* qe_StallBuyerForms[2] = {nullptr, nullptr};
TStallHawkForm* qe_StallHawkForms[2] = {nullptr, nullptr};
TStallMoneyForm* qe_StallMoneyForm = nullptr;

namespace {

constexpr uint16_t kStallItem = 58257, kAnyTypeItem = 58276, kBeltItem = 40943;
constexpr int kLevelMapRefused = 2465;
// The buyer window's item picture: a 120 x 120 square at (30, 30) of the window.
constexpr int kItemSquare = 30, kItemSide = 120;
const char* const kLabels[4] = {"设定价格", "设定叫卖对话", "摆设摊位", "收起摊位"};

size_t F(TStallFamily f) { return static_cast<size_t>(f); }
bool Rented(TStallFamily f) { return f == TStallFamily::Rented; }

bool Known(uint16_t code) { return code != 0 && ItemIndexOfCode(code) != 0; }
uint8_t ItemType(uint16_t code) { return Known(code) ? ItemRecordOfCode(code).Restriction : 0; }
bool TradableType(uint8_t t) { return t == 1 || t == 2 || t == 10 || t == 11; }

void SendStall(int subCode, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKindA0(subCode, body);
}

void StallText(int x, int y, const std::string& s, uint16_t colour, int wrap = 400, bool large = false) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  UiText().DrawText(view, large ? 1 : 0, x, y, true, s, large ? 20 : 16, wrap, 0, colour, 0);
}

// The stall windows' pictures are shared with windows that write light texts on their dark bodies: the blue
// titles and labels and the red note stand on paper wells of their own.
void TextOnPaper(int x, int y, const std::string& s, uint16_t colour, int wrap = 400, bool large = false) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  DrawTextWell(view, large ? 1 : 0, x, y, s);
  StallText(x, y, s, colour, wrap, large);
}

void TextOn(int x, int y, const std::string& s, uint16_t back, uint16_t colour, int wrap = 400) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  UiText().DrawText(view, 0, x, y, false, s, 18, wrap, back, colour, 0);
}

void ShowModal(Tqe_Form* form, Tqe_GrBasic* focus) {
  if (!qe_MenuHandler) {
    form->SetVisible(true);
    return;
  }
  qe_MenuHandler->SetWindowVisible(form, true);
  qe_MenuHandler->SetFocus(focus ? focus : form);
  qe_MenuHandler->SetModal(true, form);
}

std::string PriceTextOf(const TStallRecord& r, const char* times) {
  std::string text;
  if (Known(r.PriceItemCode)) text = StallItemName(r.PriceItemCode) + times + std::to_string(r.PriceItemCount);
  if (r.PriceMoney > 0) text += (text.empty() ? "金钱 " : " 金钱 ") + std::to_string(r.PriceMoney);
  return text;
}

bool AtOwnStall() { return StallModel().AtOwnStall; }

std::string Bytes16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Bytes32(uint32_t v) { return Bytes16(static_cast<uint16_t>(v & 0xFFFF)) + Bytes16(static_cast<uint16_t>(v >> 16)); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Rules

int StallPutLimit(int completeInBag, int shownInStall) {
  if (completeInBag <= 0 || shownInStall >= TStallModel::kMaxCount) return 0;
  return std::min(completeInBag, TStallModel::kMaxCount - shownInStall);
}

std::string StallAreaRefusal(int sceneKind, TStallFamily family, int32_t map, int32_t x, int32_t y,
                             const std::function<bool(int32_t, int32_t)>& blocked) {
  if (sceneKind == 0) {
    // Free ground on a tile map is neither blocked nor under another stall's goods.
    for (int32_t c = (x - 140) / 16; c <= (x + 140) / 16; ++c)
      for (int32_t r = y / 16; r <= (y + 140) / 16; ++r)
        if (blocked(c, r) || ManHooks().IsItemNpcBlocked(TCell{c, r})) return "这个地方太小了";
  } else if (sceneKind == 1) {
    if (family == TStallFamily::Level && map == kLevelMapRefused) return "此地不宜摆摊";
    const int32_t half = family == TStallFamily::Level ? 125 : 140, depth = family == TStallFamily::Level ? 150 : 140;
    for (int32_t c = (x - half) / 20; c <= (x + half) / 20; ++c)
      for (int32_t r = y / 20; r <= (y + depth) / 20; ++r)
        if (blocked(c, r)) return "这个地方太小了";
  } else {
    return "此地不宜摆摊";
  }
  // Nor on another stall's carpet.
  if (qe_ItemNpcManager && qe_ItemNpcManager->IsOnItemNpcFootprint(x, y, kStall)) return "这个地方太小了";
  return {};
}

// ---------------------------------------------------------------------------------------------------------
// Stock window

TStallStockForm::TStallStockForm(TStallFamily family) : Family(family) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("sghost01");
  BagGrid = new TVor_Grid(this);
  BagGrid->SetBounds(kBagX, kBagY, kBagW, kBagH);
  BagGrid->SetupPages(0, 0, 0, 0);
  BagGrid->SetCellPicture("market03");
  growth::ShowGridParts(BagGrid);
  BagGrid->OnCellClick = [this](int code, int value, int attr, int, int index, int) {
    PutOneItem(static_cast<uint16_t>(code), static_cast<int16_t>(value), index, static_cast<uint8_t>(attr));
  };
  BagGrid->OnCellRightClick = [this](int code, int value, int attr, int, int index, int) {
    AskPutItems(static_cast<uint16_t>(code), static_cast<int16_t>(value), index, static_cast<uint8_t>(attr));
  };
  List = new TB_ListBox(this);
  List->SetBackground("clrball4", {0, 0, kListW, kListH});
  List->SetTrack("cwugon21", {180, 0, 15, 200});
  List->SetUpButton("cwugon22", {180, 0, 15, 15});
  List->SetDownButton("cwugon23", {180, 185, 15, 15});
  List->SetThumb("cwugon24", {180, 15, 13, 13});
  List->MoveTo(kListX, kListY);
  List->SelectMode = 2;  // a click takes goods back; nothing stays chosen
  List->HoverHighlight = 1;
  List->HoverColor = kWellGrey;  // under the white and the red lines alike
  List->SetCapacity(TStallModel::kSlots);
  List->OnItemClick = [this](int line) { TakeBackOne(line); };
  List->OnItemRightClick = [this](int line) { AskTakeBack(line); };
  // A question asked over the window (a count, a price) takes the tooltip away.
  List->OnItemHover = [this](int line) {
    const bool asked = qe_MenuHandler && qe_MenuHandler->Modal && qe_MenuHandler->ModalWindow != this;
    ShowEntryInfo(asked ? -1 : line);
  };
  for (Tqe_GrBasic* part : {static_cast<Tqe_GrBasic*>(List), static_cast<Tqe_GrBasic*>(List->UpButton),
                            static_cast<Tqe_GrBasic*>(List->DownButton), static_cast<Tqe_GrBasic*>(List->Track),
                            static_cast<Tqe_GrBasic*>(List->Thumb)}) {
    part->Visible = 1;
    part->Enabled = 1;
  }
  PlacePictured(new Tqe_Button(this), 475, 10, 16, 16, "cls002")->OnClick = [this] { CloseStallForm(this); };
  Visible = 0;
  Enabled = 1;
}

TStallStockForm::~TStallStockForm() {
  if (qe_StallStockForms[F(Family)] == this) qe_StallStockForms[F(Family)] = nullptr;
  if (Hovered >= 0) HideItemTooltip();
}

std::string TStallStockForm::LineText(const TStallRecord& r) const {
  const std::string name = StallItemName(static_cast<uint16_t>(r.ItemCode));
  const size_t keep = Rented(Family) ? 20 : 10;
  if (name.size() > keep) return StallCutText(name, keep) + (Rented(Family) ? ".. x " : ".. X ") + std::to_string(r.Count);
  return name + " X " + std::to_string(r.Count);
}

void TStallStockForm::FillFromRole() {
  ShowEntryInfo(-1);
  Hovered = -1;
  Entries.clear();
  List->Clear();
  List->SetCapacity(TStallModel::kSlots);
  BagGrid->FillFromRoleBag();
  const TStallModel& m = StallModel();
  for (int i = 0; i < TStallModel::kSlots; ++i)
    if (m.Used(i)) RefreshEntry(m.Slots[static_cast<size_t>(i)], true);
}

void TStallStockForm::ShowLine(size_t line) {
  const TStallRecord& e = Entries[line];
  List->SetItemText(static_cast<int>(line), LineText(e));
  List->SetItemColor(static_cast<int>(line), e.HasPrice() ? 0xF800 : 0xFFFF);
}

void TStallStockForm::RefreshEntry(const TStallRecord& record, bool refill) {
  auto it = std::find_if(Entries.begin(), Entries.end(),
                         [&](const TStallRecord& e) { return e.SameGoods(record.ItemCode, record.Amount); });
  if (it == Entries.end()) {
    if (record.Count <= 0 || Entries.size() >= static_cast<size_t>(TStallModel::kSlots)) return;
    Entries.push_back(record);
    List->AppendItem("");
    ShowLine(Entries.size() - 1);
    List->SetTopIndex(List->TopIndex);
    return;
  }
  // Pieces that came back go into the bag side one by one.
  if (refill)
    for (int n = record.Count; n < it->Count; ++n)
      BagGrid->AddByCategory(static_cast<uint16_t>(record.ItemCode), record.Amount, record.Variant, 0, 1);
  const size_t line = static_cast<size_t>(it - Entries.begin());
  if (record.Count > 0) {
    *it = record;
    ShowLine(line);
    return;
  }
  Entries.erase(it);
  List->DeleteItem(static_cast<int>(line));
  if (Hovered >= static_cast<int>(line)) ShowEntryInfo(-1);
}

void TStallStockForm::ApplyPendingPrice(int16_t code, int16_t amount) {
  const TPendingPriceList& list = StallModel().Pending[F(Family)];
  const int p = list.Find(code, amount);
  for (size_t i = 0; i < Entries.size(); ++i) {
    TStallRecord& e = Entries[i];
    if (!e.SameGoods(code, amount) || p < 0) continue;
    e.PriceItemCode = static_cast<uint16_t>(list.At(p).PriceItemCode);
    e.PriceItemCount = static_cast<uint16_t>(list.At(p).PriceItemCount);
    e.PriceMoney = static_cast<uint32_t>(list.At(p).Money);
    ShowLine(i);
  }
}

int TStallStockForm::ShownCount(int16_t code, int16_t amount) const {
  for (const TStallRecord& e : Entries)
    if (e.SameGoods(code, amount)) return e.Count;
  return 0;
}

bool TStallStockForm::TermOver() const { return Rented(Family) && StallModel().Term1.Seconds <= 0; }

bool TStallStockForm::CellsLocked() const { return Rented(Family) && StallModel().OwnStallFlag == 1; }

std::string TStallStockForm::PutRefusal(uint16_t code, int16_t amount) const {
  if (AtOwnStall()) return "摆摊时不能做这件事";
  const bool listed = std::any_of(Entries.begin(), Entries.end(),
                                  [&](const TStallRecord& e) { return e.SameGoods(static_cast<int16_t>(code), amount); });
  if (!listed && StallModel().CountStallSlots() >= TStallModel::kSlots) return "随身摊内的物品种类已达上限";
  if (code == kBeltItem && qe_Role && qe_Role->IsPocketBeltUsed()) return "请先卸下霹雳腰包上的东西";
  if (code == kStallItem) return "随身摊不能摆这种东西";
  if (code != kAnyTypeItem && !TradableType(ItemType(code))) return "随身摊不能摆这种东西";
  if (SpecialItemKind(code) == 1) return "随身摊不能摆这种东西";
  return {};
}

void TStallStockForm::SendPut(uint16_t code, int16_t amount, uint8_t variant, int count) const {
  SendStall(Rented(Family) ? 41 : 20, Bytes16(code) + Bytes16(static_cast<uint16_t>(amount)) +
                                          std::string(1, static_cast<char>(variant)) + Bytes16(static_cast<uint16_t>(count)));
}

void TStallStockForm::PutOneItem(uint16_t code, int16_t amount, int cellIndex, uint8_t variant) {
  if (CellsLocked()) return;
  if (const std::string refusal = PutRefusal(code, amount); !refusal.empty()) return StallNotice(refusal);
  if (TermOver()) return StallNotice("摊位期限已到期！");
  if (variant != StallItemVariant(code)) return StallNotice("已使用过或已受损的物品不能放入随身摊");
  if (ShownCount(static_cast<int16_t>(code), amount) >= TStallModel::kMaxCount) return StallNotice("再也放不下这样物品");
  SendPut(code, amount, StallItemVariant(code), 1);
  BagGrid->RemoveCell(code, amount, variant, BagGrid->CurrentPage() + 1, cellIndex);
}

void TStallStockForm::AskPutItems(uint16_t code, int16_t amount, int, uint8_t) {
  if (CellsLocked()) return;
  if (const std::string refusal = PutRefusal(code, amount); !refusal.empty()) return StallNotice(refusal);
  if (TermOver()) return StallNotice("摊位期限已到期！");
  const uint8_t variant = StallItemVariant(code);
  const int complete = qe_Role ? qe_Role->CountExactBagEntries(code, amount, variant) : 0;
  if (complete <= 0) return StallNotice("无完整的物品可放入随身摊");
  const int n = StallPutLimit(complete, ShownCount(static_cast<int16_t>(code), amount));
  if (n <= 0) return StallNotice("再也放不下这样物品");
  if (!qe_TextInputForm) return;
  const TStallFamily family = Family;
  qe_TextInputForm->AskNumber(
      "请输入要放入「" + StallItemName(code) + "」" + "的数量" + "(1.." + std::to_string(n) + ")", n,
      [family, code, amount, variant, n](bool ok, int number) {
        TStallStockForm* form = qe_StallStockForms[F(family)];
        if (!ok || number < 1 || number > n || !form) return;
        form->SendPut(code, amount, variant, number);
        form->BagGrid->RemoveByCategory(code, amount, variant, number);
        ShowModal(form, nullptr);
      },
      this);
}

void TStallStockForm::TakeBackOne(int line) {
  if (line < 0 || line >= static_cast<int>(Entries.size())) return;
  if (CellsLocked()) return;
  if (AtOwnStall()) return StallNotice("摆摊时不能做这件事");
  if (TermOver()) return StallNotice("摊位期限已到期！");
  const TStallRecord& e = Entries[static_cast<size_t>(line)];
  const int slot = StallModel().FindStallSlot(e.ItemCode, e.Amount);
  if (slot < 0) return;
  const TStallRecord& s = StallModel().Slots[static_cast<size_t>(slot)];
  SendStall(Rented(Family) ? 42 : 21,
            Bytes16(static_cast<uint16_t>(s.ItemCode)) + Bytes16(static_cast<uint16_t>(s.Amount)) + Bytes16(1));
}

void TStallStockForm::AskTakeBack(int line) {
  if (line < 0 || line >= static_cast<int>(Entries.size())) return;
  if (CellsLocked()) return;
  if (AtOwnStall()) return StallNotice("摆摊时不能做这件事");
  if (TermOver()) return StallNotice("摊位期限已到期！");
  const TStallRecord e = Entries[static_cast<size_t>(line)];
  const std::string name = StallItemName(static_cast<uint16_t>(e.ItemCode));
  const std::string prompt = Rented(Family) ? "请输入要从随身摊收回_" + name + "_" : "请输入要从随身摊收回「" + name + "」";
  if (!qe_TextInputForm) return;
  const TStallFamily family = Family;
  qe_TextInputForm->AskNumber(
      prompt + "的数量" + "(1.." + std::to_string(e.Count) + ")", e.Count,
      [family, e](bool ok, int number) {
        TStallStockForm* form = qe_StallStockForms[F(family)];
        if (!ok || number < 1 || number > e.Count || !form) return;
        SendStall(Rented(family) ? 42 : 21, Bytes16(static_cast<uint16_t>(e.ItemCode)) +
                                                Bytes16(static_cast<uint16_t>(e.Amount)) +
                                                Bytes16(static_cast<uint16_t>(number)));
        ShowModal(form, nullptr);
      },
      this);
}

std::vector<int> TStallStockForm::ShownLabels() const {
  if (AtOwnStall() || (Rented(Family) && StallModel().OwnStallFlag == 1)) return {3};
  return {0, 1, 2};
}

int TStallStockForm::LabelAt(int x, int y) const {
  const int gap = Rented(Family) ? 26 : 30;
  for (int i : ShownLabels()) {
    const int lx = Left + 30 + (i / 2) * 150, ly = Top + 300 + (i % 2) * gap;
    const int w = static_cast<int>(std::string(kLabels[i]).size()) * 8;
    if (x >= lx && x < lx + w && y >= ly && y < ly + 20) return i;
  }
  return -1;
}

void TStallStockForm::ShowEntryInfo(int line) {
  if (line == Hovered) return;
  PriceLabel.clear();
  PriceText.clear();
  const bool tipShown = Hovered >= 0;
  Hovered = line;
  if (line < 0 || line >= static_cast<int>(Entries.size())) {
    Hovered = -1;
    if (tipShown) HideItemTooltip();
    return;
  }
  const TStallPriceForm* pricing = qe_StallPriceForms[F(Family)];
  const TStallHawkForm* hawking = qe_StallHawkForms[F(Family)];
  if ((pricing && pricing->Visible) || (hawking && hawking->Visible)) return;
  const TStallRecord& e = Entries[static_cast<size_t>(line)];
  const int y = qe_MenuHandler ? qe_MenuHandler->MouseY : Top + kListY;
  ShowItemTooltip(static_cast<uint16_t>(e.ItemCode), e.Amount, e.Variant, Left + kListX + kListW, y, -1);
  PriceText = PriceTextOf(e, " X ");
  if (!PriceText.empty()) PriceLabel = "单价=";
}

void TStallStockForm::DoAction(int action) {
  TStallModel& m = StallModel();
  if (Rented(Family) && m.Term1.Seconds <= 0 && action != 3 && action != 5) return StallNotice("摊位期限已到期！");
  switch (action) {
    case 0:
      if (AtOwnStall()) return StallNotice("摆摊时不能做这件事");
      if (m.CountStallSlots() == 0) return StallNotice("目前随身摊内无任何物品");
      if (!qe_StallPriceForms[F(Family)]) {
        qe_StallPriceForms[F(Family)] = new TStallPriceForm(Family);
        if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_StallPriceForms[F(Family)]);
      }
      qe_StallPriceForms[F(Family)]->Fill();
      ShowModal(qe_StallPriceForms[F(Family)], nullptr);
      return;
    case 1: {
      if (AtOwnStall()) return StallNotice("摆摊时不能做这件事");
      TStallHawkForm*& hawk = qe_StallHawkForms[F(Family)];
      if (!hawk) {
        hawk = new TStallHawkForm(Family);
        if (qe_MenuHandler) qe_MenuHandler->AddWindow(hawk);
      }
      hawk->Open();
      return;
    }
    case 2: {
      if (AtOwnStall()) return StallNotice("摊位已经摆好了");
      if (m.CountPricedStallSlots() == 0) return StallNotice("目前随身摊内无任何可供贩卖的物品");
      Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
      if (!own) return;
      const int kind = CurrentSceneKind();
      const int32_t map = qe_SceneCtrl ? qe_SceneCtrl->MapId : 0;
      const std::string refusal = StallAreaRefusal(kind, Family, map, own->GetX(), own->GetY(), [kind](int32_t c, int32_t r) {
        return IsWalkCellBlocked(kind, TCell{c, r});
      });
      if (!refusal.empty()) return StallNotice(refusal);
      if (Rented(Family)) {
        // The carpet and style window sends the set-up with the player's choices.
        if (ItemUseHooks().openWindow) ItemUseHooks().openWindow("TSov_FaceOffForm2.Open", {1, 1});
      } else {
        own->StopWalking();
        SendStall(24, "");
      }
      CloseStallForm(this);
      return;
    }
    case 3:
      if (!AtOwnStall() && !(Rented(Family) && m.OwnStallFlag == 1)) return StallNotice("还没摆摊子");
      if (Rented(Family)) m.OwnStallFlag = 0;
      SendStall(Rented(Family) ? 46 : 25, "");
      CloseStallForm(this);
      return;
    case 5:
      if (!Rented(Family) || qe_StallMoneyForm) return;
      qe_StallMoneyForm = new TStallMoneyForm();
      if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_StallMoneyForm);
      qe_StallMoneyForm->Open();
      return;
    default: return;
  }
}

bool TStallStockForm::MoneyLabelAt(int x, int y) const {
  return Rented(Family) && !AtOwnStall() && x >= 230 && x <= 292 && y >= 420 && y <= 440;
}

void TStallStockForm::MouseDown(uint8_t, int x, int y) {
  if (MoneyLabelAt(x, y)) return DoAction(5);
  if (const int label = LabelAt(x, y); label >= 0) return DoAction(label);
}

void TStallStockForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  BagGrid->Paint();  // the bag grid's ground behind its cells, with its bar's groove
  TextOnPaper(Left + 105, Top + 30, "身上", 21, 200, true);
  TextOnPaper(Left + 325, Top + 30, "随身摊", 21, 200, true);
  TextOnPaper(Left + 270, Top + 60, "红字-已设定价格可以贩卖", 0xF800, 250);
  StallText(Left + 325, Top + 340, "目前已存放" + std::to_string(Entries.size()) + "种物品", 2016, 200);
  StallText(Left + 280, Top + 290, PriceLabel, 0xFFFF);
  StallText(Left + 280, Top + 310, PriceText, 0xFFFF);
  if (Rented(Family)) {
    TextOnPaper(230, 420, "提领金钱", 31);
    StallText(330, 420, "摊位内金额:" + std::to_string(StallModel().StallMoney), 0xF800);
  }
}

void TStallStockForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  const int gap = Rented(Family) ? 26 : 30;
  const int label = LabelAt(manager.MouseX, manager.MouseY);
  for (int i : ShownLabels()) {
    const int lx = Left + 30 + (i / 2) * 150, ly = Top + 300 + (i % 2) * gap;
    if (i == label) {
      TextOn(lx, ly, kLabels[i], 2016, 2113);
    } else {
      TextOnPaper(lx, ly, kLabels[i], 31);
    }
  }
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// Pricing window

TStallPriceForm::TStallPriceForm(TStallFamily family) : Family(family) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("lote04");
  PlacePictured(new Tqe_Button(this), 291, 10, 16, 16, "cls002")->OnClick = [this] { CloseStallForm(this); };
  Visible = 0;
  Enabled = 1;
}

TStallPriceForm::~TStallPriceForm() {
  if (qe_StallPriceForms[F(Family)] == this) qe_StallPriceForms[F(Family)] = nullptr;
}

void TStallPriceForm::Fill() {
  Entries.clear();
  const TStallModel& m = StallModel();
  for (int i = 0; i < TStallModel::kSlots; ++i)
    if (m.Used(i)) Entries.push_back(m.Slots[static_cast<size_t>(i)]);
}

void TStallPriceForm::AskPrice(int line) {
  if (line < 0 || line >= static_cast<int>(Entries.size())) return;
  const TStallRecord e = Entries[static_cast<size_t>(line)];
  const TStallModel& m = StallModel();
  if (!Rented(Family) && !e.HasPrice() && m.CountPricedStallSlots() >= TradeLevelKindLimit(m.TradeLevel))
    return StallNotice("可贩卖的物品种类已达上限，请先取消一样可贩卖的物品");
  const TStallFamily family = Family;
  TStallPriceInputForm*& input = qe_StallPriceInputForms[F(family)];
  if (!input) {
    input = new TStallPriceInputForm(family);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(input);
  }
  const std::string priceItem = Known(e.PriceItemCode) ? StallItemName(e.PriceItemCode) : std::string();
  input->Open(line, "《请输入" + StallItemName(static_cast<uint16_t>(e.ItemCode)) + "的单价》", priceItem,
              e.PriceItemCount, static_cast<int32_t>(e.PriceMoney),
              [family](int index, uint16_t priceItemCode, int32_t money, int32_t count) {
                if (TStallPriceForm* form = qe_StallPriceForms[F(family)]) form->OnPriceEntered(index, priceItemCode, money, count);
              });
}

void TStallPriceForm::AskCancelSale(int line) {
  if (line < 0 || line >= static_cast<int>(Entries.size()) || !Entries[static_cast<size_t>(line)].HasPrice()) return;
  if (!qe_OKCancelForm) return;
  const std::string name = StallItemName(static_cast<uint16_t>(Entries[static_cast<size_t>(line)].ItemCode));
  const TStallFamily family = Family;
  qe_OKCancelForm->Ask(line, "确定要取消贩卖" + name + (Rented(Family) ? "_" : "？"), [family](bool ok, int index) {
    TStallPriceForm* form = qe_StallPriceForms[F(family)];
    if (!ok || !form || index < 0 || index >= static_cast<int>(form->Entries.size())) return;
    const TStallRecord& e = form->Entries[static_cast<size_t>(index)];
    SendStall(Rented(family) ? 43 : 22, Bytes16(static_cast<uint16_t>(e.ItemCode)) +
                                            Bytes16(static_cast<uint16_t>(e.Amount)) + Bytes16(0) + Bytes16(0) + Bytes32(0));
    TPendingPriceList& list = StallModel().Pending[F(family)];
    if (!Rented(family)) list.Remove(e.ItemCode, e.Amount);
    list.Add({e.ItemCode, e.Amount, 0, 0, 0});
  });
}

void TStallPriceForm::OnPriceEntered(int index, uint16_t priceItemCode, int32_t money, int32_t count) {
  if (index < 0 || index >= static_cast<int>(Entries.size())) return;
  if (priceItemCode == 0) count = 0;
  const TStallRecord& e = Entries[static_cast<size_t>(index)];
  if (priceItemCode == e.PriceItemCode && static_cast<uint32_t>(count) == e.PriceItemCount &&
      static_cast<uint32_t>(money) == e.PriceMoney)
    return;
  SendStall(Rented(Family) ? 43 : 22, Bytes16(static_cast<uint16_t>(e.ItemCode)) + Bytes16(static_cast<uint16_t>(e.Amount)) +
                                          Bytes16(priceItemCode) + Bytes16(static_cast<uint16_t>(count)) +
                                          Bytes32(static_cast<uint32_t>(money)));
  TPendingPriceList& list = StallModel().Pending[F(Family)];
  if (!Rented(Family)) list.Remove(e.ItemCode, e.Amount);
  list.Add({e.ItemCode, e.Amount, static_cast<int16_t>(priceItemCode), static_cast<int16_t>(count), money});
}

void TStallPriceForm::ApplyPendingPrice(int16_t code, int16_t amount) {
  const TPendingPriceList& list = StallModel().Pending[F(Family)];
  const int p = list.Find(code, amount);
  if (p < 0) return;
  for (TStallRecord& e : Entries) {
    if (!e.SameGoods(code, amount)) continue;
    e.PriceItemCode = static_cast<uint16_t>(list.At(p).PriceItemCode);
    e.PriceItemCount = static_cast<uint16_t>(list.At(p).PriceItemCount);
    e.PriceMoney = static_cast<uint32_t>(list.At(p).Money);
  }
}

int TStallPriceForm::LineAt(int x, int y) const {
  const int lx = x - Left - kListX, ly = y - Top - kListY;
  if (lx < 0 || lx >= 260 || ly < 0 || ly / kLineHeight >= kLines) return -1;
  const int line = ly / kLineHeight;
  return line < static_cast<int>(Entries.size()) ? line : -1;
}

void TStallPriceForm::MouseDown(uint8_t, int x, int y) { AskPrice(LineAt(x, y)); }
void TStallPriceForm::RightMouseDown(uint8_t, int x, int y) { AskCancelSale(LineAt(x, y)); }

void TStallPriceForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  TextOnPaper(Left + 85, Top + 20, "《设定价格》", 21, 300, true);
  StallText(Left + 20, Top + 60, "滑鼠左键=设定价格，滑鼠右键=取消贩卖", 2016, 500);
}

void TStallPriceForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  for (size_t i = 0; i < Entries.size() && i < static_cast<size_t>(kLines); ++i) {
    const TStallRecord& e = Entries[i];
    StallText(Left + kListX, Top + kListY + kLineHeight * static_cast<int>(i),
         StallItemName(static_cast<uint16_t>(e.ItemCode)) + " X " + std::to_string(e.Count), e.HasPrice() ? 0xF800 : 0xFFFF,
         260);
  }
  const int hovered = LineAt(manager.MouseX, manager.MouseY);
  const TStallPriceInputForm* input = qe_StallPriceInputForms[F(Family)];
  if (hovered >= 0 && !(input && input->Visible)) {
    const std::string price = PriceTextOf(Entries[static_cast<size_t>(hovered)], " X ");
    StallText(Left + 30, Top + 400, price.empty() ? "尚未设定" : "单价=", 0xFFFF);
    StallText(Left + 30, Top + 420, price, 0xFFFF);
  }
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// Buyer window

TStallBuyerForm::TStallBuyerForm(TStallFamily family) : Family(family) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("lote04");
  CountEditor = new Tqe_Editor(this);
  CountEditor->SetBounds(30, 260, 158, 32);
  CountEditor->SetMaxLength(4);
  CountEditor->Picture = UiPictures().IndexOfPicture("yes003");
  CountEditor->OnEnter = [this](uint16_t&, uint8_t) { Buy(); };
  BuyButton = PlacePictured(new Tqe_Button(this), 60, 380, 56, 30, "Buy002");
  BuyButton->OnClick = [this] { Buy(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 200, 380, 56, 30, "Buy003");
  CancelButton->OnClick = [this] { CloseStallForm(this); };
  Visible = 0;
  Enabled = 1;
}

TStallBuyerForm::~TStallBuyerForm() {
  if (qe_StallBuyerForms[F(Family)] == this) qe_StallBuyerForms[F(Family)] = nullptr;
}

void TStallBuyerForm::Open(const TStallRecord& offer) {
  LeaveItem();
  Offer = offer;
  LeftText = "还剩" + std::to_string(offer.Count) + "个";
  PriceText.clear();
  if (Known(offer.PriceItemCode)) PriceText = StallItemName(offer.PriceItemCode) + " x " + std::to_string(offer.PriceItemCount);
  if (offer.PriceMoney > 0) PriceText += (PriceText.empty() ? "" : " + ") + std::string("金钱 ") + std::to_string(offer.PriceMoney);
  int pieces = 0, bagRoom = 0, loadRoom = 0;
  int64_t money = 0;
  if (qe_Role) {
    pieces = offer.PriceItemCode ? qe_Role->CountExactBagEntries(offer.PriceItemCode, 0, StallItemVariant(offer.PriceItemCode)) : 0;
    money = qe_Role->money;
    bagRoom = 300 - qe_Role->CountOccupiedEntries(true);
    loadRoom = static_cast<int>(qe_Role->GetMaxLoad()) - qe_Role->GetCurrentLoad();
  }
  const uint16_t code = static_cast<uint16_t>(offer.ItemCode);
  Largest = MaxBuyable(offer, pieces, money, bagRoom, loadRoom, Known(code) ? ItemRecordOfCode(code).Weight : 0);
  CountEditor->Clear();
  if (Largest > 0) {
    Largest = std::min<int>(Largest, offer.Count);
    Prompt = "请问要买几个？(1.." + std::to_string(Largest) + ")";
    CountEditor->SetVisible(true);
    BuyButton->SetVisible(true);
    ShowModal(this, CountEditor);
  } else {
    Prompt = "没有足够的金钱或物品可购买或负重不足";
    CountEditor->SetVisible(false);
    BuyButton->SetVisible(false);
    ShowModal(this, nullptr);
  }
}

void TStallBuyerForm::Buy() {
  const std::string& text = CountEditor->RawText;
  const bool digits = !text.empty() && text.size() <= 9 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int number = digits ? std::stoi(text) : 0;
  if (number <= 0) return StallNotice("请输入大于1的整数");
  if (Offer.PriceItemCode == kBeltItem && qe_Role && qe_Role->IsPocketBeltUsed())
    return StallNotice("请先卸下霹雳腰包上的东西");
  if (Largest <= 0) return;
  const int32_t seller = qe_Role ? qe_Role->stallViewedOwner : 0;
  const uint8_t slot = qe_Role ? qe_Role->stallViewedSlot : 0;
  SendStall(Rented(Family) ? 48 : 27, Bytes32(static_cast<uint32_t>(seller)) + std::string(1, static_cast<char>(slot)) +
                                          Bytes16(static_cast<uint16_t>(std::min(number, Largest))));
  CloseStallForm(this);
}

void TStallBuyerForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("vendor01"), Left + 23, Top + 23, true);
  if (Offer.ItemCode != 0 && WidgetHooks().drawBigItemPicture)
    WidgetHooks().drawBigItemPicture(Left + kItemSquare, Top + kItemSquare, static_cast<uint16_t>(Offer.ItemCode));
  StallText(Left + 165, Top + 75, LeftText, 2016, 200, true);
  StallText(Left + 22, Top + 190, "单价 =", 2016);
  StallText(Left + 80, Top + 190, PriceText, 2016, 230);
  StallText(Left + 22, Top + 240, Prompt, 2016, 290);
}

void TStallBuyerForm::HoverItem(int x, int y) {
  const bool inside = x >= Left + kItemSquare && x < Left + kItemSquare + kItemSide && y >= Top + kItemSquare &&
                      y < Top + kItemSquare + kItemSide;
  if (inside == ItemHovered) return;
  if (!inside) return LeaveItem();
  ItemHovered = true;
  ShowItemTooltip(static_cast<uint16_t>(Offer.ItemCode), Offer.Amount, Offer.Variant, Left + kItemSquare,
                  Top + kItemSquare, -1);
}

void TStallBuyerForm::LeaveItem() {
  if (!ItemHovered) return;
  ItemHovered = false;
  HideItemTooltip();
}

void TStallBuyerForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  HoverItem(manager.MouseX, manager.MouseY);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// Unit-price input

namespace {
Tqe_Editor* PriceEditor(Tqe_Form* form, int x, int y, int w, int most, const char* picture) {
  auto* e = new Tqe_Editor(form);
  e->SetBounds(x, y, w, 32);
  e->SetMaxLength(most);
  e->Picture = UiPictures().IndexOfPicture(picture);
  return e;
}
std::string NumberOrEmpty(int64_t v) { return v > 0 ? std::to_string(v) : std::string(); }
}  // namespace

TStallPriceInputForm::TStallPriceInputForm(TStallFamily family) : Family(family) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("ash001");
  NameEditor = PriceEditor(this, 40, 85, 198, 20, "cwugon26");
  CountEditor = PriceEditor(this, 78, 140, 158, 4, "yes003");
  MoneyEditor = PriceEditor(this, 78, 200, 158, 7, "yes003");
  OkButton = PlacePictured(new Tqe_Button(this), 30, 250, 74, 30, "pad020");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 150, 250, 74, 30, "pad021");
  CancelButton->OnClick = [this] { CloseStallForm(this); };
  Visible = 0;
  Enabled = 1;
}

TStallPriceInputForm::~TStallPriceInputForm() {
  if (qe_StallPriceInputForms[F(Family)] == this) qe_StallPriceInputForms[F(Family)] = nullptr;
}

void TStallPriceInputForm::Open(int index, const std::string& title, const std::string& priceItemName,
                                int priceItemCount, int32_t money, TCallback callback) {
  Index = index;
  Title = title;
  Callback = std::move(callback);
  NameEditor->SetText(IsSimplifiedMode(false) ? Big5ToGb(priceItemName) : priceItemName);
  CountEditor->SetText(NumberOrEmpty(priceItemCount));
  MoneyEditor->SetText(NumberOrEmpty(money));
  ShowModal(this, NameEditor);
}

void TStallPriceInputForm::Confirm() {
  const std::string& name = NameEditor->RawText;
  const std::string& count = CountEditor->RawText;
  const std::string& money = MoneyEditor->RawText;
  uint16_t priceItemCode = 0;
  if (!name.empty()) {
    const uint16_t index = ItemIndexOfName(name);
    if (index == 0) return StallNotice("无此样物品,请输入正确的物品名称");
    if (!TradableType(ItemTable[index].Restriction)) return StallNotice("此样物品不能交易");
    if (count.empty()) return StallNotice("请输入物品数量");
    if (!IsAllDigits(count) || std::stoi(count) <= 0) return StallNotice("请输入大于1的整数");
    priceItemCode = ItemTable[index].Code;
  } else {
    if (!count.empty() && !IsAllDigits(count)) return StallNotice("请输入大于1的整数");
    if (!count.empty() && std::stoi(count) > 0) return StallNotice("请输入物品名称");
  }
  if (!money.empty() && !IsAllDigits(money)) return StallNotice("请输入大于1的整数");
  // The editors hold at most 4 and 7 digits.
  const int32_t pieces = count.empty() ? 0 : std::stoi(count);
  const int32_t amount = money.empty() ? 0 : std::stoi(money);
  const TCallback callback = Callback;
  const int index = Index;
  CloseStallForm(this);
  if (callback) callback(index, priceItemCode, amount, pieces);
}

void TStallPriceInputForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int titleWidth = 8 * static_cast<int>(Title.size());
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, Left + (kWidth - titleWidth) / 2, Top + 20, true, Title, 25, 400, 0, 2113, 0);
  StallText(Left + 58, Top + 40, "没有价格=取消贩卖", 2113);
  StallText(Left + 100, Top + 60, "物品名称", 2113);
  StallText(Left + 120, Top + 120, "X", 2113);
  StallText(Left + 33, Top + 148, "数量", 2113);
  StallText(Left + 120, Top + 175, "+", 2113);
  StallText(Left + 33, Top + 210, "金钱", 2113);
}

void TStallPriceInputForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// Hawking window

TStallHawkForm::TStallHawkForm(TStallFamily family) : Family(family) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("market01");
  for (size_t i = 0; i < Editors.size(); ++i) {
    Tqe_Editor* e = new Tqe_Editor(this);
    e->SetBounds(200, 80 + 45 * static_cast<int>(i), 198, 32);
    e->SetMaxLength(static_cast<int>(TStallModel::kHawkBytes));
    e->Picture = UiPictures().IndexOfPicture("cwugon26");
    Editors[i] = e;
  }
  OkButton = PlacePictured(new Tqe_Button(this), 140, 310, 74, 30, "pad020");
  OkButton->OnClick = [this] { SendLines(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 300, 310, 74, 30, "pad021");
  CancelButton->OnClick = [this] { CloseStallForm(this); };
  Visible = 0;
  Enabled = 1;
}

TStallHawkForm::~TStallHawkForm() {
  if (qe_StallHawkForms[F(Family)] == this) qe_StallHawkForms[F(Family)] = nullptr;
}

void TStallHawkForm::Open() {
  const TStallModel& m = StallModel();
  for (size_t i = 0; i < Editors.size(); ++i) Editors[i]->SetText(m.HawkLines[i]);
  ShowModal(this, Editors[0]);
}

void TStallHawkForm::SendLines() {
  TStallModel& m = StallModel();
  m.HawkLineCount = static_cast<int>(
      std::count_if(Editors.begin(), Editors.end(), [](const Tqe_Editor* e) { return !e->RawText.empty(); }));
  for (size_t i = 0; i < Editors.size(); ++i) {
    const std::string& text = Editors[i]->RawText;
    if (text == m.HawkLines[i]) continue;
    SendStall(Rented(Family) ? 44 : 23, std::string(1, static_cast<char>(i + 1)) + text);
    m.HawkLines[i] = StallCutText(text, TStallModel::kHawkBytes);
  }
  CloseStallForm(this);
}

void TStallHawkForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  TextOnPaper(Left + 150, Top + 30, "《请输入叫卖对话》", 21, 250, true);
  static const char* const kLineLabels[5] = {"第一句：", "第二句：", "第三句：", "第四句：", "第五句："};
  for (int i = 0; i < 5; ++i) TextOnPaper(Left + 120, Top + 90 + 45 * i, kLineLabels[i], 21);
}

void TStallHawkForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// Stall-money input

TStallMoneyForm::TStallMoneyForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add004");
  Editor = new Tqe_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  Editor->SetMaxLength(9);
  Editor->Picture = UiPictures().IndexOfPicture("yes003");
  Editor->SetFontColor(0xFFE0);
  Editor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  const bool simplified = IsSimplifiedMode(false);
  OkButton = PlacePictured(new Tqe_Button(this), 30, 102, 48, 20, simplified ? "flw002s" : "flw002");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 112, 102, 48, 20, simplified ? "flw003s" : "flw003");
  CancelButton->OnClick = [this] { CloseStallForm(this); };
  Visible = 0;
  Enabled = 1;
}

TStallMoneyForm::~TStallMoneyForm() {
  if (qe_StallMoneyForm == this) qe_StallMoneyForm = nullptr;
}

void TStallMoneyForm::Open() { ShowModal(this, Editor); }

void TStallMoneyForm::Refuse(const std::string& notice, bool clear) {
  if (!notice.empty()) StallNotice(notice, 2);
  if (clear) Editor->Clear();
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(Editor);
}

void TStallMoneyForm::Confirm() {
  const std::string& text = Editor->RawText;
  if (text.empty()) return Refuse("请输入正确数字", false);
  if (text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return Refuse("", true);
  const int64_t amount = std::stoll(text);
  const int64_t money = qe_Role ? qe_Role->money : 0;
  if (amount + money > kMoneyLimit) return Refuse("玩家金额上限已满", true);
  if (amount > StallModel().StallMoney) return Refuse("随身摊内无那么多金额！", true);
  if (amount == 0) return;
  SendStall(50, Bytes32(static_cast<uint32_t>(amount)));
  CloseStallForm(this);
}

void TStallMoneyForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  StallText(320, 221, "摊位内金额:" + std::to_string(StallModel().StallMoney), 31);
}

void TStallMoneyForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// Opening and closing

void OpenStallStock(TStallFamily family) {
  TStallStockForm*& form = qe_StallStockForms[F(family)];
  if (!form) {
    form = new TStallStockForm(family);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(form);
  }
  form->FillFromRole();
  ShowModal(form, nullptr);
}

void OpenStallBuyer(TStallFamily family, const TStallRecord& offer) {
  TStallBuyerForm*& form = qe_StallBuyerForms[F(family)];
  if (!form) {
    form = new TStallBuyerForm(family);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(form);
  }
  form->Open(offer);
}

void StallEntryChanged(TStallFamily family, const TStallRecord& record, bool refill) {
  TStallStockForm* form = qe_StallStockForms[F(family)];
  if (form && form->Visible) form->RefreshEntry(record, refill);
  if (TStallPriceForm* price = qe_StallPriceForms[F(family)]; price && price->Visible) price->Fill();
}

void StallPriceConfirmed(TStallFamily family, int16_t code, int16_t amount) {
  if (TStallStockForm* form = qe_StallStockForms[F(family)]) form->ApplyPendingPrice(code, amount);
  if (TStallPriceForm* form = qe_StallPriceForms[F(family)]) form->ApplyPendingPrice(code, amount);
}

void CloseStallForm(Tqe_Form* form) {
  if (!form) return;
  if (auto* buyer = dynamic_cast<TStallBuyerForm*>(form)) buyer->LeaveItem();
  // The unit-price input asks for the pricing window: it goes with it.
  if (auto* price = dynamic_cast<TStallPriceForm*>(form)) CloseStallForm(qe_StallPriceInputForms[F(price->Family)]);
  for (size_t f = 0; f < 2; ++f) {
    if (qe_StallStockForms[f] == form) qe_StallStockForms[f] = nullptr;
    if (qe_StallPriceForms[f] == form) qe_StallPriceForms[f] = nullptr;
    if (qe_StallPriceInputForms[f] == form) qe_StallPriceInputForms[f] = nullptr;
    if (qe_StallBuyerForms[f] == form) qe_StallBuyerForms[f] = nullptr;
    if (qe_StallHawkForms[f] == form) qe_StallHawkForms[f] = nullptr;
  }
  if (qe_StallMoneyForm == form) qe_StallMoneyForm = nullptr;
  if (qe_TextInputForm) qe_TextInputForm->CancelQuestionOf(form);
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == form) qe_MenuHandler->SetModal(false, nullptr);
  // The pricing, hawking and stall-money windows hand the modal place back to the stock window that opened
  // them.
  std::optional<TStallFamily> opener;
  if (auto* price = dynamic_cast<TStallPriceForm*>(form)) opener = price->Family;
  if (auto* hawk = dynamic_cast<TStallHawkForm*>(form)) opener = hawk->Family;
  if (dynamic_cast<TStallMoneyForm*>(form)) opener = TStallFamily::Rented;
  // The unit-price input hands it back to the pricing window.
  if (auto* input = dynamic_cast<TStallPriceInputForm*>(form)) {
    if (TStallPriceForm* price = qe_StallPriceForms[F(input->Family)]; price && price->Visible) ShowModal(price, nullptr);
  }
  if (opener) {
    if (TStallStockForm* stock = qe_StallStockForms[F(*opener)]; stock && stock->Visible) ShowModal(stock, nullptr);
  }
  FreeWindowLater(form);
}

void DropStallForms() {
  for (size_t f = 0; f < 2; ++f) {
    Tqe_Form* forms[6] = {qe_StallStockForms[f], qe_StallPriceForms[f],       qe_StallBuyerForms[f],
                          qe_StallHawkForms[f],  qe_StallPriceInputForms[f], f == 1 ? qe_StallMoneyForm : nullptr};
    qe_StallStockForms[f] = nullptr;
    qe_StallPriceForms[f] = nullptr;
    qe_StallPriceInputForms[f] = nullptr;
    qe_StallBuyerForms[f] = nullptr;
    qe_StallHawkForms[f] = nullptr;
    if (f == 1) qe_StallMoneyForm = nullptr;
    for (Tqe_Form* w : forms) DropWindowNow(w);
  }
}
