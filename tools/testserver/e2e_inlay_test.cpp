// The referrer question, the registration code window and the offline-study answer over real TCP on the
// headless display (account "inlay1", whose entry the server answers with the referrer question): the
// player clears the prefilled edition letters, types a referrer account and confirms; the server receives
// 8A 10 <u32> and answers with a registration code that the bonus window shows at (300, 10).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"

namespace {

constexpr uint16_t kBonusColour = 0x3A6B;

class E2eInlayTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("add004", e2e::SolidPicture(196, 144, kBonusColour));
    menu.Add("cls002", e2e::FacedPicture("cls002", 32, 16, 0x4208));  // its cross, as on the sample data
    WriteArchive("pic/menu.mrg", menu);
    e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share");
    StartClient(prog);
  }
};

TEST_F(E2eInlayTest, AReferrerAccountIsSentAndTheRegistrationCodeShows) {
  ASSERT_TRUE(EnterGame("inlay1"));
  Ticks(10);  // the question arrives
  for (int i = 0; i < 4; ++i) Key(plat::Key::Back);
  Type("TD00000123");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x10\x7B\x00\x00\x00", 6)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 4, 10 + 140) == kBonusColour; })) << "the code window at (300, 10)";
  // Code and pass phrase in red, each right of its caption and clear of it, wholly on the window.
  for (const auto& [caption, value] : {std::pair<std::string, std::string>{"报到代码：", "RC12345678"},
                                       std::pair<std::string, std::string>{"通关密语：", "QX7F-DEMO1"}}) {
    int lx = 0, ly = 0, vx = 0, vy = 0;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), caption, 0x001F, lx, ly)) << caption;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), value, 0xF800, vx, vy)) << value;
    EXPECT_EQ(vy, ly) << value << " on its caption's line";
    EXPECT_GE(vx, lx + e2e::ScreenText::Width(caption)) << value << " clear of its caption";
    const int right = vx + e2e::ScreenText::Width(value);
    EXPECT_EQ(FramePixel(right + 2, vy + 2), kBonusColour) << value << " ends on the window";
  }
  int cx = 0, cy = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy)) << "its close box, by its cross";
  Click(cx, cy);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 4, 10 + 140) != kBonusColour; }));
}

TEST_F(E2eInlayTest, TheOfflineStudyAnswerIsNoticed) {
  ASSERT_TRUE(EnterGame("inlay2"));
  server_->Push(189, std::string{61, 2});
  ASSERT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "离线练功设定失败"); }));
}

}  // namespace

// ---- the sample data, as the account guide's inlay1 row plays it

#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata.h"
#include "sampledata_inlay.h"
#include "sampledata_stall.h"

namespace {

class E2eInlayPlayTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The middle of the icon of the colour (its 32 x 32 body), false when none shows.
  bool IconOf(uint16_t colour, int& x, int& y, int left = 0, int top = 0, int right = 800, int bottom = 600) const {
    long sx = 0, sy = 0;
    int n = 0;
    for (int py = top; py < bottom; ++py)
      for (int px = left; px < right; ++px)
        if (FramePixel(px, py) == colour) sx += px, sy += py, ++n;
    if (n < 200) return false;
    x = static_cast<int>(sx / n), y = static_cast<int>(sy / n);
    return true;
  }
  // A colour's brightness, 0..255.
  static int Brightness(uint16_t p) {
    const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    return (299 * r + 587 * g + 114 * b) / 1000;
  }
  // Enters as inlay1, answers the referrer question and closes the bonus window that shows the code.
  void EnterAndAnswerTheReferrer() {
    ASSERT_TRUE(EnterGame("inlay1"));
    Ticks(10);
    for (int i = 0; i < 4; ++i) Key(plat::Key::Back);
    Type("TD00000123");
    ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
    int cx = 0, cy = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "RC12345678", cx, cy); }, 300))
        << "the registration code";
    // The blue caption and the red code stand out of the window's paper (a brightness step of at least 100 of
    // 255 between the ink and the paper just over the text).
    for (const char* text : {"报到代码：", "RC12345678"}) {
      int tx = 0, ty = 0;
      ASSERT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), text, tx, ty)) << text;
      const uint16_t ink = text[0] == 'R' ? 0xF800 : 0x001F;
      ASSERT_TRUE(e2e::ScreenText::Find(Frame(), text, ink, tx, ty)) << text << " in its colour";
      const uint16_t paper = FramePixel(tx + 2, ty - 3);
      EXPECT_GE(std::abs(Brightness(paper) - Brightness(ink)), 100) << text << " on its paper";
    }
    e2e::PictureCaption::Box ok;
    ASSERT_TRUE(RunUntil([&] { return !e2e::PlayCaptionShown(Frame(), "确定", ok); }, 100)) << "the question closes";
    ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy)) << "the bonus window's close box";
    Click(cx, cy);
    Ticks(5);
  }
  void ClickCaption(const std::u32string& text) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), text, 0, 0, 800, 600, box, true); }, 100));
    Click(box.CentreX(), box.CentreY());
  }
  // Enters, opens the bag's third list (物品三) and uses the study book there by a right click.
  void OpenTheStudyBook() {
    ASSERT_NO_FATAL_FAILURE(EnterAndAnswerTheReferrer());
    ASSERT_NO_FATAL_FAILURE(ClickCaption(U"物品")) << "the bag's system button";
    ASSERT_NO_FATAL_FAILURE(ClickCaption(U"物品三")) << "the bag's third list";
    MoveTo(5, 300);
    int bx = 0, by = 0;
    ASSERT_TRUE(RunUntil([&] { return IconOf(sampledata::kInlayStudyBook.colour, bx, by); }, 100)) << "the study book";
    Click(bx, by, plat::MouseButton::Right);
    MoveTo(5, 300);
  }
  void Drag(int fromX, int fromY, int toX, int toY) {
    MoveTo(fromX, fromY);
    Mouse(plat::InputType::MouseDown, fromX, fromY);
    Ticks(2);
    MoveTo((fromX + toX) / 2, (fromY + toY) / 2);
    Ticks(1);
    MoveTo(toX, toY);
    Ticks(1);
    Mouse(plat::InputType::MouseUp, toX, toY);
    Ticks(2);
  }
};

// The referrer question answered, the command bar's 镶嵌 → 石头强化 opens the stone window: the suit stone
// and the strengthening stone dragged from its bag into the two slots and 确定 strengthen the stone.
TEST_F(E2eInlayPlayTest, TheStoneWindowStrengthensTheSuitStone) {
  ASSERT_NO_FATAL_FAILURE(EnterAndAnswerTheReferrer());
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"战斗", U"镶嵌", "镶嵌"));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("石头强化"));
  int sx = 0, sy = 0, hx = 0, hy = 0;
  ASSERT_TRUE(RunUntil([&] { return IconOf(sampledata::kInlayStone.colour, sx, sy); }, 200)) << "the stone in the window's bag";
  ASSERT_TRUE(IconOf(sampledata::kInlayHardener.colour, hx, hy, 0, 0, sx + 60, 600)) << "the strengthening stone beside it";
  // The two empty slots under the grid, left and right of the red "?".
  int qx = 0, qy = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "?", 0xF800, qx, qy)) << "the window's red ?";
  Drag(sx, sy, qx - 40, qy + 8);
  ASSERT_TRUE(RunUntil([&] { return IconOf(sampledata::kInlayStone.colour, sx, sy, qx - 80, qy - 30, qx, qy + 40); }, 50))
      << "the stone in the left slot";
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(200, 280, 400, 60, 0xFFE0); }, 50)) << "its lit pip (level 1)";
  // The row of level pips stands below the bag grid's ground, clear of its frame.
  {
    int pipTop = 600;
    for (int y = 280; y < 340; ++y)
      for (int x = 200; x < 600; ++x)
        if (FramePixel(x, y) == 0xFFE0) pipTop = std::min(pipTop, y);
    e2e::NpcColourBox ground;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kStorageGridColour, ground, 200, 100, 600, 340)) << "the grid's ground";
    EXPECT_LT(ground.bottom, pipTop) << "the pips over the grid's frame";
  }
  // Its level's effect and the next level's read each on one line above the slots, left and right of the arrow.
  {
    int lx = 0, ly = 0, nx = 0, ny = 0, ax = 0, ay = 0;
    MoveTo(5, 300);
    ASSERT_TRUE(RunUntil([&] { return e2e::OutlinedTextIn(Frame(), "1级:攻加5", 0xFFFF, 0, qy - 80, qx, qy, lx, ly); },
                         20))
        << "this level's effect";
    ASSERT_TRUE(e2e::OutlinedTextIn(Frame(), "2级:攻加10", 0xFFFF, qx, qy - 80, 800, qy, nx, ny)) << "the next level's";
    EXPECT_EQ(ly, ny);
    EXPECT_TRUE(e2e::OutlinedTextIn(Frame(), "=>", 0xFE04, lx, ly - 2, nx, ly + 2, ax, ay))
        << "the arrow between, whole";
  }
  ASSERT_TRUE(IconOf(sampledata::kInlayHardener.colour, hx, hy, 0, 0, 800, qy - 60));
  Drag(hx, hy, qx + 60, qy + 8);
  ASSERT_TRUE(RunUntil([&] { return IconOf(sampledata::kInlayHardener.colour, hx, hy, qx + 10, qy - 30, qx + 110, qy + 40); }, 50))
      << "the strengthening stone in the right slot";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9F).empty() && Seen(0x9F).back().rfind(std::string("\x9F\x38\x73\xF1\x01\x00", 6), 0) == 0; }, 100))
      << "the strengthening request for the stone at level 1";
  e2e::StripNoticeWatch done("强化成功", e2e::kAnyStripColour);
  EXPECT_TRUE(RunUntil([&] { return done.Seen(Frame()); }, 1000)) << "the stone strengthened";
  int pips = 0;
  for (int x = 200; x < 600; ++x) pips += FramePixel(x, 24 + 290 + 10) == 0xFFE0;
  EXPECT_GE(pips, 2 * 13) << "two lit pips (level 2)";
}

// The self-study window's first art, a sect art of a sect the character is not in, is refused when clicked:
// "非自身门派武功" reads whole on the notice strip while the window stays open, its rows unmarked.
TEST_F(E2eInlayPlayTest, AStudyRefusalReadsWholeWhileTheWindowIsOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenTheStudyBook());
  const std::string art = sampledata::SampleArtName(1101);
  // The starter art's row is the second; the first lies between it and the column's head.
  int ax = 0, ay = 0, hx = 0, hy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), art, 0xFFFF, ax, ay); }, 100)) << "the art's row";
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "武功名称", 0xFFE0, hx, hy)) << "the name column's head";
  Click(ax + 8, (hy + ay) / 2 + 8);
  MoveTo(5, 300);
  EXPECT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "非自身门派武功"); }, 1000)) << "the refusal read whole";
  EXPECT_TRUE(e2e::ScreenText::Find(Frame(), art, 0xFFFF, ax, ay)) << "the window open, no art marked";
  EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "武功名称", 0xFFE0, hx, hy)) << "the window's column head whole";
}

// The study book in the bag's third list (物品三), used by a right click, opens the self-study window with the
// learned arts; a click on the starter art marks it (red), 确定 sends the choice ('1' A8 and the art) and the
// server's grant shows on the notice strip.
TEST_F(E2eInlayPlayTest, TheStudyBookSendsTheChosenArtForOfflineStudy) {
  ASSERT_NO_FATAL_FAILURE(OpenTheStudyBook());
  const std::string art = sampledata::SampleArtName(1101);
  int ax = 0, ay = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), art, 0xFFFF, ax, ay); }, 100)) << "the art's row";
  int hx = 0, hy = 0;
  EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "武功名称", 0xFFE0, hx, hy)) << "the name column's head";
  EXPECT_EQ(hx, ax) << "the art under its column's head";
  Click(ax + 8, ay + 8);
  MoveTo(5, 300);
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), art, 0xF800, ax, ay); }, 20)) << "the art marked";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定", 5, 300));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("1\xA8\x4D\x04", 4)); }, 100)) << "the choice of art 1101";
  e2e::StripNoticeWatch set("离线练功设定成功", e2e::kAnyStripColour);
  EXPECT_TRUE(RunUntil([&] { return set.Seen(Frame()); }, 1000)) << "the grant";
  EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), art, ax, ay)) << "the window closed";
}

}  // namespace
