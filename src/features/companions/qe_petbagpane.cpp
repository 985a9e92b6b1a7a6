#include "features/companions/qe_petbagpane.h"

#include <algorithm>
#include <string>

#include "features/trade/qe_transfer.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widget.h"

void TPetBagPane::Build(Tqe_Form* window, TPetItemGridOwner* owner, int firstTabLeft) {
  for (int i = 0; i < 4; ++i) {
    auto* tab = PlacePictured(new Tqe_TabButton(window), firstTabLeft + 50 * i, 187, 56, 20,
                              EditionPicture("tab00" + std::to_string(i + 1)));
    tab->Id = i + 1;
    tab->OnClick = [this, i] {
      SelectTab(i + 1);
      if (OnTabChanged) OnTabChanged();
    };
    Tabs[static_cast<size_t>(i)] = tab;
  }
  Tabs[0]->SetSelected(true);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 5; ++column)
      (new Tzu_PetItemImage(window, owner, 0, column, row, 3))->SetBounds(66 + 40 * column, 210 + 40 * row, 36, 36);
  BagBar = NewBagScrollBar(window, 269, 205);
  BagBar->OnChange = [this] { BagRow[static_cast<size_t>(Tab - 1)] = BagBar->Position; };
  UpdateBagScroll();
}

void TPetBagPane::SelectTab(int tab) {
  if (tab < 1 || tab > 4) return;
  Tab = tab;
  for (int i = 0; i < 4; ++i)
    if (Tabs[static_cast<size_t>(i)]) Tabs[static_cast<size_t>(i)]->SetSelected(i + 1 == tab);
  UpdateBagScroll();
  if (BagBar) BagBar->SetRange(0, BagMaxRow[static_cast<size_t>(Tab - 1)], BagRow[static_cast<size_t>(Tab - 1)]);
}

void TPetBagPane::UpdateBagScroll() {
  for (int list = 1; list <= 4; ++list)
    BagMaxRow[static_cast<size_t>(list - 1)] =
        GridScrollMaximum(qe_Role ? qe_Role->listLength[static_cast<size_t>(list - 1)] : 0);
  if (BagBar) {
    BagBar->SetMax(BagMaxRow[static_cast<size_t>(Tab - 1)]);
    BagBar->SetPosition(BagRow[static_cast<size_t>(Tab - 1)]);
  }
}

int TPetBagPane::IndexOfCell(int column, int row) const { return (BagRow[static_cast<size_t>(Tab - 1)] + row) * 5 + column; }

const Rzu_ItemType* TPetBagPane::ItemOfCell(int column, int row) const {
  if (!qe_Role || column < 0 || column > 4 || row < 0 || row > 3) return nullptr;
  const int index = IndexOfCell(column, row);
  if (index >= std::min(qe_Role->listLength[static_cast<size_t>(Tab - 1)], Tqe_Role::kListSize)) return nullptr;
  const Tqe_BagEntry& e = qe_Role->Entry(Tab, index);
  Rzu_ItemType& shown = cells_[static_cast<size_t>(row * 5 + column)];
  shown = e.State() >= 16 ? Rzu_ItemType{} : Rzu_ItemType{e.Code(), static_cast<uint16_t>(e.amount), e.durability, 0, {}};
  return &shown;
}

Tqe_ScrollButton* MakePetThumb(Tqe_GrBasic* parent, int x, int y, uint8_t axis, int from, int to) {
  auto* t = new Tqe_ScrollButton(parent);
  t->SetBounds(x, y, 10, 10);
  t->Picture = UiPictures().IndexOfPicture("scr003");
  t->Axis = axis;
  t->MinPos = from;
  t->MaxPos = to;
  t->Visible = 1;
  t->Enabled = 1;
  return t;
}

int PetThumbPosition(int place, int from, int to, int span) {
  if (span <= 0 || to <= from) return 0;
  return std::max(0, (place - from) * span / (to - from));
}

int PetThumbPlace(int position, int from, int to, int span) {
  if (span <= 0) return from;
  return from + (to - from) * position / span;
}
