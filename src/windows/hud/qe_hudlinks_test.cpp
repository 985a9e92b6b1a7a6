// The main-screen windows' links as the floors below reach them: the fight's window commands press their
// system button; the map events' talks and questions run in the talk window.
#include "windows/hud/qe_hudlinks.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "fight/RV_Commands.h"
#include "fight/RV_Main.h"
#include "fight/RV_testfixture.h"
#include "map/Dorn_EventPack.h"
#include "map/Dorn_EventPackWriter.h"
#include "stage/qe_scene_effects.h"
#include "world/qe_eventrequests.h"
#include "testsupport/event_pack_sample.h"
#include "testsupport/npc_world_fixture.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/qe_hud.h"

namespace {

// ---- the fight

class HudFightLinkTest : public FightTest {
 protected:
  void SetUp() override {
    qe_NoteForm = &note;
    qe_RVHudLink = &link;
  }
  void TearDown() override {
    qe_RVHudLink = nullptr;
    qe_NoteForm = nullptr;
  }
  Tqe_NoteForm note;
  Tqe_HudFightLink link;
};

TEST_F(HudFightLinkTest, WindowCommandsPressTheirSystemButton) {
  TRV_Fight& f = Ready();
  Tqe_SysButton button(nullptr);
  button.Tag = 4;
  Tqe_SysButton* const kept = qe_SysButtons[4];
  qe_SysButtons[4] = &button;
  f.PressedCommand = 14;
  ExecuteFightCommand(f, 1);
  EXPECT_EQ(button.State, 2) << "pressed";
  qe_SysButtons[4] = kept;
}

// ---- the map events

using testkit::SampleSpec;
using testkit::Span;

class HudSceneLinkTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    qe_SceneHudLink = &link;
  }
  void TearDown() override {
    qe_SceneHudLink = nullptr;
    NpcWorldTest::TearDown();
  }
  void Load(const TMapEventFileSpec& spec) {
    const std::string bytes = WriteMapEventFile(spec);
    ASSERT_TRUE(ReadMapEventFile(Span(bytes), objects, pack));
  }
  Tqe_HudSceneLink link;
};

TEST_F(HudSceneLinkTest, NpcClickRunsItsEventThroughTheEffectQueue) {
  Load(SampleSpec());
  npcs.LoadMapNpcs();
  Tqe_NPC& n = *npcs.GetNpc(0);
  Tqe_TalkForm talk;
  qe_TalkForm = &talk;
  n.DoSelect();
  ASSERT_EQ(Sent(0x6B).size(), 1u);  // the event report
  ASSERT_EQ(scene.Effects.size(), 2u);
  EXPECT_TRUE(scene.EventRunning);
  scene.StepEventsAndFigures();  // the speech effect ends at once
  EXPECT_EQ(n.BubbleText, "说话");
  scene.StepEventsAndFigures();  // the talk waits for the window
  EXPECT_EQ(talk.Question, "对话");
  EXPECT_EQ(scene.Effects.size(), 1u);
  EXPECT_TRUE(pack.Busy());
  scene.StepEventsAndFigures();
  EXPECT_EQ(scene.Effects.size(), 1u);
  CloseEventTalk();
  EXPECT_TRUE(scene.Effects.empty());
  EXPECT_FALSE(pack.Busy());
  EXPECT_FALSE(scene.EventRunning);
  qe_TalkForm = nullptr;
}

// A talk no NPC speaks (an effect the server runs) is one page like any other: the window shows it with that
// page's arrow alone, and the arrow closes it.
TEST_F(HudSceneLinkTest, ATalkNoNpcSpeaksShowsOneArrow) {
  Tqe_TalkForm talk;
  qe_TalkForm = &talk;
  ASSERT_TRUE(link.ShowTalk("改天再来", 0));
  talk.Paint();
  EXPECT_EQ(talk.npcArrow->Visible + talk.playerArrow->Visible, 1) << "one arrow";
  EXPECT_EQ(talk.pages[0], "改天再来");
  Tqe_Button* shown = talk.npcArrow->Visible ? talk.npcArrow : talk.playerArrow;
  ASSERT_TRUE(qe_MenuHandler);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, &talk);
  shown->OnClick();
  EXPECT_EQ(qe_MenuHandler->ModalWindow, nullptr) << "its arrow closes it";
  qe_TalkForm = nullptr;
}

// The talk window carries the event's answers: the first is yes (the door's kind 93 follows), the second no;
// paging past a talk's last page ends the talk effect and frees the pack.
TEST_F(HudSceneLinkTest, TheTalkWindowAnswersQuestionsAndItsCloseEndsTheTalk) {
  Load(SampleSpec());
  Tqe_TalkForm talk;
  qe_TalkForm = &talk;
  for (const bool yes : {false, true}) {
    RunEventRequests(pack.Happen(7, nullptr));
    scene.StepEventsAndFigures();
    EXPECT_EQ(talk.Question, "去吗?");
    ASSERT_EQ(talk.answerCount, 2);
    EXPECT_EQ(talk.answers[1], "不去");
    const plat::Rect r = talk.answerRects[yes ? 0 : 1];
    talk.MouseDown(0, r.left + 1, r.top + 1);
    EXPECT_EQ(pack.Waiting, 0);
    scene.StepEventsAndFigures();
    EXPECT_EQ(Sent(0x5D).size(), yes ? 1u : 0u) << yes;
    EXPECT_TRUE(scene.Effects.empty()) << yes;
  }

  npcs.LoadMapNpcs();
  npcs.GetNpc(0)->DoSelect();
  scene.StepEventsAndFigures();  // the speech
  scene.StepEventsAndFigures();  // the talk, waiting for the window
  EXPECT_TRUE(pack.Busy());
  talk.NextPage();  // past the only page: the window closes
  EXPECT_TRUE(scene.Effects.empty());
  EXPECT_FALSE(pack.Busy());

  // A question without answer texts is shown as a talk; its close frees the pack and takes no branch.
  pack.EffectTable[4].Params = {0, 0, 0};
  RunEventRequests(pack.Happen(7, nullptr));
  scene.StepEventsAndFigures();
  EXPECT_EQ(talk.Question, "去吗?");
  EXPECT_EQ(talk.hasAnswers, 0);  // no answers left from the earlier question
  EXPECT_TRUE(pack.Busy());
  CloseEventTalk();
  scene.StepEventsAndFigures();
  EXPECT_TRUE(scene.Effects.empty());
  EXPECT_FALSE(pack.Busy());
  EXPECT_EQ(Sent(0x5D).size(), 1u);  // only the earlier yes
  qe_TalkForm = nullptr;
}

}  // namespace
