// The events message's skill-cost switches, the special fights' panel values, the best-organisation ranking
// and notices, and the collection flags and records, as the dispatcher hands them over.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_serverclock.h"
#include "features/events/qe_event_collect.h"
#include "features/events/qe_events.h"
#include "martial/qe_martialrecords.h"
#include "platform/bytes.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_org.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/hud/qe_hud.h"

namespace {

std::string PanelBytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

class EventPanelsTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterEventsFeature();
    qe_ControlForm = &control;
    qe_MartialRecords = &martial;
    Vor_Form = &list;
    ItemUseHooks().fillChoiceForm = [this](int family, int kind, const std::string& text) {
      lists.push_back({family, kind, text});
    };
  }
  void TearDown() override {
    if (list.IsOpen) list.Close();
    Vor_Form = kept;
    ItemUseHooks().fillChoiceForm = nullptr;
    SpecialFightRandom = nullptr;
    qe_MartialRecords = nullptr;
    qe_ControlForm = nullptr;
    qe_OrgManager = nullptr;
    FreeEventsWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Events(uint8_t sub, const std::string& data = {}) {
    DispatchMessage(session, 169, std::string(1, static_cast<char>(sub)) + data);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& n : notices) out.push_back(n.first);
    return out;
  }
  struct TListCall {
    int family, kind;
    std::string text;
    bool operator==(const TListCall&) const = default;
  };

  testkit::UiTestEnv env;
  testkit::TTestSession session;
  Tqe_ControlForm control;
  Tqe_MartialRecords martial;
  TVor_Form list;
  TVor_Form* const kept = Vor_Form;
  std::vector<TListCall> lists;
};

TEST_F(EventPanelsTest, TheSkillCostSwitchesFollowTheirFourValues) {
  struct Case {
    uint8_t value;
    std::array<uint8_t, 2> after;
  };
  for (const Case& c : {Case{1, {1, 0}}, Case{3, {1, 1}}, Case{5, {1, 1}}, Case{2, {0, 1}}, Case{4, {0, 0}}, Case{0, {0, 0}}}) {
    Events(47, PanelBytes({c.value}));
    EXPECT_EQ(martial.ReducedCostSwitch, c.after) << int(c.value);
  }
}

TEST_F(EventPanelsTest, MarkListsKeepOnePairOnceAndDropTheSixteenth) {
  std::string pairs;
  for (uint8_t i = 1; i <= 16; ++i) pairs += PanelBytes({i, 7});
  Events(125, PanelBytes({3, 7}) + pairs);  // (3, 7) twice: one entry
  EXPECT_EQ(control.markListA[0], (std::array<uint8_t, 3>{3, 7, 1}));
  EXPECT_EQ(control.markListA[14], (std::array<uint8_t, 3>{15, 7, 1}));  // 1, 2, 4 .. 15 fill it; 16 is dropped
  Events(126, PanelBytes({9, 9}));  // not listed: nothing
  Events(126, PanelBytes({1, 7}));
  EXPECT_EQ(control.markListA[1], (std::array<uint8_t, 3>{0, 0, 0}));
  Events(125, PanelBytes({16, 7}));  // the freed entry takes it
  EXPECT_EQ(control.markListA[1], (std::array<uint8_t, 3>{16, 7, 1}));
  Events(128, PanelBytes({1, 1}));
  Events(127, PanelBytes({4, 4}));  // clears lists A and C, marks B
  EXPECT_EQ(control.markListA[0][0], 0);
  EXPECT_EQ(control.markListC[0][0], 0);
  EXPECT_EQ(control.scoreBoard[0], (std::array<uint8_t, 3>{4, 4, 1}));
  Events(125, PanelBytes({5, 5, 6}));  // an odd last byte ends the message after the pair before it
  EXPECT_EQ(control.markListA[0], (std::array<uint8_t, 3>{5, 5, 1}));
}

TEST_F(EventPanelsTest, ANewTurnAndItsEndSetThePhaseAndTheCountdown) {
  SpecialFightRandom = [](int n) { return n - 1; };
  Events(121, PanelBytes({7}));
  Events(122, PanelBytes({2}));
  Events(123, plat::ByteWriter().U16(1000).Take());
  EXPECT_EQ(std::vector<int>({control.eventKills, control.eventRank, control.eventScore}), std::vector<int>({7, 2, 1000}));
  control.eventPhaseValue = 9;
  Events(124, PanelBytes({0}));
  EXPECT_EQ(std::vector<int>({control.eventPhaseMode, control.scoreBoardShown, control.eventPictureGroup}), std::vector<int>({0, 0, 0}));
  EXPECT_EQ(control.eventPhaseValue, 9u);
  Events(127, PanelBytes({4, 4}));
  Events(124, PanelBytes({1}));
  EXPECT_EQ(std::vector<int>({control.eventPhaseMode, control.scoreBoardShown, control.eventPictureGroup}), std::vector<int>({1, 1, 20}));
  EXPECT_EQ(control.eventPhaseValue, 0u);
  EXPECT_EQ(control.scoreBoard[0][0], 0);
  env.Advance(500);
  Events(129);
  EXPECT_EQ(control.countdownStart, CurrentTimeMs);
  EXPECT_EQ(control.scoreBoardShown, 0);
}

TEST_F(EventPanelsTest, BossSkillsShowABannerAndMarkTheirCellsWithTheirState) {
  Events(136);
  EXPECT_EQ(control.eventNotice, "「荒冢 牙施展『御鬼术』」");
  EXPECT_EQ(control.eventNoticeSeconds, 2u);
  EXPECT_EQ(control.eventNoticeStart, CurrentTimeMs);
  Events(134, PanelBytes({1, 2, 3, 4}));
  EXPECT_EQ(control.countdown2State, 1);
  EXPECT_EQ(control.markListD[1], (std::array<uint8_t, 3>{3, 4, 1}));
  Events(137);  // an empty body clears list D and leaves the state 0
  EXPECT_EQ(control.countdown2State, 0);
  EXPECT_EQ(control.markListD[0][0], 0);
  Events(137, PanelBytes({5, 6}));
  EXPECT_EQ(control.countdown2State, 2);
  EXPECT_EQ(control.markStyle, 2);
  env.Advance(300);
  Events(138);
  EXPECT_EQ(control.countdown2Start, CurrentTimeMs);
  Events(135);
  EXPECT_EQ(control.countdown2State, 0);
  EXPECT_EQ(control.markListD[0][0], 0);
  EXPECT_EQ(control.eventNotice, "「川岛次郎施展『晴月闪』」");
}

TEST_F(EventPanelsTest, TheKillValueAndTheNamedCountersFillTheOwnKillTable) {
  Events(204, plat::ByteWriter().U16(321).Take());
  EXPECT_EQ(role->killTable[0].value, 321);
  auto counter = [](uint8_t slot, uint32_t value, const std::string& name) {
    return plat::ByteWriter().U8(slot).U32(value).U16(static_cast<uint16_t>(name.size())).Take() + name;
  };
  Events(214, PanelBytes({2}) + counter(1, 5, "张三") + counter(5, 9, "李四"));
  EXPECT_EQ(role->killTable[1].name, "张三");
  EXPECT_EQ(role->killTable[5].value, 9);
  // A value above 16 bits, a slot outside 1..5 and a slot read past the end each end the message; the
  // counters before stay.
  Events(214, PanelBytes({3}) + counter(2, 7, "王五") + counter(3, 70000, "赵六") + counter(4, 1, "钱七"));
  Events(214, PanelBytes({2}) + counter(6, 1, "孙八"));
  Events(214, PanelBytes({2}) + counter(4, 8, "周九"));
  EXPECT_EQ(role->killTable[2].name, "王五");
  EXPECT_EQ(role->killTable[3].value, 0);
  EXPECT_EQ(role->killTable[4].name, "周九");
}

TEST_F(EventPanelsTest, TheRankingShowsPlacesValuesAndNamesOrADash) {
  Tqe_OrgManager orgs;
  qe_OrgManager = &orgs;
  orgs.Get(orgs.AddOrganization(12))->name = "青龙会";
  role->SetOrganizationId(12);
  auto entry = [](uint8_t place, uint32_t value, const std::string& name) {
    return plat::ByteWriter().U8(place).U32(value).U8(static_cast<uint8_t>(name.size())).Take() + name;
  };
  Events(149, PanelBytes({1}) + plat::ByteWriter().U32(55).Take() + entry(1, 900, "天地会") + entry(2, 80, "") + entry(3, 7, ""));
  ASSERT_TRUE(list.IsOpen);
  EXPECT_EQ(list.Title, "天下第一帮 - 举荐值排名");
  EXPECT_EQ(list.Lines, (std::vector<std::string>{"", "   1         900     天地会", "   2         80      -",
                                                    "   3         7       -", "   所属组织  55      青龙会"}));
  list.Close();
  role->SetOrganizationId(0);
  // By ids: 12 is known, 99 is not; the own value comes last; a short body reads 0.
  Events(215, PanelBytes({1}) + plat::ByteWriter().U32(12).U32(300).U32(99).U32(200).Take());
  ASSERT_TRUE(list.IsOpen);
  EXPECT_EQ(list.Lines, (std::vector<std::string>{"", "   1         300     青龙会", "   2         200     -",
                                                    "   3         0       -", "   所属组织  0       -"}));
}

TEST_F(EventPanelsTest, VoteAndEntryAnswersAreToldByTheirCode) {
  Events(215, PanelBytes({2, 1, 7}));
  Events(215, PanelBytes({2, 3}));
  Events(215, PanelBytes({3, 10}));
  Events(215, PanelBytes({3, 11}));
  Events(215, PanelBytes({4, 2}));
  Events(215, PanelBytes({9, 0}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"使用成功，当前组织举荐值为：7", "参战失败！", "战斗结束，接下来发送获胜组织的奖励"}));
}

TEST_F(EventPanelsTest, ClaimAndCardFlagsUseBitNMod8OfTheirByte) {
  TCollectionState& c = EventCollection();
  struct Case {
    int n;
    size_t byte;
    uint8_t bit;
  };
  for (const Case& k : {Case{8, 0, 0}, Case{9, 1, 1}, Case{16, 1, 0}, Case{40, 4, 0}}) {
    c.flags = {};
    c.SetClaimFlag(k.n, true);
    EXPECT_EQ(c.flags[k.byte], 1 << k.bit) << k.n;
    EXPECT_TRUE(c.IsClaimFlagSet(k.n));
    c.SetClaimFlag(k.n, false);
    EXPECT_EQ(c.flags[k.byte], 0) << k.n;
  }
  c.flags.fill(0xFF);
  EXPECT_FALSE(c.IsCardFlagSet(6401));
  EXPECT_FALSE(c.IsClaimFlagSet(0));
  c.SetCardRewardFlag(401, false);
  c.SetCardRewardFlag(0, false);
  EXPECT_EQ(c.flags[854], 0xFF);
  EXPECT_EQ(TCollectionState::FlagBitMask(false, 7), 0x7F);
}

TEST_F(EventPanelsTest, InnerCodesUpdateTheCollectionAndOnlyTheirListKindsList) {
  TCollectionState& c = EventCollection();
  Events(151, PanelBytes({47, 9, 0, 1}));
  EXPECT_TRUE(c.IsClaimFlagSet(9));
  c.flags[0] = 0xFF;
  c.flags[4] = 0xFF;
  Events(151, PanelBytes({51}));  // flags 1..7, 9..32 and 40 cleared; 8 and 33..39 kept
  EXPECT_EQ(std::vector<int>({c.flags[0], c.flags[1], c.flags[4]}), std::vector<int>({0x01, 0, 0xFE}));
  Events(151, PanelBytes({53}) + plat::ByteWriter().U16(17).Take());
  EXPECT_TRUE(c.IsCardFlagSet(17));
  Events(151, PanelBytes({55, 0, 0}));  // flag 0 ends the message: no list
  Events(151, PanelBytes({45, 3, 3, 0}));  // stored, no list
  Events(151, PanelBytes({45, 7, 9, 0}));
  EXPECT_EQ(c.trueMartial[2], 3);
  EXPECT_EQ(c.trueMartial[6], 9);
  Events(151, PanelBytes({49, 6, 1, 1, 0}));  // entry 6: no list
  Events(151, PanelBytes({46, 1, 2, 3, 4, 5, 0xAA}));
  EXPECT_EQ(c.flags[4], 5);
  Events(151, PanelBytes({54, 1}));  // 50 bytes needed: ends
  Events(151, PanelBytes({50, 1}));
  Events(151, PanelBytes({70, 8}));  // any other inner code lists the whole body
  EXPECT_EQ(lists, (std::vector<TListCall>{{0, 45, ""}, {0, 46, "\xAA"}, {0, 70, PanelBytes({70, 8})}}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"你已经拿过了!!"}));
}

TEST_F(EventPanelsTest, TheServerClockTakesOnlyDatesWithin1900To2100) {
  struct Case {
    double when;
    bool taken;
  };
  for (const Case& k : {Case{45000.5, true}, Case{-1000.0, false}, Case{1e300, false}, Case{std::numeric_limits<double>::quiet_NaN(), false}}) {
    ServerDateTime = 0;
    Events(151, PanelBytes({60}) + plat::ByteWriter().F64(k.when).Take());
    EXPECT_EQ(ServerDateTime, k.taken ? k.when : 0.0) << k.when;
    if (k.taken) {
      EXPECT_EQ(ServerDateTimeMark, static_cast<int32_t>(CurrentTimeMs));
    }
  }
}

}  // namespace
