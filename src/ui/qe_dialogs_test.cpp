#include "ui/qe_dialogs.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"

namespace {

class Dialogs : public ::testing::Test {
 protected:
  testkit::UiTestEnv env;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  void Tick(uint32_t ms) {
    env.Advance(ms);
    env.Frame();
    m.ProcessQueues();
  }
};

TEST_F(Dialogs, AskNumberTypedAndConfirmedWithEnter) {
  std::vector<std::pair<bool, int>> answers;
  qe_TextInputForm->AskNumber("数量", 999, [&](bool ok, int n) { answers.emplace_back(ok, n); });
  EXPECT_TRUE(qe_TextInputForm->Visible);
  EXPECT_EQ(m.Focus, qe_TextInputForm->Editor);
  EXPECT_EQ(m.ModalWindow, qe_TextInputForm);
  EXPECT_FALSE(qe_TextInputForm->PasswdEditor->Visible);
  for (char c : std::string("123")) m.Focus->CharInput(static_cast<uint8_t>(c));
  uint16_t enter = 13;
  m.Focus->KeyDown(enter, 0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::make_pair(true, 123));
  EXPECT_EQ(m.Modal, 0);
  Tick(251);  // the OK button's pressed frame ends and the dialog hides
  EXPECT_FALSE(qe_TextInputForm->Visible);
}

// A number is typed at the box's right end and a text (and a valued number) from its left, whichever was
// asked before: the text's place follows the alignment of the question being asked.
TEST_F(Dialogs, ANumberEndsAtTheBoxsRightAndATextStartsAtItsLeft) {
  Tqe_Editor& e = *qe_TextInputForm->Editor;
  const auto rightEnd = [&] { return e.TextX > e.Left + e.Width - e.CellWidth - 2 && e.TextX <= e.Left + e.Width; };
  const auto leftEnd = [&] { return e.TextX >= e.Left && e.TextX < e.Left + e.CellWidth; };
  for (int round = 0; round < 2; ++round) {
    qe_TextInputForm->AskNumber("n", 0, nullptr);
    EXPECT_TRUE(rightEnd()) << "number, round " << round << ": TextX " << e.TextX;
    for (char c : std::string("300")) e.CharInput(static_cast<uint8_t>(c));
    EXPECT_TRUE(rightEnd()) << "the typed number stays at the right end";
    qe_TextInputForm->Cancel();
    qe_TextInputForm->AskText("t", nullptr);
    EXPECT_TRUE(leftEnd()) << "text, round " << round << ": TextX " << e.TextX;
    qe_TextInputForm->Cancel();
    qe_TextInputForm->AskNumberValued(7, "v", 1, 99, nullptr);
    EXPECT_TRUE(leftEnd()) << "valued number, round " << round << ": TextX " << e.TextX;
    qe_TextInputForm->Cancel();
  }
}

TEST_F(Dialogs, CancelAnswersMinusOneOrEmptyAndEmptyNumberIsMinusOne) {
  std::vector<std::pair<bool, int>> numbers;
  qe_TextInputForm->AskNumber("n", 0, [&](bool ok, int n) { numbers.emplace_back(ok, n); });
  qe_TextInputForm->CancelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(numbers.back(), std::make_pair(false, -1));
  Tick(251);
  qe_TextInputForm->AskNumber("n", 0, [&](bool ok, int n) { numbers.emplace_back(ok, n); });
  qe_TextInputForm->PressOK();
  EXPECT_EQ(numbers.back(), std::make_pair(true, -1));
  Tick(251);
  std::vector<std::pair<bool, std::string>> texts;
  qe_TextInputForm->AskText("name", [&](bool ok, const std::string& t) { texts.emplace_back(ok, t); });
  EXPECT_EQ(qe_TextInputForm->Editor->Alignment, 0);
  for (char c : std::string("ab")) qe_TextInputForm->Editor->CharInput(static_cast<uint8_t>(c));
  qe_TextInputForm->CancelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(texts.back(), std::make_pair(false, std::string()));
}

TEST_F(Dialogs, PromptIsCentredInTwentyColumns) {
  qe_TextInputForm->AskText(std::string(30, 'p'), nullptr);
  env.Frame();
  const auto* long_prompt = env.text.Find(std::string(30, 'p'));
  ASSERT_NE(long_prompt, nullptr);
  EXPECT_EQ(long_prompt->x, 300 + 18);
  EXPECT_EQ(long_prompt->y, 200 + 24);
  EXPECT_EQ(long_prompt->wrapWidth, 160);
  EXPECT_EQ(long_prompt->fore, 0x0841);
  EXPECT_EQ(DialogPromptX("abcd"), 18 + 16 * 4);
}

TEST_F(Dialogs, YesNoRefusedDuringAMiniGame) {
  std::string notice;
  UiHooks().isMiniGameScene = [] { return true; };
  UiHooks().addNotice = [&](const std::string& t, int) { notice = t; };
  std::pair<bool, int> answer{true, 0};
  qe_OKCancelForm->Ask(77, "?", [&](bool ok, int v) { answer = {ok, v}; });
  EXPECT_EQ(m.Focus, qe_OKCancelForm->OkButton);
  qe_OKCancelForm->OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(answer, std::make_pair(false, 77));
  EXPECT_EQ(notice, "请先离开小游戏");
}

TEST_F(Dialogs, SupersededQuestionGetsItsOwnValueAndTheNewOneStaysOpen) {
  std::vector<std::string> log;
  qe_OKCancelForm->Ask(1, "first", [&](bool ok, int v) { log.push_back((ok ? "ok " : "no ") + std::to_string(v)); });
  qe_OKCancelForm->Ask(2, "second", [&](bool ok, int v) { log.push_back((ok ? "OK " : "NO ") + std::to_string(v)); });
  EXPECT_EQ(log, std::vector<std::string>{"no 1"});
  Tick(20);
  EXPECT_TRUE(qe_OKCancelForm->Visible);
  EXPECT_EQ(m.ModalWindow, qe_OKCancelForm);
  qe_OKCancelForm->OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(log.back(), "OK 2");

  // A text question superseded by a number question answers the text handler.
  Tick(251);
  std::string text = "unset";
  int number = 0;
  qe_TextInputForm->AskText("t", [&](bool, const std::string& t) { text = t; });
  qe_TextInputForm->AskNumber("n", 10, [&](bool, int n) { number = n; });
  EXPECT_EQ(text, "");
  EXPECT_EQ(number, 0);
  Tick(20);
  EXPECT_TRUE(qe_TextInputForm->Visible);
}

// The second half of a question on its own: the open question keeps its handler (it is not cancelled), the
// editor is emptied and left-aligned, and the prompt is placed anew.
TEST_F(Dialogs, ShowDialogKeepsTheOpenQuestion) {
  std::vector<std::pair<bool, int>> answers;
  qe_TextInputForm->AskNumber("n", 99, [&](bool ok, int n) { answers.emplace_back(ok, n); });
  qe_TextInputForm->Editor->CharInput('7');
  qe_TextInputForm->ShowDialog(std::string(10, 'q'));
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(qe_TextInputForm->Editor->RawText, "");
  EXPECT_EQ(qe_TextInputForm->Editor->Alignment, 0);
  EXPECT_EQ(qe_TextInputForm->PromptX, 58);
  EXPECT_EQ(m.ModalWindow, qe_TextInputForm);
  qe_TextInputForm->Editor->CharInput('5');
  qe_TextInputForm->PressOK();
  EXPECT_EQ(answers, (std::vector<std::pair<bool, int>>{{true, 5}}));
}

TEST_F(Dialogs, ANewQuestionClosesAnotherSharedDialog) {
  bool cancelled = false;
  qe_TextInputForm->AskText("t", [&](bool ok, const std::string&) { cancelled = !ok; });
  qe_OKCancelForm->Ask(3, "?", nullptr);
  EXPECT_TRUE(cancelled);
  Tick(20);
  EXPECT_FALSE(qe_TextInputForm->Visible);
  EXPECT_TRUE(qe_OKCancelForm->Visible);
}

TEST_F(Dialogs, TimedQuestionRunsOutToNo) {
  std::vector<std::pair<bool, int>> answers;
  qe_VorOKCancelForm->ShowSeconds = 1;
  qe_VorOKCancelForm->AskTimed(9, "timed", [&](bool ok, int v) { answers.emplace_back(ok, v); }, 60);
  Tick(20);
  for (int i = 0; i < 59; ++i) Tick(1000);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(qe_VorOKCancelForm->SecondsLeft, 1);
  const auto* seconds = env.text.Find("1");
  ASSERT_NE(seconds, nullptr);
  EXPECT_EQ(seconds->fore, 0xF800);
  Tick(1000);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::make_pair(false, 9));
  EXPECT_EQ(qe_VorOKCancelForm->ShowSeconds, 0);
  Tick(251);
  Tick(20);
  EXPECT_FALSE(qe_VorOKCancelForm->Visible);

  answers.clear();
  qe_VorOKCancelForm->AskTimed(4, "wait", [&](bool ok, int v) { answers.emplace_back(ok, v); }, 0);
  for (int i = 0; i < 5; ++i) Tick(1000);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(qe_VorOKCancelForm->Visible);
}

TEST_F(Dialogs, MessageBoxRunsItsHandlerAfterTheButtonDelay) {
  int closed = 0;
  qe_MessageForm->ShowTextThen("完成", [&] { ++closed; });
  EXPECT_EQ(m.ModalWindow, qe_MessageForm);
  m.ProcessQueues();
  EXPECT_TRUE(qe_MessageForm->Visible);
  qe_MessageForm->OkButton->MouseDown(0, 0, 0);
  Tick(100);
  EXPECT_EQ(closed, 0);
  Tick(200);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(qe_MessageForm->Visible);
  EXPECT_EQ(m.Modal, 0);
  qe_MessageForm->ShowText("plain");  // no handler
  m.ProcessQueues();
  qe_MessageForm->OkButton->MouseDown(0, 0, 0);
  Tick(300);
  EXPECT_EQ(closed, 1);
}

TEST_F(Dialogs, PracticeWindowClosesWhenTheCommandWindowsQuestionIsReplaced) {
  int closed = 0;
  Tqe_Form lobby, other;
  UiHooks().commandPendingRequest = [](int& pending) {
    pending = 5;
    return true;
  };
  UiHooks().isLobbyOrHallWindow = [&](const void* w) { return w == &lobby; };
  UiHooks().closePracticeWindow = [&] { ++closed; };
  // The question stays open while its modal state was ended elsewhere.
  qe_OKCancelForm->Ask(5, "?", nullptr);
  m.ResetInput();
  m.SetModal(true, &lobby);  // the lobby keeps the practice window
  m.SetModal(true, qe_MessageForm);  // so does the message box
  EXPECT_EQ(closed, 0);
  m.SetModal(true, &other);
  EXPECT_EQ(closed, 1);
  // Another request number, or a question already answered, leaves it.
  qe_OKCancelForm->Cancel();
  qe_OKCancelForm->Ask(6, "?", nullptr);
  m.ResetInput();
  m.SetModal(true, &other);
  qe_OKCancelForm->Ask(5, "?", nullptr);
  qe_OKCancelForm->CancelButton->MouseDown(0, 0, 0);
  m.SetModal(true, &other);
  EXPECT_EQ(closed, 1);
  m.SetModal(false, nullptr);
}

TEST_F(Dialogs, NameInputDialogIsToldWhenANewModalWindowComes) {
  Tqe_Form nameInput, other;
  Tqe_GrBasic* told = nullptr;
  UiHooks().cancelNameInput = [&](Tqe_GrBasic* old) { told = old; };
  m.SetModal(true, &nameInput);
  m.SetModal(true, &other);
  EXPECT_EQ(told, &nameInput);
  EXPECT_EQ(m.ModalWindow, &other);
  m.SetModal(false, nullptr);
}

TEST(Bootstrap, RegistersTheSharedWindowsMessageBoxFirst) {
  {
    testkit::UiTestEnv env;
    EXPECT_EQ(qe_MenuHandler->WindowCount, 4);
    EXPECT_EQ(qe_MenuHandler->Windows.Get(0), qe_MessageForm);
    EXPECT_FALSE(qe_MessageForm->Visible);
  }
  EXPECT_EQ(qe_MenuHandler, nullptr);
  testkit::UiTestEnv env(false);
  DestroySharedWindows();
  bool cursor = false;
  UiHooks().createCursor = [&] { cursor = true; };
  UiHooks().createSharedListWindow = [] { return new Tqe_Form(); };
  UiHooks().createNameInputWindow = [] { return new Tqe_Form(); };
  UiHooks().createSelectForm = [] { return new Tqe_Form(); };
  CreateSharedWindows();
  EXPECT_TRUE(cursor);
  EXPECT_EQ(qe_MenuHandler->WindowCount, 7);
  EXPECT_EQ(qe_MenuHandler->Windows.Get(0), qe_MessageForm);
  EXPECT_EQ(qe_MenuHandler->Windows.Get(3), qe_SharedListForm);
  EXPECT_EQ(qe_MenuHandler->Windows.Get(6), qe_SelectForm);
}

}  // namespace
