#include "features/children/qe_kidsmenu.h"

#include <cmath>

#include "features/children/qe_childmanager.h"
#include "features/children/qe_childmenu.h"
#include "features/lists/qe_lists.h"
#include "windows/charwin/qe_vorform.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TVor_KidsMenu* qe_KidsMenu = nullptr;

TChildrenHooks& ChildrenHooks() {
  static TChildrenHooks hooks;
  return hooks;
}

namespace {

const char* const kCaptions[12] = {"小孩状况", "装备物品", "贩卖物品", "练习技能", "放置物品", "更改名字",
                                   "技能列表", "购买物品", "战斗辅助", "保留资源", "取出物品", "更换保姆"};

}  // namespace

bool KidsMenuOpen() { return qe_KidsMenu != nullptr; }

void OpenKidsMenu() {
  if (qe_KidsMenu) return;
  qe_KidsMenu = new TVor_KidsMenu();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_KidsMenu);
  qe_KidsMenu->Open();
}

void FreeKidsMenu() {
  if (qe_KidsMenu) qe_KidsMenu->Close();
}

TVor_KidsMenu::TVor_KidsMenu() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("lote04");
  auto* close = new Tqe_Button(this);
  close->SetBounds(289, 12, 16, 16);
  close->Picture = UiPictures().IndexOfPicture("cls002");
  close->Visible = 1;
  close->Enabled = 1;
  close->OnClick = [] { FreeKidsMenu(); };
  Visible = 0;
  Enabled = 1;
}

void TVor_KidsMenu::Open() {
  Captions.assign(std::begin(kCaptions), std::end(kCaptions));
  Visible = 1;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_KidsMenu::Close() {
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == this) qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->RemoveWindow(this);
  }
  if (qe_KidsMenu == this) qe_KidsMenu = nullptr;
  FreeWindowLater(this);
}

int TVor_KidsMenu::CommandAt(int x, int y) {
  for (int i = 0; i < 6; ++i) {
    const int top = 80 + 50 * i, bottom = 122 + 50 * i;
    if (y < top || y >= bottom) continue;
    if (x >= 45 && x < 138) return i + 1;
    if (x >= 175 && x < 268) return i + 7;
  }
  return 0;
}

void TVor_KidsMenu::MouseDown(uint8_t, int x, int y) {
  const int command = CommandAt(x - Left, y - Top);
  if (command == 0) return;
  const TVor_ChildMan* own = qe_ChildManager ? qe_ChildManager->OwnChild() : nullptr;
  const bool restricted = (own && (own->CartValue != 0 || own->BoatValue != 0)) || ChildCurrentMap() == 1802;
  if (restricted && command != 1 && command != 2 && command != 6 && command != 7) {
    ChildNotice("目前状态，无法使用此指令");
    return Close();
  }
  const bool needsFree = command == 2 || command == 3 || command == 5 || command == 8 || command == 11 || command == 12;
  if (needsFree && own) {
    if (own->State >= 1 && own->State <= 6) {
      ChildNotice("目前状态，无法使用此指令");
      return Close();
    }
    if (own->State == 7) {
      ChildNotice("请先停止小孩做技能状态");
      return Close();
    }
  }
  RunCommand(command);
}

void TVor_KidsMenu::RunCommand(int command) {
  if (command == 6) {
    Visible = 0;
    if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
    if (qe_TextInputForm)
      qe_TextInputForm->AskText("请输入小孩的名字", [](bool ok, const std::string& text) { if (qe_KidsMenu) qe_KidsMenu->RenameEntered(ok, text); });
    else
      Close();
    return;
  }
  Close();  // frees the menu after this call: only free functions below
  switch (command) {
    case 1: return OpenChildPanel(1);
    case 2:
      if (qe_ChildManager) qe_ChildManager->CompactOwnChildBag();
      return OpenChildPanel(3);
    case 3:
      if (qe_ChildManager) qe_ChildManager->CompactOwnChildBag();
      return OpenChildPanel(4);
    case 5: return OpenChildPanel(5);
    case 7: return SendChildRequest(13, {});
    case 10: return OpenChildPanel(7);
    case 11:
      if (qe_ChildManager) qe_ChildManager->CompactOwnChildBag();
      return OpenChildPanel(6);
    case 4: return FillListForm(255, 112, "");
    case 8:
      FillListForm(255, 111, "");
      // The purchase is checked against what the child carries already: its load and its items.
      if (Vor_Form && Vor_Form->IsOpen && qe_ChildManager) {
        Vor_Form->Context = qe_ChildManager->GetOwnChildLoad();
        Vor_Form->Context2 = qe_ChildManager->CountOwnChildItems();
      }
      return;
    case 9: return FillListForm(255, 113, "");
    case 12:
      if (!qe_Cursor) return;
      qe_Cursor->SetKind(6);
      qe_Cursor->SetClickCallback([](int, int) { TVor_KidsMenu::NannyPicked(); });
      return;
    default: return;
  }
}

void TVor_KidsMenu::NannyPicked() {
  if (qe_Cursor) {
    qe_Cursor->SetClickCallback(nullptr);
    qe_Cursor->Cancel();
  }
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget || !qe_MenuHandler->Hover) return;
  if (InputHooks().HoverKind(qe_MenuHandler->Hover) != THoverKind::Man) return;
  const auto* man = static_cast<const Tqe_Man*>(qe_MenuHandler->Hover);
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (!own || !qe_Role) return;
  const double dx = man->X - own->X, dy = man->Y - own->Y;
  const long distance = std::lround(std::sqrt(dx * dx + dy * dy));
  if (static_cast<uint32_t>(man->Id) != static_cast<uint32_t>(qe_Role->spouseId)) return ChildNotice("对方不是你的配偶");
  if (distance > 150) return ChildNotice("距离太远");
  SendChildRequest(22, EncodeLongLE(man->Id));
}

void TVor_KidsMenu::RenameEntered(bool ok, const std::string& text) {
  if (ok && !text.empty()) {
    if (ChildrenHooks().isValidName && ChildrenHooks().isValidName(text)) SendChildRequest(12, text);
    else ChildNotice("请输入适当的文字");
  }
  Close();
}

void TVor_KidsMenu::Paint() {
  UiDrawPicturePart(Picture, Left, Top, plat::MakeRect(0, 0, 317, 350), true);
  UiDrawPicturePart(Picture, Left, Top + 350, plat::MakeRect(0, 399, 317, 50), true);
  const int title = UiPictures().IndexOfPicture("Life01");
  UiDrawPicturePart(title, Left + 69, Top + 27, plat::MakeRect(0, 0, 150, 34), true);
  UiDrawPicturePart(title, Left + 219, Top + 27, plat::MakeRect(300, 0, 23, 34), true);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, Left + 112, Top + 37, true, "小孩功能表", 30, 250, 0, 0xFFE0, 0);
  const int button = UiPictures().IndexOfPicture("Child01");
  for (int i = 0; i < 6; ++i) {
    UiDrawPicture(button, Left + 45, Top + 80 + 50 * i, true);
    UiDrawPicture(button, Left + 175, Top + 80 + 50 * i, true);
  }
}

void TVor_KidsMenu::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  const int hovered = CommandAt(manager.MouseX - Left, manager.MouseY - Top);
  if (view.pixels)
    for (int c = 1; c <= 12 && c <= static_cast<int>(Captions.size()); ++c) {
      const int i = (c - 1) % 6;
      const int x = Left + (c <= 6 ? 61 : 191), y = Top + 93 + 50 * i;
      UiText().DrawText(view, 0, x, y, hovered != c, Captions[static_cast<size_t>(c - 1)], 16, 192,
                        hovered == c ? 0x001F : 0, 0x07FF, 0);
    }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
