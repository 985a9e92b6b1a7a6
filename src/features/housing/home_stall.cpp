#include "features/housing/home_stall.h"

#include <algorithm>
#include <bitset>

#include "core/qe_msgbody.h"
#include "features/housing/mef_home_att.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/mef_home_dialogs.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

Tmef_ChandleryForm* qe_HomeChandleryForm = nullptr;
Tmef_Chandlery_BuyerForm* qe_HomeChandleryBuyerForm = nullptr;
Tmef_RegraterForm* qe_HomeRegraterForm = nullptr;
Tmef_InPutQForm* qe_HomeInPutQForm = nullptr;

namespace {

constexpr uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kRed = 0xF800, kTitleBlue = 0x001F, kMoneyColour = 0x0015;

void SendStall(const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x9E, body);
}

const char* StallPic(const char* plain, const char* simplified) {
  return IsSimplifiedMode(false) ? simplified : plain;
}

// Text at a point of a window: transparent, or on a back colour when `back` is not 0.
void StallText(const Tqe_Form& f, int font, int x, int y, const std::string& s, uint16_t colour, int wrap = 400,
               uint16_t back = 0) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  const int lineHeight = font == 2 ? 24 : 16;
  UiText().DrawText(view, font, f.Left + x, f.Top + y, back == 0, s, lineHeight, wrap, back, colour, 0);
}

void StallIcon(int x, int y, int code, int amount) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels && code != 0) UiItems().DrawIcon(view, x, y, code, amount, true);
}

template <class W>
W& StallWindow(W*& global) {
  if (!global) {
    global = new W();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(global);
  }
  return *global;
}

std::string ItemName(uint16_t code, int32_t* price = nullptr, uint8_t* durability = nullptr) {
  uint16_t index = 0;
  const ItemRecord& r = ItemRecordOfCode(code, index);
  if (price) *price = index != 0 ? r.Price : 0;
  if (durability) *durability = index != 0 ? r.FullDurability : 0;
  return index != 0 ? r.Name : std::string();
}

int64_t RoleMoney() { return qe_Role ? static_cast<int64_t>(qe_Role->money) : 0; }

// The row of a page under a screen point: rows at top + 27 i, x from..to, 16 high.
int PageRowAt(const Tqe_Form& f, int visible, int top, int from, int to, int x, int y) {
  for (int i = 0; i < visible; ++i) {
    const int ry = f.Top + top + 27 * i;
    if (x >= f.Left + from && x <= f.Left + to && y >= ry && y <= ry + 16) return i;
  }
  return -1;
}

// The 12 icons of two columns and six rows at (left + 40 c, top + 40 r): place 2 r + c under a screen point.
int IconPlaceAt(const Tqe_Form& f, int left, int top, int x, int y) {
  for (int n = 0; n < 12; ++n) {
    const int ix = f.Left + left + 40 * (n % 2), iy = f.Top + top + 40 * (n / 2);
    if (x >= ix && x < ix + 36 && y >= iy && y < iy + 36) return n;
  }
  return -1;
}

// ---- the buying stall's catalogue: the item-code ranges of items that may be wanted

constexpr std::pair<int, int> kRegraterCodes[] = {
    {11001, 11126}, {12001, 12121}, {13001, 13033}, {13035, 13058}, {13061, 13061}, {14001, 14049}, {15001, 15072},
    {16001, 16033}, {18001, 18022}, {18024, 18047}, {18049, 18055}, {20001, 20028}, {20030, 20044}, {20046, 20046},
    {22001, 22019}, {22021, 22028}, {22030, 22031}, {22033, 22051}, {22053, 22053}, {23001, 23030}, {24001, 24017},
    {24019, 24024}, {25001, 25026}, {25028, 25041}, {25043, 25043}, {26001, 26034}, {26036, 26059}, {26061, 26061},
    {27001, 27058}, {27068, 27078}, {27080, 27113}, {27115, 27122}, {28001, 28041}, {28043, 28051}, {28053, 28143},
    {29001, 29016}, {30001, 34006}, {35052, 35053}, {37001, 37012}, {38001, 38004}, {38101, 38105}, {40295, 40306},
    {40331, 40333}, {40478, 40481}, {40497, 40499}, {40515, 40515}, {40788, 40797}, {40805, 40813}, {40822, 40826},
    {40917, 40917}, {42001, 42020}, {43001, 43020}, {44001, 44356}, {45001, 45017}, {46001, 46012}, {48004, 48009},
    {52001, 52019}, {54001, 54010}, {54012, 54012}, {54014, 54017}, {55001, 55048}, {55601, 55605}, {55701, 55717}};

// The byte position of the first single-byte character c of a GBK text (never a trail byte); npos when none.
size_t FindGbkChar(const std::string& text, char c) {
  for (size_t i = 0; i < text.size();) {
    if (text[i] == c) return i;
    i += (static_cast<uint8_t>(text[i]) >= 0x81 && i + 1 < text.size()) ? 2 : 1;
  }
  return std::string::npos;
}

}  // namespace

int32_t StallVisibleRows(int32_t first, int32_t count) { return first + kStallPage > count ? count : kStallPage; }

int32_t StallThumbTop(int32_t first, int32_t count, int32_t top, int32_t bottom) {
  if (count <= kStallPage) return top;
  return top + (bottom - top) * std::clamp(first, 0, count - kStallPage) / (count - kStallPage);
}

int32_t StallFirstOfThumb(int32_t thumbTop, int32_t count, int32_t top, int32_t bottom) {
  if (count <= kStallPage) return 0;
  return (count - kStallPage) * (std::clamp(thumbTop, top, bottom) - top) / (bottom - top);
}

void TStallListForm::AddThumb(int x, int top, int bottom) {
  thumbTop_ = top;
  thumbBottom_ = bottom;
  Thumb = PlacePictured(new Tqe_ScrollButton(this), x, top, 10, 10, "scr003");
  Thumb->Axis = 1;
  Thumb->SetMinPos(top);
  Thumb->SetMaxPos(bottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void TStallListForm::ShowRows(int32_t count) {
  RowCount = count;
  VisibleCount = StallVisibleRows(FirstVisible, RowCount);
  PlaceThumb();
}

void TStallListForm::ScrollUp() {
  if (FirstVisible >= 1) --FirstVisible, PlaceThumb();
}

void TStallListForm::ScrollDown() {
  if (FirstVisible < RowCount - kStallPage) ++FirstVisible, PlaceThumb();
}

void TStallListForm::ThumbMoved() {
  if (RowCount > kStallPage) FirstVisible = StallFirstOfThumb(Thumb->Top, RowCount, thumbTop_, thumbBottom_);
}

void TStallListForm::PlaceThumb() { Thumb->Top = StallThumbTop(FirstVisible, RowCount, thumbTop_, thumbBottom_); }

void RefreshBagTabRanges(std::array<int32_t, 4>& scroll, std::array<int32_t, 4>& max, Tqe_ScrollBar& bar, int tab) {
  for (size_t k = 0; k < 4; ++k) {
    const int32_t n = qe_Role ? qe_Role->listCount[k] : 0;
    max[k] = std::max((n + 4) / 5 - 1, 0);
    scroll[k] = std::clamp(scroll[k], 0, max[k]);
  }
  const size_t t = static_cast<size_t>(std::clamp(tab, 1, 4) - 1);
  bar.SetRange(0, max[t], scroll[t]);
}

int BagTabEntry(const std::array<int32_t, 4>& scroll, int tab, int column, int row) {
  const int entry = (scroll[static_cast<size_t>(std::clamp(tab, 1, 4) - 1)] + row) * 5 + column;
  return entry >= 0 && entry < Tqe_Role::kListSize ? entry : -1;
}

bool IsStallMaster() {
  const Tmef_homeHandle& h = HomeHandle();
  const int32_t own = Tmef_homeHandle::OwnCharacterId();
  if (own == 0) return false;
  return static_cast<uint32_t>(own) == h.TenantId || (h.TenantId == 0 && static_cast<uint32_t>(own) == h.OwnerId);
}

bool IsRegraterItemCode(int code) {
  // One bit per item code, set from the ranges once: the catalogue tests every record of the item table.
  static const std::bitset<65536> codes = [] {
    std::bitset<65536> b;
    for (const auto& [low, high] : kRegraterCodes)
      for (int c = std::max(low, 0); c <= std::min(high, 65535); ++c) b.set(static_cast<size_t>(c));
    return b;
  }();
  return code >= 0 && code <= 65535 && codes.test(static_cast<size_t>(code));
}

std::string RegraterCatalogueName(const std::string& itemName) {
  std::string name = itemName;
  if (const size_t paren = FindGbkChar(itemName, ')'); paren != std::string::npos) {
    name = itemName.substr(paren + 1);
  } else if (const size_t bar = FindGbkChar(itemName, '_'); bar != std::string::npos) {
    // The byte after the "_" is skipped too; a cut inside a double-byte character is not kept.
    name = bar + 2 <= itemName.size() ? itemName.substr(bar + 2) : std::string();
  }
  return CutGbkText(name, 12);
}

// ================================================================ the master's window

Tmef_ItemImage::Tmef_ItemImage(Tqe_GrBasic* parent, int column, int row) : Tqe_GrBasic(parent), Column(column), Row(row) {
  SetBounds(84 + 40 * column, 111 + 40 * row, 36, 36);
  Visible = 1;
  Enabled = 1;
}

namespace {
const Tqe_BagEntry* BagEntryOf(const Tmef_ItemImage& icon) {
  const auto* form = dynamic_cast<const Tmef_ChandleryForm*>(icon.Parent);
  if (!form || !qe_Role) return nullptr;
  const int entry = form->BagEntryOfIcon(icon.Column, icon.Row);
  if (entry < 0) return nullptr;
  const Tqe_BagEntry& e = qe_Role->Entry(form->SelectedTab(), entry);
  return e.itemCode != 0 && qe_Role->IsBagEntryMovable(form->SelectedTab(), entry) ? &e : nullptr;
}
}  // namespace

void Tmef_ItemImage::Paint() {
  if (const Tqe_BagEntry* e = BagEntryOf(*this)) {
    const plat::Rect r = ScreenRect();
    StallIcon(r.left, r.top, e->Code(), e->amount);
  }
}

void Tmef_ItemImage::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  if (Hovering && CurrentTimeMs - HoverStart > 400) {
    Hovering = 0;
    if (const Tqe_BagEntry* e = BagEntryOf(*this)) {
      const plat::Rect r = ScreenRect();
      ShowItemTooltip(e->Code(), e->amount, e->durability, r.left, r.top, -1);
    }
  }
}

void Tmef_ItemImage::MouseEnter(int, int) {
  if (!Hovering) {
    HoverStart = CurrentTimeMs;
    Hovering = 1;
  }
}

void Tmef_ItemImage::MouseLeave(int, int) {
  Hovering = 0;
  HideItemTooltip();
}

void Tmef_ItemImage::MouseDown(uint8_t, int, int) {
  Tmef_homeHandle& h = HomeHandle();
  if (h.StallOpen == 0) return HomeNotice("你不是贩卖摊主人 无法点选此栏位");
  Hovering = 0;
  const Tqe_BagEntry* e = BagEntryOf(*this);
  // An empty place has nothing to sell: no price dialog.
  if (!e) return;
  h.SellItemCode = e->itemCode;
  h.SellAmount = e->amount;
  h.SellVariant = e->durability;
  h.InputMode = 5;
  OpenHomeInputDialog();
}

Tmef_ChandleryForm::Tmef_ChandleryForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("home11");
  Tag = 1;
  static const char* const kTabs[4][2] = {
      {"tab001", "tab001s"}, {"tab002", "tab002s"}, {"tab003", "tab003s"}, {"tab004", "tab004s"}};
  for (int k = 0; k < 4; ++k) {
    Tabs[static_cast<size_t>(k)] =
        PlacePictured(new Tqe_TabButton(this), 31 + 50 * (k + 1), 85, 56, 20, StallPic(kTabs[k][0], kTabs[k][1]));
    Tabs[static_cast<size_t>(k)]->Tag = k + 1;
    Tabs[static_cast<size_t>(k)]->OnClick = [this, k] { SelectTab(k + 1); };
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) BagIcons[static_cast<size_t>(r * 5 + c)] = new Tmef_ItemImage(this, c, r);
  BagBar = new Tqe_ScrollBar(this);
  BagBar->SetBounds(285, 101, 26, 166);
  BagBar->UpPicture = UiPictures().IndexOfPicture("scr001");
  BagBar->DownPicture = UiPictures().IndexOfPicture("scr002");
  BagBar->ThumbPicture = UiPictures().IndexOfPicture("scr003");
  BagBar->Visible = 1;
  BagBar->Enabled = 1;
  BagBar->OnChange = [this] { BagScrolled(); };
  PlaceButton(this, 573, 43, 16, 16, "cls002", [this] { Close(); });
  PlaceButton(this, 569, 85, 16, 20, "pad002", [this] { ScrollUp(); });
  PlaceButton(this, 569, 333, 16, 20, "pad003", [this] { ScrollDown(); });
  AddThumb(564, kThumbTop, kThumbBottom);
  SelectTab(1);
  Visible = 0;
  Enabled = 1;
}

Tmef_ChandleryForm::~Tmef_ChandleryForm() {
  if (qe_HomeChandleryForm == this) qe_HomeChandleryForm = nullptr;
}

int Tmef_ChandleryForm::BagEntryOfIcon(int column, int row) const {
  return BagTabEntry(TabScroll, SelectedTab(), column, row);
}

void Tmef_ChandleryForm::AddRow(const std::string& name, int16_t itemCode, uint16_t amount, uint8_t variant,
                                int32_t tablePrice, int32_t price) {
  Tmef_homeHandle& h = HomeHandle();
  for (StallRow& row : Rows) {
    if (row.Used == 1) continue;
    ++h.StallRowCount;
    row = StallRow{{CutGbkText(name, 10), itemCode, amount, variant, tablePrice, price, h.StallRowCount}, 1, 0};
    return;
  }
  // A full stall takes nothing more (the price dialog refuses a 31st row before it is sent).
  WriteWarningLog("selling stall: a 31st goods row dropped");
}

void Tmef_ChandleryForm::Open() {
  ShowRows(HomeHandle().StallRowCount);
  RefreshBagRanges();
  ShowModalWindow(this);
  HomeHandle().StallOpen = 1;
}

void Tmef_ChandleryForm::Close() {
  HomeHandle().StallOpen = 0;
  DropGlobalWindowLater(qe_HomeChandleryForm);
  SendStall(std::string(1, '\x1C'));
}

void Tmef_ChandleryForm::RefreshBagRanges() { RefreshBagTabRanges(TabScroll, TabMax, *BagBar, SelectedTab()); }

void Tmef_ChandleryForm::SelectTab(int tab) {
  Tag = std::clamp(tab, 1, 4);
  for (Tqe_TabButton* b : Tabs) b->SetSelected(b->Tag == Tag);
  RefreshBagRanges();
}

void Tmef_ChandleryForm::BagScrolled() {
  TabScroll[static_cast<size_t>(std::clamp(SelectedTab(), 1, 4) - 1)] = std::max(0, BagBar->Position);
}

int Tmef_ChandleryForm::RowAt(int x, int y) const { return PageRowAt(*this, VisibleCount, 87, 395, 500, x, y); }

void Tmef_ChandleryForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("home20"), Left + 500, Top + 82, true);
}

void Tmef_ChandleryForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  StallText(*this, 2, 256, 20, "贩卖摊", kTitleBlue, 224);
  StallText(*this, 0, 350, 62, "项目", kYellow);
  StallText(*this, 0, 410, 62, "品    名", kYellow);
  StallText(*this, 0, 498, 62, "金额", kYellow);
  if (HomeHandle().InputMode == 5) {
    const int hover = RowAt(manager.MouseX, manager.MouseY);
    for (int i = 0; i < VisibleCount; ++i) {
      const size_t n = static_cast<size_t>(FirstVisible + i);
      if (n >= Rows.size()) break;
      const StallRow& r = Rows[n];
      const int y = 87 + 27 * i;
      StallText(*this, 0, 350, y, std::to_string(n + 1), kWhite);
      const bool hot = i == hover;
      StallText(*this, 0, 395, y, r.Name, hot ? kYellow : kWhite, 400, hot ? kRed : 0);
      StallText(*this, 0, 498, y, std::to_string(r.Price), hot ? kYellow : kWhite, 400, hot ? kRed : 0);
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tmef_ChandleryForm::MouseDown(uint8_t, int x, int y) {
  Tmef_homeHandle& h = HomeHandle();
  h.ConfirmMode = 5;
  const int i = RowAt(x, y);
  if (i < 0 || FirstVisible + i >= kStallRows) return;
  ChosenRow = FirstVisible + i;
  const StallRow& r = Rows[static_cast<size_t>(ChosenRow)];
  h.ChosenRowName = r.Name;
  h.SellItemCode = r.ItemCode;
  h.ChosenRowPlusOne = static_cast<uint8_t>(ChosenRow + 1);
  OpenHomeConfirmDialog();
}

// ================================================================ the visitor's window

Tmef_Chandlery_BuyerForm::Tmef_Chandlery_BuyerForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("home12");
  PlaceButton(this, 515, 36, 16, 16, "cls002", [this] { Close(); });
  PlaceButton(this, 339, 359, 76, 30, "pad015", [this] { Buy(); });
  PlaceButton(this, 451, 359, 76, 30, "pad016", [this] { Cancel(); });
  PlaceButton(this, 318, 71, 16, 20, "pad002", [this] { ScrollUp(); });
  PlaceButton(this, 318, 317, 16, 20, "pad003", [this] { ScrollDown(); });
  AddThumb(312, kThumbTop, kThumbBottom);
  Thumb->Top = 93;
  Tmef_homeHandle& h = HomeHandle();
  h.IconMode = 3;
  h.IconsLive = 1;
  Visible = 0;
  Enabled = 1;
}

Tmef_Chandlery_BuyerForm::~Tmef_Chandlery_BuyerForm() {
  if (qe_HomeChandleryBuyerForm == this) qe_HomeChandleryBuyerForm = nullptr;
}

void Tmef_Chandlery_BuyerForm::Open() {
  // The master's window object is made (never shown): the row-removed answer writes into it.
  if (!qe_HomeChandleryForm) qe_HomeChandleryForm = new Tmef_ChandleryForm();
  ShowRows(HomeHandle().StallRowCount);
  ShowModalWindow(this);
}

void Tmef_Chandlery_BuyerForm::Buy() {
  if (BasketCount == 0) return;
  plat::ByteWriter w;
  w.U8(0x17);
  for (int n = 0; n < BasketCount; ++n) {
    const StallBasketEntry& e = Basket[static_cast<size_t>(n)];
    w.U8(e.Sequence).U16(static_cast<uint16_t>(e.ItemCode)).U16(e.Amount).U8(e.Variant);
  }
  SendStall(w.Take());
  // The basket is emptied, count included: a second press before the answer sends nothing.
  Basket = {};
  BasketCount = 0;
}

void Tmef_Chandlery_BuyerForm::Cancel() {
  HomeHandle().IconMode = 1;
  DropGlobalWindowLater(qe_HomeChandleryBuyerForm);
  SendStall(std::string(1, '\x1C'));
}

void Tmef_Chandlery_BuyerForm::Close() {
  HomeHandle().IconMode = 1;
  DropGlobalWindowLater(qe_HomeChandleryBuyerForm);
  if (qe_HomeChandleryForm && !qe_HomeChandleryForm->Visible) DropGlobalWindow(qe_HomeChandleryForm);
  SendStall(std::string(1, '\x1C'));
}

int Tmef_Chandlery_BuyerForm::RowAt(int x, int y) const { return PageRowAt(*this, VisibleCount, 79, 135, 224, x, y); }

int Tmef_Chandlery_BuyerForm::BasketAt(int x, int y) const { return IconPlaceAt(*this, 448, 108, x, y); }

void Tmef_Chandlery_BuyerForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("home19"), Left + 330, Top + 59, true);
  UiDrawPicture(UiPictures().IndexOfPicture("home20"), Left + 248, Top + 66, true);
}

void Tmef_Chandlery_BuyerForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  StallText(*this, 2, 256, 20, "贩卖摊", kTitleBlue, 224);
  StallText(*this, 0, 90, 50, "项目", kYellow);
  StallText(*this, 0, 158, 50, "品    名", kYellow);
  StallText(*this, 0, 248, 50, "金额", kYellow);
  StallText(*this, 0, 98, 362, "身上金额", kMoneyColour);
  StallText(*this, 0, 178, 362, std::to_string(RoleMoney()), kMoneyColour);
  StallText(*this, 0, 354, 79, "购买金额", kMoneyColour);
  StallText(*this, 0, 434, 79, std::to_string(Total), kMoneyColour);
  const int hover = RowAt(manager.MouseX, manager.MouseY);
  for (int i = 0; i < VisibleCount; ++i) {
    const int n = FirstVisible + i;
    if (n >= kStallRows) break;
    const StallRow& r = Rows[static_cast<size_t>(n)];
    const int y = 79 + 27 * i;
    const bool hot = i == hover, marked = r.Picked == 1 || n == ChosenRow;
    StallText(*this, 0, 92, y, std::to_string(n + 1), kWhite);
    StallText(*this, 0, 135, y, r.Name, hot || marked ? kYellow : kWhite, 400, hot ? kRed : 0);
    StallText(*this, 0, 243, y, std::to_string(r.Price), hot ? kYellow : kWhite, 400, hot ? kRed : 0);
  }
  for (int n = 0; n < kStallBasket; ++n) {
    const StallBasketEntry& e = Basket[static_cast<size_t>(n)];
    StallIcon(Left + 448 + 40 * (n % 2), Top + 108 + 40 * (n / 2), e.ItemCode, e.Amount);
  }
  if (const int n = BasketAt(manager.MouseX, manager.MouseY); n >= 0 && Basket[static_cast<size_t>(n)].ItemCode != 0) {
    const StallBasketEntry& e = Basket[static_cast<size_t>(n)];
    ShowItemTooltip(e.ItemCode, e.Amount, e.Variant, Left + 448 + 40 * (n % 2), Top + 108 + 40 * (n / 2), e.Price);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tmef_Chandlery_BuyerForm::MouseDown(uint8_t, int x, int y) {
  if (static_cast<uint32_t>(Tmef_homeHandle::OwnCharacterId()) == HomeHandle().OwnerId)
    return HomeNotice("你是贩卖摊主人 无法点选此栏位");
  const int i = RowAt(x, y);
  if (i < 0 || FirstVisible + i >= kStallRows) return;
  ChosenRow = FirstVisible + i;
  StallRow& row = Rows[static_cast<size_t>(ChosenRow)];
  if (row.Picked == 1 || row.Used != 1) return;
  // A 13th pick is refused before it is marked or counted.
  int picked = 0;
  for (const StallRow& r : Rows) picked += r.Picked == 1;
  if (picked >= kStallBasket) return HomeNotice("你已经超过收购数量");
  const int64_t total = static_cast<int64_t>(Total) + row.Price;
  if (total > RoleMoney() || total > kStallMoneyLimit) return HomeNotice("你的金钱不足或购买金额超过6百万  此物品将不被列入");
  Total = static_cast<int32_t>(total);
  row.Picked = 1;
  Basket = {};
  BasketCount = 0;
  for (const StallRow& r : Rows) {
    if (r.Picked != 1) continue;
    Basket[BasketCount++] = static_cast<const StallBasketEntry&>(r);
  }
}

// ================================================================ the buying stall

Tmef_RegraterForm::Tmef_RegraterForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("home10");
  PlaceButton(this, 463, 36, 16, 16, "cls002", [this] { Close(); });
  PlaceButton(this, 356, 83, 16, 20, "pad002", [this] { PageUp(); });
  PlaceButton(this, 356, 329, 16, 20, "pad003", [this] { PageDown(); });
  AddThumb(351, kThumbTop, kThumbBottom);
  CreateWantedIcons();
  Clear();
  Visible = 0;
  Enabled = 1;
}

// The 12 wanted icons, two columns of six: each shows its wanted record, its tooltip after a rest, and takes
// the clicks that sell to the stall or take the item off the list.
void Tmef_RegraterForm::CreateWantedIcons() {
  for (int r = 0; r < kStallWanted / 2; ++r)
    for (int c = 0; c < 2; ++c) {
      auto* icon = new Tmef_FurnitureItemImage(this, c, r);
      icon->SetBounds(403 + 40 * c, 88 + 40 * r, 36, 36);
    }
  Tmef_homeHandle& h = HomeHandle();
  h.IconMode = 2;
  h.IconsLive = 1;
}

Tmef_RegraterForm::~Tmef_RegraterForm() {
  if (qe_HomeRegraterForm == this) qe_HomeRegraterForm = nullptr;
}

void Tmef_RegraterForm::Clear() {
  Catalogue.clear();
  CatalogueCount = 0;
  WantedCount = 0;
}

void Tmef_RegraterForm::AddCatalogueEntry(const std::string& name, int16_t code, int16_t reserved, uint8_t durability,
                                          int32_t price) {
  if (CatalogueCount >= kStallCatalogue) return;
  Rmef_BeRegraterType e;
  e.Name = name;
  e.ItemCode = code;
  e.Reserved = reserved;
  e.Durability = durability;
  e.TablePrice = price;
  Catalogue.push_back(e);
  ++CatalogueCount;
}

void Tmef_RegraterForm::BuildCatalogue() {
  // Built afresh at every opening, so a second wanted list never doubles the catalogue.
  Catalogue.clear();
  CatalogueCount = 0;
  for (uint16_t i = 1; i <= ItemCount && i < kItemSlots && CatalogueCount < kStallCatalogue; ++i) {
    const ItemRecord& r = ItemTable[i];
    if (!IsRegraterItemCode(r.Code) || (r.Restriction != 1 && r.Restriction != 2)) continue;
    AddCatalogueEntry(RegraterCatalogueName(r.Name), static_cast<int16_t>(r.Code), 0, r.FullDurability, r.Price);
  }
  for (BuyingStallWant& w : Wanted) {
    if (w.ItemCode == 0) continue;
    for (Rmef_BeRegraterType& e : Catalogue) {
      if (e.ItemCode == 0) break;
      if (e.ItemCode != w.ItemCode) continue;
      e.Quantity = w.Quantity;
      e.Money = w.Money;
      e.Wanted = 1;
      w.Name = CutGbkText(e.Name, 10);
      w.Reserved = e.Reserved;
      w.Durability = e.Durability;
      w.TablePrice = e.TablePrice;
      break;
    }
  }
  MarkSlots();
}

void Tmef_RegraterForm::MarkSlots() {
  for (const Rmef_BeRegraterType& e : Catalogue) {
    if (e.Wanted != 1) continue;
    for (int j = 0; j < std::min<int>(WantedCount + 1, kStallWanted); ++j) {
      const BuyingStallWant& w = Wanted[static_cast<size_t>(j)];
      if (w.ItemCode != e.ItemCode) continue;
      if (w.Slot >= 1 && w.Slot <= kStallWanted) SlotMarks[w.Slot] = w.Slot;
      break;
    }
  }
}

void Tmef_RegraterForm::Open() {
  BuildCatalogue();
  ShowRows(CatalogueCount);
  ShowModalWindow(this);
}

void Tmef_RegraterForm::Close() {
  HomeHandle().IconMode = 1;
  DropGlobalWindowLater(qe_HomeRegraterForm);
  SendStall(std::string(1, '\x1D'));
}

void Tmef_RegraterForm::PageUp() {
  if (FirstVisible >= 1) FirstVisible = std::max(0, FirstVisible - kStallPage), PlaceThumb();
}

void Tmef_RegraterForm::PageDown() {
  if (FirstVisible < RowCount - kStallPage) FirstVisible += kStallPage, PlaceThumb();
}

int Tmef_RegraterForm::RowAt(int x, int y) const { return PageRowAt(*this, VisibleCount, 87, 134, 224, x, y); }

void Tmef_RegraterForm::ClickWanted(int n, bool right) {
  if (n < 0 || n >= kStallWanted) return;
  const bool master = IsStallMaster();
  if (!right && master) return HomeNotice("你是收购摊主人 无法点选此栏位左键");
  if (right && !master) return HomeNotice("你不是收购摊主人 无法点选此栏位右键");
  Tmef_homeHandle& h = HomeHandle();
  const BuyingStallWant& w = Wanted[static_cast<size_t>(n)];
  h.ConfirmMode = right ? 4 : 3;
  h.WantedEntry = w.Slot;
  h.WantedItemCode = w.ItemCode;
  h.WantedName = w.Name;
  h.WantedQuantity = w.Quantity;
  h.WantedTotal = w.Money;
  if (w.ItemCode != 0) OpenHomeConfirmDialog();
}

void Tmef_RegraterForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("home20"), Left + 288, Top + 79, true);
}

void Tmef_RegraterForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  StallText(*this, 2, 226, 20, "收购摊", kTitleBlue, 224);
  StallText(*this, 0, 90, 62, "项目", kYellow);
  StallText(*this, 0, 150, 62, "品    名", kYellow);
  StallText(*this, 0, 235, 62, "数量", kYellow);
  StallText(*this, 0, 276, 62, "金额", kYellow);
  const int hover = RowAt(manager.MouseX, manager.MouseY);
  for (int i = 0; i < VisibleCount; ++i) {
    const int n = FirstVisible + i;
    if (n >= kStallCatalogue) break;
    static const Rmef_BeRegraterType kEmpty;
    const Rmef_BeRegraterType& e = n < CatalogueCount ? Catalogue[static_cast<size_t>(n)] : kEmpty;
    const int y = 87 + 27 * i;
    const bool hot = i == hover;
    const uint16_t colour = hot || e.Wanted == 1 ? kYellow : kWhite, back = hot ? kRed : 0;
    StallText(*this, 0, 88, y, std::to_string(n + 1), kWhite);
    StallText(*this, 0, 134, y, e.Name, colour, 100, back);
    StallText(*this, 0, 235, y, std::to_string(e.Quantity), hot ? kYellow : kWhite, 400, back);
    StallText(*this, 0, 276, y, std::to_string(e.Money), hot ? kYellow : kWhite, 400, back);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tmef_RegraterForm::MouseDown(uint8_t, int x, int y) {
  if (!IsStallMaster()) return HomeNotice("你不是收购摊主人 无法点选此栏位");
  int wanted = 0;
  for (const Rmef_BeRegraterType& e : Catalogue) wanted += e.Wanted == 1;
  if (wanted >= kStallWanted) return HomeNotice("你已经超过收购数量");
  const int i = RowAt(x, y);
  if (i < 0 || FirstVisible + i >= CatalogueCount) return;
  ChosenRow = FirstVisible + i;
  if (Catalogue[static_cast<size_t>(ChosenRow)].Wanted == 1)
    return HomeNotice("此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选");
  Tmef_InPutQForm& q = StallWindow(qe_HomeInPutQForm);
  q.Open();
}

// ================================================================ the quantity dialog

Tmef_InPutQForm::Tmef_InPutQForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture(StallPic("home13", "home13s"));
  auto editor = [this](int y) {
    auto* e = new Tqe_Editor(this);
    e->SetBounds(15, y, 132, 18);
    e->SetMaxLength(16);
    e->SetFontColor(kYellow);
    e->SetBackColor(0);
    e->Visible = 1;
    e->Enabled = 1;
    return e;
  };
  QuantityEditor = editor(48);
  MoneyEditor = editor(118);
  QuantityEditor->OnEnter = [this](uint16_t&, uint8_t) { if (qe_MenuHandler) qe_MenuHandler->SetFocus(MoneyEditor); };
  QuantityEditor->OnTab = QuantityEditor->OnEnter;
  MoneyEditor->OnTab = [this](uint16_t&, uint8_t) { if (qe_MenuHandler) qe_MenuHandler->SetFocus(QuantityEditor); };
  MoneyEditor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  PlaceButton(this, 25, 150, 48, 20, StallPic("flw002", "flw002s"), [this] { Confirm(); });
  PlaceButton(this, 107, 150, 48, 20, StallPic("flw003", "flw003s"), [this] { Cancel(); });
  Visible = 0;
  Enabled = 1;
}

Tmef_InPutQForm::~Tmef_InPutQForm() {
  if (qe_HomeInPutQForm == this) qe_HomeInPutQForm = nullptr;
}

bool Tmef_InPutQForm::IsDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void Tmef_InPutQForm::Open() { ShowModalWindow(this, QuantityEditor); }

void Tmef_InPutQForm::Cancel() { DropGlobalWindowLater(qe_HomeInPutQForm); }

void Tmef_InPutQForm::Confirm() {
  const std::string q = QuantityEditor->RawText, m = MoneyEditor->RawText;
  // Digits only, each within 0..2,147,483,647.
  if (!IsHomeNumber(q) || !IsHomeNumber(m)) {
    QuantityEditor->Clear();
    MoneyEditor->Clear();
    return HomeNotice("请输入正确数字");
  }
  const int32_t quantity = static_cast<int32_t>(std::stoll(q)), money = static_cast<int32_t>(std::stoll(m));
  if (money > RoleMoney() || quantity > 200 || money > kStallMoneyLimit)
    return HomeNotice("你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败");
  Tmef_RegraterForm* stall = qe_HomeRegraterForm;
  if (!stall || stall->ChosenRow < 0 || stall->ChosenRow >= stall->CatalogueCount) return Cancel();
  int slot = 0;
  for (int s = 1; s <= kStallWanted && slot == 0; ++s)
    if (stall->SlotMarks[static_cast<size_t>(s)] == 0) slot = s;
  // Every slot taken (answers still pending): nothing can be sent.
  if (slot == 0) return Cancel(), HomeNotice("你已经超过收购数量");
  ItemCode = static_cast<uint16_t>(stall->Catalogue[static_cast<size_t>(stall->ChosenRow)].ItemCode);
  Quantity = quantity;
  Money = money;
  stall->SlotMarks[static_cast<size_t>(slot)] = slot;
  SendStall(plat::ByteWriter().U8(0x11).U8(static_cast<uint8_t>(slot)).U16(static_cast<uint16_t>(ItemCode))
                .U16(static_cast<uint16_t>(quantity)).U32(static_cast<uint32_t>(money)).Take());
  Cancel();  // the dialog is gone after this
}

void Tmef_InPutQForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void Tmef_InPutQForm::Update(Tqe_MenuHandler& manager) {
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
}

// ================================================================ the stall messages

namespace {

// The answers are read with the message body reader: a short body or a malformed value ends the message
// before anything changes.
int32_t NonNegativeI32(TMsgBody& in) {
  const int32_t v = in.I32();
  if (v < 0) throw TNetRangeError("malformed negative money, price, amount or id " + std::to_string(v));
  return v;
}

void CheckWantedSlot(uint8_t slot) {
  if (slot < 1 || slot > kStallWanted) throw TNetRangeError("malformed wanted slot " + std::to_string(slot));
}

void SetRoleMoney(int32_t money) {
  if (qe_Role) qe_Role->money = static_cast<uint32_t>(money);
}

// Groups of 9 bytes; a cut group at the end is not read.
bool WantedList(TMsgBody& in) {
  // Checked whole before anything changes: slots 1..12, money not negative.
  while (in.Remaining() >= 9) {
    CheckWantedSlot(in.U8());
    in.Skip(4);
    NonNegativeI32(in);
  }
  Tmef_RegraterForm& w = StallWindow(qe_HomeRegraterForm);
  for (in.Seek(0); in.Remaining() >= 9;) {
    if (w.WantedCount >= kStallWanted) {
      WriteWarningLog("kind 188 sub-code 17: a 13th wanted item dropped");
      break;
    }
    BuyingStallWant& e = w.Wanted[w.WantedCount++];
    e = BuyingStallWant{};
    e.Slot = in.U8();
    e.ItemCode = in.I16();
    e.Quantity = in.U16();
    e.Money = in.I32();
  }
  w.Open();
  return true;
}

bool WantedAdded(TMsgBody& in) {
  in.Need(10);
  const uint8_t result = in.U8(), slot = in.U8();
  const int16_t code = in.I16();
  const uint16_t amount = in.U16();
  const int32_t money = NonNegativeI32(in);
  CheckWantedSlot(slot);
  if (Tmef_RegraterForm* w = qe_HomeRegraterForm) {
    if (result == 1 && w->WantedCount < kStallWanted) {
      BuyingStallWant& e = w->Wanted[w->WantedCount++];
      e = BuyingStallWant{};
      e.Slot = slot;
      e.ItemCode = code;
      e.Quantity = amount;
      for (const Rmef_BeRegraterType& c : w->Catalogue) {
        if (c.ItemCode != code) continue;
        e.Name = CutGbkText(c.Name, 10);
        e.Reserved = c.Reserved;
        e.Durability = c.Durability;
        e.TablePrice = c.TablePrice;
      }
      if (w->ChosenRow >= 0 && w->ChosenRow < w->CatalogueCount) {
        Rmef_BeRegraterType& c = w->Catalogue[static_cast<size_t>(w->ChosenRow)];
        c.Quantity = amount;
        c.Money = static_cast<int32_t>(std::max<int64_t>(0, RoleMoney() - money));
        c.Wanted = 1;
        e.Money = c.Money;
      }
    } else if (result != 1) {
      w->SlotMarks[slot] = 0;
    }
  }
  SetRoleMoney(money);
  return true;
}

bool WantedRemoved(TMsgBody& in) {
  in.Need(5);
  const uint8_t slot = in.U8();
  const int32_t money = NonNegativeI32(in);
  if (Tmef_RegraterForm* w = qe_HomeRegraterForm) {
    for (BuyingStallWant& e : w->Wanted)
      if (e.Slot == slot && e.ItemCode != 0) {
        e = BuyingStallWant{};
        break;
      }
    for (Rmef_BeRegraterType& c : w->Catalogue)
      if (c.ItemCode == HomeHandle().WantedItemCode) {
        c.Quantity = c.Money = 0;
        c.Wanted = 0;
        break;
      }
    for (int i = 0; i < w->WantedCount; ++i) {
      if (w->Wanted[static_cast<size_t>(i)].ItemCode != 0) continue;
      std::move(w->Wanted.begin() + i + 1, w->Wanted.end(), w->Wanted.begin() + i);
      w->Wanted.back() = BuyingStallWant{};
      --w->WantedCount;
      break;
    }
    if (slot >= 1 && slot <= kStallWanted) w->SlotMarks[slot] = 0;
  }
  SetRoleMoney(money);
  return true;
}

// Rows of 9 bytes; a cut row at the end is not read.
bool StallGoods(TMsgBody& in) {
  while (in.Remaining() >= 9) {
    in.Skip(5);
    NonNegativeI32(in);
  }
  Tmef_homeHandle& h = HomeHandle();
  const bool master = IsStallMaster();
  std::array<StallRow, kStallRows>* rows = nullptr;
  if (master) {
    rows = &StallWindow(qe_HomeChandleryForm).Rows;
  } else {
    rows = &StallWindow(qe_HomeChandleryBuyerForm).Rows;
  }
  *rows = {};
  h.StallRowCount = 0;
  for (in.Seek(0); in.Remaining() >= 9;) {
    if (h.StallRowCount >= kStallRows) {
      WriteWarningLog("kind 188 sub-code 24: a 31st goods row dropped");
      break;
    }
    StallRow& r = (*rows)[h.StallRowCount];
    r.ItemCode = in.I16();
    r.Amount = in.U16();
    r.Variant = in.U8();
    r.Price = in.I32();
    r.Name = CutGbkText(ItemName(static_cast<uint16_t>(r.ItemCode)), 10);
    r.Used = 1;
    r.Sequence = static_cast<uint8_t>(++h.StallRowCount);
  }
  if (master) {
    qe_HomeChandleryForm->FirstVisible = 0;
    qe_HomeChandleryForm->Open();
  } else {
    qe_HomeChandleryBuyerForm->FirstVisible = 0;
    qe_HomeChandleryBuyerForm->Open();
  }
  return true;
}

bool GoodsAdded(TMsgBody& in) {
  in.Need(11);
  const uint8_t result = in.U8();
  in.Skip(1);
  const uint16_t code = in.U16(), amount = in.U16();
  const uint8_t variant = in.U8();
  const int32_t price = in.I32();
  if (result != 1) return HomeNotice("设置贩卖物品失败"), true;
  if (price < 0) throw TNetRangeError("malformed negative price " + std::to_string(price));
  Tmef_ChandleryForm* w = qe_HomeChandleryForm;
  if (!w) return true;
  int32_t tablePrice = 0;
  const std::string name = ItemName(code, &tablePrice);
  w->AddRow(name, static_cast<int16_t>(code), amount, variant, tablePrice, price);
  w->ShowRows(HomeHandle().StallRowCount);
  return true;
}

bool GoodsRemoved(TMsgBody&) {
  Tmef_homeHandle& h = HomeHandle();
  Tmef_ChandleryForm* w = qe_HomeChandleryForm;
  const int n = h.ChosenRowPlusOne;
  if (!w || n < 1 || n > kStallRows || h.StallRowCount == 0) return true;
  auto& rows = w->Rows;
  std::move(rows.begin() + n, rows.end(), rows.begin() + n - 1);
  rows.back() = StallRow{};
  for (int i = n - 1; i < kStallRows; ++i) rows[static_cast<size_t>(i)].Sequence = static_cast<uint8_t>(i + 1);
  --h.StallRowCount;
  if (w->FirstVisible > 0) --w->FirstVisible;
  w->RowCount = h.StallRowCount;
  w->VisibleCount = w->RowCount + 1 < w->FirstVisible + kStallPage ? w->RowCount : kStallPage;
  w->VisibleCount = std::min(w->VisibleCount, w->RowCount - w->FirstVisible);
  w->PlaceThumb();
  h.ChosenRowPlusOne = 0;
  return true;
}

bool GoodsBought(TMsgBody&) {
  if (!qe_HomeChandleryBuyerForm) return true;
  qe_HomeChandleryBuyerForm->Close();
  HomeNotice("你已成功买入点选物品");
  return true;
}

// The reason, then the refused picks in groups of 6 bytes (their row number first); a cut group at the end
// is not read.
bool BuyFailed(TMsgBody& in) {
  const uint8_t reason = in.U8();
  if (Tmef_Chandlery_BuyerForm* w = qe_HomeChandleryBuyerForm) {
    while (in.Remaining() >= 6) {
      const uint8_t number = in.U8();
      in.Skip(5);
      for (StallRow& r : w->Rows)
        if (r.Used == 1 && r.Sequence == number && r.Picked == 1) {
          r.Picked = 0;
          w->Total = std::max(0, w->Total - r.Price);
        }
    }
    w->Basket = {};
    w->BasketCount = 0;
  }
  if (reason == 1) HomeNotice("你的金钱不足, 购买失败");
  else if (reason == 2) HomeNotice("你的物品太多放不下 交易失败");
  return true;
}

}  // namespace

bool HandleHomeStallMessage(const std::string& body) {
  if (body.empty()) return false;
  TMsgBody in(std::string_view(body).substr(1));  // the sub-code's fields from position 0 on
  switch (static_cast<uint8_t>(body[0])) {
    case 17: return WantedList(in);
    case 18: return WantedAdded(in);
    case 19: return WantedRemoved(in);
    case 24: return StallGoods(in);
    case 26: return GoodsAdded(in);
    case 27: return GoodsRemoved(in);
    case 28: return GoodsBought(in);
    case 29: return BuyFailed(in);
    default: return false;
  }
}

void CloseHomeRegrater() {
  if (qe_HomeRegraterForm) qe_HomeRegraterForm->Close();
}

void FreeHomeStallWindows() {
  DropGlobalWindow(qe_HomeInPutQForm);
  DropGlobalWindow(qe_HomeRegraterForm);
  DropGlobalWindow(qe_HomeChandleryBuyerForm);
  DropGlobalWindow(qe_HomeChandleryForm);
}
