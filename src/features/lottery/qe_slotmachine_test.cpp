// The prize-ring slot machine: the light's pace and stop, the ring filled from nine picks, the start, the
// double-up run and the collect, and the activity sub-codes that drive the window.
#include "features/lottery/qe_slotmachine.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_gameglobals.h"
#include "features/lottery/qe_lottery.h"
#include "platform/clock.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"

namespace {

class SlotMachineTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterLotteryFeature();
    SlotPrizeRing.fill(0);
    SlotRingOrder = [](uint8_t n) {
      std::vector<uint8_t> order(n);
      std::iota(order.begin(), order.end(), uint8_t{1});  // the seeded order: entry k on cell k
      return order;
    };
  }
  void TearDown() override {
    DropLotteryWindows();
    SlotRingOrder = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Activity(const std::string& body) { DispatchMessage(session, 50, body); }
  static std::array<std::vector<uint16_t>, 3> NinePicks() { return {{{34130}, {34350, 34310, 34330}, {58181, 28170, 28205, 28168, 58383}}}; }

  testkit::TTestSession session;
  testkit::NoticeCapture capture;
};

TEST(SlotLight, PaceAndStopOnTheFirstPassAfterThreeAndAHalfSeconds) {
  EXPECT_EQ(TSlotLight::StepInterval(1600), 10u);
  EXPECT_EQ(TSlotLight::StepInterval(1601), 50u);
  EXPECT_EQ(TSlotLight::StepInterval(3400), 200u);
  EXPECT_EQ(TSlotLight::StepInterval(3401), 400u);
  std::array<uint16_t, 22> ring{};
  ring[4] = 777;  // cell 5
  TSlotLight light;
  EXPECT_FALSE(light.Start(ring, 778, 1000)) << "a prize on no cell starts nothing";
  EXPECT_EQ(light.State, 0);
  ASSERT_TRUE(light.Start(ring, 777, 1000));
  EXPECT_EQ(light.Target, 5);
  uint32_t stoppedAt = 0;
  int passesOverTarget = 0;
  for (uint32_t now = 1000; now < 20000 && !stoppedAt; now += 1) {
    if (light.Step(now)) stoppedAt = now;
    else if (light.Current == 5 && light.LastStep == now) ++passesOverTarget;
  }
  ASSERT_GT(stoppedAt, 1000u + 3400u);
  EXPECT_EQ(light.State, 2);
  EXPECT_EQ(light.Current, 5);
  EXPECT_GT(passesOverTarget, 0) << "the light passed the prize before 3.4 s";
  // It stopped on its first pass after 3.4 s: at the last step before, it was not yet on cell 5 past then.
  TSlotLight again;
  again.Start(ring, 777, 1000);
  for (uint32_t now = 1000; now <= 1000 + 3400; ++now) again.Step(now);
  const int atDeadline = again.Current;
  uint32_t now = 1000 + 3401;
  int steps = 0;
  while (!again.Step(now)) {
    if (again.LastStep == now) ++steps;
    ++now;
  }
  EXPECT_EQ(now, stoppedAt);
  EXPECT_LE(steps + (atDeadline == 5 ? 0 : 1), 22);
}

TEST_F(SlotMachineTest, NinePicksSendTheChoiceAndFillTheRing) {
  EXPECT_FALSE(ConfirmSlotPrizes({{{34130}, {34350}, {}}}));
  EXPECT_EQ(capture.Notices.back().Text, "尚未完成,各组选项");
  EXPECT_TRUE(hooks.sent.empty());
  ASSERT_TRUE(ConfirmSlotPrizes(NinePicks()));
  ASSERT_EQ(hooks.sent.size(), 1u);
  const std::string& m = hooks.sent[0];
  ASSERT_EQ(m.size(), 20u);
  EXPECT_EQ(m.substr(0, 2), "\x31\x3F");
  EXPECT_EQ(m.substr(2, 2), std::string("\x52\x85", 2));  // 34130
  const std::array<uint16_t, 22> expected = {34130, 34350, 34350, 34310, 34310, 34330, 34330, 58181, 58181, 58181, 28170,
                                             28170, 28170, 28205, 28205, 28205, 28168, 28168, 28168, 58383, 58383, 58383};
  EXPECT_EQ(SlotPrizeRing, expected);
}

TEST_F(SlotMachineTest, TheServerOpensSpinsAndDoublesAndTheWindowCollects) {
  ASSERT_TRUE(ConfirmSlotPrizes(NinePicks()));
  hooks.sent.clear();
  Activity(std::string("\x60\x02", 2));
  EXPECT_EQ(qe_Laba, nullptr);
  EXPECT_EQ(capture.Notices.back().Text, "点数不足");
  Activity(std::string("\x60\x01", 2));
  ASSERT_NE(qe_Laba, nullptr);
  qe_Laba->StartClick();
  qe_Laba->StartClick();  // before the answer: a second request
  EXPECT_EQ(hooks.sent, (std::vector<std::string>{"\x31\x40", "\x31\x40"}));
  Activity(std::string("\x61\x00\x00", 3));
  EXPECT_EQ(capture.Notices.back().Text, "点数不足");
  Activity(std::string("\x61\x4E\x6F", 3));  // 28494: on no cell
  EXPECT_EQ(qe_Laba->Light.State, 0);
  CurrentTimeMs = 5000;
  Activity(std::string("\x61\x52\x85", 3));  // 34130: cell 1
  EXPECT_EQ(qe_Laba->Light.State, 1);
  EXPECT_EQ(qe_Laba->Light.Target, 1);
  qe_Laba->StartClick();
  EXPECT_EQ(hooks.sent.size(), 2u) << "no spin after the spin started";
  for (uint32_t now = 5000; now < 20000 && qe_Laba->Light.State == 1; now += 20) qe_Laba->Advance(now);
  EXPECT_EQ(qe_Laba->Light.State, 2);
  EXPECT_EQ(qe_Laba->Light.Current, 1);

  // Double-up runs: the multiplier is an int and doubles past 128.
  qe_Laba->Multiplier = 128;
  qe_Laba->MouseDown(0, 366 + 10, 132 + 10);  // the left option
  EXPECT_EQ(qe_Laba->Choice, 1);
  Activity(std::string("\x62\x00\x00\x01", 4));
  EXPECT_EQ(qe_Laba->Light.State, 3);
  const uint32_t start = qe_Laba->Light.SpinStart;
  for (uint32_t now = start; now < start + 10000 && qe_Laba->Light.State == 3; now += 20) qe_Laba->Advance(now);
  EXPECT_EQ(qe_Laba->Multiplier, 256);
  EXPECT_EQ(capture.Notices.back().Text, "赌倍成功");
  // Collect: the collect request, then the leave.
  qe_Laba->MouseDown(0, 446 + 10, 292 + 10);
  EXPECT_EQ(hooks.sent.back(), "\x31\x42");
  EXPECT_EQ(hooks.sent[hooks.sent.size() - 2], std::string("\x31\x41\x03", 3));
}

TEST_F(SlotMachineTest, ALostDoubleUpLeavesOnlyTheCloseButton) {
  SlotPrizeRing[0] = 34130;
  Activity(std::string("\x60\x01", 2));
  ASSERT_NE(qe_Laba, nullptr);
  qe_Laba->Light.State = 2;
  qe_Laba->MouseDown(0, 524 + 5, 132 + 5);
  TSov_Laba::StartDoubleUp(2);
  const uint32_t start = qe_Laba->Light.SpinStart;
  for (uint32_t now = start; now < start + 10000 && qe_Laba->Light.State == 3; now += 20) qe_Laba->Advance(now);
  EXPECT_EQ(qe_Laba->Multiplier, 0);
  EXPECT_EQ(capture.Notices.back().Text, "赌倍失败");
  const size_t before = hooks.sent.size();
  qe_Laba->MouseDown(0, 446 + 10, 292 + 10);
  EXPECT_EQ(hooks.sent.size(), before) << "nothing to collect";
  // Sub-codes beyond the slot machine's go on to the kind's other handlers.
  EXPECT_FALSE(HandleSlotActivity(std::string("\x64\x01", 2)));
}

// A staff member's prize choice carries three free text boxes along its top, the first one focused.
TEST_F(SlotMachineTest, TheStaffPrizeChoiceHasThreeTextBoxes) {
  Tqe_MenuHandler menu;
  qe_MenuHandler = &menu;
  qe_StaffFlag = 0;
  TSov_Laba_Select2::Open();
  EXPECT_EQ(qe_LabaSelect->StaffBoxes[0], nullptr);
  DropLotteryWindows();
  qe_StaffFlag = 1;
  TSov_Laba_Select2::Open();
  const auto& boxes = qe_LabaSelect->StaffBoxes;
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(boxes[i], nullptr);
    EXPECT_EQ(boxes[i]->Left, 160 * static_cast<int>(i));
    EXPECT_EQ(boxes[i]->Top, 0);
    EXPECT_EQ(boxes[i]->MaxLength, 30);
  }
  EXPECT_EQ(menu.Focus, boxes[0]);
  qe_StaffFlag = 0;
  DropLotteryWindows();
  qe_MenuHandler = nullptr;
}

}  // namespace

namespace {

TEST_F(SlotMachineTest, ThePrizeChoiceKeepsEachGroupsLimitAndConfirmsNinePicks) {
  TSov_Laba_Select2::Open();
  ASSERT_NE(qe_LabaSelect, nullptr);
  TSov_Laba_Select2& w = *qe_LabaSelect;
  EXPECT_EQ(w.Groups[0].VisibleRows, 14);
  EXPECT_EQ(w.Groups[1].VisibleRows, 14);
  auto click = [&](int g, int r) { w.MouseDown(0, w.Left + 18 + 200 * g + 5, w.Top + 80 + 21 * r + 5); };
  click(0, 0);
  click(0, 1);
  EXPECT_EQ(capture.Notices.back().Text, "A:组选项上限已满");
  click(0, 0);  // unpicked
  click(0, 1);
  EXPECT_TRUE(w.Groups[0].Chosen[1]);
  for (int r = 0; r < 3; ++r) click(1, r);
  w.Confirm();
  EXPECT_EQ(capture.Notices.back().Text, "尚未完成,各组选项");
  // The lists scroll: C's first row moves by the down button and back.
  w.Scroll(2, 1);
  EXPECT_EQ(w.Groups[2].FirstRow, 1);
  for (int r = 0; r < 5; ++r) click(2, r);  // codes 2..6 of C
  w.Confirm();
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.sent[0].size(), 20u);
  EXPECT_EQ(SlotPrizeRing[0], 34150);
  EXPECT_EQ(SlotPrizeRing[7], 28170);
}

}  // namespace
