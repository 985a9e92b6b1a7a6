// Organisations over real TCP on the sample data (account "org1", who leads "Eagles"): an invitation that
// the server sends is drawn at (109, 49) and its 同意 answers the inviter; the command bar's rank
// view asks the server, whose answer opens the rank view, and its close button tells the server; the sect
// leader's deleted note goes back when the sect notes window closes; the sect's status answer opens the
// leader's duty window, where a duty given to a member is saved back to the server; the help window's
// organisation page opens the sect rules help, read page by page until a final answer.
#include <gtest/gtest.h>

#include <string>

#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata_org.h"
#include "sampledata_stall.h"
#include "testsupport/font_builder.h"

namespace {

std::string OrgLe16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string OrgLe32(uint32_t v) { return OrgLe16(v & 0xFFFF) + OrgLe16(v >> 16); }

constexpr uint32_t kAllyId = 20101;

class E2eOrgTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  // How many "24 05 01" (a rank view asked for or closed) the server received.
  int RankViewMarks() const {
    int n = 0;
    for (const std::string& m : Seen(0x24)) n += m == std::string("\x24\x05\x01", 3);
    return n;
  }
  // The sample data with the text probe's font: the windows' texts are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Enters as "org1" and waits until the client has taken the entry's messages (the organisation, its rank
  // and the sect): the server's counter comes back after them.
  void Enter() {
    ASSERT_TRUE(EnterGame("org1"));
    ASSERT_TRUE(EchoBack());
  }
  // The name dialog (300, 170, an 8-pixel border) by its OK and cancel buttons ("yes001", "yes002" at 55 and
  // 137, 180 inside the border), the pointer on its panel.
  // Closes the window by its close box's cross.
  void OrgCloseBox() {
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::PlayCloseBox(Frame(), x, y); }, 50)) << "the close box";
    Click(x, y);
  }
  // The row of a list that starts with the caption (any colour): the pointer moves along the row right of the
  // caption until the row lights up (green behind its text) and clicks there.
  void OrgClickLitRowOf(const std::string& caption) {
    MoveTo(790, 440);
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), caption, x, y); }, 50)) << caption;
    for (int dx = e2e::ScreenText::Width(caption) + 8; dx < 300; dx += 8) {
      MoveTo(x + dx, y + 7);
      Ticks(1);
      if (AnyPixel(x + dx, y, 24, 15, 0x07E0)) {
        Click(x + dx, y + 7);
        return;
      }
    }
    FAIL() << "the row of " << caption << " does not light up";
  }
  bool OrgNameDialogShown() {
    MoveTo(300 + 20, 170 + 20);
    return FramePixel(300 + 8 + 55 + 4, 170 + 8 + 180 + 10) == plat::Rgb565(60, 120, 60) &&
           FramePixel(300 + 8 + 137 + 4, 170 + 8 + 180 + 10) == plat::Rgb565(140, 50, 40);
  }
};

TEST_F(E2eOrgTest, AnInvitationIsDrawnAndAcceptingAnswersTheInviter) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  std::string block = std::string(1, '\x06') + "Wolves";
  server_->Push(84, OrgLe32(kAllyId) + block);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(109 + 580, 49 + 430) == sampledata::kOrgInviteColour; }));
  // The question "Ally邀请是否愿意加入组织？" at y 395 in white.
  EXPECT_TRUE(AnyPixel(300, 395, 200, 15, 0xFFFF));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("同意"));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x4F); }));
  EXPECT_EQ(Seen(0x4F)[0], std::string("\x4F\x01", 2) + OrgLe32(kAllyId));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(109 + 580, 49 + 430) != sampledata::kOrgInviteColour; }));
}

TEST_F(E2eOrgTest, TheCommandBarsRankViewOpensFromTheServersAnswer) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  Ticks(60);
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"组织", U"干部", "查看组织干部", true));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x51); }));
  EXPECT_EQ(Seen(0x51)[0], std::string("\x51\x02", 2));
  EXPECT_EQ(RankViewMarks(), 1);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(65 + 600, 37 + 470) == sampledata::kOrgRankColour; }));
  // The leader "Chief", read whole in white.
  int x = 0, y = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "Chief", 0xFFFF, x, y); }, 20)) << "the leader";
  // The funds (1000000) in dark ink stand out of what lies under them (a brightness step of at least 100 of 255
  // between the ink and the ground just over the text).
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "1000000", 0x0841, x, y)) << "the funds";
  const auto brightness = [](uint16_t p) {
    const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    return (299 * r + 587 * g + 114 * b) / 1000;
  };
  EXPECT_GE(brightness(FramePixel(x + 2, y - 2)) - brightness(0x0841), 100) << "the funds on their ground";
  ASSERT_NO_FATAL_FAILURE(OrgCloseBox());
  ASSERT_TRUE(RunUntil([&] { return RankViewMarks() == 2; }));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(65 + 600, 37 + 470) != sampledata::kOrgRankColour; }));
}

TEST_F(E2eOrgTest, TheLeadersDeletedSectNoteGoesBackWhenTheNotesClose) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  std::string notes(1755, '\0');
  const std::string law = "Law" + std::string(13, ' ') + "Be fair";
  notes[0] = static_cast<char>(law.size());
  notes.replace(1, law.size(), law);
  EXPECT_FALSE(AnyPixel(125 + 365, 80 + 110, 24, 15, 0x0841));
  server_->Push(191, std::string(1, '\x1B') + notes);
  // The selected note's title "Law" in the list (dark on white) and the leader's buttons.
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(125 + 365, 80 + 110, 24, 15, 0x0841); }));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("删除记事"));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  Ticks(2);
  ASSERT_NO_FATAL_FAILURE(OrgCloseBox());
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0xA1); }));
  EXPECT_EQ(Seen(0xA1)[0], std::string("\xA1\x19\x01\x00", 4));
}

TEST_F(E2eOrgTest, TheLeaderGivesADutyInTheSectStatusWindow) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  const auto shortString = [](const std::string& text, size_t capacity) {
    std::string f(capacity + 1, '\0');
    f[0] = static_cast<char>(text.size());
    f.replace(1, text.size(), text);
    return f;
  };
  std::string status(104, '\0');
  status.replace(40, 9, shortString("Hawks", 8));
  std::string body = std::string(1, '\x07') + status;
  for (int slot = 0; slot < 8; ++slot) body += shortString("", 16);
  body += OrgLe16(1) + shortString("Ally", 16) + shortString("Elder", 8) + std::string(1, '\x01');
  const int left = 25, top = 80;
  server_->Push(191, body);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(left + 700, top + 390) == sampledata::kSectStatusColour; }));
  // The member "Ally" listed at (390, 190) in white.
  EXPECT_TRUE(AnyPixel(left + 390, top + 190, 60, 15, 0xFFFF));
  // The first duty's first holder (the row of "位阶封号"): the name dialog, "Ally" typed and confirmed.
  ASSERT_NO_FATAL_FAILURE(OrgClickLitRowOf("位阶封号"));
  ASSERT_TRUE(RunUntil([&] { return OrgNameDialogShown(); }));
  Type("Ally");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return !OrgNameDialogShown(); }));
  Ticks(2);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));  // save
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0xA1); }));
  EXPECT_EQ(Seen(0xA1).back(), std::string("\xA1\x07", 2) + OrgLe32(kAllyId) + std::string(28, '\0'));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(left + 700, top + 390) != sampledata::kSectStatusColour; }));
}

TEST_F(E2eOrgTest, TheHelpWindowsOrganisationPageOpensTheSectRulesHelp) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  Wait(60);
  // The system menu (the HUD's 系统), its information pages button, the topic "组织说明" and OK.
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("系统"));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("游戏说明"));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("组织说明"));
  Ticks(2);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
  const int left = 200, top = 30;
  ASSERT_TRUE(RunUntil([&] { return FramePixel(left + 480, top + 300) == sampledata::kStallStockColour; }))
      << "the rules help";
  // The first page's question in yellow and its third answer in white.
  EXPECT_TRUE(AnyPixel(left + 30, top + 23, 300, 15, 0xFFE0));
  const auto thirdAnswerShown = [&] { return AnyPixel(left + 33, top + 110, 150, 15, 0xFFFF); };
  EXPECT_TRUE(thirdAnswerShown());
  // Answer 1 leads to the second page, which has two answers.
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("门派见习生有什么权利？"));
  ASSERT_TRUE(RunUntil([&] { return !thirdAnswerShown(); })) << "the second page";
  // Its first answer is final: the help closes and the answer window shows the text.
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("明白了，我要收徒"));
  const auto answerText = [&] { return AnyPixel(300 + 17, 100 + 20, 200, 15, 0x0841); };
  ASSERT_TRUE(RunUntil(answerText)) << "the answer window";
  EXPECT_TRUE(RunUntil([&] { return FramePixel(left + 480, top + 300) != sampledata::kStallStockColour; }));
  // Its OK closes it: the answer window stands over the topic list, its 确定 the first in reading order.
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
  EXPECT_TRUE(RunUntil([&] { return !answerText(); })) << "the answer window closes";
}

}  // namespace
