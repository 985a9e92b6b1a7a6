// The login road's windows on the sample data as a newcomer meets them. The birthplace map says to click one
// of its rings; the new character window ("newrole1") shows the chosen portrait and the figure preview; the
// female button and the portrait's next arrow, found by their faces, change what they show; the birth month's
// drop-down shows its numbers on its own paper. The real-name
// window ("realname1") stands whole over the login window: no part of it lets the login window show through,
// and its title and labels read. The password set-up ("setpwd1") states its rules, whose last words name the
// button that is drawn, and that button confirms. A login that gets no answer ("silent1") shows the hourglass
// pointer while it waits, and the arrow again with the time-out's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e_faced_picture.h"
#include "e2e_npc_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata_buttons.h"
#include "sampledata_newrole.h"
#include "testserver.h"

namespace {

class E2ePlayLoginRoadTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The portrait of the value shows whole: its backdrop spans the picture inside its frame, from the top down
  // past the head to the shoulders.
  bool LrPortraitShown(int value, e2e::NpcColourBox& box) const {
    return e2e::NpcColourBoxOf(Frame(), sampledata::NewRolePortraitBackdrop(value), box) &&
           box.right - box.left + 1 == sampledata::kNewRolePortraitWidth - 4 &&
           box.bottom - box.top + 1 >= sampledata::kNewRolePortraitHeight / 2;
  }
  bool LrPortraitShown(int value) const {
    e2e::NpcColourBox box;
    return LrPortraitShown(value, box);
  }
  // The preview figure in its robe: a patch of the robe's colour as tall as a robe.
  bool LrFigureShown(int figure) const {
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), sampledata::NewRoleRobeColour(figure)))
      if (b.bottom - b.top >= 25) return true;
    return false;
  }
  // The birthplace map's four rings, once they show.
  void LrRings(std::vector<e2e::NpcColourBox>& rings) {
    ASSERT_TRUE(RunUntil([&] { return (rings = e2e::NpcFigureBoxesOf(Frame(), sampledata::kBirthplaceMarkColour)).size() == 4; }))
        << "the four birthplaces";
  }
  void LrClickCaption(const char32_t* caption, int left, int top, int right, int bottom) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), caption, left, top, right, bottom, box); }, 50));
    Click(box.CentreX(), box.CentreY());
  }
};

TEST_F(E2ePlayLoginRoadTest, TheNewCharacterWindowShowsThePortraitAndTheFigureItsButtonsChoose) {
  LogIn("newrole1");
  // The birthplace map: a click inside a ring chooses that birthplace and opens the creation page.
  std::vector<e2e::NpcColourBox> rings;
  ASSERT_NO_FATAL_FAILURE(LrRings(rings));
  e2e::PictureCaption::Box words;
  EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"请点选一个圆圈作为出生地", 0, 0, 800, 600, words))
      << "the map says what to do";
  int x = 0, y = 0;
  e2e::NpcFigureMiddle(rings.front(), x, y);
  Click(x, y);
  MoveTo(5, 595);
  e2e::NpcColourBox portrait;
  ASSERT_TRUE(RunUntil([&] { return LrPortraitShown(1, portrait); }, 100)) << "the first man's portrait";
  EXPECT_TRUE(RunUntil([&] { return LrFigureShown(1); }, 100)) << "the first man's figure";
  // The female button: the first woman's portrait and figure take their places.
  LrClickCaption(U"女", 0, 0, 800, 600);
  MoveTo(5, 595);
  ASSERT_TRUE(RunUntil([&] { return LrPortraitShown(128); }, 50)) << "the first woman's portrait";
  EXPECT_FALSE(LrPortraitShown(1));
  EXPECT_TRUE(RunUntil([&] { return LrFigureShown(128); }, 100)) << "the first woman's figure";
  EXPECT_FALSE(LrFigureShown(1));
  // The portrait's next arrow, under the portrait: the second woman's portrait.
  LrClickCaption(U">", portrait.left - 10, portrait.bottom, portrait.right + 40, portrait.bottom + 40);
  MoveTo(5, 595);
  EXPECT_TRUE(RunUntil([&] { return LrPortraitShown(129); }, 50)) << "the second woman's portrait";
}

// The birth month's drop-down (its button left of 月) opens on paper of its own: its twelve numbers stand in one
// column, 18 pixels apart, each readable, on one colour that hides the attribute labels under it; a click on a
// number makes it the month beside 生日.
TEST_F(E2ePlayLoginRoadTest, TheBirthMonthDropDownShowsItsNumbersOnItsOwnPaper) {
  LogIn("newrole1");
  std::vector<e2e::NpcColourBox> rings;
  ASSERT_NO_FATAL_FAILURE(LrRings(rings));
  int x = 0, y = 0;
  e2e::NpcFigureMiddle(rings.front(), x, y);
  Click(x, y);
  MoveTo(5, 595);
  ASSERT_TRUE(RunUntil([&] { return LrPortraitShown(1); }, 100)) << "the creation page";
  e2e::PictureCaption::Box month;
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"月", 0, 0, 800, 600, month)) << "the month's word";
  const plat::Surface before = Frame();
  Click(month.x - 10, month.CentreY());  // the drop-down button just left of 月
  MoveTo(5, 595);
  Ticks(5);
  const auto twoColumns = [](int m) { return m < 10 ? " " + std::to_string(m) : std::to_string(m); };
  int nx = -1, ny = -1;
  for (int py = month.y + month.h; py < month.y + 80 && nx < 0; ++py)
    for (int px = month.x - 60; px < month.x + 10 && nx < 0; ++px)
      if (e2e::ScreenText::At(Frame(), twoColumns(1), px, py, 0x0841)) nx = px, ny = py;
  ASSERT_GE(nx, 0) << "the drop-down's first month under the button";
  for (int m = 1; m <= 12; ++m)
    EXPECT_TRUE(e2e::ScreenText::At(Frame(), twoColumns(m), nx, ny + 18 * (m - 1), 0x0841)) << "month " << m;
  // Off the numbers' ink, the drop-down's column shows one colour, not what lay there before.
  std::set<uint16_t> paper;
  for (int py = ny; py < ny + 18 * 12 - 3; ++py)
    for (int px = nx - 4; px < nx + 20; ++px)
      if (Frame().GetPixel(px, py) != 0x0841) paper.insert(Frame().GetPixel(px, py));
  EXPECT_EQ(paper.size(), 1u) << "the numbers stand on one paper";
  EXPECT_NE(Frame().GetPixel(nx - 4, ny + 7), before.GetPixel(nx - 4, ny + 7)) << "the paper hides the page under it";
  // March chosen: it stands beside 生日.
  Click(nx + 10, ny + 18 * 2 + 7);
  MoveTo(5, 595);
  Ticks(5);
  int tx = 0, ty = 0;
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), " 3", 0x0841, month.y - 4, month.y + month.h + 4, tx, ty)) << "the month chosen";
}

TEST_F(E2ePlayLoginRoadTest, TheRealNameWindowStandsWholeOverTheLoginWindow) {
  // The login window before the answer, then the real-name window over it (at 242, 188, with its right part
  // drawn again from 480: 312 x 240 in all).
  Ticks(3);
  Key(plat::Key::Space);
  Type("realname1");
  Key(plat::Key::Return);
  Type("goodpw1");
  MoveTo(5, 595);
  const plat::Surface before = Frame();
  Key(plat::Key::Return);
  int tx = 0, ty = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "请认真填写以下资料", 0x0841, tx, ty); }))
      << "the real-name window's prompt";
  for (const char* label : {"真实姓名:", "身份证号:"})
    EXPECT_TRUE(e2e::ScreenText::Find(Frame(), label, 0x0841, tx, ty)) << label;
  // Every row of the window differs from the login window under it nearly everywhere.
  for (int py = 188; py < 188 + 240; ++py) {
    int same = 0;
    for (int px = 242; px < 242 + 312; ++px) same += Frame().GetPixel(px, py) == before.GetPixel(px, py) ? 1 : 0;
    EXPECT_LT(same, 312 / 10) << "the login window shows through the real-name window's row " << py - 188;
  }
}

// Past the opening picture the login screen's ground runs down to its foot as the rest of it shows it, the lake
// under the hills: no dark-red band lies empty across its foot (red stands out there from blue and green).
TEST_F(E2ePlayLoginRoadTest, TheLoginScreensGroundRunsDownToItsFoot) {
  Ticks(3);
  Key(plat::Key::Space);
  MoveTo(5, 5);
  e2e::PictureCaption::Box title;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), U"账号登录", 0, 0, 800, 600, title); }, 100))
      << "the login window";
  int red = 0;
  for (int py = 460; py < 600; ++py)
    for (int px = 0; px < 800; ++px) {
      const uint16_t c = Frame().GetPixel(px, py);
      const int r = (c >> 11) * 255 / 31, g = ((c >> 5) & 63) * 255 / 63, b = (c & 31) * 255 / 31;
      red += r > g + 30 && r > b + 30 ? 1 : 0;
    }
  EXPECT_EQ(red, 0) << "red pixels across the screen's foot";
}

TEST_F(E2ePlayLoginRoadTest, ThePasswordSetUpRulesNameTheButtonThatConfirms) {
  LogIn("setpwd1");
  e2e::PictureCaption::Box rule, button;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::PictureCaption::FindInRect(Frame(), U"密码与暗码各须6到10个字符，不可有空白", 100, 5, 691, 593, rule);
  })) << "the set-up form with its rules";
  EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"每项输入两次，两次须相同，再按确定", 100, rule.y, 691, 593, rule))
      << "the rules end with the button to press";
  EXPECT_FALSE(e2e::PictureCaption::FindInRect(Frame(), U"登录", 100, 5, 691, 593, rule)) << "no button of that name";
  // Valid input typed and the named button pressed: the set-up goes to the server.
  for (const char* t : {"newpw12", "newpw12", "code345", "code345"}) {
    Type(t);
    Key(plat::Key::Tab);
  }
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"确定", 100, rule.y + rule.h, 691, 593, button)) << "the button";
  Click(button.CentreX(), button.CentreY());
  EXPECT_TRUE(RunUntil([&] { return ServerSawKind(0x58); })) << "the set-up sent";
}

// A newcomer makes a woman: the rings name their places, the one of 扬州 is clicked, then 女, a name and a
// nickname, the five points on the first row and 创建. The creation record carries her birthplace, name,
// portrait and figure, and she is the one who enters the town: her red robe stands in the middle of the view
// where the sample character's blue one stood, and the character sheet (人物) gives her name and nickname.
TEST_F(E2ePlayLoginRoadTest, TheCreatedWomanIsTheOneWhoEntersTheTown) {
  LogIn("newrole1");
  std::vector<e2e::NpcColourBox> rings;
  ASSERT_NO_FATAL_FAILURE(LrRings(rings));
  e2e::PictureCaption::Box place;
  for (const char32_t* name : {U"大理", U"成都", U"杭州", U"扬州"})
    EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), name, 0, 0, 800, 600, place)) << "a ring's place name";
  // The ring nearest to its name.
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"扬州", 0, 0, 800, 600, place));
  const auto distance = [&](const e2e::NpcColourBox& r) {
    int x = 0, y = 0;
    e2e::NpcFigureMiddle(r, x, y);
    return (x - place.CentreX()) * (x - place.CentreX()) + (y - place.CentreY()) * (y - place.CentreY());
  };
  const auto ring = *std::min_element(rings.begin(), rings.end(),
                                      [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
  int x = 0, y = 0;
  e2e::NpcFigureMiddle(ring, x, y);
  Click(x, y);
  MoveTo(5, 595);
  ASSERT_TRUE(RunUntil([&] { return LrPortraitShown(1); }, 100)) << "the creation page";
  LrClickCaption(U"女", 0, 0, 800, 600);
  MoveTo(5, 595);
  ASSERT_TRUE(RunUntil([&] { return LrFigureShown(128); }, 100)) << "the first woman's figure";
  // The name editor right of its label; Tab goes on to the nickname.
  e2e::PictureCaption::Box label;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "名字", label)) << "the name's label";
  Click(label.x + label.w + 20, label.CentreY());
  Type("Mei");
  Key(plat::Key::Tab);
  Type("Red");
  for (int i = 0; i < 5; ++i) {
    MoveTo(5, 5);  // the pointer off the buttons
    const auto pluses = e2e::PlusIconsIn(Frame(), 0, 0, 800, 600);
    ASSERT_FALSE(pluses.empty()) << "the first row's plus button";
    Click(pluses.front().first, pluses.front().second);
    Ticks(10);
  }
  e2e::PictureCaption::Box title, create;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "创建人物", title)) << "the window's title";
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"创建", 0, title.y + title.h, 800, 600, create)) << "创建";
  Click(create.CentreX(), create.CentreY());

  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(25); })) << "the creation record";
  const std::string record = Seen(25).back();
  EXPECT_EQ(record.substr(0, 8), std::string("\x19\x01\xA9\x1F\x03", 5) + "Mei") << "slot 1, 扬州 (8105), the name";
  ASSERT_EQ(record.size(), 2u + 2 + 4 + 4 + 7 + 4);
  EXPECT_EQ(record.substr(12, 1), "\x0F") << "the first row raised by five";
  EXPECT_EQ(record.substr(19, 2), std::string("\x80\x80", 2)) << "the first woman's portrait and figure";

  ASSERT_TRUE(RunUntil([&] { return testserver::SettingsSentSinceSelection(server_->Seen()); })) << "in the game";
  Noon();  // the figures show their own colours
  MoveTo(5, 595);
  const auto robeInTheMiddle = [&](int figure) {
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), sampledata::NewRoleRobeColour(figure)))
      if (b.bottom - b.top >= 25 && b.left <= 400 && b.right >= 400 && b.top > 150 && b.bottom < 340) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil([&] { return robeInTheMiddle(128); }, 500)) << "her red robe in the middle of the view";
  EXPECT_FALSE(robeInTheMiddle(1)) << "the sample character's blue robe";
  LrClickCaption(U"人物", 700, 0, 800, 600);
  MoveTo(5, 595);
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "Mei", x, y); }, 100))
      << "the character sheet names her";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "Red", x, y)) << "and gives her nickname";
}

// The sample hourglass's sand under the pointer's hot spot, wherever the mouse rests while the login waits;
// when the wait times out, its message is answered with the arrow.
TEST_F(E2ePlayLoginRoadTest, ThePointerIsAnHourglassWhileTheLoginWaitsAndTheArrowAtItsTimeOut) {
  const uint16_t sand = Rgb(230, 190, 80);
  const auto hourglassAt = [&](int x, int y) { return AnyPixel(x - 16, y - 16, 32, 32, sand); };
  Ticks(3);
  Key(plat::Key::Space);
  Type("silent1");
  Key(plat::Key::Return);
  Type("goodpw1");
  for (const auto& [x, y] : {std::pair{200, 300}, std::pair{400, 590}}) {
    MoveTo(x, y);
    Ticks(3);
    ASSERT_FALSE(hourglassAt(x, y)) << "the arrow before the login goes out, at " << x << "," << y;
  }
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(1); }));
  Ticks(5);
  EXPECT_TRUE(hourglassAt(400, 590)) << "the wait's hourglass over the empty screen";
  MoveTo(200, 300);
  Ticks(5);
  EXPECT_TRUE(hourglassAt(200, 300)) << "the hourglass follows the mouse";
  ClockForward(50000);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "connecting fail", x, y); }, 20))
      << "the time-out's message";
  MoveTo(x + 20, y + 40);
  Ticks(3);
  EXPECT_FALSE(hourglassAt(x + 20, y + 40)) << "the arrow over the message";
}

}  // namespace
