#include "features/housing/mef_home_att.h"

#include <string>

#include "features/housing/home_stall.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/mef_home_dialogs.h"
#include "features/housing/sov_homescene.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

Tmef_homeAttForm* qe_HomeAttForm = nullptr;

namespace {

constexpr uint16_t kHintColour = 0x0015, kTitleColour = 0x07FF, kLabelColour = 0xFFE0, kValueColour = 0xFFFF;
constexpr int kFirstFurniture = 49501, kFurnitureKinds = 22;
constexpr int kHousePictureX = 192, kHousePictureY = 120;

// Categories of the furniture items 49501..49522, in code order.
constexpr uint8_t kCategoryOfItem[kFurnitureKinds] = {1,  2, 8,  7,  22, 3,  4,  6,  5,  19, 18,
                                                      12, 11, 20, 21, 14, 13, 16, 15, 10, 9,  17};

const char* AttPic(const char* plain, const char* simplified) { return IsSimplifiedMode(false) ? simplified : plain; }

Tqe_Button* AttButton(Tqe_GrBasic* parent, int x, int y, int w, int h, const char* picture, TNotifyEvent click) {
  auto* b = PlacePictured(new Tqe_Button(parent), x, y, w, h, picture);
  b->OnClick = std::move(click);
  return b;
}

Tqe_ScrollButton* AttThumb(Tqe_GrBasic* parent, int x, int y, uint8_t axis, int from, int to) {
  auto* t = PlacePictured(new Tqe_ScrollButton(parent), x, y, 10, 10, "scr003");
  t->Axis = axis;
  t->SetMinPos(from);
  t->SetMaxPos(to);
  return t;
}

void AttText(const Tqe_Form& f, int x, int y, const std::string& s, int lineHeight, int wrap, uint16_t colour,
             int style = 0) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  UiText().DrawText(view, 0, f.Left + x, f.Top + y, true, s, lineHeight, wrap, 0, colour, style);
}

void SendAttRequest(std::string body) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x9E, body);
}

std::string AttOwnName() { return qe_Role ? qe_Role->GetName() : std::string(); }

}  // namespace

// ================================================================ icons

Tmef_FurnitureItemImage::Tmef_FurnitureItemImage(Tqe_GrBasic* parent, int column, int row)
    : Tqe_Image(parent), Column(column), Row(row) {
  Visible = 1;
  Enabled = 1;
}

int Tmef_FurnitureItemImage::DecorationCategoryOfItem(int itemCode) {
  const int i = itemCode - kFirstFurniture;
  return i >= 0 && i < kFurnitureKinds ? kCategoryOfItem[i] : 0;
}

THomeFurnitureEntry Tmef_FurnitureItemImage::Entry() const {
  const Tmef_homeHandle& h = HomeHandle();
  if (h.IconsLive != 1) return {};
  switch (h.IconMode) {
    case 1: {
      if (!qe_HomeAttForm) return {};
      const int n = (qe_HomeAttForm->ScrollRow + Row) * 4 + Column;
      return n >= 0 && n < Tmef_homeAttForm::kFurnitureLimit ? qe_HomeAttForm->Furniture[static_cast<size_t>(n)]
                                                            : THomeFurnitureEntry{};
    }
    case 2: {
      const int n = Row * 2 + Column;
      if (!qe_HomeRegraterForm || n < 0 || n >= kStallWanted) return {};
      const BuyingStallWant& w = qe_HomeRegraterForm->Wanted[static_cast<size_t>(n)];
      return {static_cast<uint16_t>(w.ItemCode), 1, w.Durability, 0};
    }
    case 3: {
      const int n = Row * 2 + Column;
      if (!qe_HomeChandleryBuyerForm || n < 0 || n >= kStallBasket) return {};
      const StallBasketEntry& b = qe_HomeChandleryBuyerForm->Basket[static_cast<size_t>(n)];
      return {static_cast<uint16_t>(b.ItemCode), b.Amount, b.Variant, b.Price};
    }
    default: return {};
  }
}

void Tmef_FurnitureItemImage::Paint() {
  if (Dragging) return;
  const THomeFurnitureEntry e = Entry();
  Amount = static_cast<int16_t>(e.Amount);
  Value = e.Value;
  const plat::Rect r = ScreenRect();
  plat::SurfaceView view = UiBackSurface();
  if (e.ItemCode != 0 && view.pixels) UiItems().DrawIcon(view, r.left, r.top, e.ItemCode, e.Amount, true);
  if (e.ItemCode != 0 && Hovering && CurrentTimeMs - HoverStart > 400) {
    Hovering = 0;
    ShowItemTooltip(e.ItemCode, e.Amount, e.Variant, r.left, r.top, e.Value);
  }
}

void Tmef_FurnitureItemImage::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  // Under another window's question the icon takes no hover, so no tooltip comes up over the question.
  const bool covered = manager.Modal && manager.ModalWindow && !manager.ModalWindow->Contains(this);
  if (MouseInside(manager) && !covered) manager.SetHover(this);
}

void Tmef_FurnitureItemImage::MouseEnter(int, int) {
  if (Hovering) return;
  HoverStart = CurrentTimeMs;
  Hovering = 1;
}

void Tmef_FurnitureItemImage::MouseLeave(int, int) {
  Hovering = 0;
  HideItemTooltip();
}

void Tmef_FurnitureItemImage::MouseDown(uint8_t, int, int) {
  const Tmef_homeHandle& h = HomeHandle();
  if (h.IconsLive != 1) return;
  if (h.IconMode == 2 && qe_HomeRegraterForm) {
    // The question asked next stands alone: the tooltip of the clicked item goes.
    Hovering = 0;
    HideItemTooltip();
    return qe_HomeRegraterForm->ClickWanted(Row * 2 + Column, false);
  }
  if (h.IconMode != 1) return;
  const THomeFurnitureEntry e = Entry();
  if (e.ItemCode == 0) return;
  RequestDecorate(DecorationCategoryOfItem(e.ItemCode));
  CloseHomeAttributes();
}

void Tmef_FurnitureItemImage::RightMouseDown(uint8_t, int, int) {
  const Tmef_homeHandle& h = HomeHandle();
  if (h.IconsLive != 1 || h.IconMode != 2 || !qe_HomeRegraterForm) return;
  Hovering = 0;
  HideItemTooltip();
  qe_HomeRegraterForm->ClickWanted(Row * 2 + Column, true);
}

// ================================================================ the window

Tmef_homeAttForm::Tmef_homeAttForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("pad001");
  Tmef_homeHandle& h = HomeHandle();
  const bool simplified = IsSimplifiedMode(false);
  AttButton(this, 72, 364, 48, 20, AttPic("home01", "home01s"), [] {
    HomeHandle().InputMode = 0;
    OpenHomeInputDialog();
  });
  AttButton(this, 138, 364, 48, 20, AttPic("home02", "home02s"), [] {
    if (!qe_OKCancelForm) return;
    qe_OKCancelForm->Ask(0, "你确定要卖掉此房屋吗?(注意! 售屋前请先清空屋内家俱, 否则一律没收)", [](bool yes, int) {
      if (yes) SendAttRequest(std::string("\x03", 1));
    });
  });
  auto menu = [](uint8_t mode) {
    return [mode] {
      HomeHandle().MenuMode = mode;
      OpenHomeCommandMenu();
    };
  };
  AttButton(this, 205, 364, 48, 20, AttPic("home03", "home03s"), menu(0));
  AttButton(this, 280, 364, 48, 20, AttPic("home04", "home04s"), menu(1));
  AttButton(this, 419, simplified ? 362 : 364, 48, 20, AttPic("home06", "home06s"), [] {
    HomeHandle().ConfirmMode = 2;
    OpenHomeConfirmDialog();
  });
  AttButton(this, 351, 362, 48, 20, AttPic("home08", "home08s"), menu(2));
  AttButton(this, 172, 390, 48, 20, AttPic("Market14", "Market15"), [] { SendAttRequest(std::string("\x0A\x01", 2)); });
  AttButton(this, 314, 390, 48, 20, AttPic("home09", "home09s"), [] { SendAttRequest(std::string("\x0A\x02", 2)); });
  AttButton(this, 463, 36, 16, 16, "cls002", [] { CloseHomeAttributes(); });
  AttButton(this, 222, 226, 16, 20, "pad002", [this] { ScrollUp(); });
  AttButton(this, 222, 323, 16, 20, "pad003", [this] { ScrollDown(); });
  AttButton(this, 269, 322, 21, 18, "pad004", [this] { PageBack(); });
  AttButton(this, 465, 322, 21, 18, "pad005", [this] { PageForward(); });
  ListThumb = AttThumb(this, 218, kListThumbTop, 1, kListThumbTop, kListThumbBottom);
  PageThumb = AttThumb(this, kPageThumbLeft, 320, 0, kPageThumbLeft, kPageThumbRight);
  Visible = 1;
  Enabled = 1;
  ResetList();
  CreateFurnitureIcons();
  h.IconMode = 1;
  h.IconsLive = 1;
}

Tmef_homeAttForm::~Tmef_homeAttForm() {
  if (qe_HomeAttForm == this) qe_HomeAttForm = nullptr;
}

bool Tmef_homeAttForm::IsFurnitureItem(int itemCode) { return (itemCode + 16035) % 65536 < kFurnitureKinds; }

int Tmef_homeAttForm::TitleLeft(int bytes) { return 79 + (168 - 14 * bytes) / 2; }

void Tmef_homeAttForm::ResetList() {
  Page = 1;
  PageCount = 1;
  ScrollRow = 0;
  RowCount = 0;
  VisibleRows = 3;
  Furniture = {};
  FurnitureCount = 0;
}

void Tmef_homeAttForm::CreateFurnitureIcons() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      auto* icon = new Tmef_FurnitureItemImage(this, c, r);
      icon->SetBounds(58 + 40 * c, 225 + 40 * r, 36, 36);
      Icons[static_cast<size_t>(r * 4 + c)] = icon;
    }
}

void Tmef_homeAttForm::Show() { ShowModalWindow(this); }

void Tmef_homeAttForm::Close() { DropGlobalWindowLater(qe_HomeAttForm); }

void Tmef_homeAttForm::FillFurniture() {
  Furniture = {};
  FurnitureCount = 0;
  if (qe_Role) {
    const int32_t count = qe_Role->listCount[2];
    for (int i = 0; i < count && i < Tqe_Role::kListSize && FurnitureCount < kFurnitureLimit; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(3, i);
      if (!IsFurnitureItem(e.Code())) continue;
      Furniture[static_cast<size_t>(FurnitureCount++)] = {e.Code(), static_cast<uint16_t>(e.amount), e.durability, e.value};
    }
  }
  VisibleRows = 3;
  RowCount = (FurnitureCount + 3) / 4 + 2;
}

void Tmef_homeAttForm::ScrollUp() {
  if (ScrollRow < 1) return;
  --ScrollRow;
  PlaceListThumb();
}

void Tmef_homeAttForm::ScrollDown() {
  if (ScrollRow >= RowCount - VisibleRows) return;
  ++ScrollRow;
  PlaceListThumb();
}

void Tmef_homeAttForm::PlaceListThumb() {
  if (RowCount == VisibleRows || !ListThumb) return;
  ListThumb->Top = kListThumbTop + (kListThumbBottom - kListThumbTop) * ScrollRow / (RowCount - VisibleRows);
}

void Tmef_homeAttForm::PageBack() {
  if (Page > 1) --Page;
  PlacePageThumb();
}

void Tmef_homeAttForm::PageForward() {
  if (Page < PageCount) ++Page;
  PlacePageThumb();
}

void Tmef_homeAttForm::PlacePageThumb() {
  if (Page == 0) Page = 1;
  if (Page > PageCount) Page = PageCount;
  if (!PageThumb) return;
  PageThumb->Left = PageCount <= 1 ? kPageThumbLeft
                                   : kPageThumbLeft + (kPageThumbRight - kPageThumbLeft) * (Page - 1) / (PageCount - 1);
}

void Tmef_homeAttForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void Tmef_homeAttForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const Tmef_homeHandle& h = HomeHandle();
  if (h.HouseKind >= 1) {
    const THomeRect part = Tmef_homeHandle::HousePicturePart(h.HouseKind);
    UiDrawPicturePart(UiPictures().IndexOfPicture("home07"), kHousePictureX, kHousePictureY,
                      {part.Left, part.Top, part.Right, part.Bottom}, true);
  }
  FillFurniture();
  AttText(*this, 124, 22, "欲布置家请在家具图形上按下滑鼠左键", 12, 408, kHintColour);
  const std::string name = AttOwnName();
  const std::string title = name + "的家";
  const int bytes = static_cast<int>(title.size());
  AttText(*this, TitleLeft(bytes), 194, title, 24, 24 * bytes, kTitleColour, 1);
  struct Row {
    int y;
    const char* label;
    int wrap;
    std::string value;
  };
  const Row rows[] = {
      {75, "房主", 48, name},
      {105, "家的种类", 96, h.HouseKindName},
      {135, "家的住址", 96, {}},
      {185, "房屋总价", 12 * 8, std::to_string(h.TotalPrice) + " 两"},
      {215, "房屋税金", 96, std::to_string(h.HouseTax) + " 两"},
      {245, "房屋贷款金额", 144, std::to_string(h.LoanInstalment) + " 两"},
      {275, "贷款期数剩", 120, std::to_string(h.LoanPeriodsLeft) + "期"},
  };
  for (const Row& r : rows) {
    AttText(*this, 280, r.y, r.label, 12, r.wrap, kLabelColour);
    AttText(*this, 385, r.y, r.value, 12, 12 * static_cast<int>(r.value.size()), kValueColour);
  }
  AttText(*this, 310, 155, h.LotAddress, 12, 12 * static_cast<int>(h.LotAddress.size()), kValueColour);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ================================================================ the opener

void OpenHomeAttributes() {
  if (!qe_HomeAttForm) {
    qe_HomeAttForm = new Tmef_homeAttForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HomeAttForm);
  }
  qe_HomeAttForm->Show();
}

void CloseHomeAttributes() {
  if (qe_HomeAttForm) qe_HomeAttForm->Close();
}

void FreeHomeAttributes() { DropGlobalWindow(qe_HomeAttForm); }

bool CurrentHouseResidents(int32_t& tenant, int32_t& owner) {
  const Tmef_homeHandle& h = HomeHandle();
  tenant = static_cast<int32_t>(h.TenantId);
  owner = static_cast<int32_t>(h.OwnerId);
  return true;
}
