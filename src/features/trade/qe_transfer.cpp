#include "features/trade/qe_transfer.h"

#include <algorithm>

#include "foundation/qe_itemdb.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"

namespace {

constexpr uint16_t kPocketBelt = 40943;
constexpr uint16_t kHundredPatchBag = 58276;
constexpr uint16_t kStallItem = 37148;
constexpr uint8_t kSaleMark = 21;

uint8_t ItemType(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  return index == 0 ? 0 : ItemTable[index].Restriction;
}

TOfferCheck Refused(const char* notice) { return {false, notice}; }
TOfferCheck Allowed() { return {true, {}}; }

}  // namespace

bool CanTransferItem(uint16_t itemCode, int mode) {
  const uint8_t type = ItemType(itemCode);
  switch (mode) {
    case kTransferHandOver:
      return type != 4 && type != 5 && type != 8 && type != 9 && type != 12;
    case kTransferKeeping:
      return type != 4 && type != 5 && type != 8 && type != 12;
    default:
      return true;
  }
}

TTransferFlags& TransferFlags() {
  static TTransferFlags flags;
  return flags;
}

TOfferCheck CheckTradeOffer(const Tqe_Role& role, int listNo, uint16_t itemCode) {
  constexpr const char* kNoTrade = "此物品不可交易";
  switch (listNo) {
    case 1: {
      const bool exempt = (itemCode >= 15901 && itemCode <= 15906) || SpecialItemKind(itemCode) == 3;
      if (exempt || CanTransferItem(itemCode, kTransferHandOver) || SpecialItemKind(itemCode) == 2) return Allowed();
      return Refused(kNoTrade);
    }
    case 2:
    case 4:
      return CanTransferItem(itemCode, kTransferHandOver) ? Allowed() : Refused(kNoTrade);
    case 3: {
      if (itemCode == kPocketBelt && role.IsPocketBeltUsed()) return Refused("请先卸下霹雳腰包上的东西");
      if (itemCode == kHundredPatchBag && TransferFlags().storageBagFilled) return Refused("请先取出百纳袋所有物品");
      static constexpr uint16_t kExempt[] = {40840, kHundredPatchBag, 37122, 37123, 37124, kStallItem};
      const bool exempt = std::find(std::begin(kExempt), std::end(kExempt), itemCode) != std::end(kExempt);
      if (!exempt && !CanTransferItem(itemCode, kTransferHandOver)) return Refused(kNoTrade);
      if (itemCode == kStallItem && TransferFlags().stallTimeFrozen) return Refused("摆摊时间冻结中，无法交易");
      return Allowed();
    }
    default:
      return {};
  }
}

TOfferCheck CheckAuctionOffer(const Tqe_Role& role, int listNo, uint16_t itemCode) {
  if (listNo < 1 || listNo > 4) return {};
  if (listNo == 3 && itemCode == kPocketBelt && role.IsPocketBeltUsed()) return Refused("请先卸下霹雳腰包上的东西");
  if (!CanTransferItem(itemCode, kTransferHandOver)) return Refused("此物品不可拍卖");
  return Allowed();
}

bool ClearSellMark(Tqe_Role& role, uint16_t itemCode, int16_t amount, uint8_t variant) {
  const int list = Tqe_Role::ListOfItem(itemCode);
  if (list < 1 || list > 4) return false;
  const int length = std::min(role.listLength[static_cast<size_t>(list - 1)], Tqe_Role::kListSize);
  for (int i = 0; i < length; ++i) {
    Tqe_BagEntry& e = role.Entry(list, i);
    if (e.Code() != itemCode || e.amount != amount || e.durability != variant || e.State() != kSaleMark) continue;
    e.state = 0;
    return true;
  }
  return false;
}

bool ClearSellMark(uint16_t itemCode, int16_t amount, uint8_t variant) {
  return qe_Role && ClearSellMark(*qe_Role, itemCode, amount, variant);
}

int GridScrollMaximum(int entries) { return std::max(0, (entries + 4) / 5 - 1); }

std::string EditionPicture(const std::string& name, const char* suffix) {
  return IsSimplifiedMode(false) ? name + suffix : name;
}
