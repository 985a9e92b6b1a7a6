#include "windows/charwin/qe_itemimage.h"

#include "windows/charwin/qe_ctrl.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_cursor.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace {

constexpr uint8_t kCtrl = 4;

void ItemimageNotice(const std::string& text, int colour) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
}

void ItemimageHideBag() {
  if (!qe_ItemForm) return;
  if (qe_MenuHandler)
    qe_MenuHandler->QueueHide(qe_ItemForm);
  else
    qe_ItemForm->SetVisible(false);
}

// A modal window (a question, a dialog) other than the slot's own keeps the slot inert: no tooltip over it.
bool UnderOtherModal(const Tqe_GrBasic* slot) {
  return qe_MenuHandler && qe_MenuHandler->Modal && qe_MenuHandler->ModalWindow &&
         !qe_MenuHandler->ModalWindow->Contains(slot);
}

// The tooltip of a slot, once per rest, on the first paint more than 400 ms after the mouse entered (while a
// modal window of another owner is up it waits).
void TooltipAfterRest(const Tqe_GrBasic* slot, uint8_t& hovering, uint32_t hoverStart, bool shown, uint16_t code,
                      uint16_t amount, uint8_t variant, int x, int y) {
  if (!shown || !hovering || CurrentTimeMs - hoverStart <= 400 || UnderOtherModal(slot)) return;
  hovering = 0;
  if (qe_ItemInfoForm) qe_ItemInfoForm->ShowItem(code, amount, variant, x, y, -1);
}

}  // namespace

bool InsertChatItemLink(uint16_t code, uint16_t amount, uint8_t variant) {
  Tqe_Editor* editor = qe_ControlForm ? qe_ControlForm->ChatEditor : nullptr;
  if (code == 0 || !editor || !editor->Visible || !editor->Editable) return false;
  if (SpecialItemKind(code) == 3 || IsReservedSpecialItemCode(code) || (code >= 15901 && code <= 15906) ||
      (code >= 37186 && code <= 37191) || (code >= 37309 && code <= 37313)) {
    ItemimageNotice("此类物品无法使用此功能", 0);
    return false;
  }
  std::string link(kItemLinkRawSize, '\0');
  link[1] = static_cast<char>(code & 0xFF);
  link[2] = static_cast<char>(code >> 8);
  link[3] = static_cast<char>(amount & 0xFF);
  link[4] = static_cast<char>(amount >> 8);
  link[5] = static_cast<char>(variant);
  Tqe_Editor::InsertItemLink(editor, link);
  return true;
}

void UseSummonItem(uint16_t code, uint16_t amount, uint8_t variant, bool fromEquipment) {
  if (code != 23045 && code != 23046) return;
  if (qe_Role && qe_Role->CanUseTravelItemHere()) {
    const bool bound = fromEquipment ? (amount != 0 || variant == 1) : (amount != 0 || variant != 200);
    if (bound) {
      std::string body(5, '\0');
      body[0] = static_cast<char>(code & 0xFF);
      body[1] = static_cast<char>(code >> 8);
      body[2] = static_cast<char>(amount & 0xFF);
      body[3] = static_cast<char>(amount >> 8);
      body[4] = static_cast<char>(variant);
      if (qe_MsgSender) qe_MsgSender->SendKind9B(0x35, body);
      ItemimageNotice("要求召唤询问讯息已送出", 2);
    } else if (fromEquipment) {
      return ItemimageNotice("尚未指定召唤对象", 0);
    } else {
      // The give command: the next click on a man offers him the item.
      qe_ScreenCursors.LoadFile(101, "cursor\\cur24_02.ani");
      if (qe_Cursor) {
        qe_Cursor->SetKind(101);
        qe_Cursor->ItemIndex = code;
        qe_Cursor->SetClickCallback(&Tqe_ItemForm::GiveItemPick);
      }
      ItemimageNotice("请选择要赠与的对象", 2);
    }
  }
  ItemimageHideBag();
}

bool CanPutOnShortcutBar(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  const ItemRecord* r = index != 0 && index <= 30000 ? &ItemTable[index] : nullptr;
  if (r && (r->Kind == 44 || (r->UseAction == 1 && (r->EffectId == 3 || r->EffectId == 4)))) {
    ItemimageNotice("此物品不能放置快捷列上", 0);
    return false;
  }
  if (code == 23045 || code == 23046) return false;
  if (code == 28263 || (code >= 28285 && code <= 28305) || code == 28309 || code == 28310 || code == 28344 ||
      code == 37284 || code == 37300 || code == 37338 || code == 37368) {
    ItemimageNotice("此物品不能放置快捷列上", 0);
    return false;
  }
  return true;
}

Tqe_ItemImage::Tqe_ItemImage(Tqe_ItemForm* owner, int slot) : Tqe_Image(owner), owner_(owner) {
  Id = slot;
  Blank = 1;
}

void Tqe_ItemImage::SlotEntry(int& list, int& index) const {
  list = 0;
  index = 0;
  if (!owner_ || !qe_Role || owner_->Tab < 1 || owner_->Tab > 4) return;
  const int i = owner_->FirstRow[static_cast<size_t>(owner_->Tab - 1)] * 5 + Id;
  if (i < 0 || i >= qe_Role->listLength[static_cast<size_t>(owner_->Tab - 1)] || i >= Tqe_Role::kListSize) return;
  list = owner_->Tab;
  index = i;
}

void Tqe_ItemImage::Paint() {
  const TPoint o = Origin();
  const int x = o.x + Left, y = o.y + Top;
  int list, index;
  SlotEntry(list, index);
  uint16_t code = 0, amount = 0;
  uint8_t variant = 0;
  bool movable = false;
  if (list != 0) {
    const Tqe_BagEntry& e = qe_Role->Entry(list, index);
    code = e.Code();
    amount = static_cast<uint16_t>(e.amount);
    variant = e.durability;
    movable = (e.state & 0x7F) < 16;
  }
  if (Dragging) return;
  Blank = 1;
  Picture = 0;
  if (code != 0 && movable) {
    UiItems().DrawIcon(UiBackSurface(), x, y, code, amount, true);
    Blank = 0;
    Picture = code;
  }
  LastCode = code;
  TooltipAfterRest(this, Hovering, HoverStart, !Blank, code, amount, variant, x, y);
}

void Tqe_ItemImage::MouseEnter(int x, int y) {
  Tqe_Image::MouseEnter(x, y);
  if (!Hovering) {
    HoverStart = CurrentTimeMs;
    Hovering = 1;
  }
}

void Tqe_ItemImage::MouseLeave(int x, int y) {
  Tqe_Image::MouseLeave(x, y);
  Hovering = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

void Tqe_ItemImage::MouseDown(uint8_t shift, int x, int y) {
  Tqe_Image::MouseDown(shift, x, y);
  Hovering = 0;
  if (!owner_) return;
  int list, index;
  SlotEntry(list, index);
  if (qe_Cursor) qe_Cursor->ShortcutSlot = 255;
  if (list == 0) return;
  const Tqe_BagEntry& e = qe_Role->Entry(list, index);
  const uint16_t code = e.Code(), amount = static_cast<uint16_t>(e.amount);
  if (code != 0 && (shift & kCtrl)) InsertChatItemLink(code, amount, e.durability);
  if (code == 23045 || code == 23046) UseSummonItem(code, amount, e.durability, false);
  if (code == 41004) {
    OpenMazeMap();
    ItemimageHideBag();
  }
}

void Tqe_ItemImage::DblClick() {
  Tqe_Image::DblClick();
  if (Blank || !owner_) return;
  int list, index;
  SlotEntry(list, index);
  if (list == 0) return;
  const Tqe_BagEntry& e = qe_Role->Entry(list, index);
  owner_->SelectedAmount = static_cast<uint16_t>(e.amount);
  owner_->SelectedVariant = e.durability;
  const uint16_t code = e.Code();
  if (code == 0) return;
  if (!qe_ControlForm || !qe_ControlForm->Visible) return;
  if (Tqe_ItemForm::OwnManAboard()) return;
  owner_->SelectedCode = code;
  owner_->ClickedCode = code;
  const int special = SpecialItemKind(code);
  owner_->SelectedCount = special == 1 || special == 2 || IsReservedSpecialItemCode(code)
                              ? qe_Role->CountExactBagEntries(code, e.amount, e.durability)
                              : qe_Role->CountFreeBagEntries(code);
  if ((code >= 11179 && code <= 11184) || (code >= 12180 && code <= 12185) || (code >= 13104 && code <= 13109) ||
      (code >= 14094 && code <= 14099) || (code >= 15118 && code <= 15123) || (code >= 15901 && code <= 15906) ||
      (code >= 18119 && code <= 18124))
    owner_->SelectedCount = 1;
  owner_->SelectedList = static_cast<uint8_t>(list);
  if (Tqe_ItemForm::OpenItemMenuHook) {
    const uint16_t i = ItemIndexOfCode(code);
    const std::string name = i != 0 && i <= 30000 ? ItemTable[i].Name : std::string();
    Tqe_ItemForm::OpenItemMenuHook(name + "#@#" + "(1.." + std::to_string(owner_->SelectedCount) + ")");
  }
}

void Tqe_ItemImage::RightMouseDown(uint8_t, int, int) {
  Hovering = 0;
  int list, index;
  SlotEntry(list, index);
  if (list != 0) DispatchItemUse(list, index);
}

// ---- equipment slots

const char* const Tqe_EquipImage::kSlotLabels[10] = {"", "头盔", "颈", "衣服", "披风", "左手", "右手", "护腕", "戒子", "靴子"};

Tqe_EquipImage::Tqe_EquipImage(Tqe_ItemForm* owner, int slot) : Tqe_Image(owner), owner_(owner) {
  Id = slot;
  Tag = slot;
  Blank = 1;
}

void Tqe_EquipImage::Paint() {
  const TPoint o = Origin();
  const int x = o.x + Left, y = o.y + Top;
  if (Id < 1 || Id > 9 || !qe_Role) return;
  const Tqe_EquipSlot& s = qe_Role->EquipSlot(Id);
  const uint16_t code = s.itemCode != 0 ? s.Code() : 0, amount = static_cast<uint16_t>(s.amount);
  Blank = 1;
  if (code != 0) {
    if (!Dragging) UiItems().DrawIcon(UiBackSurface(), x, y, code, amount, true);  // the drag icon follows the mouse
    Blank = 0;
  } else if (qe_MenuHandler && qe_MenuHandler->MouseX >= x && qe_MenuHandler->MouseX < x + 40 &&
             qe_MenuHandler->MouseY >= y && qe_MenuHandler->MouseY < y + 40) {
    plat::SurfaceView view = UiBackSurface();
    if (view.pixels) UiText().DrawText(view, 0, x + 2, y + 8, false, kSlotLabels[Id], 15, 100, 0xF800, 0xFFFF, 0);
  }
  Picture = code;
  TooltipAfterRest(this, Hovering, HoverStart, code != 0, code, amount, s.durability, x, y);
}

void Tqe_EquipImage::MouseEnter(int x, int y) {
  Tqe_Image::MouseEnter(x, y);
  if (!Hovering) {
    HoverStart = CurrentTimeMs;
    Hovering = 1;
  }
}

void Tqe_EquipImage::MouseLeave(int x, int y) {
  Tqe_Image::MouseLeave(x, y);
  Hovering = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

void Tqe_EquipImage::MouseDown(uint8_t shift, int x, int y) {
  Tqe_Image::MouseDown(shift, x, y);
  Hovering = 0;
  if (Id < 1 || Id > 9 || !qe_Role) return;
  const Tqe_EquipSlot& s = qe_Role->EquipSlot(Id);
  if (s.itemCode == 0) return;
  const uint16_t code = s.Code(), amount = static_cast<uint16_t>(s.amount);
  if (shift & kCtrl) InsertChatItemLink(code, amount, s.durability);
  if (code == 23045 || code == 23046) UseSummonItem(code, amount, s.durability, true);
}

void Tqe_EquipImage::RightMouseDown(uint8_t, int, int) {
  if (qe_Role && Id >= 1 && Id <= 9) qe_Role->Unequip(Id);
}

void Tqe_EquipImage::DblClick() {
  if (qe_Role && Id >= 1 && Id <= 9) qe_Role->Unequip(Id);
}

// ---- pocket-belt slots

TVor_PocketImage::TVor_PocketImage(Tqe_ItemForm* owner, int row) : Tqe_Image(owner) {
  Id = row;
  Tag = row;
  Blank = 1;
}

void TVor_PocketImage::Paint() {
  if (Dragging || !qe_Role || Id < 0 || Id >= Tqe_Role::kBeltSlots || Width == 0) return;
  const TPoint o = Origin();
  const int x = o.x + Left, y = o.y + Top;
  const Tqe_PocketBeltSlot& b = qe_Role->beltSlots[static_cast<size_t>(Id)];
  const auto code = static_cast<uint16_t>(b.itemCode), amount = static_cast<uint16_t>(b.amount);
  Blank = 1;
  if (code != 0) {
    UiItems().DrawIcon(UiBackSurface(), x, y, code, amount, true);
    Blank = 0;
  }
  Picture = code;
  TooltipAfterRest(this, Hovering, HoverStart, code != 0, code, amount, b.durability, x, y);
}

void TVor_PocketImage::MouseEnter(int x, int y) {
  Tqe_Image::MouseEnter(x, y);
  if (!Hovering) {
    HoverStart = CurrentTimeMs;
    Hovering = 1;
  }
}

void TVor_PocketImage::MouseLeave(int x, int y) {
  Tqe_Image::MouseLeave(x, y);
  Hovering = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

void TVor_PocketImage::DblClick() {
  if (qe_Role && Id >= 0 && Id < Tqe_Role::kBeltSlots) qe_Role->TakeFromPocketBelt(Id);
}
