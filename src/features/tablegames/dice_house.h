// The dice tables of scene kind 4: the house table (the player bets money on 26 areas against the house,
// the server throws three dice and settles) and the team table (the members of one team throw two dice each
// for a pot). The server opens them (kind 154 first byte 1 or 3) and drives the results (kinds 155 and 171);
// the client collects the bets, checks them against the money in hand and shows what the server decided.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/tablegames/chess_man.h"
#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"

struct DiceArea {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t Hovered = 0;
  int32_t Odds = 0;
  int32_t Bet = 0;
  uint8_t Picked = 0;
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

// The house table's 26 betting areas as the table picture lays them out: the rectangle and what a bet pays.
struct TDiceAreaRow {
  int32_t left, top, right, bottom, odds;
};
extern const std::array<TDiceAreaRow, 26> kDiceAreas;

struct DiceButton {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Pressed = false;
  Tqe_Mem8bit Normal, Down;
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

class ZQW_DiceHandle : public TSceneGame {
 public:
  explicit ZQW_DiceHandle(bool withPictures = true);
  ~ZQW_DiceHandle() override;

  void InitAreas();
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;
  void MouseMove(uint8_t shift, int x, int y) override;
  void BetEntered(bool ok, int amount);
  void RetryAnswered(bool ok);
  void ResetRound();
  // Kind 155: the dice and the player's new money; false for a face outside 1..6 (a short body ends with the
  // range error before anything changes).
  bool ApplyResult(const std::string& body);
  // Builds the bet message's body (area, bet u16 per area with a bet) and keeps the bets for the repeat.
  std::string BetsBody();

  std::array<DiceArea, 26> Areas{};
  std::array<int32_t, 26> LastBets{};
  int32_t SelectedArea = 0;
  int32_t MouseX = 0, MouseY = 0;
  uint8_t State = 0;  // 0 shaking, 1 betting, 2 result, 3 asking to play again
  std::array<int32_t, 4> Dice{};  // 1..3
  int32_t Outcome = 0;
  int32_t TotalBet = 0;
  int32_t ShakeFrame = 0, CupY = 0, ShakeRounds = 0;
  uint8_t CupDown = 1;
  uint8_t DialogOpen = 0;
  uint8_t RepeatLocked = 0;
  DiceButton BetButton, RepeatButton, LeaveButton;

 private:
  bool ShakeCup();
  bool LiftCup();
  void ShowOutcome();
  void DrawStatus();
  void DrawTable();  // cup base and the chips
  void Close();

  Tqe_PlainPic background_;
  std::array<Tqe_Mem8bit, 7> faces_, cupFrames_;
  Tqe_Mem8bit cup_, cupBase_, chip_;
  TChessWatch shake_, blinkOn_, blinkOff_, resultDelay_;
  bool blinkShown_ = true;
};

class ZQW_MultiDiceHandle : public TSceneGame {
 public:
  explicit ZQW_MultiDiceHandle(bool withPictures = true);
  ~ZQW_MultiDiceHandle() override;

  void ResetRound();
  bool IsLeader() const;
  bool NoMemberConfirmed() const;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;
  void StakeEntered(bool ok, int amount);
  // Kind 171 (sub-code first); false for a throw with a face outside 1..6, a short body ends with the range
  // error. Sub-codes 2 and 7 may close (free) the table.
  bool ApplyMessage(const std::string& body);

  uint8_t State = 0;
  std::array<int32_t, 7> PlayerIds{};
  std::array<uint8_t, 7> Confirmed{};
  std::array<int32_t, 7> Points{};
  int32_t MoneyAtStart = 0, Stake = 0, Pot = 0, NewMoney = 0;
  int32_t Die1 = 1, Die2 = 1;
  int32_t RollFrame = 1, Seconds = 1;
  uint8_t AnimationDoneSent = 0;
  DiceButton ConfirmButton, ThrowButton, LeaveButton;

 private:
  void DrawStatus();
  void Close(const std::string& notice);

  Tqe_PlainPic background_;
  std::array<Tqe_Mem8bit, 13> rollFrames_;
  std::array<Tqe_Mem8bit, 7> faces_;
  Tqe_Mem8bit betLabel_, totalLabel_, moneyLabel_, space_;
  TChessWatch roll_, blinkOn_, blinkOff_, roundEnd_, throw_;
  bool blinkShown_ = true;
};

extern ZQW_DiceHandle* qe_DiceHandle;
extern ZQW_MultiDiceHandle* qe_MultiDiceHandle;

// Kind 154 first byte 1 / 3: opens the table when none of its kind exists (the scene kind becomes 4).
void OpenHouseDiceTable();
void OpenTeamDiceTable();
// Frees both tables without sending anything (the client stops).
void DropDiceTables();
