#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/qe_npcdb.h"
#include "windows/hud/qe_hud.h"
#include "stage/qe_scene.h"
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

namespace {

using Shown = Tqe_TalkForm::TPortraitShown;

TEST_F(TalkWindowTest, PortraitAreaFollowsTheSpeakerOfThePage) {
  struct Case {
    const char* name;
    bool speakerMode, answers;
    int page;
    int32_t portrait;
    Shown shown;
  };
  const Case cases[] = {
      {"player's even page", false, false, 0, 7, Shown::Player},
      {"NPC's odd page with a portrait", false, false, 1, 7, Shown::Picture},
      {"NPC's odd page without a portrait", false, false, 1, -1, Shown::Figure},
      {"odd page of a speaker that is no NPC", false, false, 1, -2, Shown::Player},
      {"question with answers", false, true, 0, 4, Shown::Picture},
      {"question of a speaker that is no NPC", false, true, 0, -2, Shown::Player},
      {"multi-speaker, player's page", true, false, 0, 4, Shown::Player},
      {"multi-speaker, NPC page with a portrait", true, false, 1, 4, Shown::Picture},
      {"multi-speaker, any negative portrait draws the figure", true, false, 1, -2, Shown::Figure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    talk_->SpeakerMode = c.speakerMode ? 1 : 0;
    talk_->hasAnswers = c.answers ? 1 : 0;
    talk_->pageSpeakers = {0, 12};
    talk_->pageCount = 2;
    talk_->currentPage = c.page;
    talk_->portrait = c.portrait;
    EXPECT_EQ(talk_->PortraitShown(), c.shown);
  }
  talk_->SpeakerMode = 0;
}

TEST(TalkWindowPortrait, PlayerPortraitFramePartByHeadLook) {
  struct Case {
    uint8_t sex, headKind, headLook;
    bool ok;
    int32_t set, style, part;
  };
  const Case cases[] = {
      {1, 11, 0, true, 0, 4, 1},    {2, 138, 0, true, 1, 4, 1},   {1, 12, 0, true, 0, 4, 3},
      {2, 139, 0, true, 1, 4, 3},   {1, 13, 0, true, 0, 4, 5},    {1, 18, 0, true, 0, 4, 10},
      {2, 140, 0, true, 1, 4, 5},   {2, 145, 0, true, 1, 4, 10},  {1, 0, 7, true, 0, 0, 7},
      {2, 3, 130, true, 1, 0, 3},   {1, 19, 16, true, 0, 0, 16},
      // Outside the frame-part table: no portrait instead of a range error.
      {2, 0, 5, false, 0, 0, 0},    {1, 0, 17, false, 0, 0, 0},   {0, 11, 0, false, 0, 0, 0},
      {3, 11, 0, false, 0, 0, 0},   {1, 0, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.sex) << "/" << int(c.headKind) << "/" << int(c.headLook));
    int32_t set = -9, style = -9, part = -9;
    const bool ok = Tqe_TalkForm::PlayerPortraitPart(c.sex, c.headKind, c.headLook, set, style, part);
    ASSERT_EQ(ok, c.ok);
    if (!ok) continue;
    EXPECT_EQ(set, c.set);
    EXPECT_EQ(style, c.style);
    EXPECT_EQ(part, c.part);
  }
}

TEST_F(TalkWindowTest, NpcByNumberReadsTheNpcTable) {
  const NpcRecord saved0 = NpcTable[0], saved1 = NpcTable[1];
  const uint16_t savedCount = NpcCount;
  NpcTable[0] = NpcRecord{};
  NpcTable[0].Id = 5;
  NpcTable[0].Name = "甲";
  NpcTable[0].Figure = 30;
  NpcTable[1] = NpcRecord{};
  NpcTable[1].Id = 9;
  NpcTable[1].Name = "乙";
  NpcTable[1].Portrait = 12;
  NpcTable[1].Figure = 40;
  NpcCount = 2;
  talk_->SetNpcByNumber(9);
  EXPECT_EQ(talk_->figure, 40);
  talk_->SetNpcByNumber(77);  // absent: the table's first slot
  EXPECT_EQ(talk_->figure, 30);
  EXPECT_EQ(talk_->portrait, -1);  // portrait number 0: none
  talk_->ShowSpeakerPages(2, {9, 0}, {"npc", "me"});
  EXPECT_EQ(talk_->speakerName, "乙");
  EXPECT_EQ(talk_->figure, 40);
  talk_->SpeakerMode = 0;
  NpcTable[0] = saved0;
  NpcTable[1] = saved1;
  NpcCount = savedCount;
}

}  // namespace
