// The zodiac ball lottery: the choice's request, the registration notices, the band's reveal and hiding by
// the clock, the winner's prize once, and signs out of range ignored.
#include "features/lottery/qe_zodiac.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/lottery/qe_lottery.h"
#include "platform/clock.h"
#include "stage/B_Weather.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_menu.h"

namespace {

class ZodiacTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterLotteryFeature();
    CreateSharedWindows();
    ZodiacWinFlag = false;
  }
  void TearDown() override {
    DropLotteryWindows();
    FreeWeatherManager();
    DestroySharedWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Zodiac(std::initializer_list<int> bytes) {
    std::string b{static_cast<char>(212)};
    for (int x : bytes) b += static_cast<char>(x);
    DispatchMessage(session, 169, b);
  }
  std::string LastNotice() const { return capture.Notices.empty() ? std::string() : capture.Notices.back().Text; }

  testkit::TTestSession session;
  testkit::NoticeCapture capture;
};

TEST_F(ZodiacTest, TheChoiceSendsTheSignAndTheServerConfirmsIt) {
  TBix_SelBallForm::OpenWindow();
  ASSERT_NE(qe_SelBallForm, nullptr);
  qe_SelBallForm->Confirm();
  EXPECT_EQ(hooks.sent.back(), std::string("\x31\xC0\x01\x00", 4));
  qe_SelBallForm->Selected = 6;
  qe_SelBallForm->Confirm();
  EXPECT_EQ(hooks.sent.back(), std::string("\x31\xC0\x01\x07", 4));
  Zodiac({1, 7});
  EXPECT_EQ(LastNotice(), "签注:『马』到成功");
  Zodiac({1, 0});
  EXPECT_EQ(LastNotice(), "签注失败或没有签注");
  // Closed 250 ms after the request.
  CurrentTimeMs += 300;
  qe_SelBallForm->Update(*qe_MenuHandler);
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_SelBallForm, nullptr);
}

TEST_F(ZodiacTest, TheBandRevealsAfterThreeSecondsAndHidesThreeLater) {
  Zodiac({2, 13});
  EXPECT_EQ(qe_BallForm, nullptr) << "a sign out of range is ignored";
  settings.Options[82] = 0;
  Zodiac({3});
  EXPECT_TRUE(ZodiacWinFlag);
  Zodiac({2, 5});
  ASSERT_NE(qe_BallForm, nullptr);
  qe_MenuHandler->ProcessQueues();
  ASSERT_TRUE(qe_BallForm->Visible);
  // Another window holds the modal state: the band's hiding leaves it.
  Tqe_Form other;
  qe_MenuHandler->SetModal(true, &other);
  const uint32_t start = CurrentTimeMs;
  CurrentTimeMs = start + 3000;
  qe_BallForm->Update(*qe_MenuHandler);
  EXPECT_EQ(qe_BallForm->RevealTime, 0u);
  CurrentTimeMs = start + 3001;
  qe_BallForm->Update(*qe_MenuHandler);
  ASSERT_GE(capture.Notices.size(), 2u);
  EXPECT_EQ(capture.Notices[capture.Notices.size() - 2].Text, "元宵生肖猜猜乐:【祥『龙』献瑞】！");
  EXPECT_EQ(LastNotice().rfind("恭喜获得", 0), 0u);
  EXPECT_FALSE(ZodiacWinFlag);
  CurrentTimeMs = start + 6100;
  qe_BallForm->Update(*qe_MenuHandler);
  qe_MenuHandler->ProcessQueues();
  EXPECT_FALSE(qe_BallForm->Visible);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, &other);
  EXPECT_EQ(qe_WeatherManager, nullptr);
  qe_MenuHandler->SetModal(false, &other);
}

}  // namespace
