#include "features/housing/mef_home_tables.h"

static_assert(HomeLotTable[0].AreaId == 21000 && HomeLotTable[183].AreaId == 21007 && HomeLotTable[184].AreaId == 22000);
static_assert(HomeLotTable[272].AreaId == 21008 && HomeLotTable[318].AreaId == 22004 && HomeLotTable[383].LotNo == 22);

namespace {
// Villages 21000..21009, then towns 22000..22006. "艋□小镇" is the harbour town 艋舯.
constexpr const char* kVillageNames[10] = {"百花村", "雁阳村", "绿柳村", "剑芫村", "怀湘村",
                                           "天禄村", "梅村",   "欣合村", "沁扬村", "青郎村"};
constexpr const char* kTownNames[7] = {"大理镇", "京城小镇", "西夏镇", "扬州小镇", "艋舯小镇", "打狗小镇", "莞香镇"};
}  // namespace

const char* HomeAreaName(int32_t areaId) {
  if (areaId >= 21000 && areaId <= 21009) return kVillageNames[areaId - 21000];
  if (areaId >= 22000 && areaId <= 22006) return kTownNames[areaId - 22000];
  return "";
}

namespace {
// Where each area's lots begin in the lot table, by the area's place among 21000..21009 then 22000..22006
// (-1: an area the table does not hold).
constexpr std::array<int16_t, 17> kAreaFirstLot = [] {
  std::array<int16_t, 17> first{};
  first.fill(-1);
  for (size_t i = 0; i < HomeLotTable.size(); ++i) {
    const int32_t a = HomeLotTable[i].AreaId;
    const size_t slot = a < 22000 ? static_cast<size_t>(a - 21000) : static_cast<size_t>(10 + a - 22000);
    if (first[slot] < 0) first[slot] = static_cast<int16_t>(i);
  }
  return first;
}();
}  // namespace

int HomeLotIndex(int32_t areaId, int32_t lotNo) {
  int slot = -1, lots = 0;
  if (areaId >= 21000 && areaId <= 21009) {
    slot = areaId - 21000;
    lots = kVillageLots;
  } else if (areaId >= 22000 && areaId <= 22006) {
    slot = 10 + areaId - 22000;
    lots = kTownLots;
  }
  if (slot < 0 || lotNo < 1 || lotNo > lots) return -1;
  const int first = kAreaFirstLot[static_cast<size_t>(slot)];
  return first < 0 ? -1 : first + lotNo - 1;
}

std::string HomeLotAddress(int32_t areaId, int32_t lotNo) {
  if (HomeLotIndex(areaId, lotNo) < 0) return {};
  return std::string(HomeAreaName(areaId)) + std::to_string(lotNo) + "号";
}

const THomePoint* SignboardAnchor(bool town, int32_t lotNo) {
  if (lotNo < 1) return nullptr;
  if (town) return lotNo <= kTownLots ? &SignboardAnchorTable[static_cast<size_t>(lotNo - 1)] : nullptr;
  return lotNo <= kVillageLots ? &SignboardAnchorTable[static_cast<size_t>(kTownLots + lotNo - 1)] : nullptr;
}

const THouseKindRecord* HouseKind(int32_t kind) {
  return kind >= 1 && kind <= kHouseKinds ? &HouseKindTable[static_cast<size_t>(kind - 1)] : nullptr;
}
