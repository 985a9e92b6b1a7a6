#include "ui/qe_memo.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"
#include "ui/qe_vormemo.h"

namespace {

struct ScrollCounting : Tqe_Form {
  int scrolled = 0;
  void ContentScrolled() override { ++scrolled; }
};

class Memos : public ::testing::Test {
 protected:
  Memos() {
    window = new ScrollCounting();
    window->SetBounds(100, 50, 400, 300);
    qe_MenuHandler->AddWindow(window);
  }
  ~Memos() override { delete window; }
  // LineWidth 10, VisibleRows 3.
  TDorn_Memo* MakeDorn() {
    auto* m = new TDorn_Memo(window);
    m->SetBounds(0, 0, 88, 68);
    return m;
  }
  template <class M>
  static void Type(M* m, std::string_view s) {
    for (char c : s) m->CharInput(static_cast<uint8_t>(c));
  }
  template <class M>
  static void Key(M* m, uint16_t k) {
    m->KeyDown(k, 0);
  }
  testkit::UiTestEnv env{false};
  ScrollCounting* window;
};

TEST_F(Memos, SetTextCutsPiecesOf24BytesAndKeepsPairsWhole) {
  TDorn_Memo* m = MakeDorn();
  m->SetText("abc ");
  EXPECT_EQ(m->Lines, std::vector<std::string>{"abc "});
  EXPECT_EQ(m->LineText, "abc");
  m->SetText(std::string(30, 'x') + " ");
  EXPECT_EQ(m->Lines, (std::vector<std::string>{std::string(24, 'x') + " ", std::string(6, 'x') + " "}));
  EXPECT_EQ(m->TotalLength, 32);
  m->SetText(std::string(23, 'a') + "中" + "bb ");
  ASSERT_EQ(m->Lines.size(), 2u);
  EXPECT_EQ(m->Lines[0], std::string(23, 'a') + "中 ");
  EXPECT_EQ(m->Lines[1], "bb ");
  env.text.calls.clear();
  m->SetVisible(true);
  m->Paint();
  ASSERT_EQ(env.text.calls.size(), 2u);
  EXPECT_EQ(env.text.calls[0].text, std::string(23, 'a') + "中");  // the line end is never drawn
  EXPECT_EQ(env.text.calls[1].y, 50 + 8 + 20);
}

TEST_F(Memos, TypingIntoAFullLineWrapsTheCharacterAndTheCaret) {
  TDorn_Memo* m = MakeDorn();
  Type(m, "0123456789");
  EXPECT_EQ(m->LineCount, 1);
  Type(m, "k");
  EXPECT_EQ(m->Lines, (std::vector<std::string>{"0123456789\r", "k\r"}));
  EXPECT_EQ(m->CaretRow, 1);
  EXPECT_EQ(m->CaretColumn, 1);
  EXPECT_EQ(m->TotalLength, 13);
  // Overwriting the last character of a full line adds no line.
  Key(m, 38);
  Key(m, 35);
  Key(m, 37);
  Key(m, 45);
  Type(m, "z");
  EXPECT_EQ(m->Lines[0], "012345678z\r");
  EXPECT_EQ(m->LineCount, 2);
}

TEST_F(Memos, PairTypedAtTheEndOfANearlyFullLineMovesWhole) {
  TDorn_Memo* m = MakeDorn();
  Type(m, "012345678");
  Type(m, "中");
  EXPECT_EQ(m->Lines, (std::vector<std::string>{"012345678\r", "中\r"}));
  EXPECT_EQ(m->CaretColumn, 2);
  // A pair typed inside a full line: the rest after the cut stays with the new line.
  TDorn_Memo* n = MakeDorn();
  Type(n, "0123456789");
  Key(n, 37);
  Type(n, "中");
  EXPECT_EQ(n->Lines, (std::vector<std::string>{"012345678\r", "中9\r"}));
  EXPECT_EQ(n->LineText, "中9");
  EXPECT_EQ(n->CaretColumn, 2);
  Type(n, "x");
  EXPECT_EQ(n->Lines[1], "中x9\r");
}

TEST_F(Memos, TheWholeTextLimit) {
  TDorn_Memo* m = MakeDorn();
  m->MaxLength = 4;
  Type(m, "abcd");
  EXPECT_EQ(m->LineText, "abc");
  Key(m, 13);
  EXPECT_EQ(m->LineCount, 1);
  Key(m, 8);
  EXPECT_EQ(m->LineText, "ab");
  EXPECT_EQ(m->TotalLength, 3);
}

TEST_F(Memos, BackspaceAtTheLineStartNeverJoinsLines) {
  TDorn_Memo* m = MakeDorn();
  Type(m, "ab");
  Key(m, 13);
  Key(m, 13);
  Type(m, "c");
  Key(m, 36);
  ASSERT_EQ(m->LineCount, 3);
  Key(m, 8);  // the empty line above goes
  EXPECT_EQ(m->Lines, (std::vector<std::string>{"ab\r", "c\r"}));
  EXPECT_EQ(m->CaretRow, 1);
  EXPECT_EQ(m->LineText, "c");
  Key(m, 8);  // the line above loses its last character; the caret moves after what is left
  EXPECT_EQ(m->Lines, (std::vector<std::string>{"a\r", "c\r"}));
  EXPECT_EQ(m->CaretRow, 0);
  EXPECT_EQ(m->CaretColumn, 1);
  EXPECT_EQ(m->LineText, "a");
  Key(m, 35);
  Key(m, 46);  // Delete at the line end does nothing
  EXPECT_EQ(m->Lines, (std::vector<std::string>{"a\r", "c\r"}));
  EXPECT_EQ(m->TotalLength, 4);
}

TEST_F(Memos, CaretRowsScrollAndTellTheWindow) {
  TDorn_Memo* m = MakeDorn();
  for (int i = 0; i < 4; ++i) Key(m, 13);
  EXPECT_EQ(m->TopLine, 2);
  EXPECT_EQ(m->CaretRow, 2);
  EXPECT_EQ(window->scrolled, 2);
  for (int i = 0; i < 4; ++i) Key(m, 38);
  EXPECT_EQ(m->TopLine, 0);
  EXPECT_EQ(m->CaretRow, 0);
  EXPECT_EQ(window->scrolled, 4);
}

TEST_F(Memos, UpAndDownNeverPutTheCaretInsideAPair) {
  TDorn_Memo* m = MakeDorn();
  Type(m, "a中b");
  Key(m, 13);
  Type(m, "xyz");
  Key(m, 38);
  EXPECT_EQ(m->CaretColumn, 3);
  Type(m, "!");
  EXPECT_EQ(m->Lines[0], "a中!b\r");
  Key(m, 36);
  Key(m, 39);
  Key(m, 39);
  EXPECT_EQ(m->CaretColumn, 3);
  Key(m, 37);
  EXPECT_EQ(m->CaretColumn, 1);
}

TEST_F(Memos, RefusedInput) {
  TDorn_Memo* m = MakeDorn();
  m->NumbersOnly = 1;
  Type(m, "1中2");
  EXPECT_EQ(m->LineText, "12");
  m->NumbersOnly = 0;
  Type(m, std::string_view("\r\0\x01", 3));
  EXPECT_EQ(m->Lines, std::vector<std::string>{"12\r"});
  m->ReadOnly = 1;
  Type(m, "3");
  Key(m, 8);
  EXPECT_EQ(m->LineText, "12");
  UiHooks().localeIsChinese = [] { return false; };
  m->ReadOnly = 0;
  m->CharInput(0xA4);
  m->CharInput(0xA4);
  EXPECT_EQ(m->LineText, "12中");
}

TEST_F(Memos, GeneralMemoCutsAtItsOwnLineEnds) {
  auto* g = new Tzu_GeneralMemo(window);
  g->SetBounds(0, 0, 8 * 30 + 8, 100);
  ASSERT_EQ(g->LineWidth, 30);
  g->SetText(std::string(40, 'q') + "\rend\rtail");
  ASSERT_EQ(g->Lines.size(), 4u);
  EXPECT_EQ(g->Lines[0].size(), 31u);
  EXPECT_EQ(g->Lines[1], std::string(9, 'q') + "\r");
  EXPECT_EQ(g->Lines[2], "end\r");
  EXPECT_EQ(g->Lines[3], "tail");
  g->CaretToLineEnd();
  EXPECT_EQ(g->CaretColumn, 30);
}

TEST_F(Memos, CaretIsSteadyWhenNotFocusedAndBlinksWhenFocused) {
  int caret = env.pictures.Add("caret", 1, 18, 0x0F0F);
  TDorn_Memo* m = MakeDorn();
  m->CaretPicture = caret;
  Type(m, "ab");
  m->Paint();
  EXPECT_EQ(env.back.GetPixel(100 + 4 + 16, 50 + 8 + 3), 0x0F0F);
  m->SetFocused(true);
  env.back.Fill(0);
  int drawn = 0;
  for (int i = 0; i < 4; ++i) {
    env.Advance(251);
    env.back.Fill(0);
    m->Paint();
    drawn += env.back.GetPixel(100 + 4 + 16, 50 + 8 + 3) == 0x0F0F;
  }
  EXPECT_EQ(drawn, 2);
}

// ---- the line-list memo ----

class VorMemo : public Memos {
 protected:
  TVor_Memo* Make() {
    auto* m = new TVor_Memo(window);
    m->SetBounds(0, 0, 400, 85);  // LineLimit 50, MaxRow 85 / 17 - 1 = 4
    return m;
  }
};

TEST_F(VorMemo, BreaksAfterTheWrapColumnAndStopsOnTheLastLine) {
  TVor_Memo* m = Make();
  ASSERT_EQ(m->MaxRow, 4);
  int enters = 0;
  m->OnEnter = [&](uint16_t&, uint8_t) { ++enters; };
  Type(m, std::string(29, 'a'));
  EXPECT_EQ(m->Lines, (std::vector<std::string>{std::string(29, 'a'), ""}));
  EXPECT_EQ(m->CurrentLine, 1);
  EXPECT_EQ(enters, 1);
  Type(m, std::string(29, 'b'));
  Type(m, std::string(29, 'c'));
  ASSERT_EQ(m->CurrentLine, 3);  // MaxRow - 1: the last accepted line
  Type(m, std::string(40, 'd'));
  EXPECT_EQ(m->Lines[3], std::string(28, 'd'));
  Key(m, 13);
  EXPECT_EQ(enters, 4);
  EXPECT_EQ(m->Lines.size(), 4u);
}

TEST_F(VorMemo, BackspaceJoinsOnlyWithAShortLineAbove) {
  TVor_Memo* m = Make();
  m->Lines = {"hello", "world"};
  m->CurrentLine = 1;
  m->SetLineText("world");
  Key(m, 36);
  Key(m, 8);
  EXPECT_EQ(m->Lines, std::vector<std::string>{"helloworld"});
  EXPECT_EQ(m->CurrentLine, 0);
  EXPECT_EQ(m->CaretColumn, 5);
  // A long line above is not joined.
  m->Lines = {std::string(30, 'x'), "y"};
  m->CurrentLine = 1;
  m->SetLineText("y");
  Key(m, 36);
  Key(m, 8);
  EXPECT_EQ(m->Lines.size(), 2u);
  // The joined text is cut again at the wrap column.
  m->Lines = {std::string(20, 'x'), std::string(20, 'y')};
  m->CurrentLine = 1;
  m->SetLineText(m->Lines[1]);
  Key(m, 36);
  Key(m, 8);
  EXPECT_EQ(m->Lines, (std::vector<std::string>{std::string(20, 'x') + std::string(9, 'y'), std::string(11, 'y')}));
}

TEST_F(VorMemo, EmptyLinesOverwriteAndRewrap) {
  TVor_Memo* m = Make();
  Key(m, 8);
  EXPECT_EQ(m->Lines, std::vector<std::string>{""});
  m->Lines = {"a中b"};
  m->SetLineText("a中b");
  Key(m, 36);
  Key(m, 39);
  Key(m, 45);
  Type(m, "z");  // a pair overwritten by one byte
  EXPECT_EQ(m->Lines[0], "azb");
  EXPECT_EQ(m->LineLength, 3);
  m->WrapColumn = 10;
  m->Lines = {"0123456", "78中abcdefghi"};
  m->Rewrap(-1);
  EXPECT_EQ(m->Lines, (std::vector<std::string>{"012345678", "中abcdefg", "hi"}));
  m->Lines = {"0123456", "7中abcdefgh"};  // a pair starting at byte 9 goes whole into the first piece
  m->Rewrap(-1);
  EXPECT_EQ(m->Lines, (std::vector<std::string>{"01234567中", "abcdefgh"}));
  m->Lines = {"  ", " "};
  m->Rewrap(0);
  EXPECT_EQ(m->Lines, std::vector<std::string>{""});
}

TEST_F(VorMemo, UpAndDownStayWithinTheLinesAndOffPairMiddles) {
  TVor_Memo* m = Make();
  m->Lines = {"中文", "abc"};
  m->CurrentLine = 1;
  m->SetLineText("abc");
  Key(m, 37);
  Key(m, 37);
  Key(m, 39);
  Key(m, 38);
  EXPECT_EQ(m->CurrentLine, 0);
  EXPECT_EQ(m->CaretColumn, 2);
  Key(m, 38);
  EXPECT_EQ(m->CurrentLine, 0);
  Key(m, 40);
  Key(m, 40);
  EXPECT_EQ(m->CurrentLine, 1);
}

}  // namespace
