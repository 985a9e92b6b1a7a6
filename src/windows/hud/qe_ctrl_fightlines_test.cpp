// The control panel's in-game date and the fight-event lines of the running fight.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "platform/clock.h"
#include "testsupport/ui_fakes.h"

namespace {

TEST(ControlPanelDate, MonthsAndDaysArePaddedAndHoursNamed) {
  EXPECT_EQ(Tqe_ControlForm::GameDateText(0, 0, 0, 3), " 1月  1日 子时 3刻");
  EXPECT_EQ(Tqe_ControlForm::GameDateText(10, 14, 11, 7), "11月 15日 亥时 7刻");
  EXPECT_EQ(Tqe_ControlForm::GameDateText(8, 9, 6, 0), " 9月 10日 午时 0刻");
}

class FightEventLines : public ::testing::Test {
 protected:
  void SetUp() override {
    role_ = std::make_unique<Tqe_Role>(1, "Hero");
    qe_Role = role_.get();
    block_ = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
    fight_ = TRV_Fight::Create(block_);
    ActiveFight = fight_;
    panel_ = std::make_unique<Tqe_ControlForm>();
  }
  void TearDown() override {
    panel_.reset();
    ActiveFight = nullptr;
    TRV_Fight::Destroy(fight_);
    ::operator delete(block_, std::align_val_t(alignof(TRV_Fight)));
    qe_Role = nullptr;
  }
  // The lines of one fight kind and scene, drawn once.
  const testkit::UiFakeText::Call* Draw(uint8_t kind, int32_t scene, const std::string& text) {
    fight_->FightKind = kind;
    fight_->SceneId = scene;
    env_.text.calls.clear();
    panel_->DrawFightEventLines();
    return env_.text.Find(text);
  }
  testkit::UiTestEnv env_;
  std::unique_ptr<Tqe_Role> role_;
  void* block_ = nullptr;
  TRV_Fight* fight_ = nullptr;
  std::unique_ptr<Tqe_ControlForm> panel_;
};

TEST_F(FightEventLines, EachKindDrawsItsLineAtItsPlace) {
  panel_->eventKills = 7;
  panel_->eventScore = 1000;
  panel_->eventRank = 2;
  role_->killTable[0].value = 12;
  role_->killTable[2] = {"Wang", 5};
  role_->schoolScores[0] = {0, 0};
  panel_->skillLines[1] = {1, 3, 250, "Fist"};
  struct Case {
    uint8_t kind;
    int32_t scene;
    const char* text;
    int font, x, y;
  } cases[] = {
      {5, 9606, "人斩值:12", 0, 700, 14},
      {5, 9606, "2. Wang: 5", 0, 600, 228},
      {14, 211200, "累积击杀的NPC数量:7", 2, 460, 14},
      {14, 211400, "累积分数:1000 ≥900", 2, 460, 14},
      {14, 251200, "击杀数量:0", 0, 580, 14},
      {14, 1713400, "成功护送:0位村民逃离", 2, 260, 14},
      {14, 1736603, "目前捡取火把:0/30", 0, 634, 14},
      {26, 0, "Fist", 0, 420, 6},
      {26, 0, "熟练度:250", 0, 656, 6},
      {28, 1739000, "第2名:从缺", 0, 10, 21},
      {28, 1739000, "自 己:0", 0, 10, 53},
      {29, 0, "剩余圣诞树:0", 2, 596, 390},
  };
  for (const Case& c : cases) {
    const auto* call = Draw(c.kind, c.scene, c.text);
    ASSERT_NE(call, nullptr) << c.text;
    EXPECT_EQ(call->font, c.font) << c.text;
    EXPECT_EQ(call->x, c.x) << c.text;
    EXPECT_EQ(call->y, c.y) << c.text;
  }
  // Scenes outside a kind's range and kinds without lines draw nothing.
  EXPECT_EQ(Draw(5, 9614, "人斩值:12"), nullptr);
  EXPECT_TRUE(env_.text.calls.empty());
  Draw(1, 0, "");
  EXPECT_TRUE(env_.text.calls.empty());
}

TEST_F(FightEventLines, TheNoticeAndTheSecondCountdownRunOut) {
  panel_->eventNotice = "hold";
  panel_->eventNoticeSeconds = 2;
  panel_->eventNoticeStart = CurrentTimeMs;
  panel_->countdown2State = 2;
  panel_->countdown2Start = CurrentTimeMs;
  panel_->markListD[0] = {1, 1, 1};
  env_.Advance(1500);
  EXPECT_NE(Draw(14, 1713300, "hold"), nullptr);
  EXPECT_NE(env_.text.Find("1"), nullptr);  // the countdown's seconds
  env_.Advance(10000);
  EXPECT_EQ(Draw(14, 1713300, "hold"), nullptr);
  EXPECT_TRUE(panel_->eventNotice.empty());
  EXPECT_EQ(panel_->countdown2State, 0);
  EXPECT_EQ(panel_->markListD[0][0], 0);
  EXPECT_TRUE(env_.text.calls.empty());
}

TEST_F(FightEventLines, TheScoreBoardUncoversItsVerseLine) {
  panel_->eventRank = 3;  // the target: not the verse line
  panel_->eventPictureGroup = 2;
  panel_->scoreBoardShown = 1;
  panel_->scoreBoard[0] = {1, 1, 1};  // entry 1: character (2 - 1) x 8 + 0
  panel_->scoreBoard[1] = {1, 1, 0};  // not won: nothing
  ASSERT_NE(Draw(14, 211400, "日"), nullptr);
  EXPECT_EQ(env_.text.Find("日")->x, 200);
  EXPECT_EQ(env_.text.Find("月"), nullptr);
  panel_->eventRank = 200;  // a row past the verse draws no character, and no target
  panel_->eventPictureGroup = 200;
  EXPECT_NE(Draw(14, 211400, "累积分数:0 ≥0"), nullptr);
  EXPECT_EQ(env_.text.calls.size(), 1u);
}

}  // namespace

namespace {

// The fight screen's cell test: each scene reads its own list; fight 211400 reads list A in its first phase
// and list B (the score board) in the second while it is held or for 11 s after the countdown start.
TEST_F(FightEventLines, EachSceneMarksTheCellsOfItsOwnList) {
  panel_->markListC[0] = {4, 9, 1};
  panel_->markListD[1] = {5, 9, 1};
  panel_->markListA[2] = {6, 9, 1};
  panel_->scoreBoard[3] = {7, 9, 1};
  panel_->markListA[4] = {8, 9, 0};  // not shown
  panel_->markStyle = 2;
  env_.Advance(20000);
  struct Case {
    int32_t scene;
    uint8_t mode, held;
    uint32_t secondsAgo;
    int x;
    bool marked;
  };
  for (const Case& c : {Case{211200, 0, 0, 99, 4, true}, Case{211200, 0, 0, 99, 5, false},
                        Case{1713300, 0, 0, 99, 5, true}, Case{211400, 0, 0, 99, 6, true},
                        Case{211400, 0, 0, 99, 8, false}, Case{211400, 1, 0, 99, 6, false},
                        Case{211400, 1, 1, 99, 7, true}, Case{211400, 1, 0, 11, 7, true},
                        Case{211400, 1, 0, 12, 7, false}, Case{211401, 0, 0, 99, 4, false}}) {
    fight_->SceneId = c.scene;
    panel_->eventPhaseMode = c.mode;
    panel_->scoreBoardShown = c.held;
    panel_->countdownStart = static_cast<uint32_t>(CurrentTimeMs - c.secondsAgo * 1000);
    uint8_t style = 0;
    EXPECT_EQ(panel_->IsMarkedCell(9, c.x, style), c.marked) << c.scene << " x " << c.x << " mode " << int(c.mode);
    EXPECT_EQ(style, 2);
  }
}

}  // namespace
