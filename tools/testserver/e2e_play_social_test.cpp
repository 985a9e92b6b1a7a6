// The demo account "social1" played as a newcomer plays it, every control found by what the screen shows: the
// lit mail bird is clicked on its picture and the inbox opens with all its parts inside its frame; a letter's
// row opens it, its sender, title and body readable; the inbox's close box closes it. The inbox's write button
// opens the compose window, whose friend button (the scroll bars' knob) opens the friend picker. The counts
// of the inbox are named (信件, 未读), and a letter once read says 已读 in its row. The command bar's 拒收名单
// shows the refused-mail list the server keeps. "socialwed1" stands in the wedding hall: a free period of its
// booking table booked, the gift window opens on the bag, whose bar shows its whole face.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_scroll_look.h"
#include "sampledata_hud.h"

namespace {

class E2ePlaySocialTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The middle of the pixels of the colour in the rectangle; false when none shows.
  bool MiddleOf(uint16_t colour, int left, int top, int right, int bottom, int& x, int& y) const {
    int l = right, t = bottom, r = -1, b = -1;
    for (int py = top; py < bottom; ++py)
      for (int px = left; px < right; ++px)
        if (FramePixel(px, py) == colour) l = std::min(l, px), r = std::max(r, px), t = std::min(t, py), b = std::max(b, py);
    if (r < 0) return false;
    x = (l + r) / 2;
    y = (t + b) / 2;
    return true;
  }
  // The bird lands beside the chat pane at the bottom right; a click on its picture, once landed, asks for the
  // inbox.
  void ClickTheLandedBird() {
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return MiddleOf(kBirdBody, 560, 400, 800, 600, x, y); })) << "the mail bird";
    Wait(100);  // landed
    ASSERT_TRUE(MiddleOf(kBirdBody, 560, 400, 800, 600, x, y));
    // Pressed and let go a few frames later, as a hand clicks.
    MoveTo(x, y);
    Mouse(plat::InputType::MouseDown, x, y);
    Ticks(4);
    Mouse(plat::InputType::MouseUp, x, y);
    Ticks(2);
  }
  static constexpr uint16_t kBirdBody = plat::Rgb565(240, 240, 250);
  static constexpr uint16_t kBirdLight = plat::Rgb565(230, 60, 50);  // the lit bird's new-mail mark
  static constexpr uint16_t kInboxBody = Rgb(30, 34, 50);
};

TEST_F(E2ePlaySocialTest, TheBirdOpensTheInboxAndALetterReads) {
  ASSERT_TRUE(EnterGame("social1"));
  // The bird lands lit: its new-mail mark beside it.
  int lx = 0, ly = 0;
  ASSERT_TRUE(RunUntil([&] { return MiddleOf(kBirdLight, 560, 400, 800, 600, lx, ly); })) << "the bird's light";
  ASSERT_NO_FATAL_FAILURE(ClickTheLandedBird());
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x38); }, 200)) << "the inbox request";
  // The inbox lists the waiting letter; its close box sits on the inbox's own body.
  int rowX = 0, rowY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "Welcome", rowX, rowY); })) << "the letter's row";
  int cx = 0, cy = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy));
  EXPECT_EQ(FramePixel(cx, cy + 12), kInboxBody) << "the close box inside the inbox's frame";
  // The two counts are named: two letters, one of them unread; the letter's row says it is unread.
  e2e::PictureCaption::Box letters, unread;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "信件", letters)) << "the letters' count's name";
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "未读", unread)) << "the unread count's name";
  int nx = 0, ny = 0;
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "2", letters.x + letters.w, letters.y - 4, letters.x + letters.w + 40,
                                               letters.y + letters.h + 4, nx, ny)) << "two letters";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "1", unread.x + unread.w, unread.y - 4, unread.x + unread.w + 40,
                                               unread.y + unread.h + 4, nx, ny)) << "one unread";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "未读", rowX - 60, rowY - 2, rowX, rowY + 17, nx, ny)) << "the row unread";
  // The row opens the letter: the sender shows, the body in white on a dark field.
  Click(rowX + 10, rowY + 7);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x3A); }, 200)) << "the read request";
  int bx = 0, by = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "Glad", 0xFFFF, bx, by); })) << "the body";
  // Above the body the letter's sender stands whole in white on its blue strip, its title in blue under it.
  int sx = 0, sy = 0, tx = 0, ty = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "alice", 0xFFFF, sx, sy)) << "the sender";
  int strip = 0;
  for (int py = sy; py < sy + 15; ++py)
    for (int px = sx; px < sx + e2e::ScreenText::Width("alice"); ++px) strip += FramePixel(px, py) == 0x001F ? 1 : 0;
  EXPECT_GT(strip, 200) << "the sender's strip is blue under the white letters";
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "Welcome", 0x001F, tx, ty)) << "the title";
  EXPECT_EQ(tx, sx) << "sender and title start in one column";
  EXPECT_LT(sy, ty);
  EXPECT_LT(ty, by);
  const uint16_t under = FramePixel(bx - 2, by + 7);
  EXPECT_LT(((under >> 11) & 31) + ((under >> 5) & 63) / 2 + (under & 31), 40) << "the body's field is dark: " << under;
  // The letter's own button says it closes; under it the inbox shows again.
  e2e::PictureCaption::Box close;
  ASSERT_TRUE(e2e::PlayCaptionShown(Frame(), "关闭", close)) << "the letter's close button";
  Click(close.x + close.w / 2, close.y + close.h / 2);
  ASSERT_TRUE(RunUntil([&] { return !e2e::ScreenText::Find(Frame(), "Glad", 0xFFFF, bx, by); }, 100)) << "the letter closes";
  // The row now says the letter is read, and no letter is unread.
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "已读", rowX - 60, rowY - 2, rowX, rowY + 17, nx, ny)) << "the row read";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "0", unread.x + unread.w, unread.y - 4, unread.x + unread.w + 40,
                                               unread.y + unread.h + 4, nx, ny)) << "none unread";
  // The row's mark, drawn "_" at its left, takes a click; the inbox's delete button says what it does and
  // asks the server to delete the marked letter (the first).
  int mx = 0, my = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColourIn(Frame(), "_", rowX - 100, rowY - 4, rowX, rowY + 18, mx, my); }))
      << "the row's mark";
  Click(mx + 3, my + 7);
  e2e::PictureCaption::Box del;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "删除", del); })) << "the delete button";
  Click(del.x + del.w / 2, del.y + del.h / 2);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x42\x00", 2)); }, 100)) << "the delete request";
  // Every letter read, the bird lands again with its light out once the inbox is closed.
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy));
  Click(cx, cy);
  int bx2 = 0, by2 = 0;
  ASSERT_TRUE(RunUntil([&] { return MiddleOf(kBirdBody, 560, 400, 800, 600, bx2, by2); }, 200)) << "the bird again";
  Wait(100);  // landed
  EXPECT_TRUE(MiddleOf(kBirdBody, 560, 400, 800, 600, bx2, by2)) << "the bird rests";
  EXPECT_FALSE(MiddleOf(kBirdLight, 560, 400, 800, 600, lx, ly)) << "the bird's light is out";
}

// The lit bird rests beside the chat pane's buttons, never over them: while it waits with its new-mail mark,
// the chat button's caption 聊 and the letters button's 信 stay readable whole, and the mark lies outside
// both buttons.
TEST_F(E2ePlaySocialTest, TheLitBirdLeavesTheChatPanesButtonsReadable) {
  ASSERT_TRUE(EnterGame("social1"));
  int lx = 0, ly = 0;
  ASSERT_TRUE(RunUntil([&] { return MiddleOf(kBirdLight, 560, 400, 800, 600, lx, ly); })) << "the bird's light";
  Wait(100);  // landed
  ASSERT_TRUE(MiddleOf(kBirdLight, 560, 400, 800, 600, lx, ly)) << "the resting bird's light";
  for (const char* caption : {"聊", "信"}) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), caption, box)) << caption << " under the resting bird";
    int mx = 0, my = 0;
    EXPECT_FALSE(MiddleOf(kBirdLight, box.x - 4, box.y - 4, box.x + box.w + 4, box.y + box.h + 4, mx, my))
        << "the new-mail mark over the button " << caption;
  }
}

// The inbox closed by its close box, the bird lands again and a click on it opens the inbox again.
TEST_F(E2ePlaySocialTest, TheBirdOpensTheInboxAgainOnceItIsClosed) {
  ASSERT_TRUE(EnterGame("social1"));
  for (int round = 0; round < 2; ++round) {
    ASSERT_NO_FATAL_FAILURE(ClickTheLandedBird()) << "round " << round;
    int rowX = 0, rowY = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "Welcome", rowX, rowY); }, 200))
        << "the inbox, round " << round;
    int cx = 0, cy = 0;
    ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy));
    Click(cx, cy);
    ASSERT_TRUE(RunUntil([&] { return !e2e::ScreenText::FindAnyColour(Frame(), "Welcome", rowX, rowY); }, 100))
        << "the inbox closes, round " << round;
  }
}

TEST_F(E2ePlaySocialTest, TheComposeWindowsFriendButtonOpensThePicker) {
  ASSERT_TRUE(EnterGame("social1"));
  ASSERT_NO_FATAL_FAILURE(ClickTheLandedBird());
  e2e::PictureCaption::Box write;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "写信", write); })) << "the inbox's write button";
  Click(write.x + write.w / 2, write.y + write.h / 2);
  // The compose window: its send button at the bottom, the friend button a raised knob with grip ridges above it.
  e2e::PictureCaption::Box send;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "发送", send); })) << "the compose window";
  int kx = 0, ky = 0;
  ASSERT_TRUE(MiddleOf(sampledata::kScrollKnobRidge, send.x - 60, send.y - 280, send.x + 240, send.y, kx, ky))
      << "the friend button";
  EXPECT_EQ(FramePixel(kx, ky - 5), sampledata::kScrollKnobBody) << "the knob's body above its ridges";
  Click(kx, ky);
  int hx = 0, hy = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "姓名", 0xFFE0, hx, hy); }, 100))
      << "the friend picker's column heading";
}

TEST_F(E2ePlaySocialTest, TheCommandBarShowsTheRefusedMailList) {
  ASSERT_TRUE(EnterGame("social1"));
  // The fight page's 拒收名单 asks the server for the list; its window names the two refused senders.
  // Its icon shares its picture with 拒听名单, so the client writes its caption (拒收 over 名单) on it.
  KeyPress(plat::Key::D4, plat::kCtrl);
  e2e::PictureCaption::Box tab;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "战斗", tab); }, 50)) << "the fight page's tab";
  Click(tab.CentreX(), tab.CentreY());
  int ix = 0, iy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "拒收", ix, iy); }, 50)) << "the command's icon";
  Click(ix + 8, iy + 7);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA3\x03", 2)); }, 200)) << "the list's request";
  int x = 0, y = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "spammer", x, y); }, 200)) << "the first name";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "pest", x, y)) << "the second name";
}

// The wedding hall's table comes on entry: a click on a free period (空) asks, yes books it and OK sends the
// booking; on the server's success the gift window opens on the bag under its tabs, and right of the bag's icons
// its bar shows one whole up and one whole down arrow round the groove its thumb runs in.
TEST_F(E2ePlaySocialTest, ABookedWeddingOpensTheGiftWindowWithItsBagBar) {
  ASSERT_TRUE(EnterGame("socialwed1"));
  MoveTo(790, 590);
  // The free periods read 空, day by day in columns, period by period in rows; the first day's are past: a
  // later day's.
  int fx = 0, fy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "空", 0xFFFF, fx, fy); }, 200)) << "a free period";
  std::vector<int> columns, rows;
  for (int py = 0; py + 15 <= 600; ++py)
    if (e2e::ScreenText::At(Frame(), "空", fx, py, 0xFFFF)) rows.push_back(py);
  ASSERT_GE(rows.size(), 2u) << "the free periods' rows";
  for (int px = 0; px + 16 <= 800; ++px)
    if (e2e::ScreenText::At(Frame(), "空", px, rows[1], 0xFFFF)) columns.push_back(px);
  ASSERT_GE(columns.size(), 3u) << "the free periods' days";
  Click(columns[2] + 8, rows[1] + 7);
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true)) << "the booking's question";
  ASSERT_TRUE(RunUntil([&] { return QuestionGone(kSampleQuestion); }));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x8A); })) << "the booking";
  MoveTo(790, 590);
  e2e::PictureCaption::Box tab;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "物品一", tab); }, 200)) << "the gift window's first bag tab";
  Ticks(3);
  const std::vector<e2e::ScrollBarFace> bars = e2e::ScrollBarFacesIn(Frame(), tab.x, tab.y, tab.x + 300, tab.y + 240, 18);
  ASSERT_EQ(bars.size(), 1u) << "the bag's bar with its arrows and groove";
  EXPECT_TRUE(e2e::GrooveUnderArrows(Frame(), bars[0]));
}

}  // namespace
