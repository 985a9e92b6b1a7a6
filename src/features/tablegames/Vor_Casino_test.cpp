// The board-game lobby as the server and the player drive it: table lists, the settings chain of opening
// a table, joining, starting, leaving and closing.
#include "features/tablegames/Vor_Casino.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/tablegames/qe_boardgames.h"
#include "stage/qe_scene_hosting.h"
#include "testsupport/notice_capture.h"
#include "testsupport/npc_world_fixture.h"
#include "testsupport/short_body.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "world/qe_players.h"

namespace {

std::string LobbyBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b & 0xFF);
  return s;
}
std::string LobbyLong(int32_t v) { return LobbyBytes({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF}); }

class LobbyTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    SetNoticeSink(&notices);  // in front of the world's sink
    qe_PlayerManager = &players;
    for (auto [id, name] : std::vector<std::pair<int32_t, const char*>>{{1000, "me"}, {1001, "rival"}, {1002, "third"}}) {
      players.Ensure(id)->name = name;
    }
    InstallBoardGames(true);
  }
  void TearDown() override {
    InstallBoardGames(false);
    qe_PlayerManager = nullptr;
    NpcWorldTest::TearDown();
  }
  TVor_Casino& OpenLobby(int type) {
    PendingLobbyGame() = static_cast<uint8_t>(type);
    HandleBoardGameMessage(std::string(1, 32));
    return *qe_VorCasino;
  }
  // A short body ends its handler with the range error, which the dispatcher writes as a warning line.
  void Server(int subCode, const std::string& rest) {
    if (testkit::ShortBody([&] { HandleBoardGameMessage(std::string(1, static_cast<char>(subCode)) + rest); })) ++shortBodies;
  }
  int shortBodies = 0;
  std::vector<std::string> Sent98() const { return Sent(0x98); }

  Tqe_PlayerManager players;
  testkit::NoticeCapture notices;
};

TEST_F(LobbyTest, GoEntryFillsItsTableAndPadsTheStake) {
  TVor_Casino& lobby = OpenLobby(1);
  EXPECT_EQ(lobby.TableCount, 16);
  lobby.LoadTableList(LobbyBytes({3, 2, 10, 1, 0x88, 0x13, 0, 0, 2, 'h', 'i'}) + LobbyLong(1001) + LobbyLong(0));
  const TLobbyTable& t = lobby.Tables[3];
  EXPECT_EQ(t.Status, 2);
  EXPECT_EQ(t.MoveTime, 10);
  EXPECT_EQ(t.ChipsKind, 1);
  EXPECT_EQ(t.Message, "5000" + std::string(18, ' ') + "hi");
  EXPECT_EQ(t.HostName, "rival");
  EXPECT_EQ(lobby.Slots[3].Names[0], "rival");
}

TEST_F(LobbyTest, MalformedListsKeepWhatWasReadAndIgnoreForeignTables) {
  TVor_Casino& lobby = OpenLobby(4);
  lobby.Tables[5].HostName = "old host";
  const std::string good = LobbyBytes({2, 2, 30, 1}) + LobbyLong(100) + LobbyBytes({0}) + LobbyLong(1002) + LobbyLong(0);
  const std::string reused = LobbyBytes({5, 2, 30, 1}) + LobbyLong(100) + LobbyBytes({0}) + LobbyLong(4444) + LobbyLong(0);
  const std::string zero = LobbyBytes({0, 2, 30, 1}) + LobbyLong(100) + LobbyBytes({0}) + LobbyLong(1001) + LobbyLong(0);
  const std::string past = LobbyBytes({17, 2, 30, 1}) + LobbyLong(100) + LobbyBytes({0}) + LobbyLong(1001) + LobbyLong(0);
  const std::string skip = LobbyBytes({97, 9, 9, 9});
  const std::string shortEntry = LobbyBytes({6, 2, 30, 1, 0});
  lobby.LoadTableList(skip + good + zero + past + reused + shortEntry);
  EXPECT_EQ(lobby.Tables[2].SeatIds[0], 1002);
  EXPECT_EQ(lobby.Tables[2].Message, "100" + std::string(19, ' '));
  EXPECT_EQ(lobby.Tables[0].Status, 0);
  EXPECT_EQ(lobby.Tables[5].HostName, "");  // its new host is not listed online
  EXPECT_EQ(lobby.Tables[5].SeatIds[0], 4444);
  EXPECT_EQ(lobby.Tables[6].Status, 0);
  for (int n = 17; n <= 96; ++n) EXPECT_EQ(lobby.Tables[n].Status, 0) << n;
}

TEST_F(LobbyTest, PrivateChessTileTableSendsItsSettingsThenTheOpenRequest) {
  TVor_Casino& lobby = OpenLobby(5);
  lobby.SelectedTable = 7;
  TVor_CasinoMenu::Open(2)->ChooseRow(2);
  ASSERT_EQ(qe_VorCasinoMenu->MenuKind, 3);
  qe_VorCasinoMenu->ConfirmText("abcdefgh");
  ASSERT_EQ(qe_VorCasinoMenu->MenuKind, 4);
  qe_VorCasinoMenu->ConfirmText(" a \n\xA1\x40 b\t");  // a full-width space trims like a blank
  ASSERT_EQ(qe_VorCasinoMenu->MenuKind, 9);
  qe_VorCasinoMenu->ChooseRow(1);
  ASSERT_EQ(qe_VorCasinoMenu->MenuKind, 11);
  qe_VorCasinoMenu->ChooseRow(2);
  ASSERT_EQ(qe_VorCasinoMenu->MenuKind, 10);
  qe_VorCasinoMenu->ConfirmText("7");
  EXPECT_EQ(qe_VorCasinoMenu, nullptr);
  const std::vector<std::string> expected = {
      LobbyBytes({0x98, 0xB6, 7, 2, 1}), LobbyBytes({0x98, 0xC1, 5, 7, 1, 2, 0, 0, 0}),
      LobbyBytes({0x98, 0x19, 5, 7}) + "abcdef" + LobbyBytes({7}) + "ab"};
  EXPECT_EQ(Sent98(), expected);
  EXPECT_EQ(lobby.OwnSettings, 1);
  EXPECT_EQ(lobby.FreeToChoose, 0);
  // The opening fails; a click on the free table 8 asks first and then sends only the open request with the
  // same settings.
  Server(35, LobbyBytes({0}));
  EXPECT_EQ(notices.Notices.back().Text, "开桌失败");
  Tqe_OKCancelForm ask;
  qe_OKCancelForm = &ask;
  sendHooks.sent.clear();
  lobby.MouseDown(0, lobby.Left + 420, lobby.Top + 240);
  EXPECT_EQ(ask.Prompt, "确定要开第8桌？");
  EXPECT_TRUE(Sent98().empty());
  ask.Confirm();
  qe_OKCancelForm = nullptr;
  EXPECT_EQ(Sent98(), std::vector<std::string>{LobbyBytes({0x98, 0x19, 5, 8}) + "abcdef" + LobbyBytes({7}) + "ab"});
}

TEST_F(LobbyTest, PublicGoTableSendsBlanksAndEmptyMemoGivesTheDefaultMessage) {
  TVor_Casino& lobby = OpenLobby(1);
  lobby.SelectedTable = 2;
  TVor_CasinoMenu::Open(2)->ChooseRow(1);
  ASSERT_EQ(qe_VorCasinoMenu->MenuKind, 4);
  qe_VorCasinoMenu->ConfirmText("  \n ");
  EXPECT_EQ(lobby.HostMessage, "桌长无讯息留言");
  qe_VorCasinoMenu->ChooseRow(2);
  EXPECT_EQ(notices.Notices.back().Text, "此功能尚未开放");
  qe_VorCasinoMenu->ChooseRow(1);
  ASSERT_EQ(qe_VorCasinoMenu->MenuKind, 13);
  qe_VorCasinoMenu->Editor->SetText("6000001");
  qe_VorCasinoMenu->Confirm();
  EXPECT_EQ(qe_VorCasinoMenu->MenuKind, 13);
  EXPECT_EQ(qe_VorCasinoMenu->Editor->RawText, "");
  qe_VorCasinoMenu->ConfirmText("6000000");
  ASSERT_EQ(qe_VorCasinoMenu->MenuKind, 5);
  for (const char* refused : {"16", "0", "x1"}) {
    qe_VorCasinoMenu->Editor->SetText(refused);
    qe_VorCasinoMenu->Confirm();
    ASSERT_NE(qe_VorCasinoMenu, nullptr) << refused;
    EXPECT_EQ(qe_VorCasinoMenu->Editor->RawText, "") << refused;
  }
  qe_VorCasinoMenu->ConfirmText("15");
  const std::vector<std::string> sent = Sent98();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], LobbyBytes({0x98, 0xC1, 1, 2, 1}) + LobbyLong(6000000));
  EXPECT_EQ(sent[1], LobbyBytes({0x98, 0x19, 1, 2}) + "      " + LobbyBytes({15}) + "桌长无讯息留言");
}

TEST_F(LobbyTest, RefusalOpensNothingAndOwnAcceptanceOpensTheChoiceOnlyWithALobby) {
  Server(33, LobbyBytes({0, 0}) + LobbyLong(1000) + LobbyBytes({1}));
  EXPECT_EQ(qe_VorCasinoMenu, nullptr);
  TVor_Casino& lobby = OpenLobby(1);
  lobby.FreeToChoose = 0;
  Server(33, LobbyBytes({0, 0}) + LobbyLong(1000) + LobbyBytes({0}));
  EXPECT_EQ(notices.Notices.back().Text, "此桌已经有人开局");
  EXPECT_EQ(lobby.FreeToChoose, 1);
  Server(33, LobbyBytes({0, 0}) + LobbyLong(1001) + LobbyBytes({1}));
  EXPECT_EQ(qe_VorCasinoMenu, nullptr);
  Server(33, LobbyBytes({0, 0}) + LobbyLong(1000) + LobbyBytes({1}));
  ASSERT_NE(qe_VorCasinoMenu, nullptr);
  EXPECT_EQ(qe_VorCasinoMenu->MenuKind, 2);
  Server(33, LobbyBytes({0, 0, 1}));  // short: dropped
  EXPECT_EQ(shortBodies, 1);
}

TEST_F(LobbyTest, StartOfThePendingTableWritesTheContextAndEntersGo) {
  TVor_Casino& lobby = OpenLobby(1);
  Server(35, LobbyBytes({1, 1, 4, 2, 10, 1}) + LobbyLong(500) + LobbyBytes({0}) + LobbyLong(1000));
  EXPECT_EQ(lobby.PendingTable, 4);
  EXPECT_EQ(lobby.SelectedTable, 4);
  Server(37, LobbyBytes({1, 4}) + LobbyLong(1001));
  EXPECT_EQ(lobby.StartPossible, 1);
  lobby.StartClick();
  EXPECT_EQ(Sent98().back(), LobbyBytes({0x98, 27, 1, 4}));
  Server(39, LobbyBytes({1, 5}));  // not the pending table
  EXPECT_NE(qe_VorCasino, nullptr);
  Server(39, LobbyBytes({1, 4}));
  EXPECT_EQ(qe_VorCasino, nullptr);
  EXPECT_EQ(qe_SceneHosting.TableNumber, 4);
  EXPECT_EQ(qe_SceneHosting.TableSeats, (std::vector<int32_t>{1000, 1001}));
  EXPECT_EQ(qe_SceneHosting.MoveSeconds, 10);
  EXPECT_EQ(qe_SceneHosting.TableChipsKind, 1);
  EXPECT_EQ(scene.SceneKind, Tqe_SceneState::kMiniGame);
  EXPECT_EQ(scene.SceneMode, 36);
}

TEST_F(LobbyTest, OpponentLeavingEndsGoButNotTheCardGame) {
  for (int mode : {36, 56}) {
    scene.SceneKind = 0;
    qe_SceneHosting.TableSeats = {1000, 1001};
    scene.EnterMiniGame(mode);
    notices.Notices.clear();
    Server(38, LobbyBytes({1, 4}) + LobbyLong(1001));
    if (mode == 36) {
      EXPECT_NE(scene.SceneKind, Tqe_SceneState::kMiniGame);
      ASSERT_FALSE(notices.Notices.empty());
      EXPECT_EQ(notices.Notices.back().Text, "对方已离开此局");
    } else {
      EXPECT_EQ(scene.SceneKind, Tqe_SceneState::kMiniGame);
      EXPECT_TRUE(notices.Notices.empty());
      scene.LeaveMiniGame();
    }
  }
}

TEST_F(LobbyTest, JoinLeaveAndClose) {
  TVor_Casino& lobby = OpenLobby(1);
  lobby.LoadTableList(LobbyBytes({3, 2, 10, 1, 0, 0, 0, 0, 0}) + LobbyLong(1001) + LobbyLong(0));
  lobby.MouseDown(0, lobby.Left + 44 + 117 * 2 + 5, lobby.Top + 60);  // table 3, top row
  EXPECT_EQ(lobby.SelectedTable, 3);
  EXPECT_EQ(lobby.JoinPossible, 1);
  lobby.JoinClick();
  EXPECT_EQ(Sent98().back(), LobbyBytes({0x98, 26, 1, 3}));
  EXPECT_EQ(lobby.PendingTable, 3);
  Server(36, LobbyBytes({1}));
  Server(37, LobbyBytes({1, 3}) + LobbyLong(1000));
  EXPECT_EQ(lobby.Tables[3].SeatIds[1], 1000);
  EXPECT_EQ(lobby.StartPossible, 0);  // not the host
  Server(41, LobbyBytes({1}) + LobbyLong(1001) + LobbyLong(1001) + LobbyLong(1000) + LobbyLong(9999) + LobbyLong(1002));
  EXPECT_EQ(lobby.Players, (std::vector<std::string>{"rival", "third"}));
  Server(42, LobbyBytes({1}) + LobbyLong(1002) + LobbyBytes({0}));
  EXPECT_EQ(lobby.Players, (std::vector<std::string>{"rival"}));
  // Cut bodies change nothing: a player list whose last id is cut adds none of its ids, a leaving player
  // without the rejoin byte stays, a seat taken without the whole id stays free.
  const std::string cut[][2] = {{"41", LobbyBytes({1}) + LobbyLong(1002) + LobbyBytes({0xEA, 0x03})},
                                {"42", LobbyBytes({1}) + LobbyLong(1001)},
                                {"37", LobbyBytes({1, 3, 0xE8})}};
  for (const auto& c : cut) Server(std::stoi(c[0]), c[1]);
  EXPECT_EQ(shortBodies, 3);
  EXPECT_EQ(lobby.Players, (std::vector<std::string>{"rival"}));
  EXPECT_EQ(lobby.Tables[3].SeatIds[2], 0);
  lobby.LeaveClick();
  EXPECT_EQ(Sent98().back(), LobbyBytes({0x98, 24, 1, 3}));
  EXPECT_EQ(lobby.Tables[3].SeatIds[1], 0);
  EXPECT_EQ(lobby.FreeToChoose, 1);
  lobby.Password = "secret";
  lobby.Close();
  EXPECT_EQ(Sent98().back(), LobbyBytes({0x98, 22, 1, 0}));
  EXPECT_EQ(qe_VorCasino, nullptr);
}

TEST_F(LobbyTest, GameListRowsChooseTheTypeAndTheCardShowsTheMoveTimeUnit) {
  cursor.PutAsideMode = 2;
  TVor_CasinoMenu::Open(1)->ChooseRow(3);
  EXPECT_EQ(Sent98().back(), LobbyBytes({0x98, 22, 4, 1}));
  EXPECT_EQ(PendingLobbyGame(), 4);
  EXPECT_EQ(cursor.PutAsideMode, 2);  // a choice keeps the cursor put aside for the lobby
  TVor_CasinoMenu::Open(1)->Close();
  EXPECT_EQ(cursor.PutAsideMode, 0);
  TVor_Casino& lobby = OpenLobby(4);
  EXPECT_EQ(lobby.GameType, 4);
  EXPECT_EQ(PendingLobbyGame(), 0);
  EXPECT_EQ(LobbyGameInfo(3).Tables / 8, 5);
  EXPECT_EQ(TVor_Casino::SlotOf(8), 8);
  EXPECT_EQ(TVor_Casino::SlotOf(9), 1);
  lobby.PageDown();
  lobby.PageDown();
  EXPECT_EQ(lobby.Page, 2);
  EXPECT_EQ(Sent98().back(), LobbyBytes({0x98, 22, 4, 2}));
}

}  // namespace
