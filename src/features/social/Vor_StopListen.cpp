#include "features/social/Vor_StopListen.h"

#include <algorithm>
#include <cstdlib>

#include "core/qe_gameset.h"
#include "core/qe_listfiles.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "net/qe_msgsend.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_players.h"

TVor_StopListen* qe_VorStopListen = nullptr;
std::string qe_PendingRefusedName;
int qe_PendingRefusedIndex = -1;

namespace {

constexpr int kStopListenRowTop = 80, kStopListenRowStep = 21, kRowHeight = 16;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::string Cut16(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
    if (i + step > kListNameBytes) break;
    i += step;
  }
  return text.substr(0, i);
}

void StopListenNotice(const std::string& text) { GameNotice(text, 0); }

// The id of a player the client knows by name (-1 none).
int32_t KnownPlayerId(const std::string& name) {
  if (!qe_PlayerManager) return -1;
  const int32_t index = qe_PlayerManager->IndexOfName(name);
  const Tqe_Player* p = index >= 0 ? qe_PlayerManager->GetPlayer(index) : nullptr;
  return p ? p->id : -1;
}

std::string KnownPlayerNameOf(int32_t id) {
  std::string name;
  return KnownPlayerName(id, name) ? name : std::string();
}

const char* TitleOf(int kind) { return kind == 1 ? "拒听名单" : kind == 2 ? "好友名单" : "拒收名单"; }
const char* FirstLabel(int kind) { return kind == 1 ? "设定拒听者" : kind == 2 ? "设定好友" : "设定拒收者"; }
const char* SecondLabel(int kind) { return kind == 1 ? "点选拒听者" : kind == 2 ? "点选好友" : "点选拒收者"; }

Tqe_Button* StopListenMakeButton(Tqe_GrBasic* parent, int left, int top, int w, int h, const char* picture,
                       std::function<void()> onClick) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(left, top, w, h);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->OnClick = std::move(onClick);
  return b;
}

}  // namespace

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
    if (x >= 0x80) {  // a double-byte character: both bytes compared as they are
      if (i + 1 >= a.size() || x != y || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    auto fold = [](uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; };
    if (fold(x) != fold(y)) return false;
  }
  return true;
}

TVor_StopListen::TVor_StopListen() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("add010");
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  UpButton = StopListenMakeButton(this, 230, 60, 12, 12, "scr007", [this] { ScrollUp(); });
  DownButton = StopListenMakeButton(this, 230, 318, 12, 12, "scr008", [this] { ScrollDown(); });
}

int TVor_StopListen::Count() const {
  return static_cast<int>(Kind == 2 ? FriendNames.size() : Names.size());
}

void TVor_StopListen::ResetRows() {
  Offset = 0;
  Rows = std::min(Count(), kRows);
}

void TVor_StopListen::ScrollUp() {
  if (Offset >= 1) --Offset;
}

void TVor_StopListen::ScrollDown() {
  if (Offset < Count() - kRows) ++Offset;
}

void TVor_StopListen::Remodal() {
  if (qe_MenuHandler && Visible) qe_MenuHandler->SetModal(true, this);
}

void TVor_StopListen::Open(uint8_t kind, const std::string& text) {
  Kind = kind;
  Names.clear();
  Ids.clear();
  FriendNames.clear();
  FriendMarks.clear();
  FriendIds.clear();
  Selected = -1;
  const int32_t own = qe_GameSet ? qe_GameSet->CharacterId : 0;
  bool complete = true;
  if (kind == 1) {
    std::vector<TIgnoreListEntry> entries;
    complete = ReadIgnoreListFiles(own, entries);
    for (const auto& e : entries) {
      Ids.push_back(std::to_string(e.Id));
      Names.push_back(e.Name);
    }
  } else if (kind == 2) {
    std::vector<TFriendListEntry> entries;
    complete = ReadFriendListFiles(own, entries);
    for (const auto& e : entries) {
      const int32_t known = KnownPlayerId(e.Name);
      if (known >= 0 && known <= 300) continue;  // a game master is never a friend
      FriendMarks.push_back(e.Mark);
      FriendNames.push_back(Trim(e.Name));
      FriendIds.push_back(std::to_string(known > 300 && e.Id == 0 ? known : e.Id));
    }
  } else {
    for (TMsgBody in(text); !in.AtEnd();) Names.push_back(in.Text8());
  }
  if (!complete) StopListenNotice("读档不完整");
  ResetRows();
  ShowModalWindow(this);
}

bool TVor_StopListen::Listed(const std::string& name) const {
  const auto& list = Kind == 2 ? FriendNames : Names;
  return std::any_of(list.begin(), list.end(), [&](const std::string& n) { return SameName(Trim(n), name); });
}

void TVor_StopListen::AddByName(bool ok, const std::string& text) {
  if (!ok) {
    Remodal();
    return;
  }
  const std::string name = Cut16(Trim(text));
  if (name.empty()) {
    StopListenNotice("姓名不能空白");
  } else if (Listed(name)) {
    StopListenNotice("已经设定过");
  } else {
    const int32_t id = KnownPlayerId(name);
    if (Kind == 1) {
      if (id < 0) {
        StopListenNotice("此人目前不在线上");
      } else {
        Ids.push_back(std::to_string(id));
        Names.push_back(name);
        if (qe_GameSet) qe_GameSet->IgnoreIds.push_back(std::to_string(id));  // chat is dropped from now on
      }
    } else if (Kind == 2 && (id < 0 || id > 300)) {
      FriendNames.push_back(name);
      FriendMarks.push_back("__");
      FriendIds.push_back(std::to_string(id < 0 ? 0 : id));
    }
  }
  ResetRows();
  Remodal();
}

void TVor_StopListen::AddRefusedByName(bool ok, const std::string& text) {
  if (ok && !text.empty()) {
    const std::string name = Cut16(text);
    if (qe_MsgSender) qe_MsgSender->SendKindA3(4, name);
    qe_PendingRefusedName = name;
  }
  Remodal();
}

void TVor_StopListen::AddByPick(int32_t id, bool own) {
  if (own) return;
  const std::string name = Trim(KnownPlayerNameOf(id));
  if (name.empty()) return;
  if (Kind == 3) {
    if (Count() >= kRefusedLimit) {
      StopListenNotice("设定人数已满");
      return;
    }
    if (qe_MsgSender) qe_MsgSender->SendKindA3(4, Cut16(name));
    qe_PendingRefusedName = Cut16(name);
    return;
  }
  if (Listed(name)) {
    StopListenNotice("已经设定过");
    return;
  }
  if (Kind == 1) {
    Names.push_back(Cut16(name));
    Ids.push_back(std::to_string(id));
  } else if (id > 300) {
    FriendNames.push_back(Cut16(name));
    FriendMarks.push_back("__");
    FriendIds.push_back(std::to_string(id));
  }
  ResetRows();
}

void TVor_StopListen::ConfirmRemove(bool ok) {
  if (ok && Selected >= 0 && Selected < Count()) {
    const auto at = static_cast<std::ptrdiff_t>(Selected);
    if (Kind == 2) {
      FriendNames.erase(FriendNames.begin() + at);
      FriendMarks.erase(FriendMarks.begin() + at);
      FriendIds.erase(FriendIds.begin() + at);
    } else {
      Names.erase(Names.begin() + at);
      if (at < static_cast<std::ptrdiff_t>(Ids.size())) Ids.erase(Ids.begin() + at);
    }
    Selected = -1;
    ResetRows();
  }
  Remodal();
}

void TVor_StopListen::ConfirmRemoveRefused(bool ok) {
  if (ok && Selected >= 0 && Selected < Count()) {
    if (qe_MsgSender) qe_MsgSender->SendKindA3(5, Names[static_cast<size_t>(Selected)]);
    qe_PendingRefusedIndex = Selected;
  }
  Remodal();
}

void TVor_StopListen::ApplyServerAnswer(const std::string& body) {
  TMsgBody in(body);
  const uint8_t operation = in.U8(), result = in.U8();
  if (operation != 1 && operation != 2) return;
  if (result != 1) {
    StopListenNotice("新增失败");
    return;
  }
  if (operation == 1) {
    if (qe_PendingRefusedName.empty()) return;
    Names.push_back(qe_PendingRefusedName);
    qe_PendingRefusedName.clear();
    ResetRows();
    while (Offset < Count() - kRows) ScrollDown();
  } else if (qe_PendingRefusedIndex >= 0 && qe_PendingRefusedIndex < Count()) {
    Names.erase(Names.begin() + qe_PendingRefusedIndex);
    qe_PendingRefusedIndex = -1;
    ResetRows();
  }
}

void TVor_StopListen::Close() {
  const int32_t own = qe_GameSet ? qe_GameSet->CharacterId : 0;
  if (Kind == 1) {
    std::vector<TIgnoreListEntry> entries;
    if (qe_GameSet) qe_GameSet->IgnoreIds.clear();
    for (size_t k = 0; k < Names.size(); ++k) {
      const std::string id = k < Ids.size() ? Ids[k] : "0";
      entries.push_back({static_cast<int32_t>(std::strtol(id.c_str(), nullptr, 10)), Cut16(Names[k])});
      if (qe_GameSet) qe_GameSet->IgnoreIds.push_back(id);
    }
    SaveIgnoreListFile(own, entries);
  } else if (Kind == 2) {
    std::vector<TFriendListEntry> entries;
    for (size_t k = 0; k < FriendNames.size(); ++k)
      entries.push_back({FriendMarks[k].substr(0, 2), Cut16(FriendNames[k]),
                         static_cast<int32_t>(std::strtol(FriendIds[k].c_str(), nullptr, 10))});
    if (qe_GameSet) {
      qe_GameSet->FriendNames = FriendNames;
      qe_GameSet->FriendTags = FriendMarks;
      qe_GameSet->FriendValues = FriendIds;
    }
    SaveFriendListFile(own, entries);
  } else {
    qe_PendingRefusedName.clear();
    qe_PendingRefusedIndex = -1;
  }
  if (qe_Cursor) qe_Cursor->SetKind(0);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->SetWindowVisible(this, false);
  } else {
    SetVisible(false);
  }
  Kind = 0;
}

void TVor_StopListen::MouseDown(uint8_t, int x, int y) {
  x -= Left;
  y -= Top;
  const int labelWidth = Kind == 2 ? 64 : 80;
  const bool full = Kind == 3 && Count() >= kRefusedLimit;
  if (y >= 50 && y < 70 && x >= 44 && x < 44 + labelWidth) {
    if (full) {
      StopListenNotice("设定人数已满");
    } else if (qe_TextInputForm) {
      if (Kind == 3)
        qe_TextInputForm->AskText("请输入拒收者名字", [this](bool ok, const std::string& t) { AddRefusedByName(ok, t); });
      else
        qe_TextInputForm->AskText(Kind == 1 ? "请输入拒听者名字" : "请输入好友名字",
                                  [this](bool ok, const std::string& t) { AddByName(ok, t); });
    }
    return;
  }
  if (y >= 50 && y < 70 && x >= 140 && x < 140 + labelWidth) {
    if (full) {
      StopListenNotice("设定人数已满");
    } else if (qe_Cursor) {
      qe_Cursor->SetKind(6);
      qe_Cursor->SetClickCallback([this](int, int) {
        if (qe_VorStopListen != this || !Visible) return;
        const Tqe_CommandForm::TPickTarget t = Tqe_CommandForm::Hovered();
        if (t.kind == Tqe_CommandForm::TPickTarget::Man) AddByPick(t.id, t.own);
      });
    }
    return;
  }
  for (int r = 0; r < Rows; ++r) {
    const int top = kStopListenRowTop + kStopListenRowStep * r;
    if (y < top || y >= top + kRowHeight) continue;
    const int entry = Offset + r;
    if (entry >= Count()) return;
    if (Kind == 2 && x >= 0 && x < 30) {
      std::string& mark = FriendMarks[static_cast<size_t>(entry)];
      mark = mark == kPartnerMark ? "__" : kPartnerMark;
      return;
    }
    if (x >= 30 && x < 224) {
      Selected = entry;
      const std::string& name = Kind == 2 ? FriendNames[static_cast<size_t>(entry)] : Names[static_cast<size_t>(entry)];
      if (qe_OKCancelForm) {
        if (Kind == 3)
          qe_OKCancelForm->Ask(0, "确定要移除「" + name + "」", [this](bool ok, int) { ConfirmRemoveRefused(ok); });
        else
          qe_OKCancelForm->Ask(0, "确定要移除「" + name + "」", [this](bool ok, int) { ConfirmRemove(ok); });
      }
    }
    return;
  }
}

void TVor_StopListen::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const int track = UiPictures().IndexOfPicture("scr004");
  UiDrawPicturePart(track, Left + 239, Top + 85, {0, 0, 10, 40}, true);
  UiDrawPicturePart(track, Left + 239, Top + 125, {0, 100, 10, 296}, true);
}

void TVor_StopListen::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    const int mx = manager.MouseX - Left, my = manager.MouseY - Top;
    UiText().DrawText(view, 1, Left + 76, Top + 15, true, TitleOf(Kind), 20, 224, 0, 0x07FF, 0);
    const int labelWidth = Kind == 2 ? 64 : 80;
    const bool firstHover = my >= 50 && my < 70 && mx >= 44 && mx < 44 + labelWidth;
    const bool secondHover = my >= 50 && my < 70 && mx >= 140 && mx < 140 + labelWidth;
    UiText().DrawText(view, 0, Left + 44, Top + 50, false, FirstLabel(Kind), 20, 80, firstHover ? 0xF800 : 0,
                      firstHover ? 0x07E0 : 0xFFE0, 0);
    UiText().DrawText(view, 0, Left + 140, Top + 50, false, SecondLabel(Kind), 20, 80, secondHover ? 0xF800 : 0,
                      secondHover ? 0x07E0 : 0xFFE0, 0);
    for (int r = 0; r < Rows && Offset + r < Count(); ++r) {
      const auto entry = static_cast<size_t>(Offset + r);
      const int top = kStopListenRowTop + kStopListenRowStep * r;
      const bool rowHover = my >= top && my < top + kRowHeight && mx >= 10 && mx < 224;
      const bool selected = static_cast<int>(entry) == Selected;
      const uint16_t back = rowHover && !selected ? 0xF800 : 0;
      const uint16_t text = rowHover || selected ? 0xFFE0 : 0xFFFF;
      if (Kind == 2) {
        UiText().DrawText(view, 0, Left + 13, Top + top, false, FriendMarks[entry], 20, 16, rowHover ? 0xF800 : 0x001F,
                          rowHover ? 0xFFE0 : 0xFFFF, 0);
        UiText().DrawText(view, 0, Left + 40, Top + top, false, FriendNames[entry], 20, 144, back, text, 0);
        if (my >= top && my < top + kRowHeight && mx >= 0 && mx < 30)
          UiText().DrawText(view, 0, manager.MouseX + 15, manager.MouseY, false, "设定交谈对象", 20, 144, 0xFFE0,
                            0x0841, 0);
      } else {
        UiText().DrawText(view, 0, Left + 26, Top + top, false, Names[entry], 20, 144, back, text, 0);
      }
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenStopListen(uint8_t kind, const std::string& text) {
  if (!qe_VorStopListen) {
    qe_VorStopListen = new TVor_StopListen();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorStopListen);
  }
  qe_VorStopListen->Open(kind, text);
}

bool HandleRefusedMailMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub == 4) {
    if (!qe_VorStopListen || !qe_VorStopListen->Visible) OpenStopListen(3, body.substr(1));
    return true;
  }
  if (sub == 5) {
    if (qe_VorStopListen && qe_VorStopListen->Visible && qe_VorStopListen->Kind == 3)
      qe_VorStopListen->ApplyServerAnswer(body.substr(1));
    return true;
  }
  return false;
}
