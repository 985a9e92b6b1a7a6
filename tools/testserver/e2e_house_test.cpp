// The home message's reports over real TCP on the sample data (account "house1"): the entry's notices (the
// token's time, the house tax reminder of the own lot), the rest price question whose OK sends the rest
// request (9E 23), the rest begun (the client tells the server, 57 04) and the logistics centre's contents
// in the list window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_sample_fixture.h"
#include "sampledata_housing.h"
#include "stage/qe_scene.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

namespace {

class E2eHouseTest : public e2e::SampleGameTest {
 protected:
  // Texts are read off the frame in the text probe's font.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  static bool HouseNoticed(const std::string& text) {
    return qe_NoteForm && std::any_of(qe_NoteForm->Notices.begin(), qe_NoteForm->Notices.end(),
                                      [&](const Tqe_NoteForm::NoticeEntry& n) { return n.Text == text; });
  }
};

TEST_F(E2eHouseTest, EntryNoticesRestQuestionAndLogisticsList) {
  ASSERT_TRUE(EnterGame("house1"));
  ASSERT_TRUE(RunUntil([] { return qe_SceneCtrl && qe_SceneCtrl->MapId == sampledata::kHomeAreaMap; }));
  ASSERT_TRUE(RunUntil([] { return HouseNoticed("根骨令牌效果剩余约2小时5分"); }));
  ASSERT_TRUE(RunUntil([] { return HouseNoticed("百花村6 号  此屋请赶快缴交房税, 还剩3 天到期"); }));
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  EXPECT_TRUE(RunUntil([&] { return DialogSays("休息要花银两 500 两是否要休息？"); }, 10));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9E).empty(); }));
  EXPECT_EQ(Seen(0x9E)[0], std::string("\x9E\x23", 2));
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x57).empty(); }));
  EXPECT_EQ(Seen(0x57)[0], std::string("\x57\x04", 2));
  EXPECT_TRUE(HouseNoticed("过夜休息..."));
  ASSERT_TRUE(RunUntil([] { return Vor_Form && Vor_Form->Visible && Vor_Form->Title == "物流中心所有物品"; }));
  ASSERT_EQ(Vor_Form->Lines.size(), 2u);
  EXPECT_EQ(Vor_Form->Lines[0].substr(24), "x 12");
  // The list is drawn: its title's glyphs show in the window's top rows.
  ASSERT_TRUE(RunUntil([] { return true; }));
  EXPECT_TRUE(AnyPixel(280 + 100, 85 + 10, 180, 24, 0x0575));
}

}  // namespace
