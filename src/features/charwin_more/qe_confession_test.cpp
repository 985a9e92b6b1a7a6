#include "features/charwin_more/qe_confession.h"

#include <gtest/gtest.h>

#include <string>

#include "features/charwin_more/qe_charwin_more.h"
#include "testsupport/itemuse_fixture.h"
#include "testsupport/short_body.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"

namespace {

std::string Le32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}
// A field of `size` bytes holding a string with its length byte first (the length byte as given).
std::string Field(const std::string& text, size_t size, int lengthByte = -1) {
  std::string f(size, '\0');
  f[0] = static_cast<char>(lengthByte >= 0 ? lengthByte : static_cast<int>(text.size()));
  f.replace(1, std::min(text.size(), size - 1), text.substr(0, size - 1));
  return f;
}
std::string Record(int32_t popularity, int32_t id, const std::string& confessor, const std::string& content,
                   const std::string& target, const std::string& reply = {}, const std::string& title = "T") {
  return Le32(popularity) + Le32(id) + Field(confessor, 9) + Field(content, 255) + Field(target, 9) +
         Field(reply, 251) + Field(title, 31);
}
std::string Entry(int32_t id, const std::string& confessor, const std::string& target, int cheers) {
  return Le32(id) + Field(confessor, 13) + Field(target, 9) + std::string{static_cast<char>(cheers), 0};
}
std::string Board(int which, const std::string& data) { return std::string{63, static_cast<char>(which)} + data; }

std::string* mailTitle = nullptr;

class ConfessionTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    RegisterCharwinMoreFeature();
    qe_VorOKCancelForm = &timed_;
    list_.SetBounds(0, 0, 10, 10);
    mailTitle = &mail_;
    OpenConfessionMail = [](const std::string& title) { *mailTitle = title; };
  }
  void TearDown() override {
    list_.Close();
    FreeConfessionWindows();
    OpenConfessionMail = nullptr;
    mailTitle = nullptr;
    qe_VorOKCancelForm = nullptr;
    RegisterCharwinMoreFeature();
    FamilyTest::TearDown();
  }
  // The board menu (the map event), then a row of it.
  void Menu(int row) {
    OpenConfessionMenu(list_);
    ASSERT_TRUE(list_.IsOpen);
    ConfessionMenuClick(list_, row);
  }
  void Hold(uint16_t code) {
    static int slot = 4;
    Item(slot, code, "item" + std::to_string(code));
    Put(Tqe_Role::ListOfKind(30), held_++, code);
    slot = slot == 15 ? 4 : slot + 1;
  }
  TVor_OKCancelForm timed_;
  std::string mail_;
  int held_ = 0;
};

TEST(ConfessionText, LinesAreCutAfterTwentyFiveBytesWithoutSplittingACharacter) {
  struct Case {
    std::string text;
    std::vector<size_t> lengths;
  };
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "字";
  const Case cases[] = {
      {"内容：" + std::string(40, 'a'), {25, 21}},
      {"内容：" + wide, {26, 26, 14}},
      {std::string(24, 'a') + "字b", {26, 1}},
      {"abc\xB0", {4}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<size_t> got;
    for (const std::string& line : CutConfessionText(c.text)) got.push_back(line.size());
    EXPECT_EQ(got, c.lengths) << c.text.size() << " bytes";
  }
}

TEST(ConfessionText, ListLinesPadTheNames) {
  EXPECT_EQ(ConfessionLine("甲乙", "丙丁", 7), "甲乙" + std::string(8, ' ') + "丙丁" + std::string(7, ' ') + "7");
  EXPECT_EQ(ConfessionLine(std::string(13, 'x'), "y", 0), std::string(13, 'x') + "y" + std::string(10, ' ') + "0");
}

TEST(ConfessionText, RecordLengthBytesClampToTheirFields) {
  std::string r = Record(5, 9, "abcdefgh", "hello", "t");
  r[8] = static_cast<char>(200);    // the confessor's length byte
  r[532] = static_cast<char>(255);  // the title's
  const TConfessionRecord got = ReadConfessionRecord(r);
  EXPECT_EQ(got.Confessor, "abcdefgh");
  EXPECT_EQ(got.Title.size(), 30u);
  EXPECT_EQ(got.Content, "hello");
  EXPECT_EQ(got.Popularity, 5);
  std::string e = Entry(3, "n", "m", 2);
  e[4] = static_cast<char>(99);
  EXPECT_EQ(ReadConfessionEntry(e).Confessor.size(), 12u);
}

TEST_F(ConfessionTest, TheBoardMessageFillsBothTablesAndDropsCutRecords) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  EXPECT_FALSE(HandleConfessionMessage(std::string{62, 1}));
  ASSERT_TRUE(HandleConfessionMessage(Board(1, Record(3, 11, "a", "x", "b") + Record(1, 0, "", "", "") +
                                                   Record(9, 12, "c", "y", "d"))));
  EXPECT_EQ(ConfessionBoard().ConfessionCount, 1) << "an empty record ends the list";
  ASSERT_TRUE(HandleConfessionMessage(Board(2, Entry(1, "first", "x", 1) + Entry(2, "second", "y", 2) + "short")));
  EXPECT_EQ(ConfessionBoard().ConfessionListCount, 2);
  EXPECT_EQ(ConfessionBoard().Entries[0].Confessor, "second") << "stored last received first";
  EXPECT_EQ(log.Count("confessor entry cut short"), 1);
  // No table number: the body is short and both tables stay.
  EXPECT_TRUE(testkit::ShortBody([] { HandleConfessionMessage(std::string{63}); }));
  EXPECT_EQ(ConfessionBoard().ConfessionListCount, 2);
}

TEST_F(ConfessionTest, TheRankingAsksForFreshDataAndShowsTheTableItHas) {
  Menu(1);
  EXPECT_EQ(Sent(), "31 AA 01 | ");
  EXPECT_EQ(Last(), "目前没有任何告白");
  EXPECT_FALSE(list_.IsOpen);

  OpenConfessionMenu(list_);
  HandleConfessionMessage(Board(1, Record(7, 11, "甲乙", std::string(40, 'a'), "丙丁", "ok")));
  Clear();
  ConfessionMenuClick(list_, 1);
  ASSERT_TRUE(list_.IsOpen);
  EXPECT_EQ(list_.Left, 170);
  EXPECT_EQ(list_.Title, "告白排行榜");
  ASSERT_EQ(list_.Lines.size(), 1u);
  EXPECT_EQ(list_.Lines[0], "甲乙" + std::string(8, ' ') + "丙丁" + std::string(7, ' ') + "7");
  EXPECT_FALSE(list_.OnChoose) << "a ranking line is not chosen";

  list_.OnHover(0);
  ASSERT_NE(qe_ValentNotePop, nullptr);
  const TValentNotePop& p = *qe_ValentNotePop;
  EXPECT_EQ(p.Left, 460);
  EXPECT_EQ(p.Top, 150);
  EXPECT_TRUE(p.Visible);
  const std::vector<std::string> lines = {"",       "告白者：甲乙", "对象 ： 丙丁", "标题：T", "内容：" + std::string(19, 'a'),
                                          std::string(21, 'a'), "", "丙丁 的回覆：", "ok"};
  EXPECT_EQ(p.Lines, lines);
  list_.OnHover(100);
  EXPECT_FALSE(qe_ValentNotePop->Visible);
}

TEST_F(ConfessionTest, CheeringNeedsTheDailyItemAndMoneyAndSendsTheConfessorId) {
  OpenConfessionMenu(list_);
  HandleConfessionMessage(Board(2, Entry(0x01020304, "name", "x", 0)));
  ConfessionMenuClick(list_, 3);
  EXPECT_EQ(Sent(), "31 AA 03 | ");
  ASSERT_TRUE(list_.IsOpen);
  EXPECT_EQ(list_.Left, 230);

  struct Case {
    bool item;
    uint32_t money;
    const char* notice;
    const char* sent;
  };
  const Case cases[] = {{false, 50000, "您今日已经加油过了。", ""},
                        {true, 9999, "身上金钱不足", ""},
                        {true, 10000, "", "31 AA 05 04 03 02 01 | "}};
  for (const Case& c : cases) {
    Clear();
    if (c.item && held_ == 0) Hold(64589);
    role_->money = c.money;
    list_.IsOpen = true;
    CheerClick(list_, 1);
    EXPECT_EQ(timed_.Prompt, "确定要为name加油？需要手续费1万两");
    EXPECT_FALSE(list_.IsOpen);
    timed_.Confirm();
    EXPECT_EQ(Last(), c.notice);
    EXPECT_EQ(Sent(), c.sent);
  }
  Clear();
  timed_.Prompt.clear();
  CheerClick(list_, 2);
  EXPECT_EQ(timed_.Prompt, "") << "a row past the list asks nothing";
}

TEST_F(ConfessionTest, DeletingCostsTenThousand) {
  role_->money = 9999;
  Menu(4);
  timed_.Confirm();
  EXPECT_EQ(Last(), "身上金钱不足。");
  EXPECT_EQ(Sent(), "");
  role_->money = 10000;
  Menu(4);
  timed_.Cancel();
  EXPECT_EQ(Sent(), "");
  Menu(4);
  timed_.Confirm();
  EXPECT_EQ(Sent(), "31 AA 04 | ");
}

TEST_F(ConfessionTest, PublishingChecksTheListTheLetterAndTheMoney) {
  role_->ownId = 4242;
  role_->money = 100000;
  Menu(2);
  EXPECT_EQ(Last(), "您的条件不符合，请参考月老的刊登告白教学。");
  EXPECT_EQ(mail_, "");
  Hold(37280);
  Menu(2);
  EXPECT_EQ(mail_, "情人节告白信");
  EXPECT_EQ(Sent(), "") << "the mail window sends the confession";

  mail_.clear();
  Clear();
  HandleConfessionMessage(Board(2, Entry(4242, "me", "x", 0)));
  ConfessionMenuClick(list_, 2);
  EXPECT_EQ(Last(), "您已经告白过了");
  EXPECT_EQ(mail_, "");
}

}  // namespace
