// The second message pane: wrapping by kind, the 100-row store, the view following new rows only at its
// end, clearing, and the top edge's drag.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/ui_fakes.h"
#include "windows/chat/qe_noteform.h"

namespace {

TEST(SecondPane, WrapsKindsOnCharactersAndKeepsTheViewWhereThePlayerLeftIt) {
  testkit::UiTestEnv env{false};
  Tqe_NoteForm2 pane;
  pane.AddLine(std::string(60, 'a'), 24, 77);
  ASSERT_EQ(pane.Rows.size(), 3u);
  EXPECT_EQ(pane.Rows[0].Text, std::string(23, 'a'));
  EXPECT_EQ(pane.Rows[1].Text, "    " + std::string(19, 'a'));
  EXPECT_EQ(pane.Rows[2].Text, "    " + std::string(18, 'a'));
  EXPECT_EQ(pane.Rows[0].Id, 77);
  EXPECT_EQ(pane.Rows[1].Id, -1);
  // A double-byte character that would start at byte 23 moves to the next row.
  pane.ClearRows();
  pane.AddLine(std::string(22, 'b') + "中文", 22, 1);
  EXPECT_EQ(pane.Rows[0].Text, std::string(22, 'b'));
  // At the end the view follows; scrolled up it stays; the 101st row pushes the oldest out.
  pane.ClearRows();
  for (int i = 0; i < 10; ++i) pane.AddLine("r" + std::to_string(i), 23, i);
  EXPECT_EQ(pane.TopRow, 10 - pane.VisibleRows());
  pane.LineUp();
  const int top = pane.TopRow;
  for (int i = 10; i < 101; ++i) pane.AddLine("r" + std::to_string(i), 23, i);
  EXPECT_EQ(pane.Rows.size(), 100u);
  EXPECT_EQ(pane.Rows.front().Text, "r1");
  EXPECT_EQ(pane.TopRow, top);
  // The top edge: 402 gives 198 high and 9 rows; 401 and 493 are refused.
  EXPECT_TRUE(pane.ResizeTo(402));
  EXPECT_EQ(pane.Height, 198);
  EXPECT_EQ(pane.VisibleRows(), 9);
  EXPECT_FALSE(pane.ResizeTo(401));
  EXPECT_FALSE(pane.ResizeTo(493));
  // The thumb follows the top row over 36 .. height - 46, and a moved thumb sets the top row.
  pane.ResizeTo(492);
  ASSERT_EQ(pane.Thumb->MaxPos, 62);
  pane.ClearRows();
  EXPECT_EQ(pane.Thumb->Top, 36);
  for (int i = 0; i < 10; ++i) pane.AddLine("t" + std::to_string(i), 23, i);
  EXPECT_EQ(pane.Thumb->Top, 62);
  pane.LineUp();
  pane.LineUp();
  pane.LineUp();
  EXPECT_EQ(pane.TopRow, 3);
  EXPECT_EQ(pane.Thumb->Top, 36 + 26 * 3 / 6);
  pane.Thumb->MoveTo(36);
  EXPECT_EQ(pane.TopRow, 0);
  pane.Thumb->MoveTo(200);
  EXPECT_EQ(pane.Thumb->Top, 62);
  EXPECT_EQ(pane.TopRow, 6);
  // A taller pane (9 rows) keeps the view in range and the thumb on its new track.
  pane.ResizeTo(402);
  EXPECT_EQ(pane.TopRow, 1);
  EXPECT_EQ(pane.Thumb->MaxPos, 198 - 46);
  EXPECT_EQ(pane.Thumb->Top, 198 - 46);
  // The clear button empties the rows and says so on the strip.
  pane.ClearButton->OnClick();
  EXPECT_TRUE(pane.Rows.empty());
  ASSERT_EQ(pane.Strip.size(), 1u);
  EXPECT_EQ(pane.Strip[0].Text, "荧幕对话清除");
}

// The pane's face: its picture at the foot of the screen, and once the top edge is dragged up the picture's
// head over the new top, the picture's foot still at the screen's foot (a column left of the rows' text).
TEST(SecondPane, ShowsItsPictureAtItsHeightAndItsHeadOverATallerPane) {
  testkit::UiTestEnv env{false};
  const int face = env.pictures.Add("yu005", 252, 108, 0);
  for (int y = 0; y < 108; ++y)
    for (int x = 0; x < 252; ++x) env.pictures.Get(face).SetPixel(x, y, static_cast<uint16_t>(0x1000 + y));
  Tqe_NoteForm2 pane;
  const int column = pane.Left + 2;
  const auto row = [&](int y) { return env.back.GetPixel(column, y); };
  env.back.Fill(0);
  pane.Paint();
  for (int y = 492; y < 600; ++y) EXPECT_EQ(row(y), 0x1000 + y - 492) << y;
  EXPECT_EQ(row(491), 0);
  ASSERT_TRUE(pane.ResizeTo(402));
  env.back.Fill(0);
  pane.Paint();
  for (int y = 402; y < 500; ++y) EXPECT_EQ(row(y), 0x1000 + y - 402) << y;
  for (int y = 500; y < 600; ++y) EXPECT_EQ(row(y), 0x1000 + y - 492) << y;
  EXPECT_EQ(row(401), 0);
}

}  // namespace
