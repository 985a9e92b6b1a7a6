// The item tooltip on random items: the bytes give the item's record (kind, attributes, conditions, poison
// level, stage class), the entry's amount and variant, the price, the place and the role's values the
// tooltip reads.
#include <cstdint>
#include <string_view>

#include "charwin/qe_itemform.h"
#include "foundation/qe_itemdb.h"
#include "platform/bytes.h"
#include "role/qe_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tqe_Role role(7);
  static Tqe_ItemInfoForm tip;
  qe_Role = &role;
  plat::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  ItemTable[1] = {};
  ItemTable[1].Code = in.U16();
  ItemTable[1].Kind = in.U8();
  ItemTable[1].Attr1 = static_cast<int32_t>(in.U32());
  ItemTable[1].Value1 = static_cast<int32_t>(in.U32());
  ItemTable[1].Attr2 = static_cast<int32_t>(in.U32());
  ItemTable[1].NeedArt = in.U16();
  ItemTable[1].NeedArtLevel = in.U16();
  ItemTable[1].NeedCode = static_cast<int32_t>(in.U32());
  ItemTable[1].NeedValue = in.U16();
  ItemTable[1].FullDurability = in.U8();
  ItemTable[1].KindParam = in.U16();
  ItemTable[1].Restriction = in.U8();
  ItemTable[1].GradeOrLimit = static_cast<int32_t>(in.U32());
  ItemTable[1].Price = static_cast<int32_t>(in.U32());
  ItemCount = 1;
  BuildItemCodeIndex();
  role.GameMasterFlag = in.U8() & 1;
  role.arts[8].level = in.U16();
  role.arts[9].level = in.U16();
  role.readingProgress = in.U16();
  role.sex = in.U8();
  const uint16_t code = in.U8() & 1 ? ItemTable[1].Code : in.U16();
  const uint16_t amount = in.U16();
  const uint8_t variant = in.U8();
  const int price = in.U8() & 1 ? -1 : static_cast<int32_t>(in.U32());
  const int x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  tip.ShowItem(code, amount, variant, x, y, price);
  tip.Paint();
  qe_Role = nullptr;
  return 0;
}
