#include "stage/mef_WishLight.h"

#include "foundation/qe_cachepic.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_hover.h"
#include "platform/surface.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_mapctrl.h"

Tmef_WhishLightHandler* qe_WhishLightHandler = nullptr;
Tmef_EditWishMsg* qe_EditWishMsg = nullptr;

namespace {
constexpr int32_t kLanternW = 30, kLanternH = 40;

int32_t LanternPicture() {
  const uint8_t style = qe_WhishLightHandler ? qe_WhishLightHandler->Style : 0;
  const int32_t styled = UiPictures().IndexOfPicture("wsl00" + std::to_string(1 + style % 9));
  return styled >= 0 ? styled : UiPictures().IndexOfPicture("wsl001");
}
}  // namespace

void Tmef_WishLight::Draw(int32_t vx, int32_t vy, Tqe_MenuHandler* manager) const {
  if (!Shown) return;
  const int32_t left = X - vx - kLanternW / 2, top = Y - vy - kLanternH;
  const int32_t picture = LanternPicture();
  if (picture >= 0 && qe_CachePicDB && qe_ScreenPic.Loaded()) qe_CachePicDB->DrawPictureToPic(picture, qe_ScreenPic, left, top, true);
  if (!manager) return;
  const int32_t mx = manager->MouseX - left, my = manager->MouseY - top;
  if (mx >= 0 && my >= 0 && mx < kLanternW && my < kLanternH) SetHoverTarget(this);
}

void Tmef_WishLight::DrawLabel(int32_t vx, int32_t vy) const {
  const plat::SurfaceView dst = UiBackSurface();
  if (!Shown || !dst.Valid()) return;
  const int32_t x = X - vx - 60, y = Y - vy - kLanternH - 40;
  UiText().DrawText(dst, 0, x, y, true, Name, 18, 160, 0, 0xFFE0, 0);
  UiText().DrawText(dst, 0, x, y + 18, true, Wish, 18, 160, 0, 0xF800, 0);
}

void Tmef_WishLight::Click() const {
  if (qe_MenuHandler) qe_MenuHandler->Hover = nullptr;
}

Tmef_WhishLightHandler::Tmef_WhishLightHandler() {
  for (int32_t i = 0; i < kSlots; ++i) {
    Tmef_WishLight& l = Lights[static_cast<size_t>(i)];
    l.Slot = static_cast<uint8_t>(i + 1);
    l.X = 520 + 56 * (i % 6);
    l.Y = 260 + 48 * (i / 6);
  }
}

Tmef_WishLight* Tmef_WhishLightHandler::LightAt(int32_t slot) {
  return slot >= 1 && slot <= kSlots ? &Lights[static_cast<size_t>(slot - 1)] : nullptr;
}

bool Tmef_WhishLightHandler::SetWish(int32_t slot, const std::string& name, const std::string& wish) {
  Tmef_WishLight* l = LightAt(slot);
  if (!l) return false;
  l->Name = name;
  l->Wish = wish;
  l->Shown = true;
  return true;
}

void Tmef_WhishLightHandler::AddToDrawList(int32_t vx, int32_t vy) {
  if (!qe_MapCtrl) return;
  for (const Tmef_WishLight& l : Lights)
    if (l.Shown && l.X > vx - 50 && l.X < vx + Tqe_MapCtrl::kViewWidth + 50 && l.Y > vy - 50 &&
        l.Y < vy + Tqe_MapCtrl::kViewHeight + 60)
      qe_MapCtrl->AddToDrawList(&l, TDrawKind::Figure, l.X, l.Y, kDrawTagWishLight);
}

void Tmef_WhishLightHandler::Clear() {
  if (qe_MapCtrl && qe_WhishLightHandler)
    for (const Tmef_WishLight& l : qe_WhishLightHandler->Lights) qe_MapCtrl->ForgetObject(&l);
  delete qe_WhishLightHandler;
  qe_WhishLightHandler = nullptr;
}

// ---- the wish window ----

Tmef_EditWishMsg::Tmef_EditWishMsg() { SetBounds(250, 255, 300, 90); }

void Tmef_EditWishMsg::Open() {
  Text.clear();
  SetVisible(true);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(true, this);
    qe_MenuHandler->SetFocus(this);
  }
}

void Tmef_EditWishMsg::Close() {
  SetVisible(false);
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
}

void Tmef_EditWishMsg::Update(Tqe_MenuHandler&) {
  if (!Visible) return;
  const plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return;
  plat::FillRect(dst, plat::MakeRect(Left, Top, Width, Height), 0x2104);
  plat::FillRect(dst, plat::MakeRect(Left + 10, Top + 40, Width - 20, 22), 0x0000);
  UiText().DrawText(dst, 0, Left + 10, Top + 12, true, "写下你的心愿", 18, Width - 20, 0, 0xFFE0, 0);
  UiText().DrawText(dst, 0, Left + 14, Top + 43, true, Text, 18, Width - 28, 0, 0xFFFF, 0);
}

void Tmef_EditWishMsg::KeyDown(uint16_t& key, uint8_t) {
  if (key == 13) {
    if (!Text.empty() && SendWish) SendWish(Text);
    Close();
  } else if (key == 27) {
    Close();
  } else if (key == 8 && !Text.empty()) {
    // Remove a whole character: a double-byte one when its lead byte is above 0x80.
    const size_t n = Text.size();
    size_t cut = n - 1;
    for (size_t i = 0; i < n;) {
      const size_t w = static_cast<uint8_t>(Text[i]) > 0x80 && i + 1 < n ? 2 : 1;
      if (i + w >= n) {
        cut = i;
        break;
      }
      i += w;
    }
    Text.erase(cut);
  }
}

void Tmef_EditWishMsg::CharInput(uint8_t ch) {
  if (ch < 0x20 || Text.size() >= kMaxBytes) return;
  Text.push_back(static_cast<char>(ch));
}
