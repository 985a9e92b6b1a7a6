#include "ui/qe_menu.h"

#include <gtest/gtest.h>

#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_label.h"
#include "ui/qe_popform.h"

namespace {

// A window that paints a solid rectangle and claims the mouse over it.
struct TestWindow : Tqe_Form {
  uint16_t colour = 0x1234;
  void Update(Tqe_MenuHandler& m) override {
    if (!Visible) return;
    plat::FillRect(UiBackSurface(), ScreenRect(), colour);
    if (MouseInside(m)) m.SetHover(this);
    Tqe_Form::Update(m);
  }
};

struct ClaimAll : Tqe_GrBasic {
  using Tqe_GrBasic::Tqe_GrBasic;
  void Update(Tqe_MenuHandler& m) override {
    if (Visible && MouseInside(m)) m.SetHover(this);
  }
};

class WindowManager : public ::testing::Test {
 protected:
  testkit::UiTestEnv env{false};
  Tqe_MenuHandler& m = *qe_MenuHandler;
  TestWindow* MakeWindow(int x, int y) {
    auto* w = new TestWindow();
    w->SetBounds(x, y, 100, 100);
    windows.emplace_back(w);
    m.AddWindow(w);
    return w;
  }
  std::vector<std::unique_ptr<TestWindow>> windows;
};

TEST_F(WindowManager, AddTwiceListsOnceRemoveUnlistedChangesNothing) {
  TestWindow* w = MakeWindow(0, 0);
  m.AddWindow(w);
  EXPECT_EQ(m.WindowCount, 1);
  TestWindow stray;
  m.RemoveWindow(&stray);
  EXPECT_EQ(m.WindowCount, 1);
  m.RemoveWindow(w);
  EXPECT_EQ(m.WindowCount, 0);
}

TEST_F(WindowManager, FocusOnBottomWindowBringsItUpAndShowsIt) {
  TestWindow* bottom = MakeWindow(0, 0);
  TestWindow* top = MakeWindow(50, 50);
  auto* child = new ClaimAll(bottom);
  EXPECT_EQ(m.SetFocus(child), nullptr);
  EXPECT_EQ(m.Windows.Get(1), bottom);
  EXPECT_TRUE(bottom->Visible);
  EXPECT_TRUE(child->Focused);
  EXPECT_EQ(m.SetFocus(top), child);
  EXPECT_FALSE(child->Focused);
}

TEST_F(WindowManager, HideAndShowInOneStepEndsShownAndFocused) {
  TestWindow* w = MakeWindow(0, 0);
  m.QueueHide(w);
  m.QueueShow(w);
  m.ProcessQueues();
  EXPECT_TRUE(w->Visible);
  EXPECT_EQ(m.Focus, w);
  EXPECT_TRUE(m.ShowQueue.empty() && m.HideQueue.empty());
}

TEST_F(WindowManager, HidingTheModalWindowEndsTheModalState) {
  TestWindow* w = MakeWindow(0, 0);
  m.SetWindowVisible(w, true);
  m.SetFocus(w);
  m.SetModal(true, w);
  m.QueueHide(w);
  m.ProcessQueues();
  EXPECT_FALSE(w->Visible);
  EXPECT_EQ(m.Modal, 0);
  EXPECT_EQ(m.ModalWindow, nullptr);
  EXPECT_EQ(m.Focus, nullptr);
}

TEST_F(WindowManager, HoverGoesToTheLastClaimant) {
  TestWindow* a = MakeWindow(0, 0);
  TestWindow* b = MakeWindow(50, 50);
  a->SetVisible(true);
  b->SetVisible(true);
  auto* first = new ClaimAll(b);
  first->SetBounds(0, 0, 30, 30);
  auto* second = new ClaimAll(b);
  second->SetBounds(0, 0, 30, 30);
  b->SetVisible(true);
  env.HoverAt(60, 60);
  EXPECT_EQ(m.HoverWidget(), first);  // the first child is updated last and wins
  env.HoverAt(120, 120);
  EXPECT_EQ(m.HoverWidget(), b);  // the later window over the earlier one
  EXPECT_EQ(env.back.GetPixel(120, 120), 0x1234);
  env.HoverAt(10, 10);
  EXPECT_EQ(m.HoverWidget(), a);
  EXPECT_EQ(m.PrevHover, b);
}

// A desktop window of its own (the assist panel) lies over the windows above it in the list and over the
// notices drawn after the windows; the mouse over it is its own.
TEST_F(WindowManager, AWindowDrawnOverTheFrameLiesOverTheOthersAndTheNotices) {
  TestWindow* panel = MakeWindow(0, 0);
  TestWindow* later = MakeWindow(50, 50);
  panel->colour = 0x1111;
  later->colour = 0x2222;
  panel->SetVisible(true);
  later->SetVisible(true);
  panel->DrawnOverFrame = true;
  const auto notices = UiHooks().tickNotices;
  UiHooks().tickNotices = [] { plat::FillRect(UiBackSurface(), plat::Rect{0, 0, 40, 40}, 0x3333); };
  env.HoverAt(60, 60);
  EXPECT_EQ(env.back.GetPixel(60, 60), 0x1111) << "over the later window";
  EXPECT_EQ(env.back.GetPixel(10, 10), 0x1111) << "over the notices";
  EXPECT_EQ(env.back.GetPixel(120, 120), 0x2222);
  EXPECT_EQ(m.HoverWidget(), panel);
  panel->DrawnOverFrame = false;
  env.HoverAt(60, 60);
  EXPECT_EQ(env.back.GetPixel(60, 60), 0x2222) << "back in its place in the list";
  EXPECT_EQ(env.back.GetPixel(10, 10), 0x3333);
  UiHooks().tickNotices = notices;
}

// A question the player must answer (the modal window) lies over a desktop window of its own and takes the
// mouse there, and so does a window opened over the question since (its drop-down list); the other windows stay
// under the desktop window, and once answered the question goes back to its place in the list.
TEST_F(WindowManager, TheModalWindowLiesOverADesktopWindowOfItsOwn) {
  TestWindow* under = MakeWindow(0, 0);
  TestWindow* question = MakeWindow(50, 50);
  TestWindow* dropped = MakeWindow(100, 100);
  TestWindow* panel = MakeWindow(0, 0);  // last in the list, as when it took the focus
  panel->SetBounds(0, 0, 300, 300);
  panel->DrawnOverFrame = true;
  under->colour = 0x1111;
  question->colour = 0x2222;
  dropped->colour = 0x3333;
  panel->colour = 0x4444;
  for (TestWindow* w : {under, question, dropped, panel}) w->SetVisible(true);
  m.SetModal(true, question);
  env.HoverAt(60, 60);
  EXPECT_EQ(env.back.GetPixel(60, 60), 0x2222) << "the question over the desktop window";
  EXPECT_EQ(m.HoverWidget(), question);
  EXPECT_EQ(env.back.GetPixel(10, 10), 0x4444) << "the window under the question stays under the desktop window";
  env.HoverAt(120, 120);
  EXPECT_EQ(env.back.GetPixel(120, 120), 0x3333) << "the question's drop-down over it";
  EXPECT_EQ(m.HoverWidget(), dropped);
  m.SetModal(false, nullptr);
  env.HoverAt(60, 60);
  EXPECT_EQ(env.back.GetPixel(60, 60), 0x4444) << "answered, the question lies under the desktop window again";
  EXPECT_EQ(m.HoverWidget(), panel);
}

// A band of panels lies under every window, even when it is later in the list; a piece of it that stands over
// one window's edge (the mail bird over the chat pane) is drawn and takes the mouse right after that window,
// under the windows after it, and goes back to its band when that window is freed.
TEST_F(WindowManager, ABandLiesUnderTheWindowsAndItsStandingPieceOverTheOneItStandsOn) {
  struct Piece : Tqe_GrBasic {
    using Tqe_GrBasic::Tqe_GrBasic;
    void Update(Tqe_MenuHandler& m) override {
      if (!Visible) return;
      plat::FillRect(UiBackSurface(), ScreenRect(), 0x4444);
      if (MouseInside(m)) m.SetHover(this);
    }
  };
  TestWindow* pane = MakeWindow(0, 0);
  TestWindow* opened = MakeWindow(60, 0);
  TestWindow* band = MakeWindow(0, 50);  // last in the list, as when its chat line took the focus
  pane->colour = 0x1111;
  opened->colour = 0x2222;
  band->colour = 0x3333;
  band->DrawnUnderWindows = true;
  auto* piece = new Piece(band);
  piece->SetBounds(20, -40, 60, 20);  // (20,10)-(80,30): over the pane and the opened window
  for (TestWindow* w : {pane, opened, band}) w->SetVisible(true);

  env.HoverAt(30, 60);
  EXPECT_EQ(env.back.GetPixel(30, 60), 0x1111) << "the pane over the band";
  EXPECT_EQ(env.back.GetPixel(30, 20), 0x1111) << "with its own window, the piece lies under the pane";
  EXPECT_EQ(m.HoverWidget(), pane);

  m.StandOver(piece, pane);
  env.HoverAt(30, 20);
  EXPECT_EQ(env.back.GetPixel(30, 20), 0x4444) << "over the pane";
  EXPECT_EQ(m.HoverWidget(), piece);
  env.HoverAt(70, 20);
  EXPECT_EQ(env.back.GetPixel(70, 20), 0x2222) << "under the window opened after the pane";
  EXPECT_EQ(m.HoverWidget(), opened);

  // Freed, the pane takes the piece's place with it: the piece is drawn with its band again.
  windows.erase(windows.begin());
  env.HoverAt(30, 20);
  EXPECT_TRUE(m.StandingPieces.empty());
  EXPECT_EQ(env.back.GetPixel(30, 20), 0x4444);
  EXPECT_EQ(m.HoverWidget(), piece);
}

TEST_F(WindowManager, ChangingHoverWidgetLeavesTheOldAndEntersTheNew) {
  TestWindow* a = MakeWindow(0, 0);
  TestWindow* b = MakeWindow(200, 0);
  a->SetVisible(true);
  b->SetVisible(true);
  std::vector<std::string> log;
  a->OnMouseEnter = [&](int, int) { log.push_back("enter a"); };
  a->OnMouseLeave = [&](int, int) { log.push_back("leave a"); };
  b->OnMouseEnter = [&](int, int) { log.push_back("enter b"); };
  env.HoverAt(10, 10);
  env.HoverAt(12, 12);  // still over a: no new events
  env.HoverAt(210, 10);
  env.HoverAt(500, 500);  // over nothing
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b"}));
  EXPECT_EQ(m.Entered, nullptr);
}

TEST_F(WindowManager, WindowFreedFromItsOwnHandlerGoesThroughTheQueueOnce) {
  static TestWindow* global = nullptr;
  global = new TestWindow();  // owned by the free queue from here
  global->SetBounds(0, 0, 100, 100);
  m.AddWindow(global);
  auto* close = new Tqe_Button(global);
  close->OnClick = [] {
    qe_MenuHandler->QueueFree(global);
    qe_MenuHandler->QueueFree(global);  // a second request is ignored
    global = nullptr;                   // the global is cleared at once
  };
  m.SetFocus(close);
  close->MouseDown(0, 0, 0);
  EXPECT_EQ(global, nullptr);
  EXPECT_EQ(m.FreeQueue.size(), 1u);
  m.ProcessQueues();  // frees it once (the sanitizer sees a second free or a late use)
  EXPECT_EQ(m.WindowCount, 0);
  EXPECT_EQ(m.Focus, nullptr);
  m.ProcessQueues();
}

TEST_F(WindowManager, FreeingAWindowDirectlyLeavesNoReferenceBehind) {
  auto* w = new TestWindow();
  m.AddWindow(w);
  auto* child = new ClaimAll(w);
  m.SetFocus(child);
  m.SetHover(child);
  m.Dragged = child;
  m.CapturePress();
  m.QueueShow(w);
  m.QueueFree(w);
  delete w;
  EXPECT_EQ(m.WindowCount, 0);
  EXPECT_EQ(m.Focus, nullptr);
  EXPECT_EQ(m.Hover, nullptr);
  EXPECT_EQ(m.Dragged, nullptr);
  EXPECT_EQ(m.Captured, nullptr);
  m.EndPress(0);
  EXPECT_TRUE(m.ShowQueue.empty() && m.FreeQueue.empty());
  m.ProcessQueues();
}

// A place is free when the widget there lies wholly on the screen and over no other shown window.
TEST_F(WindowManager, APlaceIsFreeOnTheScreenAndOffTheOtherShownWindows) {
  TestWindow* button = MakeWindow(0, 0);
  button->SetBounds(660, 5, 44, 44);
  TestWindow* column = MakeWindow(756, 0);
  column->SetBounds(756, 0, 44, 300);
  TestWindow* closed = MakeWindow(300, 300);
  for (TestWindow* w : {button, column}) m.SetWindowVisible(w, true);
  struct Case {
    int left, top;
    bool free;
  };
  for (const Case& c : {Case{660, 5, true}, Case{400, 300, true}, Case{756, 100, false}, Case{720, 5, false},
                        Case{712, 5, true}, Case{320, 320, true}, Case{-1, 100, false}, Case{760, 400, false}, Case{100, 557, false},
                        Case{100, 556, true}})
    EXPECT_EQ(m.PlaceFree(button, c.left, c.top), c.free) << c.left << "," << c.top;
  EXPECT_TRUE(m.PlaceFree(button, 756, 100, column)) << "the window set aside";
  EXPECT_FALSE(closed->Visible);
}

TEST_F(WindowManager, HintAfter400msOfRestAndNeverUnderAPopup) {
  TestWindow* w = MakeWindow(0, 0);
  w->SetVisible(true);
  auto* label = new TVor_Label(w);
  label->SetBounds(10, 10, 40, 15);
  label->SetShowHint(true);
  label->SetHint("tip");
  label->SetVisible(true);
  env.HoverAt(20, 15);
  EXPECT_EQ(m.HoverWidget(), label);
  env.Advance(400);
  env.Frame();
  EXPECT_EQ(env.text.Find("tip"), nullptr);
  env.Advance(1);
  env.Frame();
  ASSERT_NE(env.text.Find("tip"), nullptr);
  EXPECT_EQ(env.back.GetPixel(10, 10 + 20), 0xFFE0);  // the yellow box under the label
  // Moving the mouse restarts the wait.
  env.text.calls.clear();
  env.HoverAt(21, 15);
  EXPECT_EQ(env.text.Find("tip"), nullptr);
  env.Advance(500);
  Tqe_PopForm pop;
  m.Popup = &pop;
  env.Frame();
  EXPECT_EQ(env.text.Find("tip"), nullptr);
  m.Popup = nullptr;
}

TEST_F(WindowManager, PopupsAreShownThroughTheQueueAndReplaced) {
  Tqe_PopForm a, b;
  m.AddWindow(&a);
  m.AddWindow(&b);
  a.SetBounds(10, 300, 50, 50);
  a.ShowAt(0, 300);  // a zero coordinate keeps the place
  EXPECT_EQ(a.Left, 10);
  m.ProcessQueues();
  EXPECT_TRUE(a.Visible);
  b.ShowAt(40, 40);
  EXPECT_FALSE(a.Visible);
  EXPECT_EQ(b.Left, 40);
  m.ProcessQueues();
  EXPECT_EQ(m.Popup, &b);
}

// A pop-up taken down before the queues ran (a tooltip whose control the mouse left on the frame it came up)
// stays down, and one replaced by another before they ran leaves only the other up.
TEST_F(WindowManager, APopupTakenDownBeforeItsShowRanStaysDown) {
  Tqe_PopForm a, b;
  m.AddWindow(&a);
  m.AddWindow(&b);
  a.SetVisible(false);
  b.SetVisible(false);
  m.SetPopup(&a);
  m.SetPopup(nullptr);
  m.ProcessQueues();
  EXPECT_FALSE(a.Visible);
  EXPECT_EQ(m.Popup, nullptr);
  m.SetPopup(&a);
  m.SetPopup(&b);
  m.ProcessQueues();
  EXPECT_FALSE(a.Visible);
  EXPECT_TRUE(b.Visible);
  EXPECT_EQ(m.Popup, &b);
  // The same pop-up put up again keeps its show.
  m.SetPopup(nullptr);
  m.SetPopup(&a);
  m.SetPopup(&a);
  m.ProcessQueues();
  EXPECT_TRUE(a.Visible);
}

TEST_F(WindowManager, APopupOverATypedEditorLeavesItTheKeyboard) {
  TestWindow* w = MakeWindow(0, 0);
  auto* editor = new Tqe_Editor(w);
  editor->SetBounds(10, 10, 80, 20);
  Tqe_PopForm tip, list;
  m.AddWindow(&tip);
  m.AddWindow(&list);
  m.SetWindowVisible(w, true);
  m.SetFocus(editor);
  tip.ShowAt(50, 50);
  m.ProcessQueues();
  EXPECT_TRUE(tip.Visible);
  EXPECT_EQ(m.Windows.Get(m.Windows.Count() - 1), &tip);  // drawn above the editor's window
  EXPECT_EQ(m.Focus, editor);
  EXPECT_TRUE(editor->Focused);
  // Without an editor in use a pop-up takes the focus as before.
  m.SetFocus(w);
  list.ShowAt(60, 60);
  m.ProcessQueues();
  EXPECT_EQ(m.Focus, &list);
}

// While a modal question is up, the tooltip or hint of a control under the resting mouse outside it neither
// covers the question nor takes its keyboard; inside the question a hint still shows.
TEST_F(WindowManager, ATooltipOrHintOfAControlOutsideTheModalWindowStaysUnderIt) {
  TestWindow* bag = MakeWindow(0, 0);
  auto* item = new TVor_Label(bag);
  item->SetBounds(10, 10, 40, 15);
  item->SetShowHint(true);
  item->SetHint("bag tip");
  item->SetVisible(true);
  TestWindow* question = MakeWindow(30, 30);
  question->colour = 0x4321;
  auto* answer = new TVor_Label(question);
  answer->SetBounds(20, 20, 40, 15);
  answer->SetShowHint(true);
  answer->SetHint("question tip");
  answer->SetVisible(true);
  Tqe_PopForm tooltip;
  m.AddWindow(&tooltip);
  tooltip.SetBounds(0, 0, 60, 60);
  m.SetWindowVisible(bag, true);
  ShowModalWindow(question);
  m.ProcessQueues();
  env.HoverAt(20, 15);
  ASSERT_EQ(m.HoverWidget(), item);
  tooltip.ShowAt(5, 5);
  m.ProcessQueues();
  EXPECT_TRUE(tooltip.Visible);
  EXPECT_EQ(m.Windows.Get(m.Windows.Count() - 1), question) << "the question stays on top";
  EXPECT_EQ(m.Windows.Get(m.Windows.Count() - 2), &tooltip) << "the tooltip above the bag";
  EXPECT_EQ(m.Focus, question);
  m.SetPopup(nullptr);
  m.ProcessQueues();
  env.Advance(500);
  env.Frame();
  EXPECT_EQ(env.text.Find("bag tip"), nullptr);
  EXPECT_EQ(env.back.GetPixel(40, 40), 0x4321) << "the question drawn whole";
  // The question's own control shows its hint over it.
  env.HoverAt(60, 55);
  ASSERT_EQ(m.HoverWidget(), answer);
  env.Advance(500);
  env.Frame();
  EXPECT_NE(env.text.Find("question tip"), nullptr);
}

TEST_F(WindowManager, PopupsOpenWhollyOnTheScreen) {
  Tqe_PopForm a;
  TVor_PopForm b;
  m.AddWindow(&a);
  m.AddWindow(&b);
  a.SetBounds(160, 412, 90, 170);
  a.ShowAt(164, 580);  // the chat channel list opened from its button near the bottom
  m.ProcessQueues();
  EXPECT_EQ(a.Left, 164);
  EXPECT_EQ(a.Top, 600 - 170);
  b.SetBounds(0, 0, 120, 100);
  b.ShowAt(750, 20);
  m.ProcessQueues();
  EXPECT_EQ(b.Left, 800 - 120);
  EXPECT_EQ(b.Top, 20);
}

TEST_F(WindowManager, ResetInputAndMouseRest) {
  TestWindow* w = MakeWindow(0, 0);
  m.SetFocus(w);
  m.SetModal(true, w);
  m.ResetInput();
  EXPECT_EQ(m.Focus, nullptr);
  EXPECT_FALSE(w->Focused);
  EXPECT_EQ(m.Modal, 0);
  uint32_t t0 = qe_CurrentTime;
  m.SetMousePos(5, 5);
  EXPECT_EQ(m.RestStart, t0);
  env.Advance(100);
  m.SetMousePos(5, 5);
  EXPECT_EQ(m.RestStart, t0);
}

TEST(FindServerAddress, MatchesWholeNames) {
  testkit::TempDir dir;
  dir.Write("Server.INI", "10.0.0.1*north*x\r\nalpha*east\n");
  SetUiProgramFolder(dir.Path());
  EXPECT_EQ(Tqe_MenuHandler::FindServerAddress("east"), std::optional<std::string>("alpha"));
  EXPECT_EQ(Tqe_MenuHandler::FindServerAddress("north"), std::optional<std::string>("10.0.0.1"));
  EXPECT_FALSE(Tqe_MenuHandler::FindServerAddress("eas").has_value());
  testkit::TempDir empty;
  SetUiProgramFolder(empty.Path());
  EXPECT_FALSE(Tqe_MenuHandler::FindServerAddress("east").has_value());
  SetUiProgramFolder({});
}

}  // namespace
