#include "features/companions/qe_petbankform.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_pet.h"
#include "features/companions/qe_petform.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_enableditems.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/Vor_Menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

Tsov_PetBankForm* qe_PetBankForm = nullptr;
Tsov_InputEditForm* qe_PetMoneyForm = nullptr;

namespace {

constexpr uint16_t kBackpack = 58205;

int32_t BankWeight(uint16_t code) { return code ? ItemRecordOfCode(code).Weight : 0; }

bool BankRefusedCode(uint16_t c) {
  static constexpr uint16_t single[] = {28019, 28032, 28041, 28062, 35053, 40322, 40781, 40840, 40916, 43086};
  return std::find(std::begin(single), std::end(single), c) != std::end(single) || (c >= 38101 && c <= 38105) ||
         (c >= 45018 && c <= 45027) || (c >= 48005 && c <= 48009);
}

bool SecretManual(uint16_t c) {
  return (c >= 33553 && c <= 33557) || (c >= 33624 && c <= 33635) || (c >= 56001 && c <= 56999) ||
         (c >= 57001 && c <= 57699) || (c >= 57701 && c <= 57999);
}

std::string EntryBytes(const std::vector<Tsov_PetBankForm::TEntry>& list, bool& backpack) {
  std::string body;
  backpack = false;
  for (const auto& e : list) {
    const Rzu_ItemType& i = e.Item;
    if (i.Code == 0) continue;
    backpack |= i.Code == kBackpack;
    body += {static_cast<char>(i.Code & 0xFF), static_cast<char>(i.Code >> 8), static_cast<char>(i.Amount & 0xFF),
             static_cast<char>(i.Amount >> 8), static_cast<char>(i.Variant)};
  }
  return body;
}


std::string Simplified(const char* name) { return std::string(name) + (IsSimplifiedMode(false) ? "s" : ""); }

// Plain glyphs, 8 pixels a byte as the window's places are counted (the outlined ones step 9, and the hint
// line would run into the load).
void BankText(int x, int y, uint16_t colour, const std::string& text) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 0, colour, 0, 8 * static_cast<int>(text.size()) + 8, 12, text, UiBackSurface(), true);
}

void Modal(Tqe_GrBasic* w, Tqe_GrBasic* focus) {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(focus);
  qe_MenuHandler->SetModal(true, w);
}

}  // namespace

// ---- the bank

Tsov_PetBankForm::Tsov_PetBankForm() {
  SetBounds(100, 30, 549, 435);
  Picture = UiPictures().IndexOfPicture("ivt001");
  PlaceButton(this, 484, 38, 16, 20, "cls002", [this] { Cancel(); });
  PlaceButton(this, 333, 342, 56, 30, "saf001", [this] { Confirm(); });
  PlaceButton(this, 405, 342, 56, 30, "saf002", [this] { Cancel(); });
  Bag.Build(this, this, 16);
  Bag.OnTabChanged = [this] { ResetPetScroll(); };
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 4; ++column)
      (new Tzu_PetItemImage(this, this, 1, column, row, 5))->SetBounds(320 + 40 * column, 80 + 40 * row, 36, 36);
  const auto bar = [this](int x, int y, int w, int h, const char* up, const char* down, const char* thumb) {
    auto* b = new Tqe_ScrollBar(this);
    b->SetBounds(x, y, w, h);
    b->UpPicture = UiPictures().IndexOfPicture(up);
    b->DownPicture = UiPictures().IndexOfPicture(down);
    b->ThumbPicture = UiPictures().IndexOfPicture(thumb);
    b->Visible = 1;
    return b;
  };
  PetBar = bar(480, 66, 20, 262, "seaf02", "seaf03", "seaf04");
  PetBar->OnChange = [this] { PetRow = PetBar->Position; };
  UpdateBagScroll();
  ResetPetScroll();
  PlayerLoad = qe_Role ? qe_Role->GetCurrentLoad() : 0;
  Visible = 1;
  Enabled = 1;
  Open();
}

Tsov_PetBankForm::~Tsov_PetBankForm() {
  if (qe_PetBankGrid == this) qe_PetBankGrid = nullptr;
  if (qe_PetBankForm == this) qe_PetBankForm = nullptr;
}

void Tsov_PetBankForm::SyncSlots() {
  for (int i = 0; i < kRows * 4; ++i) SetSlotItemCode(i, Grid[static_cast<size_t>(i / 4)][static_cast<size_t>(i % 4)].Item.Code);
}

void Tsov_PetBankForm::Open() {
  for (auto& row : Grid) row.fill(TEntry{});
  PutList.clear();
  TakeList.clear();
  PetItemCount = PetLoad = 0;
  Direction = 5;
  Frame = 0;
  LastStep = CurrentTimeMs;
  Interval = 150;
  FigureId = 0;
  LoadPetGrid();
  Withdraw = 0;
  qe_PetBankGrid = this;
  Modal(this, this);
}

void Tsov_PetBankForm::LoadPetGrid() {
  PetItemCount = 0;
  const TPetBag& bag = PetBag();
  for (int i = 0; i < TPetBag::kCells && i < kRows * 4; ++i) {
    const TPetBagCell& c = bag.Cells[i];
    TEntry& e = Grid[static_cast<size_t>(i / 4)][static_cast<size_t>(i % 4)];
    e = TEntry{};
    if (c.Code == 0) continue;
    e.Item = Rzu_ItemType{c.Code, c.Amount, c.Variant, 0, {}};
    ++PetItemCount;
    PetLoad += BankWeight(c.Code);
  }
  SyncSlots();
}

void Tsov_PetBankForm::Close() {
  PutList.clear();
  TakeList.clear();
  PetItemCount = 0;
  if (qe_PetBankGrid == this) qe_PetBankGrid = nullptr;
  if (qe_PetBankForm == this) DropGlobalWindowLater(qe_PetBankForm);
  else DropWindowLater(this);
}

void Tsov_PetBankForm::Cancel() {
  Revert();
  Close();
}

void Tsov_PetBankForm::PairLists() {
  for (TEntry& take : TakeList) {
    if (take.Item.Code == 0) continue;
    for (TEntry& put : PutList)
      if (put.Item.Code == take.Item.Code) {
        put = TEntry{};
        take = TEntry{};
        break;
      }
  }
}

void Tsov_PetBankForm::Confirm() {
  if (PutList.empty() && TakeList.empty()) return Close();
  PairLists();
  bool backpack = false;
  const std::string take = EntryBytes(TakeList, backpack);
  Tzu_Pet* pet = OwnPet();
  if (backpack && pet) pet->Backpack = 0;
  const std::string put = EntryBytes(PutList, backpack);
  if (backpack && pet) pet->Backpack = 1;
  // The request of sub-codes 28 and 29 (`SendPetBank`) keeps each body as the pending list its result takes.
  if (qe_MsgSender) {
    if (!take.empty()) qe_MsgSender->SendPetItemMove(29, take, 0);
    if (!put.empty()) qe_MsgSender->SendPetItemMove(28, put, 0);
  }
  Close();
}

void Tsov_PetBankForm::Revert() {
  if (PutList.empty() && TakeList.empty()) return;
  PairLists();
  if (!qe_Role) return;
  for (const TEntry& e : PutList)
    if (e.Item.Code) qe_Role->AddBagItem(e.Item.Code, static_cast<int16_t>(e.Item.Amount), 0, e.Item.Variant);
  for (const TEntry& e : TakeList)
    if (e.Item.Code) qe_Role->RemoveBagItem(e.Item.Code, static_cast<int16_t>(e.Item.Amount), 0, e.Item.Variant);
}

void Tsov_PetBankForm::SelectTab(int tab) {
  Bag.SelectTab(tab);
  ResetPetScroll();
}

void Tsov_PetBankForm::UpdateBagScroll() { Bag.UpdateBagScroll(); }

void Tsov_PetBankForm::ResetPetScroll() {
  PetRow = 0;
  if (PetBar) PetBar->SetRange(0, 19, 0);
}

void Tsov_PetBankForm::PutIntoPet(int tab, int index) {
  if (!qe_Role || tab < 1 || tab > 4 || index < 0 || index >= qe_Role->listLength[static_cast<size_t>(tab - 1)]) return;
  const Tqe_BagEntry e = qe_Role->Entry(tab, index);
  const uint16_t code = e.Code();
  if (code == 0 || e.State() >= 16) return;
  const Tqe_Role& r = *qe_Role;
  const int32_t most = r.GetPetLoadLimit();
  const int32_t weight = BankWeight(code);
  if (most <= PetLoad) return GameNotice("宠物无足够负重！", 2);
  if (r.GetPetHealth() == 1) return GameNotice("宠物生病了无法帮你背负物品！", 2);
  if (r.GetPetFatigue() > 200) return GameNotice("宠物太累了无法帮你背负物品！", 2);
  if (r.GetPetMood() == 4) return GameNotice("宠物难过中无法帮你背负物品！", 2);
  if (tab == 3 && code == kBackpack && PetItemCount > 0) return GameNotice("放入宠物背包失败,请先清空宠物身上其他物品", 0);
  if (tab == 3 && (code == 48012 || code == 48013 || code == 48015)) return GameNotice("此物品不可存放", 0);
  if (tab == 3 && code == 40943 && r.IsPocketBeltUsed()) return GameNotice("请先卸下霹雳腰包上的东西", 0);
  if (!CanTransferItem(code, 0)) return GameNotice("此物品不可存放", 0);
  if (BankRefusedCode(code) || ItemRecordOfCode(code).Restriction == 10) return GameNotice("此物品不可储存", 0);
  if (PetItemCount >= kMostItems) return;
  if (SecretManual(code)) return GameNotice("秘笈手札只能存放于书柜", 0);
  if (most < PetLoad + weight) return GameNotice("宠物负重量不足", 2);
  if (tab == 3 && code == kBackpack && PetBankHasBackpack()) return GameNotice("宠物身上已背背包", 2);
  const uint16_t amount = static_cast<uint16_t>(e.amount);
  if (RefuseIfItemEnabled(code, amount, e.durability)) return;
  AddToPetGrid(code, amount, 0, e.durability);
  qe_Role->RemoveBagItem(code, e.amount, 0, e.durability);
}

void Tsov_PetBankForm::AddToPetGrid(uint16_t code, uint16_t amount, uint8_t state, uint8_t variant) {
  PutList.push_back(TEntry{Rzu_ItemType{code, amount, variant, 0, {}}, state});
  for (auto& row : Grid)
    for (TEntry& cell : row)
      if (cell.Item.Code == 0) {
        cell = TEntry{Rzu_ItemType{code, amount, variant, 0, {}}, state};
        const int32_t weight = BankWeight(code);
        PetLoad += weight;
        PlayerLoad -= weight;
        ++PetItemCount;
        SyncSlots();
        return;
      }
}

void Tsov_PetBankForm::TakeFromPet(int column, int row) {
  if (column < 0 || column > 3 || row < 0 || row >= kRows || !qe_Role) return;
  TEntry& cell = Grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
  const uint16_t code = cell.Item.Code;
  if (code == 0) return;
  if (code == kBackpack && PetItemCount > 1) {
    GameNotice("取下宠物背包失败,请先清空宠物身上其他物品", 2);
    return Cancel();
  }
  if (qe_Role->CountItemKinds() >= 300) return GameNotice("空间不足", 2);
  const int32_t weight = BankWeight(code);
  if (static_cast<int32_t>(qe_Role->GetMaxLoad()) < PlayerLoad + weight) return GameNotice("玩家负重量不足", 2);
  if (--PetItemCount < 0) {
    PetItemCount = 0;
    return;
  }
  PetLoad -= weight;
  PlayerLoad += weight;
  qe_Role->AddBagItem(code, static_cast<int16_t>(cell.Item.Amount), 0, cell.Item.Variant);
  TakeList.push_back(cell);
  cell = TEntry{};
  SyncSlots();
}

const Rzu_ItemType* Tsov_PetBankForm::ItemOfCell(int gridKind, int column, int row) const {
  if (gridKind == 1) {
    const int r = PetRow + row;
    if (column < 0 || column > 3 || r < 0 || r >= kRows) return nullptr;
    return &Grid[static_cast<size_t>(r)][static_cast<size_t>(column)].Item;
  }
  return Bag.ItemOfCell(column, row);
}

void Tsov_PetBankForm::CellPressed(int gridKind, int column, int row) {
  if (gridKind == 0) PutIntoPet(Bag.Tab, Bag.IndexOfCell(column, row));
  else TakeFromPet(column, PetRow + row);
}

void Tsov_PetBankForm::ReadPetState() {
  const Tzu_Pet* pet = OwnPet();
  if (!pet || !qe_Role) return;
  FigureId = pet->Picture;
  Mood = qe_Role->GetPetMood();
  Health = qe_Role->GetPetHealth();
}

void Tsov_PetBankForm::DrawPet() {
  if (FigureId <= 0) return;
  Interval = PetFigureInterval(Health, Mood);
  if (CurrentTimeMs - LastStep > Interval) {
    LastStep = CurrentTimeMs;
    if (++Frame > 7) {
      Frame = 0;
      Direction = static_cast<uint8_t>((Direction + 1) % 8);
    }
  }
  static constexpr int16_t kPlace[19][2] = {{180, 132}, {180, 121}, {180, 137}, {173, 135}, {172, 137},
                                            {178, 133}, {179, 125}, {180, 125}, {185, 105}, {180, 142},
                                            {185, 146}, {177, 163}, {183, 115}, {178, 105}, {179, 130},
                                            {180, 160}, {187, 103}, {180, 143}, {180, 155}};
  int dx = 145, dy = 145;
  if (FigureId >= 20500 && FigureId <= 20518) {
    dx = kPlace[FigureId - 20500][0];
    dy = kPlace[FigureId - 20500][1];
  }
  if (mainrole)
    mainrole->DrawNpcFigureInRect(Left + dx, Top + dy, this, FigureId, 2, Direction, Frame, UiBackSurface(),
                                  plat::Rect{0, 0, 0, 0}, 0);
}

void Tsov_PetBankForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("pad023"), 150, 70, true);
  const int side = UiPictures().IndexOfPicture("seaf05");
  UiDrawPicturePart(side, 580, 104, plat::Rect{0, 0, 17, 170}, true);
  UiDrawPicturePart(side, 580, 274, plat::Rect{0, 125, 17, 217}, true);
  UiDrawPicturePart(UiPictures().IndexOfPicture("pad024"), 415, 70, plat::Rect{0, 0, 24, 32}, true);
  UiDrawPicture(UiPictures().IndexOfPicture("seaf18"), 445, 76, true);
  const std::string money = std::to_string(qe_Role ? qe_Role->GetPetMoney() : 0);
  BankText(538 - 8 * static_cast<int>(money.size()), 80, 0xFFE0, money);
  BankText(142, 413, 0xFFE0, "请点选左键将装备,及金额 存放于宠物身上");
  BankText(450, 413, 0xFD55, "宠物负重：" + std::to_string(PetLoad) + "/" + std::to_string(qe_Role ? qe_Role->GetPetLoadLimit() : 0));
}

void Tsov_PetBankForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  ReadPetState();
  Paint();
  DrawPet();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_PetBankForm::MouseDown(uint8_t shift, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  if (px >= 417 && px < 441 && py >= 72 && py < 104) {
    if (!qe_PetMoneyForm) {
      qe_PetMoneyForm = new Tsov_InputEditForm();
      if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_PetMoneyForm);
      qe_PetMoneyForm->FocusEditor();
    }
  } else {
    Modal(this, this);
  }
  Tqe_Form::MouseDown(shift, x, y);
}

// ---- the money dialog

Tsov_InputEditForm::Tsov_InputEditForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add004");
  Editor = new Tqe_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  Editor->Picture = UiPictures().IndexOfPicture("yes003");
  Editor->SetMaxLength(7);
  Editor->SetFontColor(0xFFE0);
  Editor->OnEnter = [this](uint16_t&, uint8_t) { Submit(); };
  PlaceButton(this, 30, 102, 48, 20, Simplified("flw002"), [this] { Submit(); });
  PlaceButton(this, 112, 102, 48, 20, Simplified("flw003"), [this] { Close(); });
  OffMark = UiPictures().IndexOfPicture("ash007");
  OnMark = UiPictures().IndexOfPicture("ash008");
  if (qe_PetBankForm) qe_PetBankForm->Withdraw = 0;
  Visible = 1;
  Enabled = 1;
}

Tsov_InputEditForm::~Tsov_InputEditForm() {
  if (qe_PetMoneyForm == this) qe_PetMoneyForm = nullptr;
}

bool Tsov_InputEditForm::IsDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void Tsov_InputEditForm::FocusEditor() { Modal(this, Editor); }

void Tsov_InputEditForm::Close() {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_PetBankForm) Modal(qe_PetBankForm, qe_PetBankForm);
  if (qe_PetMoneyForm == this) DropGlobalWindowLater(qe_PetMoneyForm);
  else DropWindowLater(this);
}

void Tsov_InputEditForm::Submit() {
  const std::string text = Editor ? Editor->RawText : std::string();
  if (text.empty()) {
    GameNotice("请输入正确数字", 2);
    return FocusEditor();
  }
  const auto refuse = [this](const char* notice) {
    if (notice) GameNotice(notice, 2);
    if (Editor) Editor->Clear();
    FocusEditor();
  };
  if (!IsDigits(text) || text.size() > 9) return refuse(nullptr);
  const int64_t n = std::stoll(text);
  const int64_t money = qe_Role ? static_cast<int64_t>(qe_Role->money) : 0;
  const int64_t petMoney = qe_Role ? qe_Role->GetPetMoney() : 0;
  const bool withdraw = qe_PetBankForm && qe_PetBankForm->Withdraw;
  if (withdraw) {
    int64_t cap = 6000000;
    const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
    const int body = own ? own->GetBodyKind() : 0;
    const int32_t level = qe_Role ? qe_Role->level : 0;
    if (((body >= 11 && body <= 18) || (body >= 138 && body <= 145)) && level >= 10) cap = static_cast<int64_t>(level / 10) * 100000000;
    if (money + n > cap) return refuse("玩家金额上限已满");
    if (petMoney < n) return refuse("宠物身上无那么多金额！");
    if (n != 0 && qe_MsgSender) qe_MsgSender->SendPetItemMove(32, std::string(), static_cast<uint32_t>(n));
  } else {
    if (petMoney + n > 1000000) return refuse("宠物金额上限已满");
    if (n > money) return refuse("玩家身上无足够金额！");
    if (n != 0 && qe_MsgSender) qe_MsgSender->SendPetItemMove(31, std::string(), static_cast<uint32_t>(n));
  }
  Close();
}

void Tsov_InputEditForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const bool withdraw = qe_PetBankForm && qe_PetBankForm->Withdraw;
  UiDrawPicture(OffMark, withdraw ? DepositX : WithdrawX, 290, true);
  UiDrawPicture(OnMark, withdraw ? WithdrawX : DepositX, 290, true);
}

void Tsov_InputEditForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  const int mx = manager.MouseX, my = manager.MouseY;
  if ((mx >= 331 && mx < 342 && my >= 291 && my < 300) || (mx >= 421 && mx < 432 && my >= 291 && my < 300)) manager.SetHover(this);
  if (ScreenRect().Contains(mx, my)) manager.SetHover(this);
  Paint();
  BankText(320, 215, 0x001F, "玩家身上:" + std::to_string(qe_Role ? qe_Role->money : 0));
  BankText(320, 234, 0x001F, "宠物身上:" + std::to_string(qe_Role ? qe_Role->GetPetMoney() : 0));
  BankText(320, 290, 0x001F, "   提领       存放");
  UpdateChildren(manager);
}

void Tsov_InputEditForm::MouseDown(uint8_t shift, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  const bool onWithdraw = px >= 331 && px < 342 && py >= 291 && py < 300;
  const bool onDeposit = px >= 421 && px < 432 && py >= 291 && py < 300;
  if ((onWithdraw || onDeposit) && qe_PetBankForm) qe_PetBankForm->Withdraw = onWithdraw ? 1 : 0;
  if (onWithdraw || onDeposit) FocusEditor();
  Tqe_Form::MouseDown(shift, x, y);
}

bool OpenPetBankForm() {
  if (qe_PetBankForm || !OwnPet()) return false;
  qe_PetBankForm = new Tsov_PetBankForm();
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(qe_PetBankForm);
    qe_MenuHandler->SetWindowVisible(qe_PetBankForm, true);
  }
  return true;
}

void FreePetBankWindows() {
  if (qe_PetMoneyForm) DropGlobalWindow(qe_PetMoneyForm);
  if (qe_PetBankForm) {
    qe_PetBankGrid = nullptr;
    DropGlobalWindow(qe_PetBankForm);
  }
}
