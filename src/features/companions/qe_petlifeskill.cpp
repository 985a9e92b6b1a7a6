#include "features/companions/qe_petlifeskill.h"

#include <algorithm>

#include "core/qe_gameset.h"
#include "core/qe_notice.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_pet.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"
#include "ui/Vor_Menu.h"
#include "world/qe_players.h"

Tsov_PetLifeSkillForm* qe_PetLifeSkillForm = nullptr;

namespace {

// By errand mode: the pet figure's skill and errand flag index (the figure keeps them in the skill table's
// order: sell, buy, deposit, repair, deliver, find), the request code, the caption text and the notice.
constexpr std::array<int, 6> kLifePetIndex{1, 0, 2, 3, 4, 5};
constexpr std::array<uint8_t, 6> kLifeRequestCode{2, 1, 3, 4, 5, 6};
const char* const kLifeModeTexts[6] = {"去城内购买物品", "去城内贩卖物品", "去钱庄寄放物品",
                                   "去钱庄修复物品", "送东西给朋友",   "找寻朋友"};
const char* const kLifeSentNotices[6] = {"Q宝帮忙购买物品中....", "Q宝帮忙贩卖物品中....", "Q宝帮忙寄放物品中.....",
                                     "Q宝帮忙修复物品中....", "Q宝帮忙送东西中....",   "Q宝帮忙寻人中...."};
constexpr const char* kLifeBadFriend = "名称输入错误，或此人不在线上，请重新输入！";

// The codes a buying errand can buy, as closed ranges.
constexpr std::pair<uint16_t, uint16_t> kErrandGoods[] = {
    {11001, 11008}, {11026, 11026}, {11035, 11035}, {12001, 12006}, {12035, 12035}, {12041, 12041}, {13015, 13016},
    {14003, 14004}, {15012, 15015}, {16001, 16004}, {16006, 16006}, {16024, 16024}, {18001, 18004}, {22002, 22004},
    {22008, 22009}, {22016, 22016}, {22020, 22020}, {23001, 23001}, {23022, 23022}, {24001, 24001}, {25001, 25001},
    {25007, 25007}, {25012, 25012}, {25017, 25019}, {26001, 26005}, {27001, 27001}, {27007, 27007}, {27010, 27010},
    {27024, 27024}, {27036, 27036}, {27048, 27048}, {28005, 28005}, {28007, 28008}, {28021, 28021}, {28024, 28024},
    {28026, 28027}, {28043, 28043}, {28047, 28048}, {29001, 29001}, {29003, 29004}, {31001, 31003}, {31007, 31010},
    {31031, 31031}, {31061, 31061}, {31063, 31063}, {31070, 31072}, {32001, 32011}, {33001, 33002}, {34001, 34003},
    {37001, 37012}, {40295, 40295}, {40304, 40306}, {40717, 40718}, {44006, 44007}, {44013, 44014}, {44020, 44021},
    {44051, 44054}, {44101, 44106}, {44154, 44158}, {44201, 44209}, {44211, 44212}, {44218, 44220}, {44226, 44226},
    {44228, 44228}, {44231, 44231}, {44252, 44267}, {44301, 44302}, {44313, 44314}, {44317, 44318}, {44327, 44328},
    {44330, 44330}, {45001, 45007}, {45009, 45017}, {45295, 45295}, {54001, 54010}, {54012, 54017}, {55001, 55003},
    {55028, 55048}};

// n / d to the nearest integer, a half to the even one (d > 0).
int32_t DivideHalfEven(int64_t n, int64_t d) {
  int64_t q = n / d, r = n % d;
  if (r < 0) r += d, --q;
  if (2 * r > d || (2 * r == d && (q & 1) != 0)) ++q;
  return static_cast<int32_t>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

int32_t LifeWeight(uint16_t code) { return code ? ItemRecordOfCode(code).Weight : 0; }

bool LifeSellable(uint16_t code) {
  for (uint16_t i = 1; i <= ItemCount && i < ItemTable.size(); ++i)
    if (ItemTable[i].Code == code && (ItemTable[i].Restriction == 1 || ItemTable[i].Restriction == 2)) return true;
  return false;
}

template <size_t Rows>
Rzu_ItemType* FirstEmptyCell(std::array<std::array<Rzu_ItemType, 3>, Rows>& grid) {
  for (auto& row : grid)
    for (Rzu_ItemType& cell : row)
      if (cell.Code == 0) return &cell;
  return nullptr;
}

template <size_t Rows>
void EmptyItemGrid(std::array<std::array<Rzu_ItemType, 3>, Rows>& grid) {
  for (auto& row : grid) row.fill(Rzu_ItemType{});
}

// One line of text, plain unless outlined (style 1: a glyph a pixel wider, 9 a byte); the line is given the
// outlined width so that it never wraps onto what lies below it. The outlined style thickens a glyph by a
// pixel right and down in a darker ink and shadows it: it is for a word that must stand out, the small
// writing stays plain.
void LifeText(int x, int y, uint16_t fore, const std::string& text, uint8_t style = 0) {
  if (qe_Chinese)
    qe_Chinese->DrawText(x, y, style, fore, 0, 9 * static_cast<int>(text.size()) + 8, 20, text, UiBackSurface(), true);
}


Tqe_ScrollBar* LifeBar(Tqe_GrBasic* parent, int x, std::function<void()> change) {
  auto* bar = new Tqe_ScrollBar(parent);
  bar->SetBounds(x, 101, 26, 237);
  bar->UpPicture = UiPictures().IndexOfPicture("scr001");
  bar->DownPicture = UiPictures().IndexOfPicture("scr002");
  bar->ThumbPicture = UiPictures().IndexOfPicture("seaf04");
  bar->Visible = 1;
  bar->OnChange = std::move(change);
  return bar;
}

void LifeShow(Tqe_GrBasic* w, bool on) {
  if (!w) return;
  w->SetEnabled(on);
  w->SetVisible(on);
}

}  // namespace

// ---- the item cell

Tzu_PetItemImage::Tzu_PetItemImage(Tqe_GrBasic* parent, TPetItemGridOwner* owner, int gridKind, int column, int row,
                                   uint8_t mode)
    : Tqe_Image(parent), Owner(owner), GridKind(gridKind), Column(column), Row(row), Mode(mode) {
  Visible = 1;
  Enabled = 1;
}

void Tzu_PetItemImage::Paint() {
  const Rzu_ItemType* item = Owner ? Owner->ItemOfCell(GridKind, Column, Row) : nullptr;
  if (!item || item->Code == 0) return;
  const TPoint o = Origin();
  UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, item->Code, static_cast<int16_t>(item->Amount), true);
  if (Hovering && CurrentTimeMs - HoverStart > 400) {
    Hovering = 0;
    ShowItemTooltip(item->Code, item->Amount, item->Variant, o.x + Left, o.y + Top, -1);
  }
}

void Tzu_PetItemImage::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
}

void Tzu_PetItemImage::MouseEnter(int, int) {
  if (Hovering) return;
  HoverStart = CurrentTimeMs;
  Hovering = 1;
}

void Tzu_PetItemImage::MouseLeave(int, int) {
  Hovering = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

void Tzu_PetItemImage::MouseDown(uint8_t, int, int) {
  Hovering = 0;
  if (Owner) Owner->CellPressed(GridKind, Column, Row);
}

void Tzu_PetItemImage::RightMouseDown(uint8_t, int, int) {
  if (Owner) Owner->CellRightPressed(GridKind, Column, Row);
}

// ---- the friend pop-up

Tmef_SearchFriPop::Tmef_SearchFriPop() {
  SetBounds(90, 50, 140, 199);
  Picture = UiPictures().IndexOfPicture("mef001");
  CreateParts();
  if (qe_GameSet) Friends = qe_GameSet->FriendNames;
  SetVisible(false);
}

int Tmef_SearchFriPop::FriendAt(int x, int y) const {
  for (int k = 0; k < VisibleLines; ++k)
    if (x >= 4 && x < 132 && y >= 22 + 20 * k && y < 38 + 20 * k)
      return TopLine + k < static_cast<int>(Friends.size()) ? TopLine + k : -1;
  return -1;
}

void Tmef_SearchFriPop::MouseDown(uint8_t, int x, int y) {
  const int f = FriendAt(x - Left, y - Top);
  if (f >= 0 && qe_PetLifeSkillForm) qe_PetLifeSkillForm->PickFriend(f);
}

void Tmef_SearchFriPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicture(Picture, Left, Top, false);
  if (TrackPicture >= 0) {
    UiDrawPicturePart(TrackPicture, Left + Width - 15, Top + 20, plat::MakeRect(0, 0, 10, Height - 49), true);
    UiDrawPicturePart(TrackPicture, Left + Width - 15, Top + Height - 29, plat::Rect{0, 286, 10, 296}, true);
  }
  const int hover = FriendAt(manager.MouseX - Left, manager.MouseY - Top);
  for (int k = 0; k < VisibleLines && TopLine + k < static_cast<int>(Friends.size()); ++k) {
    const bool on = TopLine + k == hover;
    plat::SurfaceView view = UiBackSurface();
    if (view.pixels)
      UiText().DrawText(view, 0, Left + 5, Top + 22 + 20 * k, !on, Friends[static_cast<size_t>(TopLine + k)], 15, 128,
                        on ? 0xF800 : 0, on ? 0x07E0 : 0x001F, 0);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the window

int32_t Tsov_PetLifeSkillForm::BuyPrice(int32_t price) { return DivideHalfEven(static_cast<int64_t>(price) * 11, 10); }
int32_t Tsov_PetLifeSkillForm::SalePrice(int32_t price) { return DivideHalfEven(static_cast<int64_t>(price) * 7, 10); }

bool Tsov_PetLifeSkillForm::IsErrandGood(uint16_t code) {
  return std::any_of(std::begin(kErrandGoods), std::end(kErrandGoods), [code](const auto& r) { return code >= r.first && code <= r.second; });
}

Tsov_PetLifeSkillForm::Tsov_PetLifeSkillForm() {
  SetBounds(130, 10, 469, 465);
  BackPicture = Picture = UiPictures().IndexOfPicture("pad027");
  TitlePicture = UiPictures().IndexOfPicture("pad026");
  FramePicture = UiPictures().IndexOfPicture("yes003");
  CloseButton = PlaceButton(this, 430, 36, 16, 20, "cls002", [this] { Close(); });
  SendButton = PlaceButton(this, 110, 396, 77, 34, "pad020", [this] { Send(); });
  CancelButton = PlaceButton(this, 312, 396, 77, 34, "pad021", [this] { Cancel(); });
  PlaceButton(this, 226, 150, 35, 20, "arr201", [this] { PreviousMode(); });
  PlaceButton(this, 226, 176, 35, 20, "arr202", [this] { NextMode(); });
  FriendButton = PlaceButton(this, 411, 67, 17, 20, "ivt005", [this] { ShowFriends(); });
  NameEditor = new Tqe_Editor(this);
  NameEditor->SetBounds(280, 61, 140, 32);
  NameEditor->SetMaxLength(16);
  NameEditor->SetFontColor(0xFFE0);
  NameEditor->OnEnter = [this](uint16_t&, uint8_t) { Send(); };
  for (int grid = 0; grid < 2; ++grid)
    for (int row = 0; row < 6; ++row)
      for (int column = 0; column < 3; ++column) {
        auto* cell = new Tzu_PetItemImage(this, this, grid, column, row, static_cast<uint8_t>(6 + grid));
        cell->SetBounds((grid == 0 ? 68 : 276) + 40 * column, 106 + 40 * row, 36, 36);
      }
  LeftBar = LifeBar(this, 195, [this] { LeftRow = LeftBar->Position; });
  RightBar = LifeBar(this, 400, [this] { RightRow = RightBar->Position; });
  ResetLeftScroll();
  RightBar->SetRange(0, 28, 0);
  RightRow = 0;
  Visible = 1;
  Enabled = 1;
  Open();
}

Tsov_PetLifeSkillForm::~Tsov_PetLifeSkillForm() {
  DropFriendPop();
  if (qe_PetLifeSkillForm == this) qe_PetLifeSkillForm = nullptr;
}

void Tsov_PetLifeSkillForm::Empty() {
  EmptyItemGrid(Goods);
  EmptyItemGrid(PetItems);
  EmptyItemGrid(Chosen);
  PetItemCount = ChosenCount = PetLoad = 0;
  MoneyLeft = MoneySum = 0;
}

void Tsov_PetLifeSkillForm::Open() {
  Empty();
  const Tzu_Pet* pet = OwnPet();
  Mode = 0;
  for (int m = 0; m < 6; ++m) {
    const size_t k = static_cast<size_t>(kLifePetIndex[static_cast<size_t>(m)]);
    Learned[static_cast<size_t>(m)] = pet && pet->SkillExp[k] > 0 ? 1 : 0;
  }
  for (int m = 0; m < 6 && pet; ++m)
    if (pet->Errands[static_cast<size_t>(kLifePetIndex[static_cast<size_t>(m)])]) {
      Mode = m;
      break;
    }
  PrepareMode();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void Tsov_PetLifeSkillForm::PreviousMode() {
  Mode = Mode == 0 ? 5 : Mode - 1;
  ClearChoice();
  ResetLeftScroll();
  PrepareMode();
}

void Tsov_PetLifeSkillForm::NextMode() {
  Mode = Mode == 5 ? 0 : Mode + 1;
  ClearChoice();
  ResetLeftScroll();
  PrepareMode();
}

void Tsov_PetLifeSkillForm::ClearChoice() {
  Empty();
  if (NameEditor) NameEditor->Clear();
}

void Tsov_PetLifeSkillForm::ResetLeftScroll() {
  LeftRow = 0;
  if (LeftBar) LeftBar->SetMax(Mode == 0 ? 74 : Mode == 5 ? 1 : 28);
}

void Tsov_PetLifeSkillForm::DropFriendPop() {
  if (!FriendPop) return;
  if (qe_MenuHandler) {
    if (qe_MenuHandler->PopForm == FriendPop) qe_MenuHandler->SetPopForm(nullptr);
    qe_MenuHandler->RemoveWindow(FriendPop);
  }
  delete FriendPop;
  FriendPop = nullptr;
}

void Tsov_PetLifeSkillForm::Release() {
  Empty();
  if (qe_PetLifeSkillForm == this) DropGlobalWindowLater(qe_PetLifeSkillForm);
  else DropWindowLater(this);
}

void Tsov_PetLifeSkillForm::Close() {
  Learned.fill(0);
  if (Tzu_Pet* pet = OwnPet()) pet->Errands.fill(0);
  Release();
}

void Tsov_PetLifeSkillForm::Cancel() {
  DropFriendPop();
  Close();
}

void Tsov_PetLifeSkillForm::ShowFriends() {
  DropFriendPop();
  FriendPop = new Tmef_SearchFriPop();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(FriendPop);
  FriendPop->SetItemCount(static_cast<int>(FriendPop->Friends.size()));
  FriendPop->ShowAt(405, 100);
}

void Tsov_PetLifeSkillForm::PickFriend(int index) {
  if (!qe_GameSet || index < 0 || index >= static_cast<int>(qe_GameSet->FriendNames.size()) || !NameEditor) return;
  const std::string& name = qe_GameSet->FriendNames[static_cast<size_t>(index)];
  NameEditor->SetText(IsSimplifiedMode(false) ? Big5ToGb(name) : name);
}

void Tsov_PetLifeSkillForm::PrepareMode() {
  LifeShow(FriendButton, false);
  if (!Learned[static_cast<size_t>(Mode)]) return;
  switch (Mode) {
    case 0:
      FillGoods();
      LoadPetItems();
      LifeShow(NameEditor, false);
      MoneySum = 0;
      break;
    case 1: LoadPetItems(); LifeShow(NameEditor, false); break;
    case 2:
    case 3:
      LoadPetItems();
      GameNotice("提醒！请确认宠物身上有足够的金额于钱庄 寄放&修复", 2);
      LifeShow(NameEditor, false);
      break;
    default:
      if (Mode == 4) LoadPetItems();
      LifeShow(NameEditor, true);
      LifeShow(FriendButton, true);
      if (qe_MenuHandler && NameEditor) qe_MenuHandler->SetFocus(NameEditor);
      break;
  }
}

void Tsov_PetLifeSkillForm::LoadPetItems() {
  const TPetBag& bag = PetBag();
  PetItemCount = 0;
  PetLoad = 0;
  for (int i = 0; i < kItemRows * 3 && i < TPetBag::kListCells; ++i) {
    const TPetBagCell& c = bag.List[i];
    Rzu_ItemType& cell = PetItems[static_cast<size_t>(i / 3)][static_cast<size_t>(i % 3)];
    cell = Rzu_ItemType{};
    if (c.Code == 0) continue;
    const ItemRecord& r = ItemRecordOfCode(c.Code);
    cell = Rzu_ItemType{c.Code, c.Amount, c.Variant, r.Price, r.Name};
    ++PetItemCount;
    PetLoad += r.Weight;
  }
  MoneyLeft = qe_Role ? qe_Role->GetPetMoney() : 0;
}

void Tsov_PetLifeSkillForm::FillGoods() {
  EmptyItemGrid(Goods);
  size_t next = 0;  // rows 0..78 whole, row 79 only its first column
  constexpr size_t kMostGoods = (kGoodsRows - 1) * 3 + 1;
  for (uint16_t i = 1; i <= ItemCount && i < ItemTable.size() && next < kMostGoods; ++i) {
    const ItemRecord& r = ItemTable[i];
    if (!IsErrandGood(r.Code) || (r.Restriction != 1 && r.Restriction != 2)) continue;
    Goods[next / 3][next % 3] = Rzu_ItemType{r.Code, 0, r.FullDurability, r.Price, r.Name};
    ++next;
  }
}

const Rzu_ItemType* Tsov_PetLifeSkillForm::ItemOfCell(int gridKind, int column, int row) const {
  if (Mode == 5 || column < 0 || column > 2 || row < 0) return nullptr;
  const size_t c = static_cast<size_t>(column);
  if (gridKind == 1) {
    const int r = row + RightRow;
    return r < kItemRows ? &Chosen[static_cast<size_t>(r)][c] : nullptr;
  }
  const int r = row + LeftRow;
  if (Mode == 0) return r < kGoodsRows ? &Goods[static_cast<size_t>(r)][c] : nullptr;
  return r < kItemRows ? &PetItems[static_cast<size_t>(r)][c] : nullptr;
}

void Tsov_PetLifeSkillForm::CellPressed(int gridKind, int column, int row) {
  auto* cell = const_cast<Rzu_ItemType*>(ItemOfCell(gridKind, column, row));
  if (!cell || cell->Code == 0) return;
  const int32_t weight = LifeWeight(cell->Code);
  const bool left = gridKind == 0;
  if (Mode == 0 && left) {
    const int32_t price = BuyPrice(cell->Price);
    if (ChosenCount >= kMostChosen) return GameNotice("已超过物品上限", 2);
    if (MoneyLeft == 0 || static_cast<int64_t>(MoneyLeft) - price < 0) return GameNotice("宠物身上无足够的金额", 2);
    const int32_t most = qe_Role ? qe_Role->GetPetLoadLimit() : 0;
    if (most < PetLoad + weight) return GameNotice("欲购买物已超过宠物负重", 2);
    Rzu_ItemType* to = FirstEmptyCell(Chosen);
    if (!to) return;
    PetLoad += weight;
    MoneyLeft -= price;
    MoneySum += price;
    ++ChosenCount;
    *to = *cell;
    return;
  }
  if (Mode == 0) {
    if (ChosenCount < 1 || MoneySum == 0) return GameNotice("您未点选欲购买物", 2);
    const int32_t price = BuyPrice(cell->Price);
    PetLoad -= weight;
    MoneyLeft += price;
    MoneySum -= price;
    ChosenCount = std::max(0, ChosenCount - 1);
    *cell = Rzu_ItemType{};
    return;
  }
  if (Mode == 5) return;
  if (left) {
    if (Mode == 1) {
      if (!LifeSellable(cell->Code)) return GameNotice("此物品不能贩卖", 2);
      const int32_t price = SalePrice(cell->Price);
      if (static_cast<int64_t>(MoneyLeft) + MoneySum + price > kPetMoneyCap)
        return GameNotice("宠物金额上限已满,请先提领出宠物身上金额", 2);
      MoneySum += price;
    }
    Rzu_ItemType* to = FirstEmptyCell(Chosen);
    if (!to) return;
    PetLoad -= weight;
    ++ChosenCount;
    *to = std::move(*cell);
    *cell = Rzu_ItemType{};
    PetItemCount = std::max(0, PetItemCount - 1);
    return;
  }
  if (PetItemCount >= kMostChosen) return;
  Rzu_ItemType* to = FirstEmptyCell(PetItems);
  if (!to) return;
  if (Mode == 1) MoneySum -= SalePrice(cell->Price);
  PetLoad += weight;
  ChosenCount = std::max(0, ChosenCount - 1);
  ++PetItemCount;
  *to = std::move(*cell);
  *cell = Rzu_ItemType{};
}

std::string Tsov_PetLifeSkillForm::ItemText() const {
  std::string text;
  for (const auto& row : Chosen)
    for (const Rzu_ItemType& c : row) {
      if (c.Code == 0) continue;
      const uint16_t amount = Mode == 0 ? 0 : c.Amount;
      text += {static_cast<char>(c.Code & 0xFF), static_cast<char>(c.Code >> 8), static_cast<char>(amount & 0xFF),
               static_cast<char>(amount >> 8), static_cast<char>(c.Variant)};
    }
  return text;
}

void Tsov_PetLifeSkillForm::Send() {
  const std::string items = Mode <= 4 ? ItemText() : std::string();
  bool sent = false;
  if (Mode >= 4) {
    const std::string name = NameEditor ? NameEditor->RawText : std::string();
    const int32_t index = !name.empty() && qe_PlayerManager ? qe_PlayerManager->IndexOfName(name) : -1;
    const Tqe_Player* friendPlayer = index >= 0 && qe_PlayerManager ? qe_PlayerManager->GetPlayer(index) : nullptr;
    if (!friendPlayer) {
      GameNotice(kLifeBadFriend, 2);
      if (NameEditor) NameEditor->Clear();
      return;
    }
    if (Mode == 4 && items.empty()) return GameNotice("你没点选物品", 2);
    if (qe_MsgSender) qe_MsgSender->SendKind971E(kLifeRequestCode[static_cast<size_t>(Mode)], static_cast<uint32_t>(friendPlayer->id), items);
    sent = true;
  } else if (!items.empty()) {
    if (qe_MsgSender) qe_MsgSender->SendKind971E(kLifeRequestCode[static_cast<size_t>(Mode)], 0, items);
    sent = true;
  }
  // The errand request (`SendPetErrand`: kind 0x97, sub-code 0x1E) is built by SendKind971E; the
  // pet-load limit (`GetPetMaxLoad`) is the role's GetPetLoadLimit.
  if (sent) {
    PetAwayStartTime() = CurrentTimeMs;
    if (Tzu_Pet* pet = OwnPet()) {
      pet->Errands[static_cast<size_t>(kLifePetIndex[static_cast<size_t>(Mode)])] = 1;
      pet->ElapsedAway = 0;
    }
    GameNotice(kLifeSentNotices[Mode], 2);
  }
  DropFriendPop();
  Release();
}

void Tsov_PetLifeSkillForm::Paint() {
  UiDrawPicture(BackPicture, Left, Top, true);
  const int t = IsSimplifiedMode(false) ? 22 : 0;
  UiDrawPicturePart(TitlePicture, 364, 120, plat::Rect{22 * Mode, t, 22 * Mode + 22, t + 22}, true);
  if (!qe_Role || !qe_Role->SelectedPet()) return;
  // "宠" and a blank, then the pet's name, together at most 13 bytes.
  LifeText(248, 372, 0x001F, CutGbkText("宠 " + qe_Role->GetPetName(), 13) + " " + kLifeModeTexts[Mode]);
  if (!Learned[static_cast<size_t>(Mode)]) {
    LifeText(318, 52, 0xF800, "<<尚未学会>>", 1);
    return;
  }
  switch (Mode) {
    case 0:
      LifeText(202, 81, 0xF81F, "宠物:" + std::to_string(MoneyLeft) + " 两");
      LifeText(438, 81, 0x001F, "所需:" + std::to_string(MoneySum));
      break;
    case 1:
      LifeText(210, 81, 0xF81F, "宠物装备:");
      LifeText(438, 81, 0x001F, "所得:" + std::to_string(MoneySum));
      break;
    case 2:
    case 3: LifeText(210, 81, 0xF81F, "宠物装备:"); break;
    case 4:
      UiDrawPicture(FramePicture, 400, 71, true);
      LifeText(210, 81, 0xF81F, "宠物装备:");
      LifeText(400, 53, 0xF81F, "<<请输入朋友姓名>>");
      break;
    default:
      LifeText(400, 53, 0xF81F, "<<请输入朋友姓名>>");
      UiDrawPicture(FramePicture, 400, 71, true);
      break;
  }
}

void Tsov_PetLifeSkillForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (Tzu_Pet* pet = OwnPet()) {
    bool kept = false;
    for (int m = 0; m < 6; ++m) {
      uint8_t& flag = pet->Errands[static_cast<size_t>(kLifePetIndex[static_cast<size_t>(m)])];
      if (flag && !kept) kept = true;
      else flag = 0;
    }
  }
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
  ResetLeftScroll();
  if (LeftBar) LeftRow = LeftBar->Position;
}

void OpenPetLifeSkillForm() {
  if (!qe_PetLifeSkillForm) {
    qe_PetLifeSkillForm = new Tsov_PetLifeSkillForm();
    if (qe_MenuHandler) {
      qe_MenuHandler->AddWindow(qe_PetLifeSkillForm);
      qe_MenuHandler->SetWindowVisible(qe_PetLifeSkillForm, true);
    }
  }
  const Tzu_Pet* pet = OwnPet();
  if (!pet || (!pet->Errands[4] && !pet->Errands[5])) LifeShow(qe_PetLifeSkillForm->FriendButton, false);
}

void FreePetLifeSkillForm() {
  if (qe_PetLifeSkillForm) DropGlobalWindow(qe_PetLifeSkillForm);
}
