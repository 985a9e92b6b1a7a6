#include "world/qe_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "net/qe_msgsend.h"
#include "world/qe_groundhooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"
#include "world/qe_world.h"
#include "world/qe_worldhelp.h"

Tqe_GroupManager* qe_GroupManager = nullptr;

const std::array<std::pair<int32_t, int32_t>, 6> kGroupPlaceOffsets = {
    {{8, 0}, {-8, 0}, {4, 6}, {-4, -6}, {-4, 6}, {4, -6}}};

namespace {

using TGroupOffset = std::pair<int32_t, int32_t>;
// [set][count 1..6][direction][member]
using TFormation = std::array<std::array<std::array<std::array<TGroupOffset, 6>, 8>, 7>, 2>;

// The formations of direction 0 (leader walking up the screen): the members stand behind him in rows.
constexpr TGroupOffset kRowsScene[7][6] = {
    {},
    {{0, 60}},
    {{-30, 50}, {30, 50}},
    {{-50, 50}, {0, 50}, {50, 50}},
    {{-30, 50}, {30, 50}, {-30, 100}, {30, 100}},
    {{-30, 50}, {30, 50}, {-50, 100}, {0, 100}, {50, 100}},
    {{-50, 50}, {0, 50}, {50, 50}, {-50, 100}, {0, 100}, {50, 100}},
};
constexpr TGroupOffset kRowsTile[7][6] = {
    {},
    {{0, 45}},
    {{-22, 38}, {22, 38}},
    {{-38, 38}, {0, 38}, {38, 38}},
    {{-22, 38}, {22, 38}, {-22, 75}, {22, 75}},
    {{-22, 38}, {22, 38}, {-38, 75}, {0, 75}, {38, 75}},
    {{-38, 38}, {0, 38}, {38, 38}, {-38, 75}, {0, 75}, {38, 75}},
};
constexpr TGroupOffset kSingleScene[8] = {{0, 60}, {45, 45}, {60, 0}, {45, -45}, {0, -60}, {-45, -45}, {-60, 0}, {-45, 45}};
constexpr TGroupOffset kSingleTile[8] = {{0, 45}, {34, 34}, {45, 0}, {34, -34}, {0, -45}, {-34, -34}, {-45, 0}, {-34, 34}};

// The other directions turn the rows of direction 0 by 45 degrees per direction step (up, up-left, left ...),
// so the members keep standing behind the leader; the hand-set rows below replace the turned ones.
TFormation BuildFormation() {
  TFormation f{};
  for (int set = 0; set < 2; ++set) {
    const auto& rows = set == 0 ? kRowsTile : kRowsScene;
    for (int t = 1; t <= 6; ++t)
      for (int d = 0; d < 8; ++d)
        for (int m = 0; m < t; ++m) {
          const double a = d * 0.7853981633974483;
          const double x = rows[t][m].first, y = rows[t][m].second;
          f[set][t][d][m] = {static_cast<int32_t>(std::lround(x * std::cos(a) + y * std::sin(a))),
                             static_cast<int32_t>(std::lround(-x * std::sin(a) + y * std::cos(a)))};
        }
    for (int d = 0; d < 8; ++d) f[set][1][d][0] = set == 0 ? kSingleTile[d] : kSingleScene[d];
  }
  f[1][2][1][0] = {20, 46};
  f[1][2][1][1] = {56, 20};
  f[1][2][2][0] = {50, 30};
  f[1][2][2][1] = {40, -24};
  f[0][3][2][0] = {44, 24};
  f[0][3][2][1] = {38, -3};
  f[0][3][2][2] = {33, -19};
  // The scene set of three members walking left: the tile row scaled to the scene distance.
  f[1][3][2][0] = {55, 33};
  f[1][3][2][1] = {50, -4};
  f[1][3][2][2] = {44, -25};
  return f;
}

const TFormation& Formation() {
  static const TFormation f = BuildFormation();
  return f;
}

uint16_t ClampU16(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF)); }

int32_t GroupOwnRoleId() { return GroundHooks().OwnCharacterId(); }

void OnManFreed(const Tqe_Man* man) {
  if (qe_GroupManager) qe_GroupManager->ManFreed(man);
}

}  // namespace

std::pair<int32_t, int32_t> GroupFormation(int set, int count, int direction, int member) {
  if (set < 0 || set > 1 || count < 1 || count > 6 || member < 0 || member >= count) return {0, 0};
  return Formation()[static_cast<size_t>(set)][static_cast<size_t>(count)][static_cast<size_t>(direction & 7)]
                    [static_cast<size_t>(member)];
}

// ---- Tqe_Group ----

Tqe_Group::Tqe_Group(int32_t leaderId, std::string name) : Name(std::move(name)), LeaderId(leaderId) {
  if (!qe_Mans) return;
  int32_t s = qe_Mans->IndexOfId(leaderId);
  if (s < 0) s = qe_Mans->AddMan(leaderId);
  Leader = qe_Mans->GetMan(s);
  if (!Leader) return;
  Leader->Group = this;
  Leader->WalksGroup = 1;
  Leader->GroupLeaderId = leaderId;
}

Tqe_Group::~Tqe_Group() {
  if (Leader) {
    Leader->GroupLeaderId = 0;
    Leader->WalksGroup = 0;
    if (Leader->Group == this) Leader->Group = nullptr;
  }
  for (int32_t i = 0; i < MemberCount; ++i)
    if (Members[static_cast<size_t>(i)] && Members[static_cast<size_t>(i)]->Group == this)
      Members[static_cast<size_t>(i)]->Group = nullptr;
}

bool Tqe_Group::HasMember(const Tqe_Man* man) const {
  return std::find(Members.begin(), Members.begin() + MemberCount, man) != Members.begin() + MemberCount;
}

void Tqe_Group::AddMember(Tqe_Man* man) {
  if (!man || MemberCount >= kMaxMembers || HasMember(man)) return;
  Members[static_cast<size_t>(MemberCount++)] = man;
  man->Group = this;
  man->GroupLeaderId = LeaderId;
  if (man->Id == GroupOwnRoleId() && qe_GroupManager) qe_GroupManager->OwnGroup = this;
}

void Tqe_Group::RemoveMember(int32_t manId) {
  for (int32_t i = 0; i < MemberCount; ++i) {
    Tqe_Man* m = Members[static_cast<size_t>(i)];
    if (!m || m->Id != manId) continue;
    if (m->Group == this) m->Group = nullptr;
    m->GroupLeaderId = 0;
    std::copy(Members.begin() + i + 1, Members.begin() + MemberCount, Members.begin() + i);
    Members[static_cast<size_t>(--MemberCount)] = nullptr;
    break;
  }
  if (manId == LeaderId) {
    if (qe_GroupManager) qe_GroupManager->RemoveGroup(LeaderId);  // frees this group
    return;
  }
  if (manId == GroupOwnRoleId() && qe_GroupManager && qe_GroupManager->OwnGroup == this) qe_GroupManager->OwnGroup = nullptr;
}

void Tqe_Group::ForgetMan(const Tqe_Man* man) {
  if (Leader == man) Leader = nullptr;
  for (int32_t i = 0; i < MemberCount; ++i) {
    if (Members[static_cast<size_t>(i)] != man) continue;
    std::copy(Members.begin() + i + 1, Members.begin() + MemberCount, Members.begin() + i);
    Members[static_cast<size_t>(--MemberCount)] = nullptr;
    return;
  }
}

int32_t Tqe_Group::SlowestSpeed(int32_t speed) const {
  int32_t s = speed;
  if (Leader) s = std::min(s, Leader->Speed);
  for (int32_t i = 0; i < MemberCount; ++i)
    if (Members[static_cast<size_t>(i)]) s = std::min(s, Members[static_cast<size_t>(i)]->Speed);
  return s;
}

void Tqe_Group::LeadWalk(int32_t tx, int32_t ty) {
  if (!Leader) return;
  Leader->WalkTo(tx, ty);
  if (qe_MapCtrl) qe_MapCtrl->BuildGridAroundOwnMan();
  if (MemberCount == 0) return;
  const int set = CurrentSceneKind() == 0 ? 0 : 1;
  std::vector<TGroupMember> records;
  for (int32_t m = 0; m < MemberCount; ++m) {
    const auto [dx, dy] = GroupFormation(set, MemberCount, Leader->Direction, m);
    uint16_t x = ClampU16(Leader->TargetX + dx), y = ClampU16(Leader->TargetY + dy);
    if (qe_MapCtrl) qe_MapCtrl->TakeFreeSpot(x, y, 50);
    const Tqe_Man* man = Members[static_cast<size_t>(m)];
    records.push_back({static_cast<uint32_t>(man ? man->Id : 0), x, y});
  }
  if (qe_MsgSender) qe_MsgSender->SendGroupPositions(records);
}

void Tqe_Group::LeadWalkOnGrid(int32_t tx, int32_t ty) {
  if (!Leader) return;
  Leader->WalkTo(tx, ty);
  if (MemberCount == 0) return;
  const uint16_t lx = ClampU16(Leader->TargetX), ly = ClampU16(Leader->TargetY);
  std::vector<TGroupMember> records;
  for (int32_t m = 0; m < MemberCount; ++m) {
    const auto [dx, dy] = GroupFormation(1, MemberCount, Leader->Direction, m);
    uint16_t x = ClampU16(lx + dx), y = ClampU16(ly + dy);
    if (qe_MapCtrl) qe_MapCtrl->FitSpotOnGrid(x, y, lx, ly);
    const Tqe_Man* man = Members[static_cast<size_t>(m)];
    records.push_back({static_cast<uint32_t>(man ? man->Id : 0), x, y});
  }
  if (qe_MsgSender) qe_MsgSender->SendGroupPositions(records);
}

namespace {
std::vector<TGroupMember> PlaceRecords(const Tqe_Group& g, int32_t x, int32_t y) {
  std::vector<TGroupMember> records;
  for (int32_t m = 0; m < g.MemberCount; ++m) {
    const Tqe_Man* man = g.Members[static_cast<size_t>(m)];
    const auto [dx, dy] = kGroupPlaceOffsets[static_cast<size_t>(m)];
    records.push_back({static_cast<uint32_t>(man ? man->Id : 0), ClampU16(x + dx), ClampU16(y + dy)});
  }
  return records;
}
}  // namespace

void Tqe_Group::SendStopPlaces(int32_t x, int32_t y, int32_t direction) {
  if (MemberCount == 0 || !qe_MsgSender) return;
  qe_MsgSender->SendGroupJump(x, y, direction, PlaceRecords(*this, x, y));
}

void Tqe_Group::SendSdChangeScenePlaces(int32_t map, int32_t x, int32_t y, int32_t direction) {
  SendChangeScenePlaces(map, x, y, direction);
}

void Tqe_Group::SendChangeScenePlaces(int32_t map, int32_t x, int32_t y, int32_t direction) {
  if (MemberCount == 0 || !qe_MsgSender) return;
  qe_MsgSender->SendGroupSceneChange(map, direction, PlaceRecords(*this, x, y));
}

// ---- Tqe_GroupManager ----

Tqe_GroupManager::Tqe_GroupManager() { Tqe_ManManager::AddManFreedHook(&OnManFreed); }

Tqe_GroupManager::~Tqe_GroupManager() {
  Clear();
  if (qe_GroupManager == this) qe_GroupManager = nullptr;
}

int32_t Tqe_GroupManager::FreeSlot() const {
  if (LiveCount == UsedCount) return UsedCount < kMaxGroups ? UsedCount : -1;
  for (int32_t i = 0; i < UsedCount; ++i)
    if (!slots_[static_cast<size_t>(i)]) return i;
  return -1;
}

int32_t Tqe_GroupManager::AddGroup(int32_t leaderId, const std::string& name) {
  // A leader leads one group: a second announcement of his group keeps the first.
  const int32_t present = IndexOfLeader(leaderId);
  if (present >= 0) return present;
  const int32_t slot = FreeSlot();
  if (slot < 0) return -1;
  if (slot == UsedCount) ++UsedCount;
  ++LiveCount;
  slots_[static_cast<size_t>(slot)] = std::make_unique<Tqe_Group>(leaderId, name);
  if (leaderId == GroupOwnRoleId()) OwnGroup = slots_[static_cast<size_t>(slot)].get();
  return slot;
}

void Tqe_GroupManager::RemoveGroup(int32_t leaderId) {
  const int32_t s = IndexOfLeader(leaderId);
  if (s < 0) return;
  --LiveCount;
  std::unique_ptr<Tqe_Group> g = std::move(slots_[static_cast<size_t>(s)]);
  if (OwnGroup == g.get()) OwnGroup = nullptr;
  g.reset();
}

Tqe_Group* Tqe_GroupManager::FindGroup(int32_t leaderId) const { return GetGroup(IndexOfLeader(leaderId)); }

int32_t Tqe_GroupManager::IndexOfLeader(int32_t leaderId) const {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (slots_[static_cast<size_t>(i)] && slots_[static_cast<size_t>(i)]->LeaderId == leaderId) return i;
  return -1;
}

Tqe_Group* Tqe_GroupManager::GetGroup(int32_t slot) const {
  if (slot < 0 || slot >= UsedCount) return nullptr;
  return slots_[static_cast<size_t>(slot)].get();
}

int32_t Tqe_GroupManager::AddMemberTo(int32_t leaderId, Tqe_Man* man) {
  const int32_t s = IndexOfLeader(leaderId);
  Tqe_Group* g = GetGroup(s);
  if (!g || g->MemberCount >= Tqe_Group::kMaxMembers) return -1;
  g->AddMember(man);
  if (man && man->Id == GroupOwnRoleId()) OwnGroup = g;
  return s;
}

void Tqe_GroupManager::RebuildFromParties() {
  std::array<bool, 2000> seen{};
  if (qe_Mans) {
    for (int32_t i = 0; i < qe_Mans->UsedCount; ++i) {
      Tqe_Man* m = qe_Mans->GetMan(i);
      const uint16_t party = m ? PartyIdOf(*m) : 0;
      if (party == 0) continue;
      int32_t slot = -1, leader = 0;
      std::string name;
      if (!GroundHooks().PartyOf(party, slot, leader, name) || slot < 0 || slot >= 2000) continue;
      if (!seen[static_cast<size_t>(slot)]) {
        seen[static_cast<size_t>(slot)] = true;
        const int32_t gs = AddGroup(leader, name);
        if (m->Id != leader)
          if (Tqe_Group* g = GetGroup(gs)) g->AddMember(m);
      } else if (m->Id != leader) {
        AddMemberTo(leader, m);
      }
    }
  }
  OwnGroup = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Group : nullptr;
}

void Tqe_GroupManager::Clear() {
  for (int32_t i = 0; i < UsedCount; ++i) slots_[static_cast<size_t>(i)].reset();
  LiveCount = 0;
  UsedCount = 0;
  OwnGroup = nullptr;
}

void Tqe_GroupManager::ManFreed(const Tqe_Man* man) {
  if (!man) return;
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tqe_Group* g = slots_[static_cast<size_t>(i)].get();
    if (!g) continue;
    if (g->Leader == man) {
      g->ForgetMan(man);
      RemoveGroup(g->LeaderId);
    } else if (g->HasMember(man)) {
      g->ForgetMan(man);
      if (OwnGroup == g && man->Id == GroupOwnRoleId()) OwnGroup = nullptr;
    }
  }
}

// ---- the own leader's moves ----

namespace {
Tqe_Group* OwnLedGroup() {
  if (!qe_GroupManager || !qe_Mans || !qe_Mans->MyRole) return nullptr;
  const Tqe_Man& own = *qe_Mans->MyRole;
  if (!own.Group || !own.WalksGroup) return nullptr;
  return qe_GroupManager->OwnGroup;
}
}  // namespace

void OwnGroupSceneChange(bool sd, int32_t map, int32_t x, int32_t y, int32_t direction) {
  if (Tqe_Group* g = OwnLedGroup()) {
    if (sd) g->SendSdChangeScenePlaces(map, x, y, direction);
    else g->SendChangeScenePlaces(map, x, y, direction);
  }
}

void OwnGroupPlaced(int32_t x, int32_t y, int32_t direction) {
  if (Tqe_Group* g = OwnLedGroup()) g->SendStopPlaces(x, y, direction);
}

// ---- the man hooks of the walking groups ----

int32_t TManHooks::GroupSpeed(const Tqe_Man& man, int32_t speed) {
  return man.Group ? man.Group->SlowestSpeed(speed) : speed;
}

void TManHooks::GroupStep(Tqe_Man& own, int32_t x, int32_t y, bool diamond) {
  Tqe_Group* g = qe_GroupManager ? qe_GroupManager->OwnGroup : nullptr;
  if (!g || g->Leader != &own) {
    own.WalkTo(x, y);
    return;
  }
  if (diamond) g->LeadWalkOnGrid(x, y);
  else g->LeadWalk(x, y);
}

void TManHooks::GroupStop(Tqe_Man& own) {
  Tqe_Group* g = qe_GroupManager ? qe_GroupManager->OwnGroup : nullptr;
  if (g && g->Leader == &own) g->SendStopPlaces(own.X, own.Y, own.Direction);
}
