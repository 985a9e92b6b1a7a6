#include "windows/chat/qe_channelpop.h"

#include <algorithm>

#include "windows/hud/qe_hud.h"
#include "windows/chat/qe_chathooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

const std::array<const char*, 8> ChatChannelNames{"千里传音", "传音入密", "轻声细语", "门派交谈",
                                                  "组织交谈", "队伍交谈", "好友交谈", "客服中心"};
const std::array<const char*, 3> TableChannelNames{"千里传音", "桌频交谈", "队伍交谈"};

Tqe_ChannelPop* qe_ChannelPop = nullptr;

namespace {
constexpr int kEntryHeight = 18;
constexpr int kEntryWidth = 64;
}  // namespace

Tqe_ChannelPop::Tqe_ChannelPop() {
  SetBounds(160, 412, 90, 170);
  SetBorderWidth(8);
  LoadFrameSet3();
  BackgroundPicture = UiPictures().IndexOfPicture("add016");
}

int Tqe_ChannelPop::EntryCount() const {
  return IsNormal() ? static_cast<int>(ChatChannelNames.size()) : static_cast<int>(TableChannelNames.size());
}

int Tqe_ChannelPop::EntryAt(int x, int y) const {
  const int left = Left + 12, top = FirstEntryTop();
  if (x < left || x >= left + kEntryWidth || y < top) return -1;
  const int i = (y - top) / kEntryHeight;
  return i < EntryCount() ? i : -1;
}

void Tqe_ChannelPop::MouseDown(uint8_t, int x, int y) {
  const int i = EntryAt(x, y);
  if (i < 0) return;
  if (OnSelectChannel) {
    OnSelectChannel(i);
    return;
  }
  // The team-war window takes the choice while it exists and the control panel is hidden.
  if (ChatHooks().warSelectChannel && ChatHooks().warSelectChannel(i)) return;
  if (qe_ControlForm) qe_ControlForm->SelectChannel(i);
}

void Tqe_ChannelPop::Paint() {
  if (BackgroundPicture >= 0) {
    if (IsNormal()) {
      UiDrawPicturePart(BackgroundPicture, Left, Top, {0, 0, Width, std::max(0, Height - 40)}, true);
      UiDrawPicturePart(BackgroundPicture, Left, Top + Height - 40, {0, Height - 60, Width, Height}, true);
    } else {
      UiDrawPicturePart(BackgroundPicture, Left, Top + 100, {0, 0, Width, std::max(0, Height - 100)}, true);
      UiDrawPicturePart(BackgroundPicture, Left, Top + Height - 55, {0, Height - 80, Width, Height}, true);
    }
  }
  const bool normal = IsNormal();
  for (int i = 0; i < EntryCount(); ++i) {
    const char* name = normal ? ChatChannelNames[static_cast<size_t>(i)] : TableChannelNames[static_cast<size_t>(i)];
    const bool lit = i == hover_;
    UiText().DrawText(UiBackSurface(), 0, Left + 12, FirstEntryTop() + kEntryHeight * i, !lit, name, 15, 200,
                      lit ? 0xF800 : 0, lit ? 0x07E0 : 0x0841, 0);
  }
}

void Tqe_ChannelPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  hover_ = EntryAt(manager.MouseX, manager.MouseY);
  Paint();
  if (manager.MouseX >= Left && manager.MouseX < Left + Width && manager.MouseY >= Top &&
      manager.MouseY < Top + Height)
    manager.SetHover(this);
  UpdateChildren(manager);
}
