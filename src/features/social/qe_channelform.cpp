#include "features/social/qe_channelform.h"

#include "windows/hud/qe_hud.h"
#include "core/qe_gameset.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tqe_ChannelForm* qe_ChannelForm = nullptr;

namespace {
constexpr int kRowTop = 30, kRowHeight = 22, kRowLeft = 24, kRowWidth = 200;
}

Tqe_ChannelForm::Tqe_ChannelForm() {
  SetBounds(290, 120, 250, 260);
  SetBorderWidth(8);
  LoadFrameSet3();
  OkButton = new Tqe_ModalButton(this);
  OkButton->SetBounds(50, 220, 48, 20);
  OkButton->Picture = UiPictures().IndexOfPicture("yes001");
  OkButton->OnClick = [this] { Apply(); };
  CancelButton = new Tqe_ModalButton(this);
  CancelButton->SetBounds(150, 220, 48, 20);
  CancelButton->Picture = UiPictures().IndexOfPicture("yes002");
  CancelButton->OnClick = [] {
    if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  };
  SetVisible(false);
}

void Tqe_ChannelForm::Refresh() {
  for (int i = 0; i < kChannels; ++i)
    Switches[static_cast<size_t>(i)] = qe_GameSet && qe_GameSet->Options[static_cast<size_t>(kFirstOption + i)] ? 1 : 0;
}

void Tqe_ChannelForm::Open() {
  Refresh();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(OkButton);
    qe_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void Tqe_ChannelForm::Apply() {
  if (qe_GameSet)
    for (int i = 0; i < kChannels; ++i)
      qe_GameSet->Options[static_cast<size_t>(kFirstOption + i)] = Switches[static_cast<size_t>(i)];
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
}

int Tqe_ChannelForm::RowAt(int x, int y) {
  if (x < kRowLeft || x >= kRowLeft + kRowWidth || y < kRowTop) return -1;
  const int row = (y - kRowTop) / kRowHeight;
  return row < kChannels ? row : -1;
}

void Tqe_ChannelForm::MouseDown(uint8_t, int x, int y) {
  const int row = RowAt(x - Left, y - Top);
  if (row >= 0) Switches[static_cast<size_t>(row)] ^= 1;
}

void Tqe_ChannelForm::Paint() {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  for (int i = 0; i < kChannels; ++i) {
    // The channel's name, dark while its switch is on, red while it is off.
    const std::string text = Tqe_ControlForm::ChannelName(i, false);
    UiText().DrawText(view, 0, Left + kRowLeft, Top + kRowTop + kRowHeight * i, true, text, 18, kRowWidth, 0,
                      Switches[static_cast<size_t>(i)] ? 0x0841 : 0xF800, 0);
  }
}

void Tqe_ChannelForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
