// The cross server's table battles: the open tables (500 records), the own table's seats, the men's battle
// values, the rankings (1,000 records), the home servers' sect names and self-created arts, and the switch to
// and from the cross server. The activity message's sub-codes 47..61 and 63..69 fill them; the table list,
// the party window and the rankings window show them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {
class ByteWriter;
}  // namespace plat
class TMsgBody;
class Tqe_GrBasic;

struct TableBattleSeat {
  uint32_t Id = 0;  // 0 = empty
  uint8_t Camp = 0, Confirmed = 0, Closed = 0;
};

// One table, 153 bytes on the wire: reserved byte, state, owner id, str15 server name, str16 table name,
// player count, player limit, seats 1..16 of 7 bytes.
struct TableBattleRecord {
  static constexpr size_t kSize = 153;
  uint8_t Reserved = 0;
  uint8_t State = 0;  // map size 0..2, plus 10 while status exemption is on
  uint32_t OwnerId = 0;  // 0 = free record
  std::string ServerName;  // at most 15 bytes
  std::string Name;        // at most 16 bytes
  uint8_t Count = 0, Limit = 0;
  std::array<TableBattleSeat, 17> Seats{};  // 1..16

  static TableBattleRecord Read(TMsgBody& in);
  void Write(plat::ByteWriter& out) const;
};

// One ranking record, 59 bytes on the wire.
struct TableBattleRankRecord {
  static constexpr size_t kSize = 59;
  uint32_t Present = 0;  // not 0 for a present record
  std::string ServerName;  // at most 15 bytes
  int32_t Rank = 0;
  std::string Name;  // at most 16 bytes
  int32_t Wins = 0, Losses = 0;

  static TableBattleRankRecord Read(TMsgBody& in);
  void Write(plat::ByteWriter& out) const;
};

// A man's table-battle values (kept by man id while the men are on the map).
struct TableBattleManValues {
  int32_t Wins = 0, Losses = 0, Rank = 0;
};

struct TTableBattleState {
  static constexpr int kTables = 500, kRanks = 1000;
  std::array<TableBattleRecord, kTables + 1> Tables{};  // 1..500
  std::vector<TableBattleRankRecord> Ranks;             // records 1..count (at most 1,000)
  int16_t TableIndex = 0;                               // the own table, 0 = none
  uint8_t ServerSwitching = 0;                          // 1 from a switch order until the switch is over
  std::unordered_map<int32_t, TableBattleManValues> ManValues;
  // Sect names 101..240 of home servers 1..200 (sparse).
  std::map<std::pair<int, int>, std::string> SectNames;
};

// The one state; ResetTableBattles forgets everything (each client start).
TTableBattleState& TableBattles();
void ResetTableBattles();

// The own table's record; nullptr without one.
TableBattleRecord* OwnTable();
// The record index 1..500 of an owner; 0 when none.
int FindTableOfOwner(uint32_t ownerId);
// The sect name of a foreign man's home server; empty when unknown.
std::string ServerSectName(int server, int sect);
// A known man's values (zero for an unknown one).
TableBattleManValues TableBattleValuesOf(int32_t manId);
// The home server name of a man in view as the table-battle values gave it (empty for an unknown man).
std::string HomeServerNameOf(int32_t manId);

// Queues an activity request (kind '1', then the bytes).
void QueueActivityRequest(const std::string& bytes);

// The server switch the app carries out (transfer value and checked address); absent: no switch.
inline std::function<void(uint32_t transferValue, const std::string& address)> CrossServerSwitchHook;

// Registers the activity rows 47..61 and 63..69.
void RegisterTableBattleRows();
// Installs (on) or removes the widget hooks of the cross-server NPCs; both forget the tables.
void InstallTableBattleServices(bool on);
// Closes the three windows (leaving the game).
void FreeTableBattleWindows();
// A fight starts on the cross server: the party window, then the table list close.
void CloseTableBattleWindowsForFight();

// True when the widget is the party window or one of its children.
bool IsTableBattlePartyPart(const Tqe_GrBasic* widget);
// On the cross server: arrived there (sub-code 66) or switched to it.
bool OnCrossServer();
bool TableBattlePartyOpen();
