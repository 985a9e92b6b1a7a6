// The bag window's controls: the tab row, the scroll bar, the close and sort buttons, the hundred-bag button
// (shown while the bag holds the hundred bag; it opens the bag's list of stored goods), and the look-up of
// the entry behind a bag slot.
#include <algorithm>
#include <string>

#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemimage.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

namespace {

// The button tells the bag while the mouse rests on it (the bag then draws its label).
class THundredBagButton : public Tqe_Button {
 public:
  THundredBagButton(Tqe_ItemForm* bag) : Tqe_Button(bag), bag_(bag) {}
  void MouseEnter(int x, int y) override {
    Tqe_Button::MouseEnter(x, y);
    bag_->BagButtonHover = -1;
  }
  void MouseLeave(int x, int y) override {
    Tqe_Button::MouseLeave(x, y);
    bag_->BagButtonHover = 0;
  }

 private:
  Tqe_ItemForm* bag_;
};

}  // namespace

void MakeHundredBagButton(Tqe_ItemForm& bag) {
  bag.HundredBagButton = new THundredBagButton(&bag);
  bag.HundredBagButton->Picture = UiPictures().IndexOfPicture("btn176");
  bag.HundredBagButton->OnClick = [&bag] { bag.OnHundredBagClick(); };
  bag.HundredBagButton->SetVisible(false);
}

void Tqe_ItemForm::PlaceHundredBagButton() {
  if (!HundredBagButton) return;
  const bool held = qe_Role && qe_Role->CheckItemCount(kHundredBagCode, 0, 1);
  if (Layout == kLayoutExtended) HundredBagButton->SetBounds(410, 337, 36, 36);
  else HundredBagButton->SetBounds(260, 345, 36, 36);
  if (HundredBagButton->Visible != held) HundredBagButton->SetVisible(held);
  if (!held) BagButtonHover = 0;
}

void Tqe_ItemForm::OnHundredBagClick() {
  if (!qe_Role || !qe_Role->CheckItemCount(kHundredBagCode, 0, 1)) return;
  if (qe_Role->MapId == 1744 || qe_Role->MapId == 1755) return itemuse::Notice("特殊场景不能使用此物品");
  itemuse::ListForm(255, 121, std::string());
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
  else SetVisible(false);
}

void Tqe_ItemForm::DrawBagCaption() const {
  if (BagButtonHover == 0 || !HundredBagButton) return;
  const std::string text = "百纳袋";
  const int w = 8 * static_cast<int>(text.size()) + 4;
  const int x = HundredBagButton->Left + Left, y = HundredBagButton->Top + Top + 38;
  const plat::SurfaceView back = UiBackSurface();
  if (!back.Valid()) return;
  plat::FillRect(back, {x, y, x + w, y + 19}, 0xFFE0);
  UiText().DrawText(back, 0, x, y, true, text, 19, w, 0, 0x0841, 0);
}

uint16_t Tqe_ItemForm::SlotItemCode(int index) {
  const Tqe_ItemImage* image = index >= 0 && index < static_cast<int>(ItemImages.size())
                                   ? ItemImages[static_cast<size_t>(index)]
                                   : nullptr;
  LastItemCode = GetSlotItem(image).Code;
  return LastItemCode;
}

bool Tqe_ItemForm::CanPutLastItemOnShortcut() const { return CanPutOnShortcutBar(LastItemCode); }
bool Tqe_ItemForm::CanPutSelectedOnShortcut() const { return CanPutOnShortcutBar(SelectedCode); }

Tqe_ItemForm::TSlotEntry Tqe_ItemForm::GetSlotEntry(const Tqe_ItemImage* image) {
  TSlotEntry out;
  if (!image || !qe_Role) return out;
  int list = 0, index = 0;
  image->SlotEntry(list, index);
  if (list == 0) return out;
  const Tqe_BagEntry& e = qe_Role->Entry(list, index);
  out.Code = e.Code();
  out.Amount = static_cast<uint16_t>(e.amount);
  out.Variant = e.durability;
  out.State = e.state;
  return out;
}

// ---- the tab row, the scroll bar, the close and sort buttons

void MakeBagControls(Tqe_ItemForm& bag) {
  const bool simplified = IsSimplifiedMode(false);
  for (int t = 1; t <= 4; ++t) {
    auto* tab = new Tqe_TabButton(&bag);
    tab->Picture = UiPictures().IndexOfPicture("tab00" + std::to_string(t) + (simplified ? "s" : ""));
    tab->OnClick = [&bag, t] {
      bag.Tab = t;
      bag.OnTabClick();
    };
    bag.TabButtons[static_cast<size_t>(t - 1)] = tab;
  }
  bag.ScrollBar = new Tqe_ScrollBar(&bag);
  bag.ScrollBar->UpPicture = UiPictures().IndexOfPicture("scr001");
  bag.ScrollBar->DownPicture = UiPictures().IndexOfPicture("scr002");
  bag.ScrollBar->ThumbPicture = UiPictures().IndexOfPicture("scr003");
  bag.ScrollBar->ArrowWidth = 18;
  bag.ScrollBar->ArrowHeight = 20;
  bag.ScrollBar->TrackWidth = 10;
  bag.ScrollBar->TrackLength = 110;
  bag.ScrollBar->ThumbHitWidth = 24;
  bag.ScrollBar->ThumbLength = 20;
  bag.ScrollBar->Step = 1;
  bag.ScrollBar->PageStep = 4;
  bag.ScrollBar->OnChange = [&bag] { bag.OnScroll(); };
  bag.CloseButton = new Tqe_CloseButton(&bag);
  bag.CloseButton->SetBounds(432, 70, 16, 16);
  bag.CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  bag.CloseButton->OnClick = [&bag] { bag.OnClose(); };
  bag.SortButton = new Tqe_Button(&bag);
  bag.SortButton->Picture = UiPictures().IndexOfPicture("scr009");
  bag.SortButton->SetCaption("s");
  bag.SortButton->OnClick = [] {
    if (qe_Role) qe_Role->SortBag();
  };
  if (bag.TabButtons[0]) bag.TabButtons[0]->SetSelected(true);
}

void Tqe_ItemForm::PlaceControls() {
  const bool extended = Layout == kLayoutExtended;
  TabTop = extended ? 126 : 139;
  for (int t = 1; t <= 4; ++t)
    if (Tqe_TabButton* tab = TabButtons[static_cast<size_t>(t - 1)]) tab->SetBounds(28 + 50 * t, TabTop, 56, 20);
  if (ScrollBar) ScrollBar->SetBounds(281, extended ? 146 : 159, 26, 166);
  if (SortButton) SortButton->SetBounds(288, extended ? 130 : 143, 12, 12);
}

void Tqe_ItemForm::RefreshScroll() {
  Prepare();
  if (ScrollBar && Tab >= 1 && Tab <= 4)
    ScrollBar->SetRange(0, LastRow[static_cast<size_t>(Tab - 1)], FirstRow[static_cast<size_t>(Tab - 1)]);
}

void Tqe_ItemForm::OnTabClick() {
  for (int t = 1; t <= 4; ++t)
    if (Tqe_TabButton* tab = TabButtons[static_cast<size_t>(t - 1)]) tab->SetSelected(t == Tab);
  RefreshScroll();
}

void Tqe_ItemForm::OnScroll() {
  if (!ScrollBar || Tab < 1 || Tab > 4) return;
  FirstRow[static_cast<size_t>(Tab - 1)] = std::clamp(ScrollBar->Position, 0, LastRow[static_cast<size_t>(Tab - 1)]);
}

void Tqe_ItemForm::OnClose() {
  if (ActiveFight) CancelFightAction(*ActiveFight);
}
