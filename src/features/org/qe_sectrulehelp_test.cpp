#include "features/org/qe_sectrulehelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/org/qe_orgfeature.h"
#include "features/org/qe_sectwindow.h"
#include "foundation/qe_file.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_windowregistry.h"
#include "windows/account/qe_accountforms.h"
#include "windows/hud/qe_hud.h"

namespace {

TSimulatePage MakePage(const std::string& question, std::vector<std::pair<std::string, uint8_t>> answers,
                       const std::string& example = "") {
  TSimulatePage page;
  page.Question = question;
  for (size_t i = 0; i < answers.size() && i < 5; ++i) {
    page.Answers[i] = answers[i].first;
    page.Next[i] = answers[i].second;
  }
  page.Example = example;
  return page;
}

class SectRulesHelpTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    savedRoot_ = DataFolder;
    DataFolder = dir.Path().string() + "/";
    RegisterOrgFeature();
    qe_CommandForm = &command;
  }
  void TearDown() override {
    FreeOrgWindows();
    DropGlobalWindow(qe_NewInfoForm);
    ClearRegisteredWindows();
    qe_CommandForm = nullptr;
    DataFolder = savedRoot_;
    RoleFixture::TearDown();
  }
  // Three pages: 0 -> 1 (answer 1), 1 -> 2 (answer 1), a final answer on page 0 (answer 2), an answer that
  // does nothing (3) and one past the file's pages (4).
  void WriteBook() {
    dir.Write("dat/Simulate.dat",
              WriteSimulatePages({MakePage("第一页", {{"往下", 2}, {"明白了", 0}, {"没事", 1}, {"太远", 9}}, "例@子"),
                                  MakePage("第二页", {{"再往下", 3}}), MakePage("第三页", {{"结束", 0}})}));
  }
  // A click on answer i (0..4) of the help window.
  void ClickAnswer(int i) {
    TVor_Simulate* w = qe_Simulate;
    w->MouseDown(0, w->Left + 40, w->Top + w->AnswerTop[static_cast<size_t>(i)] + 5);
  }
  void ClickButton(int b) {
    TVor_Simulate* w = qe_Simulate;
    w->MouseDown(0, w->Left + 200 + 95 * b + 40, w->Top + 440);
  }
  testkit::TempDir dir;
  Tqe_CommandForm command;
  std::string savedRoot_;
};

TEST(SectRulesHelpModelTest, ExamplePartsAndTheirTops) {
  struct Case {
    std::string text;
    std::array<std::string, 4> parts;
    std::array<int, 4> tops;
  };
  const std::string a28(28, 'a'), b22(22, 'b'), c6(6, 'c');
  const std::vector<Case> cases = {
      // Without a separator everything is the last part.
      {"plain text", {"", "", "", "plain text"}, {15, 15, 15, 15}},
      // 28 bytes: 22 past the label, one more line for the rest; 22 bytes: none; 6 bytes: one.
      {a28 + "@" + b22 + "@" + c6 + "@rest@more", {a28, b22, c6, "rest@more"}, {15, 55, 55, 75}},
      {"one@two", {"one", "", "", "two"}, {15, 35, 35, 35}},
  };
  for (const Case& c : cases) {
    const TSimulateExample ex = SplitSimulateExample(c.text);
    EXPECT_EQ(ex.Parts, c.parts) << c.text;
    EXPECT_EQ(ex.Tops, c.tops) << c.text;
  }
}

TEST(SectRulesHelpModelTest, WrittenPagesReadBack) {
  const TSimulatePage page = MakePage(std::string(300, 'q'), {{"a", 2}, {"", 0}, {"c", 1}}, "x@y");
  const std::string file = WriteSimulatePages({page, page});
  EXPECT_EQ(file.size(), 4u + 2 * 1799u);
  const auto pages = ReadSimulatePages(file);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].Question, std::string(255, 'q'));
  EXPECT_EQ(pages[1].Answers[2], "c");
  EXPECT_EQ(pages[1].Next, (std::array<uint8_t, 5>{2, 0, 1, 0, 0}));
  EXPECT_EQ(pages[1].Example, "x@y");
}

TEST_F(SectRulesHelpTest, AnswersLeadThroughThePagesAndBackGoesToTheFirst) {
  WriteBook();
  OpenSectRulesHelp(1);
  ASSERT_NE(qe_Simulate, nullptr);
  EXPECT_EQ(qe_Simulate->Kind, 1);
  EXPECT_EQ(qe_Simulate->Pages.size(), 3u);
  EXPECT_TRUE(qe_Simulate->Visible);
  // Answers 1..4 present, one line each below a one-line question.
  EXPECT_EQ(qe_Simulate->AnswerTop, (std::array<int, 5>{70, 90, 110, 130, 150}));
  EXPECT_EQ(qe_Simulate->AnswerShown, (std::array<bool, 5>{true, true, true, true, false}));
  ClickAnswer(2);  // leads nowhere
  ClickAnswer(3);  // past the file's pages
  EXPECT_EQ(qe_Simulate->CurrentPage, 0);
  ClickAnswer(0);
  EXPECT_EQ(qe_Simulate->CurrentPage, 1);
  ClickAnswer(0);
  EXPECT_EQ(qe_Simulate->CurrentPage, 2);
  EXPECT_EQ(qe_Simulate->History, (std::vector<int16_t>{0, 1, 2}));
  for (int expected : {1, 0, 0}) {
    ClickButton(0);
    EXPECT_EQ(qe_Simulate->CurrentPage, expected);
  }
  // A click beside the answers and buttons changes nothing.
  qe_Simulate->MouseDown(0, qe_Simulate->Left + 5, qe_Simulate->Top + 5);
  EXPECT_NE(qe_Simulate, nullptr);
  EXPECT_EQ(qe_SimulateAnswer, nullptr);
  // The example button fills the pop-up from the page's example.
  ClickButton(1);
  EXPECT_EQ(qe_Simulate->Pop->Example.Parts[0], "例");
  EXPECT_EQ(qe_Simulate->Pop->Example.Parts[3], "子");
}

TEST_F(SectRulesHelpTest, AFinalAnswerShowsItsTextAndOkOpensTheSectWindowForTheSectCommand) {
  WriteBook();
  for (uint8_t action : {0, 3}) {
    SCOPED_TRACE(static_cast<int>(action));
    command.HelpAction = action;
    OpenSectRulesHelp(1);
    ClickAnswer(1);
    EXPECT_EQ(qe_Simulate, nullptr);
    ASSERT_NE(qe_SimulateAnswer, nullptr);
    EXPECT_EQ(qe_SimulateAnswer->Text, "明白了");
    EXPECT_TRUE(qe_SimulateAnswer->Visible);
    ASSERT_TRUE(qe_SimulateAnswer->OkButton->OnClick);
    qe_SimulateAnswer->Confirm();
    EXPECT_EQ(qe_SimulateAnswer, nullptr);
    EXPECT_EQ(qe_MyFactionForm != nullptr, action == 3);
  }
  // An open sect window is not opened twice.
  TVor_MyFactionForm* open = qe_MyFactionForm;
  command.ContinueAfterRulesHelp();
  EXPECT_EQ(qe_MyFactionForm, open);
}

TEST_F(SectRulesHelpTest, AMissingOrShortFileGivesNoPagesAndAWarning) {
  testkit::WarningLogInFolder log(dir.Path());
  command.HelpAction = 3;
  OpenSectRulesHelp(1);
  EXPECT_EQ(qe_Simulate, nullptr);
  ASSERT_NE(qe_SimulateAnswer, nullptr);
  EXPECT_EQ(qe_SimulateAnswer->Text, TVor_Simulate::kNoPagesText);
  EXPECT_EQ(log.Count("Simulate.dat"), 1);
  qe_SimulateAnswer->Confirm();
  EXPECT_NE(qe_MyFactionForm, nullptr) << "OK still carries on";
  // A count of two with one page and a cut second: one page.
  std::string file = WriteSimulatePages({MakePage("甲", {{"乙", 0}}), MakePage("丙", {})});
  file.resize(file.size() - 100);
  dir.Write("dat/Simulate.dat", file);
  OpenSectRulesHelp(1);
  ASSERT_NE(qe_Simulate, nullptr);
  EXPECT_EQ(qe_Simulate->Pages.size(), 1u);
  EXPECT_EQ(log.Count("Simulate.dat"), 2);
}

TEST_F(SectRulesHelpTest, TheHelpWindowsOrganisationPageOpensTheRulesHelp) {
  WriteBook();
  ShowNewInfoForm();
  ASSERT_NE(qe_NewInfoForm, nullptr);
  const plat::Rect r = Tqe_NewInfoForm::TopicRect(Tqe_NewInfoForm::kRulesHelpTopic);
  qe_NewInfoForm->MouseDown(0, qe_NewInfoForm->Left + r.left + 2, qe_NewInfoForm->Top + r.top + 2);
  qe_NewInfoForm->OkClick();
  ASSERT_NE(qe_Simulate, nullptr);
  EXPECT_EQ(qe_Simulate->Kind, 1);
  EXPECT_EQ(qe_NewInfoForm->PageShown, 0) << "no picture page over the help";
  // Another topic still shows its picture page.
  FreeSectRulesHelp();
  qe_NewInfoForm->SelectedTopic = 0;
  qe_NewInfoForm->OkClick();
  EXPECT_EQ(qe_Simulate, nullptr);
  EXPECT_EQ(qe_NewInfoForm->PageShown, 1);
}

}  // namespace
