// Every row handler of the list-window choices on random lines, row values, texts, contexts and rows (also
// past the end), with the yes/no and number questions they ask answered at random.
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"
#include "role/Mef_HighLevelSkill.h"
#include "foundation/qe_itemdb.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"

namespace fuzz_charwin_choices {

using THandler = void (*)(TVor_Form&, int);
void Explore(TVor_Form&, int r) { OnExploreResourceChoose(r); }
void Owl(TVor_Form&, int r) { OnOwlChoose(r); }
void Medicine(TVor_Form&, int r) { OnMedicineBoxMenu(r); }
void Month(TVor_Form&, int r) { OnMonthFeeChoose(r); }
void Talk(TVor_Form& w, int r) { TalkToListedPlayer(w, r, r % 2 == 0); }
void Midwife(TVor_Form&, int r) { ChooseMidwifeService(r); }
void ChildSkill(TVor_Form&, int r) { OnChildSkillChoose(r); }
void Guardian(TVor_Form&, int r) { OnGuardianChoose(r); }
void Target(TVor_Form&, int r) { OnResourceTargetChoose(r); }
void Learn(TVor_Form&, int r) { OnLearnFromMasterClick(static_cast<uint32_t>(r)); }
void Gift(TVor_Form& w, int r) { ChooseGift(w, 104 + (r & 31), r >> 5); }
void Equip(TVor_Form& w, int r) { OpenEquipChoice(w, r); }
void Shopping(TVor_Form& w, int r) {
  if (r % 3 == 0) SendChildPurchases(w);
  else if (r % 3 == 1) SetChildPurchaseCount(w, r >> 2, r >> 8);
  else AskChildPurchase(w, r >> 2);
}
void ClearChildPurchases_(TVor_Form& w, int) { ClearChildPurchases(w); }
void Storage(TVor_Form& w, int r) {
  ChooseHundredBagAction(w, r & 3);
  OpenSafeBoxWithdraw(w, r >> 2);
  AskSafeBoxCount(w, r >> 2);
  OnPorterMethodChoose(r & 3);
  ChooseShipMenu(w, r & 3);
  OpenPlayerActions(w, r >> 8);
}
void Nursery(TVor_Form& w, int r) {
  ChooseChildSetting(r & 3);
  ChooseNurseryAction(w, r >> 2);
  TakeChildBack(w, r >> 4);
  OnApprenticeChoose(w, r >> 2, r & 3);
}
void Master(TVor_Form& w, int r) {
  ChooseMasterService(w, r & 7);
  OnTeachConditionChoose(r >> 3);
  OnGunChoose(r >> 4);
}
void Restore(TVor_Form& w, int r) {
  OnRestoreItemChoose(r);
  OnInlayMenuChoose(r & 3);
  (void)MarkOnlineMember(w, r >> 2);
  (void)HolePanelTexts(w, r >> 2, (r & 1) != 0);
}
void Logistics(TVor_Form& w, int r) {
  if (r & 1) AskLogisticsDeposit(w, r >> 1);
  else AskLogisticsStore(w, r >> 1);
}
void ChoiceKind(TVor_Form& w, int r) {
  static constexpr int kKinds[] = {3, 4, 26, 11, 5, 6, 7, 23, 24};
  if (BindChoiceList(w, kKinds[static_cast<unsigned>(r) % 9])) w.OnChoose(r >> 4);
}

constexpr THandler kHandlers[] = {
    RepairChosenEquip, InlayChosenEquip, KnockOutInlay,      UseSocketStone, AddHoleByStone, AddHoleByTool,
    ExchangeEquip,     AskDoubleMaterial, RestoreBookChoose, WithdrawOneMedicine, AskWithdrawMedicine,
    WithdrawOneSectItem, AskWithdrawSectItem, RemoveListRow, AskPardon,     AskExpelVote,   AskExpelTrainee,
    Explore,           Owl,              Medicine,           Month,          Talk,           Midwife,
    ChildSkill,        Guardian,         Target,             Learn,          Gift,           Equip,
    ChoiceKind,        Shopping,         ClearChildPurchases_, Nursery, Storage, Master, Restore, Logistics,
};

std::string Text(plat::ByteReader& in) {
  const size_t n = in.U8() % 60;
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>(in.U8());
  return s;
}

}  // namespace fuzz_charwin_choices

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_charwin_choices;
  static Tqe_Role role(7);
  static TVor_Form list;
  static Tqe_OKCancelForm ask;
  static Tqe_TextInputForm input;
  static Tmef_HighLevelSkill skill;
  qe_HighLevelSkill = &skill;
  qe_Role = &role;
  Vor_Form = &list;
  qe_OKCancelForm = &ask;
  qe_TextInputForm = &input;
  plat::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  if (list.IsOpen) list.Close();
  list.Reset();
  const int lines = in.U8() % 12;
  for (int i = 0; i < lines; ++i) list.AddLine(Text(in));
  for (int i = in.U8() % 12; i > 0; --i) list.RowValues.push_back(static_cast<int32_t>(in.U32()));
  for (int i = in.U8() % 12; i > 0; --i) list.RowTexts.push_back(Text(in));
  for (auto& e : list.EquipRows) e = {};
  for (int i = 0; i < 4; ++i) list.EquipRows[static_cast<size_t>(i)] = {static_cast<int16_t>(in.U16()), in.U16(), in.U8()};
  list.ItemCodes[0] = in.U16();
  list.Context = static_cast<int32_t>(in.U32());
  list.Context2 = static_cast<int32_t>(in.U32());
  list.Context3 = static_cast<int32_t>(in.U32());
  role.counters[0] = {in.U16(), in.U16()};
  role.sex = in.U8() % 3;
  role.money = in.U32();
  role.MapId = in.U16();
  skill.RestoreEntries.assign(in.U8() % 4, {in.U16(), in.U16(), in.U16(), in.U8()});
  skill.DepositTable[0] = {in.U32(), in.U16(), Text(in)};
  skill.SecondTable[1] = {in.U32(), in.U16(), Text(in)};
  role.apprentices[0] = static_cast<int32_t>(in.U32());
  CardHolder().Set(Text(in), Text(in));
  while (!in.Failed() && in.Remaining() > 0) {
    const THandler h = kHandlers[in.U8() % std::size(kHandlers)];
    h(list, static_cast<int16_t>(in.U16()));
    if (ask.Waiting()) (in.U8() & 1) ? ask.Confirm() : ask.Cancel();
    if (input.NumberHandler && (in.U8() & 1)) {
      auto handler = input.NumberHandler;
      handler(in.U8() & 1, static_cast<int16_t>(in.U16()));
    }
  }
  CardHolder().Wipe();
  return 0;
}
