#include "ui/qe_route.h"

#include <gtest/gtest.h>

#include "net/qe_msgsend.h"
#include "platform/system.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_input_fakes.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"

namespace {

// A widget that claims the mouse over its rectangle and records what it is given.
struct Probe : Tqe_GrBasic {
  explicit Probe(Tqe_GrBasic* parent = nullptr) : Tqe_GrBasic(parent) { Visible = 1; }
  std::vector<std::string> calls;
  void Update(Tqe_MenuHandler& m) override {
    if (!Visible) return;
    if (MouseInside(m)) m.SetHover(this);
    for (int i = Children.Count() - 1; i >= 0; --i) Children.Get(i)->Update(m);
  }
  void MouseDown(uint8_t, int, int) override { calls.push_back("down"); }
  void MouseUp(uint8_t, int, int) override { calls.push_back("up"); }
  void RightMouseDown(uint8_t, int, int) override { calls.push_back("rdown"); }
  void RightMouseUp(uint8_t, int, int) override { calls.push_back("rup"); }
  void MouseDrag(uint8_t, int, int) override { calls.push_back("drag"); }
  void DblClick() override { calls.push_back("dbl"); }
};

class RouteTest : public ::testing::Test {
 protected:
  RouteTest() {
    CreateCursor();
    qe_MsgSender = &sender;
    UiHooks().addNotice = [this](const std::string& t, int) { notices.push_back(t); };
    env.Advance(10000);
  }
  ~RouteTest() override {
    for (auto& w : windows) qe_MenuHandler->RemoveWindow(w.get());
    qe_MsgSender = nullptr;
    DestroyCursor();
  }
  Probe* Window(int x, int y, int w = 100, int h = 100) {
    windows.push_back(std::make_unique<Probe>());
    Probe* p = windows.back().get();
    p->SetBounds(x, y, w, h);
    qe_MenuHandler->AddWindow(p);
    return p;
  }
  void Click(int button, int x, int y) {
    env.HoverAt(x, y);
    Tqe_MenuRouter::MouseDown(button, 0, x, y);
    Tqe_MenuRouter::MouseUp(button, 0, x, y);
  }
  testkit::UiTestEnv env;
  testkit::FakeInputHooks hooks;
  testkit::FakeSendHooks sendHooks;
  Tqe_MsgSender sender;
  std::vector<std::unique_ptr<Probe>> windows;
  std::vector<std::string> notices;
  Tqe_MenuHandler& m() { return *qe_MenuHandler; }
};

TEST_F(RouteTest, NoStageNothingAndTheOpeningPictureLeaves) {
  hooks.stage = false;
  Click(0, 400, 300);
  EXPECT_TRUE(hooks.log.empty());
  hooks.stage = true;
  hooks.stageNo = 0;
  Click(0, 400, 300);
  EXPECT_EQ(hooks.log.front(), "leave-stage");
  EXPECT_EQ(hooks.Find("walk"), "");
}

TEST_F(RouteTest, GroundClickWalksToTheEvenMapPoint) {
  hooks.cameraX = 1000;
  hooks.cameraY = 2001;
  Click(0, 110, 220);
  EXPECT_TRUE(hooks.Logged("walk 0 1111 2221"));  // 1110 + 2221 is odd: x moves on by one
  hooks.log.clear();
  hooks.runFlag = true;
  hooks.onShip = true;
  Click(0, 110, 221);
  EXPECT_TRUE(hooks.Logged("steer 1110 2222"));
  // A boat figure under the point takes the click: the own boat is not steered.
  hooks.log.clear();
  hooks.boatFigureHit = true;
  Click(0, 110, 221);
  EXPECT_TRUE(hooks.Logged("boat 1110 2222"));
  EXPECT_EQ(hooks.Find("steer"), "");
}

TEST_F(RouteTest, WalkRefusalsComeInTheirOrder) {
  struct Case {
    bool paralysed, sealed, stunned, waiting;
    const char* notice;
  };
  for (const Case& c : {Case{true, true, true, true, "麻痹中......"}, Case{false, true, true, true, "封穴中......"},
                        Case{false, false, true, true, "昏迷中......"}, Case{false, false, false, true, "稍待对方回应"}}) {
    hooks.paralysed = c.paralysed;
    hooks.sealed = c.sealed;
    hooks.stunned = c.stunned;
    hooks.waiting = c.waiting;
    notices.clear();
    hooks.log.clear();
    Click(0, 10, 10);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], c.notice);
    EXPECT_EQ(hooks.Find("walk"), "");
  }
}

TEST_F(RouteTest, GroundClickSoonAfterAFightDoesNotWalk) {
  m().FightEndTime = qe_CurrentTime;
  env.Advance(250);
  Click(0, 50, 50);
  EXPECT_EQ(hooks.Find("walk"), "");
  env.Advance(1);
  Click(0, 50, 50);
  EXPECT_NE(hooks.Find("walk"), "");
}

TEST_F(RouteTest, ModalWindowDropsClicksOnOtherWindowsOnly) {
  Probe* dialog = Window(300, 300);
  Probe* other = Window(0, 0);
  m().SetModal(true, dialog);
  Click(0, 10, 10);
  EXPECT_TRUE(other->calls.empty());
  EXPECT_EQ(hooks.Find("fight-handle 0"), "");  // dropped before the fight's control set
  Click(0, 310, 310);
  EXPECT_EQ(dialog->calls.front(), "down");
  // A click on the ground is not dropped by the modal rule: it goes on to the world (the fight screen
  // here); the walk itself waits until no modal window is up.
  hooks.sceneKind = 2;
  hooks.fight = true;
  hooks.log.clear();
  Click(0, 600, 100);
  EXPECT_TRUE(hooks.Logged("fight 0 0"));
  hooks.sceneKind = 0;
  hooks.fight = false;
  hooks.log.clear();
  Click(0, 600, 100);
  EXPECT_TRUE(hooks.Logged("fight-handle 0 0"));
  EXPECT_EQ(hooks.Find("walk"), "");
  m().SetModal(false, nullptr);
  Click(0, 600, 100);
  EXPECT_NE(hooks.Find("walk"), "");
}

// A chat line still takes its click while a modal window is up: the player may talk while a shop holds the screen.
TEST_F(RouteTest, AChatLineTakesItsClickWhileAModalWindowIsUp) {
  Probe* dialog = Window(300, 300);
  Probe* line = Window(0, 500, 300, 20);
  hooks.roles[line] = kRoleChatLine;
  m().SetModal(true, dialog);
  Click(0, 10, 510);
  EXPECT_EQ(line->calls, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(m().Focus, line);
  m().SetModal(false, nullptr);
  m().SetFocus(nullptr);
}

TEST_F(RouteTest, DragGoesToTheFocusAndTheOtherButtonIsIgnoredMeanwhile) {
  Probe* w = Window(0, 0);
  env.HoverAt(10, 10);
  Tqe_MenuRouter::MouseDown(0, 0, 10, 10);
  Tqe_MenuRouter::MouseMove(0, 200, 200);
  Tqe_MenuRouter::MouseMove(0, 210, 200);
  Tqe_MenuRouter::MouseDown(1, 0, 210, 200);  // right press during the left drag: ignored
  Tqe_MenuRouter::MouseUp(1, 0, 210, 200);
  Tqe_MenuRouter::MouseUp(0, 0, 210, 200);
  EXPECT_EQ(w->calls, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  // And the other way round: a left press while the right button is held does nothing.
  w->calls.clear();
  env.HoverAt(10, 10);
  Tqe_MenuRouter::MouseDown(1, 0, 10, 10);
  Tqe_MenuRouter::MouseDown(0, 0, 10, 10);
  Tqe_MenuRouter::MouseUp(0, 0, 10, 10);
  Tqe_MenuRouter::MouseUp(1, 0, 10, 10);
  EXPECT_EQ(w->calls, (std::vector<std::string>{"rdown", "rup"}));
}

// A release ends its press whichever screen takes it (a scene game, which hands the press to the windows over
// it, a dice table, the cursor's target mode): the widget that took the press gets the release, and the next
// moves of the pointer drag no one, not even the widget that takes the focus meanwhile (a button shown again
// when a game ends); the next click goes where it is pointed.
TEST_F(RouteTest, AReleaseEndsItsPressWhicheverScreenTakesIt) {
  struct Case {
    const char* name;
    int sceneKind;
    bool targetMode;
  };
  for (const Case& c : {Case{"a scene game", 3, false}, Case{"a dice table", 4, false}, Case{"the target mode", 0, true}}) {
    SCOPED_TRACE(c.name);
    Probe* pressed = Window(0, 0);
    Probe* later = Window(300, 0);
    hooks.sceneKind = c.sceneKind;
    env.HoverAt(10, 10);
    Tqe_MenuRouter::MouseDown(0, 0, 10, 10);
    if (c.sceneKind == 3) Tqe_MenuRouter::ClosePopupAndClick(0, 0, 10, 10);  // as the game hosting does
    if (c.targetMode) qe_Cursor->SetTargetMode(true);
    Tqe_MenuRouter::MouseUp(0, 0, 10, 10);
    hooks.sceneKind = 0;
    qe_Cursor->SetTargetMode(false);
    m().QueueShow(later);
    m().ProcessQueues();
    ASSERT_EQ(m().Focus, later);
    Tqe_MenuRouter::MouseMove(0, 320, 20);
    Tqe_MenuRouter::MouseMove(0, 330, 30);
    EXPECT_EQ(pressed->calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(later->calls.empty());
    Click(0, 310, 10);
    EXPECT_EQ(later->calls, (std::vector<std::string>{"down", "up"}));
    m().SetWindowVisible(pressed, false);
    m().SetWindowVisible(later, false);
  }
}

// A widget hidden while its press is held (a table closed by its own button, a game that takes the screen)
// gets neither the drags nor the release; a widget that takes the focus meanwhile gets neither either. A drag
// begun on that widget reaches it.
TEST_F(RouteTest, APressWhoseWidgetIsHiddenDragsAndReleasesNothing) {
  Probe* table = Window(0, 0);
  Probe* button = Window(300, 0);
  env.HoverAt(10, 10);
  Tqe_MenuRouter::MouseDown(0, 0, 10, 10);
  m().SetWindowVisible(table, false);
  m().QueueShow(button);
  m().ProcessQueues();
  Tqe_MenuRouter::MouseMove(0, 320, 20);
  Tqe_MenuRouter::MouseUp(0, 0, 320, 20);
  EXPECT_EQ(table->calls, (std::vector<std::string>{"down"}));
  EXPECT_TRUE(button->calls.empty());
  env.HoverAt(310, 10);
  Tqe_MenuRouter::MouseDown(0, 0, 310, 10);
  Tqe_MenuRouter::MouseMove(0, 400, 300);
  Tqe_MenuRouter::MouseUp(0, 0, 400, 300);
  EXPECT_EQ(button->calls, (std::vector<std::string>{"down", "drag", "up"}));
}

// A right release that a dice table takes ends the right press: the next left click reaches its widget.
TEST_F(RouteTest, ARightReleaseAtADiceTableFreesTheLeftButton) {
  hooks.sceneKind = 4;
  Click(1, 400, 300);
  hooks.sceneKind = 0;
  Probe* w = Window(0, 0);
  Click(0, 10, 10);
  EXPECT_EQ(w->calls, (std::vector<std::string>{"down", "up"}));
}

// The press that ends a screen is spent there: its double click and its release reach nothing of the next screen
// (the fight's control set, the ground item the cursor carries); the next press is the new screen's.
TEST_F(RouteTest, TheReleaseOfAPressSpentOnAScreenThatHasGoneReachesNothing) {
  hooks.fight = true;
  hooks.sceneKind = 2;
  env.HoverAt(400, 13);
  Tqe_MenuRouter::MouseDown(0, 0, 400, 13);
  EXPECT_TRUE(hooks.Logged("fight 0 0"));
  hooks.fight = false;
  hooks.sceneKind = 0;
  int item = 0;
  hooks.objects[&item] = THoverKind::GroundItem;
  qe_Cursor->CarriedObject = &item;
  qe_Cursor->SetDragging(true);
  hooks.log.clear();
  Tqe_MenuRouter::DblClick();
  Tqe_MenuRouter::MouseUp(0, 0, 400, 13);
  EXPECT_TRUE(hooks.log.empty()) << hooks.log.front();
  qe_Cursor->SetDragging(false);
  qe_Cursor->CarriedObject = nullptr;
  Click(0, 400, 13);
  EXPECT_NE(hooks.Find("walk"), "");
}

// The second press of a double click goes with its first: after a first press that a window took, the window
// that closed on it leaves the field under it untouched (no walk, no NPC), and after a first press on a screen
// that has given way since, nothing at all gets it. A press with no first on a window is the field's as ever.
TEST_F(RouteTest, TheSecondPressOfADoubleClickGoesWithItsFirst) {
  int npc = 0;
  hooks.objects[&npc] = THoverKind::Npc;
  Probe* w = Window(0, 0);
  Click(0, 10, 10);
  EXPECT_EQ(w->calls, (std::vector<std::string>{"down", "up"}));
  w->Visible = 0;  // the window closed on the click; the ground (and an NPC) lie under it
  env.HoverAt(10, 10);
  Tqe_MenuRouter::MouseDown(0, plat::kDouble, 10, 10);
  Tqe_MenuRouter::DblClick();
  Tqe_MenuRouter::MouseUp(0, 0, 10, 10);
  EXPECT_EQ(hooks.Find("walk"), "");
  qe_MenuHandler->Hover = &npc;
  Tqe_MenuRouter::MouseDown(0, plat::kDouble, 10, 10);
  Tqe_MenuRouter::MouseUp(0, 0, 10, 10);
  EXPECT_EQ(hooks.Find("world"), "");
  // A fresh press there, and a double click made on the ground, walk.
  Click(0, 10, 10);
  EXPECT_NE(hooks.Find("walk"), "");
  hooks.log.clear();
  env.HoverAt(10, 10);
  Tqe_MenuRouter::MouseDown(0, plat::kDouble, 10, 10);
  Tqe_MenuRouter::MouseUp(0, 0, 10, 10);
  EXPECT_NE(hooks.Find("walk"), "");
  // A game screen's press, and the table gone before its second press: that press reaches nothing.
  w->Visible = 1;
  hooks.sceneKind = 3;
  Click(0, 10, 10);
  hooks.sceneKind = 0;
  hooks.log.clear();
  w->calls.clear();
  env.HoverAt(10, 10);
  Tqe_MenuRouter::MouseDown(0, plat::kDouble, 10, 10);
  Tqe_MenuRouter::DblClick();
  Tqe_MenuRouter::MouseUp(0, 0, 10, 10);
  EXPECT_TRUE(w->calls.empty());
  EXPECT_TRUE(hooks.log.empty()) << hooks.log.front();
}

// A widget that lies over the field without being a control there (the chat pane's rows) lets the left press
// through: it walks as on the ground, while its right press and its double click stay its own.
TEST_F(RouteTest, ALeftPressOnRowsThatLetItThroughWalks) {
  struct Rows : Probe {
    bool LetsPressThrough(int, int) const override { return true; }
  };
  windows.push_back(std::make_unique<Rows>());
  Probe* rows = windows.back().get();
  rows->SetBounds(0, 0, 100, 100);
  qe_MenuHandler->AddWindow(rows);
  Click(0, 10, 10);
  EXPECT_NE(hooks.Find("walk"), "");
  EXPECT_TRUE(rows->calls.empty());
  EXPECT_EQ(m().Focus, nullptr);
  Tqe_MenuRouter::DblClick();
  Click(1, 10, 10);
  EXPECT_EQ(rows->calls, (std::vector<std::string>{"dbl", "rdown"}));
}

TEST_F(RouteTest, PopupClosesOnOutsideClickAndTakesClickOnItself) {
  Probe* popup = Window(100, 100);
  Probe* child = new Probe(popup);
  child->SetBounds(10, 10, 20, 20);
  popup->AddChild(child);
  m().SetPopup(popup);
  Click(0, 115, 115);  // its child: the child gets it, the pop-up stays
  EXPECT_EQ(child->calls, (std::vector<std::string>{"down"}));
  EXPECT_EQ(m().Popup, popup);
  Click(0, 150, 150);  // the pop-up itself: MouseDown and the end
  EXPECT_EQ(popup->calls, (std::vector<std::string>{"down"}));
  EXPECT_EQ(m().Popup, nullptr);
  EXPECT_EQ(hooks.Find("walk"), "");
  m().SetPopup(popup);
  Click(0, 500, 500);  // outside: closed, and the click goes on to the world
  EXPECT_EQ(m().Popup, nullptr);
  EXPECT_FALSE(popup->Visible);
  EXPECT_NE(hooks.Find("walk"), "");
  delete child;
}

TEST_F(RouteTest, DropDownKeepsItsScrollPartsAndClosesOtherwise) {
  Probe* list = Window(100, 100);
  Probe* thumb = new Probe(list);
  thumb->SetBounds(80, 0, 20, 20);
  list->AddChild(thumb);
  hooks.popupKinds[list] = TPopupKind::DropDown;
  m().SetPopup(list);
  m().ProcessQueues();
  Click(0, 185, 105);
  EXPECT_EQ(m().Popup, nullptr);  // not a scroll part by the hooks' answer: closed
  EXPECT_EQ(hooks.Find("walk"), "");  // and the click ends with it
  delete thumb;
}

TEST_F(RouteTest, SceneModesComeFirst) {
  hooks.sceneKind = 3;
  Probe* w = Window(0, 0);
  Click(0, 10, 10);
  EXPECT_TRUE(w->calls.empty());
  // The release reaches the fight's control set before the mini-game.
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"tool-down MiniGame 0", "fight-handle 1 0", "tool-up MiniGame 0"}));
  uint16_t key = 65;
  Tqe_MenuRouter::KeyUp(key, 0);
  EXPECT_TRUE(hooks.Logged("tool-keyup MiniGame 65"));
}

TEST_F(RouteTest, DiceTablesGetEachLeftPressOnceOffTheWindowsAndEveryRightPress) {
  hooks.sceneKind = 4;
  Probe* w = Window(0, 0);
  const auto downs = [&] {
    int n = 0;
    for (const auto& e : hooks.log) n += e.rfind("tool-down Mode4", 0) == 0;
    return n;
  };
  Click(0, 400, 300);
  EXPECT_EQ(downs(), 1);
  EXPECT_TRUE(hooks.Logged("tool-down Mode4 0"));
  hooks.log.clear();
  Click(0, 10, 10);
  EXPECT_EQ(downs(), 0) << "a window lies under the left press";
  EXPECT_EQ(w->calls.front(), "down");
  hooks.log.clear();
  Click(1, 10, 10);
  EXPECT_EQ(downs(), 1);
  EXPECT_TRUE(hooks.Logged("tool-down Mode4 1"));
  hooks.log.clear();
  Click(1, 400, 300);
  EXPECT_EQ(downs(), 1);
}

TEST_F(RouteTest, TargetModeClicksGoToTheCursorCommand) {
  Probe* button = Window(0, 0);
  Probe* other = Window(200, 0);
  hooks.roles[button] = kRoleControlPanelButton;
  qe_Cursor->SetTargetMode(true);
  qe_Cursor->SetKind(88);
  hooks.advanced = true;
  Click(0, 210, 10);
  EXPECT_TRUE(other->calls.empty());
  EXPECT_TRUE(hooks.Logged("advanced-clear-state"));
  EXPECT_EQ(qe_Cursor->TargetMode, 0);  // kind 88 ends the mode
  qe_Cursor->SetTargetMode(true);
  qe_Cursor->SetKind(45);
  hooks.practice = true;
  Click(0, 10, 10);  // the control panel's buttons still work
  EXPECT_EQ(button->calls.front(), "down");
  EXPECT_FALSE(hooks.Logged("practice-stop"));
  Click(0, 210, 10);
  EXPECT_TRUE(hooks.Logged("practice-stop"));
}

// While the cursor waits (a ride stopped at a map's edge), a click on the chat line gives it the keyboard; a
// click on another window neither reaches it nor takes the keyboard away.
TEST_F(RouteTest, TargetModeClickOnTheChatLineFocusesIt) {
  Probe* chatLine = Window(0, 500, 300, 20);
  Probe* other = Window(400, 0);
  hooks.roles[chatLine] = kRoleControlPanelEditor;
  qe_Cursor->SetTargetMode(true);
  qe_Cursor->SetKind(55);
  Click(0, 10, 505);
  EXPECT_EQ(m().Focus, chatLine);
  EXPECT_EQ(chatLine->calls, std::vector<std::string>{"down"});
  Click(0, 410, 10);
  EXPECT_TRUE(other->calls.empty());
  EXPECT_EQ(m().Focus, chatLine);
  EXPECT_EQ(qe_Cursor->TargetMode, 1);
}

TEST_F(RouteTest, LockedCursorAnswersTheOpenQuestionWithNo) {
  int answers = 0;
  bool answer = true;
  qe_OKCancelForm->Ask(5, "?", [&](bool ok, int) {
    ++answers;
    answer = ok;
  });
  qe_OKCancelForm->Visible = 1;
  qe_Cursor->SetTargetMode(true);
  qe_Cursor->SetKind(30);
  qe_Cursor->Locked = 1;
  Click(0, 700, 10);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(answer);
  qe_Cursor->Cancel();  // locked: nothing changes
  EXPECT_EQ(qe_Cursor->Kind, 30);
}

TEST_F(RouteTest, CursorCancelDropsWhatTheMouseCarries) {
  int body = 0;
  hooks.objects[&body] = THoverKind::Body;
  m().SetMousePos(33, 44);
  qe_Cursor->SetDragging(true);
  qe_Cursor->CarriedObject = &body;
  Probe* dragged = Window(0, 0);
  m().Dragged = dragged;
  hooks.roles[dragged] = kRoleImage;
  qe_Cursor->Cancel();
  EXPECT_TRUE(hooks.Logged("world 2 2 0 33 44"));  // Drop at the mouse
  EXPECT_EQ(dragged->calls, (std::vector<std::string>{"up"}));
  EXPECT_EQ(qe_Cursor->Dragging, 0);
  EXPECT_EQ(qe_Cursor->CarriedObject, nullptr);
}

TEST_F(RouteTest, ArmedCommandRunsOnTheNextClick) {
  int x = -1;
  qe_Cursor->SetClickCallback([&](int cx, int) { x = cx; });
  Click(0, 42, 10);
  EXPECT_EQ(x, 42);
  EXPECT_EQ(qe_Cursor->Armed, 0);
  EXPECT_EQ(hooks.Find("walk"), "");  // the command took the click
}

TEST_F(RouteTest, WorldObjectsAreClickedByKind) {
  int item = 0, npc = 0, horse = 0;
  hooks.objects = {{&item, THoverKind::GroundItem}, {&npc, THoverKind::Npc}, {&horse, THoverKind::Horse}};
  auto clickOn = [&](const void* o, int button = 0) {
    env.HoverAt(5, 5);
    m().SetHoverObject(o);
    Tqe_MenuRouter::MouseDown(button, 0, 5, 5);
    Tqe_MenuRouter::MouseUp(button, 0, 5, 5);
  };
  hooks.stun = 31;
  clickOn(&item);
  EXPECT_EQ(notices.back(), "昏迷中......");
  hooks.stun = 0;
  clickOn(&item);
  EXPECT_TRUE(hooks.Logged("world 1 0 0 5 5"));
  clickOn(&npc);
  EXPECT_TRUE(hooks.Logged("world 3 3 0 5 5"));  // DoSelect
  hooks.log.clear();
  hooks.mapBusy = true;
  clickOn(&npc);
  clickOn(&horse);
  EXPECT_EQ(hooks.Find("world"), "");
  hooks.mapBusy = false;
  clickOn(&horse, 1);
  EXPECT_TRUE(hooks.Logged("world 6 1 1 5 5"));
  EXPECT_EQ(hooks.Find("walk"), "");
  // While the server saves the game, clicks on the world do nothing.
  hooks.log.clear();
  hooks.serverSaving = true;
  clickOn(&item);
  clickOn(&horse, 1);
  clickOn(nullptr);
  EXPECT_EQ(hooks.Find("world"), "");
  EXPECT_EQ(hooks.Find("walk"), "");
}

TEST_F(RouteTest, RightClickIntoTheChatEditorPastesTheClipboard) {
  plat::SetHeadless(true);
  Probe* panel = Window(0, 500, 800, 100);
  auto* editor = new Tqe_Editor(panel);
  editor->SetBounds(10, 10, 300, 20);
  editor->Visible = 1;
  panel->AddChild(editor);
  hooks.roles[editor] = kRoleControlPanelEditor;
  ASSERT_TRUE(plat::SetClipboardText(std::string("ab\ncd\x01", 6)));
  env.Frame();
  m().SetMousePos(20, 515);
  m().BeginFrame();
  m().SetHover(editor);
  Tqe_MenuRouter::MouseDown(1, 0, 20, 515);
  Tqe_MenuRouter::MouseUp(1, 0, 20, 515);
  EXPECT_EQ(editor->RawText, "abcd");
  delete editor;
  plat::SetClipboardText("");
}

TEST_F(RouteTest, RaceMapRightClickOnNothingQueuesItsRequest) {
  hooks.sceneMap = 6457;
  hooks.flags6457[0] = true;
  Click(1, 300, 300);
  ASSERT_EQ(sendHooks.sent.size(), 1u);
  EXPECT_EQ(sendHooks.sent[0], std::string("\x9B\x2A", 2));
  hooks.flags6457[1] = true;
  Click(1, 300, 300);
  EXPECT_EQ(sendHooks.sent.size(), 1u);
}

TEST_F(RouteTest, ToolWorkStopsUnlessTheToolFitsTheWork) {
  qe_Cursor->SetKind(22);
  hooks.groundWorkKind = 1;
  hooks.tool = 45010;  // a tool of work kind 1
  Click(0, 300, 300);
  EXPECT_TRUE(hooks.Logged("stop-walking"));
  EXPECT_FALSE(hooks.Logged("stop-work"));
  hooks.tool = 45001;
  Click(0, 300, 300);
  EXPECT_TRUE(hooks.Logged("stop-work"));
  EXPECT_EQ(qe_Cursor->Kind, 0);
  EXPECT_EQ(hooks.Find("walk"), "");
}

TEST_F(RouteTest, CharactersGoToTheFocusedEditorOnly) {
  Probe* w = Window(0, 0, 400, 100);
  auto* editor = new Tqe_Editor(w);
  editor->SetBounds(0, 0, 300, 20);
  w->AddChild(editor);
  Tqe_MenuRouter::CharInput('x');
  m().SetFocus(editor);
  for (const plat::InputEvent& e : {plat::InputEvent{plat::InputType::Char, plat::Key::None, 0, 'h'},
                                    plat::InputEvent{plat::InputType::Char, plat::Key::None, 0, 'i'}}) {
    Tqe_MenuRouter::Dispatch(e);
  }
  EXPECT_EQ(editor->RawText, "hi");
  m().SetFocus(nullptr);
  delete editor;
}

TEST_F(RouteTest, CtrlReleaseAndModalDoubleClick) {
  qe_Cursor->SetKind(2);
  uint16_t ctrl = 17;
  Tqe_MenuRouter::KeyUp(ctrl, 0);
  EXPECT_TRUE(hooks.Logged("panel-ctrl 0"));
  EXPECT_EQ(qe_Cursor->Kind, 10);
  Probe* dialog = Window(300, 300);
  Probe* other = Window(0, 0);
  m().SetModal(true, dialog);
  env.HoverAt(10, 10);
  Tqe_MenuRouter::DblClick();
  env.HoverAt(310, 310);
  Tqe_MenuRouter::DblClick();
  EXPECT_TRUE(other->calls.empty());
  EXPECT_EQ(dialog->calls, (std::vector<std::string>{"dbl"}));
  m().SetModal(false, nullptr);
}

TEST_F(RouteTest, PlatformEventsReachTheirOperations) {
  Probe* w = Window(0, 0);
  env.HoverAt(10, 10);
  plat::InputEvent down{plat::InputType::MouseDown};
  down.x = down.y = 10;
  plat::InputEvent up = down;
  up.type = plat::InputType::MouseUp;
  plat::InputEvent dbl = down;
  dbl.type = plat::InputType::MouseDoubleClick;
  plat::InputEvent move{plat::InputType::MouseMove};
  move.x = 30;
  move.y = 40;
  for (const auto& e : {down, up, dbl, move}) Tqe_MenuRouter::Dispatch(e);
  EXPECT_EQ(w->calls, (std::vector<std::string>{"down", "up", "dbl"}));
  EXPECT_EQ(m().MouseX, 30);
  EXPECT_EQ(m().MouseY, 40);
}

}  // namespace
