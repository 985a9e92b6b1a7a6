#include "core/qe_rankunion.h"

#include <utility>

#include "foundation/qe_log.h"
#include "net/qe_netcommon.h"

Tqe_RankUnion* qe_RankUnion = nullptr;

std::function<bool(int32_t, std::string&)> Tqe_RankUnion::FindOrgName;
std::function<void(uint16_t, int, uint16_t)> Tqe_RankUnion::PlaceStatue;

void Tqe_RankUnion::Read(const std::string& body) {
  TNetCommon_Read& r = qe_NetReader;
  r.Attach(body, 0);
  const int32_t id = static_cast<int32_t>(r.ReadInt());
  int32_t rank = 0;
  uint8_t statueKind = 0;
  std::string name;
  if (id > 0) {
    rank = static_cast<int32_t>(r.ReadInt());
    statueKind = r.ReadByte();
    name = r.ReadString();
  }
  // A body that ends inside its fields is dropped: the union keeps what it held.
  if (r.RanShort()) return WriteWarningLog("rank union: short body dropped");
  Id = id;
  Rank = rank;
  StatueKind = statueKind;
  if (Id <= 0) {
    Name.clear();
    OrgName.clear();
  } else {
    Name = std::move(name);
    if (Name.size() > 16) Name.resize(16);
    std::string org;
    if (Rank != 0 && FindOrgName && FindOrgName(Id, org)) OrgName = org;
    else OrgName.clear();
  }
  RefreshUnionStatue();
}

void Tqe_RankUnion::RefreshUnionStatue() {
  const uint16_t code = StatueKind == 2 ? kStatueCode2 : StatueKind == 1 ? kStatueCode1 : 0;
  if (PlaceStatue) PlaceStatue(code, kStatueSlot, code == 0 ? StatueCode : 0);
  StatueCode = code;
}
