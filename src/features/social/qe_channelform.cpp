#include "features/social/qe_channelform.h"

#include "core/qe_gameset.h"
#include "features/social/qe_socialform.h"
#include "net/qe_msgsend.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tqe_ChannelForm* qe_ChannelForm = nullptr;
TVor_ChannelHotKey* qe_VorChannelHotKey = nullptr;

namespace {

constexpr int kLabelWidth = 96, kLabelHeight = 16;

// Both windows: 238 x 210, border 8, frame set 3, the "add005" background, OK and cancel at the bottom.
void MakeSwitchWindow(Tqe_Form& form, int top, Tqe_ModalButton*& ok, Tqe_ModalButton*& cancel) {
  form.SetBounds(290, top, 238, 210);
  form.SetBorderWidth(8);
  form.LoadFrameSet3();
  form.Picture = UiPictures().IndexOfPicture("add005");
  std::tie(ok, cancel) = AddOkCancel<Tqe_ModalButton>(form, TOkCancelLook::Small, 50, 135, 165, nullptr, nullptr);
  form.SetVisible(false);
}

// One switch label: the name and " 开" or " 关"; green back under the mouse, else dark when on, red when off.
void DrawSwitchLabel(const Tqe_Form& form, const TChannelLabelGrid& grid, int i, const std::string& name, bool on,
                     int mouseX, int mouseY) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const int x = grid.LabelX(i), y = grid.LabelY(i);
  const bool hover = mouseX >= x && mouseX < x + kLabelWidth && mouseY >= y && mouseY < y + kLabelHeight;
  const uint16_t text = hover ? 0x001F : (on ? 0x0841 : 0xF800);
  const uint16_t back = hover ? 0x07E0 : 0;
  UiText().DrawText(view, 0, form.Left + x, form.Top + y, true, name + (on ? " 开" : " 关"), 18, 128, back, text, 0);
}

}  // namespace

int TChannelLabelGrid::At(int x, int y, int count) const {
  for (int i = 0; i < count; ++i)
    if (x >= LabelX(i) && x < LabelX(i) + kLabelWidth && y >= LabelY(i) && y < LabelY(i) + kLabelHeight) return i;
  return -1;
}

// ---- the channel window

namespace {
constexpr TChannelLabelGrid kChannelGrid{25};
constexpr TChannelLabelGrid kHotKeyGrid{50};
}  // namespace

Tqe_ChannelForm::Tqe_ChannelForm() {
  MakeSwitchWindow(*this, 200, OkButton, CancelButton);
  OkButton->OnClick = [this] { Confirm(); };
}

int Tqe_ChannelForm::OptionOfChannel(int code) {
  static constexpr std::array<int, kChannels> kOption{16, 23, 17, 19, 20, 21, 18, 22, 24, 25, 26, 27, 28};
  return code >= 1 && code <= kChannels ? kOption[static_cast<size_t>(code - 1)] : -1;
}

const char* Tqe_ChannelForm::ChannelLabel(int code) {
  static constexpr std::array<const char*, kChannels> kLabel{
      "千里传音", "天外飞仙", "传音入密", "门派交谈", "组织交谈", "队伍交谈", "轻声细语",
      "拍卖资讯", "",         "字花频道", "情话绵绵", "好友交谈", "祈愿天灯"};
  return code >= 1 && code <= kChannels ? kLabel[static_cast<size_t>(code - 1)] : "";
}

void Tqe_ChannelForm::Refresh() {
  for (int c = 1; c <= kChannels; ++c)
    Switches[static_cast<size_t>(c - 1)] =
        qe_GameSet && qe_GameSet->Options[static_cast<size_t>(OptionOfChannel(c))] ? 1 : 0;
}

void Tqe_ChannelForm::Open() {
  Refresh();
  ShowSocialModal(*this, OkButton);
}

void Tqe_ChannelForm::Confirm() {
  std::string list;
  for (int c = 1; c <= kChannels; ++c) {
    const uint8_t on = Switches[static_cast<size_t>(c - 1)];
    list.push_back(static_cast<char>(c));
    list.push_back(static_cast<char>(on));
    if (qe_GameSet) qe_GameSet->Options[static_cast<size_t>(OptionOfChannel(c))] = on;
  }
  if (qe_MsgSender) qe_MsgSender->SendChannelSettings(list);
}

void Tqe_ChannelForm::MouseDown(uint8_t, int x, int y) {
  const int label = kChannelGrid.At(x - Left, y - Top, kLabels);
  if (label >= 0) Switches[static_cast<size_t>(ChannelOfLabel(label) - 1)] ^= 1;
}

void Tqe_ChannelForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  for (int i = 0; i < kLabels; ++i) {
    const int code = ChannelOfLabel(i);
    DrawSwitchLabel(*this, kChannelGrid, i, ChannelLabel(code), Switches[static_cast<size_t>(code - 1)] != 0,
                    mouseX_, mouseY_);
  }
}

void Tqe_ChannelForm::Update(Tqe_MenuHandler& manager) {
  UpdateTrackingMouse(manager, mouseX_, mouseY_);
}

// ---- the channel-switch hot-key window

TVor_ChannelHotKey::TVor_ChannelHotKey() {
  MakeSwitchWindow(*this, 170, OkButton, CancelButton);
  OkButton->OnClick = [this] { Confirm(); };
}

const char* TVor_ChannelHotKey::EntryName(int entry) {
  static constexpr std::array<const char*, kEntries> kName{"千里传音", "传音入密", "轻声细语", "门派交谈",
                                                           "组织交谈", "队伍交谈", "好友交谈", "客服中心"};
  return entry >= 0 && entry < kEntries ? kName[static_cast<size_t>(entry)] : "";
}

void TVor_ChannelHotKey::Refresh() {
  for (int i = 0; i < kEntries; ++i)
    Switches[static_cast<size_t>(i)] = qe_GameSet && qe_GameSet->Options[static_cast<size_t>(kFirstOption + i)] ? 1 : 0;
}

void TVor_ChannelHotKey::Open() {
  Refresh();
  ShowSocialModal(*this, OkButton);
}

void TVor_ChannelHotKey::Confirm() {
  if (!qe_GameSet) return;
  for (int i = 0; i < kEntries; ++i)
    qe_GameSet->Options[static_cast<size_t>(kFirstOption + i)] = Switches[static_cast<size_t>(i)];
}

void TVor_ChannelHotKey::MouseDown(uint8_t, int x, int y) {
  const int entry = kHotKeyGrid.At(x - Left, y - Top, kEntries);
  if (entry >= 0) Switches[static_cast<size_t>(entry)] ^= 1;
}

void TVor_ChannelHotKey::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 2, Left + 48, Top + 15, true, "设定切换频道", 18, 192, 0x07E0, 0x001F, 0);
  for (int i = 0; i < kEntries; ++i)
    DrawSwitchLabel(*this, kHotKeyGrid, i, EntryName(i), Switches[static_cast<size_t>(i)] != 0, mouseX_, mouseY_);
}

void TVor_ChannelHotKey::Update(Tqe_MenuHandler& manager) {
  UpdateTrackingMouse(manager, mouseX_, mouseY_);
}
