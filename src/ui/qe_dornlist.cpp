#include "ui/qe_dornlist.h"

#include <algorithm>

#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

namespace {
bool InRect(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }
int Len(const std::string& s) { return static_cast<int>(s.size()); }
int PageOf(const TPagedWindowHooks& w) { return w.page ? w.page() : 0; }
}  // namespace

// ---- TDorn_ListBox ----

TDorn_ListBox::TDorn_ListBox(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  Width = 20;
  Height = 20;
  SetFontType(0);
}

void TDorn_ListBox::SetFontType(int t) {
  FontType = static_cast<uint8_t>(t);
  int w = 8, h = 15;
  GetFontCellSize(t, w, h);
  CellWidth = w;
  CellHeight = h;
}

void TDorn_ListBox::AddItem(const std::string& text) {
  Lines.push_back(text);
  if (AutoSize) {
    Height += CellHeight + 5;
    Width = std::max(Width, Len(text) * CellWidth + 16);
  }
}

void TDorn_ListBox::Clear() {
  Lines.clear();
  Marks.clear();
  Selected = -1;
}

void TDorn_ListBox::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  TPoint p = Parent ? TPoint{Parent->Left, Parent->Top} : TPoint{};
  plat::SurfaceView back = UiBackSurface();
  int count = static_cast<int>(Lines.size());
  for (int i = std::max(0, TopRow); i < TopRow + VisibleRows && i < count; ++i) {
    int r = i - TopRow;
    int y = p.y + Top + 10 + r * CellHeight;
    const std::string& s = Lines[static_cast<size_t>(i)];
    if (i != Selected) {
      UiText().DrawText(back, FontType, p.x + Left + 20, y, true, s, CellHeight, Width, 0, 0xF800, 0);
    } else {
      UiText().DrawText(back, FontType, p.x + Left + 20, y, false, s, CellHeight, Width, 0x001F, 0xFFE0, 0);
    }
    bool marked = i < static_cast<int>(Marks.size()) && Marks[static_cast<size_t>(i)] != "0";
    UiText().DrawText(back, FontType, p.x + Left + 5, y, true, marked ? "X" : "_", CellHeight, Width, 0, 0xF800, 0);
  }
  if (InRect(manager.MouseX, manager.MouseY, p.x + Left, p.y + Top, p.x + Left + Width, p.y + Top + Height)) {
    manager.SetHover(this);
  }
}

void TDorn_ListBox::MouseDown(uint8_t, int x, int y) {
  TPoint o = Origin();
  int count = static_cast<int>(Lines.size());
  for (int i = std::max(0, TopRow); i < TopRow + VisibleRows && i < count; ++i) {
    int r = i - TopRow;
    int top = o.y + Top + 10 + r * CellHeight, bottom = top + CellHeight;
    if (InRect(x, y, o.x + Left + 40, top, o.x + Left + 20 + Len(Lines[static_cast<size_t>(i)]) * CellWidth, bottom)) {
      Selected = i;
      if (qe_MsgSender) qe_MsgSender->SendListChoice(std::string(1, static_cast<char>(i)));
      return;
    }
    if (InRect(x, y, o.x + Left, top, o.x + Left + 20, bottom)) {
      Selected = i;
      if (i >= static_cast<int>(Marks.size())) Marks.resize(static_cast<size_t>(i) + 1, "0");
      std::string& m = Marks[static_cast<size_t>(i)];
      m = std::string(1, m == "1" ? '0' : '1');
      return;
    }
  }
}

// ---- TDorn_Image ----

void TDorn_Image::Paint() {
  TPoint o = Origin();
  UiDrawPicture(Picture, o.x + Left, o.y + Top, false);
}

// ---- the bound lists: shared drawing ----

TDorn_ListBox3::TDorn_ListBox3(Tqe_GrBasic* parent) : Tqe_ListBox(parent) {}

void TDorn_ListBox3::SetBounds(int left, int top, int width, int height) {
  Tqe_GrBasic::SetBounds(left, top, width, height);
  HoverRow = -1;
}

int TDorn_ListBox3::ChooserPage() const { return WidgetHooks().chooserPage ? WidgetHooks().chooserPage() : 0; }

int TDorn_ListBox3::DrawRows(Tqe_MenuHandler& manager, int first, int count, int dx, uint16_t plain, bool hoverColour,
                             int skip, int wrapWidth, uint16_t hoverBack) {
  TPoint o = Origin();
  plat::SurfaceView back = UiBackSurface();
  int hovered = -1;
  int total = static_cast<int>(Lines.size());
  for (int r = 0; r < count; ++r) {
    int i = first + r;
    if (i < 0) continue;
    if (i >= total) break;
    if (i == skip) continue;
    const std::string& s = Lines[static_cast<size_t>(i)];
    int x = o.x + Left + dx, y = o.y + Top + 10 + r * CellHeight;
    bool over = InRect(manager.MouseX, manager.MouseY, x, y, x + Len(s) * CellWidth, y + CellHeight);
    if (over) hovered = i;
    uint16_t fore = over && hoverColour ? 0x07E0 : plain;
    UiText().DrawText(back, FontType, x, y, true, s, CellHeight, wrapWidth, over && hoverColour ? hoverBack : 0, fore,
                      0);
  }
  return hovered;
}

void TDorn_ListBox3::DrawSelected(int place, const std::string& text, int dx) {
  TPoint o = Origin();
  UiText().DrawText(UiBackSurface(), FontType, o.x + Left + dx, o.y + Top + 10 + place * CellHeight, false, text,
                    CellHeight, Width, 0x001F, 0xFFE0, 0);
}

bool TDorn_ListBox3::InHoverArea(const Tqe_MenuHandler& manager, int dx, int dy) const {
  TPoint o = Origin();
  return InRect(manager.MouseX, manager.MouseY, o.x + Left + dx, o.y + Top + dy, o.x + Left + dx + Width,
                o.y + Top + Height + dy);
}

bool TDorn_ListBox3::HitRow(int x, int y, int first, int count, int dx, int extra) {
  TPoint o = Origin();
  int total = static_cast<int>(Lines.size());
  for (int r = 0; r < count; ++r) {
    int i = first + r;
    if (i < 0) continue;
    if (i >= total) break;
    int top = o.y + Top + 10 + r * CellHeight;
    if (InRect(x, y, o.x + Left + dx, top, o.x + Left + dx + Len(Lines[static_cast<size_t>(i)]) * CellWidth + extra,
               top + CellHeight)) {
      Selected = r;
      return true;
    }
  }
  return false;
}

// ---- the recipe lists ----

namespace {
// The chooser takes the selected recipe row and the selected row is drawn with the product's big picture.
void RecipeSelection(TDorn_ListBox3& list, int page) {
  Tqe_WidgetHooks& h = WidgetHooks();
  int index = page * 14 + list.Selected;
  if (list.Selected == -1 || index < 0 || index >= static_cast<int>(list.Lines.size())) return;
  int current = h.chooserCurrentRow ? h.chooserCurrentRow() : -1;
  if (index != current) {
    auto code = static_cast<uint16_t>(h.chooserProductCode ? h.chooserProductCode(index) : 0);
    if (h.setChooserCurrentCode) h.setChooserCurrentCode(code);
    if (h.setChooserCurrentRow) h.setChooserCurrentRow(index);
    if (h.chooserShowRecipe) h.chooserShowRecipe(code);
  }
}
}  // namespace

void TDorn_ListBox3::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Tqe_WidgetHooks& h = WidgetHooks();
  int page = ChooserPage();
  int hovered = DrawRows(manager, page * 14, 14, 10, 0xF800, true, -1, Width);
  if (hovered >= 0 && hovered != HoverRow) {
    int code = h.chooserProductCode ? static_cast<uint16_t>(h.chooserProductCode(hovered)) : 0;
    int kind = h.chooserProductKind ? h.chooserProductKind(hovered) : 0;
    ShowItemTooltip(code, 0, kind, 25, 25, -1);
    HoverRow = static_cast<int16_t>(hovered);
  }
  if (hovered < 0) {
    HideItemTooltip();
    HoverRow = -1;
  }
  ShowChosenRecipe(manager, page);
}

void TDorn_ListBox3::ShowChosenRecipe(Tqe_MenuHandler& manager, int page) {
  RecipeSelection(*this, page);
  int index = page * 14 + Selected;
  if (Selected != -1 && index >= 0 && index < static_cast<int>(Lines.size())) {
    DrawSelected(Selected, Lines[static_cast<size_t>(index)], 10);
    TPoint o = Origin();
    Tqe_WidgetHooks& h = WidgetHooks();
    if (h.drawBigItemPicture)
      h.drawBigItemPicture(o.x + Left + 140, o.y + Top, h.chooserCurrentCode ? h.chooserCurrentCode() : 0);
  }
  if (InHoverArea(manager, 10, 0)) manager.SetHover(this);
}

void TDorn_ListBox3::MouseDown(uint8_t, int x, int y) {
  int page = ChooserPage();
  bool hit = HitRow(x, y, page * 14, 14, 10, 16);
  if (!hit && HoverRow != -1) Selected = HoverRow - page * 14;
  if (OnSelect) OnSelect(Selected);
}

void TSOV_ListBox3::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  int page = ChooserPage();
  DrawRows(manager, page * 14, 14, 10, 0xF800, true, page * 14 + Selected, Width);
  ShowChosenRecipe(manager, page);
}

void TSOV_ListBox3::MouseDown(uint8_t, int x, int y) {
  int page = ChooserPage();
  HitRow(x, y, page * 14, 14, 3, 0);
  if (OnSelect) OnSelect(Selected);
}

// ---- the material list ----

void TDorn_ListBox4::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  TPoint o = Origin();
  plat::SurfaceView back = UiBackSurface();
  for (size_t i = 0; i < Lines.size(); ++i) {
    UiText().DrawText(back, FontType, o.x + Left + 10, o.y + Top + 10 + static_cast<int>(i) * CellHeight, true,
                      Lines[i], CellHeight, Width + 16, 0, 0xFFFF, 0);
  }
  if (InRect(manager.MouseX, manager.MouseY, o.x + Left + 10, o.y + Top, o.x + Left + 10 + Width, o.y + Top + Height)) {
    manager.SetHover(this);
  }
}

// ---- the object lists ----

TPagedWindowHooks& TDorn_ListBox5::Window() const { return WidgetHooks().zoneWork; }
TPagedWindowHooks& TSOV_ListBox5::Window() const { return WidgetHooks().homeWork; }

void TDorn_ListBox5::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  TPagedWindowHooks& w = Window();
  int page = PageOf(w);
  int index = page * 10 + Selected;
  DrawRows(manager, page * 10, 10, 0, 0xF800, true, Selected == -1 ? -1 : index, Width);
  bool isRow = Selected != -1 && index >= 0 && index < static_cast<int>(Lines.size());
  if (isRow) {
    std::string text = Lines[static_cast<size_t>(index)];
    if (HomeSlots() && index >= 22) text.clear();
    DrawSelected(Selected, text, 0);
  }
  uint8_t state = w.selectionState ? w.selectionState() : 0;
  if (isRow && state < 2 && w.pickSlot) w.pickSlot(index);
  if (InHoverArea(manager, 0, 10)) manager.SetHover(this);
}

void TDorn_ListBox5::MouseDown(uint8_t, int x, int y) {
  TPagedWindowHooks& w = Window();
  int page = PageOf(w);
  if (HitRow(x, y, page * 10, 10, 0, 20) && w.setSelectionState) w.setSelectionState(0);
  if (OnSelect) OnSelect(Selected);
}

// ---- the store tables ----

TPagedWindowHooks& TDorn_ListBox6::Window() const { return WidgetHooks().zoneStore; }
TPagedWindowHooks& TSOV_ListBox6::Window() const { return WidgetHooks().homeStore; }

void TDorn_ListBox6::Update(Tqe_MenuHandler& manager) {
  TPoint o = Origin();
  UiText().DrawText(UiBackSurface(), FontType, o.x + Left, o.y + Top + CellHeight - 30, true,
                    "物品名称        全部数量       剩余数量", CellHeight, Width, 0, 0xFFE0, 0);
  int page = PageOf(Window());
  DrawRows(manager, page * 10, 10, 0, 0xFFFF, true, -1, Width);
}

// ---- the store menu ----

void TDorn_ListBox7::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  DrawRows(manager, 0, static_cast<int>(Lines.size()), 0, 0xF800, true, -1, Width, 0xFFFF);
  if (Selected >= 0 && Selected < static_cast<int>(Lines.size())) {
    DrawSelected(Selected, Lines[static_cast<size_t>(Selected)], 0);
  }
  if (InHoverArea(manager, 0, 10)) manager.SetHover(this);
}

void TDorn_ListBox7::MouseDown(uint8_t, int x, int y) {
  Tqe_WidgetHooks& h = WidgetHooks();
  if (HitRow(x, y, 0, static_cast<int>(Lines.size()), 0, 20)) {
    if (Selected == 0) {
      if (h.openBankItemWindow) h.openBankItemWindow();
    } else if (Selected == 1) {
      if (qe_MsgSender) qe_MsgSender->SendKind93(10, 0, std::string(1, SendHooks().HqDecorToggle() ? '\1' : '\0'));
    }
  }
  if (OnSelect) OnSelect(Selected);
  Tqe_GrBasic* menu = h.boxSelectMenu ? h.boxSelectMenu() : nullptr;
  if (menu && qe_MenuHandler) qe_MenuHandler->QueueFree(menu);
  if (h.clearBoxSelectMenu) h.clearBoxSelectMenu();
}
