// The war mode over real TCP on the sample data (accounts beginning "war"): the seat list, a rival's hero
// choice and the battle start the server sends on entry put the client into a war battle (fight kind 19) on
// the local battle scene, with the own hero and the rival's as combatants on their cells; what a player
// does is found on the screen (the heroes by their figures' colours, the chat field beside its channel).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "e2e_text_probe.h"
#include "sampledata_warmode.h"
#include "testsupport/fight_archive_builder.h"

namespace {

class E2eWarModeTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }

  // The box of the pixels of a colour in the battle above the HUD (false when none shows).
  bool WarColourBox(uint16_t colour, int& left, int& top, int& right, int& bottom) const {
    left = 800, top = 600, right = -1, bottom = -1;
    for (int y = 0; y < 444; ++y)
      for (int x = 0; x < 800; ++x)
        if (FramePixel(x, y) == colour) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return right >= 0;
  }
  bool WarFigureShown(uint16_t colour) const {
    int l = 0, t = 0, r = 0, b = 0;
    return WarColourBox(colour, l, t, r, b) && r - l >= 20 && b - t >= 40;
  }
  // The level-up's light over the own hero: it is added onto the battle (the light's full red and strong green
  // over whatever lies below), so it shows as a long upright line of such light near the hero's figure, which
  // no text or figure of the battle draws.
  bool WarLightColumnShown() const {
    int l = 0, t = 0, r = 0, b = 0;
    if (!WarColourBox(sampledata::kWarOwnHeroColour, l, t, r, b)) return false;
    for (int x = std::max(0, l - 60); x < std::min(800, r + 60); ++x) {
      int lit = 0;
      for (int y = std::max(0, t - 260); y <= std::min(443, b); ++y) {
        const uint16_t p = FramePixel(x, y);
        lit += (p >> 11) == 31 && ((p >> 5) & 63) >= 51;
      }
      if (lit >= 60) return true;
    }
    return false;
  }
  // The HUD's chat field: the light inset on the row of the channel button that names the channel, right of it
  // (its drawn run from left to right, on row y).
  bool WarChatField(int& left, int& right, int& y) const {
    int cx = 0, cy = 0;
    if (!e2e::ScreenText::Find(Frame(), "千里传音", 0xFFE0, cx, cy) && !e2e::ScreenText::Find(Frame(), "千里传音", 0xFFFF, cx, cy))
      return false;
    left = -1, right = -1, y = cy + 8;
    for (int x = cx + 64; x < 800 && right < 0; ++x) {
      const bool inset = FramePixel(x, y) == sampledata::kWarChatFieldColour;
      if (inset && left < 0) left = x;
      if (!inset && left >= 0) right = x;
    }
    if (left >= 0 && right < 0) right = 800;
    return left >= 0;
  }
  // A hit number over the battle: the digits as the battle's number strip draws them, each strip cell 15 px
  // wide with its digit's 6 x 10 glyph box all in one colour, found inside the rectangle.
  bool HitNumberShown(const std::string& digits, int left, int top, int right, int bottom) const {
    const int width = 15 * static_cast<int>(digits.size());
    auto fits = [&](int x0, int y0) {
      const uint16_t ink = FramePixel(x0 + 4 + 15 * 0, y0 + 2);
      for (size_t i = 0; i < digits.size(); ++i)
        for (int py = 2; py < 12; ++py)
          for (int px = 4; px < 10; ++px) {
            const bool want = testkit::NumberStripInk(digits[i] - '0' + 2, px, py);
            if ((FramePixel(x0 + 15 * static_cast<int>(i) + px, y0 + py) == ink) != want) return false;
          }
      return true;
    };
    if (!testkit::NumberStripInk(digits[0] - '0' + 2, 4, 2)) return false;  // the test reads the ink there
    for (int y = std::max(0, top); y + 15 <= std::min(bottom, 444); ++y)
      for (int x = std::max(0, left); x + width <= std::min(right, 800); ++x)
        if (fits(x, y)) return true;
    return false;
  }
  // The player's orders the server got (kind 0xD1 with the sub-code).
  int OrdersSeen(char sub) const {
    int n = 0;
    for (const auto& m : server_->Seen()) n += m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0xD1 && m[1] == sub;
    return n;
  }
  // The battle grid's reach mark (the cells an armed attack can hit) as the sample fight pictures draw it.
  static uint16_t WarReachColour() { return WarMarkColour(7); }
  // The move command's mark (the cells the own hero may walk to).
  static uint16_t WarMoveColour() { return WarMarkColour(4); }
  static uint16_t WarMarkColour(int column) {
    const auto& layouts = testkit::FightElementLayouts();
    for (size_t e = 0; e < layouts.size(); ++e)
      if (std::string_view(layouts[e].name) == "Chip2") return testkit::FightElementColour(static_cast<int>(e), column);
    return 0;
  }
};

// The sample panel the war shop draws ("psn001"): its frame and body colours.
constexpr uint16_t kWarShopFrame = 0x9CD3, kWarShopBody = 0x4228;

// war1 as ACCOUNTS.md plays it: the battle on the first battlefield shows both heroes standing on its ground,
// key A marks the cells the attack reaches around the own hero, and the notice strip tells that 敌手 chose
// his hero.
TEST_F(E2eWarModeTest, TheBattleShowsBothHeroesAndKeyAMarksTheAttacksReach) {
  ASSERT_TRUE(EnterGame("war1"));
  e2e::StripNoticeWatch choice("敌手 选择了  扫地僧", e2e::kAnyStripColour);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; })) << "the war HUD";
  EXPECT_TRUE(RunUntil([&] { return FramePixel(100, 548) == sampledata::kWarLifeBarColour; })) << "the full life bar";
  ASSERT_TRUE(RunUntil([&] {
    return WarFigureShown(sampledata::kWarOwnHeroColour) && WarFigureShown(sampledata::kWarRivalHeroColour);
  })) << "both heroes on the battlefield";
  // Nothing is marked until the attack is armed; then the cells around the own hero's feet are.
  const uint16_t reach = WarReachColour();
  ASSERT_NE(reach, 0);
  int l = 0, t = 0, r = 0, b = 0;
  EXPECT_FALSE(WarColourBox(reach, l, t, r, b));
  Key(plat::Key::A);
  ASSERT_TRUE(RunUntil([&] { return WarColourBox(reach, l, t, r, b); }, 100)) << "key A shows the attack's reach";
  int fl = 0, ft = 0, fr = 0, fb = 0;
  ASSERT_TRUE(WarColourBox(sampledata::kWarOwnHeroColour, fl, ft, fr, fb));
  const int footX = (fl + fr) / 2;
  EXPECT_TRUE(l < footX && footX < r && t < fb && fb < b) << "the marked cells lie around the own hero";
  EXPECT_TRUE(RunUntil([&] { return choice.Seen(Frame()); })) << "the rival's hero choice on the notice strip";
}

// The HUD's command buttons carry their words: the one that says 攻击, clicked, arms the attack as key A does,
// and the ready skills show their numbered icons inside their rims.
TEST_F(E2eWarModeTest, TheHudsAttackButtonFoundByItsWordArmsTheAttack) {
  ASSERT_TRUE(EnterGame("war3"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; }));
  for (const char32_t* word : {U"移动", U"停止", U"能力"}) {
    e2e::PictureCaption::Box other;
    EXPECT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), word, 0, 444, 800, 600, other); }, 50))
        << "a command button's word";
  }
  const uint16_t reach = WarReachColour();
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_FALSE(WarColourBox(reach, l, t, r, b));
  e2e::PictureCaption::Box attack;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"攻击", 0, 444, 800, 600, attack); }, 50))
      << "the attack button by its word";
  Click(attack.CentreX(), attack.CentreY());
  EXPECT_TRUE(RunUntil([&] { return WarColourBox(reach, l, t, r, b); }, 100)) << "the click shows the attack's reach";
  // Under the commands, each learned skill's icon shows inside its ready rim.
  int icons = 0, rims = 0;
  for (int x = attack.CentreX() - 20; x < 800; ++x) {
    icons += FramePixel(x, attack.CentreY() + 48) == sampledata::kWarSkillColour ? 1 : 0;
    rims += FramePixel(x, attack.CentreY() + 48) == sampledata::kWarReadyFrameColour ? 1 : 0;
  }
  EXPECT_GT(icons, 4 * 10) << "the four skills' icons";
  EXPECT_GE(rims, 4 * 2) << "their ready rims";
}

TEST_F(E2eWarModeTest, TheHudChatLineSpeaksOnTheAllChannel) {
  ASSERT_TRUE(EnterGame("war2"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; }));
  // The chat field lies right of the channel button that names the channel (a line goes out at most every
  // 2 s): a click on it, the line typed and Return.
  Wait(110);
  int field = 0, fieldEnd = 0, fieldY = 0;
  ASSERT_TRUE(WarChatField(field, fieldEnd, fieldY)) << "the chat field beside the channel button";
  Click((field + fieldEnd) / 2, fieldY);
  Type("hi");
  Key(plat::Key::Return);
  EXPECT_TRUE(RunUntil([&] {
    for (const auto& m : server_->Seen())
      if (m.size() >= 4 && m[1] == '\x01' && m.compare(m.size() - 2, 2, "hi") == 0) return true;
    return false;
  }));
}

// The HUD's chat line keeps the keys while the player types in it: a line with the war keys' letters is typed
// there whole and arms nothing. Once Return has sent it, the line gives the keys back: A arms the attack and
// types nothing.
TEST_F(E2eWarModeTest, AfterAChatLineKeyAArmsTheAttackAndTypesNothing) {
  ASSERT_TRUE(EnterGame("war1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; }));
  Wait(110);  // a line goes out at most every 2 s
  int field = 0, fieldEnd = 0, fieldY = 0;
  ASSERT_TRUE(WarChatField(field, fieldEnd, fieldY)) << "the chat field beside the channel button";
  const auto inField = [&](const char* text) {
    int x = 0, y = 0;
    return e2e::ScreenText::FindAnyColourIn(Frame(), text, field, fieldY - 12, fieldEnd, fieldY + 12, x, y);
  };
  const uint16_t reach = WarReachColour();
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_FALSE(WarColourBox(reach, l, t, r, b));
  Click((field + fieldEnd) / 2, fieldY);
  Type("gaw");
  EXPECT_TRUE(RunUntil([&] { return inField("gaw"); }, 20)) << "the line as typed";
  Ticks(10);
  EXPECT_FALSE(WarColourBox(reach, l, t, r, b)) << "the typed a armed the attack";
  Key(plat::Key::Return);
  EXPECT_TRUE(RunUntil([&] {
    for (const auto& m : server_->Seen())
      if (m.size() >= 5 && m[1] == '\x01' && m.compare(m.size() - 3, 3, "gaw") == 0) return true;
    return false;
  })) << "the line goes out";
  EXPECT_TRUE(RunUntil([&] { return !inField("gaw"); }, 20)) << "the sent line leaves the field";
  Key(plat::Key::A);
  EXPECT_TRUE(RunUntil([&] { return WarColourBox(reach, l, t, r, b); }, 100)) << "key A shows the attack's reach";
  EXPECT_FALSE(inField("a")) << "A typed into the chat line";
}

TEST_F(E2eWarModeTest, TheShopCellOpensTheShopAndAGoodsClickBuys) {
  ASSERT_TRUE(EnterGame("warshop1"));
  // The shop's panel ("psn001": its frame, then its body) stands at (277, 24).
  EXPECT_NE(FramePixel(277, 24), kWarShopFrame);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(277, 24) == kWarShopFrame && FramePixel(277 + 20, 24 + 20) == kWarShopBody; }))
      << "the shop at its place";
  Wait(10);
  {
    // The panel is whole: its body's lowest row runs across the panel over its lower frame, no narrower block of
    // it hanging lower.
    int lowest = -1;
    for (int y = 24; y < 444; ++y)
      for (int x = 277; x < 700; ++x)
        if (FramePixel(x, y) == kWarShopBody) lowest = y;
    ASSERT_GT(lowest, 24);
    int span = 0;
    for (int x = 277; x < 700; ++x) span += FramePixel(x, lowest) == kWarShopBody ? 1 : 0;
    EXPECT_GE(span, 300) << "a block of the panel hangs below it at row " << lowest;
  }
  // The first goods by its icon: the first of the shop's goods icons in reading order (the table's first goods).
  const std::vector<std::pair<int, int>> goods =
      e2e::PlayIconsIn(Frame(), sampledata::kWarGoodsIconColour, 0, 0, 800, 444);
  ASSERT_FALSE(goods.empty()) << "the goods' icons in the shop";
  EXPECT_EQ(goods.size(), 1u) << "no other goods looks like the first";
  Click(goods.front().first, goods.front().second);
  const uint16_t code = sampledata::kWarGoodsItem;
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xD1\x03", 2) + static_cast<char>(code & 0xFF) + static_cast<char>(code >> 8)); }));
  // The server puts it into the own item slots: its icon shows in the shop's bag below the goods.
  const int goodsBottom = std::max_element(goods.begin(), goods.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                          })->second;
  MoveTo(10, 300);  // the pointer off the goods: no tooltip over the bag
  EXPECT_TRUE(RunUntil([&] {
    return !e2e::PlayIconsIn(Frame(), sampledata::kWarGoodsIconColour, 277, goodsBottom + 30, 660, 444).empty();
  }, 100)) << "the bought goods in the bag";
}

// warshop1: the pointer resting on the shop's long sword brings its tooltip, which names a new sword's state
// (状况：极佳), not a worn one's.
TEST_F(E2eWarModeTest, TheShopsTooltipCallsANewSwordNew) {
  ASSERT_TRUE(EnterGame("warshop1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(277, 24) == kWarShopFrame && FramePixel(277 + 20, 24 + 20) == kWarShopBody; }))
      << "the shop at its place";
  Wait(10);
  e2e::PictureCaption::Box sword;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"长剑", 277, 24, 660, 300, sword); }, 50))
      << "the long sword among the goods";
  MoveTo(sword.CentreX(), sword.CentreY());
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "重量", x, y); }, 100)) << "the tooltip";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "状况：极佳", x, y)) << "a new sword";
  EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "状况：快坏了", x, y));
}

// While the war shop stands over the battle the chat line and the battle's keys are still the player's, played at
// a person's pace: a click on the chat field gives it the keys (the typed line shows, Return sends it), and once
// the line is sent key A arms the attack (its reach shows once the arrow keys scroll it out from under the shop).
TEST_F(E2eWarModeTest, WhileTheShopIsOpenTheChatLineTakesItsKeysAndKeyAArmsTheAttack) {
  ASSERT_TRUE(EnterGame("warshop1"));
  const auto shopShown = [&] { return FramePixel(277, 24) == kWarShopFrame && FramePixel(277 + 20, 24 + 20) == kWarShopBody; };
  ASSERT_TRUE(RunUntil(shopShown)) << "the shop";
  PlayAtPersonsPace();
  Wait(110);  // a line goes out at most every 2 s
  int field = 0, fieldEnd = 0, fieldY = 0;
  ASSERT_TRUE(WarChatField(field, fieldEnd, fieldY)) << "the chat field beside the channel button";
  const auto inField = [&](const char* text) {
    int x = 0, y = 0;
    return e2e::ScreenText::FindAnyColourIn(Frame(), text, field, fieldY - 12, fieldEnd, fieldY + 12, x, y);
  };
  Click((field + fieldEnd) / 2, fieldY);
  Type("gaw");
  EXPECT_TRUE(RunUntil([&] { return inField("gaw"); }, 20)) << "the typed line shows in the chat field";
  Key(plat::Key::Return);
  EXPECT_TRUE(RunUntil([&] {
    for (const auto& m : server_->Seen())
      if (m.size() >= 5 && m[1] == '\x01' && m.compare(m.size() - 3, 3, "gaw") == 0) return true;
    return false;
  })) << "Return sends the line";
  const uint16_t reach = WarReachColour();
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_FALSE(WarColourBox(reach, l, t, r, b));
  Key(plat::Key::A);
  EXPECT_TRUE(shopShown()) << "the shop stays open";
  // The shop stands over the hero and the cells the attack reaches: the right arrow, held, scrolls the battle
  // until they come out left of it.
  KeyEvent(plat::InputType::KeyDown, plat::Key::Right);
  const bool seen = RunUntil([&] { return WarColourBox(reach, l, t, r, b) && l < 277; }, 300);
  KeyEvent(plat::InputType::KeyUp, plat::Key::Right);
  Ticks(2);
  EXPECT_TRUE(seen) << "key A armed the attack";
}

// The battle's minimap stands in the top right corner over the place of the 月卡 money button: a click on the
// minimap's upper left part belongs to the minimap, and the month-card window stays shut.
TEST_F(E2eWarModeTest, AClickOnTheMinimapOpensNothingUnderIt) {
  ASSERT_TRUE(EnterGame("war1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; })) << "the war HUD";
  // The minimap's frame: the box of its body colour in the top right corner.
  constexpr uint16_t kMinimapFrame = 0x2104;
  int l = 800, t = 150, r = -1, b = -1;
  for (int y = 0; y < 150; ++y)
    for (int x = 560; x < 800; ++x)
      if (FramePixel(x, y) == kMinimapFrame) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
  ASSERT_GT(r - l, 40) << "the minimap in the top right corner";
  Click(l + 8, t + 20);
  Ticks(25);
  int x = 0, y = 0;
  EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "请输入储值卡卡号", x, y)) << "the month-card window";
  EXPECT_EQ(FramePixel(230, 460), sampledata::kWarHudColour) << "the battle goes on";
}

TEST_F(E2eWarModeTest, ALevelUpAndTheRivalsSkillsPlayTheirEffects) {
  ASSERT_TRUE(EnterGame("warx1"));
  // The rival's hit, the own level-up and the rival's skills arrive in the running battle: the level-up's
  // rising light plays over the battle, and so does the one-shot animation's spreading ring; both end, the
  // snow keeps falling all over the battle, and the battle goes on: its HUD and full life bar stay.
  bool risen = false, spread = false;
  ASSERT_TRUE(RunUntil([&] {
    risen = risen || WarLightColumnShown();
    spread = spread || AnyPixel(0, 0, 640, 440, sampledata::kWarBlastColour);
    return risen && spread && FramePixel(230, 460) == sampledata::kWarHudColour;
  })) << "the level-up " << risen << ", the one-shot animation " << spread;
  Ticks(200);
  EXPECT_FALSE(WarLightColumnShown()) << "the level-up plays once";
  EXPECT_FALSE(AnyPixel(0, 0, 640, 440, sampledata::kWarBlastColour)) << "the one-shot animation plays once";
  // The snow: white flakes in nearly every part of the battle (a 10 x 4 grid of 80 x 110 cells), where its
  // texts and figures touch only a few.
  int snowy = 0;
  for (int cell = 0; cell < 40; ++cell) snowy += AnyPixel(80 * (cell % 10), 110 * (cell / 10), 80, 110, 0xFFFF);
  EXPECT_GE(snowy, 30) << "the snow";
  EXPECT_EQ(FramePixel(230, 460), sampledata::kWarHudColour);
  EXPECT_EQ(FramePixel(100, 548), sampledata::kWarLifeBarColour);
}


// war1 played to its end by what a player sees: the HUD shows the own hero's values; 移动 and a click on the
// marked cell beside the rival walk the own hero there, and he stays drawn in every frame of the walk; key A
// arms the attack and a click on the rival's body (his head, which stands over the cells behind him) strikes:
// the server plays the blow, the rival's loss shows as a number over him and the blows go on by themselves
// until he falls; the news of the won battle shows on the message pane and the server then sends the
// character back to the town.
TEST_F(E2eWarModeTest, ThePlayerWalksUpToTheRivalAndStrikesHimDown) {
  ASSERT_TRUE(EnterGame("war1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; })) << "the war HUD";
  ASSERT_TRUE(RunUntil([&] {
    return WarFigureShown(sampledata::kWarOwnHeroColour) && WarFigureShown(sampledata::kWarRivalHeroColour);
  })) << "both heroes";
  // The HUD's values: the damage and the armour under their labels, and right of them the column of the three
  // attributes, each value read whole under its label and clear of the next one.
  int lx = 0, ly = 0, vx = 0, vy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "伤害:", 0xFFE0, lx, ly); }, 100)) << "伤害:";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "280~320", lx - 20, ly + 8, lx + 120, ly + 40, vx, vy))
      << "the damage under its label";
  EXPECT_FALSE(e2e::ScreenText::FindAnyColourIn(Frame(), "0~0", 0, 444, 800, 600, vx, vy));
  int ax = 0, ay = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "装甲:", 0xFFE0, ax, ay)) << "装甲:";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "6", ax - 4, ay + 8, ax + 30, ay + 40, vx, vy))
      << "the armour under its label";
  const std::pair<const char*, const char*> attributes[3] = {{"力量:", "24"}, {"灵活:", "18"}, {"智慧:", "15"}};
  int below = 600;
  for (int a = 2; a >= 0; --a) {
    const auto& [label, value] = attributes[a];
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), label, 0xFFE0, x, y)) << label;
    EXPECT_GT(x, lx + 100) << label << " right of the damage";
    EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), value, x - 4, y + 15, x + 40, below, vx, vy))
        << label << "'s value under it";
    EXPECT_GE(below - (vy + 15), 1) << label << "'s value ends a row above the next label";
    below = y;
  }

  // 移动, then the marked cell beside the rival: one column left of his (48 px left and 16 up of the middle of
  // his cell, whose diamond holds his feet).
  const uint16_t walkable = WarMoveColour(), mark = WarReachColour();
  e2e::PictureCaption::Box move;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"移动", 0, 444, 800, 600, move); }, 50));
  Click(move.CentreX(), move.CentreY());
  MoveTo(100, 520);  // on the HUD, off the battle's scrolling edges
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_TRUE(RunUntil([&] { return WarColourBox(walkable, l, t, r, b); }, 100)) << "the move marks";
  e2e::NpcColourBox rival;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kWarRivalHeroColour, rival, 0, 0, 800, 444));
  const int besideX = (rival.left + rival.right) / 2 - 48, besideY = rival.bottom - 12 - 16;
  ASSERT_EQ(FramePixel(besideX, besideY), walkable) << "the cell beside the rival is marked";
  Click(besideX, besideY);
  ASSERT_TRUE(RunUntil([&] { return OrdersSeen('\x09') > 0; }, 100)) << "the walk order";
  // The walk: the own hero shows in every frame until he stands still beside the rival.
  int shownFrames = 0, frames = 0;
  for (; frames < 150 && OrdersSeen('\x0C') < 2; ++frames) {
    Tick();
    shownFrames += WarFigureShown(sampledata::kWarOwnHeroColour);
  }
  EXPECT_EQ(shownFrames, frames) << "the own hero in every frame of the walk";
  ASSERT_GE(OrdersSeen('\x0C'), 2) << "the walk's end";
  e2e::NpcColourBox own;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::NpcColourBoxOf(Frame(), sampledata::kWarOwnHeroColour, own, 0, 0, 800, 444) &&
           e2e::NpcColourBoxOf(Frame(), sampledata::kWarRivalHeroColour, rival, 0, 0, 800, 444);
  }));
  EXPECT_NEAR(rival.left - own.left, 48, 4) << "beside the rival";

  // Key A marks the cells the attack reaches, the rival's among them; a click on the middle of his body (which
  // stands over the cells behind him) strikes him.
  Key(plat::Key::A);
  ASSERT_TRUE(RunUntil([&] { return FramePixel((rival.left + rival.right) / 2, rival.bottom + 2) == mark; }, 100))
      << "the attack's reach under the rival";
  Click((rival.left + rival.right) / 2, (rival.top + rival.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return OrdersSeen('\x0A') > 0; }, 100)) << "the blow";
  bool numbered = false;
  frames = shownFrames = 0;
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    shownFrames += WarFigureShown(sampledata::kWarOwnHeroColour);
    numbered = numbered || HitNumberShown("300", rival.left - 60, rival.top - 120, rival.right + 60, rival.bottom);
    return numbered;
  }, 200)) << "the rival's loss over him";
  EXPECT_EQ(shownFrames, frames) << "the own hero in every frame of the blow";
  // The blows go on until the rival falls: his figure goes, the own hero stands, and the won battle's news
  // shows on the message pane.
  ASSERT_TRUE(RunUntil([&] { return !WarFigureShown(sampledata::kWarRivalHeroColour); }, 1500)) << "the rival falls";
  EXPECT_GE(OrdersSeen('\x0A'), 3);
  EXPECT_TRUE(WarFigureShown(sampledata::kWarOwnHeroColour));
  EXPECT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "系统讯息: 战役胜利！", 0x07FF); }, 100))
      << "the outcome on the message pane";
  // The server then sends the character back to the town: the war HUD goes.
  EXPECT_TRUE(RunUntil([&] { return FramePixel(230, 460) != sampledata::kWarHudColour; }, 500)) << "back in the town";
}

// warshop1 played by a person's hand (e2e_person_hand.h: a hand's speed, 0.2 to 0.4 s to act on what shows, a few
// pixels of aim error): the war shop opens over the battle; the goods are bought by their icon and the shop is
// closed by its close box, found by its cross; the rest is the battle as a player fights or lets it go.
class E2eWarShopHandTest : public e2e::PersonHandTest<E2eWarModeTest> {
 protected:
  bool ShopShown() const { return FramePixel(277, 24) == kWarShopFrame && FramePixel(277 + 20, 24 + 20) == kWarShopBody; }
  // Enters, buys the shop's first goods (its icon, the first in reading order) and closes the shop: the bought
  // goods show in the shop's bag first, and once the shop is gone both heroes stand in the open battle.
  void BuyAndCloseTheShop(uint32_t seed) {
    ASSERT_TRUE(EnterGame("warshop1"));
    UsePersonHand(seed);
    PlayAtPersonsPace();  // keys and typed text at a person's pace too
    ASSERT_TRUE(RunUntil([&] { return ShopShown(); })) << "the shop over the battle";
    Hand().React();
    const std::vector<std::pair<int, int>> goods = e2e::PlayIconsIn(Frame(), sampledata::kWarGoodsIconColour, 0, 0, 800, 444);
    ASSERT_FALSE(goods.empty()) << "the goods' icons in the shop";
    Click(goods.front().first, goods.front().second);
    const uint16_t code = sampledata::kWarGoodsItem;
    ASSERT_TRUE(RunUntil([&] {
      return ServerSaw(std::string("\xD1\x03", 2) + static_cast<char>(code & 0xFF) + static_cast<char>(code >> 8));
    }, 100)) << "the purchase";
    MoveTo(100, 520);  // off the goods straight onto the HUD
    ASSERT_TRUE(RunUntil([&] {
      return !e2e::PlayIconsIn(Frame(), sampledata::kWarGoodsIconColour, 277, goods.front().second + 30, 660, 444).empty();
    }, 100)) << "the bought goods in the bag";
    Hand().React();
    int tx = 0, ty = 0;
    EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "重量", tx, ty)) << "the goods' tooltip left up over the shop";
    int cx = 0, cy = 0;
    ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), 277, 24, 700, 200, cx, cy)) << "the shop's close box, by its cross";
    Click(cx, cy);
    MoveTo(100, 520);
    ASSERT_TRUE(RunUntil([&] { return !ShopShown(); }, 50)) << "the close box closes the shop";
    ASSERT_TRUE(RunUntil([&] {
      return WarFigureShown(sampledata::kWarOwnHeroColour) && WarFigureShown(sampledata::kWarRivalHeroColour);
    }, 50)) << "both heroes in the open battle";
  }
};

// The win: 移动, the marked cell beside 敌手, key A and a click on his body; the blows go on until he falls, the won
// battle's news stands on the message pane, and the server then sends the character to the town.
TEST_F(E2eWarShopHandTest, APersonBuysClosesTheShopAndStrikesTheRivalDown) {
  ASSERT_NO_FATAL_FAILURE(BuyAndCloseTheShop(3));
  Hand().React();
  const uint16_t walkable = WarMoveColour(), mark = WarReachColour();
  e2e::PictureCaption::Box move;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"移动", 0, 444, 800, 600, move); }, 50));
  Click(move.CentreX(), move.CentreY());
  MoveTo(100, 520);
  int l = 0, t = 0, r = 0, b = 0;
  ASSERT_TRUE(RunUntil([&] { return WarColourBox(walkable, l, t, r, b); }, 100)) << "the move marks";
  Hand().React();
  e2e::NpcColourBox rival;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kWarRivalHeroColour, rival, 0, 0, 800, 444));
  // The cell left of his: the marked diamond one column left of the one his feet stand on.
  const int besideX = (rival.left + rival.right) / 2 - 48, besideY = rival.bottom - 12 - 16;
  ASSERT_EQ(FramePixel(besideX, besideY), walkable) << "the cell beside the rival is marked";
  Click(besideX, besideY);
  ASSERT_TRUE(RunUntil([&] { return OrdersSeen('\x0C') >= 2; }, 300)) << "the walk to his side";
  e2e::NpcColourBox own;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::NpcColourBoxOf(Frame(), sampledata::kWarOwnHeroColour, own, 0, 0, 800, 444) &&
           e2e::NpcColourBoxOf(Frame(), sampledata::kWarRivalHeroColour, rival, 0, 0, 800, 444) &&
           std::abs(rival.left - own.left - 48) <= 4;
  }, 100)) << "beside the rival";
  Hand().React();
  Key(plat::Key::A);
  ASSERT_TRUE(RunUntil([&] { return FramePixel((rival.left + rival.right) / 2, rival.bottom + 2) == mark; }, 100))
      << "the attack's reach under the rival";
  Hand().React();
  Click((rival.left + rival.right) / 2, (rival.top + rival.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return OrdersSeen('\x0A') > 0; }, 100)) << "the blow";
  bool numbered = false;
  ASSERT_TRUE(RunUntil([&] {
    numbered = numbered || HitNumberShown("300", rival.left - 60, rival.top - 120, rival.right + 60, rival.bottom);
    return !WarFigureShown(sampledata::kWarRivalHeroColour);
  }, 1500)) << "the rival falls";
  EXPECT_TRUE(numbered) << "the rival's loss over him";
  EXPECT_GE(OrdersSeen('\x0A'), 3);
  EXPECT_TRUE(WarFigureShown(sampledata::kWarOwnHeroColour)) << "the own hero stands";
  EXPECT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "系统讯息: 战役胜利！", 0x07FF); }, 100))
      << "the won battle on the message pane";
  EXPECT_FALSE(e2e::ChatPaneShows(Frame(), "战役失败", 0x07FF)) << "the won battle told lost";
  // The news stands while the player reads it; then the server sends him to the town.
  Hand().React();
  EXPECT_TRUE(e2e::ChatPaneShows(Frame(), "系统讯息: 战役胜利！", 0x07FF)) << "the news while it stands";
  EXPECT_TRUE(RunUntil([&] { return FramePixel(230, 460) != sampledata::kWarHudColour; }, 500)) << "back in the town";
}

// The loss: the player lingers (he says a word on the chat line and waits); 敌手 takes the fight to him, the own
// hero falls, the lost battle's news stands on the message pane and the server sends the character to the town.
// No blow of his went out.
TEST_F(E2eWarShopHandTest, APersonWhoLingersIsStruckDownAndLosesTheBattle) {
  ASSERT_NO_FATAL_FAILURE(BuyAndCloseTheShop(5));
  Hand().React();
  int field = 0, fieldEnd = 0, fieldY = 0;
  ASSERT_TRUE(WarChatField(field, fieldEnd, fieldY)) << "the chat field beside the channel button";
  Click((field + fieldEnd) / 2, fieldY);
  Type("hi");
  Key(plat::Key::Return);
  MoveTo(100, 520);
  ASSERT_TRUE(RunUntil([&] { return !WarFigureShown(sampledata::kWarOwnHeroColour); }, 3000)) << "the own hero falls";
  EXPECT_TRUE(WarFigureShown(sampledata::kWarRivalHeroColour)) << "the rival stands";
  EXPECT_EQ(OrdersSeen('\x0A'), 0) << "a blow went out";
  EXPECT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "系统讯息: 战役失败！", 0x07FF); }, 100))
      << "the lost battle on the message pane";
  EXPECT_FALSE(e2e::ChatPaneShows(Frame(), "战役胜利", 0x07FF)) << "the lost battle told won";
  Hand().React();
  EXPECT_TRUE(e2e::ChatPaneShows(Frame(), "系统讯息: 战役失败！", 0x07FF)) << "the news while it stands";
  EXPECT_TRUE(RunUntil([&] { return FramePixel(230, 460) != sampledata::kWarHudColour; }, 500)) << "back in the town";
}

}  // namespace
