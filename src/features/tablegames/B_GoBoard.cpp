#include "features/tablegames/B_GoBoard.h"

#include <algorithm>
#include <cmath>

#include "core/qe_msgbody.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

void PanelText(const TPanelEntry& e) {
  Tqe_PlainPic& pic = ScenePicture();
  if (!pic.Loaded() || e.Text.empty()) return;
  UiText().DrawText(pic.View(), 0, e.X, e.Y, true, e.Text, e.H, e.W, 0, 0xFFFF, 1);
}

void DrawTooltip(const TPanelEntry& entry, const std::string& text) {
  Tqe_PlainPic& pic = ScenePicture();
  if (!pic.Loaded() || text.empty()) return;
  const int w = 8 * static_cast<int>(text.size()) + 4;
  UiText().DrawText(pic.View(), 0, BoardTooltipX(entry.X, static_cast<int>(text.size())), entry.Y + 2, false, text, 19,
                    w, 0xFFE0, 0x0841, 0);
}

bool Inside(int mx, int my, int x, int y, int w, int h) { return mx >= x && mx < x + w && my >= y && my < y + h; }

int32_t RoleId() {
  if (qe_Role && qe_Role->CharacterId != 0) return qe_Role->CharacterId;
  return qe_Mans ? qe_Mans->OwnId() : 0;
}

}  // namespace

std::string BoardPortraitName(int k) {
  auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  if (k >= 1 && k <= 4) return "man" + two(k);
  if (k >= 11 && k <= 14) return "bman" + two(k - 10);
  if (k >= 128 && k <= 132) return "woman" + two(k - 127);
  if (k >= 138 && k <= 142) return "bwoman" + two(k - 137);
  return {};
}

int BoardTooltipX(int entryLeft, int textBytes) {
  const int w = 8 * textBytes + 4;
  return std::min(entryLeft, 800 - w) + 2;
}

int BoardTable() { return qe_SceneHosting.TableNumber; }

TB_BoardKit::TB_BoardKit(bool gobang) : Gobang(gobang) {
  Tqe_MrgFile mrg("pic\\VorGame4.mrg", MrgMissing::Empty);
  Background = LoadArchivePicture(mrg, gobang ? "BWBG2" : "BWBG1");
  Marker = LoadArchivePicture(mrg, "BWSel");
  Stones = LoadArchivePicture(mrg, "BWChess");
  LastMove = std::make_unique<TB_SGameImage>(&mrg, "BWSel");
  LastMove->Visible = 0;
  const int sw = Stones ? Stones->Width() : 0, sh = Stones ? Stones->Height() : 0;
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      TBoardPoint& p = Board[x][y];
      p.Left = 285 + 21 * x;
      p.Top = 45 + 21 * y;
      p.Right = 306 + 21 * x;
      p.Bottom = 66 + 21 * y;
      p.StoneX = static_cast<int32_t>((p.Left + p.Right) / 2.0 - sw / 4.0);
      p.StoneY = static_cast<int32_t>((p.Top + p.Bottom) / 2.0 - sh / 2.0);
    }
  }
  TurnLabel.Text = "该你啦";
  TurnLabel.FontColor = 0x07FF;
  TurnLabel.SetBounds(gobang ? 719 : 458, gobang ? 235 : 450, 86, 48);
  TurnLabel.SetBlinking(true);
  TurnLabel.Visible = 0;
  Box = std::make_unique<TB_SGameMsgForm>();
}

TB_BoardKit::~TB_BoardKit() = default;

TB_SGameBtn* TB_BoardKit::AddButton(const char* picture, int x, int y, std::function<void()> action) {
  Tqe_MrgFile mrg("pic\\VorGame4.mrg", MrgMissing::Empty);
  // The simplified-character edition takes the sheet of the same name with "s" appended.
  const std::string entry = IsSimplifiedMode(false) ? std::string(picture) + "s" : std::string(picture);
  auto b = std::make_unique<TB_SGameBtn>(&mrg, entry);
  b->SetBounds(x, y, 86, 48);
  b->Kind = 1;
  b->OnClick = std::move(action);
  Buttons.push_back(std::move(b));
  return Buttons.back().get();
}

bool TB_BoardKit::PointAt(int mx, int my, int& x, int& y) const {
  for (int i = 0; i < kSize; ++i) {
    for (int j = 0; j < kSize; ++j) {
      const TBoardPoint& p = Board[i][j];
      if (mx >= p.Left && mx < p.Right && my >= p.Top && my < p.Bottom) {
        x = i;
        y = j;
        return true;
      }
    }
  }
  return false;
}

void TB_BoardKit::ClearBoard() {
  for (auto& column : Board)
    for (TBoardPoint& p : column) {
      p.Value = 0;
      p.Visible = 1;
    }
}

void TB_BoardKit::OpenRound() {
  Running = 1;
  TurnLabel.Visible = 0;
  if (LastMove) LastMove->Visible = 0;
  OwnSeat = FindOwnSeat();
}

void TB_BoardKit::SeatPlayers(int colourCode, int32_t firstAmount, int32_t secondAmount) {
  if (colourCode == 1) {
    OwnColour = OwnSeat == 0 ? 1 : 2;
    SetSideToMove(0);
  } else if (colourCode == 2) {
    OwnColour = OwnSeat == 0 ? 2 : 1;
    SetSideToMove(1);
  }
  Points[0].Text = std::to_string(firstAmount);
  Points[1].Text = std::to_string(secondAmount);
  LoadPlayers();
}

void TB_BoardKit::RoundStartReport(std::string_view body) {
  TMsgBody in(body);
  const int colour = in.U8();
  const int32_t first = in.I32(), second = in.I32();
  StartRound(colour, first, second);
}

void TB_BoardKit::MoveReport(std::string_view body, const char* game) {
  TMsgBody in(body);
  const int seat = in.U8(), colour = in.U8(), x = in.U8(), y = in.U8();
  const int used = in.U16();
  if (seat < 1 || seat > 2 || !OnBoard(x, y)) return WriteWarningLog(std::string(game) + ": move report dropped");
  PlaceStone(seat - 1, x, colour, y);
  SetUsedTime(seat - 1, used);
}

uint8_t TB_BoardKit::FindOwnSeat() {
  const auto& seats = qe_SceneHosting.TableSeats;
  const int32_t own = RoleId();
  return !seats.empty() && seats[0] == own ? 0 : 1;
}

std::string TB_BoardKit::PlayerNameOf(int32_t id, bool* found, uint8_t* figure) const {
  *found = false;
  if (!qe_PlayerManager || id == 0) return {};
  const int32_t i = qe_PlayerManager->IndexOfId(id);
  Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (!p) return {};
  *found = true;
  *figure = p->headLook;
  return p->name;
}

void TB_BoardKit::LoadPortrait(int block, uint8_t figure) {
  const std::string name = BoardPortraitName(figure);
  Portraits[block].reset();
  if (name.empty()) return;
  Tqe_MrgFile mrg("pic\\BixGame.mrg", MrgMissing::Empty);
  Portraits[block] = LoadArchivePicture(mrg, name);
}

void TB_BoardKit::InitPanels() {
  const bool firstIsOwn = OwnSeat == 0;
  const int nameY = Gobang ? 382 : 362, pointsY = Gobang ? 381 : 361;
  Names[0].Set(709, nameY, 80, 16);
  Names[1].Set(709, 11, 80, 16);
  Names[0].Text = firstIsOwn ? "我方" : "对方";
  Names[1].Text = firstIsOwn ? "对方" : "我方";
  Points[0].Set(711, pointsY, 75, 20);
  Points[1].Set(711, 17, 75, 20);
  ScoreLabels[0].Set(Gobang ? 712 : (OwnSeat == 0 ? 712 : 713), 403, 80, 16);
  ScoreLabels[1].Set(Gobang ? 712 : (OwnSeat == 1 ? 712 : 713), 43, 80, 16);
  ScoreLabels[0].Text = ScoreLabels[1].Text = "目前积分";
  const int own = OwnSeat, other = 1 - OwnSeat;
  if (Gobang) {
    Counters[own].Set(712, 325, 80, 16);
    Counters[other].Set(712, 125, 80, 16);
    Clocks[own].Set(712, 345, OwnSeat == 0 ? 80 : 100, 16);
    Clocks[other].Set(712, 145, 80, 16);
    Counters[0].Text = Counters[1].Text = "材0手";
    Captures[0] = Captures[1] = TPanelEntry{};
  } else {
    Counters[own].Set(705, 345, 80, 16);
    Counters[other].Set(705, 125, 80, 16);
    Clocks[own].Set(742, 345, 80, 16);
    Clocks[other].Set(742, 125, 80, 16);
    Captures[own].Set(712, 457, 80, 16);
    Captures[other].Set(712, 109, 80, 16);
    Counters[0].Text = Counters[1].Text = "25手";
    Captures[0].Text = Captures[1].Text = "食子:0";
  }
}

void TB_BoardKit::LoadPlayers() {
  {
    Tqe_MrgFile mrg("pic\\BixGame.mrg", MrgMissing::Empty);
    Status = LoadArchivePicture(mrg, "F_status");
  }
  const int32_t own = RoleId();
  if (qe_Role) Names[0].Text = qe_Role->GetName();
  bool found = false;
  uint8_t figure = 0;
  PlayerNameOf(own, &found, &figure);
  LoadPortrait(0, found ? figure : 0);
  const auto& seats = qe_SceneHosting.TableSeats;
  for (size_t i = 0; i < seats.size() && i < 2; ++i) {
    if (seats[i] == own) continue;
    const std::string name = PlayerNameOf(seats[i], &found, &figure);
    if (!found) continue;
    Names[1].Text = name;
    LoadPortrait(1, figure);
  }
}

void TB_BoardKit::PlaceBox() {
  if (!Box) return;
  const int w = Box->Width, h = Box->Height;
  int x = (800 - w) / 2, y = (600 - h) / 2;
  int top = 600, bottom = 0;
  bool covered = false;
  for (const auto& [px, py] : DecidingStones) {
    if (!OnBoard(px, py)) continue;
    const TBoardPoint& p = Board[px][py];
    top = std::min(top, static_cast<int>(p.Top));
    bottom = std::max(bottom, static_cast<int>(p.Bottom));
    covered = covered || (p.Left < x + w && x < p.Right && p.Top < y + h && y < p.Bottom);
  }
  // The board's picture ends at 487, the top of the control panel.
  if (covered && bottom + 4 + h <= 487) y = bottom + 4;
  else if (covered && top - 4 - h >= 0) y = top - 4 - h;
  Box->X = static_cast<uint16_t>(x);
  Box->Y = static_cast<uint16_t>(y);
  for (TB_SGameBtn* b : {Box->YesButton.get(), Box->NoButton.get()})
    if (b) b->Y = static_cast<uint16_t>(y + 100);
}

void TB_BoardKit::ShowBox(const std::string& text, int kind, int mode) {
  if (!Box) return;
  PlaceBox();
  Box->Show(text, kind, mode, [this](bool ok, int32_t m) { OnBoxAnswer(ok, m); });
}

void TB_BoardKit::MarkLastMove(int x, int y) {
  if (!OnBoard(x, y) || !LastMove) return;
  const TBoardPoint& p = Board[x][y];
  const int w = LastMove->Picture ? LastMove->Picture->Width() : 24, h = LastMove->Picture ? LastMove->Picture->Height() : 24;
  const int lx = static_cast<int>(std::nearbyint((p.Left + p.Right - w) / 2.0));
  const int ly = static_cast<int>(std::nearbyint((p.Top + p.Bottom - h) / 2.0));
  LastMove->SetBounds(lx, ly, 24, 24);
  LastMove->Visible = 1;
}

void TB_BoardKit::LeaveTable() {
  if (qe_MsgSender) {
    qe_MsgSender->SendKind98(190, std::string{static_cast<char>(BoardTable()), 3});
    qe_MsgSender->SendKind98(22, std::string{5, 0});
  }
  if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
}

void TB_BoardKit::Frame() {
  Timing();
  Tqe_PlainPic& pic = ScenePicture();
  const bool drawing = pic.Loaded();
  if (drawing && Background) pic.DrawPartFrom(263, 0, *Background, plat::Rect{0, 0, 537, 487}, true);
  const int sw = Stones ? Stones->Width() / 2 : 0, sh = Stones ? Stones->Height() : 0;
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      const TBoardPoint& p = Board[x][y];
      if ((p.Value != 1 && p.Value != 2) || (Gobang && !p.Visible) || !drawing || !Stones) continue;
      const int left = p.Value == 1 ? 0 : sw;
      pic.DrawPartFrom(p.StoneX, p.StoneY, *Stones, plat::Rect{left, 0, left + sw, sh}, true);
    }
  }
  const int mx = qe_MenuHandler ? qe_MenuHandler->MouseX : qe_SceneHosting.MouseX;
  const int my = qe_MenuHandler ? qe_MenuHandler->MouseY : qe_SceneHosting.MouseY;
  int hx = 0, hy = 0;
  if (drawing && Marker && PointAt(mx, my, hx, hy)) {
    const TBoardPoint& p = Board[hx][hy];
    const int w = Marker->Width(), h = Marker->Height();
    pic.DrawPartFrom(static_cast<int>(std::nearbyint((p.Left + p.Right - w) / 2.0)),
                     static_cast<int>(std::nearbyint((p.Top + p.Bottom - h) / 2.0)), *Marker, plat::Rect{0, 0, w, h}, true);
  }
  if (LastMove) LastMove->Draw();
  TurnLabel.Draw();
  // The name and the points share the status plate, and the points label lies where the portrait is drawn:
  // the plate (drawn first, under its text) shows the points, the portrait names its player when the pointer
  // rests on it, and the label shows only in a block without a portrait.
  const int portraitY[2] = {Gobang ? 409 : 389, 37};
  if (drawing && Status)
    for (int b = 0; b < 2; ++b) pic.DrawPartFrom(Names[b].X, Names[b].Y, *Status, plat::Rect{0, 0, Status->Width(), Status->Height()}, true);
  for (int b = 0; b < 2; ++b) {
    PanelText(Points[b]);
    if (!Portraits[b]) PanelText(ScoreLabels[b]);
    PanelText(Counters[b]);
    PanelText(Clocks[b]);
    PanelText(Captures[b]);
  }
  if (drawing)
    for (int b = 0; b < 2; ++b)
      if (Portraits[b]) pic.DrawPartFrom(718, portraitY[b], *Portraits[b], plat::Rect{0, 0, Portraits[b]->Width(), Portraits[b]->Height()}, true);
  const uint32_t now = CurrentTimeMs;
  if (mx != RestX || my != RestY) {
    RestX = mx;
    RestY = my;
    RestMark = now;
  }
  if (now - RestMark > 400) {
    for (int b = 0; b < 2; ++b) {
      if (PortraitHover[b]) DrawTooltip(TPanelEntry{"", 718, portraitY[b], 65, 64}, Names[b].Text);
      if (PointsHover[b]) {
        const int kind = qe_SceneHosting.TableChipsKind == 0 ? 1 : qe_SceneHosting.TableChipsKind;
        DrawTooltip(Points[b], std::string(kind == 1 ? "Qarvel币" : "娱乐币") + ":" + Points[b].Text);
      }
    }
  }
  if (qe_MenuHandler) {
    for (auto& b : Buttons) b->Update(*qe_MenuHandler);
    if (Box) Box->Update(*qe_MenuHandler);
  }
  for (int b = 0; b < 2; ++b) {
    PortraitHover[b] = Inside(mx, my, 718, portraitY[b], 65, 64) ? 1 : 0;
    PointsHover[b] = Inside(mx, my, Points[b].X, Points[b].Y, Points[b].W, Points[b].H) ? 1 : 0;
  }
}

void TB_BoardKit::MouseDown(int button, uint8_t shift, int x, int y) {
  (void)shift;
  if (button != 0) return;
  // The light controls under the press (the hover target they claimed while drawing, or the point itself).
  const void* hover = qe_MenuHandler ? qe_MenuHandler->Hover : nullptr;
  const auto under = [&](const TB_SGameBtn& b) {
    return b.Visible && (hover == &b || Inside(x, y, b.X, b.Y, b.FrameWidth, b.FrameHeight));
  };
  if (Box && Box->Shown) {
    if (Box->YesButton->Visible && under(*Box->YesButton)) return Box->YesButton->MouseDown(x, y);
    if (Box->NoButton->Visible && under(*Box->NoButton)) return Box->NoButton->MouseDown(x, y);
    if (hover == Box.get() || Inside(x, y, Box->X, Box->Y, Box->Width, Box->Height)) {
      if (Box->Mode == 0) {
        Box->Shown = 0;
        Box->CloseOk();
      }
      return;
    }
  }
  for (auto& b : Buttons) {
    if (under(*b)) return b->MouseDown(x, y);
  }
  int px = 0, py = 0;
  if (PointAt(x, y, px, py) && Board[px][py].Value == 0) BoardClick(px, py);
}
