// The bag window's hundred-bag button (shown while the bag holds the hundred bag; it opens the bag's list
// of stored goods) and the look-up of the entry behind a bag slot.
#include <string>

#include "charwin/qe_itemform.h"
#include "charwin/qe_itemimage.h"
#include "charwin/qe_itemuse_family.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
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
  void Paint() override {
    Tqe_Button::Paint();
    if (bag_->BagButtonHover != 0) {
      const TPoint o = Origin();
      UiText().DrawText(UiBackSurface(), 0, o.x + Left + Width + 4, o.y + Top + 10, true, "百纳袋", 15, 64, 0, 0xFFE0, 0);
    }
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
}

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
