#include "windows/account/qe_accountforms.h"

#include <gtest/gtest.h>

#include "windows/account/qe_accounttest_env.h"
#include "testsupport/byte_text.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_editor.h"

namespace {

using testkit::ByteText;

class AccountFormsTest : public ::testing::Test {
 protected:
  testkit::AccountWindowsEnv env;
};

TEST_F(AccountFormsTest, ChangePasswordSendsPackedTextsOrRefusesWithANotice) {
  ShowChgPasswdForm();
  ASSERT_NE(qe_ChgPasswdForm, nullptr);
  Tqe_ChgPasswdForm* w = qe_ChgPasswdForm;
  EXPECT_TRUE(w->Editors[0]->Focused);
  w->Editors[0]->SetText("old1");
  w->Editors[1]->SetText("新密码");
  w->Editors[2]->SetText("新密码");
  w->Editors[3]->SetText("x9");
  w->OkClick();
  EXPECT_EQ(env.Notices(), std::vector<std::string>{"密码请用英文字母或数字"});
  EXPECT_TRUE(w->Editors[1]->RawText.empty());
  EXPECT_EQ(w->Editors[0]->RawText, "old1");
  w->Editors[1]->SetText("New 2");
  w->Editors[2]->SetText("New 3");
  w->OkClick();
  EXPECT_EQ(env.Notices(), std::vector<std::string>{"新密码输入错误"});
  EXPECT_TRUE(env.Sent().empty());
  w->Editors[1]->SetText("New 2");
  w->Editors[2]->SetText("New 2");
  w->OkClick();
  EXPECT_EQ(env.Sent(), std::vector<std::string>{ByteText({0x14, 4, 0}) + "old1" + ByteText({4, 0}) + "new2" +
                                                 ByteText({2, 0}) + "x9"});
  // Sent: the editors are wiped and the window goes through the free queue.
  EXPECT_EQ(qe_ChgPasswdForm, nullptr);
  for (auto* e : w->Editors) EXPECT_TRUE(e->RawText.empty());
  qe_MenuHandler->ProcessQueues();
  EXPECT_TRUE(Tqe_ChgPasswdForm::IsPlainAscii(" ~"));
  EXPECT_FALSE(Tqe_ChgPasswdForm::IsPlainAscii("\x7F"));
}

TEST_F(AccountFormsTest, ConfirmationRequestsByPurpose) {
  struct Row {
    int purpose;
    std::vector<std::string> expected;
  };
  const std::vector<Row> rows = {
      {1, {ByteText({0x33, 1, 2}) + "ABCD"}},
      {4, {ByteText({0x98, 0x0D, 2}) + "AB" + ByteText({2}) + "CD"}},
      {5, {ByteText({0x99, 0x13, 2}) + "AB" + ByteText({2}) + "CD"}},
      {6, {ByteText({0xA3, 0x10, 2}) + "AB" + ByteText({2}) + "CD"}},
      {7, {ByteText({0xA4, 0x05, 2}) + "AB" + "CD"}},
  };
  for (const Row& r : rows) {
    OpenDeleteRoleForm(r.purpose);
    ASSERT_NE(qe_DeleteRoleForm, nullptr);
    Tqe_DeleteRoleForm* w = qe_DeleteRoleForm;
    w->PasswordEditor->SetText("ab");
    w->SecondCodeEditor->SetText("cd");
    w->OkClick();
    EXPECT_EQ(env.Sent(), r.expected) << "purpose " << r.purpose;
    EXPECT_EQ(qe_DeleteRoleForm, nullptr);
    EXPECT_EQ(w->PasswordEditor->RawText, Tqe_DeleteRoleForm::kFillerLetters);
    EXPECT_EQ(w->SecondCodeEditor->RawText, Tqe_DeleteRoleForm::kFillerDigits);
    qe_MenuHandler->ProcessQueues();
  }
  // Purposes 2 and 9 send the same confirmation (with the sequence stamp).
  for (int purpose : {2, 9}) {
    OpenDeleteRoleForm(purpose);
    qe_DeleteRoleForm->PasswordEditor->SetText("ab");
    qe_DeleteRoleForm->SecondCodeEditor->SetText("");
    qe_DeleteRoleForm->OkClick();
    auto sent = env.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], '\x67');
    EXPECT_EQ(sent[0].substr(5), ByteText({2}) + "AB" + ByteText({0}));
    qe_MenuHandler->ProcessQueues();
  }
}

TEST_F(AccountFormsTest, SkillDeletionAndSharedListChoiceUseTheirWindows) {
  std::vector<std::string> lines = {"L1", "L2"};
  bool chosen = false, freed = false, cleared = false;
  TAccountHooks& h = AccountHooks();
  h.chosenSkill = [&chosen](int& code, std::string& name) {
    code = 7;
    name = "skill";
    return chosen;
  };
  h.skillLines = [&lines] { return lines; };
  h.freeSkillWindow = [&freed] { freed = true; };
  h.sharedListChoice = [] { return std::string("entry"); };
  h.clearSharedList = [&cleared] { cleared = true; };
  OpenDeleteRoleForm(3);
  qe_DeleteRoleForm->PasswordEditor->SetText("p");
  qe_DeleteRoleForm->SecondCodeEditor->SetText("c");
  qe_DeleteRoleForm->OkClick();
  const std::string pc = ByteText({1}) + "P" + ByteText({1}) + "C";
  EXPECT_EQ(env.Sent(), (std::vector<std::string>{ByteText({0xA0, 5}) + pc + "L1", ByteText({0xA0, 5}) + pc + "L2"}));
  EXPECT_TRUE(freed);
  qe_MenuHandler->ProcessQueues();
  chosen = true;
  OpenDeleteRoleForm(3);
  qe_DeleteRoleForm->PasswordEditor->SetText("p");
  qe_DeleteRoleForm->SecondCodeEditor->SetText("c");
  qe_DeleteRoleForm->OkClick();
  auto sent = env.Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], ByteText({0x6A, 7}) + pc + "skill");
  qe_MenuHandler->ProcessQueues();
  OpenDeleteRoleForm(8);
  qe_DeleteRoleForm->PasswordEditor->SetText("p");
  qe_DeleteRoleForm->SecondCodeEditor->SetText("c");
  qe_DeleteRoleForm->OkClick();
  EXPECT_EQ(env.Sent(), std::vector<std::string>{"1I" + pc + "entry"});
  EXPECT_TRUE(cleared);
}

TEST_F(AccountFormsTest, PurposeNineAfterOneKeepsThePromptButNotTheLayout) {
  OpenDeleteRoleForm(1);
  Tqe_DeleteRoleForm* w = qe_DeleteRoleForm;
  EXPECT_EQ(w->PasswordEditor->Top, 105);
  EXPECT_EQ(w->OkButton->Top, 196);
  w->OkButton->Top = 196;
  w->Open(9);
  EXPECT_EQ(w->Prompt, "！！！删除角色将丧失所有资料(含物流中心物品)");
  EXPECT_EQ(w->PasswordEditor->Top, 80);
  EXPECT_EQ(w->SecondCodeEditor->Top, 134);
  EXPECT_EQ(w->CancelButton->Top, 186);
}

TEST_F(AccountFormsTest, HelpPagesByTopicAndTheirClicks) {
  EXPECT_EQ(Tqe_NewInfoForm::PageName(2, 0), "n003_1");
  EXPECT_EQ(Tqe_NewInfoForm::PageName(2, 2), "n003_3");
  EXPECT_EQ(Tqe_NewInfoForm::PageName(1, 0), "n201");
  EXPECT_EQ(Tqe_NewInfoForm::PageName(9, 0), "n010_1");
  EXPECT_EQ(Tqe_NewInfoForm::PageName(12, 0), "n013_1");
  EXPECT_EQ(Tqe_NewInfoForm::PageName(0, 0), "n001_1");
  ShowNewInfoForm();
  Tqe_NewInfoForm* w = qe_NewInfoForm;
  // Topic 2 lies in the second row, left column: window (30, 45).
  const plat::Rect r = Tqe_NewInfoForm::TopicRect(2);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 45);
  w->MouseDown(0, w->Left + 35, w->Top + 50);
  EXPECT_EQ(w->SelectedTopic, 2);
  w->MouseDown(0, w->Left + 5, w->Top + 5);  // beside every topic: the selection stays
  EXPECT_EQ(w->SelectedTopic, 2);
  ChineseType = 0;  // simplified: the page names end in "s"
  w->OkClick();
  EXPECT_EQ(w->PageShown, 1);
  EXPECT_EQ(w->PageLoaded, "n003_1s");
  w->MouseDown(0, 0, 0);
  w->RightMouseDown(0, 0, 0);
  EXPECT_EQ(w->PageCounter, 2);
  EXPECT_EQ(w->PageLoaded, "n003_3s");
  EXPECT_EQ(w->PageShown, 1);
  w->MouseDown(0, 0, 0);  // after the third page the page closes
  EXPECT_EQ(w->PageShown, 0);
  EXPECT_EQ(w->PageCounter, 0);
  w->MouseDown(0, w->Left + 135, w->Top + 30);  // topic 1, right column
  EXPECT_EQ(w->SelectedTopic, 1);
  w->OkClick();
  w->MouseDown(0, 0, 0);
  EXPECT_EQ(w->PageShown, 0);
}

}  // namespace
