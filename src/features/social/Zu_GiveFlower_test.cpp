// The flower window and the player-name input it asks: what is sent and echoed for a typed receiver.
#include <gtest/gtest.h>

#include <string>

#include "features/social/Zu_GiveFlower.h"
#include "features/social/Zu_TextInput.h"
#include "features/social/qe_social.h"
#include "net/qe_msgsend.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "testsupport/notice_capture.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_menu.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

class FlowerTest : public ::testing::Test {
 protected:
  FlowerTest() {
    keptMans_ = qe_Mans;
    qe_Mans = nullptr;
    keptPlayers_ = qe_PlayerManager;
    qe_PlayerManager = &players;
    players.GetPlayer(players.AddPlayer(0x0102))->SetName("Lin");
    role.Name = "Me";
    qe_Role = &role;
    qe_MsgSender = &sender;
    input = new Tzu_TextInputForm();
    qe_NameInputForm = input;
    qe_MenuHandler->AddWindow(input);
    RegisterSocialFeature();
  }
  ~FlowerTest() override {
    FreeSocialWindows();
    qe_MenuHandler->RemoveWindow(input);
    delete input;
    qe_NameInputForm = nullptr;
    qe_MsgSender = nullptr;
    qe_Role = nullptr;
    qe_PlayerManager = keptPlayers_;
    qe_Mans = keptMans_;
  }

  testkit::UiTestEnv env{true};
  testkit::FakeSendHooks hooks;
  testkit::NoticeCapture notices;
  Tqe_MsgSender sender;
  Tqe_Role role;
  Tqe_PlayerManager players;
  Tzu_TextInputForm* input = nullptr;
  Tqe_ManManager* keptMans_ = nullptr;
  Tqe_PlayerManager* keptPlayers_ = nullptr;
};

TEST_F(FlowerTest, AFlowerToATypedNameSendsTheGiftTheNoteAndEchoes) {
  ItemUseHooks().openWindow("Tzu_GiveFlowerForm.Reset", {40304});
  ASSERT_NE(qe_GiveFlowerForm, nullptr);
  qe_GiveFlowerForm->Memo->SetText("  hi  ");
  qe_GiveFlowerForm->SendByName();
  EXPECT_TRUE(input->Visible);
  EXPECT_EQ(input->Prompt, "请输入收花的玩家姓名(可点选下拉按钮使用玩家名单)");
  // The name is typed in other letter case; the echo shows it as typed.
  input->Editor->SetText("LIN");
  uint16_t key = 13;
  input->Editor->OnEnter(key, 0);
  EXPECT_FALSE(input->Visible);
  EXPECT_EQ(hooks.SentHex(), "80 70 9D 00 00 C8 02 01 00 00 | 02 0B 00 02 01 00 00 68 69 20 | ");
  ASSERT_FALSE(notices.ChatLines.empty());
  EXPECT_EQ(notices.ChatLines.back().Text, "<情>Me: LIN,hi ");
}

TEST_F(FlowerTest, AnUnknownNameOrACancelSendsNothing) {
  ItemUseHooks().openWindow("Tzu_GiveFlowerForm.Reset", {40305});
  qe_GiveFlowerForm->SendByName();
  input->Editor->SetText("Nobody");
  input->Confirm();
  EXPECT_EQ(notices.Notices.back().Text, "无此玩家或玩家未上线，所以无法送花");
  qe_GiveFlowerForm->SendByName();
  input->Editor->SetText("Lin");
  input->Cancel();
  EXPECT_TRUE(hooks.sent.empty());
}

TEST_F(FlowerTest, APickedPhraseFillsTheNote) {
  ItemUseHooks().openWindow("Tzu_GiveFlowerForm.Reset", {40304});
  qe_GiveFlowerForm->TogglePhraseList();
  ASSERT_NE(qe_GiveFlowerForm->Phrases, nullptr);
  EXPECT_EQ(qe_GiveFlowerForm->Phrases->Entries.size(), 53u);
  qe_GiveFlowerForm->PickPhrase(1);
  EXPECT_EQ(qe_GiveFlowerForm->Hint->Caption, "我决定...爱你一万年～");
  EXPECT_EQ(qe_GiveFlowerForm->NoteText(), "我决定...爱你一万年～ ");
  EXPECT_EQ(Tzu_TextInputForm::PromptOffset("abc"), 18 + 4 * 17);
}

}  // namespace
