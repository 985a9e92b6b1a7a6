#include "ui/Vor_Menu.h"

#include <gtest/gtest.h>

#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_widgets_fakes.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_menu.h"

namespace {

TEST(VorRoutines, ByteStringIntegers) {
  EXPECT_EQ(EncodeLongLE(-2), std::string("\xFE\xFF\xFF\xFF", 4));
  EXPECT_EQ(EncodeWordLE(0x1234), std::string("\x34\x12", 2));
  EXPECT_EQ(DecodeWordLE(std::string("\x34\x12", 2)), 0x1234);
  EXPECT_EQ(DecodeLongLE(EncodeLongLE(-123456)), -123456);
  EXPECT_EQ(DecodeLongLEAt(std::string("ab\x01\x02\x03\x04", 6), 3), 0x04030201);
  // Missing bytes read as 0.
  EXPECT_EQ(DecodeWordLE(""), 0);
  EXPECT_EQ(DecodeWordLE("\x05"), 5);
  EXPECT_EQ(DecodeLongLE(std::string("\x01\x02", 2)), 0x0201);
  EXPECT_EQ(DecodeLongLEAt("abc", 3), 'c');
  EXPECT_EQ(DecodeLongLEAt("abc", 9), 0);
  EXPECT_EQ(DecodeLongLEAt("abc", 0), 0);
}

TEST(VorRoutines, GameCalendar) {
  EXPECT_EQ(FormatGameDate(0), "Qarvel1年1月1日子时0刻");
  EXPECT_EQ(FormatGameDate(40654), "Qarvel2年3月4日巳时6刻");
  EXPECT_EQ(FormatGameDate(256u * 34560u), "Qarvel1年1月1日子时0刻");  // the year is held in a byte
}

TEST(VorRoutines, Facing) {
  struct Case {
    int x1, y1, dir;
  };
  for (Case c : {Case{10, 0, 6}, Case{0, -10, 0}, Case{-10, 10, 3}, Case{10, -3, 6}, Case{10, -5, 7}, Case{0, 10, 4},
                 Case{-10, 0, 2}, Case{-10, -10, 1}, Case{10, 10, 5}, Case{0, 0, 0}}) {
    EXPECT_EQ(Direction8(c.x1, c.y1, 0, 0), c.dir) << c.x1 << "," << c.y1;
  }
  EXPECT_EQ(FacingToward(0, 0, 10, 0), 6);
  EXPECT_EQ(FacingToward(0, 0, 0, 0), 4);
  EXPECT_TRUE(IsGiftList3Kind(35));
  EXPECT_FALSE(IsGiftList3Kind(44));
  EXPECT_FALSE(IsGiftList4Kind(45));
}

class VorWindows : public ::testing::Test {
 protected:
  testkit::UiTestEnv env{false};
  testkit::WidgetHooksScope hooks;
};

TEST_F(VorWindows, BillboardClicksAskForTheirBoards) {
  struct Case {
    int mode, line, code;
  };
  for (Case c : {Case{1, 7, 10}, Case{1, 8, 40}, Case{1, 9, 41}, Case{1, 0, 2}, Case{2, 0, 12}, Case{2, 10, 22},
                 Case{3, 14, 37}, Case{3, 16, 39}}) {
    qe_VorBillboard = new TVor_billboard();
    qe_MenuHandler->AddWindow(qe_VorBillboard);
    qe_VorBillboard->Open(c.mode);
    hooks.sends.sent.clear();
    plat::Rect r = qe_VorBillboard->SlotRect(c.line);
    qe_VorBillboard->MouseDown(0, r.left + 1, r.top + 1);
    ASSERT_EQ(hooks.sends.sent.size(), 1u) << c.mode << "/" << c.line;
    EXPECT_EQ(hooks.sends.sent[0], std::string("V") + static_cast<char>(c.code)) << c.mode << "/" << c.line;
    EXPECT_EQ(qe_VorBillboard, nullptr);
    qe_MenuHandler->ProcessQueues();
  }
}

TEST_F(VorWindows, BillboardLaysOutTwoColumnsAndIgnoresClicksBesideItsLines) {
  auto* board = new TVor_billboard();
  qe_VorBillboard = board;
  qe_MenuHandler->AddWindow(board);
  board->Open(3);
  EXPECT_EQ(board->ShownCount, 17);
  plat::Rect r = board->SlotRect(9);  // "丐    帮", 8 bytes: centred on Left + 195
  EXPECT_EQ(r.left + r.Width() / 2, 290 + 195);
  EXPECT_EQ(r.top, 85 + 55);
  board->MouseDown(0, 290 + 1, 85 + 1);
  EXPECT_TRUE(hooks.sends.sent.empty());
  EXPECT_EQ(qe_VorBillboard, board);
  board->Close();
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_VorBillboard, nullptr);
}

TEST_F(VorWindows, TenBoardTitleAndHints) {
  auto* board = new TVor_TenBoard(21);
  qe_MenuHandler->AddWindow(board);
  EXPECT_EQ(board->Title, "少 林 派");
  EXPECT_EQ(board->Labels[5]->Top, 132);
  board->Names[0] = "甲";
  board->Values[0] = 1234567890123;
  board->Names[1] = "乙";
  board->Show();
  board->SetVisible(true);
  env.Frame();
  EXPECT_EQ(board->Labels[0]->Caption, "甲");
  EXPECT_EQ(board->Labels[0]->Hint, "1234567890123");
  EXPECT_FALSE(board->Labels[1]->ShowHintOn);
  EXPECT_EQ(TVor_TenBoard(38).Title, "");
  board->CloseButton->MouseDown(0, 0, 0);
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_MenuHandler->Windows.IndexOf(board), -1);
}

TEST_F(VorWindows, ScrollFormStopsAtTheLastPage) {
  TVor_ScrollForm form;
  form.LineCount = 30;
  form.VisibleLines = 10;
  form.Thumb->MinPos = 20;
  form.Thumb->MaxPos = 120;
  for (int i = 0; i < 40; ++i) form.LineDown();
  EXPECT_EQ(form.TopLine, 20);
  EXPECT_EQ(form.Thumb->Top, 120);
  form.TopLine = 0;
  form.Thumb->Top = 120;
  form.TopFromThumb();
  EXPECT_EQ(form.TopLine, 20);
}

class NameInput : public VorWindows {
 protected:
  TVor_TextInputForm* Make(int kind) {
    qe_VorTextInputForm = new TVor_TextInputForm(kind);
    qe_MenuHandler->AddWindow(qe_VorTextInputForm);
    return qe_VorTextInputForm;
  }
  ~NameInput() override {
    delete qe_VorTextInputForm;
    qe_MenuHandler->ProcessQueues();
  }
};

TEST_F(NameInput, PromptIsCentredInTwentyColumns) {
  TVor_TextInputForm* d = Make(1);
  d->AskText("0123456789", nullptr);
  EXPECT_EQ(d->CaptionX, 58);
  d->AskText(std::string(24, 'x'), nullptr);
  EXPECT_EQ(d->CaptionX, 18);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, d);
  EXPECT_EQ(d->Editor->MaxLength, 16);
}

TEST_F(NameInput, LookUpHistoryIsOfferedCutTo30Bytes) {
  testkit::TempDir dir;
  SetUiProgramFolder(dir.Path());
  TVor_TextInputForm* none = Make(4);
  EXPECT_TRUE(none->Suggestions.empty());
  delete none;
  dir.Write("prlfile/LookUpItem.txt", std::string(40, 'a') + "\r\nsword\r\n");
  TVor_TextInputForm* d = Make(4);
  SetUiProgramFolder({});
  ASSERT_EQ(d->Suggestions.size(), 2u);
  EXPECT_EQ(d->Suggestions[0], std::string(30, 'a'));
  EXPECT_EQ(d->Suggestions[1], "sword");
  EXPECT_EQ(d->Editor->MaxLength, 30);
}

TEST_F(NameInput, PlaceCategoryLabelsRefillTheList) {
  TVor_TextInputForm* d = Make(5);
  EXPECT_EQ(d->Suggestions.size(), 22u);
  d->MouseDown(0, 413 + 2, 226 + 2);
  EXPECT_EQ(d->Category, 2);
  EXPECT_EQ(d->Suggestions.size(), 8u);
  EXPECT_EQ(d->Editor->RawText, "破军");
  EXPECT_EQ(PlaceCategories[5].Names.size(), 75u);
}

TEST_F(NameInput, SuggestionListScrollsByEightShownLines) {
  std::vector<std::string> friends;
  for (int i = 0; i < 12; ++i) friends.push_back("f" + std::to_string(i));
  WidgetHooks().friendNames = [&] { return friends; };
  TVor_TextInputForm* d = Make(2);
  EXPECT_EQ(d->Pop->ShownSlots, 8);
  for (int i = 0; i < 10; ++i) d->Pop->DownButton->OnClick();
  EXPECT_EQ(d->Pop->TopLine, 4);
  EXPECT_EQ(d->Pop->Thumb->Top, 168);
  d->Pop->MouseDown(0, d->Pop->Left + 10, d->Pop->Top + 22 + 20 + 3);
  EXPECT_EQ(d->Editor->RawText, "f5");
}

TEST_F(NameInput, CancelAnswersBeforeClosingAndConfirmAfter) {
  TVor_TextInputForm* d = Make(1);
  std::vector<std::string> order;
  auto record = [&](bool ok, int32_t n) {
    order.push_back(std::string(ok ? "ok " : "no ") + std::to_string(n) + (qe_VorTextInputForm ? " open" : " closed"));
  };
  d->Editor->SetNumbersOnly(true);
  d->OnNumber = record;
  d->Editor->SetText("12a");
  d->Confirm();
  EXPECT_EQ(order, (std::vector<std::string>{"ok -1 closed"}));
  qe_MenuHandler->ProcessQueues();
  TVor_TextInputForm* e = Make(1);
  e->Editor->SetNumbersOnly(true);
  e->OnNumber = record;
  e->Cancel();
  EXPECT_EQ(order.back(), "no -1 open");
  e->Cancel();  // already closing: no second answer
  EXPECT_EQ(order.size(), 2u);
}

// In either character-set edition the answer reaches the asker as typed (GB): the askers look names up among
// the players and send them as the server reads them.
TEST_F(NameInput, AnswerIsHandedOverAsTypedInEitherEdition) {
  const int32_t kept = ChineseType;
  for (int32_t edition : {0, 1}) {
    ChineseType = edition;
    TVor_TextInputForm* d = Make(3);
    std::string answer = "none";
    d->AskText("q", [&](bool ok, const std::string* text) { answer = ok && text ? *text : "cancelled"; });
    d->Editor->SetText("阿福");
    d->Confirm();
    EXPECT_EQ(answer, "阿福") << "edition " << edition;
    qe_MenuHandler->ProcessQueues();
  }
  ChineseType = kept;
}

}  // namespace
