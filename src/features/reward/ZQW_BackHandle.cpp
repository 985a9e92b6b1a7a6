#include "features/reward/ZQW_BackHandle.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

ZQW_BackHandle* qe_BackHandle = nullptr;
ZQW_BackFormReciveObj* qe_BackForm = nullptr;

namespace {

void Notice(const std::string& text) {
  if (UiHooks().addNotice) {
    UiHooks().addNotice(text, 0);
  } else {
    GameNotice(text, 0);
  }
}

void Warn(const std::string& text) {
  if (qe_WarningLog) qe_WarningLog->WriteLine(text, true);
}

int32_t LongAt(const ZQW_BackHandle::TBagRecord& r, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(r[at + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

}  // namespace

void ZQW_BackHandle::ReadList(TMsgBody& reader) {
  const uint8_t flag = reader.U8();
  if (flag != 0) {
    const uint16_t count = reader.U16();
    Bag.clear();
    for (uint32_t i = 0; i < count; ++i) {
      if (reader.Remaining() < kRecordBytes) {
        Warn("reward bag list: body ends before its " + std::to_string(count) + " slots");
        break;
      }
      TBagRecord record{};
      for (uint8_t& b : record) b = reader.U8();
      if (Used(record) && Bag.size() < kSlots) Bag.push_back(record);
    }
    if (Bag.empty()) Notice("您没有任何物品");
  }
  if (OnRefresh) OnRefresh();
}

int32_t ZQW_BackHandle::KeyOf(const TBagRecord& r) { return LongAt(r, 0); }
int32_t ZQW_BackHandle::CodeOf(const TBagRecord& r) { return LongAt(r, 8); }
int32_t ZQW_BackHandle::AmountOf(const TBagRecord& r) { return LongAt(r, 12); }

void ZQW_BackHandle::ReadClaim(TMsgBody& reader) {
  const int32_t key = reader.I32();
  reader.U8();
  if (key <= 0) return;
  const auto used = [key](const TBagRecord& r) { return KeyOf(r) == key && CodeOf(r) != 0; };
  const auto first = std::find_if(Bag.begin(), Bag.end(), used);
  if (first == Bag.end()) return;
  const int32_t code = CodeOf(*first);
  const int32_t amount = AmountOf(*first);
  if (code <= 0 || code > 0xFFFF || ItemIndexOfCode(static_cast<uint16_t>(code)) == 0) return;
  const std::string name = ItemRecordOfCode(static_cast<uint16_t>(code)).Name;
  std::erase_if(Bag, used);
  Notice("恭喜您领取了" + name + "*" + std::to_string(amount));
  if (OnRefresh) OnRefresh();
}

void ZQW_BackHandle::Refresh(uint32_t now) {
  const int free = static_cast<int>(kSlots) - static_cast<int>(Bag.size());
  if (static_cast<int>(Bag.size()) > kRefreshLimit) return Notice("背包已有物品,暂时无法刷新");
  if (Refreshed && now - RefreshMark < kRefreshMs) return Notice("还未到刷新时间");
  if (free <= 0) return;
  if (qe_MsgSender) qe_MsgSender->SendRaw(0xC1, std::string{'\x01', '\x03', static_cast<char>(free)});
  Refreshed = true;
  RefreshMark = now;
}

void ZQW_BackHandle::Take(int index) {
  if (index < 0 || index >= static_cast<int>(Bag.size())) return;
  const uint32_t key = static_cast<uint32_t>(KeyOf(Bag[static_cast<size_t>(index)]));
  std::string body{'\x01', '\x02'};
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((key >> (8 * i)) & 0xFF));
  body.push_back(static_cast<char>(index + 1));
  if (qe_MsgSender) qe_MsgSender->SendRaw(0xC1, body);
}

// ---------------------------------------------------------------------------------------------------------
// The window

ZQW_BackFormReciveObj::ZQW_BackFormReciveObj() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(4);
  Picture = UiPictures().IndexOfPicture("get003");
  PlacePictured(new Tqe_Button(this), 357, 34, 18, 20, "Scr001")->OnClick = [this] {
    if (TopLine - kLines >= 0) TopLine -= kLines;
  };
  PlacePictured(new Tqe_Button(this), 357, 313, 18, 20, "Scr002")->OnClick = [this] {
    if (static_cast<int>(Lines.size()) >= TopLine + kLines) TopLine += kLines;
  };
  LeaveButton = PlacePictured(new Tqe_Button(this), 210, 329, 48, 20, "yes002");
  LeaveButton->OnClick = [] { CloseRewardBag(); };
  RefreshButton = PlacePictured(new Tqe_Button(this), 140, 329, 48, 20, "yes001");
  RefreshButton->OnClick = [this] { PressRefresh(CurrentTimeMs); };
  CloseButton = PlacePictured(new Tqe_Button(this), 370, 20, 16, 16, "cls002");
  CloseButton->OnClick = [] { CloseRewardBag(); };
  Visible = 0;
  Enabled = 1;
}

ZQW_BackFormReciveObj::~ZQW_BackFormReciveObj() {
  if (qe_BackForm == this) qe_BackForm = nullptr;
}

void ZQW_BackFormReciveObj::FillList() {
  Lines.clear();
  TopLine = 0;
  if (!qe_BackHandle) return;
  for (const auto& r : qe_BackHandle->Bag) {
    const int32_t code = ZQW_BackHandle::CodeOf(r);
    std::string name;
    if (code > 0 && code <= 0xFFFF && ItemIndexOfCode(static_cast<uint16_t>(code)) != 0)
      name = ItemRecordOfCode(static_cast<uint16_t>(code)).Name;
    char line[64];
    std::snprintf(line, sizeof line, "%-15s", name.c_str());
    Lines.push_back(std::string(line) + " X " + std::to_string(ZQW_BackHandle::AmountOf(r)));
  }
}

int ZQW_BackFormReciveObj::LineAt(int x, int y) const {
  const TPoint o = GetClientOrigin();
  const int lx = x - o.x - kListX, ly = y - o.y - kListY;
  if (lx < 0 || lx >= kListWidth || ly < 0) return -1;
  const int line = TopLine + ly / kLineHeight;
  if (ly / kLineHeight >= kLines || line >= static_cast<int>(Lines.size())) return -1;
  return line;
}

void ZQW_BackFormReciveObj::MouseDown(uint8_t, int x, int y) {
  // A click on no line does nothing; a line takes its slot at most once in two seconds.
  const int line = LineAt(x, y);
  if (line < 0 || !qe_BackHandle) return;
  if (Took && CurrentTimeMs - LastTake < 2000) return;
  Took = true;
  LastTake = CurrentTimeMs;
  qe_BackHandle->Take(line);
}

void ZQW_BackFormReciveObj::PressRefresh(uint32_t now) {
  if (Pressed && now - LastRefreshPress < 2000) return Notice("还未到刷新时间");
  Pressed = true;
  LastRefreshPress = now;
  if (qe_BackHandle) qe_BackHandle->Refresh(now);
}

void ZQW_BackFormReciveObj::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const auto text = [&](int x, int y, const std::string& s, uint16_t back, uint16_t fore) {
    UiText().DrawText(view, 0, x, y, back == 0, s, kLineHeight, 180, back, fore, 0);
  };
  text(Left + 270, Top + 337, "已存放" + std::to_string(qe_BackHandle ? qe_BackHandle->Bag.size() : 0), 0, 0x07E0);
  text(Left + 340, Top + 337, "种物品", 0, 0x07E0);
  std::string time = "刷新时间:可刷新";
  if (qe_BackHandle && qe_BackHandle->Refreshed) {
    const uint32_t elapsed = CurrentTimeMs - qe_BackHandle->RefreshMark;
    if (elapsed <= ZQW_BackHandle::kRefreshMs)
      time = "刷新时间:" + std::to_string(std::max<uint32_t>(1, (ZQW_BackHandle::kRefreshMs - elapsed) / 1000)) + "秒";
  }
  text(Left + 20, Top + 337, time, 0, 0x07E0);
}

void ZQW_BackFormReciveObj::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    const TPoint o = GetClientOrigin();
    const int hovered = LineAt(manager.MouseX, manager.MouseY);
    for (int i = 0; i < kLines && TopLine + i < static_cast<int>(Lines.size()); ++i) {
      const int line = TopLine + i;
      const bool over = line == hovered;
      UiText().DrawText(view, 0, o.x + kListX, o.y + kListY + kLineHeight * i, !over, Lines[static_cast<size_t>(line)],
                        kLineHeight, kListWidth, over ? 0xF800 : 0, over ? 0x07E0 : 0xFFFF, 0);
    }
  }
  UpdateChildren(manager);
}

void OpenRewardBag() {
  if (!qe_BackHandle) return;
  if (!qe_BackForm) {
    qe_BackForm = new ZQW_BackFormReciveObj();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BackForm);
  }
  qe_BackHandle->OnRefresh = [] {
    if (qe_BackForm) qe_BackForm->FillList();
  };
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(qe_BackForm, true);
    qe_MenuHandler->SetModal(true, qe_BackForm);
  } else {
    qe_BackForm->SetVisible(true);
  }
  if (qe_BackHandle->FirstOpen) {
    qe_BackHandle->FirstOpen = false;
    qe_BackHandle->Refresh(CurrentTimeMs);
  }
  qe_BackForm->FillList();
}

void CloseRewardBag() {
  if (!qe_BackForm || !qe_BackForm->Visible) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->QueueHide(qe_BackForm);
    if (qe_MenuHandler->ModalWindow == qe_BackForm) qe_MenuHandler->SetModal(false, nullptr);
  } else {
    qe_BackForm->SetVisible(false);
  }
}
