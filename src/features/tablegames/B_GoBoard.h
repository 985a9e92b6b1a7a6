// The board screen Go and Gobang share: a 19 x 19 board right of the middle of the window, two player
// panels at the right edge (names, portraits, points, counters, clocks), a column of picture buttons, the
// blinking "该你啦" label, the mouse marker, the last-move marker and the light message box. The games draw
// into the scene picture at window coordinates; their light controls are drawn and hit-tested here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/tablegames/bix_kit.h"
#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"
#include "ui/qe_light.h"

struct TBoardPoint {
  uint8_t Value = 0;  // 0 empty, 1 or 2 a stone colour
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // the hit rectangle (right and bottom exclusive)
  int32_t StoneX = 0, StoneY = 0;
  uint8_t Visible = 1;
};

struct TPanelEntry {
  std::string Text;
  int32_t X = 0, Y = 0, W = 0, H = 0;
  void Set(int x, int y, int w, int h) { X = x, Y = y, W = w, H = h; }
};

// The portrait entry of a figure kind ("man01".."bwoman05"); "" for kinds without one.
std::string BoardPortraitName(int figureKind);
// The tooltip's left edge for an entry at x with a text of n bytes.
int BoardTooltipX(int entryLeft, int textBytes);

class TB_BoardKit : public TSceneGame {
 public:
  static constexpr int kSize = 19;

  explicit TB_BoardKit(bool gobang);
  ~TB_BoardKit() override;

  bool Gobang = false;
  std::array<std::array<TBoardPoint, kSize>, kSize> Board{};  // [x][y]
  uint8_t OwnSeat = 0;
  uint8_t OwnColour = 1;
  uint8_t Running = 0;
  std::unique_ptr<Tqe_Mem8bit> Background, Marker, Stones, Status;
  std::array<std::unique_ptr<Tqe_Mem8bit>, 2> Portraits;
  std::unique_ptr<TB_SGameImage> LastMove;
  TB_SGameLabel TurnLabel;
  std::vector<std::unique_ptr<TB_SGameBtn>> Buttons;
  std::unique_ptr<TB_SGameMsgForm> Box;
  // Per block (0 bottom: the own player, 1 top: the other): name, points, the "目前积分" label.
  std::array<TPanelEntry, 2> Names, Points, ScoreLabels;
  // Per seat: the move counter, the clock and (Go) the captures.
  std::array<TPanelEntry, 2> Counters, Clocks, Captures;
  std::array<uint8_t, 2> PortraitHover{}, PointsHover{};
  int32_t RestX = -1, RestY = -1;
  uint32_t RestMark = 0;
  // The stones that decided the game (Gobang's five): the message box keeps clear of them.
  std::vector<std::pair<int, int>> DecidingStones;

  // The point whose hit rectangle holds (mx, my): false when none.
  bool PointAt(int mx, int my, int& x, int& y) const;
  bool OnBoard(int x, int y) const { return x >= 0 && x < kSize && y >= 0 && y < kSize; }
  void ClearBoard();
  // The seat whose entry of the table seats is the role's (0 when the first is, else 1).
  static uint8_t FindOwnSeat();
  void InitPanels();
  void LoadPlayers();
  void ShowBox(const std::string& text, int kind, int mode);
  // The box's place: the middle of the window, or straight above or below the deciding stones where the
  // middle would hide them.
  void PlaceBox();
  bool BoxShown() const { return Box && Box->Shown; }
  // Places the last-move marker centred on a point.
  void MarkLastMove(int x, int y);
  // The leave report: 190 (table, 3), 22 (5, 0), then the scene leaves the game (this object is freed).
  static void LeaveTable();

  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;

  // What the server's reports drive in both games.
  virtual void StartRound(int colourCode, int32_t firstAmount, int32_t secondAmount) = 0;
  virtual void SetSideToMove(int seat) = 0;
  virtual void PlaceStone(int seat, int x, int colour, int y) = 0;
  virtual void SetUsedTime(int seat, int seconds) = 0;

 private:
  TBix_TableHudKeeper hud_;  // the control panel as the player had it, back when the table goes

 protected:
  virtual void Timing() = 0;
  virtual void BoardClick(int x, int y) = 0;
  virtual void OnBoxAnswer(bool ok, int mode) = 0;
  TB_SGameBtn* AddButton(const char* picture, int x, int y, std::function<void()> action);
  // A round begins: running, the turn label and the last-move marker hidden, the own seat found.
  void OpenRound();
  // The colours from the round's code (1: the first seat plays 1 and moves first, 2: the second seat does),
  // the two seats' amounts and the players' names and portraits.
  void SeatPlayers(int colourCode, int32_t firstAmount, int32_t secondAmount);
  // The round start (colour code, the two amounts) and the move report (seat 1..2, colour, point, the mover's
  // used seconds), read from the body after the sub-code; a move off the board or of no seat is dropped with a
  // warning naming the game.
  void RoundStartReport(std::string_view body);
  void MoveReport(std::string_view body, const char* game);
  std::string PlayerNameOf(int32_t id, bool* found, uint8_t* figure) const;
  void LoadPortrait(int block, uint8_t figure);
};

// The table byte and the seat number of the running game's messages.
int BoardTable();
