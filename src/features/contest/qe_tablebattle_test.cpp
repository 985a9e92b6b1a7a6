// The cross server's table battles as the activity message (kind 50) and the player drive them: the table
// list, the own table's party window, the rankings and the server switch.
#include "features/contest/qe_tablebattle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/contest/TSov_WCGForm.h"
#include "features/contest/TSov_WCGHistoryForm.h"
#include "features/contest/TSov_WCGSelParty.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_contest.h"
#include "martial/qe_martialrecords.h"
#include "net/qe_comm.h"
#include "net/qe_netcommon.h"
#include "platform/bytes.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_scroll.h"
#include "world/qe_man.h"

namespace tablebattle_test {

std::string Bytes(std::initializer_list<uint8_t> b) { return std::string(b.begin(), b.end()); }

// A listed table (sub-code 57 entry).
std::string ListEntry(uint32_t owner, const std::string& server, const std::string& name, uint8_t count, uint8_t limit) {
  return plat::ByteWriter().U32(owner).ShortString(server, 15).ShortString(name, 16).U8(count).U8(limit).Take();
}

std::string RankEntry(uint32_t present, const std::string& server, int32_t rank, const std::string& name, int32_t wins) {
  plat::ByteWriter w;
  TableBattleRankRecord{present, server, rank, name, wins, 3}.Write(w);
  return w.Take();
}

class TableBattleTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    ResetTableBattles();
    for (uint8_t s = 47; s <= 69; ++s) SetActivityRow(s, nullptr);
    RegisterTableBattleRows();
    InstallTableBattleServices(true);
    men.MyRole->SetName("Hero");
    qe_Commute->NormalList.clear();
  }
  void TearDown() override {
    FreeTableBattleWindows();
    InstallTableBattleServices(false);
    CrossServerSwitchHook = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Act(uint8_t sub, const std::string& rest = {}) {
    ASSERT_TRUE(HandleActivityMessage(std::string(1, static_cast<char>(sub)) + rest));
  }
  std::vector<std::string> Queued() const {
    return std::vector<std::string>(qe_Commute->NormalList.begin(), qe_Commute->NormalList.end());
  }
  std::string LastNotice() const { return notices.empty() ? std::string() : notices.back().first; }
  // The own man (1001) at a table owned by `owner`, with the seats given as (id, camp, confirmed).
  void SitAt(uint32_t owner, const std::vector<TableBattleSeat>& seats, uint8_t state = 0) {
    Act(57, Bytes({1, 0}) + ListEntry(owner, "Srv", "T", 1, 16));
    TableBattleRecord r;
    r.OwnerId = owner;
    r.State = state;
    r.Limit = 16;
    for (size_t k = 0; k < seats.size(); ++k) r.Seats[k + 1] = seats[k];
    plat::ByteWriter w;
    r.Write(w);
    Act(47, w.Take());
    qe_Commute->NormalList.clear();
  }

  testkit::UiTestEnv env;
  testkit::TTestSession session;
};

TEST_F(TableBattleTest, TheOwnRecordOfAnUnlistedTableOpensNothing) {
  plat::ByteWriter w;
  TableBattleRecord r;
  r.OwnerId = 77;
  r.Write(w);
  Act(47, w.Take());
  EXPECT_EQ(qe_WCGSelParty, nullptr);
  EXPECT_EQ(TableBattles().TableIndex, 0);
  // A short record is dropped too: the range error ends it.
  EXPECT_THROW(HandleActivityMessage(std::string(1, '\x2F') + std::string(20, '\1')), TNetRangeError);
  EXPECT_EQ(qe_WCGSelParty, nullptr);
}

TEST_F(TableBattleTest, ListingJoiningAndTheLocalRefusals) {
  OpenTableList();
  ASSERT_NE(qe_WCGForm, nullptr);
  qe_WCGForm->JoinClick();
  EXPECT_EQ(LastNotice(), "请创立新游戏...");
  men.GetMan(men.AddMan(2002))->SetName("Owner");
  Act(57, Bytes({3, 0}) + ListEntry(2002, "Alpha(1)", "A", 16, 16) + ListEntry(3003, "LongServerName1", "B", 2, 16) +
              ListEntry(2002, "Alpha(1)", "A", 16, 16));
  ASSERT_EQ(qe_WCGForm->TableCount, 3);  // listed twice: no check for a table already there
  EXPECT_EQ(qe_WCGForm->ServerTexts[0], "Alpha");
  EXPECT_EQ(qe_WCGForm->PlayerNames[0], "Owner");
  EXPECT_EQ(qe_WCGForm->ServerTexts[1], "LongServe");
  EXPECT_EQ(qe_WCGForm->PlayerNames[1], "LongServerName1");  // the owner is not on the map
  qe_WCGForm->JoinClick();
  EXPECT_EQ(LastNotice(), "请选择欲加入的战役");
  const int L = qe_WCGForm->Left, T = qe_WCGForm->Top;
  qe_WCGForm->MouseDown(0, L + 50, T + 80);
  qe_WCGForm->JoinClick();
  EXPECT_EQ(LastNotice(), "此战役上限人数已满");
  qe_WCGForm->MouseDown(0, L + 50, T + 98);  // between two rows: no selection
  EXPECT_EQ(qe_WCGForm->SelectedIndex, -1);
  qe_WCGForm->MouseDown(0, L + 50, T + 101);
  qe_WCGForm->JoinClick();
  EXPECT_EQ(Queued(), std::vector<std::string>{"1!" + Bytes({0xBB, 0x0B, 0, 0})});
  qe_WCGForm->JoinClick();
  EXPECT_EQ(LastNotice(), "请选择欲加入的战役");
  // A closed table leaves the list when it is rebuilt.
  Act(55, plat::ByteWriter().U32(3003).Take());
  qe_WCGForm->RebuildList();
  EXPECT_EQ(qe_WCGForm->TableCount, 2);
}

TEST_F(TableBattleTest, TheListScrollsWithinItsTables) {
  OpenTableList();
  std::string entries;
  for (uint32_t i = 1; i <= 20; ++i) entries += ListEntry(5000 + i, "S", "N", 1, 16);
  Act(57, Bytes({20, 0}) + entries);
  for (int i = 0; i < 10; ++i) qe_WCGForm->ScrollDown();
  EXPECT_EQ(qe_WCGForm->ScrollOffset, 6);
  EXPECT_EQ(qe_WCGForm->Thumb->Top, 345);
  EXPECT_EQ(qe_WCGForm->RowsShown, 14);
  // The list shrinks to 15 tables: the offset follows so that every shown row is a table.
  for (uint32_t i = 1; i <= 5; ++i) Act(55, plat::ByteWriter().U32(5000 + i).Take());
  qe_WCGForm->RebuildList();
  EXPECT_EQ(qe_WCGForm->ScrollOffset, 1);
  EXPECT_EQ(qe_WCGForm->ScrollOffset + qe_WCGForm->RowsShown, 15);
}

TEST_F(TableBattleTest, CreatingATableAsksForAFilteredNameAndConfirmation) {
  OpenTableList();
  qe_WCGForm->GameNameEntered(true, std::string(17, 'x'));
  EXPECT_TRUE(qe_WCGForm->Visible);  // too long: dropped without a dialog
  qe_WCGForm->GameNameEntered(true, "Duel");
  EXPECT_FALSE(qe_WCGForm->Visible);
  ASSERT_NE(qe_OKCancelForm, nullptr);
  qe_OKCancelForm->Confirm();
  EXPECT_TRUE(qe_WCGForm->Visible);
  EXPECT_EQ(Queued(), std::vector<std::string>{"1'Duel"});
  // The server's answer: the owner's table is stored with seat 1 his.
  Act(54, plat::ByteWriter().U32(1001).U8(1).Take() + "Duel");
  const int index = FindTableOfOwner(1001);
  ASSERT_NE(index, 0);
  EXPECT_EQ(TableBattles().Tables[static_cast<size_t>(index)].Seats[1].Id, 1001u);
  EXPECT_EQ(TableBattles().Tables[static_cast<size_t>(index)].Limit, 16);
  Act(54, plat::ByteWriter().U32(9999).U8(1).Take() + "X");  // an owner not on the map: nothing stored
  EXPECT_EQ(FindTableOfOwner(9999), 0);
  Act(54, plat::ByteWriter().U32(1001).U8(2).Take());
  EXPECT_EQ(LastNotice(), "创立游戏失败...");
}

TEST_F(TableBattleTest, ThePartyWindowOpensAndFollowsTheSeats) {
  OpenTableList();
  SitAt(1001, {{1001, 1, 0, 0}});
  ASSERT_NE(qe_WCGSelParty, nullptr);
  EXPECT_FALSE(qe_WCGForm->Visible);
  EXPECT_EQ(qe_WCGSelParty->OwnerFlag, 1);
  EXPECT_EQ(qe_WCGSelParty->Slots[1].Name, "Hero");
  Tqe_Man* guest = men.GetMan(men.AddMan(2002));
  guest->SetName("Guest");
  guest->HomeTag = "FarAwayServer";
  Act(56, Bytes({1, 0}) + plat::ByteWriter().U32(2002).U32(7).U32(2).U32(40).U16(12).ShortString("FarAwayServer", 15).Take());
  Act(48, plat::ByteWriter().U32(2002).U8(5).Take());
  EXPECT_EQ(LastNotice(), "Guest加入了此桌");
  EXPECT_EQ(qe_WCGSelParty->Slots[5].Wins, 7);
  EXPECT_EQ(qe_WCGSelParty->Slots[5].ServerName, "FarAw");
  EXPECT_EQ(guest->HomeServer, 12);
  // The owner expels him: seat 5 (open) is freed and closed.
  Act(52, plat::ByteWriter().U32(2002).U8(5).Take());
  EXPECT_EQ(LastNotice(), "Guest已被逐出此桌");
  EXPECT_TRUE(qe_WCGSelParty->Slots[5].Name.empty());
  EXPECT_EQ(Queued(), std::vector<std::string>{Bytes({0x31, 0x24, 0x02, 0x05})});
  // Seats outside 1..16 change nothing.
  Act(51, Bytes({17, 2}));
  Act(51, Bytes({5, 2}));
  EXPECT_EQ(qe_WCGSelParty->SeatClosed[5], 1);
  // The own man leaves: the party window closes and the list is back.
  Act(49, plat::ByteWriter().U32(1001).U8(1).Take());
  EXPECT_EQ(qe_WCGSelParty, nullptr);
  EXPECT_TRUE(qe_WCGForm->Visible);
  EXPECT_EQ(TableBattles().TableIndex, 0);
}

TEST_F(TableBattleTest, PartyClicksSendTheirRequests) {
  men.GetMan(men.AddMan(2002))->SetName("Guest");
  SitAt(2002, {{2002, 1, 1, 0}, {1001, 1, 0, 0}}, 12);
  ASSERT_NE(qe_WCGSelParty, nullptr);
  TSov_WCGSelParty& p = *qe_WCGSelParty;
  EXPECT_EQ(p.OwnerFlag, 0);
  const int L = p.Left, T = p.Top;
  p.MouseDown(0, L + 220, T + 60 + 40 + 5);  // own seat 2's camp marker (camp 1)
  p.MouseDown(0, L + 220, T + 60 + 5);       // the owner's marker: not ours, not the owner
  p.MouseDown(0, L + 30, T + 58 + 40 + 5);   // own check box, not confirmed
  p.MapSizeClick();                          // not the owner: nothing
  p.LeaveClick();
  EXPECT_EQ(Queued(), (std::vector<std::string>{Bytes({0x31, 0x23, 2, 2}), Bytes({0x31, 0x2C, 2}), Bytes({0x31, 0x22, 2})}));
}

TEST_F(TableBattleTest, TheOwnerStartsOnlyWithBothCampsConfirmed) {
  SitAt(1001, {{1001, 1, 1, 0}, {2002, 1, 1, 0}}, 12);
  TSov_WCGSelParty& p = *qe_WCGSelParty;
  p.StartClick();
  EXPECT_EQ(LastNotice(), "《阵营二》尚未有玩家加入..");
  p.MapSizeClick();
  const int L = p.Left, T = p.Top;
  p.MouseDown(0, L + 150, T + 410);          // the state text: 12 -> 2
  p.MouseDown(0, L + 220, T + 60 + 5);       // seat 1's marker: the owner rules skip seat 1
  p.MouseDown(0, L + 220, T + 60 + 40 + 5);  // seat 2 occupied and open: expel
  p.MouseDown(0, L + 220, T + 60 + 80 + 5);  // seat 3 empty and open: close
  Act(51, Bytes({3, 2}));
  p.MouseDown(0, L + 220, T + 60 + 80 + 5);  // seat 3 closed: open
  EXPECT_EQ(Queued(), (std::vector<std::string>{Bytes({0x31, 0x26, 0x0A}), Bytes({0x31, 0x26, 0x02}),
                                               Bytes({0x31, 0x23, 0x02, 0x01}), Bytes({0x31, 0x25, 0xD2, 0x07, 0, 0, 2}),
                                               Bytes({0x31, 0x24, 2, 3}), Bytes({0x31, 0x24, 1, 3})}));
  qe_Commute->NormalList.clear();
  Act(50, plat::ByteWriter().U32(0).U8(2).U8(2).Take());
  Act(61, plat::ByteWriter().U32(0).U8(2).Take());
  p.StartClick();
  EXPECT_EQ(LastNotice(), "尚有人未确认,无法开启战役");
  Act(60, plat::ByteWriter().U32(0).U8(2).Take());
  p.StartClick();
  p.LeaveClick();
  EXPECT_EQ(Queued(), (std::vector<std::string>{Bytes({0x31, 0x29}), Bytes({0x31, 0x28})}));
  EXPECT_EQ(TableMapSizeText(12), "地图:小");
  EXPECT_EQ(TableMapSizeText(5), "");
}

TEST_F(TableBattleTest, RankingsShowTheBoardOrTheSearchPage) {
  std::string body150, body250;
  for (int i = 1; i <= 250; ++i) {
    const std::string e = RankEntry(1, "Loopback", 500 - i, "P" + std::to_string(i), i);
    if (i <= 150) body150 += e;
    body250 += e;
  }
  Act(59, Bytes({150, 0}) + body150);
  ASSERT_NE(qe_WCGHistoryForm, nullptr);
  TSov_WCGHistoryForm& h = *qe_WCGHistoryForm;
  EXPECT_EQ(h.Mode, 0);
  ASSERT_EQ(h.Count, 100);
  EXPECT_EQ(h.Ranks.front(), 1);
  EXPECT_EQ(h.Ranks.back(), 100);
  EXPECT_EQ(h.Lines[0], "Loopb  P1");
  for (int i = 0; i < 200; ++i) h.ScrollDown();
  EXPECT_EQ(h.ScrollOffset, 86);
  // The record list keeps the records' own ranks; the offset follows the shorter page.
  Act(68, Bytes({2, 0}) + RankEntry(1, "Zed", 9, "Q", 4) + RankEntry(1, "Zed", 0, "R", 1));
  EXPECT_EQ(h.Mode, 2);
  EXPECT_EQ(h.Ranks, (std::vector<int32_t>{9, 0}));
  EXPECT_EQ(h.ScrollOffset, 0);
  EXPECT_EQ(h.RowsShown, 2);
  Act(59, Bytes({250, 0}) + body250);
  EXPECT_EQ(h.Mode, 1);
  EXPECT_EQ(h.VisibleRows, 8);
  // The search: a server first, then a name that matches byte for byte on that server.
  h.SearchClick();
  EXPECT_EQ(LastNotice(), "请选择伺服器");
  h.ServerList = {"Other", "Loopb"};
  h.Count = 2;
  h.RowsShown = 2;
  h.MouseDown(0, h.Left + 250, h.Top + 80 + 21 + 3);
  EXPECT_EQ(h.SelectedServer, 1);
  h.SearchClick();
  EXPECT_EQ(LastNotice(), "请输入正确名称");
  h.NameEditor->SetText("P7");
  h.SearchClick();
  EXPECT_EQ(h.SearchResult, 6);
  EXPECT_EQ(h.SelectedServer, -1);
  EXPECT_TRUE(h.NameEditor->RawText.empty());
  h.SelectedServer = 0;
  h.NameEditor->SetText("P7");
  h.SearchClick();
  EXPECT_EQ(h.SearchResult, -1);
  // A list that ends inside a record is dropped whole (the part read was shown before).
  EXPECT_THROW(HandleActivityMessage(Bytes({59, 2, 0}) + RankEntry(1, "A", 1, "N", 1) + RankEntry(1, "A", 2, "O", 1).substr(0, 30)),
               TNetRangeError);
  EXPECT_EQ(h.Mode, 1);
  EXPECT_EQ(TableBattles().Ranks.size(), 250u);
  // A board after the search page comes back to the creation layout.
  Act(59, Bytes({3, 0}) + RankEntry(1, "A", 1, "X", 1) + RankEntry(0, "A", 1, "Y", 1) + RankEntry(1, "A", 1, "Z", 1));
  EXPECT_EQ(h.VisibleRows, 14);
  EXPECT_EQ(h.Count, 2);  // the absent record is skipped
  EXPECT_EQ(h.Ranks, (std::vector<int32_t>{1, 2}));
}

TEST_F(TableBattleTest, SectNamesAndArtsOfHomeServers) {
  std::string sects = std::string(9, '\0');
  sects = plat::ByteWriter().ShortString("Sect", 8).Take() + plat::ByteWriter().ShortString("Other", 8).Take();
  Act(63, plat::ByteWriter().U16(7).U16(0).Take() + sects + "xx");
  EXPECT_EQ(ServerSectName(7, 101), "Sect");
  EXPECT_EQ(ServerSectName(7, 102), "Other");
  Act(63, plat::ByteWriter().U16(201).U16(0).Take() + sects);
  EXPECT_EQ(ServerSectName(201, 101), "");
  std::string arts(24, '\0');
  arts[0] = static_cast<char>(10001 & 0xFF);
  arts[1] = static_cast<char>(10001 >> 8);
  std::string skipped(24, '\0');
  skipped[0] = static_cast<char>(9000 & 0xFF);
  skipped[1] = static_cast<char>(9000 >> 8);
  Act(64, plat::ByteWriter().U16(7).U16(0).Take() + skipped + arts);
  EXPECT_NE(qe_MartialRecords->SelfArtGroupTable.Find(7, 10001), nullptr);
  EXPECT_EQ(qe_MartialRecords->SelfArtGroupTable.FilledSlots(), 1u);
}

TEST_F(TableBattleTest, TheSwitchTakesOnlyADottedAddressAndNeverLogsTheToken) {
  std::vector<std::pair<uint32_t, std::string>> switches;
  CrossServerSwitchHook = [&](uint32_t v, const std::string& a) { switches.emplace_back(v, a); };
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  struct Case {
    std::string address;
    bool taken;
  };
  for (const Case& c : {Case{"127.0.0.1", true}, Case{"evil.example", false}, Case{"1.2.3.4.5", false},
                        Case{"", false}, Case{"255.255.255.2555", false}})
    Act(67, plat::ByteWriter().U32(987654321).Take() + c.address);
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0].first, 987654321u);
  EXPECT_EQ(switches[0].second, "127.0.0.1");
  EXPECT_EQ(TableBattles().ServerSwitching, 1);
  EXPECT_EQ(log.Text().find("987654321"), std::string::npos);
  Act(69);
  EXPECT_EQ(TableBattles().ServerSwitching, 0);
  Act(66);
  EXPECT_TRUE(OnCrossServer());
  EXPECT_FALSE(qe_Commute->UseAlternateServer);  // the socket in use stays
}

}  // namespace tablebattle_test

namespace tablebattle_test {

TEST_F(TableBattleTest, AManInViewKeepsTheHomeServerNameTheValuesGaveHim) {
  men.GetMan(men.AddMan(2003))->SetName("Far");
  Act(56, Bytes({2, 0}) + plat::ByteWriter().U32(2003).U32(1).U32(0).U32(9).U16(7).ShortString("RiverSide", 15).Take() +
              plat::ByteWriter().U32(4004).U32(1).U32(0).U32(9).U16(8).ShortString("Nowhere", 15).Take());
  EXPECT_EQ(HomeServerNameOf(2003), "RiverSide");
  EXPECT_EQ(HomeServerNameOf(4004), "") << "a man out of view keeps nothing";
  EXPECT_EQ(HomeServerNameOf(0), "");
  EXPECT_EQ(HomeServerNameOf(-5), "");
}

}  // namespace tablebattle_test
