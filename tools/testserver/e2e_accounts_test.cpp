// Every scripted account of the test server, typed by hand in the login window exactly as ACCOUNTS.md writes
// it: the login request carries the account as the client normalises it, and the server must still play that
// account's script. The frames the server sends right after the entry must be the ones its scenarios give the
// spelling there, and an account with its own script must get more than an account with none.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "testserver.h"

namespace {

// One account of each row of the account guide, ACCOUNTS.md (the login road's own families are covered by the
// login cases).
const char* const kReadmeAccounts[] = {
    "hero1",     "town1",     "npc1",      "fight",     "fightplay1", "fightesc1", "fightend1", "fightev1",
    "fightwar",  "fightsiege", "fightform", "martial",  "social1",    "trade1",    "stall1",    "safebox1",
    "lotto1",    "slot1",     "lucky1",    "luckybox1", "board1",     "cards1",    "tiles1",    "game1",
    "mga1",      "mga8",      "mgb1",      "mgb8",      "gamenpc1",   "act1",      "act9",      "dice1",
    "dice2",     "mahjong1",  "house1",    "home1",     "deco1",      "decoedit",  "homerent1", "decoatt1",
    "hstall1",   "hstallm",   "hqwar",     "hqedit",    "hqfwar",     "selfart",   "selfartb",  "org1",
    "life",      "work1",     "kid1",      "contest1",  "warx1",      "war1",      "warshop1",  "cross1",
    "crossrank1", "crossip1", "events1",   "evtorg1",   "evtwar1",    "evtx1",     "evtxm1",    "champ1",
    "champrole1", "sea1",     "siege1",    "seahq1",    "seazone1",   "yard1",     "pet1",      "petlife1",
    "petmsg1",   "petbuy1",   "cart1",     "ferry1",    "lists1",     "horse1",    "furn1",     "shark1",
    "tblshark",  "tblarena",  "service1",  "ext1",      "inlay1",     "elixir1",   "elixirs1",  "assist1",
    "gm01",      "pay1",      "player1",    "martial1",
};

// The kinds the scenarios send on entry for an account as the account guide spells it.
std::vector<int> ScriptedEntryKinds(const std::string& account) {
  testserver::GameClient client;
  client.account = account;
  client.ownId = account.rfind("gm", 0) == 0 ? testserver::TLoginScenario::kGameMasterId : 10001;
  std::vector<testserver::Reply> out;
  for (const testserver::GameScenario& s : testserver::GameScenarios())
    if (s.onEnter) s.onEnter(client, out);
  std::vector<int> kinds;
  for (const auto& r : out) kinds.push_back(r.kind);
  return kinds;
}

class E2eTypedAccountTest : public e2e::GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(E2eTypedAccountTest, TheTypedAccountGetsItsScript) {
  const std::string account = GetParam();
  StartClient(WriteFolder());
  // The server's log names each frame it answers with; the entry's frames follow the entry itself (kind 30)
  // until the next client message.
  std::vector<int> entry;
  bool entered = false, done = false;
  server_->log = [&](const std::string& line) {
    if (done) return;
    const size_t at = line.find(": answered kind ");
    if (at == std::string::npos) {
      if (entered && line.find(": kind ") != std::string::npos) done = true;
      return;
    }
    const int kind = std::stoi(line.substr(at + 16));
    if (entered) entry.push_back(kind);
    if (kind == 30) entered = true;
  };
  ASSERT_TRUE(EnterGame(account)) << account;
  EXPECT_EQ(entry, ScriptedEntryKinds(account)) << account << " typed by hand";
  // Accounts with no script, those whose script waits for the player or the clock (the lobbies, the game
  // NPC, the team dice member half a second on, the games offered 3 s after the entry), and those that differ only inside the entry's own records (the
  // assist panel's permission, the game master's id, the payment account's records).
  const std::set<std::string> quietOnEntry = {"town1", "player1",  "board1", "cards1", "tiles1",
                                              "gamenpc1", "dice2", "mahjong1", "assist1", "gm01", "pay1",
                                              "game1", "mga1", "mga8", "mgb1", "mgb8", "act1", "act9"};
  if (!quietOnEntry.contains(account)) {
    EXPECT_NE(entry, ScriptedEntryKinds("town1")) << account << " gets a script of its own";
  }
}

INSTANTIATE_TEST_SUITE_P(ReadmeRows, E2eTypedAccountTest, ::testing::ValuesIn(kReadmeAccounts));

}  // namespace
