#include "ui/qe_cursor.h"

#include <gtest/gtest.h>

#include "net/qe_msgsend.h"
#include "platform/files.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_input_cursors.h"
#include "testsupport/ui_input_fakes.h"
#include "ui/qe_route.h"

namespace {

struct CursorClaimAll : Tqe_GrBasic {
  using Tqe_GrBasic::Tqe_GrBasic;
  void Update(Tqe_MenuHandler& m) override {
    if (Visible && MouseInside(m)) m.SetHover(this);
  }
};

class CursorTest : public ::testing::Test {
 protected:
  CursorTest() {
    SetUiProgramFolder(dir.Path());
    UiHooks().addNotice = [this](const std::string& t, int) { notices.push_back(t); };
    CreateCursor();
    qe_MsgSender = &sender;
  }
  ~CursorTest() override {
    qe_MsgSender = nullptr;
    DestroyCursor();
    SetUiProgramFolder({});
  }
  testkit::TempDir dir;
  testkit::UiTestEnv env{false};
  testkit::FakeInputHooks hooks;
  testkit::FakeSendHooks sendHooks;
  Tqe_MsgSender sender;
  std::vector<std::string> notices;
  Tqe_Cursor& c() { return *qe_Cursor; }
};

TEST_F(CursorTest, SetKindIsIdleForTheSameKindAndWhileLocked) {
  c().SetKind(8);
  EXPECT_EQ(qe_ScreenCursors.Selected(), 8);
  qe_ScreenCursors.Select(3, 0);  // as if something else chose the screen cursor
  c().SetKind(8);
  EXPECT_EQ(qe_ScreenCursors.Selected(), 3);  // same kind: the screen cursor is not touched
  c().CursorMode = 2;
  c().SetKind(9);
  EXPECT_EQ(qe_ScreenCursors.Selected(), 0);  // mode 2 shows the arrow
  c().Locked = 1;
  c().SetKind(5);
  c().Armed = 1;
  c().Cancel();
  EXPECT_EQ(c().Kind, 9);
  EXPECT_EQ(c().Armed, 1);
}

TEST_F(CursorTest, HoverTagChoosesTheKindAndNothingFallsBackToZero) {
  CursorClaimAll w;
  w.SetBounds(10, 10, 50, 50);
  w.Visible = 1;
  w.Tag = 8;
  qe_MenuHandler->AddWindow(&w);
  env.HoverAt(20, 20);
  c().Update();
  EXPECT_EQ(c().Kind, 8);
  env.HoverAt(300, 300);
  c().Update();
  EXPECT_EQ(c().Kind, 0);
  c().SetKind(4);
  c().Update();
  EXPECT_EQ(c().Kind, 4);  // kind 4 stays with nothing under the mouse
  qe_MenuHandler->RemoveWindow(&w);
}

// A widget whose tag has the number of a command that keeps its cursor (the lottery's number tiles are tagged
// 0..49) gives the kind only while the mouse rests on it; the same kinds set as commands keep theirs (the
// login's wait, 11, too).
TEST_F(CursorTest, AWidgetsTagOfAKeptCommandsNumberGoesWithTheHover) {
  CursorClaimAll w;
  w.SetBounds(10, 10, 50, 50);
  w.Visible = 1;
  qe_MenuHandler->AddWindow(&w);
  for (int tag : {11, 22, 23, 24, 63}) {
    w.Tag = tag;
    env.HoverAt(20, 20);
    c().Update();
    EXPECT_EQ(c().Kind, tag);
    env.HoverAt(300, 300);
    c().Update();
    c().Update();
    EXPECT_EQ(c().Kind, 0) << "tag " << tag;
  }
  hooks.workTarget = false;
  c().SetKind(24);  // the work target command
  c().Update();
  EXPECT_EQ(c().Kind, 23);
  c().Update();
  EXPECT_EQ(c().Kind, 23) << "kept with nothing under the mouse";
  c().SetKind(22);
  c().Update();
  EXPECT_EQ(c().Kind, 22);
  // The login's wait: held, kept over a widget and over nothing until its setter clears it.
  c().HoldWait();
  w.Tag = 0;
  env.HoverAt(20, 20);
  c().Update();
  EXPECT_EQ(c().Kind, 11);
  env.HoverAt(300, 300);
  c().Update();
  EXPECT_EQ(c().Kind, 11);
  c().SetKind(0);
  c().Update();
  EXPECT_EQ(c().Kind, 0);
  // Kind 11 set otherwise (a voyage starting) is not held: nothing under the mouse brings the arrow back.
  c().SetKind(11);
  c().Update();
  EXPECT_EQ(c().Kind, 0);
  qe_MenuHandler->RemoveWindow(&w);
}

TEST_F(CursorTest, Kind15DisarmsAfterItsDuration) {
  c().SetKind(15);
  c().Armed = 1;
  c().TimedStart = qe_CurrentTime;
  env.Advance(5000);
  c().Update();
  EXPECT_EQ(c().Armed, 1);
  env.Advance(1);
  c().Update();
  EXPECT_EQ(c().Armed, 0);
}

TEST_F(CursorTest, TimedActionRunsItsHandlerOnceWhenDue) {
  int runs = 0;
  uint32_t elapsed = 0;
  c().StartTimedAction(0, [&](uint32_t) { ++runs; });
  EXPECT_EQ(c().TimedActive, 0);  // a zero duration starts nothing
  c().StartTimedAction(300, [&](uint32_t e) {
    ++runs;
    elapsed = e;
  });
  EXPECT_EQ(c().Kind, 103);
  EXPECT_EQ(c().TargetMode, 1);
  env.Advance(300);
  c().Update();
  EXPECT_EQ(runs, 0);
  env.Advance(1);
  c().Update();
  c().Update();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(elapsed, 301u);
  EXPECT_EQ(c().TargetMode, 0);
  EXPECT_EQ(c().Kind, 0);
}

TEST_F(CursorTest, CannonShotsAreOneASecond) {
  c().SetKind(57);
  hooks.cameraX = 1000;
  hooks.cameraY = 2000;
  c().ExecuteClick(0, 0, 10, 20);
  env.Advance(500);
  c().SetKind(57);
  c().ExecuteClick(0, 0, 10, 20);
  ASSERT_EQ(sendHooks.sent.size(), 1u);
  EXPECT_EQ(sendHooks.sent[0], std::string("\x98\xA0\xF2\x03\xE4\x07", 6));  // 1010, 2020
  env.Advance(600);
  c().SetKind(57);
  c().ExecuteClick(0, 0, 10, 20);
  EXPECT_EQ(sendHooks.sent.size(), 2u);
}

TEST_F(CursorTest, ShipCannonRespectsTheSafeZones) {
  hooks.sceneMap = 9804;
  hooks.cameraX = 1200;
  hooks.cameraY = 4704;
  c().SetKind(46);
  c().ExecuteClick(0, 0, 0, 0);  // (1200, 4704) lies in the zone
  EXPECT_TRUE(sendHooks.sent.empty());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "安全区域不能炮击");
  c().SetKind(46);
  c().ExecuteClick(0, 0, 287, 0);  // right edge is outside
  ASSERT_EQ(sendHooks.sent.size(), 1u);
  EXPECT_EQ(sendHooks.sent[0].substr(0, 2), std::string("\x9C\x1F", 2));
  EXPECT_EQ(sendHooks.sent[0].substr(2), std::string("\x04\x03\x02\x01\x03\xCF\x05\x60\x12\x07\x08", 11));
  EXPECT_TRUE(hooks.Logged("aiming-off"));
}

TEST_F(CursorTest, RightClickWithCannonThenReArmOnEmptyGround) {
  c().SetKind(46);
  c().Armed = 1;
  c().RightClick();
  EXPECT_TRUE(hooks.Logged("aiming-off"));
  EXPECT_EQ(c().Kind, 0);
  EXPECT_EQ(c().LastKind, 0);  // kind 46 forgets itself
  // A command that is remembered comes back on the right click on nothing.
  c().SetKind(20);
  c().RightClick();
  EXPECT_TRUE(hooks.Logged("cancel-gather"));
  EXPECT_EQ(c().LastKind, 20);
  c().ReArm();
  EXPECT_EQ(c().Kind, 20);
  EXPECT_EQ(c().Armed, 1);
  EXPECT_TRUE(hooks.Logged("gathering"));
  EXPECT_TRUE(hooks.Logged("resume-work"));
}

TEST_F(CursorTest, ItemOnPlayerUsesTheItemOnlyOnAnotherPlayer) {
  int other = 0;
  hooks.objects[&other] = THoverKind::Man;
  qe_MenuHandler->SetHoverObject(&other);
  c().SetKind(70);
  c().ItemIndex = 777;
  c().ShortcutSlot = 3;
  c().ExecuteClick(0, 0, 5, 5);
  EXPECT_TRUE(hooks.Logged("use-item-on 11 777"));
  EXPECT_TRUE(hooks.Logged("remove-shortcut 3"));
  EXPECT_TRUE(hooks.Logged("remove-item 777"));
  hooks.log.clear();
  hooks.ownMan = &other;
  c().SetKind(71);
  c().ExecuteClick(0, 0, 5, 5);
  EXPECT_EQ(hooks.Find("use-item-on"), "");
  EXPECT_EQ(c().Kind, 0);
}

TEST_F(CursorTest, PracticeStepsShowStageTexts) {
  c().SetKind(65);
  for (int i = 0; i < 48; ++i) {
    env.Advance(5001);
    c().PracticeStep();
  }
  ASSERT_EQ(notices.size(), 48u);
  EXPECT_EQ(notices[0], "修练中........");
  EXPECT_EQ(notices[11], kPracticeStageTexts[0]);  // step 12: stage 1
  EXPECT_EQ(notices[47], kPracticeStageTexts[0]);  // step 48 (4 x 12): still stage 1
  env.Advance(100);
  c().PracticeStep();  // within 5000 ms: nothing
  EXPECT_EQ(notices.size(), 48u);
}

TEST_F(CursorTest, RefusedUseShowsItsNoticeAndEndsThePendingUse) {
  struct {
    int kind, cursor;
    bool fixedPhase;
    const char* notice;  // nullptr: nothing happens
  } cases[] = {
      {1, 47, false, "黄金PK时间不能使用"}, {1, 67, false, "黄金PK时间不能使用"}, {1, 12, false, nullptr},
      {2, 12, false, "条件不符，使用失败"}, {3, 47, false, nullptr},     {2, 65, true, "条件不符，使用失败"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.kind) + "/" + std::to_string(t.cursor));
    notices.clear();
    c().CursorMode = t.fixedPhase ? 2 : 0;
    c().SetTargetMode(true);
    c().Kind = t.cursor;
    hooks.SetTimedActionFlag(true);
    c().RefuseUse(t.kind);
    if (!t.notice) {
      EXPECT_TRUE(notices.empty());
      EXPECT_EQ(c().TargetMode, 1);
      continue;
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], t.notice);
    // The fixed use phase keeps its target mode and timer.
    EXPECT_EQ(c().TargetMode, t.fixedPhase ? 1 : 0);
    EXPECT_EQ(hooks.TimedActionFlag(), t.fixedPhase);
  }
  c().CursorMode = 0;
}

// The work cursors are read when the cursor turns to them: kinds 20..22 by the tool in the role's hand, 23
// and 24 by its second tool; a tool without a set reads nothing.
TEST_F(CursorTest, WorkCursorsAreReadForTheToolsInHand) {
  testkit::CurSpec spec;
  testkit::AniSpec ani;
  ani.frames = {testkit::BuildCurFile(spec)};
  for (const char* name : {"cursor/cur01_02.cur", "cursor/cur15_01.cur"}) dir.Write(name, testkit::BuildCurFile(spec));
  for (const char* name : {"cursor/cur01_04.ani", "cursor/cur01_03.ani", "cursor/cur15_02.ani"})
    dir.Write(name, testkit::BuildAniFile(ani));
  plat::ForgetDirectoryCache();
  qe_ScreenCursors.Clear();
  hooks.tool = 45001;  // an axe: its files are not there
  c().SetKind(20);
  EXPECT_FALSE(qe_ScreenCursors.Has(20));
  c().SetKind(0);
  hooks.tool = 45010;  // a rod
  c().SetKind(20);
  EXPECT_TRUE(qe_ScreenCursors.Has(20) && qe_ScreenCursors.Has(21) && qe_ScreenCursors.Has(22));
  EXPECT_EQ(qe_ScreenCursors.Selected(), 20);
  EXPECT_FALSE(qe_ScreenCursors.Has(23));
  hooks.secondTool = 45019;
  c().SetKind(23);
  EXPECT_TRUE(qe_ScreenCursors.Has(23) && qe_ScreenCursors.Has(24));
  EXPECT_EQ(qe_ScreenCursors.Selected(), 23);
}

TEST_F(CursorTest, StandardSetLoadsFromTheCursorFolder) {
  DestroyCursor();
  testkit::CurSpec spec;
  testkit::AniSpec ani;
  ani.frames = {testkit::BuildCurFile(spec)};
  dir.Write("cursor/CUR18_02.ANI", testkit::BuildAniFile(ani));
  dir.Write("cursor/cur38_01.cur", testkit::BuildCurFile(spec));
  dir.Write("cursor/cur22_02.ani", "not a cursor");
  plat::ForgetDirectoryCache();
  CreateCursor();
  EXPECT_TRUE(qe_ScreenCursors.Has(1));
  EXPECT_TRUE(qe_ScreenCursors.Has(105));  // the same file
  EXPECT_TRUE(qe_ScreenCursors.Has(10));
  EXPECT_FALSE(qe_ScreenCursors.Has(3));
  // Drawing the selected cursor (white 32x32 from the hot spot) and the arrow for kind 0.
  c().SetKind(1);
  plat::Surface s(800, 600);
  c().DrawScreenCursor(s.View(), 100, 100);
  EXPECT_EQ(s.GetPixel(131, 131), 0xFFFF);
  EXPECT_EQ(s.GetPixel(132, 132), 0);
  c().SetKind(0);
  s.Fill(0x1234);
  qe_MenuHandler->SetMousePos(799, 599);
  c().DrawOnFrame(s.View());  // the arrow, clipped at the corner
  EXPECT_EQ(s.GetPixel(799, 599), 0x0000);
  EXPECT_EQ(s.GetPixel(798, 599), 0x1234);
}

}  // namespace
