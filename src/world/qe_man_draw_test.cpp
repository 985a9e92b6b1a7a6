#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "world/qe_airlight.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/sender_fakes.h"
#include "world/qe_man.h"
#include "world/qe_manflash.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"

namespace {

class ManDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 100000;
    qe_PlayerManager = &players_;
    qe_SceneState = &scene_;
    qe_Mans = &men_;
    men_.MyRole = men_.GetMan(men_.AddMan(7));
    men_.MyRole->SetName("Me");
    ClearPictures();
  }
  void TearDown() override {
    qe_Mans = nullptr;
    qe_SceneState = nullptr;
    qe_PlayerManager = nullptr;
    qe_DornDraw = nullptr;
    delete qe_MsgSender;
    qe_MsgSender = nullptr;
  }
  static void ClearPictures() {
    std::fill_n(qe_ScreenPic.Pixels(), 800 * 600, uint16_t{0});
    std::fill_n(qe_LightMap.Pixels(), 800 * 600, uint16_t{64});
  }
  static bool ScreenUntouched() {
    return std::all_of(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600, [](uint16_t p) { return p == 0; }) &&
           std::all_of(qe_LightMap.Pixels(), qe_LightMap.Pixels() + 800 * 600, [](uint16_t p) { return p == 64; });
  }
  Tqe_Man& Other(int32_t id, const std::string& name) {
    Tqe_Man* m = men_.GetMan(men_.AddMan(id));
    m->SetName(name);
    return *m;
  }
  // A flash sheet of 10 x 10 frames, 3 frames side by side, every pixel of frame colour `c`.
  void MakeSheet(int n, uint16_t c) {
    if (!men_.Pictures) men_.Pictures = std::make_unique<TManPictures>();
    TFlashSheet& s = men_.Pictures->FlashSheets[static_cast<size_t>(n)];
    std::vector<uint16_t> px(30 * 10, c);
    sheetPixels_[static_cast<size_t>(n)] = px;
    s.Picture.Borrow(sheetPixels_[static_cast<size_t>(n)].data(), 30, 10);
    s.FrameCount = 3;
    s.Layout = 1;
    s.FrameWidth = s.FrameHeight = 10;
    s.FrameInterval = 100;
  }

  Tqe_PlayerManager players_;
  Tqe_SceneState scene_;
  Tqe_ManManager men_;
  std::array<std::vector<uint16_t>, 8> sheetPixels_;
};

TEST_F(ManDrawTest, SeveralStatusIconsTakeTurnsEveryTwoSeconds) {
  Tqe_Man& m = Other(20, "A");
  m.StatusByte2 = 1 | 2;  // icons 2 and 7
  EXPECT_EQ(m.ChooseStatusIcon(CurrentTimeMs), 2);
  CurrentTimeMs += 2000;
  EXPECT_EQ(m.ChooseStatusIcon(CurrentTimeMs), 2);
  CurrentTimeMs += 1;
  EXPECT_EQ(m.ChooseStatusIcon(CurrentTimeMs), 7);
  CurrentTimeMs += 2001;
  EXPECT_EQ(m.ChooseStatusIcon(CurrentTimeMs), 2);
  // The list order: the icon bits, the status byte's high bits, then the seven flags; 16 gives none.
  m.StatusByte2 = 16 | 128;
  m.StatusByte1 = 64;
  m.StatusFlags = {1, 0, 0, 0, 0, 0, 1};
  std::array<uint8_t, 16> list{};
  ASSERT_EQ(m.StatusIconList(list), 4);
  EXPECT_EQ((std::vector<uint8_t>(list.begin(), list.begin() + 4)), (std::vector<uint8_t>{4, 6, 28, 25}));
}

TEST_F(ManDrawTest, StatusKindTenDrawsNothingAtAll) {
  Tqe_Man& m = Other(20, "A");
  m.X = 400;
  m.Y = 300;
  m.AuraKind = 1;
  MakeAuraLightPictures();
  MakeSheet(2, 0x1234);
  m.FlashSlots[2].Active = 1;
  m.StatusByte1 = 10;
  m.Draw(0, 0);
  EXPECT_TRUE(ScreenUntouched());
  m.StatusByte1 = 0;  // the same man in another status lights the map and shows his flash
  m.Draw(0, 0);
  EXPECT_FALSE(ScreenUntouched());
}

TEST_F(ManDrawTest, FlashSlotOneHidesSlotsTwoToSixButNotSeven) {
  Tqe_Man& m = Other(20, "A");
  m.X = 400;
  m.Y = 300;
  scene_.SceneKind = 1;
  // One colour channel per slot, so overlapping frames still show each.
  auto colour = [](int n) -> uint16_t { return n == 1 ? 0x0800 : n == 3 ? 0x0020 : 0x0001; };
  auto mask = [](int n) -> uint16_t { return n == 1 ? 0xF800 : n == 3 ? 0x07E0 : 0x001F; };
  for (int n : {1, 3, 7}) MakeSheet(n, colour(n));
  auto drawnColours = [&](std::initializer_list<int> on) {
    for (auto& s : m.FlashSlots) s.Active = 0;
    for (int n : on) m.FlashSlots[static_cast<size_t>(n)].Active = 1;
    ClearPictures();
    DrawManFlashSlots(m, 0, 0);
    std::vector<uint16_t> seen;
    for (int n : {1, 3, 7})
      if (std::any_of(qe_ScreenPic.Pixels(), qe_ScreenPic.Pixels() + 800 * 600, [&](uint16_t p) { return (p & mask(n)) != 0; }))
        seen.push_back(static_cast<uint16_t>(n));
    return seen;
  };
  EXPECT_EQ(drawnColours({1, 3}), (std::vector<uint16_t>{1}));
  EXPECT_EQ(drawnColours({1, 7}), (std::vector<uint16_t>{1, 7}));
  EXPECT_EQ(drawnColours({3, 7}), (std::vector<uint16_t>{3, 7}));
  // Place: slots 2..6 18 pixels higher; the frame's top-left at (x - w/2, y - h/2 - 54 - 18).
  EXPECT_EQ(qe_ScreenPic.PixelAt(400 - 5, 300 - 5 - 54 - 18), 0x0020);
  // Slot 1 plays once: after its last frame it goes off with its frame back at 0.
  m.FlashSlots[1].Active = 1;
  for (int i = 0; i < 3; ++i) {
    CurrentTimeMs += 101;
    AdvanceManFlashSlots(m);
  }
  EXPECT_EQ(m.FlashSlots[1].Active, 0);
  EXPECT_EQ(m.FlashSlots[1].Frame, 0);
  EXPECT_EQ(m.FlashSlots[3].Frame, 0);  // 3 steps of a 3-frame repeating slot come round
  EXPECT_EQ(m.FlashSlots[3].Active, 1);
}

TEST_F(ManDrawTest, EmoteLinesByWhoPlaysItOnWhom) {
  testkit::FakeSendHooks hooks;
  Tqe_Man& own = *men_.MyRole;
  Tqe_Man& a = Other(20, "Ann");
  Other(30, "Tom");
  own.PlayEmote(0, 0);
  ASSERT_EQ(hooks.chatLines.size(), 1u);
  EXPECT_EQ(hooks.chatLines.back(), "你气的满脸通红，一副怒发冲冠的模样。");
  EXPECT_EQ(own.EmoteFrames, 4);
  EXPECT_EQ(own.EmoteShown, 1);
  a.PlayEmote(4, 30);
  EXPECT_EQ(hooks.chatLines.back(), "Ann趴在Tom肩膀上嚎啕大哭，把Tom的肩膀都哭湿了。");
  a.PlayEmote(26, 0);
  EXPECT_EQ(hooks.chatLines.back(), "Ann");
  EXPECT_EQ(a.EmoteFrames, 5);
  // Numbers outside 0..27 do nothing.
  a.EmoteShown = 0;
  for (int e : {-1, 28, 255}) a.PlayEmote(e, 0);
  EXPECT_EQ(hooks.chatLines.size(), 3u);
  EXPECT_EQ(a.EmoteShown, 0);
}

TEST_F(ManDrawTest, NameColoursFollowKillerMarkAndGoodEvil) {
  Tqe_Man& m = Other(20, "A");
  struct Case {
    int killer, goodEvil;
    uint16_t plate, bubble;
  } cases[] = {{1, 351, 0xF800, 0xF800}, {0, 351, 0xFFFF, 0xFFFF}, {0, -351, 0x07FF, 0x07FF},
               {0, 350, 0xFFE0, 0xFFFF}, {0, 0, 0xFFE0, 0xFFE0},      {0, -1, 0xFFE0, 0x07FF}};
  for (const auto& c : cases) {
    m.KillerMark = c.killer;
    m.GoodEvil = c.goodEvil;
    EXPECT_EQ(m.NameColour(), c.plate) << c.goodEvil;
    EXPECT_EQ(m.BubbleNameColour(), c.bubble) << c.goodEvil;
  }
}

TEST_F(ManDrawTest, EffectsMarkerAndTheHeartRide) {
  Tqe_Man& a = Other(20, "A");
  Tqe_Man& b = Other(30, "B");
  men_.MarkerStyle = 1;
  men_.StartEffect1(men_.IndexOfId(20));
  EXPECT_EQ(a.EffectBits & 1, 1);
  EXPECT_EQ(a.EffectLift, 125);
  EXPECT_EQ(a.EffectFrameInterval, 250);
  CurrentTimeMs += 15000;
  a.DrawOverhead(0, 0);
  EXPECT_EQ(a.EffectBits & 1, 1);  // shown for 15,000 ms
  CurrentTimeMs += 1;
  a.DrawOverhead(0, 0);
  EXPECT_EQ(a.EffectBits & 1, 0);
  men_.MarkerStyle = 7;
  men_.StartEffect16(men_.IndexOfId(20));  // style 7 keeps the lift and the interval
  EXPECT_EQ(a.EffectLift, 125);
  EXPECT_EQ(a.EffectKind, 7);
  men_.ShowMarker(30);
  EXPECT_EQ(b.EffectBits & 4, 4);
  men_.ClearMarker(men_.IndexOfId(30));
  EXPECT_EQ(b.EffectBits & 4, 0);
  men_.ShowMarker(999);  // unknown: nothing

  // Only B poses; linking (A, B) is the same as (B, A).
  b.X = 300;
  b.Y = 200;
  men_.StartHeartAction(men_.IndexOfId(30));
  EXPECT_EQ(b.X, 300);  // point 6 of the circle around (270, 200) is his own point
  EXPECT_EQ(b.Y, 200);
  for (const auto& p : b.RidePoints) {
    EXPECT_LE(std::abs(p[0] - 270), 30);
    EXPECT_LE(std::abs(p[1] - 200), 15);
  }
  men_.LinkHeartPair(20, 30);
  EXPECT_EQ(a.EffectBits & 2, 2);
  EXPECT_EQ(a.RideTogether, 1);
  EXPECT_EQ(b.RideTogether, 1);
  EXPECT_EQ(a.X, b.RidePoints[2][0]);
  EXPECT_EQ(a.RideSeconds, 10000);
  EXPECT_EQ(b.RideSeconds, 10000);
  // One man leaves: the ride of the other is cleared at once.
  men_.RemoveMan(20);
  men_.EndHeartPair(20, 30);
  EXPECT_EQ(b.EffectBits & 2, 0);
  EXPECT_EQ(b.RideTogether, 0);
}

class IdDisplayHooks : public TManHooks {
 public:
  bool IdDisplayFlag() override { return true; }
};

TEST_F(ManDrawTest, GmLineRequestGoesOncePerManOnlyForListedAccounts) {
  testkit::FakeSendHooks hooks;
  qe_MsgSender = new Tqe_MsgSender();
  IdDisplayHooks idHooks;
  SetManHooks(&idHooks);
  Tqe_Man& m = Other(20, "A");
  m.StatusByte1 = 2;
  GmLineKeptId = 0;
  m.DrawNamePlate(0, 0);  // no GM accounts are set: nothing is asked
  EXPECT_TRUE(hooks.sent.empty());
  GmLineAccountRanges = {{4, 7}};
  for (int i = 0; i < 5; ++i) m.DrawNamePlate(0, 0);
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(hooks.sent[0][0]), 150);
  EXPECT_EQ(static_cast<uint8_t>(hooks.sent[0][1]), 2);
  men_.MyRole->StatusByte1 = 2;
  men_.MyRole->DrawNamePlate(0, 0);  // never for the own man
  EXPECT_EQ(hooks.sent.size(), 1u);
  GmLineAccountRanges.clear();
  GmLineKeptId = 0;
  SetManHooks(nullptr);
}


TEST(RaceFigureTest, JockeyLooksRideTheFirstHorseAndRacersTheirOwn) {
  struct Case {
    uint8_t body;
    int pose, horseKind;
    bool drawn;
    uint8_t rider;
    int32_t horse;
    int horsePose, riderPose;
  } cases[] = {
      {11, 1, -1, true, 1, 20581, 1, 8},     {18, 7, -1, true, 1, 20581, 2, 9},
      {138, 7, 3, true, 128, 20581, 2, 9},   {145, 8, -1, true, 128, 20581, 1, 8},  // the riding walk gallops
      {3, 1, 0, true, 3, 20581, 1, 8},       {130, 7, 5, true, 130, 20586, 2, 9},
      {3, 4, 2, true, 3, 20583, 2, 9},       // a one-shot pose stands on the horse
      {10, 1, -1, false, 0, 0, 0, 0},        {19, 1, -1, false, 0, 0, 0, 0},
      {137, 7, -1, false, 0, 0, 0, 0},       {146, 7, -1, false, 0, 0, 0, 0},
      {3, 7, 6, false, 0, 0, 0, 0},          // a horse kind outside the mount table
  };
  for (const Case& c : cases) {
    const TRaceFigure f = RaceFigureOf(c.body, c.pose, c.horseKind);
    EXPECT_EQ(f.Drawn, c.drawn) << int(c.body) << " " << c.horseKind;
    if (!c.drawn) continue;
    EXPECT_EQ(f.Body, c.rider) << int(c.body);
    EXPECT_EQ(f.HorseFigure, c.horse) << int(c.body);
    EXPECT_EQ(f.HorsePose, c.horsePose) << int(c.body) << " pose " << c.pose;
    EXPECT_EQ(f.RiderPose, c.riderPose) << int(c.body) << " pose " << c.pose;
  }
}

// The race flag, the racers and a record of the own man's race drawing.
class RaceHooks : public TManHooks {
 public:
  bool on = false;
  std::map<int32_t, int> racers;
  std::vector<std::pair<int32_t, int32_t>> ownSteps;
  bool RaceFlag() override { return on; }
  void DrawOwnRaceSteps(int32_t vx, int32_t vy) override { ownSteps.emplace_back(vx, vy); }
  bool RacerHorseKind(int32_t manId, int& horseKind) override {
    auto it = racers.find(manId);
    if (it == racers.end()) return false;
    horseKind = it->second;
    return true;
  }
};

// Men drawn through a sprite store whose horse figures are 4 x 4 squares of one colour per figure and pose.
class RaceDrawTest : public ManDrawTest {
 protected:
  static constexpr uint16_t Colour(int index) { return static_cast<uint16_t>(index * 257); }
  void SetUp() override {
    ManDrawTest::SetUp();
    testkit::MrgBuilder npc;
    auto square = [](int index) {
      testkit::FigureFileBuilder b;
      b.Directions(1, [&](int, int) { return testkit::FigureFrame::Solid(4, 4, static_cast<uint8_t>(index)); });
      return b.Build();
    };
    npc.Add("role\\20581w.cp", square(10)).Add("role\\20581s.cp", square(11));
    npc.Add("role\\20582w.cp", square(12)).Add("role\\20582s.cp", square(13));
    npc.WriteTo(data_.Dir().Path() / "role/NPC.mrg");
    store_ = std::make_unique<Tmainrole>();
    store_->SetBudgetsByMemoryLevel(3);
    savedStore_ = mainrole;
    mainrole = store_.get();
    SetManHooks(&hooks_);
  }
  void TearDown() override {
    SetManHooks(nullptr);
    mainrole = savedStore_;
    ManDrawTest::TearDown();
  }
  // The top-left pixel of colour c on the screen; (-1, -1) when none.
  static std::pair<int, int> Find(uint16_t c) {
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (qe_ScreenPic.PixelAt(x, y) == c) return {x, y};
    return {-1, -1};
  }
  Tqe_Man& Placed(int32_t id, uint8_t body, int32_t x, int32_t y) {
    Tqe_Man& m = Other(id, "M" + std::to_string(id));
    m.SetBodyKind(body);
    m.X = x;
    m.Y = y;
    return m;
  }

  testkit::SpriteDataFolder data_{testkit::GearPaletteRecord("G1MA01", 0x1000),
                                  testkit::GearPaletteRecord("M1MA01", 0x3000)};
  std::unique_ptr<Tmainrole> store_;
  Tmainrole* savedStore_ = nullptr;
  RaceHooks hooks_;
};

TEST_F(RaceDrawTest, RacersRideTheirHorsesAndOthersAreNotDrawn) {
  Tqe_Man& racer = Placed(20, 3, 100, 100);
  racer.Action = 1;  // walking: horse pose 1
  Tqe_Man& other = Placed(30, 3, 300, 100);
  other.Transformed = 1;  // shown as figure 20582 while no race runs
  other.ShownFigure = 20582;
  Tqe_Man& jockey = Placed(40, 12, 500, 100);  // standing: horse pose 2 of figure 20581
  // No race: nobody rides (these bodies have no frames of their own), the transformed man shows his figure.
  racer.Draw(0, 0);
  jockey.Draw(0, 0);
  EXPECT_TRUE(ScreenUntouched());
  other.Draw(0, 0);
  EXPECT_FALSE(ScreenUntouched());
  EXPECT_EQ(jockey.GetBodyKind(), 12);

  hooks_.on = true;
  hooks_.racers = {{20, 1}};
  ClearPictures();
  other.Draw(0, 0);
  EXPECT_TRUE(ScreenUntouched());  // not a racer
  // The horses stand on the men's points (the store lifts a full-size figure's frame by 52 pixels).
  racer.Draw(0, 0);
  EXPECT_EQ(Find(Colour(12)), std::make_pair(100, 100 - 52));  // his horse kind's figure 20582, walking pose
  jockey.Draw(0, 0);
  EXPECT_EQ(Find(Colour(11)), std::make_pair(500, 100 - 52));  // figure 20581 in the standing pose
  EXPECT_EQ(Find(Colour(10)), std::make_pair(-1, -1));
  EXPECT_EQ(Find(Colour(13)), std::make_pair(-1, -1));
  EXPECT_EQ(jockey.GetBodyKind(), 12);  // the rider's body code is for the drawing only
  EXPECT_TRUE(hooks_.ownSteps.empty());
}

TEST_F(RaceDrawTest, OwnManRunsTheRaceDrawingInRaceModeOnly) {
  Tqe_Man& own = *men_.MyRole;
  own.X = 400;
  own.Y = 300;
  own.Draw(10, 20);
  EXPECT_TRUE(hooks_.ownSteps.empty());
  hooks_.on = true;
  own.Draw(10, 20);
  Placed(20, 3, 100, 100).Draw(10, 20);  // another man's drawing does not run it
  EXPECT_EQ(hooks_.ownSteps, (std::vector<std::pair<int32_t, int32_t>>{{10, 20}}));
  scene_.SceneKind = 1;  // tile maps only
  own.Draw(10, 20);
  EXPECT_EQ(hooks_.ownSteps.size(), 1u);
}

}  // namespace

namespace {

std::array<int32_t, 9> Held(std::initializer_list<int> slots) {
  std::array<int32_t, 9> b;
  b.fill(-1);
  for (int k : slots) b[static_cast<size_t>(k - 1)] = 100 + k;
  return b;
}

// Badges of the listed slots the man's organisation holds: from slot 8 down they take the places n..1 on the
// row their count gives; the ninth slot's badge takes the place left; the cart plate has five places and no
// ninth slot.
TEST(NamePlateBadges, PlacesByCountAndSlot) {
  struct Case {
    std::array<int32_t, 9> held;
    bool cart;
    std::vector<std::array<int32_t, 3>> want;  // picture, x, y for a man at (400, 300)
  } cases[] = {
      {Held({}), false, {}},
      {Held({2, 5}), false, {{105, 400 - 5, 300 - 92 - 78}, {102, 400 - 28, 300 - 92 - 78}}},
      {Held({1}), false, {{101, 400 - 28, 300 - 74 - 78}}},
      {Held({3, 9}), false, {{103, 400 - 5, 300 - 92 - 78}, {109, 400 - 28, 300 - 92 - 78}}},
      {Held({2, 5}), true, {{105, 400 - 40, 300 - 92 - 60}, {102, 400 - 18, 300 - 92 - 78}}},
      {Held({9}), true, {}},
      {Held({1, 2, 3, 4, 5, 6, 7, 8}), false,
       {{108, 400 - 90, 300 - 146 - 24}, {107, 400 + 49, 300 - 146 - 24}, {106, 400 - 71, 300 - 146 - 42},
        {105, 400 + 30, 300 - 146 - 42}, {104, 400 - 50, 300 - 146 - 60}, {103, 400 + 14, 300 - 146 - 60},
        {102, 400 - 5, 300 - 146 - 78}, {101, 400 - 28, 300 - 146 - 78}}},
      // Six on the cart plate: five places on the five-place row.
      {Held({1, 2, 3, 4, 5, 6}), true,
       {{106, 400 + 20, 300 - 110 - 42}, {105, 400 - 56, 300 - 110 - 42}, {104, 400 + 4, 300 - 110 - 60},
        {103, 400 - 40, 300 - 110 - 60}, {102, 400 - 18, 300 - 110 - 78}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TPlateBadges b = NamePlateBadges(cases[i].held, 400, 300, cases[i].cart);
    std::vector<std::array<int32_t, 3>> got;
    for (int j = 0; j < b.Count; ++j) got.push_back({b.Badges[static_cast<size_t>(j)].Picture, b.Badges[static_cast<size_t>(j)].X, b.Badges[static_cast<size_t>(j)].Y});
    EXPECT_EQ(got, cases[i].want) << "case " << i;
  }
}

}  // namespace
