// The faces of the game pieces in fresh sample data, read through the client's own picture loaders and cut
// as the tables cut them: every card, mahjong tile, chess tile, chess piece, die face and jigsaw piece holds a
// face (more than its ground colour), and no two of one set look alike; the three-number ticket shows where
// its numbers go and every prize of the slot machine's choice has a name to show on its row; the count
// boards' digits, the poison game's creatures and the river's people show what they are, and each cake
// lies on its click box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "features/lottery/qe_slotmachine.h"
#include "features/minigames/TPoison.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_jpeg.h"
#include "platform/bytes.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "sampledata_actiongames.h"
#include "shared_sample_folder.h"

namespace {

// One face: its pixels, row by row.
struct FaceCell {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
};

// The cell (x, y, w, h) of a paletted sheet, as the games load it.
struct SheetCut {
  int x, y, w, h;
};

std::vector<FaceCell> PalettedCells(const std::string& archive, const std::string& entry, const std::vector<SheetCut>& cuts) {
  std::vector<FaceCell> cells;
  Tqe_MrgFile mrg(archive, MrgMissing::Empty);
  const int32_t index = mrg.IndexOf(entry);
  if (index < 0) {
    ADD_FAILURE() << entry << " is not in " << archive;
    return cells;
  }
  Tqe_Mem8bit sheet;
  mrg.Seek(index, 0);
  sheet.LoadFromMrg(mrg, index);
  for (size_t i = 0; i < cuts.size(); ++i) {
    const SheetCut& c = cuts[i];
    EXPECT_LE(c.x + c.w, sheet.Width()) << entry;
    EXPECT_LE(c.y + c.h, sheet.Height()) << entry;
    FaceCell cell{entry + " cell " + std::to_string(i), c.w, c.h, {}};
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) cell.pixels.push_back(sheet.PixelAt(c.x + x, c.y + y));
    cells.push_back(std::move(cell));
  }
  return cells;
}

std::vector<SheetCut> Row(int w, int h, int count, int y = 0) {
  std::vector<SheetCut> cuts;
  for (int i = 0; i < count; ++i) cuts.push_back({w * i, y, w, h});
  return cuts;
}

// The cells of a JPEG entry cut into a grid of pieces.
std::vector<FaceCell> JpegPieces(const std::string& archive, const std::string& entry, int w, int h, int pw, int ph) {
  std::vector<FaceCell> cells;
  Tqe_MrgFile mrg(archive, MrgMissing::Empty);
  TIJL_JpgToBmp jpg;
  std::vector<uint8_t> bgr(TIJL_JpgToBmp::RowBytes(w) * h);
  const int32_t index = mrg.IndexOf(entry);
  if (index < 0 || !jpg.OpenEntry(index, mrg) || !jpg.DecodeRect(bgr.data(), bgr.size(), plat::Rect{0, 0, w, h})) {
    ADD_FAILURE() << entry << " is not a JPEG of " << archive;
    return cells;
  }
  for (int top = 0; top + ph <= h; top += ph)
    for (int left = 0; left + pw <= w; left += pw) {
      FaceCell cell{entry + " piece at " + std::to_string(left) + "," + std::to_string(top), pw, ph, {}};
      for (int y = top; y < top + ph; ++y)
        for (int x = left; x < left + pw; ++x) {
          const uint8_t* p = &bgr[y * TIJL_JpgToBmp::RowBytes(w) + static_cast<size_t>(x) * 3];
          cell.pixels.push_back(plat::Rgb565(p[2], p[1], p[0]));
        }
      cells.push_back(std::move(cell));
    }
  return cells;
}

// Every cell shows more than one colour besides the key, and no two cells are equal.
void ExpectFacesDiffer(const std::vector<FaceCell>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    int colours = 0;
    uint16_t first = 0;
    for (uint16_t p : cells[i].pixels)
      if (p != 0 && (colours == 0 || p != first)) {
        if (colours++ == 0) first = p;
        if (colours > 1) break;
      }
    EXPECT_GT(colours, 1) << cells[i].name << " shows no face";
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(cells[i].width == cells[j].width && cells[i].pixels == cells[j].pixels)
          << cells[i].name << " looks like " << cells[j].name;
  }
}

std::vector<FaceCell> Join(std::vector<FaceCell> a, const std::vector<FaceCell>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(SampleGameFacesTest, CardsTilesPiecesAndDiceAllDiffer) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  // The cards: 13 columns of ranks, 4 rows of suits, small and big.
  std::vector<SheetCut> small, big;
  for (int s = 0; s < 4; ++s)
    for (int r = 0; r < 13; ++r) {
      small.push_back({68 * r, 90 * s, 68, 90});
      big.push_back({136 * r, 180 * s, 136, 180});
    }
  ExpectFacesDiffer(PalettedCells("pic\\BixGame.mrg", "F_poker", small));
  ExpectFacesDiffer(PalettedCells("pic\\BixGame.mrg", "F_Bpoker", big));
  // The mahjong tiles of each view, all five suits together.
  for (int v = 1; v <= 4; ++v) {
    const bool upright = v == 1 || v == 3;
    const int w = upright ? 21 : 28, h = upright ? 32 : 24;
    std::vector<FaceCell> tiles;
    const struct {
      const char* suit;
      int ranks;
    } suits[] = {{"won", 9}, {"sol", 9}, {"ton", 9}, {"zei", 7}, {"wha", 8}};
    for (const auto& s : suits) tiles = Join(tiles, PalettedCells("pic\\VorGame4.mrg", std::to_string(v) + s.suit, Row(w, h, s.ranks)));
    EXPECT_EQ(tiles.size(), 42u);
    ExpectFacesDiffer(tiles);
  }
  // The chess tiles: 7 x 2 small and big cells.
  std::vector<SheetCut> chessSmall, chessBig;
  for (int k = 0; k < 14; ++k) {
    chessSmall.push_back({43 * (k % 7), 47 * (k / 7), 43, 47});
    chessBig.push_back({86 * (k % 7), k < 7 ? 0 : 94, 86, 93});
  }
  ExpectFacesDiffer(PalettedCells("pic\\BixGame.mrg", "F_Chess", chessSmall));
  ExpectFacesDiffer(PalettedCells("pic\\BixGame.mrg", "F_ChessB", chessBig));
  // The chess pieces, one picture each.
  std::vector<FaceCell> pieces;
  for (int n = 1; n <= 14; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "chess%.3d", n);
    pieces = Join(pieces, PalettedCells("pic\\VorGame4.mrg", name, {{0, 0, 43, 47}}));
  }
  ExpectFacesDiffer(pieces);
  // The dice of the house table, the team table and the mahjong table.
  std::vector<FaceCell> house, team;
  for (int n = 1; n <= 6; ++n) {
    house = Join(house, PalettedCells("pic\\Gamble1.mrg", "Dice" + std::to_string(n), {{0, 0, 40, 40}}));
    team = Join(team, PalettedCells("pic\\Gamble2.mrg", std::to_string(n), {{0, 0, 48, 48}}));
  }
  ExpectFacesDiffer(house);
  ExpectFacesDiffer(team);
  ExpectFacesDiffer(PalettedCells("pic\\VorGame4.mrg", "dice", Row(27, 29, 6)));
}

TEST(SampleGameFacesTest, CountDigitsCreaturesRiverPeopleAndCakesShowWhatTheyAre) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  // The digit board's small numerals 0..9 and big numerals 1..9.
  ExpectFacesDiffer(PalettedCells("pic\\VorGame.mrg", "Number", Row(24, 48, 10)));
  ExpectFacesDiffer(PalettedCells("pic\\VorGame.mrg", "Number01", Row(48, 48, 9)));
  // The poison game's five kinds, as the wanted box shows them (first row, first column of each kind), and
  // the jar.
  std::vector<SheetCut> kinds;
  for (int top : {120, 0, 360, 240, 480}) kinds.push_back({0, top, 92, 60});
  ExpectFacesDiffer(Join(PalettedCells("pic\\VorGame.mrg", "Poison01", kinds), PalettedCells("pic\\VorGame.mrg", "Poison03", {{0, 0, 105, 94}})));
  // Each kind's body fills the part of its cell that a press takes (the game's hit box), in every frame and
  // facing: a press on what shows of a creature takes it.
  constexpr uint16_t kPoisonBodies[5] = {0x2E05, 0xFC60, 0xA81F, 0x05FF, 0xF8A3};
  constexpr int kPoisonRowTops[5] = {120, 0, 360, 240, 480};
  for (int k = 0; k < 5; ++k)
    for (int facing = 0; facing < 2; ++facing)
      for (int column = 0; column < 4; ++column) {
        const std::vector<FaceCell> cell =
            PalettedCells("pic\\VorGame.mrg", "Poison01", {{column * 92, kPoisonRowTops[k] + 60 * facing, 92, 60}});
        ASSERT_EQ(cell.size(), 1u);
        const TPoison::Box& box = TPoison::kBoxes[static_cast<size_t>(k)];
        int inside = 0, outside = 0;
        for (int y = 0; y < 60; ++y)
          for (int x = 0; x < 92; ++x)
            if (cell[0].pixels[static_cast<size_t>(y) * 92 + x] == kPoisonBodies[k])
              ++(x >= box.dx && x < box.dx + box.w && y >= box.dy && y < box.dy + box.h ? inside : outside);
        EXPECT_EQ(outside, 0) << "kind " << k << " column " << column << " facing " << facing;
        EXPECT_GT(inside, box.w * box.h / 2) << "kind " << k << " column " << column << " facing " << facing;
      }
  // The river crossing's people, each named on his figure (the two disciples of a kind look alike: their
  // colours tell them apart).
  std::vector<FaceCell> river;
  for (int i = 1; i <= 8; ++i) river = Join(river, PalettedCells("pic\\VorGame4.mrg", "LRole" + std::to_string(i), {{0, 0, 50, 100}}));
  ExpectFacesDiffer(river);
  // The cakes: each picture's ink is the cake on its click box, 125 x 135 pixels into the picture.
  for (int k = 1; k <= 6; ++k) {
    const std::vector<FaceCell> cake = PalettedCells("pic\\VorGame4.mrg", "cake" + std::to_string(k), {{0, 0, 190, 180}});
    ASSERT_EQ(cake.size(), 1u);
    int inside = 0, outside = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 190; ++x)
        if (cake[0].pixels[static_cast<size_t>(y) * 190 + x] != 0) ++(x >= 125 && y >= 135 ? inside : outside);
    EXPECT_EQ(outside, 0) << cake[0].name;
    EXPECT_GT(inside, 65 * 45 / 2) << cake[0].name;
  }
}

// The scene games' pieces a player must tell apart: the healing game's patients, grave, angel, jar and needle
// (its point where it strikes);
// the bee game's plain hive, honey hive and bee; the fruits and the bomb; an eagle and the man riding it; the
// two kinds of fish.
TEST(SampleGameFacesTest, SceneGamePiecesShowWhatTheyAre) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  std::vector<FaceCell> ward;
  for (const char* name : {"PMLeft", "PMMid", "PMMRight"}) ward = Join(ward, PalettedCells("pic\\VorGame3.mrg", name, {{0, 0, 70, 90}}));
  ward = Join(ward, PalettedCells("pic\\VorGame3.mrg", "SKL", {{0, 0, 60, 60}}));
  ward = Join(ward, PalettedCells("pic\\VorGame3.mrg", "Angel", {{0, 0, 75, 90}}));
  ward = Join(ward, PalettedCells("pic\\VorGame3.mrg", "PosCan", {{0, 0, 50, 70}}));
  ward = Join(ward, PalettedCells("pic\\VorGame3.mrg", "Sword", {{0, 0, 20, 50}}));
  ExpectFacesDiffer(ward);
  // The needle is drawn with its frame's middle on the pointer, where the click strikes: its point is there.
  for (const FaceCell& needle : PalettedCells("pic\\VorGame3.mrg", "Sword", {{0, 0, 20, 50}, {0, 50, 20, 50}})) {
    int lowest = -1;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 20; ++x)
        if (needle.pixels[static_cast<size_t>(y) * 20 + x] != 0) lowest = y;
    EXPECT_GE(lowest, 23) << needle.name;
    EXPECT_LE(lowest, 26) << needle.name << ": the point at the frame's middle row";
    EXPECT_NE(needle.pixels[static_cast<size_t>(lowest) * 20 + 10], 0) << needle.name << ": the point at the middle column";
  }
  ExpectFacesDiffer(PalettedCells("pic\\vy_bmp.mrg", "bee", {{0, 0, 80, 100}, {0, 100, 80, 100}, {280, 0, 25, 25}, {280, 25, 25, 25}}));
  std::vector<SheetCut> fruits = Row(40, 40, 6);
  fruits.push_back({0, 300, 120, 110});
  ExpectFacesDiffer(PalettedCells("pic\\vy_bmp.mrg", "fruit", fruits));
  ExpectFacesDiffer(Join(PalettedCells("pic\\VorGame2.mrg", "Eagle", {{0, 0, 160, 160}, {0, 160, 160, 160}}),
                         PalettedCells("pic\\VorGame2.mrg", "EagleMan", {{0, 0, 62, 62}, {62, 0, 62, 62}})));
  ExpectFacesDiffer(Join(PalettedCells("pic\\CatchPic.mrg", "FishNear", {{0, 0, 119, 65}}), PalettedCells("pic\\CatchPic.mrg", "NearFish2", {{0, 0, 119, 65}})));
}

// The action games' pieces: the jumping man's frames, the birds, the closed and open baskets, the acupoints'
// order tags, the needle, the token and the paper cutting's two outcome plates each show a face of their own.
TEST(SampleGameFacesTest, ActionGamePiecesShowWhatTheyAre) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  ExpectFacesDiffer(Join(PalettedCells("pic\\VorGame.mrg", "Jump01", Row(72, 84, 6, 0)), PalettedCells("pic\\VorGame.mrg", "Jump01", Row(72, 84, 6, 84))));
  ExpectFacesDiffer(Join(PalettedCells("pic\\VorGame.mrg", "Bird01", {{0, 0, 60, 58}, {0, 58, 60, 58}, {0, 116, 60, 58}}),
                         PalettedCells("pic\\VorGame.mrg", "Bird02", {{0, 0, 110, 116}, {110, 0, 110, 116}})));
  ExpectFacesDiffer(Join(PalettedCells("pic\\VorGame.mrg", "Hit02", Row(18, 18, 11, 0)), PalettedCells("pic\\VorGame.mrg", "Hit02", Row(18, 18, 11, 18))));
  ExpectFacesDiffer(Join(PalettedCells("pic\\VorGame.mrg", "Cut02", {{0, 0, 200, 120}}), PalettedCells("pic\\VorGame.mrg", "Cut04", {{0, 0, 200, 120}})));
  ExpectFacesDiffer(Join(PalettedCells("pic\\VorGame2.mrg", "Bee4", {{0, 0, 110, 82}}), PalettedCells("pic\\VorGame4.mrg", "token", {{0, 0, 60, 60}})));
}

// The dodging fight's archers, arrow and figure, the light jump's logs and rocks, the carving bees and word
// pieces and the duel's balls each show a face of their own; and where the games test a hit, the face shows
// it: the arrow's head ends in the point that hits, the figure's coat covers just the box an arrow must reach,
// the needle's red grip is just the box it is taken by, and a spike hangs down to each of the ceiling's spike
// points.
TEST(SampleGameFacesTest, ActionGameHitPointsShowOnTheirPieces) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  ExpectFacesDiffer(Join(Join(PalettedCells("pic\\VorGame.mrg", "Dodge01", Row(108, 108, 6)), PalettedCells("pic\\VorGame.mrg", "Dodge01", Row(144, 108, 2, 108))),
                         Join(PalettedCells("pic\\VorGame.mrg", "Dodge01", {{295, 140, 88, 45}}), PalettedCells("pic\\VorGame.mrg", "Dodge02", Row(108, 108, 6)))));
  ExpectFacesDiffer(PalettedCells("pic\\VorGame.mrg", "Dodge02", Row(144, 144, 3, 216)));
  ExpectFacesDiffer(Join(Join(PalettedCells("pic\\VorGame.mrg", "trunk", {{0, 0, 168, 34}, {0, 34, 172, 34}}),
                              PalettedCells("pic\\VorGame.mrg", "rock_01", {{0, 0, 188, 94}, {0, 94, 188, 94}, {0, 188, 188, 94}})),
                         PalettedCells("pic\\VorGame.mrg", "rock_02", {{0, 0, 186, 83}})));
  ExpectFacesDiffer(Join(PalettedCells("pic\\VorGame2.mrg", "Bee2", Row(80, 80, 8)), PalettedCells("pic\\VorGame2.mrg", "BeeWord", Row(50, 50, 6))));
  std::vector<FaceCell> balls;
  for (const char* name : {"MB001", "MB002", "MB004", "MB005", "MB006", "MB007", "MB008"})
    balls = Join(balls, PalettedCells("pic\\VorGame3.mrg", name, {{0, 0, 25, 25}}));
  ExpectFacesDiffer(Join(balls, PalettedCells("pic\\VorGame4.mrg", "MB010", {{0, 0, 25, 25}})));

  const auto sheet = [](const char* archive, const char* entry, Tqe_Mem8bit& pic) {
    Tqe_MrgFile mrg(archive, MrgMissing::Empty);
    const int32_t index = mrg.IndexOf(entry);
    if (index >= 0) pic.LoadFromMrg(mrg, index);
  };
  Tqe_Mem8bit arrows, figure, needle, ceiling;
  sheet("pic\\VorGame.mrg", "Dodge01", arrows);
  sheet("pic\\VorGame.mrg", "Dodge02", figure);
  sheet("pic\\VorGame2.mrg", "Bee4", needle);
  sheet("pic\\VorGame.mrg", "rock_03", ceiling);
  constexpr int ax = 295 + sampledata::kDodgeArrowTipX, ay = 140 + sampledata::kDodgeArrowTipY;
  EXPECT_EQ(arrows.PixelAt(ax, ay), sampledata::kDodgeArrowHead) << "the arrow's point";
  for (int d = 1; d <= 2; ++d) {
    EXPECT_EQ(arrows.PixelAt(ax + d, ay), 0) << "nothing of the arrow beyond its point";
    EXPECT_EQ(arrows.PixelAt(ax, ay + d), 0);
  }
  for (int k = 0; k < 6; ++k) {
    const int x0 = k * 108, midY = (sampledata::kDodgeBodyTop + sampledata::kDodgeBodyBottom) / 2 + 12;
    const uint16_t coat = static_cast<uint16_t>(sampledata::kDodgeBody + k);
    EXPECT_EQ(figure.PixelAt(x0 + sampledata::kDodgeBodyLeft + 2, midY), coat) << "frame " << k;
    EXPECT_EQ(figure.PixelAt(x0 + sampledata::kDodgeBodyRight - 3, sampledata::kDodgeBodyTop + 2), coat);
    EXPECT_EQ(figure.PixelAt(x0 + sampledata::kDodgeBodyRight - 3, sampledata::kDodgeBodyBottom - 3), coat);
    EXPECT_NE(figure.PixelAt(x0 + sampledata::kDodgeBodyLeft - 1, midY), coat) << "the coat ends with the box";
    EXPECT_NE(figure.PixelAt(x0 + sampledata::kDodgeBodyRight, midY), coat);
    EXPECT_NE(figure.PixelAt(x0 + 50, sampledata::kDodgeBodyTop - 1), coat);
    EXPECT_NE(figure.PixelAt(x0 + 50, sampledata::kDodgeBodyBottom), coat);
  }
  for (int y = sampledata::kCarveGripTop - 1; y <= sampledata::kCarveGripBottom; ++y)
    for (int x = sampledata::kCarveGripLeft - 1; x <= sampledata::kCarveGripRight; ++x) {
      const bool inside = x >= sampledata::kCarveGripLeft && x < sampledata::kCarveGripRight && y >= sampledata::kCarveGripTop &&
                          y < sampledata::kCarveGripBottom;
      EXPECT_EQ(needle.PixelAt(x, y) == sampledata::kCarveGrip, inside) << "the needle's grip at " << x << "," << y;
    }
  EXPECT_EQ(needle.PixelAt(0, 0), sampledata::kCarvePoint) << "the needle's point";
  constexpr int kSpikeX[17] = {12, 47, 87, 123, 159, 195, 235, 271, 308, 344, 383, 419, 456, 492, 531, 568, 605};
  for (int i = 0; i < 17; ++i) {
    const int x = kSpikeX[i] - 11, y = (i % 2 == 0 ? 49 : 74) - 10;  // the ceiling lies at game point (11, 10)
    EXPECT_EQ(ceiling.PixelAt(x, y), sampledata::kJumpSpike) << "spike " << i;
    EXPECT_EQ(ceiling.PixelAt(x, y + 1), 0) << "spike " << i << " ends at its point";
  }
}

TEST(SampleGameFacesTest, JigsawPiecesAreCutFromPicturesThatAllDiffer) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  // Every grid the puzzle cuts (piece width x height), on every picture; and the pictures differ as wholes.
  static constexpr int kGrids[6][2] = {{64, 48}, {64, 32}, {32, 48}, {80, 60}, {40, 80}, {40, 60}};
  std::vector<FaceCell> wholes;
  for (char a : {'1', '2', '3'})
    for (char b : {'1', '2', '3', '4', '5'}) {
      const std::string name{a, 'Y', b};
      for (const auto& g : kGrids) ExpectFacesDiffer(JpegPieces("pic\\VorGB3.mrg", name, 320, 480, g[0], g[1]));
      const std::vector<FaceCell> whole = JpegPieces("pic\\VorGB3.mrg", name, 320, 480, 320, 480);
      // The board shows the picture's rows from window row 4 on; from row 458 down the HUD's bottom strip lies
      // over it: there the picture is a plain band (the JPEG's blur aside), so no piece's face hides under it.
      for (size_t i = 0; i < whole.size(); ++i)
        for (int y = 454; y < 480; ++y)
          for (int x = 0; x < 320; ++x) {
            const uint16_t p = whole[i].pixels[static_cast<size_t>(y) * 320 + x];
            const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
            ASSERT_TRUE(std::abs(r - 90) <= 24 && std::abs(g - 70) <= 24 && std::abs(b - 50) <= 24)
                << name << ": a face at " << x << "," << y << " under the HUD's strip";
          }
      wholes = Join(wholes, whole);
    }
  ExpectFacesDiffer(wholes);
}

TEST(SampleGameFacesTest, TheTicketShowsItsThreeFieldsAndEverySlotPrizeHasAName) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  // The three-number ticket "flw001" (200 x 100): under each number editor (30 x 20 at (33, 32), (78, 32),
  // (122, 32)) a field of one colour, edged in another, that differs from the panel around it.
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  const int32_t index = menu.IndexOf("flw001");
  ASSERT_GE(index, 0);
  const auto bytes = menu.ReadAllBytes(index);
  plat::ByteReader in(std::span<const uint8_t>(bytes.data(), bytes.size()));
  const int w = in.I32(), h = in.I32();
  in.I32();
  ASSERT_EQ(w, 200);
  ASSERT_EQ(h, 100);
  std::vector<uint16_t> px;
  for (int i = 0; i < w * h; ++i) px.push_back(in.U16());
  const auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * w + x]; };
  const uint16_t panel = at(20, 80);
  for (const int left : {33, 78, 122}) {
    const uint16_t field = at(left + 15, 42);
    EXPECT_NE(field, panel) << "field at " << left;
    for (int y = 32; y < 52; ++y)
      for (int x = left; x < left + 30; ++x) ASSERT_EQ(at(x, y), field) << "field at " << left << ": " << x << "," << y;
    EXPECT_NE(at(left - 1, 42), field) << "left edge of the field at " << left;
    EXPECT_NE(at(left + 30, 42), field) << "right edge of the field at " << left;
    EXPECT_NE(at(left + 15, 31), field) << "top edge of the field at " << left;
    EXPECT_NE(at(left + 15, 52), field) << "bottom edge of the field at " << left;
  }
  // Every prize code of the three groups has an item record with a name, and no two names are alike, so
  // that each row of the prize choice shows which prize it is.
  std::string error;
  const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_NE(folder, nullptr) << error;
  LoadItemTableFrom(*folder / "share");
  BuildItemCodeIndex();
  std::vector<std::string> names;
  for (int g = 0; g < 3; ++g)
    for (uint16_t code : SlotPrizeGroup(g)) {
      const uint16_t item = ItemIndexOfCode(code);
      ASSERT_NE(item, 0) << code;
      const std::string name(ItemTable[item].Name);
      EXPECT_FALSE(name.empty()) << code;
      for (const std::string& other : names) EXPECT_NE(name, other) << code;
      names.push_back(name);
    }
  ItemTable.fill({});
  BuildItemCodeIndex();
}

}  // namespace

// The coloured block in the top-left corner of a game's background says what it is: the game's name is
// written on it in dark ink (a plain block would leave a player wondering what it is). The dice tables' cloth
// (odd or even shares it) has no block: it is plain to its corners.
TEST(SampleGameFacesTest, TheGameBackgroundsCornerBlocksCarryTheirNames) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  struct Corner {
    const char* archive;
    const char* entry;
    int w, h, side;
  };
  const Corner corners[] = {{"pic\\VorGB.mrg", "PoisonBG", 640, 480, 48},    {"pic\\VorGB2.mrg", "m1", 640, 480, 48},
                            {"pic\\CatchBG.mrg", "FishBG", 800, 600, 48},    {"pic\\VorGB3.mrg", "HosBack", 640, 480, 48},
                            {"pic\\vy_jpg.mrg", "fruit", 640, 480, 48},      {"pic\\vy_jpg.mrg", "bee", 640, 480, 48},
                            {"pic\\VorGB3.mrg", "GMIST", 640, 480, 48},      {"pic\\VorGB3.mrg", "RBG", 800, 600, 40},
                            {"pic\\VorGB3.mrg", "QKBG", 640, 480, 40}};
  for (const Corner& c : corners) {
    const std::vector<FaceCell> block = JpegPieces(c.archive, c.entry, c.w, c.h, c.side, c.side);
    ASSERT_FALSE(block.empty()) << c.entry;
    int ink = 0;
    for (const uint16_t p : block[0].pixels) ink += ((p >> 11) << 3) + (((p >> 5) & 63) << 2) + ((p & 31) << 3) < 160;
    EXPECT_GT(ink, 40) << c.entry << ": the name on its corner block";
  }
}

// The river people's name plates begin 15 pixels into their pictures: on the far bank's top spot (580, 0) the
// line "船上没有人会开船", drawn from (450, 10) in the outlined small font (eight characters 18 pixels apart,
// to x 594), ends left of the hero's plate instead of running under it.
TEST(SampleGameFacesTest, TheRiverPeoplesNamePlatesStandClearOfTheNoDriverLine) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  for (const char* side : {"LRole", "RRole"})
    for (int i = 1; i <= 8; ++i) {
      const std::string name = side + std::to_string(i);
      const std::vector<FaceCell> cell = PalettedCells("pic\\VorGame4.mrg", name, {{0, 0, 50, 100}});
      ASSERT_EQ(cell.size(), 1u) << name;
      int plate = 0, left = 50;
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x)
          if (cell[0].pixels[static_cast<size_t>(y) * 50 + x] == 0xFFDE) ++plate, left = std::min(left, x);
      EXPECT_GT(plate, 100) << name << ": the name plate";
      EXPECT_GE(left, 15) << name << ": the plate's left edge";
    }
}
