// Item family: plain uses, limits of role values, online time and load, treasure keys, graduation
// tokens, organisation and merchant items, jade, horse and ship items, and the items that send a request of
// their own instead of the use request.
#include "windows/charwin/qe_effectmanager.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

using namespace itemuse;
using F = TFamilyResult;

bool ItemusePlainTransformed(uint8_t look) { return (look >= 11 && look <= 18) || (look >= 138 && look <= 145); }
uint8_t OwnHead() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetHeadKind() : 0; }
uint8_t OwnBody() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetBodyKind() : 0; }

F UseHide(const TItemUseCall& u) {
  Use(u, 3);
  HideBag();
  return F::Done;
}
F UseOpen(const TItemUseCall& u) {
  if (u.Code == 63585 && InFight()) {
    Notice("战斗中不能使用此物品");
    return F::Done;
  }
  Use(u, 3);
  return F::Done;
}
F Nothing(const TItemUseCall&) { return F::Done; }
F NoFightUseHide(const TItemUseCall& u) {
  if (InFight()) {
    Notice("战斗中不能使用此物品");
    return F::Done;
  }
  return UseHide(u);
}

// ---- limits
F FameCap(const TItemUseCall& u) {
  if (qe_Role && qe_Role->fame < 100000000u) return UseHide(u);
  Notice("名声已达100000000!");
  return F::Done;
}
F WorldExperienceCap(const TItemUseCall& u) {
  if (qe_Role && qe_Role->attribute68 < 100000000u) return UseHide(u);
  Notice("江湖历练已达100000000!");
  return F::Done;
}
// 28263: nothing once the control panel opens more than 49 art slots, else the later rules.
F ArtSlotItem(const TItemUseCall&) {
  if (qe_ControlForm && qe_ControlForm->ArtSlotLimit > 49) return F::Done;
  return F::GoOn;
}
// 54001-54106: cards of the card collection that only the Q page takes.
F QPageCard(const TItemUseCall& u) {
  const ItemRecord* r = Record(u.Code);
  if (!r || r->Kind != 44) return F::GoOn;
  Notice("Q宝专用物品，请在Q宝页面使用");
  return F::Done;
}
F OnlineHours(const TItemUseCall& u) {
  const int hours = u.Code == 28319 ? 2500 : u.Code == 28356 ? 2000 : 1500;
  if (IsOnlineAtLeastHours(hours)) return UseHide(u);
  Notice("累计在线时间不足！");
  return F::Done;
}
bool LoadFits(int extra) { return qe_Role && qe_Role->GetMaxLoad() >= qe_Role->GetCurrentLoad() + extra; }
F LoadCapC(const TItemUseCall& u) {
  if (!LoadFits(u.Code >= 63593 ? 5 : 60)) {
    Notice("空间或负重不足");
    return F::Done;
  }
  return UseHide(u);
}
F LoadCapB(const TItemUseCall& u) {
  if (!LoadFits(u.Code == 37182 ? 61 : 10)) {
    Notice("空间或负重不足");
    return F::GoOn;
  }
  return UseHide(u);
}
F NeedsMaze(const TItemUseCall& u) {
  if (qe_Role && qe_Role->CheckItemCount(41004, 0, 1)) return UseHide(u);
  return F::GoOn;
}
F TeamRefused(const TItemUseCall& u) {
  if (u.Code == 63067 && InTeam()) {
    Notice("组队状况下,不能使用此指令");
    return F::Done;
  }
  return UseHide(u);
}

// ---- treasure keys: the answers open the treasure-box window; they send nothing themselves
void AskKey(int tag, const std::string& text, int mode, bool goldKey) {
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(tag, text, [mode, goldKey](bool ok, int) {
    if (!ok) return;
    if (goldKey && qe_Role) qe_Role->ChestKeyCode = 37333;
    Window("TSov_ShowBmp.Open", {mode});
  });
}
F Keys(const TItemUseCall& u) {
  const uint16_t c = u.Code;
  const bool box = qe_Role && qe_Role->CheckItemCount(c == 37158 || c == 37257 ? 37156 : c == 37254 ? 37255 : 37197, 0, 1);
  if (c == 37158 || c == 37257) {
    if (!box) Notice("需有「经典秘宝」才能开启");
    else if (c == 37158) AskKey(0, "确定使用「经典秘钥」开启宝箱吗？", 0, false);
    else AskKey(1, "确定使用「经典金钥」开启宝箱吗？", 2, false);
  } else if (c == 37254) {
    if (box) Use(u, 3);
    else Notice("需有「武学宝盒」才能开启");
  } else if (!box) {
    Notice("需有「究极宝盒」才能开启");
  } else if (c == 37198) {
    AskKey(0, "确定使用「究极金钥」开启宝箱吗？", 1, false);
  } else if (c == 37199) {
    AskKey(0, "确定使用「究极银钥」开启宝箱吗？", 1, false);
  } else {
    AskKey(0, "确定使用「黄金钥匙」开启宝箱吗？", 3, true);
  }
  HideBag();
  return F::Done;
}

// ---- graduation tokens: the answer uses the entry taken now, and only while it still holds the token
F Graduation(const TItemUseCall& u) {
  if (ItemusePlainTransformed(OwnHead())) {
    Notice("商人,不能使用此指令");
    return F::Done;
  }
  const int sect = OwnSect();
  if (sect == 0) {
    Notice("你没有门派 无法使用此指令");
    return F::Done;
  }
  if (u.Code == 33719 && sect > 100) {
    Notice("您是玩家门派,不可使用此物品");
    return F::Done;
  }
  if (u.Code == 63589 && sect < 100) {
    Notice("您是NPC终身门派,不可使用此物品");
    return F::Done;
  }
  ItemUsePending().UseItemIndex = u.Index;
  Tqe_ItemForm::Ask(Tqe_ItemForm::TAnswer::Use, "确定使用毕业令吗？", Tqe_ItemForm::TakeEntry(u.List, u.Index));
  HideBag();
  return F::Done;
}

F OrgItem(const TItemUseCall& u) {
  if (qe_Role && qe_Role->GetOrganizationId() != 0) Use(u, 3);
  else Notice("你不属于任何组织,无法使用此功能");
  HideBag();
  return F::Done;
}

F DollCart(const TItemUseCall& u) {
  if (!qe_Role || qe_Role->CountBagEntries(40270) < 20) {
    Notice("身上需有20只替身娃娃");
  } else {
    SetPending(u);
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(0, "确定要将替身娃娃集合为娃娃车吗?", [u](bool ok, int) {
        if (ok && Tqe_ItemForm::TakeEntry(u.List, u.Index).Code == u.Code) Use(u, 3);
      });
  }
  HideBag();
  return F::Done;
}

// ---- merchant items
F Merchant(const TItemUseCall& u) {
  if (!qe_Role) return F::Done;
  const uint16_t c = u.Code;
  if (c == 58593) {
    if (qe_Role->MerchantItemActive == 1) Notice("已经在使用中...");
    else if (ItemusePlainTransformed(OwnBody())) return UseHide(u);
    else Notice("非商人不能用...");
  } else if (c == 58641) {
    if (!ItemusePlainTransformed(OwnBody())) Notice("此角色无法使用...");
    else if (qe_Role->MerchantItemActive == 1) Notice("已经在使用中...");
    else {
      Use(u, 3);
      qe_Role->MerchantItemActive = 1;
    }
  } else if (c == 63065) {
    if (qe_Role->MerchantItemActive == 1 || qe_Role->EquipSlot(8).Code() == 23062) Notice("已经在使用中...");
    else if (ItemusePlainTransformed(OwnHead())) return UseHide(u);
    else Notice("非商人不能用...");
  } else {
    if (ItemusePlainTransformed(OwnBody())) Notice("此角色无法使用...");
    else Use(u, 3);
  }
  return F::Done;
}

// ---- jade, horse and ship
F Jade(const TItemUseCall& u) {
  if (JadeActive()) {
    Notice(u.Code == 63064 ? "精致玄玉效用仍在" : "七彩玄玉效用仍在");
    return F::Done;
  }
  Notice(u.Code == 48034 ? "使用七彩玄玉" : u.Code == 48037 ? "使用小七彩玄玉" : u.Code == 58636 ? "使用玄玉" : "使用精致玄玉");
  return UseHide(u);
}
F Horse(const TItemUseCall& u) {
  if (Riding()) Use(u, 3);
  else Notice("无马匹跟随");
  return F::Done;
}
bool Captain() { return ItemUseHooks().captainAtSea && ItemUseHooks().captainAtSea(); }
// The role sails its own ship: the ship it is aboard carries the own id.
bool OwnShipAboard() { return qe_Role && qe_Role->boatValue != 0 && qe_Role->boatValue == qe_Role->ownId; }
F ShipRepair(const TItemUseCall& u) {
  if (!OwnShipAboard()) Notice("你不是船长，无法使用");
  else if (InFight()) Notice("战斗中不能使用");
  else if (ItemUseHooks().shipKind && ItemUseHooks().shipKind() == 7) Notice("幽灵船不能修复");
  else Use(u, 3);
  HideBag();
  return F::Done;
}
std::string EntryBody(const TItemUseCall& u) {
  return Tqe_MsgSender::PackWord(u.Code) + Tqe_MsgSender::PackWord(u.Amount) + std::string(1, static_cast<char>(u.Variant));
}
F ShipItem(const TItemUseCall& u) {
  if (Captain()) {
    if (qe_MsgSender) qe_MsgSender->SendKind98(10, EntryBody(u));
  } else {
    Notice("在船上是船长才能使用");
  }
  HideBag();
  return F::Done;
}

// ---- requests of their own
F SubRequest(const TItemUseCall& u) {
  int sub = 0;
  switch (u.Code) {
    case 31161: sub = 10; break;
    case 37268: sub = 17; break;
    case 48019: sub = 8; break;
    case 58011: sub = 1; break;
    case 58425: sub = 9; break;
    case 63018: sub = 12; break;
    case 63019: sub = 16; break;
    case 63020: sub = 13; break;
    case 63021: sub = 15; break;
    case 63022: sub = 14; break;
    default: return F::GoOn;
  }
  const std::string body{static_cast<char>(sub), '\0', static_cast<char>(u.Variant)};
  if (qe_MsgSender) qe_MsgSender->SendKind9896(body);
  if (qe_Role) qe_Role->RemoveBagItem(u.Code, static_cast<int16_t>(u.Amount), 0, u.Variant);
  HideBag();
  return F::Done;
}
F GameItem8(const TItemUseCall& u) {
  if (qe_MsgSender) qe_MsgSender->SendKind98(8, EntryBody(u));
  SetPending(u);
  HideBag();
  return F::Done;
}
F RateLimited(const TItemUseCall& u) {
  TItemUsePending& p = ItemUsePending();
  if (!p.LastSpecialRequestSent || CurrentTimeMs - p.LastSpecialRequestTime >= 5000) {
    if (qe_MsgSender) qe_MsgSender->SendKind8ASub10(u.Code, u.Amount, u.Variant);
    p.LastSpecialRequestTime = CurrentTimeMs;
    p.LastSpecialRequestSent = true;
  }
  HideBag();
  return F::Done;
}
F Kind57(const TItemUseCall& u) {
  if (!InFight() && qe_MsgSender) {
    if (u.Code == 48013) qe_MsgSender->SendKind57Sub05();
    else qe_MsgSender->SendKind57Sub06();
  }
  HideBag();
  return F::Done;
}
F Send9E40(const TItemUseCall&) {
  if (qe_MsgSender) qe_MsgSender->SendKind9E40();
  HideBag();
  return F::Done;
}
F Home(const TItemUseCall&) {
  ItemUsePending().HomeFlag = 1;
  if (qe_MsgSender) qe_MsgSender->SendKind9E18();
  Window("HomeHandler.RequestFlag", {1});
  HideBag();
  return F::Done;
}

constexpr TItemUseFamilyRow kItemusePlainRows[] = {
    // stage A (and the rules the dispatcher runs before it)
    {28280, 28281, 1, UseHide}, {28289, 28298, 1, UseHide}, {28306, 28308, 1, UseHide}, {28310, 28310, 1, UseHide},
    {37138, 37139, 1, UseHide}, {37142, 37145, 1, UseHide}, {37149, 37151, 1, UseHide}, {37157, 37157, 1, UseHide},
    {37167, 37168, 1, UseHide}, {37173, 37173, 1, UseHide}, {37183, 37184, 1, UseHide}, {37193, 37196, 1, UseHide},
    {37201, 37202, 1, UseHide}, {37214, 37214, 1, UseHide}, {28409, 28410, 1, UseHide}, {28421, 28421, 1, UseHide},
    {28283, 28283, 1, FameCap}, {28284, 28284, 1, WorldExperienceCap}, {28319, 28319, 1, OnlineHours}, {28356, 28356, 1, OnlineHours},
    {31195, 31218, 1, OnlineHours},
    {37158, 37158, 1, Keys}, {37257, 37257, 1, Keys}, {37198, 37199, 1, Keys}, {37333, 37333, 1, Keys},
    {37254, 37254, 1, Keys},
    {33719, 33719, 1, Graduation}, {63589, 63589, 1, Graduation}, {37152, 37155, 1, OrgItem},
    // stage B
    {37174, 37176, 2, LoadCapB}, {63062, 63062, 2, LoadCapB}, {37182, 37182, 2, LoadCapB},
    {37169, 37169, 2, NeedsMaze}, {28274, 28274, 2, TeamRefused}, {63066, 63067, 2, TeamRefused},
    {63065, 63065, 2, Merchant}, {63063, 63063, 2, Home}, {28263, 28263, 2, ArtSlotItem},
    // stage C
    {58523, 58523, 3, UseHide}, {63025, 63025, 3, UseHide}, {63056, 63056, 3, UseHide}, {63532, 63532, 3, UseHide},
    {63535, 63535, 3, UseHide}, {63537, 63537, 3, UseHide}, {63551, 63552, 3, UseHide}, {63578, 63578, 3, UseHide},
    {63586, 63586, 3, UseHide}, {63592, 63592, 3, UseHide}, {63598, 63598, 3, UseHide}, {37880, 37880, 3, UseHide},
    {28062, 28062, 3, UseOpen}, {28269, 28269, 3, UseOpen}, {28273, 28273, 3, UseOpen}, {28388, 28388, 3, UseOpen},
    {29018, 29018, 3, UseOpen}, {31082, 31082, 3, UseOpen}, {33035, 33035, 3, UseOpen}, {35053, 35053, 3, UseOpen},
    {40295, 40295, 3, UseOpen}, {40332, 40332, 3, UseOpen}, {40781, 40781, 3, UseOpen}, {48008, 48008, 3, UseOpen},
    {58241, 58242, 3, UseOpen}, {58596, 58602, 3, UseOpen}, {58637, 58637, 3, UseOpen}, {63010, 63010, 3, UseOpen},
    {63031, 63035, 3, UseOpen}, {63044, 63044, 3, UseOpen}, {63531, 63531, 3, UseOpen}, {63536, 63536, 3, UseOpen},
    {63538, 63538, 3, UseOpen}, {63585, 63585, 3, UseOpen},
    {28276, 28279, 3, UseOpen}, {37113, 37113, 3, UseOpen}, {37117, 37121, 3, UseOpen}, {37126, 37129, 3, UseOpen},
    {37132, 37135, 3, UseOpen},
    {48040, 48040, 3, UseHide}, {48042, 48043, 3, UseHide}, {58589, 58589, 3, UseHide}, {63561, 63562, 3, UseHide},
    {58233, 58233, 3, Nothing}, {58494, 58494, 3, Nothing}, {63040, 63043, 3, NoFightUseHide},
    {37170, 37172, 3, LoadCapC}, {63593, 63594, 3, LoadCapC},
    {58526, 58526, 3, DollCart},
    {58593, 58593, 3, Merchant}, {58641, 58641, 3, Merchant}, {58638, 58640, 3, Merchant}, {58642, 58642, 3, Merchant},
    {63023, 63023, 3, Merchant}, {63522, 63522, 3, Merchant}, {63533, 63533, 3, Merchant}, {63583, 63584, 3, Merchant},
    {48034, 48034, 3, Jade}, {48037, 48037, 3, Jade}, {58636, 58636, 3, Jade}, {63064, 63064, 3, Jade},
    {40825, 40826, 3, Horse}, {58212, 58212, 3, ShipRepair}, {48009, 48009, 3, ShipItem},
    {31161, 31161, 3, SubRequest}, {37268, 37268, 3, SubRequest}, {48019, 48019, 3, SubRequest},
    {58011, 58011, 3, SubRequest}, {58425, 58425, 3, SubRequest}, {63018, 63022, 3, SubRequest},
    {37180, 37180, 3, GameItem8}, {41014, 41014, 3, GameItem8}, {40386, 40386, 3, RateLimited},
    {48013, 48014, 3, Kind57}, {58449, 58449, 3, Send9E40}, {54001, 54106, 3, QPageCard},
};

}  // namespace

std::span<const TItemUseFamilyRow> ItemUsePlainRows() { return kItemusePlainRows; }
