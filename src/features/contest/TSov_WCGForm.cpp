#include "features/contest/TSov_WCGForm.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_contestdraw.h"
#include "features/contest/qe_tablebattle.h"
#include "platform/textcase.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TSov_WCGForm* qe_WCGForm = nullptr;

namespace {

std::string TrimmedWcg(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\0')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\0')) --b;
  return s.substr(a, b - a);
}

int BackOf(int colour) { return colour == 0 ? -1 : colour; }

}  // namespace

std::string TableServerText(const std::string& serverName) {
  const size_t paren = serverName.find('(');
  if (paren != std::string::npos) return serverName.substr(0, paren);
  return CutContestText(serverName, 9);
}

TSov_WCGForm::TSov_WCGForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  BackPicture = UiPictures().IndexOfPicture("cser_1");
  InnerPicture = UiPictures().IndexOfPicture("cser_3");
  Picture = BackPicture;
  LoadFrameSet2();
  const bool simplified = IsSimplifiedMode(false);
  CloseButton = PlacePictured(new Tqe_Button(this), 365, 390, 95, 32, simplified ? "cser_17" : "cser_11");
  CloseButton->OnClick = [this] { Close(); };
  CreateButton = PlacePictured(new Tqe_Button(this), 202, 390, 95, 32, simplified ? "cser_16" : "cser_10");
  CreateButton->OnClick = [this] { CreateClick(); };
  JoinButton = PlacePictured(new Tqe_Button(this), 38, 390, 95, 32, simplified ? "cser_15" : "cser_9");
  JoinButton->OnClick = [this] { JoinClick(); };
  PlacePictured(new Tqe_Button(this), 455, 32, 12, 12, "scr007")->OnClick = [this] { ScrollUp(); };
  PlacePictured(new Tqe_Button(this), 455, 370, 12, 12, "scr008")->OnClick = [this] { ScrollDown(); };
  Thumb = PlacePictured(new Tqe_ScrollButton(this), 453, kThumbLow, 15, 27, "cser_2");
  Thumb->Axis = 1;
  Thumb->SetMinPos(kThumbLow);
  Thumb->SetMaxPos(kThumbHigh);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Visible = 1;
  Enabled = 1;
}

TSov_WCGForm::~TSov_WCGForm() {
  if (qe_WCGForm == this) qe_WCGForm = nullptr;
}

void TSov_WCGForm::Open() {
  RebuildList();
  Visible = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TSov_WCGForm::Close() {
  ServerTexts.clear();
  PlayerNames.clear();
  TableNames.clear();
  Counts.clear();
  Limits.clear();
  OwnerIds.clear();
  if (qe_Cursor) qe_Cursor->Cancel();
  if (qe_WCGForm == this) qe_WCGForm = nullptr;
  DropWindowLater(this);
}

void TSov_WCGForm::RebuildList() {
  ServerTexts.clear();
  PlayerNames.clear();
  TableNames.clear();
  Counts.clear();
  Limits.clear();
  OwnerIds.clear();
  const TTableBattleState& st = TableBattles();
  for (int i = 1; i <= TTableBattleState::kTables; ++i) {
    const TableBattleRecord& t = st.Tables[static_cast<size_t>(i)];
    if (t.OwnerId == 0) continue;
    std::string player = t.ServerName;
    if (qe_ManManager && t.OwnerId <= 0x7FFFFFFFu) {
      const int32_t slot = qe_ManManager->IndexOfId(static_cast<int32_t>(t.OwnerId));
      if (const Tqe_Man* m = slot >= 0 ? qe_ManManager->GetMan(slot) : nullptr) player = m->GetName();
    }
    PlayerNames.push_back(player);
    TableNames.push_back(t.Name);
    Counts.push_back(t.Count);
    Limits.push_back(t.Limit);
    OwnerIds.push_back(t.OwnerId);
    ServerTexts.push_back(TableServerText(t.ServerName));
  }
  UpdateRowCount();
}

void TSov_WCGForm::UpdateRowCount() {
  TableCount = static_cast<int>(OwnerIds.size());
  // A list that shrank below the scrolled rows takes the offset back, so that every shown row is a table.
  ScrollOffset = std::clamp(ScrollOffset, 0, std::max(0, TableCount - kRows));
  if (SelectedIndex >= TableCount) SelectedIndex = -1;
  RowsShown = TableCount < ScrollOffset + kRows ? TableCount - ScrollOffset : kRows;
  if (Thumb) PlaceThumb();
}

void TSov_WCGForm::JoinClick() {
  if (TableCount == 0) return GameNotice("请创立新游戏...", 0);
  if (SelectedIndex < 0 || SelectedIndex >= TableCount) return GameNotice("请选择欲加入的战役", 0);
  const size_t i = static_cast<size_t>(SelectedIndex);
  if (Counts[i] >= Limits[i]) return GameNotice("此战役上限人数已满", 0);
  SelectedIndex = -1;
  const uint32_t owner = OwnerIds[i];
  std::string m = "!";
  for (int b = 0; b < 4; ++b) m += static_cast<char>(owner >> (8 * b) & 0xFF);
  QueueActivityRequest(m);
}

void TSov_WCGForm::CreateClick() {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入游戏名称", [](bool ok, const std::string& text) {
    if (qe_WCGForm) qe_WCGForm->GameNameEntered(ok, text);
  });
}

void TSov_WCGForm::GameNameEntered(bool ok, const std::string& text) {
  const std::string name = Tqe_ControlForm::FilterBadWords(text, plat::GbkUpper(text));
  if (!ok || name.empty() || name.size() > 16) return;
  Visible = 0;
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->AskStr(name, "确定将游戏名称设定为: 「" + name + "」？", [](bool yes, const std::string& value) {
    if (qe_WCGForm) qe_WCGForm->GameNameConfirmed(yes, value);
  });
}

void TSov_WCGForm::GameNameConfirmed(bool ok, const std::string& text) {
  Visible = 1;
  SelectedIndex = -1;
  if (ok && !text.empty() && text.size() <= 16) QueueActivityRequest("'" + text);
}

void TSov_WCGForm::ScrollUp() {
  if (ScrollOffset < 1) return;
  --ScrollOffset;
  UpdateRowCount();
}

void TSov_WCGForm::ScrollDown() {
  if (ScrollOffset >= TableCount - kRows) return;
  ++ScrollOffset;
  UpdateRowCount();
}

void TSov_WCGForm::ThumbMoved() {
  if (TableCount <= kRows || !Thumb) return;
  ScrollOffset = (Thumb->Top - kThumbLow) * (TableCount - kRows) / (kThumbHigh - kThumbLow);
  RowsShown = TableCount < ScrollOffset + kRows ? TableCount - ScrollOffset : kRows;
}

void TSov_WCGForm::PlaceThumb() {
  if (!Thumb) return;
  Thumb->Top = TableCount <= kRows ? kThumbLow : kThumbLow + (kThumbHigh - kThumbLow) * ScrollOffset / (TableCount - kRows);
}

void TSov_WCGForm::MouseDown(uint8_t, int x, int y) {
  SelectedIndex = -1;
  for (int r = 0; r < RowsShown; ++r)
    if (x >= Left + 45 && x < Left + 450 && y >= Top + 80 + 21 * r && y < Top + 96 + 21 * r) {
      SelectedIndex = r + ScrollOffset;
      return;
    }
}

void TSov_WCGForm::Paint() {
  UiDrawPicture(BackPicture, Left, Top, true);
  UiDrawPicture(InnerPicture, Left + 24, Top + 40, true);
  contestdraw::Large(Left + 150, Top + 15, "跨伺服器对战选单", 0x07FF, 320, 20);
  if (TableCount == 0) {
    contestdraw::Text(Left + 180, Top + 130, "请创立新游戏...", 0xF81F, -1, 320, 20);
    return;
  }
  contestdraw::Text(Left + 45, Top + 55, "伺服器", 0xFE04, -1, 320, 20);
  contestdraw::Text(Left + 135, Top + 55, "玩家名称", 0xFE04, -1, 320, 20);
  contestdraw::Text(Left + 280, Top + 55, "游戏名称", 0xFE04, -1, 320, 20);
  contestdraw::Text(Left + 405, Top + 55, "人数", 0xFE04, -1, 320, 20);
}

void TSov_WCGForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int d = IsSimplifiedMode(false) ? 10 : 0;
  for (int r = 0; r < RowsShown; ++r) {
    const int i = r + ScrollOffset;
    if (i < 0 || i >= TableCount) break;
    const size_t k = static_cast<size_t>(i);
    const int y = Top + 80 + 21 * r;
    const bool hover = manager.MouseX >= Left + 45 && manager.MouseX < Left + 450 && manager.MouseY >= y && manager.MouseY < y + 16;
    const auto row = [&](int back, int fore) {
      const auto text = [&](int x, const std::string& s) { contestdraw::Text(x, y, TrimmedWcg(s), fore, BackOf(back), 192, 20); };
      text(Left + 45 - d, ServerTexts[k]);
      text(Left + 115 + d, PlayerNames[k]);
      text(Left + 260, TableNames[k]);
      const std::string count = std::to_string(Counts[k]), limit = std::to_string(Limits[k]);
      text(Left + 420 - 8 * static_cast<int>(count.size()), count);
      text(Left + 420, "/");
      text(Left + 445 - 8 * static_cast<int>(limit.size()), limit);
    };
    if (hover) row(0xF800, 0xFFE0);
    else row(0, 0xFFFF);
    if (i == SelectedIndex) row(0, 0xFFE0);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenTableList() {
  if (!qe_WCGForm) {
    qe_WCGForm = new TSov_WCGForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_WCGForm);
  }
  qe_WCGForm->Open();
}
