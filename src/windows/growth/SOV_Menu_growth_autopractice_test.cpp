#include "windows/growth/SOV_Menu_growth_autopractice.h"

#include <gtest/gtest.h>

#include "windows/hud/qe_ctrl_dispatch.h"
#include "testsupport/itemuse_fixture.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

namespace {

class AutoPracticeTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    UiHooks().addNotice = [](const std::string& text, int colour) {
      if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
    };
    // Every window of the command bar is a recording registration here.
    for (int i = 0; i <= static_cast<int>(TCommandWindow::ItemWindow); ++i) {
      const auto w = static_cast<TCommandWindow>(i);
      RegisterWindow(w, [this, w](int mode) {
        opened_.push_back({w, mode});
        if (w == TCommandWindow::ThreeTurnWugon) TSov_ThreeTurnRoleWugon::Open();
      });
    }
    CurrentTimeMs = 123456;
  }
  void TearDown() override {
    ClearRegisteredWindows();
    if (qe_SovThreeTurnRoleWugon) qe_SovThreeTurnRoleWugon->Close();
    menu_.ProcessQueues();
    UiHooks().addNotice = nullptr;
    FamilyTest::TearDown();
  }
  void Arts(std::initializer_list<std::array<int, 2>> arts) {
    for (auto& s : role_->skills) s = {};
    size_t i = 0;
    for (const auto& a : arts) role_->skills[i++] = {0, static_cast<uint16_t>(a[1]), 0, static_cast<uint16_t>(a[0])};
  }
  TSov_ThreeTurnRoleWugon& Opened() {
    opened_.clear();
    CommandWorld().Open(TCommandWindow::ThreeTurnWugon, 0);
    EXPECT_NE(qe_SovThreeTurnRoleWugon, nullptr);
    return *qe_SovThreeTurnRoleWugon;
  }
  void ClickRow(TSov_ThreeTurnRoleWugon& w, int kind, int row) {
    const int x = AutoPracticeKinds()[static_cast<size_t>(kind)].NameX + 2;
    w.MouseDown(0, w.Left + x, w.Top + 70 + 20 * row + 8);
  }
  std::vector<std::pair<TCommandWindow, int>> opened_;
};

TEST_F(AutoPracticeTest, ListsTheArtsOfEachKindFromTheirMinimumLevel) {
  Arts({{5509, 345}, {5500, 342}, {5503, 350}, {4025, 250}, {4010, 269}, {4247, 270}, {3001, 400}});
  TSov_ThreeTurnRoleWugon& w = Opened();
  EXPECT_EQ(w.Kinds[0].ArtIds, (std::vector<uint16_t>{5500, 5503})) << "5509 at 345 is below its 350";
  EXPECT_EQ(w.Kinds[1].ArtIds, std::vector<uint16_t>{4025});
  EXPECT_EQ(w.Kinds[2].ArtIds, std::vector<uint16_t>{4247});
  EXPECT_EQ(menu_.ModalWindow, &w);
  w.Close();
  menu_.ProcessQueues();

  Arts({{5509, 350}, {2202, 200}, {4023, 200}});
  role_->attribute37 = 1;
  TSov_ThreeTurnRoleWugon& again = Opened();
  EXPECT_EQ(again.Kinds[0].ArtIds, std::vector<uint16_t>{5509});
  EXPECT_EQ(again.Kinds[1].ArtIds, std::vector<uint16_t>{}) << "barred arts are left out for the castrated";
}

TEST_F(AutoPracticeTest, ChoosingAndConfirming) {
  Arts({{5500, 400}, {5501, 500}, {4025, 250}, {4024, 200}, {3827, 300}});
  TSov_ThreeTurnRoleWugon& w = Opened();
  ClickRow(w, 0, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"该武功等级已达上限.."});
  EXPECT_EQ(w.Kinds[0].Selection, TSov_ThreeTurnRoleWugon::kNone);
  ClickRow(w, 1, 0);
  EXPECT_EQ(w.Kinds[1].Selection, TSov_ThreeTurnRoleWugon::kNone) << "a kind-2 art at 250 cannot be chosen";
  ClickRow(w, 0, 0);
  ClickRow(w, 1, 1);
  ClickRow(w, 2, 0);
  ClickRow(w, 2, 0);  // clicking the chosen art again clears the kind
  EXPECT_EQ(w.Kinds[2].Selection, TSov_ThreeTurnRoleWugon::kNone);
  Clear();
  w.Confirm();
  EXPECT_EQ(Sent(), "31 5B 7C 15 B8 0F 00 00 | ");
  EXPECT_EQ(command_.AutoPracticeArts, (std::array<uint16_t, 3>{5500, 4008 + 16, 0}));
  EXPECT_EQ(command_.AutoPracticeTime, 123456u);
  EXPECT_EQ(qe_SovThreeTurnRoleWugon, nullptr);
  EXPECT_EQ(opened_, (std::vector<std::pair<TCommandWindow, int>>{{TCommandWindow::ThreeTurnWugon, 0},
                                                                    {TCommandWindow::DrillWugon, 0}}))
      << "the practice window follows";
  menu_.ProcessQueues();

  TSov_ThreeTurnRoleWugon& again = Opened();
  EXPECT_EQ(again.Kinds[0].Selection, 0) << "the stored choice preselects";
  EXPECT_EQ(again.Kinds[1].Selection, 1);
  Clear();
  again.CloseButton->OnClick();
  EXPECT_EQ(Sent(), "") << "the close button sends nothing";
  EXPECT_EQ(opened_.back(), (std::pair<TCommandWindow, int>{TCommandWindow::DrillWugon, 0}));
}

TEST_F(AutoPracticeTest, NoQualifyingArtsSendsZerosAndClearsTheTime) {
  Arts({{3001, 100}});
  command_.AutoPracticeArts = {5500, 0, 0};
  command_.AutoPracticeTime = 99;
  TSov_ThreeTurnRoleWugon& w = Opened();
  for (const auto& k : w.Kinds) EXPECT_TRUE(k.ArtIds.empty());
  w.Confirm();
  EXPECT_EQ(Sent(), "31 5B 00 00 00 00 00 00 | ");
  EXPECT_EQ(command_.AutoPracticeTime, 0u);
  EXPECT_EQ(command_.AutoPracticeArts, (std::array<uint16_t, 3>{0, 0, 0}));
}

TEST_F(AutoPracticeTest, LevelAtTheMaximumIsDrawnRed) {
  testkit::UiFakeText text;
  SetUiText(&text);
  Arts({{4025, 250}, {4024, 200}});
  TSov_ThreeTurnRoleWugon& w = Opened();
  menu_.MouseX = menu_.MouseY = 0;
  w.Update(menu_);
  const auto* full = text.Find("250");
  const auto* open = text.Find("200");
  ASSERT_TRUE(full && open);
  EXPECT_EQ(full->fore, 0xF800);
  EXPECT_EQ(open->fore, 0x001F);
  EXPECT_EQ(full->x, w.Left + 372 - 24) << "right-aligned at the level edge";
  ASSERT_NE(text.Find("＊ 三种类型武功,请各选一套设定为「自动修习」"), nullptr);
  EXPECT_EQ(text.Find("＊ 三种类型武功,请各选一套设定为「自动修习」")->x, 280);
  SetUiText(nullptr);
}

}  // namespace
