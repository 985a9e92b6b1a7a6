#include "features/trade/qe_baggrid.h"

#include "features/trade/qe_transfer.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemform.h"

namespace {
constexpr int kBaggridIconSize = 36, kBaggridPitch = 40;
}

TBagGridImage::TBagGridImage(TBagGridForm* form, int kind, int column, int row, int x, int y)
    : Tqe_Image(form), Kind(kind), Column(column), Row(row), form_(form) {
  SetBounds(x, y, kBaggridIconSize, kBaggridIconSize);
  Visible = 1;
  Enabled = 1;
}

TGridItem TBagGridImage::Shown() const { return form_->ItemAt(Kind, Column, Row); }

void TBagGridImage::Paint() {
  const TGridItem item = Shown();
  Picture = item.code;
  SetDragLocked(item.code == 0);
  if (item.code == 0) return;
  const TPoint o = Origin();
  UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, item.code, 0, true);
}

void TBagGridImage::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  // A question asked over the window takes the tooltip away.
  const bool inside = !Dragging && MouseInsideReachable(manager);
  if (inside) manager.SetHover(this);
  if (inside && !Resting) {
    Resting = true;
    EnterTime = CurrentTimeMs;
  } else if (!inside && Resting) {
    Resting = false;
    if (TipShown) manager.SetPopup(nullptr);
    TipShown = false;
  }
  if (Resting && !TipShown && CurrentTimeMs - EnterTime > static_cast<uint32_t>(TBagGridForm::kTooltipMs)) {
    const TGridItem item = Shown();
    if (item.code != 0 && qe_ItemInfoForm) {
      const TPoint o = Origin();
      qe_ItemInfoForm->ShowItem(item.code, item.amount, item.variant, o.x + Left, o.y + Top, -1);
      TipShown = true;
    }
  }
}

void TBagGridImage::MouseDown(uint8_t shift, int x, int y) {
  const TGridItem item = Shown();
  if (item.code == 0 || form_->IconPressed(this, false)) return;
  Picture = item.code;
  Tqe_Image::MouseDown(shift, x, y);
}

void TBagGridImage::RightMouseDown(uint8_t, int, int) {
  if (Shown().code != 0) form_->IconPressed(this, true);
}

TBagGridForm::TBagGridForm(const TLayout& layout) {
  for (int t = 1; t <= 4; ++t) {
    auto* tab = new Tqe_TabButton(this);
    tab->SetBounds(layout.tabX + 50 * (t - 1), layout.tabY, 56, 20);
    tab->Picture = UiPictures().IndexOfPicture(EditionPicture("tab00" + std::to_string(t)));
    tab->Tag = t;
    tab->Visible = 1;
    tab->Enabled = 1;
    tab->OnClick = [this, t] { OnTabClick(t); };
    Tabs[static_cast<size_t>(t - 1)] = tab;
  }
  Tabs[0]->SetSelected(true);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      auto* icon = new TBagGridImage(this, 0, c, r, layout.gridX + kBaggridPitch * c, layout.gridY + kBaggridPitch * r);
      icon->OnDrop = [this, icon](Tqe_GrBasic*, Tqe_GrBasic* target) { OnItemDrop(icon, target); };
    }
  ScrollBar = NewBagScrollBar(this, layout.barX, layout.barY);
  ScrollBar->OnChange = [this] { OnScroll(); };
  UpdateScrollRanges();
}

bool TBagGridForm::ShowsBagEntry(int listNo, int index) const {
  return qe_Role && qe_Role->IsBagEntryMovable(listNo, index);
}

TGridItem TBagGridForm::ItemAt(int kind, int column, int row) const {
  if (kind != 0) return GridItem(kind, column, row);
  const int index = BagIndex(column, row);
  if (!qe_Role || index < 0 || index >= Tqe_Role::kListSize || index >= qe_Role->listLength[static_cast<size_t>(Tab - 1)])
    return {};
  if (!ShowsBagEntry(Tab, index)) return {};
  const Tqe_BagEntry& e = qe_Role->Entry(Tab, index);
  return {e.Code(), e.amount, e.durability};
}

void TBagGridForm::UpdateScrollRanges() {
  const int entries = qe_Role ? qe_Role->listLength[static_cast<size_t>(Tab - 1)] : 0;
  int& first = FirstRows[static_cast<size_t>(Tab - 1)];
  const int maximum = GridScrollMaximum(entries);
  if (first > maximum) first = maximum;
  if (ScrollBar) ScrollBar->SetRange(0, maximum, first);
}

void TBagGridForm::OnTabClick(int tab) {
  if (tab < 1 || tab > 4) return;
  Tab = tab;
  Id = tab;
  for (int t = 1; t <= 4; ++t) Tabs[static_cast<size_t>(t - 1)]->SetSelected(t == tab);
  UpdateScrollRanges();
}

void TBagGridForm::OnScroll() {
  if (ScrollBar) FirstRows[static_cast<size_t>(Tab - 1)] = ScrollBar->Position;
}

void PaintDepositWindow(const Tqe_Form& form) {
  UiDrawPicture(form.Picture, form.Left, form.Top, true);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels)
    UiText().DrawText(view, 0, form.Left + 78, form.Top + 335, true, "按右键可输入数量", 18, 180, 0, 0xFFE0, 0);
}

void DropTradeWindow(Tqe_Form* form) {
  if (!form) return;
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == form) qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->RemoveWindow(form);
    qe_MenuHandler->QueueHide(form);
    qe_MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}
