// Item family: items that open the window of another feature (stalls, portable services, the bonus and
// card windows, flowers and lanterns, the face change, the repair box, the maze map and the guardian gods).
// The windows of other features are reached through the item-use hooks; the repair box and the face-change
// window are this folder's own.
#include "windows/charwin/qe_facechange.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_repairbox.h"
#include "windows/charwin/qe_vorform.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

using namespace itemuse;
using F = TFamilyResult;

// The commerce level is a life-skill level the crafting subsystem keeps; absent, it counts as learned.
int CommerceLevel() { return ItemUseHooks().commerceLevel ? ItemUseHooks().commerceLevel() : 1; }

bool EntryFree(const TItemUseCall& u) { return qe_Role && (qe_Role->Entry(u.List, u.Index).state & 0x7F) == 0; }

F Simple(const TItemUseCall& u) {
  switch (u.Code) {
    case 45032: Window("Tmef_StoneMaker.Open"); break;
    case 58256: Window("Tmef_ExplainForm.Show"); break;
    // A bullet runs the command bar's bullet command: the list of the guns to load.
    case 58214: Window("Tqe_CommandForm.ListGuns"); break;
    case 37148:
      Window("TK_StallInOutItemForm.Open");
      HideBag();
      return F::KindRule;
    case 58257:
      if (!qe_Role || CommerceLevel() == 0) {
        Notice("商道等级不足");
        return F::Done;
      }
      Window("TB_StallInOutItemForm.Open");
      HideBag();
      return F::KindRule;
    case 58006: Window("TVor_Bonus.Open", {5}); break;
    case 58116: Window("TVor_Bonus.Open", {6}); break;
    case 58136: Window("TVor_Bonus.Open", {7}); break;
    default: return F::GoOn;
  }
  HideBag();
  return F::Done;
}

F Service(const TItemUseCall& u) {
  if (InFight()) {
    Notice("战斗中不能使用此物品");
    return F::Done;
  }
  Window(u.Code == 58518 ? "Tmef_VIBodyGuard.Open" : "Tmef_VIExpress.Open");
  Use(u, 3);
  HideBag();
  return F::Done;
}

F PortableBank(const TItemUseCall& u) {
  if (!qe_Role) return F::Done;
  if (qe_Role->MoneyLocked == 1) {
    Notice("钱装上锁，请开通手机锁");
  } else if (qe_Role->MapId == 1744 || qe_Role->MapId == 1755) {
    Notice("特殊场景不能使用此物品");
  } else if (!InFight()) {
    ItemUsePending().UseItemIndex = u.Index;
    Window("Tmef_VIBank.Open", {u.Index});
    HideBag();
  }
  return F::Done;
}

F ChildInfo(const TItemUseCall& u) {
  ItemUsePending().UseItemVariant = u.Variant;
  if (u.Code == 48018) Window("Tmef_CutBBInfoForm.Open", {qe_Role && qe_Role->sex == 1 ? 200 : 100, 0});
  else Window("Tmef_CutBBInfoForm.Open", {u.Code - 58011, 0});
  HideBag();
  return F::Done;
}

F NpcTalk(const TItemUseCall& u) {
  if (InFight()) {
    Notice("战斗中不能使用");
    return F::Done;
  }
  Window("TVor_NpcTalk.Open", {5});
  ItemUsePending().UseItemVariant = u.Variant;
  HideBag();
  return F::Done;
}

F Flower(const TItemUseCall& u) {
  if (!EntryFree(u)) return F::Done;
  const bool lantern = u.Code >= 40497 && u.Code <= 40499;
  HideBag();
  Window(lantern ? "Tzu_AirLightForm.Open" : "Tzu_GiveFlowerForm.Reset", {u.Code});
  return F::Done;
}

F FaceOff(const TItemUseCall& u) {
  if (qe_Role && qe_Role->CheckItemCount(40785, 0, 1)) {
    Notice("请先卸下盟主令牌");
    return F::Done;
  }
  if (!EntryFree(u)) return F::Done;
  HideBag();
  const Tqe_Man* me = qe_Mans ? qe_Mans->MyRole : nullptr;
  OpenFaceOffForm(me ? me->GetHeadKind() : 1, me ? me->GetBodyKind() : 1, 1);
  return F::Done;
}

F Repair(const TItemUseCall& u) {
  if (!Sov_RepairBox && !InFight()) {
    const bool kit = u.Code >= 58536 && u.Code <= 58538;
    OpenRepairBox(u.Code, kit ? 1 : u.Variant);
  }
  HideBag();
  return F::Done;
}

F MazeMap(const TItemUseCall&) {
  Window("Tsov_ShowMap.SetFocus");
  HideBag();
  return F::Done;
}

F CardReader(const TItemUseCall& u) {
  if (InFight()) {
    Notice("战斗中不能使用");
    return F::Done;
  }
  Window("TSov_ReadBeatifyCard.Show");
  Use(u, 3);
  HideBag();
  return F::Done;
}

// Guardian gods: slot 1 and 2 hold a guardian number each (0 empty) and an offering date.
F Guardian(const TItemUseCall& u) {
  const TGuardianSlot a = GuardianSlot(1), b = GuardianSlot(2);
  if (u.Code == 37162) {
    if (a.Number != 0 && b.Number != 0) {
      Notice("守护神数量已达上限");
    } else {
      Use(u, 3);
      if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("1\x8C"));
    }
    HideBag();
    return F::Done;
  }
  if (u.Code == 37163) {
    if (a.Number == 0 && b.Number == 0) return F::GoOn;
    ChoiceList(0, 36, std::string());
    HideBag();
    return F::Done;
  }
  if (u.Code == 37284 || u.Code == 37338) {
    Window(u.Code == 37284 ? "OpenGuardianOfferList" : "OpenGuardianLevelList");
    HideBag();
    return F::Done;
  }
  if (InFight()) {
    Notice("战斗中不能使用此物品");
    return F::Done;
  }
  const int want = u.Code - 37185;
  for (int i = 1; i <= 2; ++i) {
    const TGuardianSlot s = i == 1 ? a : b;
    if (s.Number == 0 || s.Number != want) continue;
    if (s.OfferingDate != 0) Notice("守护神寄祀中...");
    else Window("TSov_God_Angel.Open", {i});
    HideBag();
    return F::Done;
  }
  return F::GoOn;
}

// ---- pets, poisons, treasure maps, question forms and event items
F Ghost(const TItemUseCall& u) {
  if (InFight()) {
    if (u.Code != 45030) return F::GoOn;
    const int k = FightKind();
    if (k == 6 || k == 9 || k == 18 || k == 32) return F::Done;
    Window("CancelFightAction");
    HideBag();
    Notice("小鬼己经被召唤");
    if (qe_MsgSender) qe_MsgSender->SendKind97Item(44, std::string(), 0, 0);
    return F::KindRule;
  }
  if (!qe_Role) return F::Done;
  const bool named = ItemUseHooks().ghostWindowNamed && ItemUseHooks().ghostWindowNamed();
  if (u.Code == 45016) {
    if (qe_Role->arts[8].level > 19) Window("TVor_ItemForm.Open", {2});
    else Notice("基本毒术需达20级以上");
  } else if (named) {
    Window("TB_DevilForm.Open");
    Window("TB_DevilForm.FillFoodGrid");
  } else if (qe_Role->arts[8].level < 20) {
    Notice("基毒等级未达二十级，不能饲养小鬼");
  } else if (qe_TextInputForm) {
    qe_TextInputForm->AskText("请输入小鬼的名称(最大五个中文字或十个英文字)", [](bool ok, const std::string& name) {
      if (ok) Window("TB_DevilForm.OnNameEntered", {static_cast<int>(name.size())});
    });
  }
  HideBag();
  return F::Done;
}

F TreasureMap(const TItemUseCall& u) {
  ItemUsePending().UseItemCode = static_cast<uint16_t>(u.Index);
  // The location text: the three words 9806, 8736 and 2304, low byte first.
  Window("TVor_Treasure.ShowLocation", {9806, 8736, 2304});
  HideBag();
  return F::Done;
}

F Question(const TItemUseCall&) {
  if (UsesAlternateSocket()) return F::Done;
  Window("TBix_NormalForm.ShowQuestion", {qe_ItemForm && qe_ItemForm->HoldsItem62803 ? 4 : 3});
  if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("1\xAF\x02", 3));
  HideBag();
  return F::Done;
}

F EventForm(const TItemUseCall&) {
  Window("Tsov_OkCancelForm.Open", {1, 1, 0});
  return F::GoOn;
}

// Pet feeding asks how many pieces (at most 250); the answer feeds only while the entry is unchanged.
F Feeding(const TItemUseCall& u) {
  if (EventValueB() == 0 || InFight() || !qe_Role || !qe_TextInputForm) return F::Done;
  SetPending(u);
  const int n = std::min(250, qe_Role->CountExactBagEntries(u.Code, static_cast<int16_t>(u.Amount), u.Variant));
  std::string head = CutGbkText("请输入『" + ItemName(u.Code), 72);
  head = CutGbkText(head + "』的喂养数量", 84);
  const std::string prompt = CutGbkText(head + " 1..", 88) + std::to_string(n);
  const TItemUseCall asked = u;
  qe_TextInputForm->AskNumber(prompt, n, [asked](bool ok, int count) {
    if (!ok || !qe_Role || Tqe_ItemForm::TakeEntry(asked.List, asked.Index).Code != asked.Code) return;
    const int held = qe_Role->CountExactBagEntries(asked.Code, static_cast<int16_t>(asked.Amount), asked.Variant);
    if (count < 1 || count > 250 || count > held) return Notice("请输入正确数字");
    plat::ByteWriter m;
    m.U8(0x9B).U8(0x40).U16(asked.Code).U16(static_cast<uint16_t>(count));
    if (qe_MsgSender) qe_MsgSender->SendQueued(m.Str());
  });
  return F::Done;
}

F EventGate(const TItemUseCall&) { return EventValueB() < 1 ? F::Done : F::GoOn; }

constexpr TItemUseFamilyRow kItemuseWindowsRows[] = {
    {45016, 45016, 3, Ghost},      {45030, 45030, 3, Ghost},      {58100, 58100, 3, TreasureMap},
    {37309, 37313, 3, Question},   {63026, 63027, 3, EventForm},  {40788, 40797, 3, Feeding},
    {29017, 29017, 3, EventGate},
    {45032, 45032, 3, Simple},     {58256, 58257, 3, Simple},     {58214, 58214, 3, Simple},     {37148, 37148, 3, Simple},
    {58006, 58006, 3, Simple},     {58116, 58116, 3, Simple},     {58136, 58136, 3, Simple},
    {58518, 58519, 3, Service},    {48012, 48012, 3, PortableBank}, {48015, 48015, 3, PortableBank},
    {48018, 48018, 3, ChildInfo},  {58012, 58016, 3, ChildInfo},  {58204, 58204, 3, NpcTalk},
    {37125, 37125, 3, CardReader}, {58423, 58423, 3, CardReader},
    {40304, 40306, 3, Flower},     {58509, 58512, 3, Flower},     {40497, 40499, 3, Flower},
    {40759, 40759, 3, FaceOff},
    {48030, 48032, 3, Repair},     {48041, 48041, 3, Repair},     {58536, 58538, 3, Repair},
    {41004, 41004, 3, MazeMap},
    {37162, 37163, 1, Guardian},   {37186, 37191, 1, Guardian},   {37284, 37284, 1, Guardian},
    {37338, 37338, 1, Guardian},
};

}  // namespace

std::span<const TItemUseFamilyRow> ItemUseWindowRows() { return kItemuseWindowsRows; }

// ---- the kind rules of the window items (the dispatcher's use-kind and card-kind rules call these)
namespace {
uint16_t gExchangeItemCode = 0;  // the item whose exchange list is open

void ExchangeListClick(void*, int row) {
  if (row < 1 || row > 15 || gExchangeItemCode == 0 || !qe_MsgSender) return;
  qe_MsgSender->SendQueued(std::string{static_cast<char>(0xA2), '3'} +
                           Tqe_MsgSender::PackWord(gExchangeItemCode) +
                           std::string(1, static_cast<char>(row)));
}
}  // namespace

namespace itemuse {

void FillExchangeList(TVor_Form& w, int mode, uint16_t code) {
  gExchangeItemCode = code;
  if (const ItemRecord* r = Record(code))
    for (size_t i = 0; i < r->ContentCodes.size() && r->ContentCodes[i] != 0; ++i)
      w.AddLine(ItemName(r->ContentCodes[i]) + "x" + std::to_string(r->ContentCounts[i]));
  w.Open(static_cast<uint8_t>(mode));
}

bool UseKindWindowRule(const TItemUseCall& u, const ItemRecord& r) {
  if (r.UseAction != 1 || (r.EffectId != 3 && r.EffectId != 4)) return false;
  if (r.EffectId == 3) {
    // The slot machine opens with the ticket once; every use shows it again.
    Window("TVor_Laba.OpenOnce", {u.Code});
    Window("TVor_Laba.Show");
    return true;
  }
  if (!Vor_Form) return true;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.SetBounds(250, 80, 263, 312);
  w.PictureName = "lote02";
  w.Title = "请选择兑换物品";
  w.BigTitle = true;
  w.LineColour = 0x0841;
  w.OnChoose = {ExchangeListClick, nullptr};
  FillExchangeList(w, 2, u.Code);
  w.SetRowHeight(21);
  return true;
}

bool CardKindRule(const TItemUseCall& u, const ItemRecord& r) {
  if (r.Kind != 44) return false;
  if (u.Code >= 54001 && u.Code <= 54106) {
    Notice("Q宝专用物品，请在Q宝页面使用");
    return true;
  }
  // A second use shows the card window that is already open.
  Window("TCard_System.Show");
  return false;
}

}  // namespace itemuse
