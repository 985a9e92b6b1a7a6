// The sacred beast of the sea headquarters ("蛟龙圣兽", levels 0..5): the beast window (`TMVB_FeedStBeast`,
// level, feeding gauge, the animated beast and the feed button), the feeding window (`TMVB_FeedStBeastForm`,
// the beast food of the bag and the quantity question, request 0xA6 05) and the leader's reward-amount window
// (`TMVB_RewardFeedForm`, the money per feeding unit, request 0xA6 07). Each lives in a global of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_Editor;
class TVor_Grid;

namespace seabeast {
inline constexpr std::array<int32_t, 6> kThresholds{500, 1500, 7500, 75000, 375000, 375000};
// The gauge in pixels (0..230): full when over-full, empty when negative, none at level 5 and above.
int GaugeWidth(int level, int32_t feeding);
bool IsFeedItem(uint16_t code);
// The reward amount typed: 0 nothing, -1 not digits ("别闹了！"), -2 above 10,000, else the value to send.
int32_t RewardAmountOf(const std::string& text);
}  // namespace seabeast

class TMVB_FeedStBeast : public Tqe_Form {
 public:
  TMVB_FeedStBeast();
  ~TMVB_FeedStBeast() override;

  Tqe_Button* CloseButton = nullptr;
  int FeedPicture = -1, FramePicture = -1, FillPicture = -1;
  uint8_t Level = 0;
  int32_t Feeding = 0;
  uint8_t Gauge = 0;
  uint32_t StepTime = 0;
  uint16_t Interval = 110;
  uint8_t Frame = 0;

  // The status (sub-code 4's body after the sub-code): level, feeding value, status value; a short body ends
  // with the range error before anything changes.
  void ReadStatus(std::string_view body);
  void ApplyLayout();
  void Show();
  static void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TMVB_FeedStBeastForm : public Tqe_Form {
 public:
  TMVB_FeedStBeastForm();
  ~TMVB_FeedStBeastForm() override;

  TVor_Grid* Grid = nullptr;
  int MarketPicture = -1;
  int32_t Largest = 0;
  uint16_t ChosenCode = 0;

  void Show();
  static void Close();
  void FillGrid();
  bool ItemChosen(int itemCode);
  void QuantityEntered(bool ok, int n);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TMVB_RewardFeedForm : public Tqe_Form {
 public:
  TMVB_RewardFeedForm();
  ~TMVB_RewardFeedForm() override;

  Tqe_Editor* Amount = nullptr;
  void Show();
  static void Close();
  void Confirm();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TMVB_FeedStBeast* qe_FeedStBeast;
extern TMVB_FeedStBeastForm* qe_FeedStBeastForm;
extern TMVB_RewardFeedForm* qe_RewardFeedForm;

// The menu's option 3: the beast window made (hidden) and the status asked for.
void OpenFeedStBeast();
// The menu's option 4 (the leader's check is the menu's): the reward-amount window.
void OpenRewardFeedForm();
// Kind 194 sub-code 4 with the beast window open: it reads the status and shows; false without one.
bool FeedStBeastStatus(std::string_view body);
void FreeFeedStBeastWindows();
