// The item tooltip on random items: the bytes give the item's record (kind, attributes, conditions, poison
// level, stage class), the entry's amount and variant, the price, the place, the role's values the
// tooltip reads and the weapon, custom-weapon and care records, countdowns and guardian values of the stage
// and the control panel.
#include <cstdint>
#include <string_view>

#include "windows/charwin/qe_itemform.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "app/qe_stage.h"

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
  static Tqe_StageCtrl* stage = new Tqe_StageCtrl();
  static Tqe_ControlForm* panel = new Tqe_ControlForm();
  const bool records = in.U8() & 1;
  qe_StageCtrl = records ? stage : nullptr;
  qe_ControlForm = records ? panel : nullptr;
  if (records) {
    WeaponAttributeRecord& w = stage->WeaponAttributes[1 + in.U8() % 40];
    w.Amount = in.U16();
    w.Kind1 = in.U8(), w.Value1 = in.U8(), w.Kind2 = in.U8(), w.Value2 = in.U8();
    w.Durability = in.U16(), w.MaxDurability = in.U16(), w.BaseStrength = in.U16(), w.Flags = in.U8();
    Tqe_StageCtrl::CustomWeaponRecord& c = stage->CustomWeaponRecords[1 + in.U8() % 4];
    c.Id = in.U16();
    c.NameNumber = in.U8(), c.Flags = in.U8(), c.Kind1 = in.U8(), c.Level1 = in.U8(), c.Kind2 = in.U8(), c.Level2 = in.U8();
    c.Durability = in.U16(), c.MaxDurability = in.U16(), c.BaseStrength = in.U16();
    stage->CareRecords[in.U8() & 1] = {in.U8(), static_cast<double>(static_cast<int32_t>(in.U32())) / 16.0};
    Tqe_ControlForm::TCountdown& t = panel->Countdowns[in.U8() & 1];
    t.Duration = static_cast<int32_t>(in.U32()), t.Start = in.U32(), t.Frozen = in.U8();
    panel->GuardianDamage = static_cast<int32_t>(in.U32());
    panel->GuardianDamageMax = static_cast<int32_t>(in.U32());
    panel->GuardianState = in.U8();
  }
  const uint16_t code = in.U8() & 1 ? ItemTable[1].Code : in.U16();
  const uint16_t amount = in.U16();
  const uint8_t variant = in.U8();
  const int price = in.U8() & 1 ? -1 : static_cast<int32_t>(in.U32());
  const int x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  tip.ShowItem(code, amount, variant, x, y, price);
  tip.Paint();
  qe_Role = nullptr;
  qe_StageCtrl = nullptr;
  qe_ControlForm = nullptr;
  return 0;
}
