#include "windows/chat/qe_noteform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "testsupport/ui_fakes.h"
#include "testsupport/working_folder.h"

namespace {

using testkit::ItemLink;

class NoteFormTest : public ::testing::Test {
 protected:
  testkit::UiTestEnv env{false};
  Tqe_NoteForm note;
};

TEST_F(NoteFormTest, NoticeGapStartsAtRightEdgeAndKeepsSixBlanksBehind) {
  ASSERT_EQ(note.Columns(), 31);
  note.AddNotice("abc", 0);
  EXPECT_EQ(note.Notices[0].Gap(), 31);  // empty strip: enters at the right edge
  note.AddNotice(std::string(40, 'x'), 2);
  EXPECT_EQ(note.Notices[1].Gap(), 6);  // 34 bytes still to pass: six blanks behind
  note.Notices.pop_back();
  note.NoticeScroll = 20;  // 14 bytes left to pass the strip's left edge
  note.AddNotice(std::string(40, 'x'), 2);
  note.AddNotice("tail", 1);
  ASSERT_EQ(note.Notices.size(), 3u);
  EXPECT_EQ(note.Notices[1].Gap(), 31 - 14);
  EXPECT_EQ(note.Notices[2].Gap(), 6);
  EXPECT_EQ(note.Notices[1].Colour(), 2);
  EXPECT_EQ(note.Notices[2].Colour(), 1);
}

TEST_F(NoteFormTest, NoticeScrollsOneByteAStepTwoForDoubleByteAndLeaves) {
  note.AddNotice("中a", 0);  // gap 31, then a double-byte character and one byte
  const int lineBytes = 31 + 3;
  int frames = 0;
  while (!note.Notices.empty() && frames < 1000) {
    env.Advance(101);
    note.ScrollNotices();
    ++frames;
  }
  EXPECT_TRUE(note.Notices.empty());
  // 31 blanks one step each; the double-byte character needs more than 200 ms, so 101 ms frames give it two
  // frames; then the last byte.
  EXPECT_EQ(frames, 31 + 2 + 1);
  EXPECT_EQ(note.NoticeScroll, 0);
  (void)lineBytes;
  // A strip with many notices steps faster once the first has left.
  for (int i = 0; i < 12; ++i) note.AddNotice("n", 0);
  for (int i = 0; i < 100 && note.Notices.size() == 12; ++i) {
    env.Advance(101);
    note.ScrollNotices();
  }
  EXPECT_EQ(note.Notices.size(), 11u);
  EXPECT_EQ(note.NoticeInterval, 20);
}

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A server that floods the strip while nothing moves it on (windows cover it): the queue stays bounded, the
// newest notices and the one the strip is bringing in stay, in order, and each drop writes one warning line.
TEST_F(NoteFormTest, AFloodOfNoticesKeepsTheQueueBoundedAndTheNewest) {
  testkit::GameLogCapture logs;
  constexpr int kFlood = 1000;
  size_t most = 0;
  for (int i = 0; i < kFlood; ++i) {
    note.AddNotice("n" + std::to_string(i), 0);
    most = std::max(most, note.Notices.size());
  }
  EXPECT_EQ(most, Tqe_NoteForm::kNoticeQueueMax);
  ASSERT_GE(note.Notices.size(), 2u);
  EXPECT_EQ(note.Notices.front().Text, "n0") << "the notice the strip is bringing in stays";
  EXPECT_EQ(note.Notices.back().Text, "n" + std::to_string(kFlood - 1));
  // The rest is the newest run, oldest first.
  const int first = kFlood - static_cast<int>(note.Notices.size()) + 1;
  for (size_t k = 1; k < note.Notices.size(); ++k)
    ASSERT_EQ(note.Notices[k].Text, "n" + std::to_string(first + static_cast<int>(k) - 1)) << k;
  // One line per drop, each naming how many went: the first at the bound, then one every 64 notices.
  const size_t batch = Tqe_NoteForm::kNoticeQueueMax - Tqe_NoteForm::kNoticeQueueKept;
  const int drops = 1 + (kFlood - static_cast<int>(Tqe_NoteForm::kNoticeQueueMax) - 1) / static_cast<int>(batch);
  const std::string warnings = logs.Warnings();
  EXPECT_EQ(CountOf(warnings, "waiting notices dropped"), drops) << warnings;
  EXPECT_EQ(CountOf(warnings, std::to_string(batch) + " waiting notices dropped"), drops) << warnings;
  // The strip then passes what it kept, at its pace.
  int frames = 0;
  while (!note.Notices.empty() && frames < 20000) {
    env.Advance(20);
    note.ScrollNotices();
    ++frames;
  }
  EXPECT_TRUE(note.Notices.empty());
}

// Notices already on the strip are never taken off it by a flood: only those still waiting make way.
TEST_F(NoteFormTest, AFloodLeavesTheNoticesInViewWhereTheyAre) {
  for (const char* t : {"first", "second", "third"}) note.AddNotice(t, 0);
  // 31 steps bring "first" to the strip's left edge, "second" and "third" behind it in view.
  for (int i = 0; i < 31; ++i) {
    env.Advance(101);
    note.ScrollNotices();
  }
  ASSERT_EQ(note.NoticesInView(), 3u);
  for (int i = 0; i < 600; ++i) note.AddNotice("flood" + std::to_string(i), 0);
  ASSERT_LE(note.Notices.size(), Tqe_NoteForm::kNoticeQueueMax);
  EXPECT_EQ(note.Notices[0].Text, "first");
  EXPECT_EQ(note.Notices[1].Text, "second");
  EXPECT_EQ(note.Notices[2].Text, "third");
  EXPECT_EQ(note.Notices.back().Text, "flood599");
}

TEST_F(NoteFormTest, CutToBytesNeverSplitsADoubleByteCharacter) {
  EXPECT_EQ(Tqe_NoteForm::CutToBytes("ab中", 3), "ab");
  EXPECT_EQ(Tqe_NoteForm::CutToBytes("ab中", 4), "ab中");
  EXPECT_EQ(Tqe_NoteForm::CutToBytes("ab中", 9), "ab中");
  EXPECT_EQ(Tqe_NoteForm::CutToBytes("ab", 0), "");
  EXPECT_EQ(Tqe_NoteForm::CutToBytes("ab", -3), "");
}

TEST_F(NoteFormTest, LongChatLineWrapsWithIndentAndNoSenderOnContinuation) {
  struct Case {
    uint8_t channel;
    std::string text;
    size_t firstRow;
  };
  const std::string plain(40, 'a');
  const std::string split = std::string(30, 'a') + "中" + std::string(8, 'b');  // byte 31 starts a character
  const std::string split12 = std::string(26, 'a') + "中" + std::string(12, 'b');
  for (const Case& c : {Case{1, plain, 31}, Case{1, split, 30}, Case{12, plain, 27}, Case{12, split12, 26}}) {
    note.ClearChat();
    note.AddChatLine(c.text, c.channel, false, 77);
    ASSERT_EQ(note.Rows.size(), 2u) << int(c.channel);
    EXPECT_EQ(note.Rows[0], c.text.substr(0, c.firstRow));
    EXPECT_EQ(note.Rows[1], "    " + c.text.substr(c.firstRow));
    EXPECT_EQ(note.ChatRowAttributes[0].Sender, 77);
    EXPECT_EQ(note.ChatRowAttributes[1].Sender, -1);
    EXPECT_EQ(note.ChatRowAttributes[1].Channel, c.channel);
    ASSERT_EQ(note.Lines.size(), 1u);
  }
}

TEST_F(NoteFormTest, ItemLinksShowNamesAndMoveWholeToTheNextRow) {
  env.items.names[500] = "宝剑";
  std::string body = std::string(1, '\1') + ItemLink(500).substr(1) + "rest";
  note.SetAttachedItems(body);
  EXPECT_EQ(body, "rest");
  ASSERT_EQ(note.AttachedItems.size(), 1u);

  // A link that would cross column 31 moves whole to the next row.
  note.AddChatLine(std::string(26, 'a') + ItemLink(500) + "z", 1, true, 5);
  ASSERT_EQ(note.Rows.size(), 2u);
  EXPECT_EQ(note.Rows[0], std::string(26, 'a'));
  EXPECT_EQ(note.Rows[1], "    【宝剑】z");
  EXPECT_EQ(note.RowLinks[1][0].Text, "【宝剑】");
  EXPECT_EQ(note.RowLinks[1][0].X, 4 * 8);
  EXPECT_EQ(note.Lines[0], std::string(26, 'a') + "【宝剑】z");

  // A link wider than the pane stays whole on its own continuation row (it once wrapped forever).
  note.ClearChat();
  env.items.names[503] = "天下第一无双绝世神兵利器宝剑";
  note.AddChatLine(std::string(26, 'a') + ItemLink(503) + "z", 1, false, 5);
  ASSERT_EQ(note.Rows.size(), 2u);
  EXPECT_EQ(note.Rows[0], std::string(26, 'a'));
  EXPECT_EQ(note.Rows[1], "    【天下第一无双绝世神兵利器宝剑】z");

  // A one-character name is a name; an empty name stops the row's conversion there.
  note.ClearChat();
  env.items.names[501] = "剑";
  env.items.names[502] = "";
  note.AddChatLine(ItemLink(501) + "a" + ItemLink(502) + "b", 1, false, 5);
  ASSERT_EQ(note.Rows.size(), 1u);
  EXPECT_EQ(note.RowLinks[0][0].Text, "【剑】");
  EXPECT_TRUE(note.RowLinks[0][1].Text.empty());
  EXPECT_EQ(note.Rows[0], "【剑】a" + ItemLink(502) + "b");

  // With the check on, a link that is not attached disappears.
  note.ClearChat();
  note.AddChatLine("x" + ItemLink(500, 2) + "y", 0, true, 5);
  ASSERT_EQ(note.Rows.size(), 1u);
  EXPECT_EQ(note.Rows[0], "xy");
  // A body that declares more items than it holds loses what it has.
  std::string shortBody("\x03\x01\x02", 3);
  note.SetAttachedItems(shortBody);
  EXPECT_TRUE(shortBody.empty());
  EXPECT_TRUE(note.AttachedItems.empty());
}

TEST_F(NoteFormTest, StoresKeepTwoHundredAndTheViewFollowsOnlyAtTheEnd) {
  for (int i = 0; i < 201; ++i) note.AddChatLine("line" + std::to_string(i), 0, false, i);
  ASSERT_EQ(note.Rows.size(), 200u);
  EXPECT_EQ(note.Rows.front(), "line1");
  EXPECT_EQ(note.Lines.size(), 200u);
  EXPECT_EQ(note.Lines.front(), "line1");
  EXPECT_EQ(note.ChatRowAttributes.back().LineIndex, 199);
  EXPECT_EQ(note.FirstRow, 200 - note.VisibleRows());
  note.LineUp();
  note.AddChatLine("more", 0, false, 1);
  EXPECT_EQ(note.FirstRow, 200 - note.VisibleRows() - 1);  // scrolled up: the view stays
  // The thumb follows the view, and moving the thumb moves the view.
  ASSERT_NE(note.Thumb, nullptr);
  const int top = note.Thumb->MinPos, bottom = note.Thumb->MaxPos;
  EXPECT_EQ(bottom, 368 - 46);
  EXPECT_LT(note.Thumb->Top, bottom);
  note.ScrollToEnd();
  EXPECT_EQ(note.Thumb->Top, bottom);
  note.Thumb->Top = top;
  note.ScrollByThumb();
  EXPECT_EQ(note.FirstRow, 0);
  note.ClearChat();
  EXPECT_TRUE(note.Rows.empty());
  EXPECT_EQ(note.FirstRow, 0);
  EXPECT_EQ(note.Thumb->Top, top);
}

// The rows' plain text over the field lets a left press through (a walk there); the resizing edges, an item link
// and the framed window keep theirs.
TEST_F(NoteFormTest, RowTextLetsALeftPressThroughButEdgesLinksAndTheFramedWindowKeepIt) {
  EXPECT_TRUE(note.LetsPressThrough(40, 64 + 100));
  EXPECT_FALSE(note.LetsPressThrough(40, 64 + 3));
  EXPECT_FALSE(note.LetsPressThrough(40, 64 + 368 - 2));
  note.LinkHovered = true;
  EXPECT_FALSE(note.LetsPressThrough(40, 64 + 100));
  note.LinkHovered = false;
  note.Framed = true;
  EXPECT_FALSE(note.LetsPressThrough(40, 64 + 100));
}

TEST_F(NoteFormTest, EdgesResizeTheWindowWithinTheirLimits) {
  note.MouseDown(0, 10, 64 + 3);  // top edge
  ASSERT_TRUE(note.Resizing);
  note.MouseDrag(0, 10, 60);  // above the limit: nothing
  EXPECT_EQ(note.Top, 64);
  EXPECT_EQ(note.Height, 368);
  note.MouseDrag(0, 10, 100);
  EXPECT_EQ(note.Top, 100);
  EXPECT_EQ(note.Height, 342);
  EXPECT_EQ(note.VisibleRows(), (342 - 44) / 16);
  EXPECT_EQ(note.Thumb->MaxPos, 342 - 46);
  EXPECT_EQ(note.LineDownButton->Top, 342 - 32);
  note.MouseUp(0, 10, 100);
  note.MouseDrag(0, 10, 200);  // no longer resizing
  EXPECT_EQ(note.Top, 100);
  note.MouseDown(0, 10, 100 + 342 - 2);  // bottom edge
  note.MouseDrag(0, 10, 100 + 250);
  EXPECT_EQ(note.Height, 260);
  note.MouseDrag(0, 10, 100 + 50);  // shorter than 110: refused
  EXPECT_EQ(note.Height, 260);
  // The height goes out and comes back through the stream record; a short record changes nothing.
  plat::ByteWriter w;
  note.SaveToStream(w);
  ASSERT_EQ(w.Str().size(), 4u);
  Tqe_NoteForm other;
  plat::ByteReader r(w.Str());
  other.LoadFromStream(r);
  EXPECT_EQ(other.Height, 260);
  plat::ByteReader shortRecord(std::string("\x01", 1));
  other.LoadFromStream(shortRecord);
  EXPECT_EQ(other.Height, 260);
}

// The layout kept with the character brings the window back where the player dragged it, its background cut as
// before; a record no drag can make (outside input) leaves the window as it is.
TEST_F(NoteFormTest, TheKeptLayoutBringsTheDraggedWindowBackAndRefusesOthers) {
  note.MouseDown(0, 10, 64 + 3);
  note.MouseDrag(0, 10, 150);  // top edge to 150: bottom kept at 442
  note.MouseUp(0, 10, 150);
  for (const int bottom : {0, 150 + 200}) {
    SCOPED_TRACE(bottom);
    if (bottom) {
      note.MouseDown(0, 10, note.Top + note.Height - 2);
      note.MouseDrag(0, 10, bottom);
      note.MouseUp(0, 10, bottom);
    }
    plat::ByteWriter w;
    note.SaveLayout(w);
    Tqe_NoteForm other;
    plat::ByteReader r(w.Str());
    ASSERT_TRUE(other.LoadLayout(r));
    EXPECT_EQ(other.Top, note.Top);
    EXPECT_EQ(other.Height, note.Height);
    EXPECT_EQ(other.ResizeEdge, note.ResizeEdge);
    EXPECT_EQ(other.KeptDistance, note.KeptDistance);
    EXPECT_EQ(other.VisibleRows(), note.VisibleRows());
    EXPECT_EQ(other.LineDownButton->Top, note.Height - 32);
  }
  const auto record = [](int32_t top, uint8_t edge, int32_t height) {
    plat::ByteWriter w;
    w.I32(top).U8(edge).I32(height);
    return w.Str();
  };
  const std::string refused[] = {
      record(150, 1, 300),           // the top edge keeps the bottom at 442
      record(60, 1, 382),            // above the top edge's limit
      record(64, 2, 100),            // shorter than the bottom edge drags
      record(64, 2, 369),            // taller than the window's picture
      record(150, 3, 292),           // no such edge
      record(150, 1, 292).substr(0, 7),  // cut short
  };
  for (const std::string& bytes : refused) {
    Tqe_NoteForm other;
    plat::ByteReader r(bytes);
    EXPECT_FALSE(other.LoadLayout(r));
    EXPECT_EQ(other.Top, 64);
    EXPECT_EQ(other.Height, 368);
    EXPECT_EQ(other.ResizeEdge, 2);
  }
}

TEST_F(NoteFormTest, ModeButtonFramesTheWindowExceptInAFight) {
  note.CycleMode(false);
  EXPECT_EQ(note.Mode, 2);
  EXPECT_TRUE(note.Framed);
  note.CycleMode(false);
  EXPECT_EQ(note.Mode, 3);
  EXPECT_FALSE(note.Framed);
  note.CycleMode(true);
  EXPECT_EQ(note.Mode, 1);
  note.CycleMode(true);  // a fight skips the framed mode and leaves the flag alone
  EXPECT_EQ(note.Mode, 3);
  EXPECT_FALSE(note.Framed);
}

}  // namespace
