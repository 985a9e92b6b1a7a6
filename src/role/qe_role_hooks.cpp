// What the role and the player list lend to the windows and lists below and beside them.
#include "role/qe_players.h"
#include "role/qe_role.h"
#include "shell/qe_gameset.h"
#include "shell/qe_noteform.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_groundhooks.h"

namespace {

// The role's side of the ground items and followers: arriving and withdrawn bag entries, the load, the item
// list of a remains message and the selected mercenary.
class RoleGroundHooks : public TGroundHooks {
 public:
  void AddArrivingItem(uint16_t code, uint16_t amount, uint8_t variant) override {
    if (qe_Role) qe_Role->AddPickedItem(code, static_cast<int16_t>(amount), variant);
  }
  void RemoveItemInState3(uint16_t code, uint16_t amount, bool fromPending, uint8_t variant) override {
    if (qe_Role) qe_Role->RemoveItemInState3(code, static_cast<int16_t>(amount), fromPending ? 1 : 0, variant);
  }
  int32_t GetCurrentLoad() override { return qe_Role ? qe_Role->GetCurrentLoad() : 0; }
  int32_t GetMaxLoad() override { return qe_Role ? qe_Role->GetMaxLoad() : TGroundHooks::GetMaxLoad(); }
  void ClearBag() override {
    if (qe_Role) qe_Role->ClearBag();
  }
  void ReadItemList(const std::string& body) override {
    if (qe_Role) qe_Role->ReadItemList(body);
  }
  int SelectedMercenary() override { return qe_Role ? qe_Role->selectedMercenary : 0; }
  TMercenary Mercenary() override {
    TMercenary m;
    const Tqe_MercenarySlot* slot = qe_Role ? qe_Role->SelectedMercenary() : nullptr;
    if (!slot) return m;
    m.Code = slot->code;
    m.Name = slot->name;
    m.Level = static_cast<int16_t>(slot->level);
    m.Experience = slot->experience;
    m.Qi = slot->qi;
    m.QiMax = slot->qiMax;
    m.Mode = slot->mode;
    return m;
  }
};

RoleGroundHooks g_roleGroundHooks;

}  // namespace

void InstallRoleHooks() {
  SetGroundHooks(&g_roleGroundHooks);
  WidgetHooks().roleBagList = [](int list) {
    std::vector<TBagSlot> out;
    if (!qe_Role || list < 1 || list > 4) return out;
    const int length = qe_Role->listLength[static_cast<size_t>(list - 1)];
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
      const Tqe_BagEntry& e = qe_Role->bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
      out.push_back({e.itemCode, e.amount, e.durability, e.state});
    }
    return out;
  };
  if (qe_GameSet) qe_GameSet->WaistPackHoldsItems = [] { return qe_Role && qe_Role->IsPocketBeltUsed(); };
  // Friends coming online and leaving: the chat window's notice.
  PlayerListHooks().notifyFriendOnline = [](int32_t id, int state) {
    if (qe_NoteForm) qe_NoteForm->NotifyFriendOnline(id, static_cast<uint8_t>(state));
  };
}
