// The portable stall over real TCP on the sample data (account "stall1", whose trade level and stall item
// the server sends on entry): the stall item used from the bag opens the stock window at (200, 70); a click
// on a ware of the bag side sends the put request, the server's reply lists the ware on the stall side and a
// price typed in the pricing window goes out; another player's stall that the server sets up lies beside the
// own man, a click on its laid-out herbs asks for them, the offer opens the buyer window at (300, 50) and a
// typed count buys them; every control, row and item is clicked where the screen shows its word or picture; the merchant's token, the safe box's rent dialog, the post office's jobs, a base's
// bidding list and war-day booking, the storage bag, the treasure box and the portable escort agency
// likewise; the base totals open the donation window; a hawking line typed in the hawking window goes out;
// the server's roadside encounter answered with its fight reply asks for the fight; the escort agency's boss
// takes back the carried cargo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e_contrast_look.h"
#include "e2e_faced_picture.h"
#include "e2e_large_text_probe.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_play_rows_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "sampledata.h"
#include "sampledata_housing.h"
#include "sampledata_life.h"
#include "sampledata_stall.h"
#include "sampledata_trade.h"

namespace {

std::string StallLe16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string StallLe32(uint32_t v) { return StallLe16(v & 0xFFFF) + StallLe16(v >> 16); }

constexpr uint32_t kSellerId = 30003;
constexpr uint16_t kSalve = 16013;
// The icons' colours in the bag (the sample pictures "bm09501", "bm09502", "bm09503", "bm09504", the salve's
// and the herb's).
constexpr uint16_t kStallIcon = 0xC4A0, kMerchantIcon = 0x8C10, kStorageBagIcon = 0x6B2C, kEscortIcon = 0x4A8C,
                   kSalveIcon = 0xF81F, kHerbIcon = sampledata::kGroundHerbColour;
class E2eStallTest : public e2e::LookBag<e2e::SampleGameTest> {
 protected:
  // The stall requests (kind 0xA0) of one sub-code the server received, in order (or of another kind).
  std::vector<std::string> SeenStall(uint8_t subCode, uint8_t kind = 0xA0) const {
    std::vector<std::string> out;
    for (const std::string& m : Seen(kind))
      if (m.size() >= 2 && static_cast<uint8_t>(m[1]) == subCode) out.push_back(m);
    return out;
  }
  // Every pixel of the square of half side r around (x, y) is the same, 4 pixels apart.
  bool Uniform(int x, int y, int r) const {
    const uint16_t c = FramePixel(x, y);
    for (int dy = -r; dy <= r; dy += 4)
      for (int dx = -r; dx <= r; dx += 4)
        if (FramePixel(x + dx, y + dy) != c) return false;
    return true;
  }
  // The middle of the pixels of the colour inside the rectangle [left, right) x [top, bottom); false when none
  // shows.
  bool StallIconIn(uint16_t colour, int left, int top, int right, int bottom, int& x, int& y) const {
    int l = 800, t = 600, r = -1, b = -1;
    for (int py = std::max(top, 0); py < std::min(bottom, 600); ++py)
      for (int px = std::max(left, 0); px < std::min(right, 800); ++px)
        if (FramePixel(px, py) == colour) l = std::min(l, px), r = std::max(r, px), t = std::min(t, py), b = std::max(b, py);
    if (r < 0) return false;
    x = (l + r) / 2;
    y = (t + b) / 2;
    return true;
  }
  // Where the text shows (any colour) inside the rectangle: the middle of its first glyph's line.
  bool StallTextIn(const std::string& text, int left, int top, int right, int bottom, int& x, int& y) const {
    if (!e2e::ScreenText::FindAnyColourIn(Frame(), text, left, top, right, bottom, x, y)) return false;
    x += std::min(e2e::ScreenText::Width(text) / 2, 20);
    y += 7;
    return true;
  }
  // Waits for a word standing on its own (a label, a row) and clicks it.
  void ClickStallWord(const std::string& word) {
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::PlayWord(Frame(), word, x, y); }, 100)) << word;
    Click(x + std::min(e2e::ScreenText::Width(word) / 2, 20), y + 7);
  }
  // Waits for a button's caption drawn on its picture and clicks it.
  void ClickStallCaption(const std::string& caption) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), caption, box); }, 100)) << caption;
    Click(box.CentreX(), box.CentreY());
  }
  // Whether each text (drawn plain in the medium font or the small one) shows in its colour and stands out of
  // the ground under it by at least `least`, the pointer moved off the windows first.
  struct TStallInk {
    const char* text;
    uint16_t colour;
    bool medium;
    double least;
  };
  void ExpectStallInkReads(const std::vector<TStallInk>& texts) {
    MoveTo(10, 590);
    Ticks(2);
    for (const TStallInk& t : texts) {
      int x = 0, y = 0;
      const std::string text = t.text;
      const bool shown = t.medium ? e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::MediumLook(text), t.colour, 0,
                                                                 0, 800, 600, x, y)
                                  : e2e::ScreenText::Find(Frame(), text, t.colour, x, y);
      ASSERT_TRUE(shown) << text;
      const int w = t.medium ? 10 * static_cast<int>(text.size()) : e2e::ScreenText::Width(text);
      const int h = t.medium ? e2e::ScreenText::kMediumRows : 16;
      bool found = false;
      const uint16_t ground = e2e::LookGroundUnder(Frame(), t.colour, x - 1, y - 1, x + w + 1, y + h, &found);
      ASSERT_TRUE(found) << text;
      EXPECT_GE(e2e::LookContrast(t.colour, ground), t.least) << text << " on 0x" << std::hex << ground;
    }
  }
  // The sample data in the text probe's font: texts are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  void Enter() { ASSERT_TRUE(EnterGame("stall1")); }
  // The middle of the herbs' picture laid out on a stall's carpet (inside the box of the carpet's pixels).
  bool HerbsOnCarpet(int& x, int& y) const {
    int left = 800, top = 600, right = -1, bottom = -1;
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px < 800; ++px)
        if (FramePixel(px, py) == sampledata::StallCarpetColour(1))
          left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
    return right >= 0 && StallIconIn(kHerbIcon, left, top, right + 1, bottom + 1, x, y);
  }
  // Right-clicks the first bag item (list 3) whose icon shows the colour.
  void UseBagIcon(uint16_t icon) {
    int x = 0, y = 0;
    ASSERT_TRUE(LookShowBagIcon(icon, x, y)) << std::hex << icon;
    Click(x, y, plat::MouseButton::Right);
  }
};

TEST_F(E2eStallTest, StockingSendsThePutAndTheReplyListsTheWareThenAPriceGoesOut) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kStallIcon));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200 + 480, 70 + 200) == sampledata::kStallStockColour; }));
  // The bag side shows the bag's lists in tabs of item cells, the salve, medicine, among the third list's.
  int sl = 0, st = 0, sr = 0, sb = 0;
  ASSERT_TRUE(LookPickStockTab(sampledata::kStallStockColour, U"物品三", sl, st, sr, sb)) << "the stock window's third tab";
  std::vector<std::pair<int, int>> salves;
  ASSERT_TRUE(RunUntil([&] {
    salves = e2e::LookLeftHalfIcons(Frame(), sampledata::kStallStockColour, kSalveIcon);
    return !salves.empty();
  })) << "the salve on the bag side";
  int tx = 0, ty = 0;
  EXPECT_FALSE(StallTextIn("X", 200 + 250, 70 + 80, 700, 70 + 300, tx, ty)) << "the stall side is empty";
  // The dark blue titles of the two sides, the red note and the blue action labels read on their ground.
  ASSERT_NO_FATAL_FAILURE(ExpectStallInkReads({{"身上", 0x0015, true, 4.5},
                                               {"随身摊", 0x0015, true, 4.5},
                                               {"红字-已设定价格可以贩卖", 0xF800, false, 3.0},
                                               {"设定价格", 0x001F, false, 4.5},
                                               {"设定叫卖对话", 0x001F, false, 4.5}}));
  Click(salves.front().first, salves.front().second);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(20).empty(); }));
  EXPECT_EQ(SeenStall(20)[0], std::string("\xA0\x14", 2) + StallLe16(kSalve) + StallLe16(5) + std::string(1, '\x64') + StallLe16(1));
  // The server's reply 22 lists the salve on the stall side (white: no price yet).
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindInRows(Frame(), "金创药 X 1", 0xFFFF, 70 + 80, 70 + 300, tx, ty); }));
  EXPECT_GT(tx, 200 + 250) << "on the stall side";
  // "设定价格" opens the pricing window; a click on the salve's line (under the window's instructions) asks for
  // its price.
  ASSERT_NO_FATAL_FAILURE(ClickStallWord("设定价格"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 300, 50 + 300) == sampledata::kStallBuyerColour; }));
  int hx = 0, hy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayWord(Frame(), "滑鼠左键=设定价格，滑鼠右键=取消贩卖", hx, hy); }, 20));
  ASSERT_NO_FATAL_FAILURE(ExpectStallInkReads({{"《设定价格》", 0x0015, true, 4.5}})) << "the pricing window's title";
  ASSERT_TRUE(StallTextIn("金创药 X 1", hx - 10, hy + 16, hx + 400, hy + 400, tx, ty)) << "the salve's pricing line";
  Click(tx, ty);
  // The unit-price input (350, 150): its money field (right of its label 金钱) takes 80 taels, its 确定 sends
  // them.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(350 + 240, 150 + 300) == sampledata::kPriceInputColour; }));
  int mx = 0, my = 0, fx = 0, fy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayWord(Frame(), "金钱", mx, my); }, 20)) << "the money's label";
  ASSERT_TRUE(e2e::PlayFieldRightOf(Frame(), mx + e2e::ScreenText::Width("金钱"), my + 8, fx, fy)) << "the money's field";
  Click(fx, fy);
  Type("80");
  ASSERT_NO_FATAL_FAILURE(ClickStallCaption("确定"));
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(22).empty(); }));
  EXPECT_EQ(SeenStall(22)[0], std::string("\xA0\x16", 2) + StallLe16(kSalve) + StallLe16(5) + StallLe16(0) + StallLe16(0) + StallLe32(80));
  // The confirmation (24, result 1) turns the pricing line red.
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "金创药 X 1", 0xF800); }));
}

TEST_F(E2eStallTest, AHawkingLineTypedInTheHawkingWindowGoesOut) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kStallIcon));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200 + 480, 70 + 200) == sampledata::kStallStockColour; }));
  // "设定叫卖对话" (the second label) opens the hawking window; its first line takes the typing, its 确定 sends.
  ASSERT_NO_FATAL_FAILURE(ClickStallWord("设定叫卖对话"));
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); }, 100)) << "the hawking window's 确定";
  EXPECT_EQ(FramePixel(ok.x - 4, ok.CentreY()), sampledata::kHawkOkColour);
  ASSERT_NO_FATAL_FAILURE(ExpectStallInkReads({{"《请输入叫卖对话》", 0x0015, true, 4.5}, {"第一句：", 0x0015, false, 4.5}}));
  Type("abc");
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(23).empty(); }));
  EXPECT_EQ(SeenStall(23), std::vector<std::string>{std::string("\xA0\x17\x01", 3) + "abc"});
  // The window closed and the stock window is back.
  EXPECT_TRUE(RunUntil([&] { return !e2e::PictureCaption::Find(Frame(), "确定", ok); }));
  int tx = 0, ty = 0;
  EXPECT_TRUE(e2e::PlayWord(Frame(), "设定叫卖对话", tx, ty));
}

TEST_F(E2eStallTest, AnotherStallIsDrawnAndItsWareIsBought) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  Noon();  // the carpet and the herbs in their own colours
  // The herbs of 摊主's stall, laid out as its first goods on its carpet (of look 1): their picture's middle.
  int hx = 0, hy = 0;
  ASSERT_TRUE(RunUntil([&] { return HerbsOnCarpet(hx, hy); })) << "the herbs on the carpet";
  // The herbs' square covers the ground's pattern there (plain across its upper half; its name's characters
  // are written across the lower).
  ASSERT_TRUE(Uniform(hx, hy - 9, 6));
  Click(hx, hy);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(47).empty(); }));
  EXPECT_EQ(SeenStall(47)[0], std::string("\xA0\x2F", 2) + StallLe32(kSellerId) + std::string(1, '\x01'));
  // The offer (48) opens the buyer window; two are typed and bought.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 300, 50 + 300) == sampledata::kStallBuyerColour; }));
  // The mouse over the herbs' big picture (their name drawn large on it) shows their tooltip, headed by the
  // name in white; moved off it, below the picture, the tooltip closes.
  e2e::PictureCaption::Box picture;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindNear(Frame(), "止血草", 0xFFFF, 2, picture); }, 20))
      << "the herbs' picture";
  EXPECT_FALSE(e2e::ScreenText::Shown(Frame(), "止血草", 0xFFFF));
  MoveTo(picture.CentreX(), picture.CentreY());
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "止血草", 0xFFFF); }));
  // The count editor keeps the keyboard under the tooltip: two are typed without clicking into it.
  Type("2");
  ASSERT_TRUE(ParkPointer(picture.CentreX() + 150, picture.y + picture.h + 150)) << "a plain spot below the picture";
  ASSERT_TRUE(RunUntil([&] { return !e2e::ScreenText::Shown(Frame(), "止血草", 0xFFFF); }));
  ASSERT_NO_FATAL_FAILURE(ClickStallCaption("确定"));
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(48).empty(); }));
  EXPECT_EQ(SeenStall(48)[0], std::string("\xA0\x30", 2) + StallLe32(kSellerId) + std::string(1, '\x01') + StallLe16(2));
  // The purchase result (49, side 2) brings them into the bag: two herbs in its first list, which had none.
  Ticks(20);
  ASSERT_TRUE(ShowBagList(1)) << "the bag's first list";
  ASSERT_TRUE(ParkPointerAway());  // off the slots, whose tooltips cover the grid
  EXPECT_TRUE(RunUntil([&] { return LookBagIconCount(kHerbIcon) == 2; })) << LookBagIconCount(kHerbIcon);
}

TEST_F(E2eStallTest, TheMerchantsTokenOpensItsTalkAndThenTheShop) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The token's icon is shared with the escort cargo, which the bag lists after it.
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kMerchantIcon));
  // The talk window (130, 70): its second row "2.我想买些必需的物品" asks whether to call the merchant.
  ASSERT_NO_FATAL_FAILURE(ClickStallWord("2.我想买些必需的物品"));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0xA3) && ServerSawKind(0x09); }));
  EXPECT_EQ(Seen(0xA3)[0].substr(0, 3), std::string("\xA3\x0F\x01", 3));
  EXPECT_EQ(Seen(0x09)[0].substr(0, 3), std::string("\x09\x24\x00", 3));
  // The shop's answer opens the NPC shop.
  EXPECT_TRUE(RunUntil([&] { return FramePixel(50 + 700, 60 + 390) == sampledata::kShopBodyColour; }));
}

// The server's roadside encounter (188/61: the first kind, reply 2) in the talk window at (130, 70): the
// player answers with the first row, the fight reply shows, and "next" asks for the fight against the gang
// (fight kind 3, the own map).
TEST_F(E2eStallTest, TheEncountersFightReplyAsksForTheGangFight) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  server_->Push(188, std::string("\x3D\x01\x02", 3));
  ASSERT_NO_FATAL_FAILURE(ClickStallWord("1.走过去质问他要做什么。"));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x9E); }));
  EXPECT_EQ(Seen(0x9E)[0], std::string("\x9E\x36\x01", 3));
  EXPECT_FALSE(ServerSawKind(0x30));
  // The reply's "next" button, by the arrow on its face.
  e2e::PictureCaption::Box next;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"▶", 0, 0, 800, 600, next); }, 50))
      << "the talk window's next arrow";
  Click(next.CentreX(), next.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x30); }));
  const std::string fight = Seen(0x30)[0];
  ASSERT_GE(fight.size(), 15u);
  EXPECT_EQ(fight.substr(5, 4), std::string("\x01\x00\x01\x01", 4));
  EXPECT_EQ(fight[10], '\x03');  // fight kind 3
}

// The escort agency's yard (map 1051), where the server puts the own man: a click on the agency's boss hands
// in the escort cargo that the server gave on entry; a click on his clerk asks for the parcels consigned to
// the player (a service number that the station windows share, with no station named).
TEST_F(E2eStallTest, TheAgencysBossTakesBackTheCarriedCargoAndHisClerkAsksForParcels) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The cargo's icon (shared with the merchant's token, which the bag lists first) is the second of its colour.
  int x = 0, y = 0;
  ASSERT_TRUE(LookShowBagIcon(kMerchantIcon, x, y));
  ASSERT_TRUE(RunUntil([&] { return LookBagIconCount(kMerchantIcon) == 2; }));
  LookCloseBag();
  server_->Push(8, StallLe16(sampledata::kEscortYardMap) + StallLe16(480) + StallLe16(624) + std::string(1, '\0'));
  Noon();  // the figures show their own colours
  // The boss and his clerk wear the fifth sample figure, the boss on the left; each is clicked on its middle.
  int bossX = 0, bossY = 0, clerkX = 0, clerkY = 0;
  ASSERT_TRUE(RunUntil([&] {
    const auto men = e2e::NpcFigureBoxesOf(Frame(), NpcFigureColour(9005));
    if (men.size() != 2) return false;
    e2e::NpcFigureMiddle(men[0], bossX, bossY);
    e2e::NpcFigureMiddle(men[1], clerkX, clerkY);
    return true;
  })) << "both men in the yard";
  Click(bossX, bossY);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x41); }));
  EXPECT_EQ(Seen(0x41)[0].substr(0, 6), std::string(1, '\x41') + StallLe16(sampledata::kEscortCargoItem) + StallLe16(1) +
                                            std::string(1, '\x03'));
  Click(clerkX, clerkY);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x3E); }));
  EXPECT_EQ(Seen(0x3E)[0].substr(0, 1), std::string(1, '\x3E'));
}

TEST_F(E2eStallTest, TheSafeBoxRentDialogSendsTheTypedCode) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The server books 3,500,000 两 (a store of nothing) and offers the safe box.
  server_->Push(185, std::string(1, '\x23') + StallLe32(3500000));
  server_->Push(185, std::string(1, '\x22'));
  // The rent dialog ("add006") at (300, 200).
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 5, 200 + 125) == sampledata::kHomeBuyDialogColour; }));
  Type("abc");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x99); }));
  EXPECT_EQ(Seen(0x99)[0], std::string("\x99\x24\x03" "abc", 6));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(300 + 5, 200 + 125) != sampledata::kHomeBuyDialogColour; }));
}

TEST_F(E2eStallTest, ThePostOfficeListsJobsByPayAndAClickTakesOne) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  server_->Push(77, std::string(1, '\x01') + StallLe32(1000));
  // The job window (250, 100) shows "报酬 1000 元的工作" on its first line.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(250 + 6, 100 + 300) == sampledata::kListBodyColour; }));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(250 + 38 + 20, 100 + 44 + 10, 60, 15, 0xFFFF); }));
  ASSERT_NO_FATAL_FAILURE(ClickStallWord("报酬 1000 元的工作"));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x43); }));
  EXPECT_EQ(Seen(0x43)[0].substr(0, 6), std::string("\x43\x01", 2) + StallLe32(1000));
}

TEST_F(E2eStallTest, TheServersBiddingListIsDrawn) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // Base 2's list: one organisation bidding 1,500,000.
  std::string list = std::string("\x01\x02\x04", 3) + "ABCD" + StallLe32(1500000) + StallLe32(0);
  server_->Push(180, list);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(105 + 560, 65 + 380) == sampledata::kBidListColour; }));
  // The row "1_ABCD" at (80, 110) and its price ending at x 488.
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(105 + 80, 65 + 110, 48, 16, 0xFFFF); }));
  EXPECT_TRUE(AnyPixel(105 + 488 - 56, 65 + 110, 56, 16, 0xFFFF));
}

TEST_F(E2eStallTest, TheStorageBagTakesOutAChosenItem) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The salves before: their icons in the bag's third list, with the medicines.
  int x = 0, y = 0;
  ASSERT_TRUE(LookShowBagIcon(kSalveIcon, x, y, 3));
  const int salves = LookBagIconCount(kSalveIcon);
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kStorageBagIcon));
  // The list window offers "1.存放物品" and "2.取出物品"; the second asks for the content.
  int rx = 0, ry = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::LookTextShown(Frame(), "2.取出物品", rx, ry); }));
  EXPECT_TRUE(e2e::LookTextShown(Frame(), "1.存放物品", x, y));
  Click(rx + 20, ry + 8);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(175, 0x98).empty(); }));
  // The storage bag window (170, 80) lists the five salves in its left grid: a right click on their icon
  // chooses them, its 确定 takes them out.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(170 + 23 + 100, 80 + 118 + 150) == sampledata::kStorageGridColour; }));
  // Its two titles read: their strokes show the window's light band through their blue strips.
  for (const char* title : {"百纳袋", "取出物品"})
    EXPECT_TRUE(e2e::LargeScreenText::FindIn(Frame(), title, sampledata::kTitledWindowBand, 170, 80, 690, 180, x, y)) << title;
  ASSERT_TRUE(RunUntil([&] { return StallIconIn(kSalveIcon, 0, 0, 800, 600, x, y); }, 20)) << "the salves in the grid";
  Click(x, y, plat::MouseButton::Right);
  ASSERT_NO_FATAL_FAILURE(ClickStallCaption("确定"));
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(174, 0x98).empty(); }));
  EXPECT_EQ(SeenStall(174, 0x98)[0].substr(0, 7), std::string("\x98\xAE", 2) + StallLe16(kSalve) + StallLe16(5) + std::string(1, '\x64'));
  // The server's confirmation (184/179) brings the salve into the bag: one more salve's icon in its third list.
  Ticks(20);
  ASSERT_TRUE(LookShowBagIcon(kSalveIcon, x, y, 3));
  EXPECT_TRUE(RunUntil([&] { return LookBagIconCount(kSalveIcon) == salves + 1; })) << LookBagIconCount(kSalveIcon);
}

TEST_F(E2eStallTest, TheTreasureBoxTakesOutATypedCount) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The box holds two salves; its window (277, 24) lists them on its first line.
  server_->Push(188, std::string(1, '\x4F') + StallLe16(kSalve) + std::string(1, '\x02'));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(277 + 110, 24 + 292, 80, 16, 0xFFFF); }));
  ASSERT_NO_FATAL_FAILURE(ClickStallWord("金创药 2"));
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "2"));
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(0x42, 0x9E).empty(); }));
  EXPECT_EQ(SeenStall(0x42, 0x9E)[0].substr(0, 5), std::string("\x9E\x42", 2) + StallLe16(kSalve) + std::string(1, '\x02'));
}

TEST_F(E2eStallTest, ThePortableEscortAgencyAsksForParcels) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kEscortIcon));
  // The menu (92, 12); its second line "2. 请问有托运给我的物品吗?" asks for the parcels.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(92 + 560, 12 + 380) == sampledata::kBidListColour; }));
  ASSERT_NO_FATAL_FAILURE(ClickStallWord("2. 请问有托运给我的物品吗?"));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x3E); }));
  EXPECT_EQ(Seen(0x3E)[0], std::string(1, '\x3E'));
}

TEST_F(E2eStallTest, ABaseWarDayIsBookedFromTheTimePopUp) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The booking window (290, 110) for day 46000; slot code 3 is booked already.
  server_->Push(181, std::string(1, '\x0B') + StallLe16(46000) + std::string("\x03\x02", 2));
  // The window ("add007", paper-coloured) and, on the drop-down's press, the time pop-up ("org009") at (402, 280).
  const uint16_t paper = Rgb(214, 196, 160), popBody = Rgb(210, 200, 170);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(290 + 200, 110 + 280) == paper; }));
  EXPECT_NE(FramePixel(402 + 60, 280 + 100), popBody);
  // The first day's drop-down, by the arrow head on its button (the window's only one).
  std::vector<std::pair<int, int>> arrows;
  ASSERT_TRUE(RunUntil([&] { return !(arrows = e2e::DownArrowIconsIn(Frame(), 290, 110, 800, 600)).empty(); }, 20))
      << "the drop-down's arrow";
  Click(arrows[0].first, arrows[0].second);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(402 + 60, 280 + 100) == popBody; }));
  ASSERT_NO_FATAL_FAILURE(ClickStallWord("20:00°21:30"));  // the fourth row
  ASSERT_NO_FATAL_FAILURE(ClickStallCaption("确定"));
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(10, 0x94).empty(); }));
  EXPECT_EQ(SeenStall(10, 0x94)[0].substr(0, 3), std::string("\x94\x0A\x04", 3));
}

TEST_F(E2eStallTest, ThePeakRankingListsThePositions) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  server_->Push(181, std::string(1, '\x22') + StallLe32(7) + StallLe32(900) + StallLe32(8) + StallLe32(800));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(105 + 560, 65 + 380) == sampledata::kBidListColour; }));
  // Positions 1 and 2 at y 132 and 162 ("无" for organisations the list does not know); no third.
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(105 + 80, 65 + 132, 16, 16, 0xFFFF); }));
  EXPECT_TRUE(AnyPixel(105 + 80, 65 + 162, 16, 16, 0xFFFF));
  EXPECT_FALSE(AnyPixel(105 + 80, 65 + 192, 16, 16, 0xFFFF));
}

TEST_F(E2eStallTest, TheBaseTotalsOpenTheDonationWindowAndItsCloseBoxShutsIt) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // Wood 1234, stone 5, steel 0, charcoal 7: the window (130, 40) heads its table in cyan and ends the wood
  // total at x 206 in white.
  server_->Push(180, std::string(1, '\x04') + StallLe32(1234) + StallLe32(5) + StallLe32(0) + StallLe32(7));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(130 + 100, 40 + 45, 160, 16, 0x07FF); }));
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(130 + 206 - 32, 40 + 90, 32, 16, 0xFFFF); }));
  EXPECT_FALSE(AnyPixel(130 + 206 - 64, 40 + 90, 28, 16, 0xFFFF));  // four digits only
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the window's close box, by its cross";
  Click(x, y);
  EXPECT_TRUE(RunUntil([&] { return !AnyPixel(130 + 100, 40 + 45, 160, 16, 0x07FF); }));
}

}  // namespace
