#include "features/charwin_more/qe_lookforms.h"

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/itemuse_fixture.h"
#include "ui/qe_button.h"
#include "ui/qe_scroll.h"

namespace {

class LookFormTest : public itemtest::FamilyTest {
 protected:
  void TearDown() override {
    FreeLookWindows();
    ChildLookRandom = nullptr;
    FamilyTest::TearDown();
  }
};

// Steps a value with a button until it is disabled, recording each value reached.
template <class F>
std::vector<int> Walk(Tqe_Button* button, F value) {
  std::vector<int> seen;
  for (int i = 0; i < 20 && button->Enabled; ++i) {
    button->OnClick();
    seen.push_back(value());
  }
  return seen;
}

TEST_F(LookFormTest, ChildBodiesStepAroundTheGapOfTheirSet) {
  OpenChildLookWindow(1, 1);
  TSov_FaceOffForm& f = *qe_ChildLookForm;
  EXPECT_FALSE(f.PrevHeadButton->Enabled);
  EXPECT_TRUE(f.NextHeadButton->Enabled);
  const auto body = [&] { return static_cast<int>(f.Body); };
  EXPECT_EQ(Walk(f.NextBodyButton, body), (std::vector<int>{2, 3, 4, 6, 7, 8}));
  EXPECT_EQ(Walk(f.PrevBodyButton, body), (std::vector<int>{7, 6, 4, 3, 2, 1}));

  f.Open(132, 128);
  EXPECT_FALSE(f.NextHeadButton->Enabled) << "132 is the last female head";
  EXPECT_EQ(Walk(f.NextBodyButton, body), (std::vector<int>{129, 130, 132, 133, 134}));
  for (int x = 248; x <= 299; ++x) {
    f.BodyThumb->Left = x;
    f.BodySliderMoved();
    EXPECT_NE(f.Body, 131) << "thumb at " << x;
    EXPECT_GE(f.Body, 128);
  }
  f.HeadThumb->Left = 138;
  f.HeadSliderMoved();
  EXPECT_EQ(f.Head, 132);
  f.HeadThumb->Left = 87;
  f.HeadSliderMoved();
  EXPECT_EQ(f.Head, 128);
  f.PlaceHeadSlider();
  EXPECT_EQ(f.HeadThumb->Left, 87);
}

TEST_F(LookFormTest, ChildLookConfirmSendsTheCodesOnScreenForTheChildAndCancelSendsNothing) {
  OpenChildLookWindow(2, 3);
  qe_ChildLookForm->Cancel();
  EXPECT_EQ(Sent(), "");
  qe_ChildLookForm->Open(2, 3);
  qe_ChildLookForm->OkButton->OnClick();
  const std::string sent = Sent();
  ASSERT_GE(sent.size(), 9u);
  EXPECT_EQ(sent.substr(0, 9), "91 03 02 ");
  EXPECT_EQ(sent.substr(sent.size() - 5), "02 | ") << "target 2: the child";
}

TEST_F(LookFormTest, ChildPreviewPlaysTheRandomActionAfterTwelveSteps) {
  ChildLookRandom = [] { return 7; };  // 4 + 7 mod 3 = 5
  OpenChildLookWindow(1, 1);
  TSov_FaceOffForm& f = *qe_ChildLookForm;
  uint32_t now = 1000;
  for (int i = 0; i < 11; ++i) f.Animate(now += 101);
  EXPECT_EQ(f.Action, 2);
  f.Animate(now + 100);
  EXPECT_EQ(f.Action, 2) << "100 ms is not more than 100";
  f.Animate(now += 101);
  EXPECT_EQ(f.Action, 5);
  EXPECT_EQ(f.Frame, 0);
}

TEST_F(LookFormTest, StallCarpetStepsThumbsAndStyles) {
  OpenStallStyleWindow(1, 1);
  TSov_FaceOffForm2& f = *qe_StallStyleForm;
  EXPECT_FALSE(f.CarpetPrevButton->Enabled);
  EXPECT_FALSE(f.StylePrevButton->Enabled);
  EXPECT_EQ(f.CarpetThumb->Left, 87);
  EXPECT_EQ(f.StyleThumb->Left, 248);
  EXPECT_EQ(TSov_FaceOffForm2::StyleBody(f.StyleIndex), 11);
  for (int i = 0; i < 9; ++i) f.CarpetNextButton->OnClick();
  EXPECT_EQ(f.CarpetIndex, 10);
  EXPECT_TRUE(f.CarpetNextButton->Enabled) << "the click that reaches the last carpet leaves it enabled";
  f.CarpetNextButton->OnClick();
  EXPECT_EQ(f.CarpetIndex, 10);
  EXPECT_FALSE(f.CarpetNextButton->Enabled);
  f.Open(1, 1);
  f.CarpetThumb->Left = 138;
  f.CarpetThumbMoved();
  EXPECT_EQ(f.CarpetIndex, 10);
  EXPECT_FALSE(f.CarpetNextButton->Enabled);
  f.CarpetThumb->Left = 87;
  f.CarpetThumbMoved();
  EXPECT_EQ(f.CarpetIndex, 1);
  EXPECT_EQ(TSov_FaceOffForm2::StyleBody(9), 138);
  EXPECT_EQ(TSov_FaceOffForm2::StyleBody(16), 145);
  EXPECT_EQ(TSov_FaceOffForm2::StyleBody(17), 0);
}

TEST_F(LookFormTest, StallConfirmSendsCarpetAndStyleAndCancelSendsNothing) {
  OpenStallStyleWindow(3, 12);
  qe_StallStyleForm->CancelButton->OnClick();
  EXPECT_EQ(Sent(), "");
  qe_StallStyleForm->Open(3, 12);
  qe_StallStyleForm->OkButton->OnClick();
  EXPECT_EQ(Sent(), "A0 2D 03 0C | ");
}

TEST_F(LookFormTest, AWindowHiddenByItsAnswerShowsAgainModalOnTheNextOpening) {
  OpenStallStyleWindow(1, 1);
  qe_StallStyleForm->Cancel();
  menu_.ProcessQueues();
  EXPECT_FALSE(qe_StallStyleForm->Visible);
  EXPECT_EQ(menu_.Modal, 0) << "hiding ends the modal state";
  OpenStallStyleWindow(1, 1);
  EXPECT_TRUE(qe_StallStyleForm->Visible);
  EXPECT_NE(menu_.Modal, 0);
}

TEST_F(LookFormTest, StallFigureChangesActionAfterSevenSteps) {
  OpenStallStyleWindow(1, 1);
  TSov_FaceOffForm2& f = *qe_StallStyleForm;
  uint32_t now = 5000;
  const int expected[] = {4, 3, 2};
  for (int action : expected) {
    for (int i = 0; i < 6; ++i) f.Animate(now += 101);
    EXPECT_NE(f.FigureAction, action);
    f.Animate(now += 101);
    EXPECT_EQ(f.FigureAction, action);
  }
}

}  // namespace
