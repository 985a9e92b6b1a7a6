// The self-created martial arts: the creation rules (categories, names, light level, preview sequence), the
// kind-182 handlers (lists, records, results, malformed bodies dropped with a warning line), the creation
// window's steps and the light chooser's pages, finishing and preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/qe_dispatch.h"
#include "features/martial_create/SOV_EditLight.h"
#include "features/martial_create/Vor_BuildWugon.h"
#include "features/martial_create/qe_martial_create.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "foundation/qe_log.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_martialrecords.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "stage/qe_scene.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/warning_log_capture.h"
#include "net/qe_netcommon.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"
#include "windows/hud/qe_hud.h"

namespace {

using namespace martial_create;

std::string Bytes(const std::function<void(plat::ByteWriter&)>& fill) {
  plat::ByteWriter w;
  fill(w);
  return w.Take();
}

std::string Record(uint16_t id, uint8_t fill = 1) {
  std::string r(SelfArtRecord::kSize, static_cast<char>(fill));
  r[0] = static_cast<char>(id & 0xFF);
  r[1] = static_cast<char>(id >> 8);
  r[9] = 2;
  return r;
}

class MartialCreateTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    auto add = [](uint16_t code, uint8_t kind) {
      ItemRecord& r = ItemTable[static_cast<size_t>(++ItemCount)];
      r.Code = code;
      r.Kind = kind;
    };
    add(13001, 3);  // a staff
    add(18001, 9);  // a fist item
    BuildItemCodeIndex();
    kf = std::make_unique<ZQW_KFManager>();
    KFManager = kf.get();
    qe_MartialRecords = &records;
    qe_SceneCtrl = &scene;
    ResetState();
    RandomHook = [n = 0u]() mutable { return n++ * 7u; };
    ClearDispatchHandlers();
    RegisterMartialCreateFeature();
  }
  void TearDown() override {
    FreeWindows();
    for (int i = 0; i < 3; ++i) env.Frame();  // the windows closed late go
    ClearDispatchHandlers();
    ClearRegisteredWindows();
    ClearScenePasses();
    RandomHook = nullptr;
    qe_SceneCtrl = nullptr;
    qe_MartialRecords = nullptr;
    KFManager = nullptr;
    RoleFixture::TearDown();
  }
  bool Noticed(const std::string& text) const {
    return std::any_of(notices.begin(), notices.end(), [&](const auto& n) { return n.first == text; });
  }
  void Handle(uint8_t sub, const std::string& rest = {}) { HandleSelfWugon(std::string(1, static_cast<char>(sub)) + rest); }
  std::string LastSent() const { return hooks.sent.empty() ? std::string() : hooks.sent.back(); }
  // An art the reference scan accepts for a category (attribute record with that basic kind).
  void ReferenceArt(uint16_t id, uint8_t category, uint16_t level) {
    SkillAttributeRecord r;
    r.ArtId = id;
    r.BasicKinds = {static_cast<uint8_t>(category + 1), 0, 0};
    r.A = 0;
    r.C = 1;
    attrs.push_back(r);
    kf->SetAttributes(attrs);
    kf->SetSkillNames({{id, "参考" + std::to_string(id)}});
    for (auto& e : role->skills)
      if (e.skillId == 0) {
        e = {0, level, 0, id};
        break;
      }
  }
  void MeetAllTiers() {
    role->combatExperience = 30000000u;
    role->arts[5].level = 100;
    role->fame = role->attribute68 = 20000;
    role->attribute32 = 60;
    role->studyPoints = 65200;
  }

  testkit::UiTestEnv env{true};
  std::unique_ptr<ZQW_KFManager> kf;
  std::vector<SkillAttributeRecord> attrs;
  Tqe_MartialRecords records;
  Tqe_SceneCtrl scene;
};

// ---- rules

TEST_F(MartialCreateTest, CategoryLinesCheckTheEquippedArtTheWeaponAndTheTierLevel) {
  role->status[31 + 4] = 1;   // a staff art equipped
  role->status[31 + 11] = 1;  // a fist art equipped
  role->arts[4].level = 60;
  role->arts[11].level = 60;
  struct Case {
    int line, tier;
    int16_t held;
    std::string refusal;
  } cases[] = {
      {2, 1, 13001, ""},
      {2, 2, 13001, "基本棍法等级必须80级"},
      {2, 1, 0, "自创武功必须搭配相对应的武器"},
      {3, 1, 0, ""},
      {3, 1, 18001, ""},
      {3, 1, 11001, "自创武功必须搭配相对应的武器"},
      {0, 1, 11001, "此类武功尚未装备"},
  };
  for (const Case& c : cases) {
    role->equipSlots[5].itemCode = c.held;
    uint16_t level = 0;
    EXPECT_EQ(CheckCategoryLine(c.line, c.tier, level), c.refusal) << "line " << c.line << " tier " << c.tier;
    if (c.refusal.empty()) {
      EXPECT_EQ(level, 60);
    }
  }
  EXPECT_EQ(CategoryOfWeapon(13001), 4);
  EXPECT_EQ(CategoryOfWeapon(0), 11);
}

TEST(MartialCreateRules, BadNamesAndForbiddenPairs) {
  const struct {
    std::string name;
    bool bad;
  } cases[] = {
      {"剑法", false},
      {"剑\xA1", true},          // a lone final lead byte
      {"剑 法", true},           // a blank
      {"\xA1\x40剑", true},      // a forbidden pair
      {"ab", false},
      {std::string("a\0b", 3), true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBadName(c.name), c.bad) << c.name;
  EXPECT_TRUE(IsForbiddenChar(2, 0xFC, 0x61));
  EXPECT_FALSE(IsForbiddenChar(2, 0xB0, 0xA1));
  EXPECT_FALSE(IsEligibleReferenceArt(3858));
  EXPECT_FALSE(IsEligibleReferenceArt(10001));
}

TEST(MartialCreateRules, LightLevelGivesPagesAndSounds) {
  EXPECT_EQ(LightLevel(100, 100, 100), 50);
  const struct {
    int level, pages, sounds;
  } cases[] = {{0, 8, 30}, {34, 8, 30}, {35, 9, 40}, {50, 12, 70}, {79, 17, 120}, {84, 18, 120}, {200, 18, 120}};
  for (const auto& c : cases) {
    int pages = 0, sounds = 0;
    ChoiceRange(c.level, pages, sounds);
    EXPECT_EQ(pages, c.pages) << c.level;
    EXPECT_EQ(sounds, c.sounds) << c.level;
  }
}

TEST(MartialCreateRules, SoundNumbersAreDistinctAndSortedAsText) {
  RandomHook = [n = 0u]() mutable { return (n++ * 37u) % 200u; };
  const auto numbers = DrawSoundNumbers(30);
  RandomHook = nullptr;
  ASSERT_EQ(numbers.size(), 30u);
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), 30u);
}

TEST(MartialCreateRules, PreviewSequenceFrameEndsIntervalAndEnd) {
  TLightSequence s;
  s.Setup({5, 85, 10, 90});
  EXPECT_EQ((std::array<int, 4>{s.FrameEnds[1], s.FrameEnds[2], s.FrameEnds[3], s.FrameEnds[4]}),
            (std::array<int, 4>{6, 18, 24, 36}));
  EXPECT_EQ(s.IntervalMs(), 10u);
  EXPECT_EQ(s.LayerA, 5);
  s.Advance();
  EXPECT_EQ(s.LayerA, 0) << "strip 1 plays first in layer A";
  while (!s.Ended) s.Advance();
  EXPECT_EQ(s.Count, 33);
  EXPECT_EQ(s.LayerA, 5);
  EXPECT_EQ(s.LayerB, 5);
  s.Setup({1, 2, 3, 4});
  EXPECT_EQ(s.FrameEnds[4], 24);
  EXPECT_EQ(s.IntervalMs(), 50u);
  EXPECT_EQ(QiBarSteps(100, 100), 36) << "30 + 36 = 66 pixels";
  EXPECT_EQ(QiBarSteps(50, 100), 18) << "30 + 18 = 48 pixels";
  EXPECT_EQ(QiBarSteps(0, 100), 0);
  EXPECT_EQ(QiBarSteps(200, 100), 36);
}

// ---- kind 182

TEST_F(MartialCreateTest, SelfArtListChunksStartAtTheirIndexAndFillGaps) {
  std::string ten;
  for (uint16_t i = 0; i < 10; ++i) ten += Record(static_cast<uint16_t>(10001 + i));
  Handle(3, ten + "xyz");  // a partial tail is ignored
  EXPECT_EQ(kf->OwnSelfArtCount(), 10u);
  Handle(21, Record(20001) + Record(20002) + Record(20003));
  EXPECT_EQ(kf->OwnSelfArtCount(), 2703u);
  EXPECT_EQ(kf->SelfArts[10].ArtId(), 0) << "the gap is zero-filled";
  EXPECT_EQ(kf->SelfArts[2700].ArtId(), 20001);
  EXPECT_NE(kf->OwnSelfArt(20003), nullptr);
  Handle(3, "");
  EXPECT_EQ(kf->OwnSelfArtCount(), 0u);
}

TEST_F(MartialCreateTest, RecordSetRewritesAListedArtAndAppendsANewOne) {
  Handle(3, Record(10001) + Record(10002));
  const std::string name = "一二三四五六七八";  // 16 bytes: cut to 14
  Handle(16, Bytes([&](plat::ByteWriter& w) { w.U16(10002).U8(4).U8(0).U8(1).U8(2).U8(3).U8(4).U8(9).Bytes(name); }));
  EXPECT_EQ(kf->OwnSelfArtCount(), 2u) << "the length stays";
  EXPECT_EQ(kf->SelfArts[1].Category(), 4);
  EXPECT_EQ(kf->SelfArts[1].Sound(), 9);
  EXPECT_EQ(kf->SelfArts[1].Name(), name.substr(0, 14));
  Handle(16, Bytes([](plat::ByteWriter& w) { w.U16(10003).U8(2).U8(0).U8(1).U8(1).U8(1).U8(1).U8(1).Bytes("剑"); }));
  EXPECT_EQ(kf->OwnSelfArtCount(), 3u);
  EXPECT_EQ(kf->OwnSelfArt(10003)->Name(), "剑");
}

TEST_F(MartialCreateTest, ResultsPostTheirTextsAndChangeTheRole) {
  role->studyPoints = 9999;
  role->energy = role->spirit = 5;
  role->innerPower = 7;
  Handle(13, std::string(1, '\x01'));
  EXPECT_TRUE(Noticed("修改光影成功"));
  EXPECT_EQ(role->studyPoints, 0);
  EXPECT_EQ(role->innerPower, 0);
  Handle(4, std::string(1, '\x01'));
  EXPECT_TRUE(Noticed("自创一般武学成功"));
  Handle(11, std::string(1, '\x02'));
  EXPECT_TRUE(Noticed("对方离线，自创武功失败"));
  Handle(14, std::string(1, '\x0F'));
  EXPECT_TRUE(Noticed("线上同时创合体技人数过多"));
  Handle(12, std::string(1, '\x00'));
  EXPECT_TRUE(Noticed("非创始者"));
  Handle(0, std::string(1, '\x01'));
  Handle(1, std::string("\x02\x08", 2));
  Handle(2, Bytes([](plat::ByteWriter& w) { w.U16(321); }));
  Handle(20, std::string(1, '\x01'));
  EXPECT_TRUE(State().SeaZoneLock);
  scene.SceneChangePending = true;
  Handle(17);
  EXPECT_FALSE(scene.SceneChangePending);
  Handle(99, "anything");  // above 27: ignored
}

TEST_F(MartialCreateTest, CreationOpenChecksTheTiersInOrder) {
  Handle(18, std::string(1, '\x03'));
  EXPECT_TRUE(Noticed("自创武功套数已满，每个人最多3套"));
  MeetAllTiers();
  role->studyPoints = 100;  // every tier needs 65,200
  Handle(18, std::string(1, '\x00'));
  EXPECT_TRUE(Noticed("学习点数不足"));
  EXPECT_EQ(qe_MainWugon, nullptr);
  MeetAllTiers();
  role->arts[5].level = 80;  // tier 3 fails on the inner skill
  Handle(18, std::string(1, '\x02'));
  EXPECT_TRUE(Noticed("基本内功不足"));
  EXPECT_EQ(qe_MainWugon, nullptr);
  role->arts[5].level = 100;
  Handle(18, std::string(1, '\x02'));
  ASSERT_NE(qe_MainWugon, nullptr);
  EXPECT_EQ(qe_MainWugon->Step, 1);
  EXPECT_EQ(qe_MainWugon->Left, 280);
  EXPECT_EQ(qe_MainWugon->Top, 130);
  EXPECT_EQ(State().Tier, 3);
}

TEST_F(MartialCreateTest, AnInvitationWhileCreatingIsDeclinedAtOnce) {
  TVor_MainWugon::Open(1, -1);
  Handle(5, Bytes([](plat::ByteWriter& w) { w.U32(77).U8(2); }));
  EXPECT_EQ(LastSent(), Bytes([](plat::ByteWriter& w) { w.U8(0x96).U8(6).U32(77).U8(2); }));
  qe_MainWugon->Close();
  players.Ensure(77)->SetName("Peer");
  Handle(5, Bytes([](plat::ByteWriter& w) { w.U32(77).U8(2); }));
  EXPECT_EQ(State().PartnerCategory, 2);
  ASSERT_TRUE(qe_VorOKCancelForm->Visible);
  EXPECT_EQ(qe_VorOKCancelForm->Prompt, "Peer想要邀你共创合体技武功");
  qe_VorOKCancelForm->Cancel();
  const auto sent = Sent(0x96);
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[sent.size() - 2], Bytes([](plat::ByteWriter& w) { w.U8(0x96).U8(6).U32(77).U8(2); }))
      << "the inviter bound at ask time";
  EXPECT_EQ(sent.back(), std::string("\x96\x0A", 2));
  EXPECT_EQ(State().PartnerCategory, 0);
}

TEST_F(MartialCreateTest, FightSkillLevelsStopAt255) {
  std::string body;
  for (int i = 0; i < 260; ++i) body += Bytes([i](plat::ByteWriter& w) { w.U32(static_cast<uint32_t>(i)).U16(1001).U16(5); });
  Handle(19, body.substr(0, 8 * 200));
  EXPECT_EQ(kf->FightSkillLevelCount, 200);
  EXPECT_THROW(Handle(19, body.substr(0, 8 * 60)), TNetRangeError);
  EXPECT_EQ(kf->FightSkillLevelCount, 255);
}

// Malformed and short bodies through the dispatcher: each is dropped with a warning line.
TEST_F(MartialCreateTest, MalformedBodiesAreDroppedWithAWarningLine) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  testkit::TTestSession session;
  const std::string cases[] = {
      std::string(),
      std::string(1, '\x00'),
      std::string("\x01\x02\x09", 3),                                                    // flag index 9
      std::string("\x02\x01", 2),                                                        // short number
      Bytes([](plat::ByteWriter& w) { w.U8(5).U32(0x80000000u).U8(1); }),                // a negative id
      Bytes([](plat::ByteWriter& w) { w.U8(9).U32(1).U32(2).U8(1).U8(2).U8(3).U8(4).U8(121); }),  // sound 121
      Bytes([](plat::ByteWriter& w) { w.U8(9).U32(1).U32(2).U8(1).U8(2).U8(3).U8(4).U8(0); }),    // sound 0
      Bytes([](plat::ByteWriter& w) { w.U8(15).U16(10001); }),
      Bytes([](plat::ByteWriter& w) { w.U8(16).U16(10001).U8(1); }),
      Bytes([](plat::ByteWriter& w) { w.U8(19).U32(1).U16(2); }),
  };
  for (const auto& body : cases) EXPECT_TRUE(DispatchMessage(session, 182, body));
  EXPECT_EQ(qe_EditLight, nullptr) << "no preview from a bad sound index";
  EXPECT_EQ(log.Count("is short"), static_cast<int>(std::size(cases)));
}

// ---- the creation window and the chooser

TEST_F(MartialCreateTest, StepThreeRefusesALevel59ReferenceThatStepFourAccepts) {
  ReferenceArt(1201, 4, 59);
  TVor_MainWugon* w = TVor_MainWugon::Open(3, 4);
  ASSERT_EQ(w->ChoiceList->Lines.size(), 1u);
  w->SelectItem(0);
  EXPECT_TRUE(Noticed("参考武学等级必须60级以上"));
  EXPECT_TRUE(w->ChosenText.empty());
  w->Close();
  EXPECT_EQ(LastSent(), std::string("\x96\x0A", 2)) << "closing step 3 abandons";
  env.Frame();
  State().PartnerCategory = 4;
  TVor_MainWugon* four = TVor_MainWugon::Open(4, 1, Bytes([](plat::ByteWriter& w) { w.U32(1001).U32(77); }));
  four->SelectItem(0);
  EXPECT_EQ(four->ChosenText, "参考1201");
  EXPECT_EQ(four->ChosenArtId, 1201);
}

TEST_F(MartialCreateTest, StepThreeHandsTheArtToTheChooserAndFinishingSendsIt) {
  ReferenceArt(1201, 4, 100);
  role->arts[5].level = 100;
  State().SkillLevel = 100;
  TVor_MainWugon* w = TVor_MainWugon::Open(3, 4);
  w->SelectItem(0);
  w->NameEditor->SetText("新 剑");
  w->CreateArt();
  ASSERT_NE(qe_BuildLight, nullptr);
  ASSERT_NE(qe_LightForm, nullptr);
  EXPECT_EQ(qe_MainWugon, nullptr);
  EXPECT_EQ(scene.SceneKind, 11);
  EXPECT_EQ(qe_BuildLight->ArtName, "新剑") << "the blank is stripped";
  EXPECT_EQ(qe_BuildLight->PageCount, 12);
  EXPECT_EQ(qe_LightForm->SoundNumbers.size(), 70u);
  EXPECT_TRUE(Sent(0x96).empty()) << "a handed-over window closes without abandoning";
  // The pages: one press changes only the counter, the second shows lights 9..24.
  qe_LightForm->PageDown();
  EXPECT_EQ(qe_BuildLight->Page, 2);
  EXPECT_EQ(qe_BuildLight->FirstLight, 1);
  qe_LightForm->PageDown();
  EXPECT_EQ(qe_BuildLight->FirstLight, 9);
  qe_LightForm->PageUp();
  qe_LightForm->PageUp();
  EXPECT_EQ(qe_BuildLight->Page, 1);
  EXPECT_EQ(qe_BuildLight->FirstLight, 1);
  // Drag lights 3, 3, 5, 8 onto the slots; a drop outside the slots only ends the drag.
  const int cells[] = {3, 3, 5, 8};
  for (int s = 1; s <= 4; ++s) {
    const int cell = cells[s - 1];
    qe_BuildLight->MouseDown(0, 84 * cell - 18 + 10, 214);
    qe_BuildLight->MouseMove(300, 500);
    qe_BuildLight->MouseUp(0, 160 * s, 120);
  }
  qe_BuildLight->MouseDown(0, 84 * 1 - 18 + 10, 214);
  qe_BuildLight->MouseUp(0, 10, 10);
  EXPECT_EQ(qe_LightForm->HeldCell, 0);
  EXPECT_EQ(qe_BuildLight->SlotLights, (std::array<int32_t, 4>{3, 3, 5, 8}));
  qe_LightForm->FinishClick();
  EXPECT_FALSE(qe_OKCancelForm->Waiting()) << "no sound chosen: nothing happens";
  qe_LightForm->SelectSound(0);
  qe_LightForm->FinishClick();
  ASSERT_TRUE(qe_OKCancelForm->Waiting());
  const uint8_t sound = static_cast<uint8_t>(qe_LightForm->SoundNumber);
  qe_OKCancelForm->Confirm();
  EXPECT_EQ(LastSent(), Bytes([&](plat::ByteWriter& w) {
              w.U8(0x96).U8(4).U16(1201).U8(4).U8(3).U8(3).U8(5).U8(8).U8(sound).Bytes("新剑");
            }));
  EXPECT_EQ(qe_LightForm, nullptr);
  EXPECT_EQ(qe_BuildLight, nullptr);
}

TEST_F(MartialCreateTest, ChangeModeCancelSendsNothingAndNoToFinishAbandons) {
  State().SkillLevel = 10001;
  Handle(12, std::string(1, '\x01'));
  EXPECT_EQ(qe_LightForm, nullptr) << "no self-created art to change";
  Handle(3, Record(10001) + Record(10003));
  State().SkillLevel = 10003;
  Handle(12, std::string(1, '\x01'));
  ASSERT_NE(qe_LightForm, nullptr);
  EXPECT_EQ(qe_BuildLight->Mode, 3);
  EXPECT_EQ(qe_BuildLight->ArtId, 10003);
  qe_LightForm->CancelClick();
  env.Frame();
  State().SkillLevel = 120;  // a creation's basic-skill level, none of the own arts: the first art changes
  Handle(12, std::string(1, '\x01'));
  ASSERT_NE(qe_LightForm, nullptr);
  EXPECT_EQ(qe_BuildLight->Mode, 3);
  EXPECT_EQ(qe_BuildLight->ArtId, 10001);
  qe_LightForm->CancelClick();
  EXPECT_TRUE(Sent(0x96).empty());
  env.Frame();
  Handle(12, std::string(1, '\x01'));
  qe_BuildLight->SlotLights = {1, 2, 3, 4};
  qe_LightForm->SelectSound(0);
  qe_LightForm->FinishClick();
  qe_OKCancelForm->Cancel();
  EXPECT_EQ(LastSent(), std::string("\x96\x0A", 2));
}

TEST_F(MartialCreateTest, PreviewClickOnTheSceneMovesTheLightAndReplays) {
  Handle(9, Bytes([](plat::ByteWriter& w) { w.U32(1001).U32(0).U8(5).U8(85).U8(10).U8(90).U8(3); }));
  ASSERT_NE(qe_EditLight, nullptr);
  ASSERT_NE(qe_KFDemo, nullptr);
  EXPECT_EQ(scene.SceneKind, 10);
  for (int i = 0; i < 10; ++i) qe_EditLight->Sequence.Advance();
  qe_KFDemo->SceneMouseDown(400, 300, 0);
  EXPECT_EQ(qe_EditLight->LightX, 225);
  EXPECT_EQ(qe_EditLight->LightY, 125);
  EXPECT_EQ(qe_EditLight->Sequence.Count, 0);
  qe_KFDemo->SceneMouseDown(10, 300, 0);
  EXPECT_EQ(qe_EditLight->LightX, 225);
  Handle(10, std::string(1, '\x01'));
  EXPECT_TRUE(Noticed("自创合体技成功"));
  EXPECT_EQ(qe_EditLight, nullptr);
  EXPECT_EQ(qe_KFDemo, nullptr);
}

TEST_F(MartialCreateTest, SelfArtListResumesASavedPracticeWithItsBookBoy) {
  testkit::TTestSession session;
  session.SavedWorkState.Kind = 1;
  session.SavedWorkState.Flags = 0x10;
  role->skills[0] = {0, 30, 0, 1001};
  role->money = 999;
  Handle(3, Record(10001));
  ASSERT_NE(qe_DrillWugon, nullptr);
  EXPECT_EQ(role->PracticeByte, 1);
  EXPECT_TRUE(Noticed("金钱不足 无法雇用书僮"));
  EXPECT_EQ(role->bookBoyFlag, 0);
  qe_DrillWugon->Close();
  env.Frame();
  role->money = 1000;
  Handle(3, Record(10001));
  ASSERT_NE(qe_DrillWugon, nullptr);
  EXPECT_EQ(LastSent(), std::string("\x9E\x37\x01", 3));
  EXPECT_EQ(role->bookBoyFlag, 1);
  // An open practice window is left as it is; without saved practice nothing opens.
  hooks.sent.clear();
  Handle(3, Record(10001));
  EXPECT_TRUE(hooks.sent.empty());
  qe_DrillWugon->Close();
  env.Frame();
  session.SavedWorkState.Kind = 0;
  Handle(3, Record(10001));
  EXPECT_EQ(qe_DrillWugon, nullptr);
}

TEST(MartialCreateRules, PreviewQiBarWidths) {
  const struct {
    int64_t qi, max;
    int32_t width;
  } cases[] = {{100, 100, 66}, {50, 100, 48}, {1, 100, 30}, {0, 100, 0}, {-5, 100, 0}, {150, 100, 66}, {5, 0, 66}};
  for (const auto& c : cases) {
    const plat::Rect r = TSOV_EditLight::QiBarRect(c.qi, c.max);
    EXPECT_EQ(r.right - r.left, c.width) << c.qi << "/" << c.max;
  }
}

TEST_F(MartialCreateTest, PreviewHidesTheSystemButtonsUntilItCloses) {
  Tqe_SysButton button(nullptr);
  button.Visible = 1;
  qe_MenuHandler->AddWindow(&button);
  qe_SysButtons[0] = &button;
  Handle(9, Bytes([](plat::ByteWriter& w) { w.U32(1001).U32(0).U8(1).U8(2).U8(3).U8(4).U8(3); }));
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(button.Visible, 0);
  Handle(10, std::string(1, '\x01'));
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(button.Visible, 1);
  qe_SysButtons[0] = nullptr;
  qe_MenuHandler->RemoveWindow(&button);
}

}  // namespace
