// Go for the two players of a lobby table (scene mode 36). The server referees: it confirms the moves,
// names the captured stones and the ko point and ends the game; the client shows the board, sends the
// player's moves and decisions, keeps the display clocks (a period of 25 moves in the table's minutes),
// reports its own time-out and asks the questions that arise.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/tablegames/B_GoBoard.h"

class TB_GoGame : public TB_BoardKit {
 public:
  TB_GoGame();
  ~TB_GoGame() override;

  std::array<uint8_t, 2> Turn{};
  std::array<uint32_t, 2> ClockMark{};
  std::array<int32_t, 2> Remaining{};  // milliseconds
  std::array<int32_t, 2> MovesLeft{25, 25};
  std::array<int32_t, 2> Captured{};
  std::array<uint8_t, 2> Result{};
  uint8_t DrawOffers = 0, AbortOffers = 0;
  uint8_t KoFlag = 0, KoX = 0, KoY = 0;

  // ---- the server's reports (the bodies after the sub-code)
  void StartRound(int colourCode, int32_t firstAmount, int32_t secondAmount) override;
  void PlaceStone(int seat, int x, int colour, int y) override;
  void SetUsedTime(int seat, int seconds) override;
  void RemoveCaptured(std::string_view body);
  void PassReported(int seatNumber);
  void EventReported(std::string_view body);
  void GameOver();
  void SetKoPoint(std::string_view body);
  // Kind 184 sub-codes 100..109 (the body after the sub-code).
  void OnMessage(int subCode, std::string_view body);

  void SetSideToMove(int seat) override;
  void UpdateClocks();
  static std::string TimeText(int32_t remainingMs);

  void ResignClick();
  void DrawClick();
  void PassClick();
  void AbortClick();
  void OnBoxAnswer(bool ok, int mode) override;
  void BoardClick(int x, int y) override;

 protected:
  void Timing() override { UpdateClocks(); }

 private:
  int32_t FullTime() const;
  void SendEvent(int event, int answer);
};

extern TB_GoGame* qe_GoGame;

// Kind 184 sub-code 198 for Go and Gobang: the named player ran out of chips or left; the notice, and with
// a running game its leave.
void BoardPlayerGone(std::string_view body);
