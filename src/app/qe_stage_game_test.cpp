#include <gtest/gtest.h>

#include <initializer_list>

#include "foundation/qe_file.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "role/qe_ctrl_pages.h"
#include "core/qe_gameset.h"
#include "app/qe_stage.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/stage_fixture.h"
#include "testsupport/temp_dir.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bclass.h"
#include "ui/qe_menu.h"

namespace {

class GameStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage_ = std::make_unique<Tqe_StageCtrl>();
    qe_MsgSender = new Tqe_MsgSender();
    stage_->EnterGameStage();
  }
  void TearDown() override { stage_.reset(); }
  int SentOfKind(uint8_t kind) const {
    int n = 0;
    for (const auto& m : hooks_.sent) n += !m.empty() && static_cast<uint8_t>(m[0]) == kind;
    return n;
  }

  testkit::TestDataRoot dir_;
  testkit::TestClock clock_;
  testkit::FakeSendHooks hooks_;
  std::unique_ptr<Tqe_StageCtrl> stage_;
};

TEST_F(GameStageTest, RemindersComeAfterFiftyMinutesThenHourly) {
  const uint32_t start = CurrentTimeMs;
  const auto at = [&](uint32_t ms) {
    CurrentTimeMs = start + ms;
    stage_->GameStageTick();
    return hooks_.chatLines.size();
  };
  EXPECT_EQ(at(3000000), 0u);
  EXPECT_EQ(at(3000001), 1u);
  EXPECT_EQ(at(6600000), 1u);
  EXPECT_EQ(at(6600001), 2u);
  for (uint32_t h = 2; h < 8; ++h) at(h * 3600000 + 3000001);
  ASSERT_EQ(hooks_.chatLines.size(), 8u);
  EXPECT_EQ(hooks_.chatLines[0], "系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！");
  EXPECT_EQ(hooks_.chatLines[5], "系统讯息: 明天再继续玩吧，我好想睡觉喔.....");
  EXPECT_EQ(hooks_.chatLines[7], hooks_.chatLines[5]);
}

// A character entering after a return to the login finds none of the pill slots the one before had running.
TEST_F(GameStageTest, EnteringTheGameEndsTheEarlierSessionsPillSlots) {
  qe_ShortcutEffects.slots[9].start = 1234;
  qe_ShortcutEffects.fastClear.active = 1;
  qe_ShortcutEffects.doubling = 2;
  stage_->LeaveGameStage();
  stage_->EnterGameStage();
  EXPECT_EQ(qe_ShortcutEffects.slots[9].start, 0u);
  EXPECT_EQ(qe_ShortcutEffects.fastClear.active, 0);
  EXPECT_EQ(qe_ShortcutEffects.doubling, 0);
}

// A layout chooser or a name question left open when the game is left goes with the game: the next game
// opens its own, and the login gets the input back.
TEST_F(GameStageTest, LeavingTheGameTakesTheOpenChooserAndQuestionWithIt) {
  qe_MenuHandler = new Tqe_MenuHandler();
  for (const bool chooser : {true, false}) {
    if (!chooser) stage_->EnterGameStage();
    Tqe_GrBasic* shown = nullptr;
    if (chooser) {
      TB_ChooseForm::EnsureCreated();
      ASSERT_NE(qe_BChooseForm, nullptr);
      qe_BChooseForm->Choose("choose", [](bool, int32_t) {});
      shown = qe_BChooseForm;
    } else {
      qe_VorTextInputForm = new TVor_TextInputForm(6);
      qe_MenuHandler->AddWindow(qe_VorTextInputForm);
      qe_VorTextInputForm->AskText("name", [](bool, const std::string*) {});
      shown = qe_VorTextInputForm;
    }
    ASSERT_EQ(qe_MenuHandler->ModalWindow, shown) << chooser;
    stage_->LeaveGameStage();
    EXPECT_EQ(qe_BChooseForm, nullptr) << chooser;
    EXPECT_EQ(qe_VorTextInputForm, nullptr) << chooser;
    EXPECT_EQ(qe_MenuHandler->ModalWindow, nullptr) << chooser;
    EXPECT_LT(qe_MenuHandler->Windows.IndexOf(shown), 0) << chooser;
  }
  delete qe_MenuHandler;
  qe_MenuHandler = nullptr;
}

TEST_F(GameStageTest, WalkClicksAreSpacedBy600Ms) {
  hooks_.ownX = 10;
  hooks_.ownY = 20;
  stage_->LastWalkSend = CurrentTimeMs - 1000;
  stage_->RequestWalk(100, 100);
  ASSERT_FALSE(hooks_.sent.empty());  // the first goes out at once
  const size_t first = hooks_.sent.size();
  CurrentTimeMs += 200;
  stage_->RequestWalk(150, 150);
  EXPECT_EQ(hooks_.sent.size(), first);
  EXPECT_TRUE(stage_->WalkPending);
  CurrentTimeMs += 400;  // 600 ms after the first: not yet
  stage_->FlushPendingWalk();
  EXPECT_EQ(hooks_.sent.size(), first);
  CurrentTimeMs += 1;
  stage_->FlushPendingWalk();
  EXPECT_GT(hooks_.sent.size(), first);
  EXPECT_FALSE(stage_->WalkPending);
}

TEST_F(GameStageTest, AddressReportGoesOutOnceBetween100And200Seconds) {
  const uint32_t start = CurrentTimeMs;
  for (uint32_t t = 0; t <= 210000; t += 1000) {
    CurrentTimeMs = start + t;
    stage_->GameStageTick();
    if (t < 100000) {
      EXPECT_EQ(SentOfKind(2), 0) << t;
    }
  }
  EXPECT_EQ(SentOfKind(2), 1);
  EXPECT_GE(stage_->AddressReportDue - start, 100000u);
  EXPECT_LT(stage_->AddressReportDue - start, 200000u);
}

TEST_F(GameStageTest, PlayUnitsCountWholeFiveSeconds) {
  stage_->CountingPlayUnits = true;
  stage_->PlayUnitMark = CurrentTimeMs;
  CurrentTimeMs += 12500;
  stage_->CountPlayUnits();
  EXPECT_EQ(stage_->PlayUnits, 2);
  CurrentTimeMs += 2499;
  stage_->CountPlayUnits();
  EXPECT_EQ(stage_->PlayUnits, 2);
  CurrentTimeMs += 1;
  stage_->CountPlayUnits();
  EXPECT_EQ(stage_->PlayUnits, 3);
}

}  // namespace

namespace {

TEST_F(GameStageTest, EachFrameFindsTheHoverTargetAgain) {
  qe_MenuHandler = new Tqe_MenuHandler();
  Tqe_Form a;
  qe_MenuHandler->SetHover(&a);
  stage_->DrawHoverChange();
  EXPECT_EQ(qe_MenuHandler->Hover, nullptr);
  EXPECT_EQ(qe_MenuHandler->PrevHover, &a);
  delete qe_MenuHandler;
  qe_MenuHandler = nullptr;
}

}  // namespace

namespace {

// The character's settings come from "prlfile\gn3<id>.prl" of the share folder, or from "gn3<id>.prl" in
// the current folder when there is no "prlfile" folder.
TEST_F(GameStageTest, CharacterSettingsFromPrlfileOrElseTheCurrentFolder) {
  Tqe_GameSet* saved = qe_GameSet;
  const std::filesystem::path oldCwd = std::filesystem::current_path();
  std::filesystem::current_path(dir_.Path());
  auto settingsWithPage = [](uint16_t page) {
    Tqe_GameSet written;
    written.CurrentTagPage = page;
    std::string bytes = written.BuildRecord();
    bytes.resize(Tqe_GameSet::kFileBytes, '\0');
    return bytes;
  };
  for (bool withPrlfile : {false, true}) {
    testkit::TempDir share;
    Tqe_GameSet set;
    set.ShareFolder = share.Path();
    qe_GameSet = &set;
    const uint16_t page = withPrlfile ? 3 : 4;
    if (withPrlfile) {
      std::filesystem::create_directory(share.Path() / "prlfile");
      ASSERT_TRUE(plat::WriteFileAtomic(share.Path() / "prlfile" / "gn30000000042.prl", settingsWithPage(page)));
    } else {
      ASSERT_TRUE(plat::WriteFileAtomic(dir_.Path() / "gn30000000042.prl", settingsWithPage(page)));
    }
    stage_->RoleId = 42;
    stage_->LoadCharacterSettings();
    EXPECT_EQ(set.CharacterId, 42);
    EXPECT_TRUE(set.CharacterLoaded);
    EXPECT_EQ(set.CurrentTagPage, page) << withPrlfile;
    qe_GameSet = saved;
  }
  std::filesystem::current_path(oldCwd);
}

}  // namespace

namespace {

// The money buttons keep the places the player dragged them to, per character; a short file moves nothing.
// A saved place off the screen or over another control is not taken: that button stands at its own place
// beside the other again, and so do both when their places overlap.
TEST(MoneyButtonLayout, SavedPlacesComeBackUnlessOffTheScreenOrOverAControl) {
  testkit::TempDir dir;
  const std::string savedRoot = qe_ShareRoot;
  qe_ShareRoot = dir.Path().string() + "/";
  qe_MenuHandler = new Tqe_MenuHandler();
  Tqe_StageCtrl stage;
  stage.RoleId = 10001;
  Tqe_DragButton a(nullptr), b(nullptr);
  Tqe_Button column(nullptr);  // the system buttons' column
  column.SetBounds(756, 0, 44, 309);
  qe_MoneyButtons = {&a, &b};
  for (Tqe_GrBasic* w : std::initializer_list<Tqe_GrBasic*>{&a, &b, &column}) {
    qe_MenuHandler->AddWindow(w);
    qe_MenuHandler->SetWindowVisible(w, true);
  }
  const auto home = [&] {
    a.SetBounds(660, 5, 44, 44);
    b.SetBounds(710, 5, 44, 44);
  };
  struct Case {
    TPoint savedA, savedB, placeA, placeB;
  };
  for (const Case& c : {Case{{100, 7}, {400, 300}, {100, 7}, {400, 300}},    // both free: both taken
                        Case{{-20, 300}, {400, 300}, {660, 5}, {400, 300}},  // off the screen
                        Case{{100, 7}, {756, 61}, {100, 7}, {710, 5}},       // over a system button
                        Case{{760, 5}, {100, 7}, {660, 5}, {100, 7}},        // half over the column
                        Case{{710, 5}, {660, 5}, {710, 5}, {660, 5}},        // swapped: still free
                        Case{{400, 300}, {420, 310}, {660, 5}, {710, 5}}}) {  // over each other
    a.SetBounds(c.savedA.x, c.savedA.y, 44, 44);
    b.SetBounds(c.savedB.x, c.savedB.y, 44, 44);
    ASSERT_TRUE(stage.SaveMoneyButtonLayout());
    EXPECT_EQ(dir.Read("prlfile/MoneyBtn10001.prl").size(), 16u);
    home();
    stage.LoadMoneyButtonLayout();
    EXPECT_EQ((TPoint{a.Left, a.Top}), c.placeA) << c.savedA.x << "," << c.savedA.y;
    EXPECT_EQ((TPoint{b.Left, b.Top}), c.placeB) << c.savedB.x << "," << c.savedB.y;
    EXPECT_EQ(a.Width, 44);
  }
  a.SetBounds(100, 7, 44, 44);
  b.SetBounds(400, 300, 44, 44);
  dir.Write("prlfile/MoneyBtn10001.prl", std::string(12, '\x01'));
  stage.LoadMoneyButtonLayout();
  EXPECT_EQ((TPoint{a.Left, a.Top}), (TPoint{100, 7}));  // the second record is cut short: neither moves
  EXPECT_EQ((TPoint{b.Left, b.Top}), (TPoint{400, 300}));
  qe_MoneyButtons = {nullptr, nullptr};
  delete qe_MenuHandler;
  qe_MenuHandler = nullptr;
  qe_ShareRoot = savedRoot;
}

}  // namespace
