#include "map/Dorn_EventPack.h"

#include <gtest/gtest.h>

#include "fight/RV_Main.h"
#include "windows/hud/qe_hud.h"
#include "map/Dorn_EventPackWriter.h"
#include "testsupport/event_pack_sample.h"
#include "testsupport/npc_world_fixture.h"
#include "testsupport/short_body.h"
#include "world/qe_eventrequests.h"

namespace {

using testkit::NpcWorldTest;

using testkit::SampleSpec;
using testkit::Span;

class EventPackTest : public NpcWorldTest {
 protected:
  void Load(const TMapEventFileSpec& spec) {
    const std::string bytes = WriteMapEventFile(spec);
    ASSERT_TRUE(ReadMapEventFile(Span(bytes), objects, pack));
  }
  // The pack's trigger rule for the own man of the world.
  bool CanTrigger(int32_t number) const { return pack.CanTrigger(number, qe_Mans ? qe_Mans->OwnId() : 0); }
};

TEST_F(EventPackTest, ReadsObjectsEntriesEventsAndBothTextPacks) {
  Load(SampleSpec());
  EXPECT_EQ(objects.NameOf(5), "城门");
  EXPECT_EQ(objects.NameOf(3199), "井");
  EXPECT_EQ(objects.NameOf(3200), "");
  EXPECT_EQ(objects.Get(-1), nullptr);
  EXPECT_EQ(pack.NpcCount(), 1);
  EXPECT_EQ(pack.HunterCount(), 1);
  EXPECT_EQ(pack.Events.size(), 4u);
  EXPECT_EQ(pack.GetText(100), "second");  // the second pack first
  EXPECT_EQ(pack.GetText(200), "说话");
  EXPECT_EQ(pack.GetText(999), "");
  npcs.LoadMapNpcs();
  hunters.LoadMapHunters();
  ASSERT_EQ(npcs.UsedCount, 1);
  EXPECT_EQ(npcs.GetNpc(0)->Shout, "second");
  ASSERT_EQ(hunters.UsedCount, 1);
  EXPECT_EQ(hunters.GetHunter(0)->Name, "山贼");
  EXPECT_EQ(hunters.GetHunter(0)->X, 960);
  EXPECT_EQ(hunters.GetHunter(0)->EventNumber, 6);
}

TEST_F(EventPackTest, CountsAreClampedAndCutOrMalformedFilesRefused) {
  TMapEventFileSpec s = SampleSpec();
  s.Npcs.assign(900, TNpcEntrySpec{.Number = 1, .Code = 20001});
  std::string bytes = WriteMapEventFile(s);
  // The count says 900 but only 801 entries are taken; the rest of the file no longer lines up.
  ReadMapEventFile(Span(bytes), objects, pack);
  EXPECT_EQ(pack.NpcCount(), 801);
  // Every cut of a good file is refused or read partly, never past the end.
  bytes = WriteMapEventFile(SampleSpec());
  for (size_t n = 0; n < bytes.size(); n += 7) {
    TDorn_objArray o;
    TDorn_EventPack p;
    ReadMapEventFile(Span(bytes.substr(0, n)), o, p);
    EXPECT_LE(p.NpcCount(), 1);
  }
  EXPECT_FALSE(ReadMapEventFile(Span(std::string("QEVX\x01\x00", 6)), objects, pack));
}

TEST_F(EventPackTest, GzipOutputIsCapped) {
  const std::string big(100000, 'a');
  const std::string packed = GzipText(big);
  EXPECT_EQ(GunzipCapped(Span(packed), 200000).value_or(""), big);
  EXPECT_FALSE(GunzipCapped(Span(packed), 99999).has_value());
  EXPECT_FALSE(GunzipCapped(Span(packed.substr(0, packed.size() / 2)), 200000).has_value());
  EXPECT_FALSE(GunzipCapped(Span(std::string("not gzip")), 200000).has_value());
  std::map<int32_t, std::string> texts;
  ParseTextPack("1=a\r\nx=b\n2\n3=c=d\n", texts);
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[3], "c=d");
}

TEST_F(EventPackTest, SpecialObjectBodies) {
  pack.SetSpecialObject(42, std::string(20, '\x01'));
  EXPECT_FALSE(pack.Special.Set);
  pack.SetSpecialObject(41, std::string("\x00\x01\x00\x02\x00\x03\x00\x09\x04\x00名字", 14));
  ASSERT_TRUE(pack.Special.Set);
  EXPECT_EQ(pack.Special.Values[2], 3);
  EXPECT_EQ(pack.Special.Flag, 9);
  EXPECT_EQ(pack.Special.Value4, 4);
  EXPECT_EQ(pack.Special.Name, "名字");
  // Too short: the range error, and the object kept as it was.
  EXPECT_TRUE(testkit::ShortBody([&] { pack.SetSpecialObject(41, std::string("\x00\x01", 2)); }));
  EXPECT_EQ(pack.Special.Name, "名字");
  pack.SetSpecialObject(41, std::string(10, '\0') + std::string(40, 'n'));
  EXPECT_EQ(pack.Special.Name.size(), 20u);
}

TEST_F(EventPackTest, QuestionAnswersFollowTheirBranchAndTheDoorSendsKind93) {
  Load(SampleSpec());
  RunEventRequests(pack.Happen(7, nullptr));
  scene.StepEventsAndFigures();
  EXPECT_EQ(pack.Waiting, 1);
  scene.AnswerEvent(false);
  EXPECT_TRUE(scene.Effects.empty());
  EXPECT_TRUE(Sent(0x5D).empty());
  RunEventRequests(pack.Happen(7, nullptr));
  scene.StepEventsAndFigures();
  scene.AnswerEvent(true);
  scene.StepEventsAndFigures();
  const auto changes = Sent(0x5D);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].substr(0, 8), std::string("\x5D\xE9\x03\xE0\x01\xE0\x01\x00", 8));
  EXPECT_TRUE(scene.SceneChangePending);
}

// The talk window carries the event's answers: the first is yes (the door's kind 93 follows), the second no;
// paging past a talk's last page ends the talk effect and frees the pack.
TEST_F(EventPackTest, TriggerRulesAndUnknownEffects) {
  Load(SampleSpec());
  EXPECT_TRUE(CanTrigger(5));
  EXPECT_FALSE(CanTrigger(6));
  EXPECT_FALSE(CanTrigger(3200));
  EXPECT_FALSE(CanTrigger(-1));
  struct Role : TEventPackHooks {
    std::optional<int32_t> RoleValue(uint8_t kind) override { return kind == 1 ? std::optional<int32_t>(40) : std::nullopt; }
  } role;
  SetEventPackHooks(&role);
  EXPECT_FALSE(CanTrigger(9));
  SetEventPackHooks(nullptr);
  EXPECT_TRUE(CanTrigger(9));
  own->Id = 100;  // GM figures start no events
  EXPECT_FALSE(CanTrigger(5));
  own->Id = 1000;
  // An effect without a handler is dropped with a warning and the queue goes on.
  scene.QueueEffect(pack.EffectTable[5], 13, 9, nullptr, 0);
  scene.StepEventsAndFigures();
  EXPECT_TRUE(scene.Effects.empty());
  RunEventRequests(pack.Happen(4000, nullptr));  // out of range: nothing
  EXPECT_TRUE(Sent(0x6B).empty());
}

TEST_F(EventPackTest, BaseWarMapsAreClosedAndFlagsClear) {
  TRV rv;
  RV = &rv;
  rv.BaseWarFlags[3] = 1;
  scene.QueueEffect(TDorn_Effect{.Id = 9, .Kind = 4, .Params = {9608, 1, 1}}, 1, 0, nullptr, 0);
  scene.StepEventsAndFigures();
  EXPECT_EQ(hooks.notices, std::vector<std::string>{"开战期间,请找总坛看守员"});
  EXPECT_TRUE(Sent(0x5D).empty());
  RV = nullptr;
  pack.Waiting = 1;
  scene.Waiting = true;
  scene.PopEffect();
  EXPECT_EQ(pack.Waiting, 0);
  EXPECT_FALSE(scene.Waiting);
  pack.WaitList = {1, 2, 3};
  pack.Waiting2 = 1;
  pack.ClearWait();
  EXPECT_EQ(pack.WaitList.size(), 1u);
  EXPECT_EQ(pack.Waiting2, 0);
}

}  // namespace
