// The self-created arts over real TCP on the sample data: the account "selfart" meets the first set's
// needs and the server opens the creation: the creation window shows at (280, 130); the player picks the
// ordinary art in its list and goes on to the category step, whose cancel button closes it without a
// request. The server's light preview (sub-code 9) puts the demonstration panel on the screen before its
// background, and the end
// of the creation (sub-code 10) takes it away.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "e2e_contrast_look.h"
#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_npc_look.h"
#include "e2e_play_rows_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "sampledata.h"
#include "sampledata_martialcreate.h"
#include "testserver.h"

namespace {

class E2eMartialCreateTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  // The probe's font: the choice lists' lines and the labels are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  static constexpr uint16_t kWindowBody = 0x52AA;  // the sample creation window's colour
  static constexpr uint16_t kListBody = 0xDEDB;    // the sample choice list's colour
  static constexpr uint16_t kPanelBody = 0x4A49;   // the sample demonstration panel's colour
  // A button by its word, the pointer moved off first.
  void McPress(const std::string& word) {
    MoveTo(10, 580);
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), word, box); }, 50)) << word;
    Click(box.CentreX(), box.CentreY());
  }
  // The drop-down button: the down arrow above the window's OK (within `above` rows).
  void McPressDropDown(int above) {
    MoveTo(10, 580);
    Ticks(1);
    e2e::PictureCaption::Box ok;
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "确定", ok)) << "the window's OK";
    const auto arrows = e2e::DownArrowIconsIn(Frame(), ok.x - 100, ok.y - above, ok.x + 200, ok.y);
    ASSERT_FALSE(arrows.empty()) << "the drop-down button";
    Click(arrows.front().first, arrows.front().second);
  }
  // A line of a choice list by its text, the pointer moved off the list first.
  void McPressLine(const std::string& line) { ASSERT_NO_FATAL_FAILURE(PlayClickWords(line, 10, 580)); }
  // The editor under its label (the creator's labels are blue): the middle of the field's box that opens below it.
  void McPressUnder(const std::string& label) {
    MoveTo(10, 580);
    Ticks(1);
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayFieldUnderText(Frame(), label, 0x001F, x, y)) << "the field under " << label;
    Click(x, y);
  }
  bool WindowShown() const { return FramePixel(280 + 10, 130 + 160) == kWindowBody; }
  // How well a text of the colour found at (x, y) stands out of the ground it lies on.
  double McContrastUnder(const std::string& text, uint16_t colour, int x, int y) const {
    bool found = false;
    const uint16_t ground =
        e2e::LookGroundUnder(Frame(), colour, x - 1, y - 1, x + e2e::ScreenText::Width(text) + 1, y + 16, &found);
    return found ? e2e::LookContrast(colour, ground) : 0.0;
  }
};

TEST_F(E2eMartialCreateTest, CreationWindowStepsAndThePreviewPanel) {
  LogIn("selfart");
  ASSERT_TRUE(RunUntil([&] { return WindowShown(); }, 5000)) << "step 1 at (280, 130)";
  // Its blue title reads on the ground under it.
  {
    MoveTo(10, 580);
    Ticks(1);
    int tx = 0, ty = 0;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "选择自创武功分类", 0x001F, tx, ty)) << "the title";
    EXPECT_GE(McContrastUnder("选择自创武功分类", 0x001F, tx, ty), 4.5);
  }
  // The drop-down button opens the list at the window's corner plus (44, 105); its first line is the
  // ordinary art.
  ASSERT_NO_FATAL_FAILURE(McPressDropDown(60));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(280 + 44 + 160, 130 + 105 + 60) == kListBody; }));
  ASSERT_NO_FATAL_FAILURE(McPressLine("一般武学"));
  Wait(3);
  ASSERT_NO_FATAL_FAILURE(McPress("确定"));  // step 2 in the same place
  Wait(3);
  EXPECT_TRUE(WindowShown()) << "step 2";
  ASSERT_NO_FATAL_FAILURE(McPress("取消"));
  ASSERT_TRUE(RunUntil([&] { return !WindowShown(); }));
  EXPECT_TRUE(Seen(0x96).empty()) << "the cancel of steps 1 and 2 sends nothing";

  // The server's preview of another player's combined art, then the end of the creation.
  const std::string preview{'\x09', '\x3F', '\x42', '\x0F', '\x00', '\x00', '\x00', '\x00', '\x00',
                            '\x05', '\x55', '\x0A', '\x5A', '\x03'};
  server_->Push(182, preview);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(565 + 100, 10 + 200) == kPanelBody; })) << "the demonstration panel";
  // The preview's background lies at (-300, -100): its green ground at the left edge low down, its sky at the top.
  const auto channels = [](uint16_t p) { return std::array<int, 3>{(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3}; };
  const auto ground = channels(FramePixel(20, 350)), sky = channels(FramePixel(400, 20));
  EXPECT_GT(ground[1], ground[0] + 40) << "the ground is green";
  EXPECT_GT(sky[2], sky[1] + 20) << "the sky is blue";
  server_->Push(182, std::string{'\x0A', '\x01'});
  ASSERT_TRUE(RunUntil([&] { return FramePixel(565 + 100, 10 + 200) != kPanelBody; })) << "the creation ended";
}

// The combined art's shared step as the creator: the reference art from the list, the name, OK and yes
// send the confirmation; once the partner's choice arrived, create opens the light chooser (scene kind 11
// with the strip at the bottom); four lights dragged onto the slots, a sound, finish and yes send the art.
TEST_F(E2eMartialCreateTest, CombinedArtStepFourAndTheLightChooserSendTheArt) {
  LogIn("selfartb");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(190 + 10, 90 + 200) == kWindowBody; }, 5000)) << "step 4 at (190, 90)";
  // The partner's half (the right one) shows his OK and create, which only he presses, with their words.
  MoveTo(10, 580);
  Ticks(1);
  for (const char* word : {"确定", "创建"}) {
    e2e::PictureCaption::Box partner;
    EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), sampledata::FromGbk(word), 190 + 260, 90, 190 + 520, 90 + 361,
                                                partner))
        << "the partner's unavailable button";
  }
  // The creator's labels (blue), the partner's (grey, his to fill) and the creator's name (dark) read on the
  // ground under them.
  {
    int hx = 0, hy = 0;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), testserver::kOwnCharacterName, 0x0841, hx, hy)) << "the creator's name";
    EXPECT_GE(McContrastUnder(testserver::kOwnCharacterName, 0x0841, hx, hy), 4.5) << "the creator's name";
    for (const char* label : {"自创参考武功", "自创武功命名"})
      for (const auto& [colour, least] : {std::pair{uint16_t{0x001F}, 4.5}, std::pair{uint16_t{0x8410}, 3.0}}) {
        int lx = 0, ly = 0;
        ASSERT_TRUE(e2e::ScreenText::Find(Frame(), label, colour, lx, ly)) << label << " in 0x" << std::hex << colour;
        EXPECT_GE(McContrastUnder(label, colour, lx, ly), least) << label << " in 0x" << std::hex << colour;
      }
  }
  ASSERT_NO_FATAL_FAILURE(McPressDropDown(130));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(190 + 45 + 160, 90 + 184 + 60) == kListBody; }));
  ASSERT_NO_FATAL_FAILURE(McPressLine(sampledata::SampleArtName(1022)));  // the reference art
  Wait(3);
  ASSERT_NO_FATAL_FAILURE(McPressUnder("自创武功命名"));
  Type("Abc");
  ASSERT_NO_FATAL_FAILURE(McPress("确定"));  // the confirmation question
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  const std::string confirm = std::string("\x96\x07", 2) + std::string("\x92\x10\x00\x00\xFE\x03", 6) + "Abc";
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x96).empty() && Seen(0x96).back() == confirm; }));
  Wait(10);  // the partner's choice (sub-code 8) comes back
  // Where the control panel's date bar writes the game time (its last word, 刻), before the chooser opens.
  int dateX = 0, dateY = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "刻", 0, 440, 800, 500, dateX, dateY)) << "the panel's date";
  ASSERT_NO_FATAL_FAILURE(McPress("创建"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(5, 5) == 0x3186; })) << "the chooser's background (scene kind 11)";
  // Its title strip at (255, 27), 294 x 60, names it in words.
  MoveTo(10, 300);
  Ticks(2);
  // The strip at its foot (from y 380 to 500) lies clear of the control panel: its 确定 and 取消 whole, no line
  // of the panel's coordinate and date bar across it (the bar went down with the panel's folded rows).
  {
    e2e::PictureCaption::Box okBox, cancelBox;
    EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"确定", 0, 380, 800, 500, okBox)) << "the strip's 确定 whole";
    EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"取消", 0, 380, 800, 500, cancelBox)) << "the strip's 取消 whole";
    int dx = 0, dy = 0;
    EXPECT_FALSE(e2e::ScreenText::FindAnyColourIn(Frame(), "刻", dateX - 4, dateY - 4, dateX + 20, dateY + 20, dx, dy))
        << "the date across the strip";
  }
  e2e::PictureCaption::Box title;
  EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), sampledata::kMartialChooserTitles[1], 255, 27, 255 + 294,
                                              27 + 60, title))
      << "the chooser's title";
  // The sound strip's caption (dark blue) reads on the ground under it.
  {
    int cx = 0, cy = 0;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "音效挑选", 0x001F, cx, cy)) << "the sound strip's caption";
    bool found = false;
    const uint16_t ground = e2e::LookGroundUnder(Frame(), 0x001F, cx - 1, cy - 1, cx + 65, cy + 16, &found);
    ASSERT_TRUE(found);
    EXPECT_GE(e2e::LookContrast(0x001F, ground), 4.5) << "blue on 0x" << std::hex << ground;
  }

  // The page buttons and the page counter stand right of the thumbnail rows, where the menu column lies over
  // the counter: its 收 slides the column away, and the counter reads page 1 of its pages.
  ASSERT_NO_FATAL_FAILURE(McPress("收"));
  MoveTo(10, 300);
  e2e::PictureCaption::Box fold;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "收", fold) && fold.y < 40; }, 500))
      << "the column slid up, 收 at its top";
  // The counter's digits, drawn on the light panel between the two page buttons.
  const auto counter = [&] {
    std::vector<uint16_t> pixels;
    for (int y = 258; y < 312; ++y)
      for (int x = 740; x < 770; ++x) pixels.push_back(FramePixel(x, y));
    return pixels;
  };
  const std::vector<uint16_t> firstPage = counter();
  // The down arrow pages on, the counter changes; the up arrow comes back to the first page's counter.
  const auto down = e2e::DownArrowIconsIn(Frame(), 730, 190, 800, 380);
  ASSERT_EQ(down.size(), 1u) << "the page-down button";
  Click(down.front().first, down.front().second);
  MoveTo(10, 300);
  ASSERT_TRUE(RunUntil([&] { return counter() != firstPage; }, 20)) << "the counter on the next page";
  const auto up = e2e::UpArrowIconsIn(Frame(), 730, 190, 800, 380);
  ASSERT_EQ(up.size(), 1u) << "the page-up button";
  Click(up.front().first, up.front().second);
  MoveTo(10, 300);
  ASSERT_TRUE(RunUntil([&] { return counter() == firstPage; }, 20)) << "the counter back at the first page";
  // The thumbnails turn with the pages: the second page shows the first page's sixteen lights again, the third
  // the lights 9 to 24, the lights 17 to 24 among them; back up, the first page's return.
  const auto thumbnails = [&] {
    std::vector<uint16_t> pixels;
    for (int y = 204; y < 368; y += 2)
      for (int x = 66; x < 730; x += 2) pixels.push_back(FramePixel(x, y));
    return pixels;
  };
  const auto lightShown = [&](int n) { return !e2e::NpcFigureBoxesOf(Frame(), sampledata::MartialLightColour(n)).empty(); };
  const std::vector<uint16_t> firstLights = thumbnails();
  EXPECT_TRUE(lightShown(1) && !lightShown(17)) << "lights 1 to 16 on the first page";
  const auto page = [&](const std::vector<std::pair<int, int>>& arrow) {
    Click(arrow.front().first, arrow.front().second);
    MoveTo(10, 300);
    Ticks(20);  // a person's pace: two quick clicks on one button would make a double click
  };
  page(down);
  EXPECT_EQ(thumbnails(), firstLights) << "the second page: the first page's lights";
  page(down);
  EXPECT_TRUE(RunUntil([&] { return lightShown(17) && lightShown(24) && !lightShown(1); }, 20)) << "the third page: lights 9 to 24";
  EXPECT_NE(thumbnails(), firstLights);
  page(up);
  page(up);
  EXPECT_TRUE(RunUntil([&] { return thumbnails() == firstLights; }, 20)) << "back on the first page";

  // Lights 3, 3, 5 and 8 dragged from their cells (each light's thumbnail in its own colour, below the slots)
  // onto the four slots, whose frames show left to right.
  // The chat pane's rows stand over the first slot: Delete clears them.
  Key(plat::Key::Delete);
  MoveTo(10, 590);
  Ticks(2);
  std::vector<e2e::NpcColourBox> slots = e2e::NpcFigureBoxesOf(Frame(), sampledata::kMartialLightSlotFrame);
  std::erase_if(slots, [](const e2e::NpcColourBox& b) { return b.right - b.left != 85 || b.bottom - b.top != 85; });
  ASSERT_EQ(slots.size(), 4u) << "the four slots' frames";
  const int lights[] = {3, 3, 5, 8};
  for (int s = 0; s < 4; ++s) {
    int cx = -1, cy = -1;
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), sampledata::MartialLightColour(lights[s])))
      if (b.top > slots[0].bottom) e2e::NpcFigureMiddle(b, cx, cy);
    ASSERT_GE(cx, 0) << "light " << lights[s] << "'s thumbnail";
    int sx = 0, sy = 0;
    e2e::NpcFigureMiddle(slots[static_cast<size_t>(s)], sx, sy);
    Mouse(plat::InputType::MouseMove, cx, cy);
    Ticks(1);
    Mouse(plat::InputType::MouseDown, cx, cy);
    Ticks(1);
    Mouse(plat::InputType::MouseMove, sx, sy);
    Ticks(1);
    Mouse(plat::InputType::MouseUp, sx, sy);
    Ticks(1);
    MoveTo(10, 590);
    Ticks(1);
  }
  // The sound list's drop-down button (the one arrow head above the strip's OK), then its first line,
  // numbered "1.", found below the arrow.
  MoveTo(10, 300);
  Ticks(1);
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "确定", ok)) << "the strip's OK";
  const auto arrows = e2e::DownArrowIconsIn(Frame(), 0, ok.y - 60, 800, ok.y);
  ASSERT_EQ(arrows.size(), 1u) << "the sound list's drop-down button";
  Click(arrows.front().first, arrows.front().second);
  Wait(3);
  MoveTo(10, 300);
  int lx = 0, ly = 0;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::ScreenText::FindAnyColourIn(Frame(), "1.", 0, arrows.front().second, 800, 600, lx, ly);
  }, 20)) << "the sound list's first line";
  Click(lx + 8, ly + 7);
  Wait(3);
  ASSERT_NO_FATAL_FAILURE(McPress("确定"));  // finish: the question
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x96).empty() && Seen(0x96).back()[1] == '\x09'; }));
  const std::string art = Seen(0x96).back();
  ASSERT_EQ(art.size(), 2u + 2 + 2 + 1 + 4 + 1 + 3);
  EXPECT_EQ(art.substr(0, 11), std::string("\x96\x09\xFE\x03\xFE\x03\x01\x03\x03\x05\x08", 11))
      << "art 1022, the partner's 1022, category 1, lights 3, 3, 5, 8";
  EXPECT_GE(static_cast<uint8_t>(art[11]), 1);
  EXPECT_LE(static_cast<uint8_t>(art[11]), 120);
  EXPECT_EQ(art.substr(12), "Abc");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(5, 5) != 0x3186; })) << "the chooser closed";
  // The control panel as it was: its date bar back above its shortcut rows.
  int dx = 0, dy = 0;
  EXPECT_TRUE(RunUntil([&] {
    return e2e::ScreenText::FindAnyColourIn(Frame(), "刻", dateX - 4, dateY - 4, dateX + 20, dateY + 20, dx, dy);
  }, 50)) << "the date bar back in its place";
}

}  // namespace
