#include "testsupport/kf_effect_slots_fixture.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"

namespace kftest {
namespace {

using testkit::SkillEffectEntry;

SkillEffectEntry Def(int pages, uint8_t kind, uint8_t leadInLast, const std::string& first, int16_t pace = 20) {
  SkillEffectEntry e;
  e.MotionKind = kind;
  e.LeadInLast = leadInLast;
  e.Pace = pace;
  for (int i = 0; i < pages; ++i) e.AddPage(i == 0 ? first : "100", 4, 4);
  return e;
}

class PlayTest : public EffectTest {
 protected:
  // Starts the one definition named "200101" and answers its slot.
  int32_t Start(const SkillEffectEntry& e) {
    effects_.clear();
    pictures_.clear();
    AddEffect(1, "200101", e);
    AddPicture("KongFu.mrg", "100", SolidPicture(4, 4, 0x0841));
    AddPicture("KongFu.mrg", "160", SolidPicture(4, 4, 0x0841));
    OpenArchives();
    int32_t shape = 0;
    slot_ = kf_.StartSkillEffect(200101, shape, 0, 0);
    return slot_;
  }
  ZQW_KFHandle& P() { return *kf_.EffectPlayer(slot_); }
  bool Step(int32_t x, int32_t y, int32_t tx, int32_t ty) {
    const bool ended = kf_.DrawSkillEffect(x, y, tx, ty, slot_);
    Tick();
    return ended;
  }
  int32_t slot_ = -1;
};

TEST_F(PlayTest, LeadInPageEveryThirdCallAtFactorTen) {
  Start(Def(6, 0, 4, "100"));
  std::vector<int32_t> pages;
  for (int i = 0; i < 9; ++i) {
    Step(100, 100, 100, 100);
    pages.push_back(P().CurrentPage);
  }
  EXPECT_EQ(pages, (std::vector<int32_t>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
}

TEST_F(PlayTest, FightActionEffectsPlayOverSeveralFramesThroughTheScreenHook) {
  const auto savedPlayer = TRV::SkillEffectPlayer;
  InstallSkillEffectHooks();
  ASSERT_EQ(TRV::SkillEffectPlayer, &PlayFightSkillEffect);
  Start(Def(6, 0, 4, "100"));
  int calls = 0;
  bool ended = false;
  while (!ended && calls < 200) {
    ended = TRV::SkillEffectPlayer(200101, 0, TFightPoint{100, 100}, TFightPoint{140, 100});
    Tick();
    ++calls;
  }
  EXPECT_TRUE(ended);
  EXPECT_GT(calls, 3);
  EXPECT_EQ(P().CurrentPage, 0);  // rewound for the next action
  // Without the effect manager every effect ends at once.
  KFManager = nullptr;
  EXPECT_TRUE(PlayFightSkillEffect(200101, 0, TFightPoint{}, TFightPoint{}));
  KFManager = &kf_;
  FreeSkillEffectGlobals();
  EXPECT_EQ(TRV::SkillEffectPlayer, nullptr);
  TRV::SkillEffectPlayer = savedPlayer;
}

TEST_F(PlayTest, PaceTwentyOrFactorZeroAdvancesEveryMotionCall) {
  for (auto [pace, factor] : {std::pair<int16_t, uint8_t>{20, 10}, {35, 0}}) {
    kf_.FreeAllEffects();
    Start(Def(10, 0, 0, "160", pace));
    kf_.SpeedFactor = factor;
    for (int i = 1; i <= 5; ++i) {
      EXPECT_FALSE(Step(100, 100, 100, 100));
      EXPECT_EQ(P().CurrentPage, i) << pace;
    }
  }
}

TEST_F(PlayTest, HeadlessPictureIsAddedAtItsOffsetWithSaturation) {
  SkillEffectEntry e = Def(2, 0, 0, "160");
  e.Pages[0].Frames[0].OffsetX = 10;
  Start(e);
  qe_ScreenPic.SetSize(800, 600);
  for (int y = 90; y < 110; ++y)
    for (int x = 100; x < 120; ++x) qe_ScreenPic.Pixels()[y * 800 + x] = 0xF800;
  Step(100, 100, 100, 100);
  EXPECT_EQ(P().LastPageDrawn, 1);
  auto at = [](int x, int y) { return qe_ScreenPic.PixelAt(x, y); };
  EXPECT_EQ(at(108, 98), 0xF841);  // red saturates, green and blue add
  EXPECT_EQ(at(111, 101), 0xF841);
  EXPECT_EQ(at(107, 98), 0xF800);
  EXPECT_EQ(at(112, 98), 0xF800);
  EXPECT_EQ(at(108, 97), 0xF800);
  EXPECT_EQ(at(108, 102), 0xF800);
}

TEST_F(PlayTest, KeyedDrawingCopiesAndSkipsTheKeyColour) {
  SkillEffectEntry e = Def(2, 0, 0, "100");
  Start(e);
  for (int y = 90; y < 110; ++y)
    for (int x = 90; x < 110; ++x) qe_ScreenPic.Pixels()[y * 800 + x] = 0xF800;
  kf_.DrawSkillEffectKeyed(100, 100, 100, 100, slot_);
  EXPECT_EQ(qe_ScreenPic.PixelAt(98, 98), 0x0841);
  EXPECT_EQ(qe_ScreenPic.PixelAt(97, 98), 0xF800);
}

TEST_F(PlayTest, WithoutFullEffectsOnlyPagesOfPicture160AreDrawnButSoundsPlay) {
  SkillEffectEntry e = Def(4, 0, 0, "160");
  e.Sound1 = "s1";
  e.Sound2 = "s2";
  e.Sound1Page = 1;
  e.Sound2Page = 2;
  SetFullEffects(false);
  Start(e);
  kf_.SpeedFactor = 0;
  std::vector<int32_t> drawn;
  for (int i = 0; i < 3; ++i) {
    kf_.DrawSkillEffect(100, 100, 100, 100, slot_);
    drawn.push_back(P().LastPageDrawn);
  }
  EXPECT_EQ(drawn, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(sounds_, (std::vector<std::string>{"s1", "s1", "s2"}));
}

TEST_F(PlayTest, PageSoundsByPictureNumber) {
  struct Case {
    std::string first;
    std::string s1, s2;
    std::vector<std::string> sounds;
  };
  const std::vector<Case> cases = {
      {"100", "", "", {"801201", "801201"}},   // no sounds: the default once per run (two runs)
      {"1016", "a", "b", {"a", "a"}},          // self-art lights: sound 1 once per run (two runs)
  };
  for (const Case& c : cases) {
    kf_.FreeAllEffects();
    sounds_.clear();
    SkillEffectEntry e = Def(3, 0, 0, c.first);
    e.Pages[1].Frames[0].Picture = c.first;
    e.Sound1 = c.s1;
    e.Sound2 = c.s2;
    Start(e);
    kf_.SpeedFactor = 0;
    for (int i = 0; i < 4; ++i) kf_.DrawSkillEffect(100, 100, 100, 100, slot_);
    EXPECT_EQ(sounds_, c.sounds) << c.first;
  }
  // "990": a random wait of 30..49 ms and a one-in-eight draw.
  kf_.FreeAllEffects();
  sounds_.clear();
  SkillEffectEntry e = Def(3, 0, 0, "990");
  e.Sound1 = "rain";
  Start(e);
  int draws = 0;
  qe_SkillEffectServices.Random = [&](int32_t n) { return n == 20 ? 0 : (++draws % 2); };
  // Checks at 40, 100 and 160 ms; the draws alternate 1, 0, 1.
  for (int i = 0; i < 9; ++i) {
    P().CurrentPage = 0;
    P().InLeadIn = 0;
    P().DrawPage(100, 100, 100, 100);
    Tick();
  }
  EXPECT_EQ(sounds_.size(), 2u);
}

TEST_F(PlayTest, LongDefinitionsEndAtThePageLimit) {
  for (int pages : {81, 100}) {
    kf_.FreeAllEffects();
    Start(Def(pages, 0, 0, "160"));
    int calls = 0;
    while (!kf_.DrawSkillEffect(100, 100, 100, 100, slot_) && calls < 500) ++calls;
    EXPECT_EQ(calls + 1, 80) << pages;
  }
}

TEST_F(PlayTest, PagesPastThePageCountAreEmptyAndEndTheRun) {
  Start(Def(2, 0, 6, "100"));  // a lead-in longer than the definition
  kf_.SpeedFactor = 0;
  int ends = 0;
  for (int i = 0; i < 20; ++i) ends += kf_.DrawSkillEffect(100, 100, 300, 100, slot_) ? 1 : 0;
  EXPECT_GT(ends, 5);
  EXPECT_LE(P().CurrentPage, ZQW_KFHandle::kPageLimit);
}

// ---- motion paths

struct PathCase {
  uint8_t kind;
  int32_t tx, ty;
  std::vector<std::pair<int32_t, int32_t>> first;  // the first points of the list
  size_t length;
};

TEST_F(PlayTest, PathPointsByMotionKind) {
  const std::vector<PathCase> cases = {
      {1, 300, 0, {{70, 0}, {140, 0}, {210, 0}, {280, 0}, {350, 0}, {280, 0}}, 6},
      {2, 300, 0, {{70, 0}, {140, 0}, {210, 0}, {280, 0}}, 4},
      {3, 300, -200, {{58, -38}, {58, 38}, {-58, 38}, {-58, -38}, {116, -76}, {116, 76}, {-116, 76}, {-116, -76}}, 24},
      {5, 300, -200, {{58, -38}, {58, 38}, {-58, 38}, {-58, -38}, {0, -51}, {0, 51}, {116, -76}}, 30},
      {9, 300, 0, {{70, 0}, {140, 0}, {210, 0}, {280, 0}, {0, -225}, {0, 225}}, 6},
      {9, 100, 0, {{70, 0}}, 1},  // too short for side points
      {1, 0, 0, {{0, 0}, {0, 0}}, 2},  // the target at the anchor
  };
  for (const PathCase& c : cases) {
    kf_.FreeAllEffects();
    Start(Def(3, c.kind, 0, "160"));
    kf_.DrawSkillEffect(58, 38, 58 + c.tx, 38 + c.ty, slot_);
    ZQW_KFHandle& p = P();
    ASSERT_EQ(p.PointX.size(), c.length) << int(c.kind);
    for (size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(p.PointX[i], c.first[i].first) << int(c.kind) << " point " << i;
      EXPECT_EQ(p.PointY[i], c.first[i].second) << int(c.kind) << " point " << i;
    }
    if (c.kind == 3) {
      EXPECT_EQ(p.PointX[20], 348);
      EXPECT_EQ(p.PointY[20], -230);
    }
    if (c.kind == 5)
      for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(p.PointY[static_cast<size_t>(6 * k + 4)], -51 * (k + 1));
        EXPECT_EQ(p.PointY[static_cast<size_t>(6 * k + 5)], 51 * (k + 1));
      }
  }
}

TEST_F(PlayTest, ProjectileEndsAfterTheFifthPoint) {
  Start(Def(3, 1, 0, "160"));
  kf_.SpeedFactor = 0;
  std::vector<int32_t> indexes;
  bool ended = false;
  for (int i = 0; i < 10 && !ended; ++i) {
    ended = kf_.DrawSkillEffect(0, 0, 300, 0, slot_);
    indexes.push_back(P().PathIndex);
  }
  EXPECT_TRUE(ended);
  // The first point also plays the lead page; each further point one page; the sixth point is never drawn.
  EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 2, 3, 4, 0}));
}

TEST_F(PlayTest, TargetKindDrawsAtTheTargetAndKindSevenNeverEnds) {
  Start(Def(3, 6, 0, "160"));
  kf_.SpeedFactor = 0;
  kf_.DrawSkillEffect(100, 100, 400, 300, slot_);
  EXPECT_EQ(qe_ScreenPic.PixelAt(398, 298), 0x0841);
  EXPECT_EQ(qe_ScreenPic.PixelAt(98, 98), 0x0000);
  kf_.FreeAllEffects();
  Start(Def(3, 7, 0, "160"));
  kf_.SpeedFactor = 0;
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(kf_.DrawSkillEffect(100, 100, 400, 300, slot_));
}

TEST_F(PlayTest, DrawnPageMovesTheActiveCooperationLight) {
  Start(Def(3, 0, 0, "100"));
  TSOV_CooperateLight& light = EnsureCooperateLight();
  light.Active = 1;
  kf_.DrawSkillEffect(120, 130, 500, 400, slot_);
  EXPECT_EQ(light.X, 120);
  EXPECT_EQ(light.Y, 130);
}

}  // namespace
}  // namespace kftest

namespace kftest {
namespace {

TEST_F(EffectTest, WorldEffectsShareOneSlotPerIdAndRunAtFactorTen) {
  AddEffect(1, "900011", testkit::SkillEffectEntry{}.AddPage("160", 4, 4).AddPage("160", 4, 4));
  AddPicture("KongFu.mrg", "160", SolidPicture(4, 4, 0x0841));
  OpenArchives();
  kf_.SpeedFactor = 0;
  DrawWorldSkillEffect(900011, 300, 200, false);
  DrawWorldSkillEffect(900011, 500, 200, true);
  EXPECT_EQ(kf_.EffectPlayers.size(), 1u);
  EXPECT_EQ(kf_.SpeedFactor, 10);
  EXPECT_EQ(qe_ScreenPic.PixelAt(298, 198), 0x0841);
  EXPECT_EQ(qe_ScreenPic.PixelAt(498, 198), 0x0841);
}

}  // namespace
}  // namespace kftest
