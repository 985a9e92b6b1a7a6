#include "features/contest/TSov_WCGHistoryForm.h"

#include <algorithm>

#include "core/qe_mannames.h"
#include "core/qe_notice.h"
#include "features/contest/qe_contestdraw.h"
#include "features/contest/qe_tablebattle.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"

TSov_WCGHistoryForm* qe_WCGHistoryForm = nullptr;

namespace {

std::string TrimmedRank(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\0')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\0' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

bool RankIn(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

}  // namespace

TSov_WCGHistoryForm::TSov_WCGHistoryForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  BackPicture = UiPictures().IndexOfPicture("ash004");
  EditorPicture = UiPictures().IndexOfPicture("sghost03");
  Picture = BackPicture;
  LoadFrameSet2();
  UpButton = PlacePictured(new Tqe_Button(this), 300, 72, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = PlacePictured(new Tqe_Button(this), 300, 350, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  CloseButton = PlacePictured(new Tqe_Button(this), 300, 6, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  SearchButton = PlacePictured(new Tqe_Button(this), 120, 160, 70, 30, IsSimplifiedMode(false) ? "clrball7" : "clrball6");
  SearchButton->OnClick = [this] { SearchClick(); };
  Thumb = PlacePictured(new Tqe_ScrollButton(this), 298, 84, 15, 27, "cser_2");
  Thumb->Axis = 1;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  NameEditor = new Tqe_Editor(this);
  NameEditor->SetBounds(40, 116, 150, 32);
  NameEditor->SetMaxLength(16);
  NameEditor->SetFontColor(0xFFE0);
  NameEditor->SetBackColor(0);
  NameEditor->Visible = 1;
  NameEditor->Enabled = 1;
  RestoreLayout();
  Visible = 1;
  Enabled = 1;
}

TSov_WCGHistoryForm::~TSov_WCGHistoryForm() {
  if (qe_WCGHistoryForm == this) qe_WCGHistoryForm = nullptr;
}

void TSov_WCGHistoryForm::ClearLists() {
  Lines.clear();
  Servers.clear();
  Wins.clear();
  Losses.clear();
  Ranks.clear();
  ServerList.clear();
}

// Every page starts from the creation layout: 14 rows, the scroll-down button at the bottom, the thumb's
// full range, and the search parts in place.
void TSov_WCGHistoryForm::RestoreLayout() {
  VisibleRows = 14;
  ThumbLow = 84;
  ThumbHigh = 320;
  DownButton->SetBounds(300, 350, 12, 12);
  Thumb->SetMinPos(ThumbLow);
  Thumb->SetMaxPos(ThumbHigh);
  SearchButton->SetBounds(120, 160, 70, 30);
  NameEditor->SetBounds(40, 116, 150, 32);
}

void TSov_WCGHistoryForm::HideSearchParts() {
  SearchButton->SetBounds(0, 0, 0, 0);
  NameEditor->SetBounds(0, 0, 0, 0);
}

void TSov_WCGHistoryForm::FinishPage() {
  // A new page shorter than the old offset takes the offset back so that every shown row is an entry.
  ScrollOffset = std::clamp(ScrollOffset, 0, std::max(0, Count - VisibleRows));
  RowsShown = Count < ScrollOffset + VisibleRows ? Count - ScrollOffset : VisibleRows;
  PlaceThumb();
  Visible = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TSov_WCGHistoryForm::ShowPage(int mode, int limit) {
  ClearLists();
  RestoreLayout();
  Mode = static_cast<uint8_t>(mode == 1 ? 1 : 0);
  SearchResult = -2;
  const std::vector<TableBattleRankRecord>& ranks = TableBattles().Ranks;
  if (Mode == 0) {
    int n = 0;
    for (const TableBattleRankRecord& r : ranks) {
      if (r.Present == 0) continue;
      ++n;
      const std::string server = ShortenManName(r.ServerName);
      Lines.push_back(server + "  " + r.Name);
      Servers.push_back(server);
      Wins.push_back(r.Wins);
      Losses.push_back(r.Losses);
      Ranks.push_back(n);
      if (n == limit) break;
    }
    HideSearchParts();
    Count = static_cast<int>(Lines.size());
  } else {
    VisibleRows = 8;
    ThumbHigh = 204;
    Thumb->SetMaxPos(ThumbHigh);
    DownButton->SetBounds(300, 230, 12, 12);
    for (const TableBattleRankRecord& r : ranks) {
      if (r.Present == 0) continue;
      Lines.push_back(r.Name);
      Servers.push_back(ShortenManName(r.ServerName));
      Wins.push_back(r.Wins);
      Losses.push_back(r.Losses);
      Ranks.push_back(r.Rank);
    }
    ReadServerList();
    if (qe_MenuHandler) qe_MenuHandler->SetFocus(NameEditor);
    Count = static_cast<int>(ServerList.size());
  }
  FinishPage();
}

void TSov_WCGHistoryForm::ShowRecords(const std::vector<TableBattleRankRecord>& records) {
  ClearLists();
  RestoreLayout();
  Mode = 2;
  SearchResult = -2;
  for (const TableBattleRankRecord& r : records) {
    const std::string server = ShortenManName(r.ServerName);
    Lines.push_back(server + "  " + r.Name);
    Servers.push_back(server);
    Wins.push_back(r.Wins);
    Losses.push_back(r.Losses);
    Ranks.push_back(r.Rank);
  }
  HideSearchParts();
  Count = static_cast<int>(Lines.size());
  FinishPage();
}

void TSov_WCGHistoryForm::ReadServerList() {
  ServerList.clear();
  std::string text;
  const auto path = plat::ResolveExisting(UiProgramFolder(), "server.ini");
  if (!path || !plat::ReadWholeFile(*path, text)) {
    WriteWarningLog("rankings: no server.ini; the search page lists no servers");
    return;
  }
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    const size_t star = line.find('*');
    ServerList.push_back(star == std::string::npos ? std::string() : ShortenManName(line.substr(0, star)));
  }
}

void TSov_WCGHistoryForm::SearchClick() {
  SearchResult = -2;
  if (SelectedServer < 0 || SelectedServer >= static_cast<int>(ServerList.size())) return GameNotice("请选择伺服器", 0);
  if (NameEditor->RawText.empty()) return GameNotice("请输入正确名称", 0);
  SearchResult = -1;
  for (size_t i = 0; i < Lines.size(); ++i)
    if (Lines[i] == NameEditor->RawText && Servers[i] == ServerList[static_cast<size_t>(SelectedServer)]) {
      SelectedServer = -1;
      NameEditor->SetText("");
      SearchResult = static_cast<int>(i);
      return;
    }
}

void TSov_WCGHistoryForm::ScrollUp() {
  if (ScrollOffset < 1) return;
  --ScrollOffset;
  FinishPage();
}

void TSov_WCGHistoryForm::ScrollDown() {
  if (ScrollOffset >= Count - VisibleRows) return;
  ++ScrollOffset;
  FinishPage();
}

void TSov_WCGHistoryForm::ThumbMoved() {
  if (VisibleRows >= Count) return;
  ScrollOffset = (Thumb->Top - ThumbLow) * (Count - VisibleRows) / (ThumbHigh - ThumbLow);
  RowsShown = Count < ScrollOffset + VisibleRows ? Count - ScrollOffset : VisibleRows;
}

void TSov_WCGHistoryForm::PlaceThumb() {
  Thumb->Top = VisibleRows >= Count ? ThumbLow : ThumbLow + (ThumbHigh - ThumbLow) * ScrollOffset / (Count - VisibleRows);
}

void TSov_WCGHistoryForm::Close() {
  ClearLists();
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_WCGHistoryForm == this) qe_WCGHistoryForm = nullptr;
  DropWindowLater(this);
}

void TSov_WCGHistoryForm::MouseDown(uint8_t, int x, int y) {
  SelectedServer = -1;
  if (Mode != 1) return;
  for (int r = 0; r < RowsShown; ++r)
    if (RankIn(x, y, Left + 240, Top + 80 + 21 * r, Left + 300, Top + 96 + 21 * r)) {
      SelectedServer = r + ScrollOffset;
      return;
    }
}

void TSov_WCGHistoryForm::Paint() {
  const int L = Left, T = Top;
  UiDrawPicture(BackPicture, L, T, true);
  UiDrawPicturePart(BackPicture, L + 240, T, plat::Rect{200, 0, 300, 400}, true);
  contestdraw::Large(L + 82 + 10 * Mode, T + 20, Mode == 0 ? "【武林风云榜】" : "【个人战绩】", 0xF800, 192, 18);
  if (Mode != 1) {
    for (const auto& [x, s] : {std::pair{16, "名次"}, std::pair{60, "伺服器"}, std::pair{140, "玩家名称"}, std::pair{254, "胜利场数"}})
      contestdraw::Text(L + x, T + 56, s, 0x0540, -1, 192, 18);
    return;
  }
  UiDrawPicturePart(EditorPicture, L + 35, T + 120, plat::Rect{0, 0, 175, 34}, true);
  contestdraw::Text(L + 36, T + 100, "请输入欲查询的玩家名称", 0x0841, -1, 192, 18);
  contestdraw::Text(L + 220, T + 56, "请选择伺服器", 0x0841, -1, 192, 18);
  if (SearchResult == -1) contestdraw::Large(L + 70, T + 220, "查无此玩家", 0x001F, 192, 18);
  if (SearchResult >= 0 && SearchResult < static_cast<int>(Lines.size())) {
    const size_t i = static_cast<size_t>(SearchResult);
    contestdraw::Large(L + 30, T + 255, Lines[i], 0x001F, 300, 18);
    contestdraw::Large(L + 30, T + 285, "胜利场数：" + std::to_string(Wins[i]), 0x001F, 300, 18);
    contestdraw::Large(L + 30, T + 315, "败战场数：" + std::to_string(Losses[i]), 0x001F, 300, 18);
    if (Ranks[i] >= 1) contestdraw::Large(L + 30, T + 345, "名次：" + std::to_string(Ranks[i]), 0x001F, 300, 18);
    else contestdraw::Large(L + 30, T + 345, "并未排上名次", 0xF800, 300, 18);
  }
}

void TSov_WCGHistoryForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int L = Left, T = Top;
  for (int r = 0; r < RowsShown; ++r) {
    const int i = r + ScrollOffset, y = T + 80 + 21 * r;
    if (Mode == 1) {
      if (i < 0 || i >= static_cast<int>(ServerList.size())) break;
      const std::string name = TrimmedRank(ServerList[static_cast<size_t>(i)]);
      if (i == SelectedServer) contestdraw::Text(L + 240, y, name, 0xFFE0, -1, 100, 20);
      else if (RankIn(manager.MouseX, manager.MouseY, L + 240, y, L + 300, y + 16))
        contestdraw::Text(L + 240, y, name, 0xFFE0, 0xF800, 100, 20);
      else contestdraw::Text(L + 240, y, name, 0x001F, -1, 100, 20);
    } else {
      if (i < 0 || i >= static_cast<int>(Lines.size())) break;
      const size_t k = static_cast<size_t>(i);
      const std::string rank = std::to_string(Ranks[k]), wins = std::to_string(Wins[k]);
      contestdraw::Text(L + 40 - 8 * static_cast<int>(rank.size()), y, rank, 0x001F, -1, 300, 20);
      contestdraw::Text(L + 60, y, TrimmedRank(Lines[k]), 0x001F, -1, 300, 20);
      contestdraw::Text(L + 290 - 8 * static_cast<int>(wins.size()), y, wins, 0x001F, -1, 300, 20);
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

TSov_WCGHistoryForm& EnsureRankingsWindow() {
  if (!qe_WCGHistoryForm) {
    qe_WCGHistoryForm = new TSov_WCGHistoryForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_WCGHistoryForm);
  }
  return *qe_WCGHistoryForm;
}
