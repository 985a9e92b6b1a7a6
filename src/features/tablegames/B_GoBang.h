// Gobang (five in a row) for the two players of a lobby table (scene mode 39), on the Go board screen. Each
// move has its own time limit kept by two count-down timers; the client finds five in a row itself and
// reports it, and the five winning stones blink for five seconds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/tablegames/B_GoBoard.h"

class TB_GoBang : public TB_BoardKit {
 public:
  TB_GoBang();
  ~TB_GoBang() override;

  std::array<TB_Timer, 2> MoveTimers;
  std::array<int32_t, 2> Placed{};
  std::array<uint8_t, 2> Result{};
  uint8_t DrawOffers = 0;
  std::vector<std::unique_ptr<TB_Timer>> BlinkTimers;  // empty slots are reused
  uint8_t ResultDelay = 0;
  uint32_t ResultMark = 0;
  uint16_t ResultDelayMs = 3000;
  uint8_t Winner = 0;

  void StartRound(int colourCode, int32_t firstAmount, int32_t secondAmount) override;
  void SetSideToMove(int seat) override;
  void PlaceStone(int seat, int x, int colour, int y) override;
  void SetUsedTime(int seat, int seconds) override;
  void WinnerReported(int seat);
  void EventReported(std::string_view body);
  void GameOver();
  void OnTimeUp(int seat);
  // Kind 184 sub-codes 110..119 (the body after the sub-code).
  void OnMessage(int subCode, std::string_view body);
  // Five in a row through (x, y) in the colour: the direction 0..3 (the stones start blinking), or -1.
  int FindFive(int x, int y, int colour);
  void StartBlink(int x, int y);
  void ResignClick();
  void DrawClick();
  void OnBoxAnswer(bool ok, int mode) override;
  void BoardClick(int x, int y) override;
  static std::string ClockText(const TB_Timer& t);

 protected:
  void Timing() override;

 private:
  int32_t Reload() const { return qe_SceneHosting.MoveSeconds * 100; }
  void StopTimers();
  void SendEvent(int event, int answer);
};

extern TB_GoBang* qe_GoBang;
