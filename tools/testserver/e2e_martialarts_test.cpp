// The martial-arts window as a player meets it on the sample data (the town's sample character, with learned
// arts): the system button 武功 opens it; its column of category buttons (each the first character of its
// kind) holds the shown kind's button pressed, the background names the kind, and each art is listed under
// the kind the art is named by. A click on an art chooses it for use: the server hears the choice, and the
// row keeps its name readable under the pointer and afterwards.
#include <gtest/gtest.h>

#include <string>

#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"

namespace {

class E2eMartialArtsTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // A category button by its character, in the column left of the list.
  bool ArtsButton(const char32_t* character, e2e::PictureCaption::Box& box) const {
    return e2e::PictureCaption::FindInRect(Frame(), character, 150, 100, 300, 480, box);
  }
  // The body colour of a category button beside its character.
  uint16_t ArtsButtonBody(const e2e::PictureCaption::Box& box) const { return FramePixel(box.x - 2, box.CentreY()); }
  // The page shown: the background names the kind, the rows list arts of that kind (the sample arts are named
  // by their kind) and none of the other.
  bool ArtsPageShown(const char* kind, const char* other) const {
    e2e::PictureCaption::Box title;
    int x = 0, y = 0;
    return e2e::PictureCaption::Find(Frame(), kind, title) &&
           e2e::ScreenText::FindAnyColourIn(Frame(), kind, 150, title.y + 20, 673, 488, x, y) &&
           !e2e::ScreenText::FindAnyColourIn(Frame(), other, 150, title.y + 20, 673, 488, x, y);
  }
};

// The character's arts are of two kinds, blade (刀) and inner power (内): the window opens on the blade page;
// the arrow and the kind's button turn the page, and the pressed button is always the shown kind's.
TEST_F(E2eMartialArtsTest, TheHighlightFollowsThePageAndEachArtIsListedUnderItsKind) {
  ASSERT_TRUE(EnterGame("arts1"));
  ASSERT_TRUE(EchoBack());
  e2e::PictureCaption::Box box, blade, inner, next;
  ASSERT_TRUE(e2e::PlayCaptionIn(Frame(), "武功", 700, 0, 800, 300, box)) << "the system button";
  Click(box.CentreX(), box.CentreY());
  MoveTo(100, 580);
  ASSERT_TRUE(RunUntil([&] { return ArtsButton(U"刀", blade) && ArtsButton(U"内", inner); }, 50)) << "the kinds' buttons";
  ASSERT_TRUE(ArtsPageShown("刀法", "内功")) << "the blade arts";
  const uint16_t pressed = ArtsButtonBody(blade), up = ArtsButtonBody(inner);
  ASSERT_NE(pressed, up) << "the shown kind's button is pressed, the other not";
  // The next-page arrow: the inner-power page, its button pressed.
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"▶", 150, 30, 673, 488, next)) << "the next-page arrow";
  Click(next.CentreX(), next.CentreY());
  MoveTo(100, 580);
  ASSERT_TRUE(RunUntil([&] { return ArtsPageShown("内功", "刀法"); }, 50)) << "the inner-power arts";
  Wait(30);  // longer than a press lasts
  EXPECT_EQ(ArtsButtonBody(inner), pressed);
  EXPECT_EQ(ArtsButtonBody(blade), up);
  // The blade's button: its page again, its button pressed.
  Click(blade.CentreX(), blade.CentreY());
  MoveTo(100, 580);
  ASSERT_TRUE(RunUntil([&] { return ArtsPageShown("刀法", "内功"); }, 50)) << "the blade arts again";
  Wait(30);
  EXPECT_EQ(ArtsButtonBody(blade), pressed);
  EXPECT_EQ(ArtsButtonBody(inner), up);
}

// Choosing an art: the click sends the choice ('a', the kind's slot and the art), the server confirms it, and
// the row's name stays readable both while the pointer rests on it (white on the red hover bar) and after the
// pointer has left (the chosen row's red).
TEST_F(E2eMartialArtsTest, AChosenArtIsSentAndItsRowStaysReadable) {
  ASSERT_TRUE(EnterGame("arts1"));
  ASSERT_TRUE(EchoBack());
  e2e::PictureCaption::Box box, blade, inner;
  ASSERT_TRUE(e2e::PlayCaptionIn(Frame(), "武功", 700, 0, 800, 300, box)) << "the system button";
  Click(box.CentreX(), box.CentreY());
  MoveTo(100, 580);
  ASSERT_TRUE(RunUntil([&] { return ArtsButton(U"刀", blade) && ArtsButton(U"内", inner); }, 50)) << "the kinds' buttons";
  ASSERT_TRUE(ArtsPageShown("刀法", "内功")) << "the blade arts";
  e2e::PictureCaption::Box title;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "刀法", title));
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "刀法", 150, title.y + 20, 673, 488, x, y)) << "an art's row";
  const size_t before = Seen(0x61).size();
  Click(x + 80, y + 7);  // on the row, right of its name and level (the pointer's arrow hides no letter)
  ASSERT_TRUE(RunUntil([&] { return Seen(0x61).size() > before; }, 100)) << "the choice reached the server";
  Wait(10);  // the server's confirmation comes back and the window is refreshed
  int hx = 0, hy = 0;
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "刀法", x - 2, y - 2, x + 40, y + 18, hx, hy))
      << "the chosen row's name under the pointer";
  MoveTo(100, 580);
  Wait(2);
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "刀法", x - 2, y - 2, x + 40, y + 18, hx, hy))
      << "the chosen row's name once the pointer has left";
}

}  // namespace
