// The world of the map over real TCP on the headless display: the ground scenario's items and remains lie at
// their places as their pictures; a drag onto the own figure reaches the server as a pick-up request with its
// exact bytes, the refusal lays the item again; items taken by someone else vanish (the dragged one with its
// notice); remains come and go; inside a party led by another man the own man walks where the server sends
// him.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e_fixture.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_warhq_look.h"
#include "map/qe_mapfile.h"
#include "net/qe_msgsend.h"
#include "platform/files.h"
#include "sampledata.h"
#include "testserver.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"

namespace fs = std::filesystem;

namespace {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }
std::string Entry(uint16_t code, uint16_t amount, uint8_t variant, uint16_t x, uint16_t y) {
  return Le16(code) + Le16(amount) + std::string(1, static_cast<char>(variant)) + Le16(x) + Le16(y);
}

// The test's own pictures: the grass of the town, the own man's robe, each item's square and the remains'.
constexpr uint16_t kGroundGrass = 0x0400, kGroundRobe = 0x001F;
constexpr uint16_t kGroundOre = 0xFC00, kGroundHerb = 0x781F, kGroundStone = 0x7BEF, kGroundBones = 0xE71C;

// The town the server moves the own man into: 40 x 30 tiles of grass. He stands at (400, 330), so the view's
// origin is (0, 30): a map point (x, y) shows at (x, y - 30).
constexpr int kGroundViewTop = 30;
constexpr int kGroundOwnX = 400, kGroundOwnY = 330;

// Where a map point shows on the screen.
int GroundSx(int x) { return x; }
int GroundSy(int y) { return y - kGroundViewTop; }

class E2eGroundTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    // The scenario's items, carried in bag list 1, each lying as its own square and shown as the same icon;
    // item 40193 gives every remains its picture.
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    struct Laid {
      uint16_t code;
      const char* ground;
      uint16_t icon, colour;
    };
    const Laid laid[] = {{30001, "gd001", 9301, kGroundOre},
                         {30002, "gd002", 9302, kGroundHerb},
                         {30003, "gd003", 9303, kGroundStone},
                         {40193, "gd040", 9304, kGroundBones}};
    testkit::MrgBuilder add;
    for (const Laid& l : laid) {
      ItemRecord r;
      r.Code = l.code;
      r.Name = "item";
      r.Kind = 1;
      r.SmallPicture = l.ground;
      r.BigPicture = l.icon;
      options.items.push_back(r);
      add.Add(l.ground, e2e::SolidPicture(36, 36, l.colour));
      add.Add("bm0" + std::to_string(l.icon), e2e::SolidPicture(36, 36, l.colour));
    }
    const fs::path prog = WriteFolder(options);
    const fs::path share = dir_.Path() / "game" / "share";
    WriteArchive("pic/add.mrg", add);
    for (const char* folder : {"map", "dat", "role"}) fs::create_directories(share / folder);
    TTileMapFile town;
    town.Columns = 40;
    town.Rows = 30;
    town.Ground.assign(40 * 30, 1);
    town.Blocked.assign(120 * 90, 0);
    plat::WriteFileAtomic(share / "map" / "tiles.mrg",
                          testkit::MrgBuilder().Add("g1", e2e::SolidPicture(48, 48, kGroundGrass)).Build());
    plat::WriteFileAtomic(share / "map" / "1001.map", WriteTileMapFile(town));
    plat::WriteFileAtomic(share / "dat" / "scene.tab", WriteSceneTableFile({{1001, 0, "town", 1, 0, 0, 0}}));
    // The own man (body kind 1) standing and walking: a 20 x 50 robe on his foot point.
    testkit::FigureFileBuilder fig;
    fig.Colour(1, kGroundRobe).Directions(8, [](int, int) { return testkit::FigureFrame::Solid(20, 50, 1, -10, -50); });
    plat::WriteFileAtomic(share / "role" / "boy01.mrg",
                          testkit::MrgBuilder().Add("role\\m10000.cp7", fig.Build()).Add("role\\m10000.cp1", fig.Build()).Build());
    e2e::ScreenText::WriteFont(share);
    StartClient(prog);
  }
  // The entry, then the server moves the own man into the town and lays its ground lists again.
  void EnterTown() {
    ASSERT_TRUE(GameTest::EnterGame());
    Ticks(10);
    server_->Push(8, Le16(1001) + Le16(kGroundOwnX) + Le16(kGroundOwnY) + std::string(1, '\x04'));
    server_->Push(51, Le32(5 * 8) + Le32(0));  // noon: the light leaves the colours as they are
    server_->Push(61, Entry(30001, 2, 1, 300, 200) + Entry(30002, 4, 0, 360, 240) + Entry(30003, 6, 3, 420, 280));
    server_->Push(66, Le32(0) + Le16(40) + Le16(1) + Le16(500) + Le16(320));
    ASSERT_TRUE(RunUntil([&] { return Lies(300, 200, kGroundOre) && Lies(500, 320, kGroundBones); })) << "the town's ground";
  }
  // The picture of the colour lies centred on the map point.
  bool Lies(int x, int y, uint16_t colour) const { return e2e::WorldPictureAt(Frame(), GroundSx(x), GroundSy(y), colour); }
  std::string LastSeen(uint8_t kind) const {
    const auto seen = Seen(kind);
    return seen.empty() ? std::string() : seen.back();
  }
  // A press on what lies at the screen point, carried to the own figure's body and released there.
  void DragOntoOwnFigure(int x, int y) {
    int ox = 0, oy = 0;
    ASSERT_TRUE(OwnFigurePoint(ox, oy));
    Press(x, y);
    MoveTo(ox, oy);
    Mouse(plat::InputType::MouseUp, ox, oy);
    Ticks(2);
  }
  // Drags the picture of the colour onto the own figure.
  void DragPictureOntoOwnFigure(uint16_t colour) {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::WorldColourPoint(Frame(), colour, x, y)) << "the picture on the ground";
    ASSERT_NO_FATAL_FAILURE(DragOntoOwnFigure(x, y));
  }
  // A point on the own figure's robe: two pixels inside its leftmost column, halfway down it (items lying
  // near him may cover its right part).
  bool OwnFigurePoint(int& x, int& y) const {
    for (int px = 0; px < 800; ++px) {
      int top = -1, bottom = -1;
      for (int py = 0; py < 600; ++py)
        if (FramePixel(px, py) == kGroundRobe) {
          if (top < 0) top = py;
          bottom = py;
        }
      if (top >= 0) {
        x = px + 2;
        y = (top + bottom) / 2;
        return true;
      }
    }
    return false;
  }
  void Press(int x, int y) {
    MoveTo(x, y);
    Mouse(plat::InputType::MouseDown, x, y);
    Ticks(2);
  }
  // The exact pick-up request of what lies at (x, y).
  static std::string PickUp(uint16_t x, uint16_t y, uint8_t variant, uint16_t code, uint16_t amount) {
    const std::string head = std::string(1, '\x0F') + Le16(x) + Le16(y) + std::string(1, static_cast<char>(variant)) +
                             Le16(code) + Le16(amount);
    return head + std::string(1, static_cast<char>(Tqe_MsgSender::CheckByte(head)));
  }
};

TEST_F(E2eGroundTest, ItemsAndRemainsLieArePickedUpRefusedAndTakenAway) {
  EnterTown();
  // The three items and the remains lie as their pictures at their places.
  EXPECT_TRUE(Lies(360, 240, kGroundHerb));
  EXPECT_TRUE(Lies(420, 280, kGroundStone));
  EXPECT_TRUE(e2e::WorldColourIn(Frame(), GroundSx(kGroundOwnX) - 10, GroundSy(kGroundOwnY) - 50, 20, 50, kGroundRobe))
      << "the own figure";

  // The refused item (the stone, its left part behind the figure's robe): the request with its exact bytes;
  // the server's refusal lays it again.
  DragPictureOntoOwnFigure(kGroundStone);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(PickUp(420, 280, 3, 30003, 6)); }));
  ASSERT_TRUE(RunUntil([&] { return Lies(420, 280, kGroundStone); })) << "lying again after the refusal";

  // The ore: the server takes it away (kind 17) after the pick-up.
  DragPictureOntoOwnFigure(kGroundOre);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(PickUp(300, 200, 1, 30001, 2)); }));
  ASSERT_TRUE(RunUntil([&] { return !e2e::WorldColourIn(Frame(), 270, 140, 60, 60, kGroundOre); })) << "the ore is gone";

  // The herb in the hand is taken by someone else: its icon leaves the pointer, it lies nowhere, the notice.
  int hx = 0, hy = 0;
  ASSERT_TRUE(e2e::WorldColourPoint(Frame(), kGroundHerb, hx, hy)) << "the herb";
  Press(hx, hy);
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourIn(Frame(), hx - 40, hy - 40, 80, 80, kGroundHerb); }, 20))
      << "the carried icon";
  server_->Push(17, Le32(77) + Entry(30002, 4, 0, 360, 240));
  EXPECT_TRUE(RunUntil([&] { return !e2e::WorldColourIn(Frame(), 0, 0, 800, 600, kGroundHerb); }))
      << "neither carried nor lying";
  Mouse(plat::InputType::MouseUp, hx, hy);
  Ticks(2);

  // Remains added (131), dragged onto the own figure (asked for with the pick-up request) and refused (132):
  // they lie again, with the notice. They lie over the lower right of the first remains: the pair shows as one
  // patch of the bones' colour, its lower right corner the new remains' alone, its upper left the first's.
  server_->Push(131, Le32(0) + Le16(41) + Le16(2) + Le16(520) + Le16(340));
  ASSERT_TRUE(RunUntil([&] { return Lies(520, 340, kGroundBones); }));
  e2e::NpcColourBox bones;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kGroundBones, bones)) << "the remains";
  DragOntoOwnFigure(bones.right - 6, bones.bottom - 6);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(PickUp(520, 340, 0, 41, 2)); }));
  server_->Push(132, Le16(41) + Le16(2));
  EXPECT_TRUE(RunUntil([&] { return Lies(520, 340, kGroundBones); }));
  // The first remains: the scenario takes them away with kind 17.
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kGroundBones, bones)) << "the remains";
  DragOntoOwnFigure(bones.left + 6, bones.top + 6);
  ASSERT_TRUE(RunUntil([&] { return !e2e::WorldColourIn(Frame(), 480, 270, 8, 40, kGroundBones); })) << "taken";
  // A dying man lays his remains where he stood (29).
  server_->Push(29, Le32(20001) + Le16(42) + Le16(1) + Le16(600) + Le16(300) + Le16(0) + std::string(50, '\0'));
  EXPECT_TRUE(RunUntil([&] { return Lies(600, 300, kGroundBones); }));
}

// Inside a party led by another man the own man walks where the server sends him: the party list (69) makes
// the leader's walking group, the own man joins it (47 sub-code 1, with its notice) and the leader's kind 28
// walks him there, reported with kind 6.
TEST_F(E2eGroundTest, InAPartyLedByAnotherManTheOwnManWalksWhereTheServerSends) {
  EnterTown();
  // The leader's arrival record names his party (7) at appearance offset 43, as when he comes into view; the
  // party list's negative leader ends it.
  std::string look = Le16(600) + Le16(330) + std::string(1, '\x04') + std::string(1, '\x06') + "Walker";
  look += std::string(43 - look.size(), '\0') + Le16(7);
  look += std::string(90 - look.size(), '\0');
  server_->Push(48, Le32(20001) + Le16(1001) + look);
  server_->Push(69, Le16(7) + Le32(20001) + std::string(1, '\x04') + "band" + Le16(8) + Le32(0xFFFFFFFF));
  server_->Push(47, std::string(1, '\x01') + Le32(10001) + Le32(20001));
  Ticks(5);
  const size_t walks = Seen(6).size();
  const int tx = kGroundOwnX + 61, ty = kGroundOwnY + 40;  // an odd sum: x grows by 1
  server_->Push(28, Le16(static_cast<uint16_t>(tx)) + Le16(static_cast<uint16_t>(ty)));
  ASSERT_TRUE(RunUntil([&] { return Seen(6).size() > walks; }));
  const std::string walk = LastSeen(6);
  ASSERT_GE(walk.size(), 9u);
  EXPECT_EQ(walk.substr(1, 8), Le16(kGroundOwnX) + Le16(kGroundOwnY) + Le16(static_cast<uint16_t>(tx + 1)) +
                                   Le16(static_cast<uint16_t>(ty)));
  // He walks there and the view follows him: the stone at (420, 280) shows 62 pixels further left and 40 up.
  EXPECT_TRUE(RunUntil([&] { return e2e::WorldPictureAt(Frame(), 420 - (tx + 1 - 400), 280 - (ty - 300), kGroundStone); }, 1500)); 
}

// The same scenario on the sample data, where the items, the remains, the own man and the escort cart have
// pictures: the player drags what lies on the ground onto his own figure with the mouse.
class E2eGroundSampleTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The entry, then the server moves the own man into the sample town (map 1001) and lays its ground lists;
  // the view's origin follows from where the ore's picture (its 2-pixel frame, then its colour) shows.
  void EnterTown() {
    ASSERT_TRUE(EnterGame());
    Wait(10);
    server_->Push(8, Le16(1001) + Le16(400) + Le16(330) + std::string(1, '\x04'));
    server_->Push(51, Le32(5 * 8) + Le32(0));  // noon: the light leaves the colours as they are
    server_->Push(61, Entry(30001, 2, 1, 300, 200) + Entry(30002, 4, 0, 360, 240) + Entry(30003, 6, 3, 420, 280));
    server_->Push(66, Le32(0) + Le16(40) + Le16(1) + Le16(500) + Le16(320));
    ASSERT_TRUE(TownGroundSeen(200)) << "the town's ground";
  }
  // The ore (at 300, 200, or where given) and the remains (at 500, 320) seen on the town's ground: the view's
  // corner follows from where the ore is drawn.
  bool TownGroundSeen(int steps, int oreX = 300, int oreY = 200) {
    return RunUntil([&] {
      int x = 0, y = 0;
      if (!FirstPixel(sampledata::kGroundOreColour, x, y)) return false;
      viewX_ = oreX - (x + 16);
      viewY_ = oreY - (y + 16);
      return Lies(500, 320, sampledata::kGroundRemainsColour);
    }, steps);
  }
  bool FirstPixel(uint16_t colour, int& x, int& y) const {
    for (y = 0; y < 600; ++y)
      for (x = 0; x < 800; ++x)
        if (FramePixel(x, y) == colour) return true;
    return false;
  }
  bool Lies(int x, int y, uint16_t colour) const { return e2e::WorldPictureAt(Frame(), x - viewX_, y - viewY_, colour); }
  // An item's square lying at (x, y): its colour shows plain across the square's upper half (its name's
  // characters are written across the lower half).
  bool ItemLies(int x, int y, uint16_t colour) const { return Lies(x, y - 9, colour); }
  // A press on the picture of the colour lying on the ground, the pointer carried to the own figure's body in
  // the view's middle and released there. The pointer is moved off the figure first.
  void DragOntoOwnFigure(uint16_t colour) {
    MoveTo(10, 590);
    Ticks(2);
    int ox = 0, oy = 0;
    ASSERT_TRUE(e2e::PlayOwnFigure(Frame(), ox, oy)) << "the own man's figure";
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::WorldColourPoint(Frame(), colour, x, y)) << "the picture on the ground";
    Carry(x, y, ox, oy);
  }
  // A press at (x, y), the pointer carried to (tx, ty) and released there.
  void Carry(int x, int y, int tx, int ty) {
    MoveTo(x, y);
    Mouse(plat::InputType::MouseDown, x, y);
    Ticks(2);
    MoveTo(tx, ty);
    Mouse(plat::InputType::MouseUp, tx, ty);
    Ticks(2);
  }
  int viewX_ = 0, viewY_ = 0;
};

// The player drags the ore onto his own figure: the pick-up request leaves with its exact bytes and the
// server's kind 17 takes the ore off the ground; the thousand-jin stone is too heavy to carry, so its drop
// only tells so and asks nothing; the remains dragged onto him are taken away too.
TEST_F(E2eGroundSampleTest, ThePlayerDragsWhatLiesOntoHisFigure) {
  EnterTown();
  ASSERT_TRUE(ItemLies(420, 280, sampledata::kGroundStoneColour));
  DragOntoOwnFigure(sampledata::kGroundStoneColour);
  Wait(10);
  EXPECT_TRUE(Seen(15).empty());
  EXPECT_TRUE(RunUntil([&] { return ItemLies(420, 280, sampledata::kGroundStoneColour); }, 20)) << "the stone lies on";

  DragOntoOwnFigure(sampledata::kGroundOreColour);
  ASSERT_TRUE(RunUntil([&] { return !Seen(15).empty(); }));
  const std::string head = std::string(1, '\x0F') + Le16(300) + Le16(200) + std::string(1, '\x01') + Le16(30001) + Le16(2);
  const std::string req = Seen(15).back();
  ASSERT_EQ(req.size(), 11u);
  EXPECT_EQ(req.substr(0, 10), head);
  EXPECT_EQ(static_cast<uint8_t>(req[10]), Tqe_MsgSender::CheckByte(head));
  ASSERT_TRUE(RunUntil([&] { return !e2e::WorldColourIn(Frame(), 0, 0, 800, 600, sampledata::kGroundOreColour); }))
      << "the ore is gone";

  DragOntoOwnFigure(sampledata::kGroundRemainsColour);
  ASSERT_TRUE(RunUntil([&] { return !e2e::WorldColourIn(Frame(), 0, 0, 800, 600, sampledata::kGroundRemainsColour); }))
      << "the remains are gone";
}

// On the demo's account a newcomer lays the carried icon over his small figure: released with the pointer
// beside his robe, the ore still reaches the server as his pick-up request and leaves the ground; released
// on open ground far from him, the remains ask nothing and lie on where they lay.
TEST_F(E2eGroundSampleTest, TheIconLaidOverTheOwnFigurePicksUpOnTheDemoAccount) {
  ASSERT_TRUE(EnterGame("hero1"));
  Noon();
  MoveTo(10, 590);
  ASSERT_TRUE(TownGroundSeen(300, testserver::kTownOreX, testserver::kTownOreY)) << "the town's ground";
  // The own figure's robe: the colour at the figure's middle, boxed round it.
  int ox = 0, oy = 0;
  ASSERT_TRUE(e2e::PlayOwnFigure(Frame(), ox, oy)) << "the own man's figure";
  e2e::NpcColourBox robe;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), FramePixel(ox, oy), robe, ox - 30, oy - 40, ox + 30, oy + 40));
  // The remains dropped on open ground two icons' widths left of him.
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::WorldColourPoint(Frame(), sampledata::kGroundRemainsColour, x, y)) << "the remains";
  Carry(x, y, robe.left - 80, oy);
  Wait(10);
  EXPECT_TRUE(Seen(15).empty()) << "nothing asked for";
  EXPECT_TRUE(RunUntil([&] { return Lies(500, 320, sampledata::kGroundRemainsColour); }, 20)) << "the remains lie on";
  // The ore released with the pointer on the grass just left of his robe, its icon over him.
  ASSERT_TRUE(e2e::WorldColourPoint(Frame(), sampledata::kGroundOreColour, x, y)) << "the ore";
  Carry(x, y, robe.left - 6, oy);
  ASSERT_TRUE(RunUntil([&] { return !Seen(15).empty(); })) << "the pick-up request";
  const std::string head = std::string(1, '\x0F') + Le16(testserver::kTownOreX) + Le16(testserver::kTownOreY) +
                           std::string(1, '\x01') + Le16(30001) + Le16(2);
  EXPECT_EQ(Seen(15).back(), head + std::string(1, static_cast<char>(Tqe_MsgSender::CheckByte(head))));
  EXPECT_TRUE(RunUntil([&] { return !e2e::WorldColourIn(Frame(), 0, 0, 800, 600, sampledata::kGroundOreColour); }))
      << "the ore is gone";
}

// On the demo's account each item lying on the town's ground says what it is on its picture, as its bag icon
// does (the first and the last character of its name), before the pointer names it: the ore, the herb and the
// stone are not three plain squares.
TEST_F(E2eGroundSampleTest, EachItemOnTheTownsGroundShowsItsNameOnItsPicture) {
  ASSERT_TRUE(EnterGame("hero1"));
  Noon();
  MoveTo(10, 590);
  ASSERT_TRUE(TownGroundSeen(300, testserver::kTownOreX, testserver::kTownOreY)) << "the town's ground";
  const std::pair<uint16_t, std::u32string> items[] = {{sampledata::kGroundOreColour, U"铁石"},
                                                       {sampledata::kGroundHerbColour, U"止草"},
                                                       {sampledata::kGroundStoneColour, U"千石"}};
  for (const auto& [colour, word] : items) {
    e2e::NpcColourBox box;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), colour, box)) << "the item of colour " << colour;
    e2e::PictureCaption::Box caption;
    EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), word, box.left - 2, box.top - 2, box.right + 3, box.bottom + 3,
                                                caption))
        << "the word on the item of colour " << colour;
  }
}

// Another man arrives with his escort cart (134): the cart's figure stands by him on the screen.
TEST_F(E2eGroundSampleTest, AManArrivesWithHisEscortCart) {
  EnterTown();
  std::string look = Le16(600) + Le16(330) + std::string(1, '\x04') + std::string(1, '\x06') + "Walker";
  look += std::string(90 - look.size(), '\0');
  server_->Push(48, Le32(20001) + Le16(1001) + look);
  server_->Push(134, Le32(20001) + Le16(47037));
  const int x = 600 - viewX_, y = 330 - viewY_;
  EXPECT_TRUE(RunUntil([&] { return e2e::WorldColourIn(Frame(), x - 100, y - 80, 200, 100, sampledata::kEscortCartColour); }, 200))
      << "the escort cart's brown box";
}

// What the ground scenario lays at entry lies only on the town: an account the server keeps in the town sees
// the town's items and remains by their sample pictures, an account sent onto another map at entry sees none of
// them on that map's floor, all of it in the noon light.
struct GroundMapCase {
  const char* account;
  bool town;
};

class E2eGroundMapTest : public e2e::SampleGameTest, public ::testing::WithParamInterface<GroundMapCase> {
 protected:
  // A picture of one of the town's item or remains colours anywhere on the frame (a 5 x 5 patch of it).
  bool AnyGroundPicture() const {
    for (uint16_t colour : {sampledata::kGroundOreColour, sampledata::kGroundHerbColour, sampledata::kGroundStoneColour,
                            sampledata::kGroundRemainsColour})
      for (int y = 2; y < 598; y += 3)
        for (int x = 2; x < 798; x += 3)
          if (e2e::WorldPictureAt(Frame(), x, y, colour)) return true;
    return false;
  }
};

TEST_P(E2eGroundMapTest, TheTownsGroundShowsOnlyOnTheTown) {
  ASSERT_TRUE(EnterGame(GetParam().account));
  Noon();
  ASSERT_TRUE(EchoBack()) << "the entry's frames handled";
  EXPECT_EQ(RunUntil([&] { return AnyGroundPicture(); }, 60), GetParam().town);
}

// The map accounts whose view at entry takes in the town's ground spots (300..500, 200..320), where the town's
// items would show if they were laid on the new map.
INSTANTIATE_TEST_SUITE_P(Accounts, E2eGroundMapTest,
                         ::testing::Values(GroundMapCase{"hero1", true}, GroundMapCase{"work1", false},
                                           GroundMapCase{"npc1", false}, GroundMapCase{"trade1", false},
                                           GroundMapCase{"cart1", false}),
                         [](const ::testing::TestParamInfo<GroundMapCase>& info) { return std::string(info.param.account); });

}  // namespace
