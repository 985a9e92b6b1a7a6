// Buttons, images, tabs, labels, scroll widgets, the list box and the pop list window.
#include <gtest/gtest.h>

#include "foundation/qe_hover.h"
#include "platform/input.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_button.h"
#include "ui/qe_label.h"
#include "ui/qe_listbox.h"
#include "ui/qe_menu.h"
#include "ui/qe_popform.h"
#include "ui/qe_picturebox.h"
#include "ui/qe_scroll.h"

namespace {

class Controls : public ::testing::Test {
 protected:
  Controls() {
    window = new Tqe_Form();
    window->SetBounds(100, 50, 400, 300);
    window->SetBorderWidth(8);  // client origin (108, 58)
    qe_MenuHandler->AddWindow(window);
  }
  ~Controls() override { delete window; }
  void Show() { window->SetVisible(true); }
  testkit::UiTestEnv env{false};
  Tqe_Form* window;
};

TEST_F(Controls, ButtonFiresOncePerPressedFrameAndIgnoresWhenDisabled) {
  auto* b = new Tqe_Button(window);
  int clicks = 0, tags = 0;
  b->Id = 42;
  b->OnClick = [&] { ++clicks; };
  b->OnClickTag = [&](int id) { tags += id; };
  b->MouseDown(0, 0, 0);
  env.Advance(100);
  b->Paint();
  b->MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tags, 42);
  env.Advance(151);
  b->Paint();  // the pressed frame ends
  EXPECT_EQ(b->State, 0);
  b->MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, 2);
  env.Advance(300);
  b->Paint();
  b->SetEnabled(false);
  b->MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, 2);
}

// A toggle that takes every press clicks again within its pressed frame (a person's quick second click, which the
// window pairs into a double click); a plain button takes such a press once, double flag or not.
TEST_F(Controls, ButtonThatTakesEveryPressClicksOnAQuickSecondPress) {
  struct Case {
    bool everyPress;
    uint8_t secondShift;
    int clicks;
  };
  for (const Case& c : {Case{true, plat::kDouble | plat::kLeftButton, 2}, Case{true, 0, 2},
                        Case{false, plat::kDouble | plat::kLeftButton, 1}, Case{false, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.everyPress) + " " + std::to_string(c.secondShift));
    auto* b = new Tqe_Button(window);
    b->EveryPressClicks = c.everyPress;
    int clicks = 0;
    b->OnClick = [&] { ++clicks; };
    b->MouseDown(plat::kLeftButton, 0, 0);
    env.Advance(120);
    b->Paint();
    b->MouseDown(c.secondShift, 0, 0);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(b->State, 1) << "pressed";
    env.Advance(200);
    b->Paint();
    EXPECT_EQ(b->State, c.everyPress ? 1 : 0) << "the pressed frame runs from the last press taken";
    env.Advance(200);
    b->Paint();
    EXPECT_EQ(b->State, 0);
    b->SetEnabled(false);
    b->MouseDown(plat::kDouble, 0, 0);
    EXPECT_EQ(clicks, c.clicks) << "disabled";
  }
}

TEST_F(Controls, ButtonDrawsItsFrameAndCentredCaptionAndIsHitOnOpaquePixels) {
  // A strip of two 80x20 frames: up frame colour 0x1111, pressed frame colour 0x2222, a transparent column.
  int pic = env.pictures.Add("btn", 160, 20, 0x1111);
  plat::Surface& strip = env.pictures.Get(pic);
  strip.FillRect(plat::Rect{80, 0, 160, 20}, 0x2222);
  strip.FillRect(plat::Rect{70, 0, 80, 20}, 0);
  auto* b = new Tqe_Button(window);
  b->Picture = pic;
  b->SetBounds(10, 20, 80, 20);
  b->SetCaption("abcde");
  b->SetFontColor(0xF800);
  EXPECT_EQ(b->CaptionX, 10 + 20);
  Show();
  env.HoverAt(108 + 15, 58 + 25);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), b);
  EXPECT_EQ(env.back.GetPixel(108 + 10, 58 + 20), 0x1111);
  // caption glyphs: first cell at origin + CaptionX, in the font colour, over the picture
  EXPECT_EQ(env.back.GetPixel(108 + 30 + 2, 58 + 20 + (20 - 15) / 2 + 5), 0xF800);
  env.HoverAt(108 + 10 + 72, 58 + 25);  // over the transparent column
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), nullptr);
  b->MouseDown(0, 0, 0);
  env.HoverAt(108 + 15, 58 + 25);
  EXPECT_EQ(env.back.GetPixel(108 + 10, 58 + 20), 0x2222);  // pressed frame
}

TEST_F(Controls, DialogButtonVariantsHideTheirWindowAfterThePressedFrame) {
  auto* modal = new Tqe_ModalButton(window);
  int clicks = 0;
  modal->OnClick = [&] { ++clicks; };
  modal->MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, 1);  // the click fires at the press
  modal->Paint();
  EXPECT_TRUE(qe_MenuHandler->HideQueue.empty());
  env.Advance(251);
  modal->Paint();
  ASSERT_EQ(qe_MenuHandler->HideQueue.size(), 1u);
  qe_MenuHandler->HideQueue.clear();

  auto* close = new Tqe_DoCloseButton(window);
  bool hiddenFirst = false;
  close->OnClick = [&] { hiddenFirst = qe_MenuHandler->HideQueue.size() == 1; };
  close->MouseDown(0, 0, 0);
  close->Paint();
  EXPECT_FALSE(hiddenFirst);
  env.Advance(251);
  close->Paint();
  EXPECT_TRUE(hiddenFirst);
}

TEST_F(Controls, DragButtonClicksInPlaceAndDropsAfterMoving) {
  auto* d = new Tqe_DragButton(window);
  d->Id = 3;
  d->SetBounds(0, 0, 44, 44);
  int clicked = -1;
  Tqe_GrBasic* dropSender = nullptr;
  Tqe_GrBasic* dropTarget = nullptr;
  d->OnClick = [&](int id) { clicked = id; };
  d->OnDrop = [&](Tqe_GrBasic* s, Tqe_GrBasic* t) {
    dropSender = s;
    dropTarget = t;
  };
  d->MouseDown(0, 5, 5);
  d->MouseUp(0, 5, 5);
  EXPECT_EQ(clicked, 3);
  d->MouseDown(0, 5, 5);
  d->MouseDrag(0, 300, 200);
  EXPECT_EQ(d->Left, 300 - 22);
  qe_MenuHandler->SetHover(window);
  d->MouseUp(0, 300, 200);
  EXPECT_EQ(dropSender, d);
  EXPECT_EQ(dropTarget, window);
}

// The button moves only while its own press is held: drags and a release without its press (a press that went
// to a game or another window) move and click nothing; a press cut short by hiding the button, and a drop where
// the button may not stand, leave it where it stood when pressed.
TEST_F(Controls, DragButtonMovesOnlyWhileItsOwnPressIsHeld) {
  auto* d = new Tqe_DragButton(window);
  d->SetBounds(10, 20, 44, 44);
  d->SetVisible(true);
  int clicks = 0, drops = 0;
  d->OnClick = [&](int) { ++clicks; };
  d->OnDrop = [&](Tqe_GrBasic*, Tqe_GrBasic*) { ++drops; };
  d->PlaceAllowed = [](int left, int) { return left < 400; };
  d->MouseDrag(0, 300, 200);
  d->MouseUp(0, 300, 200);
  EXPECT_EQ(d->Left, 10) << "dragged without its press";
  EXPECT_EQ(clicks + drops, 0) << "released without its press";

  d->MouseDown(0, 30, 40);
  d->MouseDrag(0, 300, 200);
  d->SetVisible(false);  // a game takes the screen while the button is held
  d->SetVisible(true);
  d->MouseDrag(0, 350, 250);
  d->MouseUp(0, 350, 250);
  EXPECT_EQ(d->Left, 10);
  EXPECT_EQ(d->Top, 20);
  EXPECT_EQ(clicks + drops, 0);

  d->MouseDown(0, 30, 40);
  d->MouseDrag(0, 622, 222);  // a place it may not stand: back where it was pressed
  d->MouseUp(0, 622, 222);
  EXPECT_EQ(d->Left, 10);
  EXPECT_EQ(d->Top, 20);
  EXPECT_EQ(drops, 1) << "the drop is still reported (its place is saved)";
  d->MouseDown(0, 30, 40);
  d->MouseDrag(0, 222, 122);
  d->MouseUp(0, 222, 122);
  EXPECT_EQ(d->Left, 200);
  EXPECT_EQ(d->Top, 100);
  EXPECT_EQ(drops, 2);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Controls, ImageDragsItsItemAndIsNotItsOwnDropTarget) {
  auto* img = new Tqe_Image(window);
  img->Picture = 1234;
  img->SetBounds(0, 0, 36, 36);
  Show();
  bool cursorDragging = false;
  UiHooks().setCursorDragging = [&](bool on, bool) { cursorDragging = on; };
  UiHooks().isItemDragImage = [](const Tqe_GrBasic* w) { return dynamic_cast<const Tqe_Image*>(w) != nullptr; };
  env.HoverAt(110, 60);
  ASSERT_EQ(qe_MenuHandler->HoverWidget(), img);
  ASSERT_EQ(env.items.icons.size(), 1u);
  EXPECT_EQ(env.items.icons[0].x, 108);
  Tqe_GrBasic* target = img;
  img->OnDrop = [&](Tqe_GrBasic*, Tqe_GrBasic* t) { target = t; };
  img->MouseDown(0, 110, 60);
  EXPECT_TRUE(cursorDragging);
  EXPECT_EQ(env.items.workSurfaceCodes, std::vector<int>{1234});
  qe_MenuHandler->DragIcon = 1234;
  env.HoverAt(111, 61);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), nullptr);
  EXPECT_EQ(env.items.icons.back().x, 111 - 18);  // the dragged icon under the mouse
  img->MouseUp(0, 111, 61);
  EXPECT_EQ(target, nullptr);
  EXPECT_FALSE(cursorDragging);
  EXPECT_EQ(qe_MenuHandler->Dragged, nullptr);
  img->SetDragLocked(true);
  size_t drawn = env.items.icons.size();
  env.Frame();
  img->MouseDown(0, 110, 60);
  EXPECT_EQ(env.items.icons.size(), drawn);
  EXPECT_EQ(img->Dragging, 0);
}

TEST_F(Controls, TabKeepsItsFrameAndReportsItsId) {
  int pic = env.pictures.Add("tab", 40, 10, 0x1111);
  env.pictures.Get(pic).FillRect(plat::Rect{20, 0, 40, 10}, 0x2222);
  auto* tab = new Tqe_TabButton(window);
  tab->Picture = pic;
  tab->SetBounds(0, 0, 20, 10);
  tab->Id = 5;
  int clicks = 0;
  tab->OnClick = [&] { ++clicks; };
  tab->SetSelected(true);
  Show();
  env.Advance(1000);
  env.Frame();
  EXPECT_EQ(env.back.GetPixel(110, 60), 0x2222);  // still the selected frame
  window->SetVisible(false);
  window->SetVisible(true);
  env.Frame();
  EXPECT_EQ(env.back.GetPixel(110, 60), 0x2222) << "the selection kept while the window was hidden";
  tab->MouseDown(0, 0, 0);
  EXPECT_EQ(window->Id, 5);
  EXPECT_EQ(clicks, 0);  // already pressed: the press is refused
  tab->SetSelected(false);
  tab->MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, 1);
  Tqe_TabButton orphan(nullptr);
  orphan.OnClick = [&] { ++clicks; };
  orphan.MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, LabelSizesCentresAndBlinks) {
  auto* l = new Tqe_Label(window);
  l->SetCaption("一二三四");
  EXPECT_EQ(l->Width, 64);
  EXPECT_EQ(l->Height, 15);
  // Client width 384: a centred 100-pixel label moves to (384 - 100) / 2.
  l->SetAutoSize(false);
  l->Width = 100;
  l->Align(1);
  EXPECT_EQ(l->Left, 142);
  l->Left = 7;
  l->SetCaption("一二三四");  // the same caption: nothing is re-measured or moved
  EXPECT_EQ(l->Left, 7);

  struct {
    uint16_t font, blink;
  } cases[] = {{0xF800, 0x001F}, {0xFFFF, 0xFFDF}, {0x0841, 0x1022}, {0x0000, 0x0000}};
  for (auto c : cases) EXPECT_EQ(BlinkColourOf(c.font), c.blink) << c.font;

  l->Align(0);
  l->SetFontColor(0xF800);
  l->Blink = 1;
  Show();
  env.Advance(251);
  env.Frame();
  EXPECT_EQ(env.text.calls.back().fore, 0x001F);
  env.Advance(251);
  env.Frame();
  EXPECT_EQ(env.text.calls.back().fore, 0xF800);
}

TEST_F(Controls, FixedLabelsAreNeverHitAndTheVorLabelDrawsItsHintBox) {
  auto* fixed = new Tqe_FixedLabel(window);
  fixed->SetBounds(0, 0, 80, 20);
  fixed->SetCaption("ab");
  fixed->SetAlignment(1);
  EXPECT_EQ(fixed->CaptionX, (80 - 16) / 2);
  auto* vor = new TVor_Label(window);
  vor->SetBounds(0, 100, 80, 20);
  Show();
  env.HoverAt(110, 60);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), nullptr);
  env.HoverAt(110, 160);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), vor);
  vor->ShowHint();  // empty hint: a 4-pixel yellow box
  EXPECT_EQ(env.back.GetPixel(108 + 3, 58 + 120), 0xFFE0);
  EXPECT_NE(env.back.GetPixel(108 + 4, 58 + 120), 0xFFE0);
}

TEST_F(Controls, ScrollButtonFollowsTheMouseBetweenItsBounds) {
  auto* s = new Tqe_ScrollButton(window);
  s->Axis = 1;
  s->Top = 100;
  s->SetMinPos(78);
  s->SetMaxPos(200);
  int moves = 0, releases = 0;
  s->OnMove = [&] { ++moves; };
  s->OnRelease = [&] { ++releases; };
  s->MouseDown(0, 0, 105);
  EXPECT_EQ(s->GrabOffset, 5);
  s->MouseDrag(0, 0, 150);
  EXPECT_EQ(s->Top, 145);
  s->MouseDrag(0, 0, 10);
  EXPECT_EQ(s->Top, 78);
  s->MouseDrag(0, 0, 900);
  EXPECT_EQ(s->Top, 200);
  s->MouseUp(0, 0, 900);
  s->MouseUp(0, 0, 900);
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(releases, 1);
  s->SetMaxPos(150);
  EXPECT_EQ(s->Top, 150);
}

TEST_F(Controls, ScrollBarMapsPositionsToTheThumbAndBack) {
  auto* bar = new Tqe_ScrollBar(window);
  bar->SetBounds(0, 0, 20, 156);  // track 28..128
  bar->TrackLength = 100;
  bar->ThumbLength = 20;
  bar->ThumbHitWidth = 20;
  bar->TrackWidth = 12;
  bar->ArrowWidth = 12;
  bar->ArrowHeight = 20;
  bar->SetRange(0, 0, 0);
  EXPECT_FALSE(bar->Enabled);
  EXPECT_EQ(bar->ThumbPos, 0);
  int changes = 0;
  bar->OnChange = [&] { ++changes; };
  bar->MouseDown(0, 108 + 5, 58 + 140);
  EXPECT_EQ(changes, 0);

  bar->SetRange(0, 20, 10);
  EXPECT_EQ(bar->ThumbPos, 40);
  bar->MouseDown(0, 108 + 5, 58 + 100);  // the track below the thumb
  EXPECT_EQ(bar->Position, 10);
  bar->MouseDown(0, 108 + 5, 58 + 140);  // down arrow
  EXPECT_EQ(bar->Position, 11);
  EXPECT_EQ(changes, 1);
  bar->SetRange(0, 20, 20);
  bar->MouseDown(0, 108 + 5, 58 + 140);
  EXPECT_EQ(bar->Position, 20);
  EXPECT_EQ(changes, 1);
  bar->MouseDown(0, 108 + 5, 58 + 10);  // up arrow
  EXPECT_EQ(bar->Position, 19);
  // Dragging the thumb: grab it, move 20 pixels down, snap on release.
  bar->SetRange(0, 20, 0);
  bar->MouseDown(0, 108 + 5, 58 + 30);
  EXPECT_TRUE(bar->Dragging);
  bar->MouseDrag(0, 0, 58 + 50);
  EXPECT_EQ(bar->ThumbPos, 20);
  EXPECT_EQ(bar->Position, 5);
  bar->MouseDrag(0, 0, 58 + 500);
  EXPECT_EQ(bar->Position, 20);
  bar->MouseUp(0, 0, 0);
  EXPECT_EQ(bar->ThumbPos, 80);
  bar->SetMax(-5);
  EXPECT_EQ(bar->Max, 0);
  EXPECT_FALSE(bar->Enabled);
}

TEST_F(Controls, ListBoxGrowsSelectsAndReports) {
  auto* list = new Tqe_ListBox(window);
  for (int i = 0; i < 3; ++i) list->AddItem("0123456789");
  EXPECT_EQ(list->Width, 96);
  EXPECT_EQ(list->Height, 110);
  std::vector<int> reports;
  list->OnSelect = [&](int i) { reports.push_back(i); };
  list->MouseDown(0, 108 + 25, 58 + 10 + 15 + 3);
  list->MouseDown(0, 108 + 25, 58 + 10 + 45 + 3);  // below the last line
  EXPECT_EQ(reports, (std::vector<int>{1, 1}));
  Show();
  env.HoverAt(108 + 25, 58 + 10 + 3);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), list);
  const auto& calls = env.text.calls;
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].fore, 0x07E0);  // under the mouse
  EXPECT_EQ(calls[0].back, 0xF800);
  EXPECT_FALSE(calls[1].transparent);  // the selected line, opaque
  EXPECT_EQ(calls[1].fore, 0xFFE0);
  EXPECT_EQ(calls[2].fore, 0xF800);
  EXPECT_EQ(env.back.GetPixel(108 + 1, 58 + 1), 0x07E0);
  list->Clear();
  list->MouseDown(0, 108 + 25, 58 + 13);
  EXPECT_EQ(reports.back(), -1);
}

TEST_F(Controls, PopListScrollsWithinItsCapacity) {
  TVor_PopForm pop;
  pop.SetBounds(0, 0, 100, 200);
  pop.CreateParts();
  EXPECT_EQ(pop.RowCapacity, 8);
  pop.SetItemCount(20);
  for (int i = 0; i < 30; ++i) pop.ScrollDown();
  EXPECT_EQ(pop.TopLine, 12);
  EXPECT_EQ(pop.Thumb->Top, pop.Thumb->MaxPos);
  pop.UpButton->MouseDown(0, 0, 0);
  EXPECT_EQ(pop.TopLine, 11);
  pop.Thumb->Top = pop.Thumb->MinPos;
  pop.ThumbMoved();
  EXPECT_EQ(pop.TopLine, 0);
  pop.SetItemCount(5);
  pop.ScrollDown();
  pop.PlaceThumb();
  EXPECT_EQ(pop.TopLine, 0);
  EXPECT_EQ(pop.Thumb->Top, 20);
  pop.SetBounds(0, 0, 100, 250);
  pop.CreateParts();
  EXPECT_EQ(pop.RowCapacity, 10);  // 12.5 rounds to even
}

TEST_F(Controls, WorldObjectsUnderTheMouseAreHoverTargetsUntilAWidgetClaims) {
  static int worldObject = 0;
  qe_MenuHandler->BeginFrame();
  SetHoverTarget(&worldObject);  // drawn by the world before the windows
  qe_MenuHandler->DrawAll();
  EXPECT_EQ(qe_MenuHandler->Hover, &worldObject);
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), nullptr);
  Show();
  env.HoverAt(150, 100);
  EXPECT_EQ(qe_MenuHandler->PrevHover, &worldObject);
  auto* l = new TVor_Label(window);
  l->SetBounds(0, 0, 100, 100);
  l->SetVisible(true);
  qe_MenuHandler->BeginFrame();
  SetHoverTarget(&worldObject);
  qe_MenuHandler->DrawAll();
  EXPECT_EQ(qe_MenuHandler->HoverWidget(), l);
  EXPECT_EQ(qe_HoverTarget, l);
}

}  // namespace

namespace {

// Fake pictures that tell their sizes, as the program's picture store does.
class SizedPictures : public testkit::UiFakePictures, public Tqe_UiPictureSizes {
 public:
  bool PictureSize(int index, int& width, int& height) override {
    if (index < 0 || index >= count) return false;
    width = Get(index).Width();
    height = Get(index).Height();
    return true;
  }
  int count = 0;
};

// A window's background drawn within its box: a larger picture keeps its frame along the box's right and bottom
// edges and nothing lands outside the box; a smaller one is drawn whole; with no size known it is cut at the box.
TEST_F(Controls, BackgroundPictureStaysWithinItsBoxAndKeepsItsFrame) {
  SizedPictures pictures;
  SetUiPictures(&pictures);
  // A 238 x 150 body of 0x1111 with a 4-pixel frame of 0x2222 on every side, and a plain 100 x 50 picture.
  const int large = pictures.Add("large", 238, 150, 0x2222);
  pictures.Get(large).FillRect(plat::Rect{4, 4, 234, 146}, 0x1111);
  const int small = pictures.Add("small", 100, 50, 0x3333);
  pictures.count = 2;
  struct Case {
    int picture, w, h;
    bool sized;
    uint16_t edge, inside;  // the box's last column and row, a pixel just inside the frame's corner
  };
  for (const Case& c : {Case{large, 194, 133, true, 0x2222, 0x1111}, Case{large, 238, 150, true, 0x2222, 0x1111},
                        Case{large, 194, 133, false, 0x1111, 0x1111}, Case{small, 194, 133, true, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.picture << " in " << c.w << " x " << c.h << (c.sized ? "" : ", no size"));
    pictures.count = c.sized ? 2 : 0;
    env.back.Fill(0);
    const plat::Rect box = plat::MakeRect(300, 200, c.w, c.h);
    UiDrawPictureIn(c.picture, box, 8, true);
    for (int y = 190; y < 360; ++y)
      for (int x = 290; x < 560; ++x)
        if (!box.Contains(x, y)) ASSERT_EQ(env.back.GetPixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(env.back.GetPixel(box.right - 1, box.top + 20), c.edge);
    EXPECT_EQ(env.back.GetPixel(box.left + 20, box.bottom - 1), c.edge);
    EXPECT_EQ(env.back.GetPixel(box.right - 1, box.bottom - 1), c.edge);
    EXPECT_EQ(env.back.GetPixel(box.right - 5, box.bottom - 5), c.inside);
    EXPECT_EQ(env.back.GetPixel(box.left, box.top), c.picture == small ? 0x3333 : 0x2222);
  }
  env.back.Fill(0);
  UiDrawPictureIn(-1, plat::MakeRect(300, 200, 194, 133), 8, true);
  EXPECT_EQ(env.back.GetPixel(300, 200), 0);
  SetUiPictures(&env.pictures);
}

}  // namespace
