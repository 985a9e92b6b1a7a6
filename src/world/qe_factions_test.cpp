#include "world/qe_factions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "world/qe_manmanager.h"
#include "world/qe_man.h"
#include "world/qe_players.h"

namespace {

std::string I32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST(FactionListTest, BuiltInSectsTitlesAndPostHolders) {
  Tqe_FactionManager f;
  EXPECT_EQ(f.IndexOfId(10), 9);
  EXPECT_EQ(f.NameOf(10), "少林派");
  EXPECT_EQ(f.NameOf(5), "");
  EXPECT_EQ(f.IndexOfId(101), -1);
  EXPECT_EQ(f.top, 42);
  // (25, two ids), (150, one value), then a third group that is never read.
  std::string body = "\x03";
  body += std::string("\x19\x02", 2) + I32(501) + I32(502);
  body += std::string("\x96\x01", 2) + I32(77);
  body += std::string("\x20\x01", 2) + I32(999);
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  f.ReadPostHolders(body);
  qe_PlayerManager = nullptr;
  EXPECT_EQ(f.postHolders[0][0], 501);
  EXPECT_EQ(f.postHolders[0][1], 502);
  EXPECT_EQ(players.sectValue, 77);
  EXPECT_EQ(f.postHolders[2][0], 0);
  // More than seven holders: the eighth is skipped, the next group still read.
  std::string many = std::string("\x02\x0A\x08", 3);
  for (int i = 1; i <= 8; ++i) many += I32(1000 + i);
  many += std::string("\x20\x02", 2) + I32(31) + I32(32);
  f.ReadPostHolders(many);
  EXPECT_EQ(f.postHolders[7][6], 1007);
  EXPECT_EQ(f.postHolders[2][1], 32);
  EXPECT_EQ(f.GetPostTitle(32, 0), "血魔师兄");
  f.postHolders[1][0] = 44;
  EXPECT_EQ(f.GetPostTitle(44, 0x85), "掌门师姐");
  EXPECT_EQ(f.GetPostTitle(44, 0x05), "掌门师兄");
  f.postHolders[16][0] = 55;
  EXPECT_EQ(f.GetPostTitle(55, 0), "");
  EXPECT_TRUE(f.IsSectHead(36, 44));
}

TEST(FactionListTest, SectListIsClampedAndUpdatesKnownSects) {
  Tqe_FactionManager f;
  std::string rec = I32(900) + std::string("\x0C\x00", 2) + std::string("\x04", 1) + "ABCD" + std::string(4, '\0');
  for (int i = 0; i < 8; ++i) rec += I32(i + 1);
  ASSERT_EQ(rec.size(), Tqe_FactionManager::kSectRecordBytes);
  EXPECT_EQ(f.ReadSectList(5, rec + "xx"), 1);
  EXPECT_EQ(f.count, 42);
  EXPECT_EQ(f.NameOf(12), "ABCD");
  EXPECT_EQ(f.GetLeader(12), 900);
  EXPECT_TRUE(f.IsOfficer(12, 3, 2));
  // Removing a sect clears it from the players.
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  Tqe_Player* p = players.GetPlayer(players.AddPlayer(8));
  p->sectId = 12;
  p->SetSectName("ABCD");
  f.RemoveSect(12);
  EXPECT_EQ(p->sectId, 0);
  EXPECT_EQ(p->sectName, "");
  EXPECT_EQ(f.top, 42);
  EXPECT_EQ(f.Get(11), nullptr);
  qe_PlayerManager = nullptr;
}

TEST(PartyListTest, ReplacingAndFullParties) {
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  Tqe_PartyManager parties;
  Tqe_Player* lead = players.GetPlayer(players.AddPlayer(1));
  lead->partyId = 5;
  parties.Get(parties.AddParty(5))->SetLeader(lead, "队");
  parties.AddParty(5);
  EXPECT_EQ(lead->partyId, 0);
  EXPECT_EQ(parties.count, 1);
  Tqe_Party* party = parties.Get(parties.IndexOfId(5));
  for (int i = 0; i < 7; ++i) party->AddMember(players.GetPlayer(players.AddPlayer(10 + i)));
  EXPECT_EQ(party->memberCount, 6);
  party->members[1]->partyId = 5;
  Tqe_Player* second = party->members[1];
  party->RemoveMember(11);
  EXPECT_EQ(second->partyId, 0);
  EXPECT_EQ(party->memberCount, 5);
  EXPECT_EQ(party->members[1]->id, 12);
  qe_PlayerManager = nullptr;
}

// A player who leaves the list leaves no party pointing at his freed record: replacing the party later
// touches only listed players.
TEST(PartyListTest, APlayerLeavingTheListLeavesNoPartyPointingAtHim) {
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  Tqe_PartyManager parties;
  qe_PartyManager = &parties;
  Tqe_Player* lead = players.GetPlayer(players.AddPlayer(1));
  Tqe_Party* party = parties.Get(parties.AddParty(5));
  party->SetLeader(lead, "队");
  party->AddMember(players.GetPlayer(players.AddPlayer(2)));
  party->AddMember(lead);
  party->AddMember(players.GetPlayer(players.AddPlayer(3)));
  players.RemovePlayer(1);
  EXPECT_EQ(party->leader, nullptr);
  ASSERT_EQ(party->memberCount, 2);
  EXPECT_EQ(party->members[0]->id, 2);
  EXPECT_EQ(party->members[1]->id, 3);
  EXPECT_GE(parties.AddParty(5), 0);  // replacing it reads no freed record
  qe_PartyManager = nullptr;
  qe_PlayerManager = nullptr;
}

}  // namespace

namespace {

// Marking a player starts the marker over his figure on the map; clearing it takes the marker off.
TEST(PlayerListTest, MarkedPlayersShowTheirMarker) {
  Tqe_PlayerManager m;
  Tqe_ManManager men;
  qe_Mans = &men;
  Tqe_Man& man = *men.GetMan(men.AddMan(3));
  m.AddPlayer(3);
  m.SetMarked({3, 9});  // 9 has no figure here
  EXPECT_EQ(m.GetPlayer(0)->marked, 1);
  EXPECT_TRUE(man.EffectBits & 4);
  m.ClearMarked({3});
  EXPECT_FALSE(man.EffectBits & 4);
  m.ShowMarkerIfMarked(3);
  EXPECT_FALSE(man.EffectBits & 4);
  qe_Mans = nullptr;
}

// A player record takes its sect name from the sect list and its organisation name from the organisation
// list; refreshing after either list changes rewrites the names the men and the players cache.
TEST(PlayerListTest, RecordsCacheTheSectAndOrganisationNames) {
  Tqe_FactionManager sects;
  qe_FactionManager = &sects;
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  Tqe_ManManager men;
  qe_Mans = &men;
  std::string sect(47, '\0');
  sect[4] = 12;  // leader id, then the sect id
  sect[6] = 4;   // name length, then the name
  sect.replace(7, 4, "Wudu");
  sects.ReadSectList(1, sect);
  std::string orgNow = "Gate";
  PlayerListHooks().orgName = [&](uint16_t id) { return id == 5 ? orgNow : std::string(); };
  std::string record = std::string("\x03" "Bob" "\x00\x01\x02", 7) + std::string("\x0C\x00\x05\x00\x00\x00", 6);
  players.ReadPlayer(players.AddPlayer(40), record);
  const Tqe_Player& p = *players.GetPlayer(0);
  EXPECT_EQ(p.GetSectName(), "Wudu");
  EXPECT_EQ(p.orgName, "Gate");
  orgNow = "Hall";
  men.RefreshOrgNames();
  EXPECT_EQ(p.orgName, "Hall");
  PlayerListHooks() = {};
  men.RefreshOrgNames();
  EXPECT_EQ(p.orgName, "");  // an unknown organisation shows no name
  qe_Mans = nullptr;
  qe_PlayerManager = nullptr;
  qe_FactionManager = nullptr;
}

// Refreshing names every record the same way its own look-up would: a listed id, an id listed twice (the
// lowest slot's record holds), an unlisted id and an id above 32767; an organisation is asked once however many
// records carry it.
TEST(PlayerListTest, RefreshNamesEachRecordAsItsOwnLookUpWould) {
  Tqe_FactionManager sects;
  qe_FactionManager = &sects;
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  Tqe_ManManager men;
  qe_Mans = &men;
  sects.AddSect(1, 300, "First");
  sects.AddSect(2, 300, "Second");
  sects.AddSect(3, static_cast<int16_t>(0xFFF0), "High");
  const struct {
    uint16_t sect, org;
  } kCases[] = {{10, 5}, {300, 5}, {999, 6}, {0xFFF0, 5}, {300, 7}, {10, 6}};
  for (const auto& c : kCases) {
    Tqe_Player* p = players.GetPlayer(players.AddPlayer(100 + static_cast<int32_t>(players.count)));
    ASSERT_NE(p, nullptr);
    p->sectId = c.sect;
    p->orgId = c.org;
    p->SetSectName("stale");
    p->SetOrgName("stale");
  }
  std::map<uint16_t, int> asked;
  const auto orgName = [&](uint16_t id) {
    ++asked[id];
    return id == 7 ? std::string() : "Org" + std::to_string(id);
  };
  men.RefreshFactionNames();
  men.RefreshOrgNames(orgName);
  for (int32_t i = 0; i < players.top; ++i) {
    const Tqe_Player& p = *players.GetPlayer(i);
    Tqe_Player expected;
    expected.SetSectName(sects.NameOf(static_cast<int16_t>(p.sectId)));
    EXPECT_EQ(p.GetSectName(), expected.GetSectName()) << "sect " << p.sectId;
    EXPECT_EQ(p.orgName, p.orgId == 7 ? "" : "Org" + std::to_string(p.orgId)) << "organisation " << p.orgId;
  }
  EXPECT_EQ(players.GetPlayer(1)->GetSectName(), "First");
  EXPECT_EQ(players.GetPlayer(2)->GetSectName(), "");
  EXPECT_EQ(players.GetPlayer(3)->GetSectName(), "High");
  EXPECT_EQ(asked, (std::map<uint16_t, int>{{5, 1}, {6, 1}, {7, 1}}));
  qe_Mans = nullptr;
  qe_PlayerManager = nullptr;
  qe_FactionManager = nullptr;
}

}  // namespace
