// The demo account "stall1" played as a newcomer plays it, every control found by what the screen shows: the
// stall item is used from the bag, its stock window shows the bag in tabs (the portable escort agency on the
// third), a salve is put into the stall (leaving the bag side) and priced in the unit-price input; beside the
// other player's stall the ground is refused as too small, so the man walks onto open ground, where the stall
// is set up and its carpet spreads at his feet with the salve laid out; and the herbs on the other player's stall are asked for, shown in the buyer window with their big
// picture and name, and bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_play_rows_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "sampledata.h"
#include "sampledata_life.h"
#include "sampledata_stall.h"

namespace {

constexpr uint16_t kStallIcon = 0xC4A0, kStallSalveIcon = 0xF81F, kStallEscortIcon = 0x4A8C;

class E2ePlayStallTest : public e2e::LookBag<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Waits for the word to show and clicks it.
  bool ClickWord(const std::string& word) {
    int x = 0, y = 0;
    if (!RunUntil([&] { return e2e::PlayWord(Frame(), word, x, y); }, 300)) return false;
    Click(x + 12, y + 8);
    return true;
  }
  bool WordShown(const std::string& word, int steps = 300) {
    int x = 0, y = 0;
    return RunUntil([&] { return e2e::PlayWord(Frame(), word, x, y); }, steps);
  }
  // The first pixel of the colour (reading order) inside the box of a stall carpet's pixels: goods laid out.
  bool OnCarpet(uint16_t colour, int& x, int& y) const {
    const uint16_t carpet = sampledata::StallCarpetColour(1);
    int left = 800, top = 600, right = -1, bottom = -1;
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px < 800; ++px)
        if (FramePixel(px, py) == carpet) {
          left = std::min(left, px), right = std::max(right, px);
          top = std::min(top, py), bottom = std::max(bottom, py);
        }
    for (y = top; y <= bottom; ++y)
      for (x = left; x <= right; ++x)
        if (FramePixel(x, y) == colour) return true;
    return false;
  }
  // The stall item, right-clicked in the bag, opens the stock window.
  void OpenStock() {
    int x = 0, y = 0;
    ASSERT_TRUE(LookShowBagIcon(kStallIcon, x, y)) << "the stall item in the bag";
    Click(x, y, plat::MouseButton::Right);
    ASSERT_TRUE(WordShown("摆设摊位")) << "the stock window";
  }
  // Pixels of the colour in the square of half side r around (x, y), every 4th.
  int PixelsNear(int x, int y, int r, uint16_t colour) const {
    int n = 0;
    for (int dy = -r; dy <= r; dy += 4)
      for (int dx = -r; dx <= r; dx += 4) n += FramePixel(x + dx, y + dy) == colour ? 1 : 0;
    return n;
  }
};

TEST_F(E2ePlayStallTest, ASalveIsPricedAndTheStallSetUpOnOpenGround) {
  ASSERT_TRUE(EnterGame("stall1"));
  Noon();  // the ground and the carpets in their own colours
  // The stall item, right-clicked in the bag, opens the stock window; its bag side shows the bag's lists in
  // tabs, the third holding the portable escort agency and the salve among the bag's many tools.
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(OpenStock());
  int sl = 0, st = 0, sr = 0, sb = 0;
  ASSERT_TRUE(LookPickStockTab(sampledata::kStallStockColour, U"物品三", sl, st, sr, sb)) << "the stock window's third tab";
  EXPECT_TRUE(RunUntil([&] { return !e2e::LookLeftHalfIcons(Frame(), sampledata::kStallStockColour, kStallEscortIcon).empty(); }, 50))
      << "the portable escort agency on the bag side";
  // The bag's only salve, medicine on that same tab, clicked goes into the stall: it leaves the bag side and the
  // stall side lists it.
  std::vector<std::pair<int, int>> salves;
  ASSERT_TRUE(RunUntil([&] {
    salves = e2e::LookLeftHalfIcons(Frame(), sampledata::kStallStockColour, kStallSalveIcon);
    return !salves.empty();
  }, 50)) << "the salve on the bag side";
  Click(salves.front().first, salves.front().second);
  MoveTo(salves.front().first, st + 4);  // off the cells, above them
  ASSERT_TRUE(RunUntil([&] { return !Seen(0xA0).empty(); }));
  EXPECT_TRUE(RunUntil([&] { return e2e::LookLeftHalfIcons(Frame(), sampledata::kStallStockColour, kStallSalveIcon).empty(); }, 20))
      << "the salve left the bag side";
  // "设定价格" opens the pricing window, whose line of the salve asks for its price in the unit-price input:
  // the money field (right of its label 金钱) takes 80 taels, OK sends them.
  ASSERT_TRUE(WordShown("目前已存放1种物品")) << "the salve on the stall side";
  ASSERT_TRUE(ClickWord("设定价格"));
  ASSERT_TRUE(ClickWord("金创药 X 1")) << "the salve in the pricing window";
  ASSERT_TRUE(WordShown("《请输入金创药的单价》")) << "the unit-price input";
  EXPECT_TRUE(WordShown("物品名称", 5)) << "the price item's field";
  EXPECT_TRUE(WordShown("数量", 5)) << "its count's field";
  int mx = 0, my = 0;
  ASSERT_TRUE(e2e::PlayWord(Frame(), "金钱", mx, my)) << "the money's field";
  int fx = 0, fy = 0;
  ASSERT_TRUE(e2e::PlayFieldRightOf(Frame(), mx + e2e::ScreenText::Width("金钱"), my + 8, fx, fy)) << "the money's field";
  Click(fx, fy);
  Ticks(2);
  Type("80");
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(e2e::PlayCaptionShown(Frame(), "确定", ok));
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return !Seen(0xA0).empty() && Seen(0xA0).back().substr(0, 2) == std::string("\xA0\x16", 2); }))
      << "the price request";
  EXPECT_EQ(Seen(0xA0).back().substr(2), std::string("\x8D\x3E\x05\x00\x00\x00\x00\x00\x50\x00\x00\x00", 12))
      << "the salve (16013, amount 5) for 80 taels, no price item";
  // The confirmed price turns the line red.
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "金创药 X 1", 0xF800); })) << "the priced line";
  // It stands on a near-black field, where the red reads well.
  int rx = 0, ry = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "金创药 X 1", 0xF800, rx, ry));
  for (const auto& [px, py] : {std::pair{rx - 2, ry + 7}, std::pair{rx + e2e::ScreenText::Width("金创药 X 1") + 2, ry + 7}}) {
    const uint16_t c = FramePixel(px, py);
    EXPECT_LT(((c >> 11) & 31) + ((c >> 5) & 63) / 2 + (c & 31), 12) << "the field beside the red line: " << c;
  }
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the pricing window's close box";
  Click(x, y);
  Wait(5);
  // Where the own man stands, beside the other player's stall, the ground is too small.
  e2e::StripNoticeWatch tooSmall("这个地方太小了", e2e::kAnyStripColour);
  ASSERT_TRUE(ClickWord("摆设摊位"));
  EXPECT_TRUE(RunUntil([&] { return tooSmall.Seen(Frame()); })) << "the refusal";
  EXPECT_FALSE(ServerSaw(std::string("\xA0\x18", 2)));
  // The stock window is closed by its close box; the man walks a few steps left, onto open ground.
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the stock window's close box";
  Click(x, y);
  Wait(5);
  int gx = 0, gy = 0;
  ASSERT_TRUE(e2e::PlayOpenGroundIn(Frame(), 200, 300, 0, 100, 360, 480, gx, gy)) << "open ground left of the man";
  Click(gx, gy);
  Wait(200);
  const uint16_t carpet = sampledata::StallCarpetColour(1);
  const int carpetBefore = PixelsNear(gx, gy + 60, 60, carpet);
  // The ground as it lies before the stall: carpet pixels already there belong to the other stall; the grass
  // where the man stands.
  std::vector<bool> carpetThen(800 * 600);
  std::vector<bool> grassThen(800 * 600);
  for (int py = 0; py < 600; ++py)
    for (int px = 0; px < 800; ++px) {
      carpetThen[static_cast<size_t>(py * 800 + px)] = FramePixel(px, py) == carpet;
      grassThen[static_cast<size_t>(py * 800 + px)] = e2e::PlayGrass(FramePixel(px, py));
    }
  // The stall item again: the priced salve is still in the stall; "摆设摊位" sets it up.
  ASSERT_NO_FATAL_FAILURE(OpenStock());
  ASSERT_TRUE(WordShown("目前已存放1种物品")) << "the stall keeps the salve";
  ASSERT_TRUE(ClickWord("摆设摊位"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA0\x18", 2)); })) << "the set-up request";
  // The stall stands: its carpet at the man's feet, the salve laid out on it.
  ASSERT_TRUE(RunUntil([&] { return PixelsNear(gx, gy + 60, 60, sampledata::StallCarpetColour(1)) > carpetBefore + 100; }))
      << PixelsNear(gx, gy + 60, 60, sampledata::StallCarpetColour(1));
  EXPECT_TRUE(RunUntil([&] { return OnCarpet(kStallSalveIcon, x, y); }, 50)) << "the salve on the carpet";
  // The new carpet (its pixels that were not carpet before) spreads from the man's feet: he stood on the middle
  // of its back edge, a figure's height over it where open grass lay around him.
  int left = 800, top = 600, right = -1, bottom = -1;
  for (int py = 0; py < 600; ++py)
    for (int px = 0; px < 800; ++px)
      if (FramePixel(px, py) == carpet && !carpetThen[static_cast<size_t>(py * 800 + px)]) {
        left = std::min(left, px), right = std::max(right, px);
        top = std::min(top, py), bottom = std::max(bottom, py);
      }
  ASSERT_LT(left, right) << "the new carpet";
  EXPECT_GE(bottom - top, 100) << "a carpet the goods lie on";
  const int mid = (left + right) / 2;
  int tallest = 0;
  for (int px = mid - 4; px <= mid + 4; ++px) {
    int py = top - 1;  // the row over the carpet's face: its rim, where his feet stand
    while (py > top - 100 && !grassThen[static_cast<size_t>(py * 800 + px)]) --py;
    tallest = std::max(tallest, top - 1 - py);
  }
  EXPECT_GE(tallest, 20) << "the man standing on the carpet's back edge";
}

TEST_F(E2ePlayStallTest, TheOtherStallsHerbsShowTheirPictureAndAreBought) {
  ASSERT_TRUE(EnterGame("stall1"));
  Noon();
  // The herbs lie on the carpet of 摊主's stall, right of the own man: a click on them asks for them.
  int hx = 0, hy = 0;
  ASSERT_TRUE(RunUntil([&] { return OnCarpet(sampledata::kGroundHerbColour, hx, hy); })) << "the herbs on the carpet";
  Click(hx + 12, hy + 12);
  // The buyer window shows the herbs' big picture with their name, the price and the question.
  e2e::PictureCaption::Box name;
  ASSERT_TRUE(WordShown("单价 =")) << "the buyer window";
  ASSERT_TRUE(e2e::PictureCaption::FindNear(Frame(), "止血草", 0xFFFF, 2, name)) << "the herbs' picture";
  EXPECT_TRUE(WordShown("金钱 100")) << "the price";
  EXPECT_TRUE(WordShown("请问要买几个？(1..4)")) << "the question";
  // Two are typed and bought with the OK button.
  Type("2");
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(e2e::PlayCaptionShown(Frame(), "确定", ok));
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return !Seen(0xA0).empty() && Seen(0xA0).back().substr(0, 2) == std::string("\xA0\x30", 2); }))
      << "the buy request";
  EXPECT_EQ(Seen(0xA0).back().substr(7), std::string("\x02\x00", 2));
  e2e::StripNoticeWatch bought("购买2个止血草成功", e2e::kAnyStripColour);
  EXPECT_TRUE(RunUntil([&] { return bought.Seen(Frame()); }, 1500)) << "the purchase's notice";
}

}  // namespace
