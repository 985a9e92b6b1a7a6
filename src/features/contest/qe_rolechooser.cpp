#include "features/contest/qe_rolechooser.h"

#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace {

void RoleChooserText(int x, int y, const std::string& s, uint16_t fore) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 0, x, y, true, s, 16, 600, 0, fore, 0);
}

}  // namespace

TFightRoleChooser::TFightRoleChooser() {
  SetBounds(100, 60, 599, 422);
  Picture = UiPictures().IndexOfPicture("merc02");
  OkButton = PlacePictured(new Tqe_Button(this), 165, 350, 56, 30, "saf001");
  OkButton->OnClick = [this] { ConfirmClick(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 365, 350, 56, 30, "saf002");
  CancelButton->OnClick = [this] { Close(); };
  Visible = 1;
  Enabled = 1;
}

int TFightRoleChooser::RoleAt(int x, int y) const {
  for (int i = 1; i <= RoleCount(); ++i) {
    const int role = FirstRole() + i - 1;
    const int len = static_cast<int>(std::string(RoleName(role)).size());
    if (x >= Left + 80 && x < Left + 80 + 16 * len && y >= Top + 80 + 25 * i && y < Top + 96 + 25 * i) return role;
  }
  return 0;
}

void TFightRoleChooser::TakeFocus() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TFightRoleChooser::PaintFrame(const std::string& pageText) {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(UiPictures().IndexOfPicture("map013"), 640, 140, plat::Rect{0, 0, 25, 25}, true);
  UiDrawPicturePart(UiPictures().IndexOfPicture("map014"), 640, 380, plat::Rect{0, 0, 25, 25}, true);
  RoleChooserText(586, 155, pageText, 0xFFFF);
}

void TFightRoleChooser::DrawRoles(int over, int chosen) const {
  for (int i = 1; i <= RoleCount(); ++i) {
    const int role = FirstRole() + i - 1;
    RoleChooserText(Left + 80, Top + 80 + 25 * i, RoleName(role), role == over || role == chosen ? 0xF800 : 0xFFE0);
    RoleChooserText(Left + 190, Top + 80 + 25 * i, RoleColumn(role), 0xFFFF);
  }
}

void TFightRoleChooser::TurnPage(int x, int y, int pages) {
  if (x >= 640 && x < 665 && y >= 380 && y < 405) Page = static_cast<uint8_t>(Page == pages ? 1 : Page + 1);
  else if (x >= 640 && x < 665 && y >= 140 && y < 165) Page = static_cast<uint8_t>(Page == 1 ? pages : Page - 1);
}
