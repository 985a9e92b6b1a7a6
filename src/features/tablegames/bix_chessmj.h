// The chess-tile mahjong table (scene mode 55, lobby game type 5): four seats of four tiles each from 32 tiles
// of 14 kinds (the pieces of both sides of a chess set). The server deals, keeps the wall and decides turns,
// wins and chips; the table keeps a picture of the game, tests whether the own five tiles win, answers the
// server where no choice exists and sends the player's own actions. Kind 184 sub-codes 186..197 and the
// player-gone forward 198 for game type 5 reach it through the chain link registered here.
//
// Tile kinds: 0 none; 1..7 one side, 8..14 the other, in the same order: king, two guards, three officers,
// soldier. Seat 1 is always the own player (at the bottom); seats 2, 3, 4 follow in the server's seat order
// (right, top, left).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "features/tablegames/bix_kit.h"
#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"

class TBix_Ani;
class TBix_Num;
class TB_SGameBtn;
class Tqe_MrgFile;

struct TBix_ChessMjSlot {
  uint8_t Kind = 0;
  plat::Rect Place{};
};

struct TBix_ChessMjMan {
  int32_t PlayerId = 0;
  std::string Chips;  // the decimal text of the chips hint
  int32_t Avatar = 0;  // 0 none, 1..18
  std::string Name;
  plat::Rect AvatarRect{};
  uint8_t AvatarHovered = 0;
  plat::Rect PlateRect{};
  uint8_t PlateHovered = 0;
  std::array<TBix_ChessMjSlot, 4> Hand{};
  // The own seat: the kind of the fifth tile; the others: whether the seat holds a fifth tile (its kind while
  // the hands are shown).
  TBix_ChessMjSlot Fifth{};
};

class TBix_ChessMJ : public TSceneGame {
 public:
  static constexpr int kX0 = 265, kY0 = 0;
  static constexpr int kPile = 16;

  // withScreen false: no pictures are loaded (the rule and message tests).
  explicit TBix_ChessMJ(bool withScreen = true);
  ~TBix_ChessMJ() override;

  // ---- the game
  uint8_t State = 0;  // 0 waiting, 1 shuffling, 2 dealing, 3 playing, 4 hands shown, 5 playing again
  uint32_t DealerSeat = 0;
  uint8_t TableNumber = 0;
  bool MyTurn = false, SelfDrawn = false, Answered = false, Flash = false;
  uint8_t SelectedSlot = 0;
  uint8_t TurnSeat = 0;
  uint8_t LastDiscarder = 0;
  uint32_t StepTime = 0;
  int32_t TurnSeconds = 0;
  std::array<int32_t, kPile + 1> Pile{};  // 1..16
  uint8_t PileCount = 0;
  int32_t LastDiscard = 0;
  uint8_t WallCount = 16;
  std::array<TBix_ChessMjMan, 5> Seats{};  // 1..4
  uint8_t OwnPosition = 0;  // the own index (0..3) in the server's seat order
  uint8_t Currency = 0;     // 1 "Qarvel币", 2 "娱乐币"
  int32_t BaseChips = 0, ChipsPerTai = 0;
  bool Raised = false;
  uint8_t RaisedSlot = 0;
  std::unique_ptr<TBix_Num> Countdown;

  int SeatOfId(int64_t id) const;
  bool CanWin(int candidate) const;
  void SortHand();
  void Reset();
  // Tile places and hit rectangles of every seat (also clears the hands and fifth tiles).
  void LayoutTiles();

  // ---- the player's actions
  void Eat();
  void DrawFromWall();
  void Discard(int slot);
  void OnTurnTimeout();
  void AskLeave();
  void ConfirmLeave();
  void CancelLeave();
  void OnFeeling(int feeling);

  // ---- the server's messages (the body after the sub-code byte)
  void ReadTable(std::string_view body);
  void StartDeal();
  void ReadDealer(std::string_view body);
  void ReadChips(std::string_view body);
  void ReadOwnHand(std::string_view body);
  void ReadTurn(std::string_view body);
  void ReadWin(std::string_view body);
  void ReadTileMoves(std::string_view body);
  void ReadOwnFifth(std::string_view body);
  void ReadDiscard(std::string_view body);
  void ReadHands(std::string_view body);
  void ReadFeelings(std::string_view body);
  void ReadLeaveNotice(std::string_view body);  // from the game-type byte on
  // Sub-codes 186..197; false for another sub-code.
  bool OnMessage(int subCode, std::string_view body);

  // ---- the screen (window coordinates)
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseMove(uint8_t shift, int x, int y) override;
  void DrawTable();
  void DrawDealing();
  void DrawWall();
  void DrawDiscards();
  void DrawLastDiscard();
  void DrawHands();
  void DrawNameHint(int seat);
  void DrawChipsHint(int seat);
  // The place of the win and dealt-in marks, and of a seat's turn arrow.
  static std::pair<int, int> MarkPlace(int seat);
  static std::pair<int, int> ArrowPlace(int seat);
  static std::pair<int, int> SeatPlace(int seat);
  // The seat (1..4) that receives the n-th dealt tile (0-based), in the server's seat order.
  int DealtSeat(int n) const;

  // The animations and buttons (created with the table; shown when their pictures exist).
  std::unique_ptr<TBix_Ani> Shuffle, WinMark, DealtInMark;
  std::array<std::unique_ptr<TBix_Ani>, 5> Arrows;  // 1..4
  std::unique_ptr<TB_SGameBtn> EatButton, DrawButton, LeaveButton;

 private:
  void LoadPictures(Tqe_MrgFile& mrg);
  void SendAction(int action);
  void SyncScoreForm();
  void StartCountdownUnlessRunning();

  bool screen_ = true;
  TBix_TableHudKeeper hud_;  // the control panel as the player had it, back when the table goes
  std::unique_ptr<Tqe_Mem8bit> back_, centre_, head_, master_, tiles_, bigTiles_, faceDown_;
  std::array<std::unique_ptr<Tqe_Mem8bit>, 5> backs_;     // 2 right, 3 top, 4 left
  std::array<std::unique_ptr<Tqe_Mem8bit>, 19> avatars_;  // 1..18
};

extern TBix_ChessMJ* qe_BixChessMJ;

// The currency name of the chips hint ("" outside 1 and 2).
const char* ChessMjCurrencyName(int currency);
// The avatar number of a body look code (0 when it is none of the 18 pictures).
int32_t ChessMjAvatarOfLook(int32_t look);

// Kind 184 as the chain link sees it (the whole body, sub-code first): true when it is the table's.
bool HandleChessMjMessage(const std::string& body);
// Registers the chain link and the game of scene mode 55.
void RegisterBixTables();
// The client stops: the shared table-game controls are freed.
void UninstallBixTables();
