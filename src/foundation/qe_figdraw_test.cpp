#include <gtest/gtest.h>

#include "foundation/qe_figrules.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_hover.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"

namespace {

using testkit::FigureFileBuilder;
using testkit::FigureFrame;

constexpr uint16_t Colour(int index) { return static_cast<uint16_t>(index * 257); }

// n frames a direction, each w x h of palette index first + k, at offset (ox, oy).
std::string Entry(int n, uint16_t w, uint16_t h, int first, int16_t ox = 0, int16_t oy = 0) {
  FigureFileBuilder b;
  b.Directions(n, [&](int, int k) { return FigureFrame::Solid(w, h, static_cast<uint8_t>(first + k), ox, oy); });
  return b.Build();
}

class FigureDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ItemCount = 0;
    ResetFigureAnimation();
    ClearHoverTarget();
    HoverProbeX = HoverProbeY = -1000;
  }
  void Build() {
    npc_.WriteTo(data_.Dir().Path() / "role/NPC.mrg");
    store_ = std::make_unique<Tmainrole>();
    store_->SetBudgetsByMemoryLevel(3);
  }
  uint16_t At(int x, int y) const { return pic_.PixelAt(x, y); }

  testkit::SpriteDataFolder data_{testkit::GearPaletteRecord("G1MA01", 0x1000) +
                                      testkit::GearPaletteRecord("G1MB02", 0x2000),
                                  testkit::GearPaletteRecord("M1MA01", 0x3000) +
                                      testkit::GearPaletteRecord("M1MB02", 0x4000)};
  testkit::MrgBuilder npc_;
  std::unique_ptr<Tmainrole> store_;
  Tqe_PlainPic pic_{800, 600};
  int tag_ = 0;
};

TEST_F(FigureDrawTest, RoundShadowAndFigureAtFullSize) {
  npc_.Add("role\\10001w.cp", Entry(8, 4, 4, 1));
  npc_.Add("role\\65005.cp", Entry(1, 6, 2, 200));
  npc_.Add("role\\30000w.cp", Entry(8, 4, 4, 1));
  npc_.Add("role\\66003.cp", Entry(1, 3, 1, 50));
  Build();
  store_->DrawFigure(100, 200, &tag_, 10001, 1, 3, 5, pic_, 0, 0, true, true, 0, 0);
  EXPECT_EQ(At(100, 148), Colour(6));
  EXPECT_EQ(At(103, 151), Colour(6));
  EXPECT_EQ(At(104, 148), 0);
  EXPECT_EQ(At(100, 147), 0);
  EXPECT_EQ(At(97, 132), Colour(200));  // see-through: pixels with an odd x + y
  EXPECT_EQ(At(96, 132), 0);
  EXPECT_EQ(At(100, 133), Colour(200));

  Tqe_PlainPic other(800, 600);
  store_->DrawFigure(100, 200, &tag_, 30000, 1, 3, 5, other, 0, 0, true, true, 0, 0);
  EXPECT_EQ(other.PixelAt(100, 132), Colour(6));
  EXPECT_EQ(other.PixelAt(97, 132 - 16), 0);

  Tqe_PlainPic marked(800, 600);
  store_->DrawFigure(100, 200, &tag_, 10001, 1, 3, 5, marked, 0, 0, false, true, 2, 0);
  EXPECT_EQ(marked.PixelAt(100, 219), Colour(50));  // mark 66003 at y - 52 + 71, opaque
  EXPECT_EQ(marked.PixelAt(101, 219), Colour(50));
  EXPECT_EQ(marked.PixelAt(97, 132), 0);  // no round shadow, no figure
  EXPECT_EQ(marked.PixelAt(100, 148), 0);
}

TEST_F(FigureDrawTest, AttackersAndFixedObjectsArePlaced) {
  npc_.Add("role\\41392a.cp", Entry(10, 2, 2, 1));
  npc_.Add("role\\41001.cp", Entry(1, 4, 4, 9));
  npc_.Add("role\\65005.cp", Entry(1, 6, 2, 200));
  Build();
  store_->DrawFigure(300, 400, &tag_, 41392, 1, 6, 3, pic_, 0, 0, true, true, 0, 0);
  EXPECT_EQ(At(195, 198), Colour(10));  // action 3, direction 0, frame 9 at (x - 105, y - 52 - 150)
  EXPECT_EQ(At(196, 199), Colour(10));

  Tqe_PlainPic small(800, 600);
  store_->DrawFigureSmall(100, 200, &tag_, 41001, 2, 4, 0, small, 0, 0, true, true, 0, 0);
  EXPECT_EQ(small.PixelAt(114, 171), Colour(9));  // (7, 7) applied twice, shifts -4 and -39
  EXPECT_EQ(small.PixelAt(116, 173), Colour(9));  // three-quarter size: 3 x 3
  EXPECT_EQ(small.PixelAt(117, 171), 0);
  EXPECT_EQ(small.PixelAt(113, 171), 0);
}

TEST_F(FigureDrawTest, MissingSetsFallBackToWalkingThenStanding) {
  npc_.Add("role\\30001s.cp", Entry(8, 1, 1, 1));
  Build();
  store_->DrawNpcFrame(100, 200, &tag_, 30001, 1, 0, 13, pic_, 0, 0);
  EXPECT_EQ(At(100, 200), Colour(3));  // 13 mod 8 = 5, halved to 2
  store_->DrawNpcFrame(110, 200, &tag_, 30001, 3, 9, 5, pic_, 0, 0);  // direction 9 drawn as 4
  EXPECT_EQ(At(110, 200), Colour(3));
  store_->DrawNpcFrame(120, 200, &tag_, 30001, 3, 0, -3, pic_, 0, 0);  // a negative frame draws nothing
  EXPECT_EQ(At(120, 200), 0);
}

// A figure's frames are drawn from copies kept from earlier frames; a slot that is let go and filled with
// another figure's frames (the same slot, palette place and frame number) shows the new figure.
TEST_F(FigureDrawTest, AReloadedSlotDrawsItsNewFrames) {
  npc_.Add("role\\30001s.cp", Entry(8, 4, 4, 1));
  npc_.Add("role\\30002s.cp", Entry(8, 4, 4, 40));
  Build();
  for (int again = 0; again < 2; ++again) {
    store_->DrawNpcFrame(100, 200, &tag_, 30001, 2, 0, 2, pic_, 0, 0);
    EXPECT_EQ(At(101, 201), Colour(3));
  }
  for (int i = 0; i < Tmainrole::kNpcSlots; ++i) store_->FreeNpcSlot(i);
  store_->NpcNext = 0;
  store_->DrawNpcFrame(100, 200, &tag_, 30002, 2, 0, 2, pic_, 0, 0);
  EXPECT_EQ(At(101, 201), Colour(42));
}

TEST_F(FigureDrawTest, ManBodyPlacementAndHover) {
  testkit::MrgBuilder boy3;
  boy3.Add("role\\m30000.cp1", Entry(1, 4, 4, 7, -20, -60));
  boy3.Add("role\\b30s.cp1", Entry(1, 4, 4, 8, -20, -60));
  boy3.WriteTo(data_.Dir().Path() / "role/boy03.mrg");
  Build();
  int man = 0;
  int16_t worn[3] = {-2, 0, 0};
  HoverProbeX = 81;
  HoverProbeY = 91;
  store_->DrawMan(100, 200, &man, 3, 1, 0, 0, worn, pic_, 0, false, false, true, 0, 0, 0);
  EXPECT_EQ(At(80, 90), Colour(7));  // y - 56 + 6 - 60
  EXPECT_EQ(At(79, 90), 0);
  EXPECT_EQ(qe_HoverTarget, &man);
  EXPECT_EQ(worn[0], 0);

  Tqe_PlainPic small(800, 600);
  store_->DrawManSmall(100, 200, &man, 3, 1, 0, 0, worn, small, 0, false, false, true, 0, 0, 0);
  EXPECT_EQ(small.PixelAt(85, 117), Colour(7));
  EXPECT_EQ(small.PixelAt(84, 117), 0);

  Tqe_PlainPic shadowOnly(800, 600);
  store_->DrawMan(100, 200, &man, 3, 1, 0, 0, worn, shadowOnly, 0, true, true, false, 0, 5, 9);
  EXPECT_EQ(shadowOnly.PixelAt(80, 99), Colour(8));  // lowered by 9, see-through
  EXPECT_EQ(shadowOnly.PixelAt(81, 99), 0);
  EXPECT_EQ(shadowOnly.PixelAt(81, 90), 0);

  Tqe_PlainPic none(800, 600);
  store_->DrawMan(100, 200, &man, 19, 1, 0, 0, worn, none, 0, false, true, true, 0, 0, 0);
  EXPECT_EQ(none.PixelAt(80, 90), 0);
}

TEST_F(FigureDrawTest, MarkUnderAManUsesHisOwnBodyFrame) {
  testkit::MrgBuilder boy3;
  boy3.Add("role\\m30000.cp1", Entry(1, 4, 4, 7, -20, -60));
  boy3.WriteTo(data_.Dir().Path() / "role/boy03.mrg");
  npc_.Add("role\\66002.cp", Entry(1, 2, 1, 60));
  Build();
  int16_t worn[3] = {-2, 0, 0};
  store_->DrawMan(100, 200, &tag_, 3, 1, 0, 0, worn, pic_, 0, true, true, false, 0, 1, 0);
  EXPECT_EQ(At(100, 105), Colour(60));  // y - 56 + 6 + 15 - 60
  EXPECT_EQ(At(101, 105), Colour(60));
  EXPECT_EQ(At(80, 90), 0);  // body hidden
}

TEST_F(FigureDrawTest, FadedSmallFigureIsSeeThrough) {
  npc_.Add("role\\10001w.cp", Entry(8, 4, 4, 1));
  Build();
  store_->DrawFigureSmallFaded(100, 200, &tag_, 10001, 1, 0, 13, pic_, 0, 0, true, true, 0);
  EXPECT_EQ(At(100, 149), Colour(6));  // frame 13 mod 8; y - 12 - 39, odd parity kept
  EXPECT_EQ(At(101, 149), 0);
  EXPECT_EQ(At(101, 150), Colour(6));
}

TEST_F(FigureDrawTest, GearLayersInLayerOrderWithTheirPalettes) {
  testkit::MrgBuilder girl, boy1;
  girl.Add("role\\g10000.cp1", Entry(1, 4, 4, 1)).Add("role\\g1MA01.cp1", Entry(1, 4, 4, 2));
  girl.Add("role\\g1MB02.cp1", Entry(1, 4, 4, 3));
  girl.WriteTo(data_.Dir().Path() / "role/girl.mrg");
  boy1.Add("role\\m10000.cp1", Entry(1, 4, 4, 1)).Add("role\\m1MA01.cp1", Entry(1, 4, 4, 2));
  boy1.Add("role\\m1MB02.cp1", Entry(1, 4, 4, 3));
  boy1.WriteTo(data_.Dir().Path() / "role/boy01.mrg");
  Build();
  store_->SetItemGearCode(11, "MA0100", "MA0100");
  store_->SetItemGearCode(12, "MB0200", "MB0200");
  int16_t worn[3] = {11, 12, 0};
  store_->DrawMan(100, 256, &tag_, 128, 1, 2, 0, worn, pic_, 0, false, false, true, 0, 0, 0);
  EXPECT_EQ(At(100, 200), 0x1002);  // body, second, first: the first gear layer on top
  store_->DrawMan(200, 256, &tag_, 1, 1, 2, 0, worn, pic_, 0, false, false, true, 0, 0, 0);
  EXPECT_EQ(At(200, 200), 0x4003);  // body, first, second
  int16_t bare[3] = {0, 0, 0};
  store_->DrawMan(300, 256, &tag_, 1, 1, 2, 0, bare, pic_, 0, false, false, true, 0, 0, 0);
  EXPECT_EQ(At(300, 200), 0x3000 + 256 + 2);  // default art MA0101: palette variant 1
  EXPECT_EQ(bare[0], -1);
  int16_t hidden[3] = {11, 12, 0};
  store_->DrawMan(400, 256, &tag_, 1, 1, 2, 0, hidden, pic_, 0, false, false, false, 0, 0, 0);
  EXPECT_EQ(At(400, 200), Colour(1));  // no gear layers
}

TEST_F(FigureDrawTest, PreviewsAreClippedToTheWindow) {
  npc_.Add("role\\30002s.cp", Entry(8, 40, 60, 5));
  npc_.Add("role\\41378s.cp", Entry(8, 4, 4, 1));
  npc_.Add("role\\41380s.cp", Entry(8, 2, 2, 2));
  npc_.Add("role\\10571s.cp", Entry(8, 2, 2, 4));
  Build();
  plat::Surface screen(800, 600);
  screen.Fill(0x1111);
  store_->DrawNpcFigureInRect(500, 332, &tag_, 30002, 2, 4, 0, screen.View(), plat::Rect{510, 290, 530, 300}, 0);
  EXPECT_EQ(screen.GetPixel(510, 290), Colour(5));
  EXPECT_EQ(screen.GetPixel(529, 299), Colour(5));
  EXPECT_EQ(screen.GetPixel(509, 290), 0x1111);
  EXPECT_EQ(screen.GetPixel(530, 299), 0x1111);
  EXPECT_EQ(screen.GetPixel(510, 300), 0x1111);
  store_->DrawNpcFigureInRect(100, 332, &tag_, 30002, 2, 4, 0, screen.View(), plat::Rect{0, 0, 0, 0}, 0);
  EXPECT_EQ(screen.GetPixel(100, 280), Colour(5));
  EXPECT_EQ(screen.GetPixel(139, 339), Colour(5));
  EXPECT_EQ(screen.GetPixel(140, 339), 0x1111);
  store_->DrawNpcFigureInRect(100, 332, &tag_, 30002, 2, 4, 0, screen.View(), plat::Rect{0, 0, 50, 50}, 0);

  store_->DrawNpcFigureInRect(300, 352, &tag_, 41380, 1, 5, 7, screen.View(), plat::Rect{}, 0);
  EXPECT_EQ(screen.GetPixel(300, 300), Colour(2));  // the figure over its companion
  EXPECT_EQ(screen.GetPixel(303, 303), Colour(1));

  int16_t worn[3] = {0, 0, 0};
  store_->DrawManInRect(400, 352, &tag_, 250, 7, 4, 0, worn, screen.View(), plat::Rect{}, 0, false);
  EXPECT_EQ(screen.GetPixel(400, 313), Colour(4));  // figure 10571, 13 lower
  store_->DrawManInRect(450, 352, &tag_, 250, 7, 4, 0, worn, screen.View(), plat::Rect{0, 0, 10, 10}, 0, false);
  EXPECT_EQ(screen.GetPixel(450, 313), 0x1111);  // clipped to the caller's rectangle
}

TEST_F(FigureDrawTest, TransformedMenAreDrawnAsFigures) {
  npc_.Add("role\\10598s.cp", Entry(8, 2, 2, 1));
  npc_.Add("role\\65005.cp", Entry(1, 6, 2, 200));
  Build();
  int16_t worn[3] = {5, 0, 0};
  store_->DrawMan(100, 200, &tag_, 11, 7, 0, 0, worn, pic_, 7, false, true, true, 0, 0, 0);
  EXPECT_EQ(At(100, 148), Colour(1));  // standing, no tint
  EXPECT_EQ(worn[0], 5);
}

}  // namespace
