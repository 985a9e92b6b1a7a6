#include "core/qe_rankunion.h"

#include "net/qe_netcommon.h"

Tqe_RankUnion* qe_RankUnion = nullptr;

std::function<bool(int32_t, std::string&)> Tqe_RankUnion::FindOrgName;
std::function<void(uint16_t, int, uint16_t)> Tqe_RankUnion::PlaceStatue;

void Tqe_RankUnion::Read(const std::string& body) {
  TNetCommon_Read& r = qe_NetReader;
  r.Attach(body, 0);
  Id = static_cast<int32_t>(r.ReadInt());
  if (Id <= 0) {
    Rank = 0;
    StatueKind = 0;
    Name.clear();
    OrgName.clear();
  } else {
    Rank = static_cast<int32_t>(r.ReadInt());
    StatueKind = r.ReadByte();
    Name = r.ReadString();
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
