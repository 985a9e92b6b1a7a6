// The lobby's dialogs: the game list, and the chain that sets up a table (public or private, password,
// host's message, chips kind, stake, move time) and ends by sending the table's settings.
#include <algorithm>

#include "core/qe_notice.h"
#include "features/tablegames/Vor_Casino.h"
#include "features/tablegames/bix_kit.h"
#include "net/qe_msgsend.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vormemo.h"
#include "world/qe_players.h"

namespace {

struct TMenuLayout {
  int Left, Top, Width, Height;
  const char* Picture;
};

TMenuLayout LayoutOf(int kind) {
  if (kind == 1 || kind == 9 || kind == 11) return {300, 110, 295, 326, "cwugon2"};
  if (kind == 4) return {380, 150, 353, 217, "amuse21"};
  return {400, 160, 274, 184, "cwugon1"};
}

bool WholeNumber(const std::string& s, int32_t& out) {
  if (s.empty() || s.size() > 9) return false;
  int32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

void MenuText(int x, int y, const std::string& text, uint16_t fore, uint16_t back = 0, int wrap = 400) {
  UiText().DrawText(UiBackSurface(), 0, x, y, back == 0, text, 20, wrap, back, fore, 0);
}

// A title wraps before the dialog's right column (its close box and scroll buttons at x 250), so that the
// long move-time and stake prompts stay inside the picture on two lines.
constexpr int kTitleRight = 244;

void PlaceWidget(Tqe_GrBasic* w, int x, int y, int width, int height, const char* picture) {
  w->SetBounds(x, y, width, height);
  if (picture) w->Picture = UiPictures().IndexOfPicture(picture);
  w->Visible = 1;
  w->Enabled = 1;
}

}  // namespace

TVor_CasinoMenu::TVor_CasinoMenu(int menuKind) : MenuKind(static_cast<uint8_t>(menuKind)) {
  const TMenuLayout l = LayoutOf(menuKind);
  SetBounds(l.Left, l.Top, l.Width, l.Height);
  Picture = UiPictures().IndexOfPicture(l.Picture);
  StripPicture = UiPictures().IndexOfPicture("cwugon21");
  Visible = 1;
  Enabled = 1;
  VisibleLines = 8;
  const uint8_t type = qe_VorCasino ? qe_VorCasino->GameType : 0;
  const uint8_t chips = qe_VorCasino ? qe_VorCasino->SettingsChips : 1;
  switch (menuKind) {
    case 1:
      TitleText = "请选择游戏类别";
      Rows = {"围棋", "象棋", "五子棋", "象棋麻将", "步步高升"};
      break;
    case 2: Rows = {"设定为公开台桌", "设定为私人台桌"}; break;
    case 3: TitleText = "请输入该桌通行密码"; break;
    case 4: TitleText = "请输入桌长说明"; break;
    case 5: TitleText = "请输入下25手的总时间范围1分~15分"; break;
    case 6: TitleText = "请输入下10手的总时间范围1分~10分"; break;
    case 7:
    case 8: TitleText = "请输入此局出手秒数范围5秒~60秒"; break;
    case 9:
      TitleText = "请选择筹码为何？";
      Rows = {"Qarvel币", "娱乐币"};
      break;
    case 10: TitleText = "请输入此局出手秒数范围5秒~10秒"; break;
    case 11:
      TitleText = "请选择该桌下注大小";
      for (int i = 1; i <= 4; ++i) Rows.push_back(LobbyStakeText(type, chips, i));
      break;
    case 12: TitleText = "请输入此局出手秒数范围10秒~20秒"; break;
    case 13:
      TitleText = chips == 1 ? "  请输入此局筹码      0~6000000两" : "  请输入此局筹码       0~6000两";
      break;
    default: break;
  }
  if (menuKind == 2) PlaceWidget(CloseButton, 230, 10, 16, 16, nullptr);
  else PlaceWidget(CloseButton, 250, 13, 16, 16, nullptr);
  PlaceWidget(UpButton, 250, 60, 15, 15, "cwugon22");
  PlaceWidget(DownButton, 250, Height - 46, 15, 15, "cwugon23");
  PlaceWidget(Thumb, 251, 78, 13, 13, "cwugon24");
  Thumb->MinPos = 78;
  Thumb->MaxPos = Height - 65;
  LineCount = static_cast<int32_t>(Rows.size());
  if (IsInputKind()) {
    const bool memo = menuKind == 4;
    OkButton = new Tqe_Button(this);
    PlaceWidget(OkButton, memo ? 110 : 67, memo ? 164 : 127, 48, 20, "yes001");
    OkButton->OnClick = [this] { Confirm(); };
    CancelButton = new Tqe_Button(this);
    PlaceWidget(CancelButton, memo ? 179 : 157, memo ? 164 : 127, 48, 20, "yes002");
    CancelButton->OnClick = [this] { Cancel(); };
    if (memo) {
      Memo = new TVor_Memo(this);
      PlaceWidget(Memo, 43, 56, 252, 100, nullptr);
      Memo->SetMaxLength(100);
      EditorPicture = UiPictures().IndexOfPicture("amuse22");
    } else {
      Editor = menuKind == 3 ? new Tqe_PasswdEditor(this) : new Tqe_Editor(this);  // the password is masked
      PlaceWidget(Editor, 60, 78, 136, 20, nullptr);
      const int bytes = menuKind == 3 ? 6 : menuKind == 13 ? (chips == 1 ? 7 : 4) : 2;
      Editor->SetMaxLength(bytes);
      if (menuKind == 3) Editor->FontColor = 0xFFE0;
      Editor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
      EditorPicture = UiPictures().IndexOfPicture("yes003");
    }
  }
}

TVor_CasinoMenu::~TVor_CasinoMenu() {
  if (qe_VorCasinoMenu == this) qe_VorCasinoMenu = nullptr;
}

TVor_CasinoMenu* TVor_CasinoMenu::Open(int menuKind) {
  if (qe_VorCasinoMenu) {
    qe_VorCasinoMenu->chose_ = true;  // the chain moves on: no cursor to restore
    qe_VorCasinoMenu->Close();
  }
  qe_VorCasinoMenu = new TVor_CasinoMenu(menuKind);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorCasinoMenu);
  qe_VorCasinoMenu->FillMenu();
  return qe_VorCasinoMenu;
}

void TVor_CasinoMenu::FillMenu() {
  TopLine = 0;
  LineCount = static_cast<int32_t>(Rows.size());
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
  if (IsInputKind()) {
    CloseButton->Visible = 0;
    if (qe_MenuHandler) qe_MenuHandler->SetFocus(Editor ? static_cast<Tqe_GrBasic*>(Editor) : Memo);
  }
  if (MenuKind != 1 && MenuKind != 9 && MenuKind != 11) {
    UpButton->Visible = 0;
    DownButton->Visible = 0;
    Thumb->Visible = 0;
  }
}

void TVor_CasinoMenu::Confirm() {
  if (Memo) {
    std::string joined;
    for (const std::string& line : Memo->Lines) joined += line + "\n";
    return ConfirmText(joined);
  }
  if (Editor) ConfirmText(Editor->RawText);
}

void TVor_CasinoMenu::ConfirmText(const std::string& typed) {
  TVor_Casino* lobby = qe_VorCasino;
  if (!lobby) return Close();
  const uint8_t type = lobby->GameType;
  if (MenuKind == 4) {
    std::string joined;
    size_t p = 0;
    while (p <= typed.size()) {
      const size_t e = typed.find('\n', p);
      joined += TrimSpaces(typed.substr(p, e == std::string::npos ? std::string::npos : e - p));
      if (e == std::string::npos) break;
      p = e + 1;
    }
    joined = CutGbkText(joined, 100);
    lobby->HostMessage = joined.empty() ? "桌长无讯息留言" : joined;
    Open(type == 3 ? 7 : 9);
    return;
  }
  const std::string text = TrimSpaces(typed);
  if (text.empty()) return;
  if (MenuKind == 3) {
    std::string pass = text.substr(0, 6);
    pass.append(6 - pass.size(), ' ');
    lobby->Password = pass;
    std::fill(pass.begin(), pass.end(), ' ');
    if (Editor) Editor->Clear();
    Open(4);
    return;
  }
  int32_t value = 0;
  const bool number = WholeNumber(text, value);
  if (MenuKind == 13) {
    const int32_t top = lobby->SettingsChips == 1 ? 6000000 : 6000;
    if (!number || value > top) {
      if (Editor) Editor->Clear();
      return;
    }
    lobby->Stake = value;
    Open(4 + type);
    return;
  }
  int32_t lo = 0, hi = -1;
  switch (MenuKind) {
    case 5: lo = 1, hi = 15; break;
    case 6: lo = 1, hi = 10; break;
    case 7:
    case 8: lo = 5, hi = 60; break;
    case 10: lo = 5, hi = 10; break;
    case 12: lo = 10, hi = 20; break;
    default: return;
  }
  if (!number || value < lo || value > hi) {
    if (Editor) Editor->Clear();
    return;
  }
  lobby->SettingsMoveTime = static_cast<uint8_t>(value);
  if (lobby->SettingsAccess != 2) lobby->Password = "      ";
  lobby->SendSettingsAndOpen();
  Close();
}

void TVor_CasinoMenu::Cancel() {
  if (qe_VorCasino) qe_VorCasino->SelectedTable = 0;
  Close();
}

void TVor_CasinoMenu::ChooseRow(int row) {
  TVor_Casino* lobby = qe_VorCasino;
  switch (MenuKind) {
    case 1: {
      if (row < 1 || row > 5) return;
      const int type = row <= 2 ? row : row + 1;
      if (qe_MsgSender) qe_MsgSender->SendKind98(22, std::string{static_cast<char>(type), 1});
      PendingLobbyGame() = static_cast<uint8_t>(type);
      chose_ = true;
      Close();
      return;
    }
    case 2:
      if (row < 1 || row > 2 || !lobby) return;
      lobby->SettingsAccess = static_cast<uint8_t>(row);
      Open(row == 2 ? 3 : 4);
      return;
    case 9:
      if (!lobby) return;
      if (row == 2) return GameNotice("此功能尚未开放", 0);
      if (row != 1) return;
      PendingLobbyGame() = 0;
      lobby->SettingsChips = 1;
      Open(lobby->GameType == 5 || lobby->GameType == 6 ? 11 : 13);
      return;
    case 11:
      if (!lobby || row < 1 || row > 4) return;
      PendingLobbyGame() = 0;
      lobby->Stake = row;
      if (lobby->GameType == 5) Open(10);
      else if (lobby->GameType == 6) Open(12);
      return;
    default: return;
  }
}

void TVor_CasinoMenu::Close() {
  if (closed_) return;
  closed_ = true;
  Rows.clear();
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (MenuKind == 1 && !chose_) RestorePutAsideCursor(true);
  if (qe_VorCasinoMenu == this) DropGlobalWindowLater(qe_VorCasinoMenu);
  else DropWindowLater(this);
}

int TVor_CasinoMenu::RowAt(int x, int y) const {
  const int rx = x - Left, ry = y - Top;
  if (MenuKind == 2) {
    for (int r = 0; r < static_cast<int>(Rows.size()); ++r)
      if (rx >= 81 && rx <= 200 && ry >= 65 + 35 * r && ry < 80 + 35 * r) return r + 1;
    return 0;
  }
  if (MenuKind != 1 && MenuKind != 9 && MenuKind != 11) return 0;
  for (int i = 0; i < VisibleLines; ++i) {
    const int r = TopLine + i;
    if (r >= static_cast<int>(Rows.size())) break;
    if (rx >= 100 && rx <= 200 && ry >= 90 + 25 * i && ry < 105 + 25 * i) return r + 1;
  }
  return 0;
}

void TVor_CasinoMenu::MouseDown(uint8_t shift, int x, int y) {
  (void)shift;
  Chosen = -1;
  if (const int row = RowAt(x, y); row > 0) {
    Chosen = row;
    ChooseRow(row);
  }
}

void TVor_CasinoMenu::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const bool rows = MenuKind == 1 || MenuKind == 9 || MenuKind == 11;
  if (rows) UiDrawPicture(StripPicture, Left + 258, Top + 85, true);
  if (!TitleText.empty()) {
    int tx = 64, ty = 30;
    uint16_t colour = 0x001F;
    if (MenuKind == 1) tx = 84, ty = 45, colour = 0x0540;
    else if (rows) ty = 50, colour = 0x0540;
    else if (MenuKind == 3) ty = 50;
    else if (MenuKind == 4) tx = 120;
    MenuText(Left + tx, Top + ty, TitleText, colour, 0, kTitleRight - tx);
  }
  if (Editor) UiDrawPicture(EditorPicture, Left + 60, Top + 80, true);
  if (Memo) UiDrawPicture(EditorPicture, Left + 43, Top + 56, true);
}

void TVor_CasinoMenu::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int hover = RowAt(manager.MouseX, manager.MouseY);
  for (int i = 0; i < static_cast<int>(Rows.size()); ++i) {
    const bool two = MenuKind == 2;
    if (!two && i >= VisibleLines) break;
    const int r = two ? i : TopLine + i;
    if (r >= static_cast<int>(Rows.size())) break;
    const std::string& text = Rows[static_cast<size_t>(r)];
    const int x = (Width - 8 * static_cast<int>(text.size()) - 16) / 2;
    const int y = two ? 65 + 35 * i : 90 + 25 * i;
    if (hover == r + 1) MenuText(Left + x, Top + y, text, 0x07E0, 0xF800);
    else MenuText(Left + x, Top + y, text, 0x001F);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
