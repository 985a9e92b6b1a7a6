// The item families' rules on random entries and role states: the bytes choose a code of the family rows,
// the entry's amount, variant and state, the map, sect, study points, aura, riding, team and fight states,
// and answer the questions the rules ask.
#include <cstdint>
#include <string_view>
#include <vector>

#include "windows/charwin/qe_itemuse.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_facechange.h"
#include "windows/charwin/qe_repairbox.h"
#include "windows/charwin/qe_vorform.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "world/qe_group.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tqe_Role role(7);
  static TVor_Form list;
  static Tqe_OKCancelForm ask;
  static Tqe_TextInputForm input;
  static const std::vector<TItemUseFamilyRow> rows = AllItemUseFamilyRows();
  static bool fight = false;
  static Tqe_GroupManager groups;
  static Tqe_Group ownGroup{77, "own"};
  qe_Role = &role;
  Vor_Form = &list;
  qe_OKCancelForm = &ask;
  qe_TextInputForm = &input;
  RoleHooks().fightExists = [] { return fight; };
  qe_GroupManager = &groups;
  plat::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  while (!in.Failed() && in.Remaining() > 0) {
    const TItemUseFamilyRow& r = rows[in.U16() % rows.size()];
    const uint16_t code = static_cast<uint16_t>(r.First + in.U16() % (r.Last - r.First + 1));
    const int index = in.U8() % 8;
    Tqe_BagEntry& e = role.Entry(3, index);
    e.itemCode = static_cast<int16_t>(code);
    e.amount = static_cast<int16_t>(in.U16());
    e.durability = in.U8();
    e.state = in.U8() & 0x84;
    role.listLength[2] = std::max(role.listLength[2], index + 1);
    role.MapId = in.U16();
    role.SetSectId(in.U8());
    role.studyPoints = in.U16();
    role.killingAura = static_cast<int32_t>(in.U32());
    role.vehicleCode = in.U8() & 1;
    // The study checks' values: energy, spirit, qi, sect skill, basic skills, attributes, the lifetime
    // sect mark and the violet oil in the bag.
    role.energyMax = in.U16(), role.energy = in.U16(), role.spiritMax = in.U16(), role.spirit = in.U16();
    role.qiMax = static_cast<int32_t>(in.U16());
    role.sectSkill = in.U8();
    role.combatExperience = in.U32();
    role.LifetimeSectMember = in.U8() & 1;
    role.arts[static_cast<size_t>(in.U8() % Tqe_Role::kArts)].level = in.U8();
    role.attribute31 = in.U8(), role.strength = in.U8(), role.attribute68 = in.U32();
    role.Castrated = in.U8() & 1;
    role.Entry(3, 8).itemCode = (in.U8() & 1) ? 28408 : 0;
    role.listLength[2] = std::max(role.listLength[2], 9);
    fight = in.U8() & 1;
    groups.OwnGroup = (in.U8() & 1) ? &ownGroup : nullptr;
    DispatchItemUse(3, index);
    if (ask.Waiting()) (in.U8() & 1) ? ask.Confirm() : ask.Cancel();
    if (list.IsOpen) list.Close();
    if (Sov_RepairBox) Sov_RepairBox->Close();
    if (Zu_FaceOffForm) Zu_FaceOffForm->Close();
  }
  RoleHooks().fightExists = nullptr;
  ItemUseHooks() = {};
  return 0;
}
