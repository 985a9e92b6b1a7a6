#include "martial/SOV_SkillEffect.h"

#include "testsupport/kf_effect_slots_fixture.h"

namespace kftest {
namespace {

using testkit::SkillEffectEntry;

SkillEffectEntry Pages(int count, uint8_t kind, const std::string& picture = "100", int16_t pace = 20) {
  SkillEffectEntry e;
  e.MotionKind = kind;
  e.Pace = pace;
  for (int i = 0; i < count; ++i) e.AddPage(picture, 4, 4);
  return e;
}

// ---- reading

TEST(SkillEffectEntryTest, ReadsEveryFieldAndClampsTextLengths) {
  SkillEffectEntry e = Pages(2, 3);
  e.LeadInLast = 1;
  e.Pages[1].Extras = 2;
  e.Pages[1].Frames[0].OffsetX = -7;
  e.Pages[1].Frames[0].Top = 40;
  e.Sound1 = "100602A";
  e.Sound2Page = 5;
  std::string bytes = e.Bytes();
  ASSERT_EQ(bytes.size(), 6u + 2 * (2 + 75) + 2 * 77 + 130);
  // The first sound's length byte says 200: the text is its 60-byte area.
  const size_t sound1 = bytes.size() - 128;
  bytes[sound1] = static_cast<char>(200);
  TFileType d;
  std::array<uint8_t, 3> reserved{};
  ASSERT_TRUE(ParseSkillEffectEntry({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, d, reserved));
  EXPECT_EQ(d.LastPage, 1);
  EXPECT_EQ(d.LeadInLast, 1);
  EXPECT_EQ(d.MotionKind, 3);
  ASSERT_EQ(d.Pages.size(), 2u);
  EXPECT_EQ(d.Pages[1].Extras.size(), 2u);
  EXPECT_EQ(d.Pages[1].Extras[0].Text, "extra");
  EXPECT_EQ(d.Pages[1].Frames[0].OffsetX, -7);
  EXPECT_EQ(d.Pages[1].Frames[0].Top, 40);
  EXPECT_EQ(d.Pages[1].Frames[0].PictureName, "100");
  EXPECT_EQ(d.Sound1.size(), 60u);
  EXPECT_EQ(d.Sound2Page, 5);
}

TEST(SkillEffectEntryTest, PagesRunningPastTheEntryGiveTheEmptyDefinition) {
  const std::string bytes = Pages(3, 1).Bytes();
  for (size_t cut : {size_t{0}, size_t{5}, size_t{40}, bytes.size() - 1}) {
    ZQW_KFHandle h;
    h.LoadDefinitionBytes({reinterpret_cast<const uint8_t*>(bytes.data()), cut}, "1");
    EXPECT_EQ(h.Def.Pages.size(), 1u) << cut;
    EXPECT_TRUE(h.Def.Pages[0].Frames.empty());
    EXPECT_EQ(h.Def.MotionKind, 0);
    EXPECT_EQ(h.Def.Pace, -1);
    EXPECT_EQ(h.PaceDelay, -1);
  }
}

TEST(SkillEffectEntryTest, RemapTable) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {
      {110805, 110705}, {110800, 110705}, {110811, 110811}, {360905, 360800}, {190503, 801001},
      {382910, 801001}, {151106, 151107}, {330700, 800901}, {999999, 999999}, {1000001, 1000001}};
  for (auto [in, out] : cases) EXPECT_EQ(ZQW_KFManager::RemapEffectId(in), out) << in;
}

// ---- finding and resolving

TEST_F(EffectTest, DefinitionsAreFoundInTheHighestArchive) {
  AddEffect(1, "000001", Pages(1, 0, "100", 11));  // entry 0 of dat\KKF.dat
  AddEffect(3, "200101", Pages(1, 0, "100", 3));
  AddEffect(7, "200101", Pages(1, 0, "100", 7));
  AddEffect(2, "110705", Pages(1, 0, "100", 2));
  AddEffect(2, "102703", Pages(1, 0, "100", 27));
  OpenArchives();
  int32_t shape = -5;
  auto paceOf = [&](int32_t id, int32_t caster) {
    return kf_.EffectPlayer(kf_.StartSkillEffect(id, shape, caster, 0))->Def.Pace;
  };
  EXPECT_EQ(paceOf(200101, 0), 7);  // KKF7 beats KKF3
  EXPECT_EQ(paceOf(110805, 0), 2);  // reads "110705"
  EXPECT_EQ(paceOf(555555, 0), 11);  // in no archive: entry 0 of dat\KKF.dat
  EXPECT_EQ(paceOf(132101, 1), 27);
  EXPECT_EQ(kf_.StartSkillEffect(102703, shape, 1, 0), kf_.StartSkillEffect(132101, shape, 1, 0));
}

TEST_F(EffectTest, NoEntryZeroLeavesTheNewPlayersPace) {
  OpenArchives();
  int32_t shape = 0;
  ZQW_KFHandle* p = kf_.EffectPlayer(kf_.StartSkillEffect(200101, shape, 0, 0));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Def.Pace, -1);
  EXPECT_EQ(p->PaceDelay, -1);
  EXPECT_EQ(p->Def.Pages.size(), 1u);
  EXPECT_EQ(shape, 4);  // motion kind 0
}

TEST_F(EffectTest, PicturesResolveOncePerNumberAndNonNumbersAreMissing) {
  SkillEffectEntry e = Pages(3, 0, "160");
  e.Pages[1].Frames.push_back(e.Pages[0].Frames[0]);
  e.Pages[1].Frames.back().Picture = "16x";
  e.Pages[2].Frames[0].Picture = "";
  e.Pages[2].Frames[0].HasPicture = 0;
  e.Pages[2].Frames[0].Index = 9;
  AddEffect(1, "100101", e);
  AddPicture("KongFu3.mrg", "160", SolidPicture(6, 6, 0xFFFF));
  AddPicture("KongFu.mrg", "160", SolidPicture(8, 8, 0xFFFF));
  OpenArchives();
  int32_t shape = 0;
  ZQW_KFHandle* p = kf_.EffectPlayer(kf_.StartSkillEffect(100101, shape, 0, 0));
  ASSERT_EQ(p->Pictures.size(), 2u);
  EXPECT_EQ(p->Pictures[0].Number(), 160);
  EXPECT_EQ(p->Pictures[0].Width, 6);  // KongFu3 is searched before KongFu
  EXPECT_EQ(p->Pictures[1].Number(), 0);
  EXPECT_EQ(p->Def.Pages[0].Frames[0].PictureIndex, 0);
  EXPECT_EQ(p->Def.Pages[1].Frames[0].PictureIndex, 0);
  EXPECT_EQ(p->Def.Pages[1].Frames[1].PictureIndex, 1);
  EXPECT_FALSE(p->Def.Pages[2].Frames[0].Resolved);
}

TEST_F(EffectTest, FullEffectsGateOnTheFirstPage) {
  AddEffect(1, "900004", Pages(2, 0, "2001"));
  AddEffect(1, "900006", Pages(2, 0, "2001"));
  AddEffect(1, "900007", Pages(2, 0, "160"));
  AddPicture("KongFu2.mrg", "2001", SolidPicture(4, 4, 0xFFFF));
  OpenArchives();
  SetFullEffects(false);
  int32_t shape = 0;
  EXPECT_EQ(kf_.EffectPlayer(kf_.StartSkillEffect(900004, shape, 0, 0))->Pictures.size(), 1u);
  EXPECT_EQ(kf_.EffectPlayer(kf_.StartSkillEffect(900006, shape, 0, 0))->Pictures.size(), 0u);
  EXPECT_EQ(kf_.EffectPlayer(kf_.StartSkillEffect(900007, shape, 0, 0))->Pictures.size(), 1u);
}

// ---- self-created arts

TEST_F(EffectTest, SelfArtEffectIsBuiltFromItsLightsAndSound) {
  OpenArchives();
  kf_.AppendOwnSelfArt(SelfArtRecord::Make(10005, 0, "自创", {5, 90, 16, 120}, 1));
  kf_.AppendOwnSelfArt(SelfArtRecord::Make(10006, 0, "无光", {0, 209, 5, 5}, 121));
  records_->SelfArtCount = 2;
  SetLevel(10005, 60);
  ZQW_KFHandle p;
  kf_.BuildSelfArtEffect(p, 10005, 0);
  EXPECT_EQ(p.Def.Pages.size(), 36u);
  EXPECT_EQ(p.Def.LastPage, 35);
  EXPECT_EQ(p.Def.LeadInLast, 36);
  EXPECT_EQ(p.TotalPages, 36);
  EXPECT_EQ(p.Def.MotionKind, 99);
  EXPECT_EQ(p.Def.Pace, 25);
  struct Want {
    size_t page;
    const char* name;
    int32_t top, right, bottom;
  };
  for (const Want& w : {Want{0, "1005", 0, 350, 349}, Want{6, "1090", 0, 350, 349}, Want{18, "1016", 0, 348, 347},
                        Want{19, "1016", 348, 348, 695}, Want{24, "1120", 0, 350, 349}}) {
    const EffectFrameRecord& f = p.Def.Pages[w.page].Frames.at(0);
    EXPECT_EQ(f.PictureName, w.name) << w.page;
    EXPECT_EQ(f.Top, w.top) << w.page;
    EXPECT_EQ(f.Right, w.right) << w.page;
    EXPECT_EQ(f.Bottom, w.bottom) << w.page;
    EXPECT_EQ(f.OffsetX, -1);
    EXPECT_EQ(f.OffsetY, 9);
  }
  EXPECT_EQ(p.Def.Sound1, "100602A");
  EXPECT_EQ(p.Def.Sound2, "100602A");
  SetLevel(10005, 49);
  ZQW_KFHandle low;
  kf_.BuildSelfArtEffect(low, 10005, 0);
  EXPECT_EQ(low.Def.MotionKind, 98);
  int32_t shape = 0;
  kf_.StartSkillEffect(1000501, shape, 0, 0);
  EXPECT_EQ(shape, 5);  // kind 98
  // Lights outside 1001..1208 add no pages; a sound outside 1..120 has no name.
  ZQW_KFHandle odd;
  kf_.BuildSelfArtEffect(odd, 10006, 0);
  EXPECT_EQ(odd.Def.Pages.size(), 12u);
  EXPECT_TRUE(odd.Def.Sound1.empty());
  // An art nobody holds: empty lights, no sound.
  std::string l1 = "x", l2, l3, l4;
  kf_.GetSelfArtLights(12000, 0, l1, l2, l3, l4);
  EXPECT_TRUE(l1.empty());
}

TEST_F(EffectTest, SelfArtOfAGroupComesFromTheStageTable) {
  OpenArchives();
  records_->SelfArtGroupTable.Store(3, SelfArtRecord::Make(10020, 0, "组", {1, 2, 3, 4}, 120));
  std::string l1, l2, l3, l4;
  kf_.GetSelfArtLights(10020, 3, l1, l2, l3, l4);
  EXPECT_EQ(l1 + l2 + l3 + l4, "1001100210031004");
  ZQW_KFHandle p;
  kf_.BuildSelfArtEffect(p, 10020, 3);
  EXPECT_EQ(p.Def.Pages.size(), 24u);
  EXPECT_EQ(p.Def.Sound1, "100709B");
}

// ---- slots and shapes

TEST_F(EffectTest, CastersShareSlotsAboveTwoHundredFiftyKeys) {
  OpenArchives();
  int32_t shape = 0;
  const int32_t a = kf_.StartSkillEffect(110805, shape, 1, 0);
  EXPECT_NE(kf_.StartSkillEffect(110805, shape, 2, 0), a);
  for (int i = 0; i < 250; ++i) kf_.StartSkillEffect(300000 + i, shape, 0, 0);
  EXPECT_EQ(kf_.StartSkillEffect(110805, shape, 3, 0), a);
  const int32_t b = kf_.StartSkillEffect(801401, shape, 1, 0);
  EXPECT_NE(kf_.StartSkillEffect(801401, shape, 2, 0), b);
  EXPECT_EQ(kf_.RunningEffectCount, static_cast<int32_t>(kf_.EffectPlayers.size()) + 1);
}

TEST_F(EffectTest, PastTwoThousandKeysASlotStaysItsEntryIndex) {
  AddEffect(1, "000000", Pages(1, 0));
  AddEffect(1, "801401", Pages(1, 3));
  OpenArchives();
  int32_t shape = 0;
  for (int i = 0; i < ZQW_KFManager::kEffectKeyWrap; ++i) EXPECT_EQ(kf_.StartSkillEffect(801401, shape, i, 0), i);
  EXPECT_EQ(kf_.EffectKeyFill, 0);
  // The next new key takes entry 0 and its player is rebuilt for it.
  EXPECT_EQ(kf_.StartSkillEffect(400001, shape, 0, 0), 0);
  EXPECT_EQ(kf_.EffectPlayers.size(), 2000u);
  EXPECT_EQ(kf_.EffectPlayer(0)->Def.MotionKind, 0);
  EXPECT_EQ(kf_.EffectKeys[0].SkillId, 400001);
  EXPECT_EQ(kf_.StartSkillEffect(801401, shape, 5, 0), 5);
}

TEST_F(EffectTest, FreeAllEffectsStartsOverAtSlotZero) {
  AddEffect(1, "200101", Pages(1, 9));
  OpenArchives();
  int32_t shape = 0;
  kf_.StartSkillEffect(100001, shape, 0, 0);
  EXPECT_EQ(kf_.StartSkillEffect(200101, shape, 0, 0), 1);
  EXPECT_EQ(shape, 5);
  shape = 0;
  kf_.StartSkillEffect(200101, shape, 0, 0);
  EXPECT_EQ(shape, 5);  // also for the existing slot
  kf_.FreeAllEffects();
  EXPECT_EQ(kf_.RunningEffectCount, 1);
  EXPECT_EQ(kf_.StartSkillEffect(200101, shape, 0, 0), 0);
}

TEST_F(EffectTest, AreaShapeByMotionKindFightLevelAndArt) {
  AddEffect(1, "191501", Pages(1, 10));
  AddEffect(1, "552701", Pages(1, 0));
  AddEffect(1, "550701", Pages(1, 4));
  AddEffect(1, "151101", Pages(1, 0));
  OpenArchives();
  struct Case {
    int32_t id;
    bool fight;
    int32_t level;
    uint16_t own;
    int32_t shape;
  };
  const std::vector<Case> cases = {
      {191501, false, 80, 0, 9},  {191501, true, 49, 0, 9},  {191501, true, 50, 0, 10},
      {552701, false, 0, 185, 10}, {552701, false, 0, 200, 0}, {552701, false, 0, 100, 9},
      {552701, false, 0, 0, 4},    {550701, true, 200, 0, 0}, {550701, true, 199, 0, 2},
      {151101, false, 0, 0, 5},
  };
  for (const Case& c : cases) {
    SetFight(c.fight, c.level);
    SetLevel(static_cast<uint16_t>(c.id / 100), c.own);
    int32_t shape = -1;
    kf_.StartSkillEffect(c.id, shape, 0, 0);
    EXPECT_EQ(shape, c.shape) << c.id << " level " << c.level << " own " << c.own;
  }
}

TEST_F(EffectTest, SpeedFactorOfTheCurrentCombatant) {
  kf_.CurrentCombatantId = 7;
  struct Case {
    uint16_t value;
    uint8_t before, after;
  };
  for (const Case& c : {Case{0, 3, 10}, Case{25, 3, 9}, Case{45, 3, 8}, Case{70, 3, 6}, Case{90, 3, 4},
                        Case{150, 3, 2}, Case{300, 3, 0}, Case{650, 3, 3}}) {
    kf_.ClearFightSkillLevels();
    kf_.AddFightSkillLevel(7, 3003, 1);
    kf_.AddFightSkillLevel(7, 3004, c.value);
    kf_.SpeedFactor = c.before;
    kf_.SetEffectSpeedFor(7);
    EXPECT_EQ(kf_.SpeedFactor, c.after) << c.value;
  }
  kf_.SpeedFactor = 3;
  kf_.SetEffectSpeedFor(8);
  EXPECT_EQ(kf_.SpeedFactor, 10);
}

TEST_F(EffectTest, SkillNameTakenByTablesAndOwnArts) {
  SkillNameRecord r;
  r.Name = "降龙十八掌";
  kf_.SetSkillNames({r});
  kf_.AppendOwnSelfArt(SelfArtRecord::Make(10005, 0, "自创一"));
  records_->SelfArtCount = 1;
  EXPECT_TRUE(kf_.IsSkillNameTaken("降龙十八掌"));
  EXPECT_TRUE(kf_.IsSkillNameTaken("自创一"));
  EXPECT_FALSE(kf_.IsSkillNameTaken("自创二"));
}

}  // namespace
}  // namespace kftest
