// The demo account "org1" played as a newcomer plays it, every control found by what the screen shows: the
// command bar's organisation page, each command found by the words on its icon and named by its hint; the
// rank view with its three numbers beside their captions, closed by its close
// box; the online members under their headings; the list of all members; the leader's rule book.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e_large_text_probe.h"
#include "e2e_play_look.h"
#include "e2e_play_rows_look.h"
#include "e2e_sample_fixture.h"
#include "sample_pictures.h"

namespace {

class E2ePlayOrgTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  bool OrgTextShown(const std::string& text, int& x, int& y, int steps = 300) {
    return RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), text, x, y); }, steps);
  }
  bool OrgCloseBox() {
    int x = 0, y = 0;
    if (!RunUntil([&] { return e2e::PlayCloseBox(Frame(), x, y); }, 100)) return false;
    Click(x, y);
    return true;
  }
};

TEST_F(E2ePlayOrgTest, TheOrganisationPageShowsRanksMembersAndRules) {
  ASSERT_TRUE(EnterGame("org1"));
  Wait(80);
  // The rank view: its three numbers each on the row of its caption, the leader "Chief" on top.
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"组织", U"干部", "查看组织干部", true));
  struct Row {
    const char* caption;
    const char* number;
  } rows[] = {{"组织等级", "3"}, {"组织资金", "1000000"}, {"组织人数", "12"}};
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), rows[0].caption, box); })) << "the rank view";
  for (const Row& r : rows) {
    ASSERT_TRUE(e2e::PlayCaptionShown(Frame(), r.caption, box)) << r.caption;
    int x = 0, y = 0;
    EXPECT_TRUE(e2e::PlayWordIn(Frame(), r.number, box.x + box.w, box.y - 2, box.x + 260, box.y + 18, x, y))
        << r.caption << " " << r.number;
  }
  int x = 0, y = 0;
  EXPECT_TRUE(OrgTextShown("Chief", x, y, 20)) << "the leader's name, read whole";
  ASSERT_TRUE(OrgCloseBox()) << "the rank view's close box";
  ASSERT_TRUE(RunUntil([&] { return !e2e::PlayCaptionShown(Frame(), rows[0].caption, box); })) << "the rank view closes";
  // The online members: the leader with his title.
  Wait(60);
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"组织", U"人员", "查看组织上线人员", true));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x51\x04", 2)); })) << "the online members asked for";
  int hx = 0, hy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayWord(Frame(), "姓名", hx, hy); }, 100)) << "the online members' names column";
  // The window's title above its headings.
  EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"组织上线人员", 0, 0, 800, hy, box)) << "the window's title";
  EXPECT_TRUE(e2e::PlayWord(Frame(), "封号", x, y)) << "their titles column";
  // Under the headings the leader's row: his title "Lord" right of his name.
  EXPECT_TRUE(OrgTextShown("Lord", x, y)) << "the online member's title";
  EXPECT_GT(y, hy);
  ASSERT_TRUE(OrgCloseBox()) << "the online members' close box";
  // The list of all members comes back from the server.
  Wait(30);
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"组织", U"查询", "查询组织所有名单"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x4F\x07", 2)); })) << "the member list asked for";
  EXPECT_TRUE(OrgTextShown("Ally", x, y)) << "the member Ally in the list";
  ASSERT_TRUE(OrgCloseBox()) << "the member list's close box";
  // The leader's rule book shows the organisation's rules.
  Wait(300);
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"组织", U"订立", "订立组织规定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x51\x03", 2)); })) << "the rule book asked for";
  EXPECT_TRUE(OrgTextShown("Be loyal", x, y)) << "the first rule";
}

// 组织情报 asks the server, whose answer opens the headquarters' materials: the window named by the
// command, the four materials each with its stock on its row.
TEST_F(E2ePlayOrgTest, TheOrganisationInformationShowsTheHeadquartersMaterials) {
  ASSERT_TRUE(EnterGame("org1"));
  Wait(80);
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"组织", U"情报", "组织情报", true));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x8C')); })) << "the information asked for";
  MoveTo(10, 590);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::LargeScreenText::Find(Frame(), "组织情报", 0x07FF, x, y); }, 100))
      << "the window named by the command";
  EXPECT_TRUE(OrgTextShown("目前组织总坛物资总量", x, y, 20));
  for (const auto& [material, stock] : {std::pair{"木材", "1200"}, std::pair{"石头", "800"}, std::pair{"钢铁", "450"},
                                        std::pair{"炭火", "300"}}) {
    int mx = 0, my = 0, sx = 0, sy = 0;
    ASSERT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), material, mx, my)) << material;
    EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), stock, mx, my - 2, mx + 200, my + 18, sx, sy))
        << material << " " << stock;
  }
  // The donation's bag list (its one tab, 物品四, over the icons) scrolls by the bag's scroll bar right of the
  // icons: one up and one down arrow, each a face of its own, and the groove the thumb runs along between them.
  e2e::PictureCaption::Box tab;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "物品四", tab)) << "the bag list's tab";
  const int left = tab.x, right = tab.x + 160, top = tab.y, bottom = tab.y + 260;
  std::vector<std::pair<int, int>> arrows;  // rows of each run of the arrows' face colour: first, last
  int arrowLeft = 800, arrowRight = -1;
  for (int y = top; y < bottom; ++y) {
    bool face = false;
    for (int x = left; x < right; ++x)
      if (*Frame().View().At(x, y) == sampledata::kScrollFaceButtonColour) {
        face = true;
        arrowLeft = std::min(arrowLeft, x);
        arrowRight = std::max(arrowRight, x);
      }
    if (face && (arrows.empty() || arrows.back().second != y - 1)) arrows.push_back({y, y});
    else if (face) arrows.back().second = y;
  }
  ASSERT_EQ(arrows.size(), 2u) << "the up and the down arrow";
  for (const auto& [first, last] : arrows) EXPECT_GE(last - first + 1, 16) << "a whole arrow from row " << first;
  EXPECT_LE(arrowRight - arrowLeft + 1, 18) << "each arrow once, not a doubled one";
  int groove = 0;
  for (int x = arrowLeft; x <= arrowRight; ++x) {
    int run = 0;
    for (int y = arrows[0].second + 1; y < arrows[1].first; ++y) {
      run = *Frame().View().At(x, y) == sampledata::kScrollFaceGrooveColour ? run + 1 : 0;
      groove = std::max(groove, run);
    }
  }
  EXPECT_GE(groove, 80) << "the groove between the arrows";
}

}  // namespace
