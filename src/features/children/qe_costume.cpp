#include "features/children/qe_costume.h"

#include <algorithm>

#include "features/children/qe_childmanager.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemuse_family.h"

Tmef_CutBBInfoForm* qe_CutBBInfoForm = nullptr;

namespace {

// Names of the looks: lists 1..5 are numbered looks of this client's own wording; 6 and 7 the heroes.
std::vector<std::string> Numbered(const char* stem, int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

}  // namespace

const std::vector<std::string>& Tmef_CutBBInfoForm::Names(int list) {
  static const std::vector<std::string> kNames[7] = {Numbered("造型甲", 6),  Numbered("造型乙", 12), Numbered("造型丙", 13),
                                                     Numbered("造型丁", 13), Numbered("造型戊", 9),  Numbered("男主角", 7),
                                                     Numbered("女主角", 6)};
  static const std::vector<std::string> kNone;
  return list >= 1 && list <= 7 ? kNames[list - 1] : kNone;
}

const std::vector<int32_t>& Tmef_CutBBInfoForm::Figures(int list) {
  static const std::vector<int32_t> kFigures[7] = {
      {10416, 10179, 10532, 10102, 10049, 10271},
      {10534, 10216, 10369, 10086, 10533, 10387, 10274, 10109, 10177, 10141, 10411, 10375},
      {10102, 10272, 10023, 10217, 10162, 10163, 10280, 10070, 10240, 10235, 10178, 10316, 10317},
      {10115, 10389, 10113, 10114, 10337, 10336, 10338, 10410, 10334, 10333, 10330, 10088, 10089},
      {10390, 10372, 10134, 10399, 10398, 10357, 10001, 10023, 10367},
      {1, 2, 3, 4, 6, 7, 8},
      {128, 129, 130, 132, 133, 134}};
  static const std::vector<int32_t> kNone;
  return list >= 1 && list <= 7 ? kFigures[list - 1] : kNone;
}

namespace {

struct EntryPlace {
  int x, y, hitX, width, wrap;
};

// Where entry i (1-based) of a list is drawn and hit.
EntryPlace PlaceOf(int list, int i, size_t len) {
  const int w12 = 12 * static_cast<int>(len), w9 = 9 * static_cast<int>(len);
  if ((list == 2 || list == 3) && i > 8) return {190, 95 + 25 * (i - 8), 190, w12, w12};
  if (list == 4 && i <= 8) return {80, 95 + 25 * i, 80, w9, w9};
  if (list == 4) return {230, 95 + 25 * (i - 8), 225, w12, w12};
  if (list == 5) return {80, 80 + 25 * i, 80, w12, w12};
  return {80, 95 + 25 * i, 80, w12, w12};
}

}  // namespace

void OpenCostumeList(int list, int mode, int variant) {
  if (!qe_CutBBInfoForm) {
    qe_CutBBInfoForm = new Tmef_CutBBInfoForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_CutBBInfoForm);
  }
  if (variant >= 0) ItemUsePending().UseItemVariant = static_cast<uint8_t>(variant);
  qe_CutBBInfoForm->Open(list, mode);
}

void FreeCostumeList() {
  if (qe_CutBBInfoForm) qe_CutBBInfoForm->Close();
}

Tmef_CutBBInfoForm::Tmef_CutBBInfoForm() {
  SetBounds(100, 60, 599, 422);
  Picture = UiPictures().IndexOfPicture("alf001");
  ConfirmButton = PlacePictured(new Tqe_Button(this), 165, 350, 56, 30, "saf001");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CloseButton = PlacePictured(new Tqe_Button(this), 365, 350, 56, 30, "saf002");
  CloseButton->OnClick = [] { FreeCostumeList(); };
  Visible = 1;
  Enabled = 1;
}

Tmef_CutBBInfoForm::~Tmef_CutBBInfoForm() {
  if (qe_CutBBInfoForm == this) qe_CutBBInfoForm = nullptr;
}

void Tmef_CutBBInfoForm::Open(int list, int mode) {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
  ListKind = static_cast<uint8_t>(list == 100 ? 6 : list == 200 ? 7 : std::clamp(list, 1, 7));
  Mode = mode;
}

void Tmef_CutBBInfoForm::Close() {
  if (qe_CutBBInfoForm == this) qe_CutBBInfoForm = nullptr;
  DropWindowLater(this);
}

void Tmef_CutBBInfoForm::Confirm() {
  // Nothing picked: nothing is asked and the item stays.
  if (Selected == 0) return;
  uint8_t list = ListKind, entry = Selected;
  if (list == 7) {
    list = 6;
    entry = static_cast<uint8_t>(entry + 7);
  }
  const uint8_t variant = ItemUsePending().UseItemVariant;
  const std::string body{static_cast<char>(list + 1), static_cast<char>(entry), static_cast<char>(variant)};
  const bool child = Mode == kChildMode;
  if (qe_MsgSender) {
    if (child) qe_MsgSender->SendKind98B0(body);
    else qe_MsgSender->SendKind9896(body);
  }
  const uint16_t item = list == 6 ? 48018 : static_cast<uint16_t>(58011 + list);
  if (child) {
    if (qe_ChildManager) qe_ChildManager->RemoveOwnChildItem(1, item, 200, 0);
  } else if (qe_Role) {
    if (qe_Cursor && qe_Cursor->ShortcutSlot != 255) {
      qe_Role->RemoveShortcut(qe_Cursor->ShortcutSlot);
      qe_Role->RemoveBagItem(item, 0, 0, 200);
    } else {
      qe_Role->RemoveBagItem(item, 0, 0, item == 48018 ? variant : 200);
    }
  }
  Close();
}

int Tmef_CutBBInfoForm::EntryAt(int x, int y) const {
  const auto& names = Names(ListKind);
  int hit = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const EntryPlace p = PlaceOf(ListKind, static_cast<int>(i) + 1, names[i].size());
    if (x >= p.hitX && x < p.hitX + p.width && y >= p.y && y < p.y + 16) hit = static_cast<int>(i) + 1;
  }
  return hit;
}

void Tmef_CutBBInfoForm::MouseDown(uint8_t, int x, int y) {
  if (const int e = EntryAt(x - Left, y - Top)) Selected = static_cast<uint8_t>(e);
}

void Tmef_CutBBInfoForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void Tmef_CutBBInfoForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  const auto& names = Names(ListKind);
  if (view.pixels) {
    UiText().DrawText(view, 1, Left + 240, Top + 50, true, "变装列表", 20, 192, 0, 0x07E0, 0);
    const int hovered = EntryAt(manager.MouseX - Left, manager.MouseY - Top);
    for (size_t i = 0; i < names.size(); ++i) {
      const int e = static_cast<int>(i) + 1;
      const EntryPlace p = PlaceOf(ListKind, e, names[i].size());
      const uint16_t colour = e == hovered || e == Selected ? 0xF800 : 0xFFE0;
      UiText().DrawText(view, 0, Left + p.x, Top + p.y, true, names[i], 12, p.wrap, 0, colour, 0);
    }
  }
  const auto& figures = Figures(ListKind);
  if (Selected >= 1 && Selected <= figures.size()) {
    if (CurrentTimeMs - LastFrameTime > 150) {
      if (++PreviewFrame > 6) PreviewFrame = 0;
      LastFrameTime = CurrentTimeMs;
    }
    const int32_t figure = figures[Selected - 1];
    if (mainrole) {
      if (figure >= 10000) {
        mainrole->DrawNpcFigureInRect(525, 300, this, figure, 1, 4, PreviewFrame, view, plat::Rect{0, 0, 0, 0}, 0);
      } else {
        int16_t worn[3] = {0, 0, 0};
        mainrole->DrawManInRect(525, 300, this, figure, 1, 4, PreviewFrame, worn, view, plat::Rect{0, 0, 0, 0}, 0, false);
      }
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
