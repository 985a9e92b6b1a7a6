// The flower and lantern windows and the player-name input they ask: what is sent and echoed for a typed
// receiver.
#include <gtest/gtest.h>

#include <string>

#include "features/social/Zu_AirLight.h"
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
#include "ui/qe_scroll.h"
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

TEST_F(FlowerTest, ThePhraseListScrollsByItsButtonsAndThumb) {
  ItemUseHooks().openWindow("Tzu_GiveFlowerForm.Reset", {40304});
  qe_GiveFlowerForm->TogglePhraseList();
  Tzu_AirLightList& list = *qe_GiveFlowerForm->Phrases;
  EXPECT_EQ(list.Width, 452);
  EXPECT_EQ(list.Rows, 4);
  list.ScrollUp();
  EXPECT_EQ(list.TopEntry, 0);
  for (int i = 0; i < 60; ++i) list.DownButton->OnClick();
  EXPECT_EQ(list.TopEntry, 49) << "53 phrases, 4 rows";
  EXPECT_EQ(list.Thumb->Top, 67);
  list.Thumb->Top = 42;  // dragged half-way along 17..67
  list.ThumbMoved();
  EXPECT_EQ(list.TopEntry, 24);
  // A click on the second row picks the entry below the top one.
  list.MouseDown(0, list.Left + 20, list.Top + 10 + 18 + 4);
  EXPECT_EQ(list.Selected, 25);
  EXPECT_EQ(qe_GiveFlowerForm->Hint->Caption, Tzu_GiveFlowerForm::Phrase(25));
}

TEST_F(FlowerTest, TheNoteMemoScrollsByItsButtonsAndThumbWithTheCaretKeepingItsLine) {
  ItemUseHooks().openWindow("Tzu_GiveFlowerForm.Reset", {40304});
  Tzu_GiveFlowerForm& f = *qe_GiveFlowerForm;
  EXPECT_EQ(f.MemoThumb->Top, 100);
  f.Memo->SetText(std::string(600, 'a'));
  const int lines = f.Memo->LineCount;
  ASSERT_GT(lines, 6);
  const int over = lines - 4;
  while (f.Memo->TopLine > 0) f.MemoUpButton->OnClick();
  const int caretLine = f.Memo->TopLine + f.Memo->CaretRow;
  f.MemoUpButton->OnClick();
  EXPECT_EQ(f.Memo->TopLine, 0);
  for (int i = 0; i < lines + 3; ++i) f.MemoDownButton->OnClick();
  EXPECT_EQ(f.Memo->TopLine, over);
  EXPECT_EQ(f.MemoThumb->Top, 152);
  EXPECT_EQ(f.Memo->TopLine + f.Memo->CaretRow, caretLine);
  f.MemoUpButton->OnClick();
  EXPECT_EQ(f.MemoThumb->Top, 100 + 52 * (over - 1) / over);
  // The thumb dragged to its top shows the first line; the caret stays on its line.
  f.MemoThumb->MoveTo(0);
  EXPECT_EQ(f.Memo->TopLine, 0);
  EXPECT_EQ(f.Memo->TopLine + f.Memo->CaretRow, caretLine);
  // A new use starts at the top.
  ItemUseHooks().openWindow("Tzu_GiveFlowerForm.Reset", {40304});
  EXPECT_EQ(f.MemoThumb->Top, 100);
}

TEST_F(FlowerTest, ALanternWithAPickedThemeAndWishGoesToATypedName) {
  ItemUseHooks().openWindow("Tzu_AirLightForm.Open", {40497});
  ASSERT_NE(qe_AirLightForm, nullptr);
  Tzu_AirLightForm& f = *qe_AirLightForm;
  f.ToggleThemes();
  ASSERT_NE(f.Themes, nullptr);
  EXPECT_EQ(f.Themes->Entries.size(), 26u);
  f.PickTheme(0);  // "恭喜": 4 bytes, sent padded to 8
  f.ToggleWishes();
  f.PickWish(1);
  EXPECT_EQ(f.WishText(), "祝你心想事成，事事顺利");
  f.SendByName();
  EXPECT_EQ(input->Prompt, "请输入接收天灯的玩家姓名(可点选下拉按钮使用玩家名单)");
  input->Editor->SetText("nobody");
  input->Confirm();
  EXPECT_EQ(notices.Notices.back().Text, "无此玩家或玩家未上线，所以无法送天灯");
  EXPECT_TRUE(hooks.sent.empty());
  f.SendByName();
  input->Editor->SetText("lin");
  input->Confirm();
  ASSERT_EQ(hooks.sent.size(), 2u) << hooks.SentHex();
  EXPECT_EQ(testkit::FakeSendHooks::Hex(hooks.sent[0]), "98 01 02 01 00 00 31 9E B9 A7 CF B2 20 20 20 20 ");
  EXPECT_EQ(hooks.sent[1], std::string("\x02\x0D\x00\x02\x01\x00\x00", 7) + "祝你心想事成，事事顺利")
      << "the wish note: no item links, the receiver, the wish";
  EXPECT_EQ(notices.ChatLines.back().Text, "<愿>Me: lin,祝你心想事成，事事顺利");
  // With no wish, to another player: the silent echo.
  hooks.sent.clear();
  ItemUseHooks().openWindow("Tzu_AirLightForm.Open", {40498});
  f.SendByName();
  input->Editor->SetText("Lin");
  input->Confirm();
  EXPECT_EQ(notices.ChatLines.back().Text, "<愿>你默然不语地送了一个天灯给Lin");
}

}  // namespace
