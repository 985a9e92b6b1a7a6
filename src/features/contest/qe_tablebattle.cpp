#include "features/contest/qe_tablebattle.h"

#include <cstring>

#include "core/qe_mannames.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/contest/TSov_WCGForm.h"
#include "features/contest/TSov_WCGHistoryForm.h"
#include "features/contest/TSov_WCGSelParty.h"
#include "features/contest/qe_activity.h"
#include "foundation/qe_log.h"
#include "martial/qe_kf_records.h"
#include "martial/qe_martialrecords.h"
#include "net/qe_comm.h"
#include "role/Mef_HighLevelSkill.h"
#include "platform/bytes.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

TTableBattleState& TbState() {
  static TTableBattleState state;
  return state;
}

Tqe_Man* TbKnownMan(uint32_t id) {
  if (!qe_ManManager || id == 0 || id > 0x7FFFFFFFu) return nullptr;
  const int32_t slot = qe_ManManager->IndexOfId(static_cast<int32_t>(id));
  return slot >= 0 ? qe_ManManager->GetMan(slot) : nullptr;
}

int32_t TbOwnId() { return qe_ManManager ? qe_ManManager->OwnId() : 0; }

bool ValidSeat(int k) { return k >= 1 && k <= 16; }

// The own table for the rows that change it; logs and answers nullptr without one.
TableBattleRecord* OwnTableFor(uint8_t sub) {
  TableBattleRecord* t = OwnTable();
  if (!t) WriteWarningLog("activity message " + std::to_string(sub) + ": no own table; dropped");
  return t;
}

int FreeRecord() {
  for (int i = 1; i <= TTableBattleState::kTables; ++i)
    if (TbState().Tables[static_cast<size_t>(i)].OwnerId == 0) return i;
  return 0;
}

void RebuildVisibleList() {
  if (qe_WCGForm && qe_WCGForm->Visible) qe_WCGForm->RebuildList();
}

void ShowListAgain() {
  if (!qe_WCGForm) return;
  qe_WCGForm->Visible = 1;
  qe_WCGForm->RebuildList();
}

void CloseParty() {
  if (qe_WCGSelParty) qe_WCGSelParty->Close();
}

// ---- 47: the own table's record

void Row47(TMsgBody& in) {
  const TableBattleRecord rec = TableBattleRecord::Read(in);
  const int index = FindTableOfOwner(rec.OwnerId);
  if (rec.OwnerId == 0 || index == 0) return WriteWarningLog("activity message 47: table not listed; dropped");
  TbState().TableIndex = static_cast<int16_t>(index);
  TbState().Tables[static_cast<size_t>(index)] = rec;
  if (qe_WCGSelParty)
    for (int k = 1; k <= 16; ++k) qe_WCGSelParty->SeatClosed[static_cast<size_t>(k)] = rec.Seats[static_cast<size_t>(k)].Closed;
  if (qe_WCGForm) qe_WCGForm->Visible = 0;
  if (!qe_WCGSelParty) {
    if (qe_Cursor) qe_Cursor->Cancel();
    qe_WCGSelParty = new TSov_WCGSelParty();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_WCGSelParty);
    for (int k = 1; k <= 16; ++k) qe_WCGSelParty->SeatClosed[static_cast<size_t>(k)] = rec.Seats[static_cast<size_t>(k)].Closed;
  }
  qe_WCGSelParty->Open();
  qe_WCGSelParty->RefreshSeats();
}

// ---- 48: a player sat down

void Row48(TMsgBody& in) {
  in.Need(5);
  const uint32_t id = in.U32();
  const int k = in.U8();
  TableBattleRecord* t = OwnTableFor(48);
  if (!t || !ValidSeat(k)) return;
  t->Seats[static_cast<size_t>(k)].Id = id;
  t->Seats[static_cast<size_t>(k)].Camp = 1;
  Tqe_Man* m = TbKnownMan(id);
  if (!m || !qe_WCGSelParty) return;
  const std::string name = m->GetName();
  GameNotice(name + "加入了此桌", 0);
  const TableBattleManValues v = TableBattleValuesOf(static_cast<int32_t>(id));
  TableBattleSlotCopy& c = qe_WCGSelParty->Slots[static_cast<size_t>(k)];
  c = {name, v.Wins, v.Losses, v.Rank, ShortenManName(m->HomeTag)};
}

// ---- 49 / 52: a player left or was expelled

void SeatFreed(TMsgBody& in, uint8_t sub) {
  in.Need(5);
  const uint32_t id = in.U32();
  const int k = in.U8();
  TableBattleRecord* t = OwnTableFor(sub);
  if (!t || !ValidSeat(k)) return;
  TableBattleSeat& s = t->Seats[static_cast<size_t>(k)];
  s.Id = 0;
  s.Camp = 1;
  s.Confirmed = 0;
  if (qe_WCGSelParty) {
    TableBattleSlotCopy& c = qe_WCGSelParty->Slots[static_cast<size_t>(k)];
    GameNotice(c.Name + (sub == 49 ? "已离开此桌" : "已被逐出此桌"), 0);
    c = TableBattleSlotCopy{};
    if (sub == 52 && t->OwnerId == static_cast<uint32_t>(TbOwnId()) && qe_WCGSelParty->SeatClosed[static_cast<size_t>(k)] == 0)
      QueueActivityRequest(std::string("$\x02", 2) + static_cast<char>(k));
  }
  if (id != 0 && id == static_cast<uint32_t>(TbOwnId())) {
    CloseParty();
    TbState().TableIndex = 0;
    ShowListAgain();
  }
}
void Row49(TMsgBody& in) { SeatFreed(in, 49); }
void Row52(TMsgBody& in) { SeatFreed(in, 52); }

// ---- 50, 51, 53, 60, 61: the own table's seats and state

void Row50(TMsgBody& in) {
  in.Need(6);
  in.U32();
  const int k = in.U8();
  const uint8_t camp = in.U8();
  TableBattleRecord* t = OwnTableFor(50);
  if (t && ValidSeat(k)) t->Seats[static_cast<size_t>(k)].Camp = camp;
}

void Row51(TMsgBody& in) {
  in.Need(2);
  const int k = in.U8();
  const uint8_t v = in.U8();
  TableBattleRecord* t = OwnTableFor(51);
  if (!t || !ValidSeat(k) || (v != 1 && v != 2)) return;
  const uint8_t closed = v == 2 ? 1 : 0;
  t->Seats[static_cast<size_t>(k)].Closed = closed;
  if (qe_WCGSelParty) qe_WCGSelParty->SeatClosed[static_cast<size_t>(k)] = closed;
}

void Row53(TMsgBody& in) {
  const uint8_t state = in.U8();
  TableBattleRecord* t = OwnTableFor(53);
  if (!t) return;
  t->State = state;
  if (qe_WCGSelParty) qe_WCGSelParty->TableState = state;
}

void TbConfirmed(TMsgBody& in, uint8_t sub) {
  in.Need(5);
  in.U32();
  const int k = in.U8();
  TableBattleRecord* t = OwnTableFor(sub);
  if (t && ValidSeat(k)) t->Seats[static_cast<size_t>(k)].Confirmed = sub == 60 ? 1 : 0;
}
void Row60(TMsgBody& in) { TbConfirmed(in, 60); }
void Row61(TMsgBody& in) { TbConfirmed(in, 61); }

// ---- 54: the result of creating a table

void Row54(TMsgBody& in) {
  in.Need(5);
  const uint32_t owner = in.U32();
  const uint8_t result = in.U8();
  if (result == 2) return GameNotice("创立游戏失败...", 0);
  if (result != 1) return;
  Tqe_Man* m = TbKnownMan(owner);
  if (!m) return;
  const int index = FreeRecord();
  if (index == 0) return WriteWarningLog("activity message 54: no free table record; dropped");
  TableBattleRecord& t = TbState().Tables[static_cast<size_t>(index)];
  t = TableBattleRecord{};
  t.OwnerId = owner;
  t.Name = CutContestText(in.Rest(), 16);
  t.Limit = 16;
  t.Count = 1;
  t.ServerName = CutContestText(m->HomeTag, 15);
  t.Seats[1] = {owner, 1, 0, 0};
  RebuildVisibleList();
}

// ---- 55: a table closed

void Row55(TMsgBody& in) {
  const uint32_t owner = in.U32();
  if (owner == 0) return;
  const int index = FindTableOfOwner(owner);
  if (index == 0) return;
  TableBattleRecord& t = TbState().Tables[static_cast<size_t>(index)];
  if (index == TbState().TableIndex) {
    Tqe_Man* m = TbKnownMan(owner);
    if (!m) GameNotice("此战役已关闭", 0);
    else GameNotice(CutContestText(t.ServerName + "-", 16) + m->GetName() + "关闭了此桌或战役已开始", 0);
    CloseParty();
    t = TableBattleRecord{};
    TbState().TableIndex = 0;
    ShowListAgain();
  } else {
    t = TableBattleRecord{};
  }
}

// ---- 56 / 58: the men's battle values

void Row56(TMsgBody& in) {
  const int count = in.U16();
  for (int i = 0; i < count; ++i) {
    in.Need(34);
    const uint32_t id = in.U32();
    TableBattleManValues v;
    v.Wins = in.I32();
    v.Losses = in.I32();
    v.Rank = in.I32();
    const uint16_t server = in.U16();
    const std::string serverName = in.ShortString(15);
    Tqe_Man* m = TbKnownMan(id);
    if (!m) continue;
    TbState().ManValues[static_cast<int32_t>(id)] = v;
    if (server >= 1 && server <= 200) m->HomeServer = server;
    m->HomeTag = serverName;
  }
}

void Row58(TMsgBody& in) {
  while (in.Remaining() >= 14) {
    const uint32_t id = in.U32();
    TableBattleManValues v;
    v.Wins = in.I32();
    v.Losses = in.I32();
    v.Rank = in.U16();
    if (TbKnownMan(id)) TbState().ManValues[static_cast<int32_t>(id)] = v;
  }
}

// ---- 57 / 65: the open tables

void Row57(TMsgBody& in) {
  const int count = in.U16();
  for (int i = 0; i < count; ++i) {
    in.Need(39);
    TableBattleRecord rec;
    rec.OwnerId = in.U32();
    rec.ServerName = in.ShortString(15);
    rec.Name = in.ShortString(16);
    rec.Count = in.U8();
    rec.Limit = in.U8();
    const int index = FreeRecord();
    if (index == 0) continue;
    TableBattleRecord& t = TbState().Tables[static_cast<size_t>(index)];
    t.OwnerId = rec.OwnerId;
    t.ServerName = rec.ServerName;
    t.Name = rec.Name;
    t.Count = rec.Count;
    t.Limit = rec.Limit;
  }
  RebuildVisibleList();
}

void Row65(TMsgBody& in) {
  in.Need(6);
  const uint32_t owner = in.U32();
  const uint8_t count = in.U8(), limit = in.U8();
  const int index = owner != 0 ? FindTableOfOwner(owner) : 0;
  if (index == 0) return;
  TbState().Tables[static_cast<size_t>(index)].Count = count;
  TbState().Tables[static_cast<size_t>(index)].Limit = limit;
  RebuildVisibleList();
}

// ---- 59 / 68: rankings

std::vector<TableBattleRankRecord> ReadRanks(TMsgBody& in) {
  std::vector<TableBattleRankRecord> out;
  const int count = in.U16();
  for (int i = 0; i < count; ++i) {
    TableBattleRankRecord r = TableBattleRankRecord::Read(in);
    if (out.size() < static_cast<size_t>(TTableBattleState::kRanks)) out.push_back(std::move(r));
  }
  return out;
}

void Row59(TMsgBody& in) {
  TbState().Ranks = ReadRanks(in);
  TSov_WCGHistoryForm& w = EnsureRankingsWindow();
  if (TbState().Ranks.size() > 199) w.ShowPage(1, 1000);
  else w.ShowPage(0, 100);
}

void Row68(TMsgBody& in) {
  const std::vector<TableBattleRankRecord> records = ReadRanks(in);
  EnsureRankingsWindow().ShowRecords(records);
}

// ---- 63 / 64: the home servers' sect names and self-created arts

void Row63(TMsgBody& in) {
  in.Need(4);
  const int server = in.U16();
  in.U16();
  if (server < 1 || server > 200) return WriteWarningLog("activity message 63: server outside 1..200; dropped");
  for (int sect = 101; in.Remaining() >= 9; ++sect) {
    const std::string name = in.ShortString(8);
    if (sect <= 240) TbState().SectNames[{server, sect}] = name;
  }
}

void Row64(TMsgBody& in) {
  in.Need(4);
  const int server = in.U16();
  in.U16();
  if (server < 1 || server > 200) return WriteWarningLog("activity message 64: server outside 1..200; dropped");
  while (in.Remaining() >= SelfArtRecord::kSize) {
    const std::string raw = in.Text(SelfArtRecord::kSize);
    std::array<uint8_t, SelfArtRecord::kSize> bytes{};
    std::memcpy(bytes.data(), raw.data(), bytes.size());
    const SelfArtRecord rec = SelfArtRecord::FromBytes(bytes);
    if (rec.ArtId() < 10001 || rec.ArtId() > 12400) continue;
    if (qe_MartialRecords) qe_MartialRecords->SelfArtGroupTable.Store(server, rec);
  }
}

// ---- 66, 67, 69: the server switch

// Arrived on the cross server. The socket in use is not changed here (that is the switch's business).
// The timed item effects of the home server do not run on the cross server.
void Row66(TMsgBody&) {
  if (qe_Commute) qe_Commute->OnCrossServer = true;
  if (qe_HighLevelSkill) qe_HighLevelSkill->TimedEffects.fill(TTimedEffectEntry{});
}

void Row67(TMsgBody& in) {
  const uint32_t transfer = in.U32();
  const std::string address = in.Rest();
  // The address names where the client connects next: only a dotted IPv4 literal is taken. The transfer
  // value is the session's token and is never written anywhere.
  if (!IsValidAlternateServerAddress(address))
    return WriteWarningLog("activity message 67: the switch address is not a dotted IPv4 address; no switch");
  TbState().ServerSwitching = 1;
  if (qe_Commute) qe_Commute->AlternateSwitchPending = false;
  if (CrossServerSwitchHook) CrossServerSwitchHook(transfer, address);
}

void Row69(TMsgBody&) { TbState().ServerSwitching = 0; }

}  // namespace

// ---- records

TableBattleRecord TableBattleRecord::Read(TMsgBody& in) {
  TableBattleRecord r;
  r.Reserved = in.U8();
  r.State = in.U8();
  r.OwnerId = in.U32();
  r.ServerName = in.ShortString(15);
  r.Name = in.ShortString(16);
  r.Count = in.U8();
  r.Limit = in.U8();
  for (int k = 1; k <= 16; ++k) {
    TableBattleSeat& s = r.Seats[static_cast<size_t>(k)];
    s.Id = in.U32();
    s.Camp = in.U8();
    s.Confirmed = in.U8();
    s.Closed = in.U8();
  }
  return r;
}

void TableBattleRecord::Write(plat::ByteWriter& out) const {
  out.U8(Reserved).U8(State).U32(OwnerId).ShortString(ServerName, 15).ShortString(Name, 16).U8(Count).U8(Limit);
  for (int k = 1; k <= 16; ++k) {
    const TableBattleSeat& s = Seats[static_cast<size_t>(k)];
    out.U32(s.Id).U8(s.Camp).U8(s.Confirmed).U8(s.Closed);
  }
}

TableBattleRankRecord TableBattleRankRecord::Read(TMsgBody& in) {
  TableBattleRankRecord r;
  r.Present = in.U32();
  in.Skip(2);
  r.ServerName = in.ShortString(15);
  r.Rank = in.I32();
  r.Name = in.ShortString(16);
  r.Wins = in.I32();
  r.Losses = in.I32();
  in.Skip(8);
  return r;
}

void TableBattleRankRecord::Write(plat::ByteWriter& out) const {
  out.U32(Present).U16(0).ShortString(ServerName, 15).I32(Rank).ShortString(Name, 16).I32(Wins).I32(Losses).Zeros(8);
}

// ---- state

TTableBattleState& TableBattles() { return TbState(); }

void ResetTableBattles() { TbState() = TTableBattleState{}; }

TableBattleRecord* OwnTable() {
  const int i = TbState().TableIndex;
  if (i < 1 || i > TTableBattleState::kTables) return nullptr;
  return &TbState().Tables[static_cast<size_t>(i)];
}

int FindTableOfOwner(uint32_t ownerId) {
  if (ownerId == 0) return 0;
  for (int i = 1; i <= TTableBattleState::kTables; ++i)
    if (TbState().Tables[static_cast<size_t>(i)].OwnerId == ownerId) return i;
  return 0;
}

std::string ServerSectName(int server, int sect) {
  const auto it = TbState().SectNames.find({server, sect});
  return it == TbState().SectNames.end() ? std::string() : it->second;
}

std::string HomeServerNameOf(int32_t manId) {
  const Tqe_Man* m = manId > 0 ? TbKnownMan(static_cast<uint32_t>(manId)) : nullptr;
  return m ? m->HomeTag : std::string();
}

TableBattleManValues TableBattleValuesOf(int32_t manId) {
  const auto it = TbState().ManValues.find(manId);
  return it == TbState().ManValues.end() ? TableBattleManValues{} : it->second;
}

void QueueActivityRequest(const std::string& bytes) {
  if (qe_Commute) qe_Commute->QueueMessage("1" + bytes);
}

void RegisterTableBattleRows() {
  SetActivityRow(47, Row47);
  SetActivityRow(48, Row48);
  SetActivityRow(49, Row49);
  SetActivityRow(50, Row50);
  SetActivityRow(51, Row51);
  SetActivityRow(52, Row52);
  SetActivityRow(53, Row53);
  SetActivityRow(54, Row54);
  SetActivityRow(55, Row55);
  SetActivityRow(56, Row56);
  SetActivityRow(57, Row57);
  SetActivityRow(58, Row58);
  SetActivityRow(59, Row59);
  SetActivityRow(60, Row60);
  SetActivityRow(61, Row61);
  SetActivityRow(63, Row63);
  SetActivityRow(64, Row64);
  SetActivityRow(65, Row65);
  SetActivityRow(66, Row66);
  SetActivityRow(67, Row67);
  SetActivityRow(68, Row68);
  SetActivityRow(69, Row69);
}

void InstallTableBattleServices(bool on) {
  ResetTableBattles();
  Tqe_WidgetHooks& h = WidgetHooks();
  h.wcgWindowsExist = on ? std::function<bool()>([] { return qe_WCGForm || qe_WCGSelParty || qe_WCGHistoryForm; }) : nullptr;
  h.openWcgForm = on ? std::function<void()>(OpenTableList) : nullptr;
}

void FreeTableBattleWindows() {
  if (qe_WCGSelParty) DropGlobalWindow(qe_WCGSelParty);
  if (qe_WCGForm) DropGlobalWindow(qe_WCGForm);
  if (qe_WCGHistoryForm) DropGlobalWindow(qe_WCGHistoryForm);
}

bool OnCrossServer() { return qe_Commute && (qe_Commute->OnCrossServer || qe_Commute->UseAlternateServer); }

void CloseTableBattleWindowsForFight() {
  if (!OnCrossServer()) return;
  if (qe_WCGSelParty) qe_WCGSelParty->Close();
  if (qe_WCGForm) qe_WCGForm->Close();
}

bool IsTableBattlePartyPart(const Tqe_GrBasic* widget) {
  if (!qe_WCGSelParty || !widget) return false;
  if (widget == qe_WCGSelParty) return true;
  for (const Tqe_GrBasic* w = widget->Parent; w; w = w->Parent)
    if (w == qe_WCGSelParty) return true;
  return false;
}

bool TableBattlePartyOpen() { return qe_WCGSelParty != nullptr; }
