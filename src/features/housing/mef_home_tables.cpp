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

int HomeLotIndex(int32_t areaId, int32_t lotNo) {
  for (size_t i = 0; i < HomeLotTable.size(); ++i)
    if (HomeLotTable[i].AreaId == areaId && HomeLotTable[i].LotNo == lotNo) return static_cast<int>(i);
  return -1;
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
