#include "ui/SOV_Menu.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "testsupport/ui_widgets_fakes.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"

namespace {

class SovWindows : public ::testing::Test {
 protected:
  SovWindows() {
    UiHooks().addNotice = [this](const std::string& text, int colour) {
      notices.push_back(text + "/" + std::to_string(colour));
    };
  }
  testkit::UiTestEnv env{false};
  testkit::WidgetHooksScope hooks;
  std::vector<std::string> notices;
};

TEST_F(SovWindows, FeedingAmountIsCheckedBeforeItIsSent) {
  qe_InputEditForm = new TInputEditForm();
  qe_MenuHandler->AddWindow(qe_InputEditForm);
  TInputEditForm* form = qe_InputEditForm;
  struct Case {
    std::string entry;
    std::string notice;
    std::string left;  // the editor afterwards
  };
  for (const Case& c : {Case{"", "请输入正确数字/2", ""}, Case{"1a", "", ""}, Case{"0", "", "0"},
                        Case{"10001", "喂养单位值不可大于 1 万/2", ""}}) {
    notices.clear();
    form->Editor->SetText(c.entry);
    form->Confirm();
    EXPECT_EQ(notices.empty() ? "" : notices[0], c.notice) << c.entry;
    EXPECT_EQ(form->Editor->RawText, c.left) << c.entry;
    EXPECT_TRUE(hooks.sends.sent.empty());
    EXPECT_EQ(qe_InputEditForm, form);
  }
  EXPECT_EQ(qe_MenuHandler->Focus, form->Editor);
  form->Editor->SetText("10000");
  form->Confirm();
  ASSERT_EQ(hooks.sends.sent.size(), 1u);
  EXPECT_EQ(hooks.sends.sent[0], std::string("\x9B\x20\x10\x27\x00\x00", 6));
  EXPECT_EQ(qe_InputEditForm, nullptr);
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_MenuHandler->WindowCount, 0);
}

TEST_F(SovWindows, FightSettingsAreRestoredAfterTheWindowCloses) {
  uint8_t reinforce = 1, active = 0;
  Tqe_WidgetHooks& h = WidgetHooks();
  h.reinforceSetting = [&] { return reinforce; };
  h.setReinforceSetting = [&](uint8_t v) { reinforce = v; };
  h.actionSetting = [&] { return active; };
  h.setActionSetting = [&](uint8_t v) { active = v; };
  for (bool ok : {false, true}) {
    qe_SovOkCancelForm = new Tsov_OkCancelForm();
    qe_MenuHandler->AddWindow(qe_SovOkCancelForm);
    Tsov_OkCancelForm* form = qe_SovOkCancelForm;
    form->OpenFightSettings();
    form->MouseDown(0, form->OptionRow(0).left + 1, form->OptionRow(0).top + 1);
    form->MouseDown(0, form->OptionRow(1).left + 1, form->OptionRow(1).top + 1);
    EXPECT_EQ(reinforce, 0);
    EXPECT_EQ(active, 1);
    if (ok) {
      form->Confirm();
      ASSERT_EQ(hooks.sends.sent.size(), 1u);
      EXPECT_EQ(hooks.sends.sent[0], std::string("\x9B\x3F\x00\x01", 4));
    } else {
      form->Cancel();
      EXPECT_TRUE(hooks.sends.sent.empty());
    }
    EXPECT_EQ(reinforce, 1);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(qe_SovOkCancelForm, nullptr);
    qe_MenuHandler->ProcessQueues();
  }
}

TEST_F(SovWindows, BetWindowHoldsTheSlotMachineFlagWhileOpen) {
  std::vector<bool> flags;
  WidgetHooks().setSlotMachineFlag = [&](bool on) { flags.push_back(on); };
  qe_SovOkCancelForm = new Tsov_OkCancelForm();
  qe_MenuHandler->AddWindow(qe_SovOkCancelForm);
  qe_SovOkCancelForm->Open(2, 1, 2);
  qe_SovOkCancelForm->Confirm();
  EXPECT_EQ(flags, (std::vector<bool>{false, true}));
  EXPECT_EQ(hooks.sends.sent[0], std::string("1\x41\x02", 3));
  qe_MenuHandler->ProcessQueues();
}

TEST_F(SovWindows, TwoStepPictureSendsItsRequestOnceAfter2400Ms) {
  qe_SovShowBmp = new TSov_ShowBmp();
  qe_MenuHandler->AddWindow(qe_SovShowBmp);
  qe_SovShowBmp->Show(1);
  env.Advance(2400);
  env.Frame();
  EXPECT_TRUE(hooks.sends.sent.empty());
  env.Advance(1);
  env.Frame();
  env.Frame();
  EXPECT_EQ(hooks.sends.sent, (std::vector<std::string>{std::string("1\x99", 2)}));
  EXPECT_EQ(qe_SovShowBmp, nullptr);
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_MenuHandler->WindowCount, 0);
}

TEST_F(SovWindows, GreetingCardKeepsItsLinesAtTheirRows) {
  qe_SovReadBeatifyCard = new TSov_ReadBeatifyCard();
  qe_MenuHandler->AddWindow(qe_SovReadBeatifyCard);
  qe_SovReadBeatifyCard->Card = 1;
  qe_SovReadBeatifyCard->SetVisible(true);
  env.Frame();
  const auto* fourth = env.text.Find("学业进步 身体健康");
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->y, 140 + 18 + 22 * 4);
  EXPECT_EQ(env.text.calls.size(), 4u);  // three lines of card 1 and the signature
  qe_SovReadBeatifyCard->MouseDown(0, 0, 0);
  EXPECT_EQ(qe_SovReadBeatifyCard, nullptr);
  qe_MenuHandler->ProcessQueues();
}

TEST_F(SovWindows, MazeMapShowsFoundPiecesOutsideFights) {
  struct SceneHooks : Tqe_InputHooks {
    int kind = 0;
    SceneHooks() { SetInputHooks(this); }
    ~SceneHooks() override { SetInputHooks(nullptr); }
    int SceneKind() override { return kind; }
  } scene;
  env.pictures.Add("maze", 10, 10, 1);
  for (int i = 1; i <= 18; ++i) env.pictures.Add("maze_" + std::to_string(i), 4, 4, 2);
  WidgetHooks().mazePieceFound = [](int piece) { return piece == 8; };
  auto* map = new Tsov_ShowMap();
  qe_MenuHandler->AddWindow(map);
  map->SetVisible(true);
  env.Frame();
  ASSERT_EQ(env.pictures.draws.size(), 2u);
  EXPECT_EQ(env.pictures.draws[1].x, 200 + 60 * 2 - 8);
  EXPECT_EQ(env.pictures.draws[1].y, 100 + 120);
  scene.kind = 2;
  env.pictures.draws.clear();
  env.Frame();
  EXPECT_TRUE(env.pictures.draws.empty());
  delete map;
}

}  // namespace
