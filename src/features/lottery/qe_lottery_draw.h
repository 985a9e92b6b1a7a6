// The draw of a number lottery period: a lottery machine shakes and releases seven balls one after another,
// each revealing one drawn number in the tray; beside it a data window lists the player's purchases of the
// period. The end of the run (or a click, or a fight) announces the result on the chat pane.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/qe_widget.h"

class TB_Animation;
class TB_ListBox;

class TB_DataForm : public Tqe_Form {
 public:
  TB_DataForm();
  ~TB_DataForm() override;
  TB_ListBox* List = nullptr;

  static void Open();
  static void Close();
  void Hide();
  void ShowPurchases(uint16_t period, uint8_t type, uint16_t n, std::string_view data);
  void Update(Tqe_MenuHandler& manager) override;
};

class TB_LotteryAnim : public Tqe_Form {
 public:
  TB_LotteryAnim();
  ~TB_LotteryAnim() override;
  static constexpr int kLeft = 320, kTop = 170, kWidth = 199, kHeight = 172;

  uint16_t DrawPeriod = 0;
  std::array<uint8_t, 7> DrawnNumbers{}, ShownNumbers{};
  bool Finished = false;
  bool Ended = false;  // announced and hidden; the next Start runs again
  uint32_t FinishedAt = 0, CloseDelay = 3000;
  TB_Animation* Machine = nullptr;
  TB_Animation* Ball = nullptr;

  static void Open();
  static void Close();
  void Start();
  void SetResult(uint16_t period, const std::array<uint8_t, 7>& numbers);
  int BallIndex() const;
  void BeginBall();
  void ReleaseBall();
  void OnBallPathPoint(int k);
  void OnBallRested();
  void Finish();
  // The two chat lines of the result.
  void Announce() const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern TB_LotteryAnim* qe_LotteryAnim;
extern TB_DataForm* qe_DataForm;

// The two chat lines that announce a draw.
void AnnounceLotteryDraw(uint16_t period, const std::array<uint8_t, 7>& numbers);
