// The team messages: what the server hears back and what is dropped.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "features/social/qe_team.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "testsupport/notice_capture.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/short_body.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_windowregistry.h"
#include "platform/bytes.h"
#include "world/qe_factions.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"

namespace {

TEST(TeamMessages, AnUnreachableLeadersInvitationIsRefusedAtOnceAndShortBodiesAreDropped) {
  testkit::FakeSendHooks hooks;
  testkit::NoticeCapture notices;
  Tqe_MsgSender sender;
  qe_MsgSender = &sender;
  Tqe_ManManager* keptMans = qe_Mans;
  qe_Mans = nullptr;  // no man of the inviter anywhere: he cannot be reached
  HandleTeamInvite(std::string("\x39\x30\x00\x00", 4));
  EXPECT_EQ(hooks.SentHex(), "2D 00 39 30 00 00 | ");
  hooks.sent.clear();
  for (const std::string& body : {std::string(), std::string("\x01\x02", 2)}) {
    EXPECT_TRUE(testkit::ShortBody([&] { HandleTeamInvite(body); })) << body.size();
    EXPECT_TRUE(testkit::ShortBody([&] { HandleTeamCreated(body); })) << body.size();
    EXPECT_TRUE(testkit::ShortBody([&] { HandleTeamDisbanded(body); })) << body.size();
    EXPECT_TRUE(testkit::ShortBody([&] { HandleTeamKicked(body); })) << body.size();
    EXPECT_TRUE(testkit::ShortBody([&] { HandleTeamLeft(body); })) << body.size();
    EXPECT_TRUE(testkit::ShortBody([&] { HandleTeamAndTitles(body); })) << body.size();
  }
  // a join without its leader
  EXPECT_TRUE(testkit::ShortBody([] { HandleTeamAndTitles(std::string("\x01\x05\x00\x00\x00", 5)); }));
  EXPECT_TRUE(hooks.sent.empty());
  EXPECT_TRUE(notices.Notices.empty());
  EXPECT_EQ(OwnTeamMemberCount(), 0);
  qe_Mans = keptMans;
  qe_MsgSender = nullptr;
}

// An invitation from a leader standing next to the own man on an open tile map.
class TeamInviteTest : public ::testing::Test {
 protected:
  TeamInviteTest() {
    kept_ = {qe_Mans, qe_MapCtrl, qe_SceneState, qe_GroupManager, qe_DornDraw};
    qe_Mans = &men;
    qe_MapCtrl = &map;
    qe_SceneState = &scene;
    qe_GroupManager = &groups;
    ground.SetSize(100, 100);
    qe_DornDraw = &ground;
    qe_MsgSender = &sender;
    men.MyRole = Add(1);
    Add(9)->SetName("Wu");
    groups.AddGroup(9, "Tigers");
  }
  ~TeamInviteTest() override {
    std::tie(qe_Mans, qe_MapCtrl, qe_SceneState, qe_GroupManager, qe_DornDraw) = kept_;
    qe_MsgSender = nullptr;
    RegisterWindow(TCommandWindow::StudyWugon, TWindowOpener(nullptr), nullptr);
  }
  Tqe_Man* Add(int32_t id) {
    Tqe_Man* m = men.GetMan(men.AddMan(id));
    m->NowMap = 3;
    m->PlaceAt(40 * 16 + 8, 40 * 16 + 8, 4);
    return m;
  }
  testkit::UiTestEnv env{true};
  testkit::FakeSendHooks hooks;
  testkit::NoticeCapture notices;
  Tqe_MsgSender sender;
  Tqe_ManManager men;
  Tqe_MapCtrl map;
  Tqe_SceneState scene;
  Tqe_GroupManager groups;
  TDorn_Draw ground;
  std::tuple<Tqe_ManManager*, Tqe_MapCtrl*, Tqe_SceneState*, Tqe_GroupManager*, TDorn_Draw*> kept_;
};

TEST_F(TeamInviteTest, AnInvitationIsAskedAndAnsweredForItsLeaderUnlessAWindowBlocksIt) {
  HandleTeamInvite(plat::ByteWriter().I32(9).Str());
  ASSERT_TRUE(static_cast<bool>(qe_OKCancelForm->IntHandler));
  EXPECT_GE(qe_OKCancelForm->Left, 150);
  EXPECT_LT(qe_OKCancelForm->Left, 500);
  qe_OKCancelForm->IntHandler(true, 0);
  EXPECT_EQ(hooks.SentHex(), "2D 01 09 00 00 00 | ");
  hooks.sent.clear();
  // With the martial-art study window open: only the notice, no answer.
  RegisterWindow(TCommandWindow::StudyWugon, TWindowOpener(nullptr), [] { return true; });
  HandleTeamInvite(plat::ByteWriter().I32(9).Str());
  ASSERT_FALSE(notices.Notices.empty());
  EXPECT_EQ(notices.Notices.back().Text, "Wu邀你加入队伍失败");
  EXPECT_TRUE(hooks.sent.empty());
}

// Family 47's world lists, with a fresh player list and sect list.
class TitleListsTest : public ::testing::Test {
 protected:
  TitleListsTest() : keptPlayers_(qe_PlayerManager), keptSects_(qe_FactionManager) {
    qe_PlayerManager = &players;
    qe_FactionManager = &sects;
  }
  ~TitleListsTest() override {
    qe_PlayerManager = keptPlayers_;
    qe_FactionManager = keptSects_;
  }
  static std::string Ids(uint8_t sub, std::initializer_list<int32_t> ids) {
    plat::ByteWriter w;
    w.U8(sub);
    for (int32_t id : ids) w.I32(id);
    return w.Str();
  }
  Tqe_PlayerManager players;
  Tqe_FactionManager sects;
  Tqe_PlayerManager* keptPlayers_;
  Tqe_FactionManager* keptSects_;
};

TEST_F(TitleListsTest, HolderSlotsKeepWhatTheBodyLacksAndAFirstZeroBecomesOne) {
  players.TitleHolderIds = {7, 8, 9};
  HandleTeamAndTitles(Ids(4, {0}));
  EXPECT_EQ(players.TitleHolderIds, (std::array<int32_t, 3>{1, 8, 9}));
  HandleTeamAndTitles(Ids(9, {5, 6, 7, 8}) + "\x01");  // a fourth id and a stray byte are not read
  EXPECT_EQ(players.RankedPlayerIds, (std::array<int32_t, 3>{5, 6, 7}));
  HandleTeamAndTitles(Ids(10, {11, 12}));
  EXPECT_EQ(players.CompanionFormIds, (std::array<int32_t, 4>{11, 12, 0, 0}));
  HandleTeamAndTitles(Ids(11, {3, 4}) + "\x09");
  EXPECT_EQ(players.SecondLightIds, (std::vector<int32_t>{3, 4}));
  HandleTeamAndTitles(Ids(11, {}) + "\x09");
  EXPECT_TRUE(players.SecondLightIds.empty()) << "no whole id empties the list";
  HandleTeamAndTitles(std::string("\x03\x2A\x01", 3));
  EXPECT_EQ(players.TopOrgId, 0x012A);
}

TEST_F(TitleListsTest, TheSpecialFigureSavesTheFirstHoldersLookOnce) {
  Tqe_Player* chief = players.Ensure(7);
  chief->bodyLook = 0x83;
  players.TitleHolderIds[0] = 7;
  HandleTeamAndTitles(std::string("\x08\x01", 2));
  chief->bodyLook = 131;  // the figure the world draws for him meanwhile
  HandleTeamAndTitles(std::string("\x08\x01", 2));
  EXPECT_EQ(players.SpecialFigureId, 7);
  EXPECT_EQ(players.SpecialFigureSavedLook, 0x83) << "the second state 1 keeps the first saved look";
  HandleTeamAndTitles(std::string("\x08\x00", 2));
  EXPECT_EQ(chief->bodyLook, 0x83);
  EXPECT_EQ(players.SpecialFigureId, 0);
  EXPECT_TRUE(testkit::ShortBody([] { HandleTeamAndTitles(std::string("\x08", 1)); }));  // no state byte: dropped
  HandleTeamAndTitles(std::string("\x08\x05", 2));
  EXPECT_EQ(players.SpecialFigureId, 0);
}

TEST_F(TitleListsTest, SectValuesFillTheirRowsUntilAnUnlistedCodeOrTheSelfCreatedHolder) {
  // 10: two values; 25: nine values (the last two skipped); 200: the holder, which ends the list.
  plat::ByteWriter w;
  w.U8(5).U8(4).U8(10).U8(2).I32(100).I32(101).U8(25).U8(9);
  for (int v = 1; v <= 9; ++v) w.I32(v);
  w.U8(200).U8(1).I32(4242).U8(11).U8(1).I32(55);
  HandleTeamAndTitles(w.Str());
  EXPECT_EQ(sects.sectValues[7][0], 100);  // row of sect 10
  EXPECT_EQ(sects.sectValues[7][1], 101);
  EXPECT_EQ(sects.sectValues[0], (std::array<int32_t, 7>{1, 2, 3, 4, 5, 6, 7}));  // row of sect 25
  EXPECT_EQ(players.SelfCreatedFirstId, 4242);
  EXPECT_EQ(sects.sectValues[8][0], 0) << "nothing is read after the holder";
  // An unlisted code ends the list; a cut entry is dropped with a warning.
  HandleTeamAndTitles(plat::ByteWriter().U8(5).U8(2).U8(99).U8(1).I32(1).U8(11).U8(1).I32(9).Str());
  EXPECT_EQ(sects.sectValues[8][0], 0);
  HandleTeamAndTitles(plat::ByteWriter().U8(5).U8(1).U8(11).U8(2).I32(9).Str());
  EXPECT_EQ(sects.sectValues[8][0], 9) << "the whole values before the cut are kept";
}

TEST_F(TitleListsTest, SwitchValuesOtherThanOnAndOffChangeNothing) {
  HandleTeamAndTitles(std::string("\x06\x01", 2));
  HandleTeamAndTitles(std::string("\x06\x07", 2));
  EXPECT_EQ(sects.listedFlag, 1);
  HandleTeamAndTitles(std::string("\x07\x01\x0F\x00", 4));
  HandleTeamAndTitles(std::string("\x07\x03\x0F\x00", 4));
  uint16_t sect = 0;
  EXPECT_TRUE(sects.ListedEntry(4, sect));
  EXPECT_EQ(sect, 15);
}

}  // namespace
