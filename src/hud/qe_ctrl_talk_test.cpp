#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/qe_hud.h"
#include "scene/qe_scene.h"
#include "ui/qe_menu.h"

namespace {

class TalkWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMenu_ = qe_MenuHandler;
    qe_MenuHandler = nullptr;
    savedScene_ = qe_SceneCtrl;
    scene_ = std::make_unique<Tqe_SceneCtrl>();
    qe_SceneCtrl = scene_.get();
    talk_ = std::make_unique<Tqe_TalkForm>();
  }
  void TearDown() override {
    talk_.reset();
    qe_SceneCtrl = savedScene_;
    qe_MenuHandler = savedMenu_;
  }
  void PushEffects(int n) {
    for (int i = 0; i < n; ++i) scene_->Effects.push_back({i + 1, 0});
  }
  Tqe_MenuHandler* savedMenu_ = nullptr;
  Tqe_SceneCtrl* savedScene_ = nullptr;
  std::unique_ptr<Tqe_SceneCtrl> scene_;
  std::unique_ptr<Tqe_TalkForm> talk_;
};

TEST_F(TalkWindowTest, AtMostSixtyFourPagesOfTwoHundredFiftyBytes) {
  std::vector<std::string> texts(70, "p");
  texts[0] = std::string(249, 'a') + "中";  // the double-byte character would end past byte 250: cut before it
  talk_->ShowPages(70, texts);
  EXPECT_EQ(talk_->pageCount, 64);
  EXPECT_EQ(talk_->pages[0], std::string(249, 'a'));
  EXPECT_TRUE(talk_->Visible);
}

TEST_F(TalkWindowTest, PagingAlternatesAndClosingPopsTheEffectOnce) {
  PushEffects(3);
  talk_->ShowPages(3, {"player", "", "npc"});
  talk_->ResetPage();
  EXPECT_EQ(talk_->currentPage, 0);
  EXPECT_TRUE(talk_->PlayerSpeaks());
  EXPECT_EQ(talk_->playerArrow->Visible, 1);
  talk_->NextPage();  // the empty page 1 is skipped
  EXPECT_EQ(talk_->currentPage, 2);
  EXPECT_EQ(scene_->Effects.size(), 3u);
  talk_->NextPage();
  EXPECT_FALSE(talk_->Visible);
  EXPECT_EQ(scene_->Effects.size(), 2u);
}

TEST_F(TalkWindowTest, SixAnswersAtMostAndAClickAnswersOnce) {
  PushEffects(2);
  talk_->Clear();
  talk_->SetQuestion("要买什么?");
  for (int i = 0; i < 8; ++i) talk_->SetAnswer(i, "answer " + std::to_string(i));
  EXPECT_EQ(talk_->answerCount, 6);
  std::vector<int> chosen;
  talk_->ShowForAnswer([&](const void*, int index) { chosen.push_back(index); }, nullptr);
  const plat::Rect r = talk_->answerRects[2];
  EXPECT_EQ(r.top, talk_->answerRects[1].bottom + 2);
  talk_->MouseDown(0, r.left + 1, r.top + 1);
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_FALSE(talk_->Visible);
  EXPECT_EQ(scene_->Effects.size(), 1u);
  talk_->MouseDown(0, 0, 0);  // outside every answer: nothing
  EXPECT_EQ(chosen.size(), 1u);
}

}  // namespace
