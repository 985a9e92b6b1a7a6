#include "features/stall/qe_stall.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/stall/TVor_ItemForm.h"
#include "features/stall/TVor_NpcTalk.h"
#include "features/stall/TVor_SuperPiLi.h"
#include "features/stall/Tmef_JewelBox.h"
#include "features/stall/Tmef_VIService.h"
#include "features/stall/Tmef_ApplyStrongBox.h"
#include "features/stall/Tmef_SaveStuffForm.h"
#include "features/stall/TVor_OrgCompetePrice.h"
#include "features/stall/TVor_OrgFightDay.h"
#include "features/stall/ZQW_BodyGaurd.h"
#include "features/stall/ZQW_PostOffice.h"
#include "features/life/Vor_ItemNpc.h"
#include "features/stall/qe_stall_windows.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_gditem.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

namespace {

constexpr uint8_t kStallKind = 189;
constexpr int kOverlayOrder = 30;
constexpr uint16_t kFrozenTermItem = 23062;
// The map events' service effects (one kind, the command names the service): the post office's.
constexpr int32_t kServiceEffect = 19;
constexpr int32_t kAskWorkCommand = 3, kDeliverWorkCommand = 12;
// The escort agency's.
constexpr int32_t kConsignCommand = 4, kReceiveCommand = 5, kJobsCommand = 6, kValuableJobsCommand = 26,
                  kHandInCommand = 11;
constexpr int32_t kSafeBoxEndCommand = 152;  // the safe box NPC's end of rental

int32_t OwnId() { return qe_Role ? qe_Role->ownId : 0; }

Tqe_Man* ManOfId(int32_t id) {
  const int32_t slot = qe_Mans ? qe_Mans->IndexOfId(id) : -1;
  return slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
}

// A stall leaves the map: its carpet and laid-out goods go with the item-NPC manager; the own flags are
// cleared for the own character (the second family's flag even without the manager).
void RemoveMapStall(TStallFamily family, int32_t seller) {
  if (family == TStallFamily::Level)
    if (Tqe_Man* man = ManOfId(seller)) man->Extras.Flags &= static_cast<uint8_t>(~TManExtras::kStallFlag);
  if (!qe_ItemNpcManager) {
    if (family == TStallFamily::Rented && seller == OwnId()) StallModel().OwnStallFlag = 0;
    return;
  }
  qe_ItemNpcManager->RemoveStall(seller);
  if (seller == OwnId()) {
    StallModel().OwnStallFlag = 0;
    StallModel().AtOwnStall = false;
  }
}

// A placement read from a reply: the carpet's place, look, the laid-out goods (3-byte entries) and the lines.
struct TPlacement {
  int32_t SellerId = 0, X = 0, Y = 0;
  uint8_t Kind = 0, Style = 0;
  std::string Goods;
  std::vector<std::string> Lines;
  std::string Title;
};

// The carpet (an item-NPC of the stall kind) with its goods and hawking lines; a seller's earlier stall is
// taken off first, so that each seller has one.
void PlaceMapStall(TStallFamily family, const TPlacement& p) {
  TVor_ItemNpcManager& m = ItemNpcManager();
  m.EnsureGroup(kStall);
  if (m.FindItemNpc(p.SellerId, kStall) >= 0) m.RemoveStall(p.SellerId);
  TVor_ItemNpcManager::TStallTemplate& t = m.StallTemplate;
  if (!p.Lines.empty()) t.Lines = {};
  for (size_t i = 0; i < p.Lines.size() && i < t.Lines.size(); ++i) t.Lines[i] = p.Lines[i];
  t.LineCount = static_cast<uint8_t>(p.Lines.size());
  t.CurrentLine = 0;
  t.LineTime = CurrentTimeMs;
  t.LineColour = StallTextColour(family, p.Kind, t.LineColour);
  t.OwnerName = p.Title;
  if (family == TStallFamily::Level) {
    m.AddStall(p.SellerId, p.X, p.Y, p.Kind, 0, p.Goods);
    // The first family's sign is the seller's: his record holds the place, colour and lines it shows.
    if (Tqe_Man* man = ManOfId(p.SellerId)) {
      TManExtras& e = man->Extras;
      e.Flags |= TManExtras::kStallFlag;
      e.SignX = p.X;
      e.SignY = p.Y;
      if (p.Kind >= 1 && p.Kind <= 10) e.HawkColour = StallTextColour(family, p.Kind, e.HawkColour);
      if (!p.Lines.empty()) e.HawkTexts = {};
      for (size_t i = 0; i < p.Lines.size() && i < e.HawkTexts.size(); ++i) e.HawkTexts[i] = p.Lines[i];
      e.TextsPresent = p.Lines.empty() ? 0 : 1;
      e.HawkIndex = 0;
      e.HawkSwitchTime = CurrentTimeMs;
    }
  } else {
    m.AddTemplateStall(p.SellerId, p.X, p.Y, p.Kind, p.Style, p.Goods);
  }
  if (p.SellerId == OwnId()) {
    if (family == TStallFamily::Rented) StallModel().OwnStallFlag = 1;
    StallModel().AtOwnStall = true;
  }
}

// Reads the displayed-goods list and the lines of a placement.
void ReadGoodsAndLines(TMsgBody& in, TPlacement& p, size_t lineBytes) {
  const uint8_t n = in.U8();
  for (int i = 0; i < n; ++i) p.Goods += in.Text(3);
  const uint8_t count = in.U8();
  for (int i = 0; i < count; ++i) {
    std::string text = in.Text8();
    if (p.Lines.size() < static_cast<size_t>(TStallModel::kHawkLines)) p.Lines.push_back(StallCutText(text, lineBytes));
  }
}

void ReadPlacements(TStallFamily family, TMsgBody& in) {
  while (in.Remaining() > 9) {
    TPlacement p;
    p.SellerId = in.I32();
    bool onMap = true;
    if (family == TStallFamily::Level) {
      p.Kind = in.U8();
      in.U8();
      ReadGoodsAndLines(in, p, TStallModel::kHawkBytes);
      const int32_t slot = qe_Mans ? qe_Mans->IndexOfId(p.SellerId) : -1;
      const Tqe_Man* man = slot >= 0 && qe_Mans ? qe_Mans->GetMan(slot) : nullptr;
      onMap = man != nullptr;
      if (man) {
        p.X = man->GetX();
        p.Y = man->GetY();
      }
    } else {
      p.X = static_cast<int32_t>(std::min<uint32_t>(in.U32(), 0xFFFF));
      p.Y = static_cast<int32_t>(std::min<uint32_t>(in.U32(), 0xFFFF));
      p.Kind = in.U8();
      p.Style = in.U8();
      ReadGoodsAndLines(in, p, 50);
      p.Title = StallCutText(in.Text8(), 50);
    }
    if (onMap) PlaceMapStall(family, p);
  }
}

void ReadStallBody(TStallFamily family, uint8_t subCode, std::string_view rest) {
  TStallModel& m = StallModel();
  const int index = subCode - (family == TStallFamily::Level ? 21 : 41);
  TMsgBody in(rest);
  switch (index) {
    case 0:  // the stall contents
      while (in.Remaining() >= 7) {
        TStallRecord r;
        r.ItemCode = in.I16();
        r.Amount = in.I16();
        r.Count = in.U16();
        in.U8();
        r.Variant = StallItemVariant(static_cast<uint16_t>(r.ItemCode));
        m.StallAddItems(r, family);
      }
      return;
    case 1: {  // pieces went into the stall
      in.Need(7);
      TStallRecord r;
      r.ItemCode = in.I16();
      r.Amount = in.I16();
      r.Variant = in.U8();
      r.Count = in.U16();
      m.StallAddItems(r, family);
      if (qe_Role) qe_Role->RemoveBagItems(static_cast<uint16_t>(r.ItemCode), r.Amount, r.Count, 0, r.Variant);
      StallNotice("已将" + std::to_string(r.Count) + "个" + StallItemName(static_cast<uint16_t>(r.ItemCode)) + "放入随身摊");
      return;
    }
    case 2: {  // pieces came back
      in.Need(7);
      const int16_t code = in.I16(), amount = in.I16();
      const uint8_t variant = in.U8();
      const uint16_t count = in.U16();
      for (int i = 0; i < count && qe_Role; ++i) qe_Role->AddBagItem(static_cast<uint16_t>(code), amount, 0, variant);
      StallNotice("已将" + std::to_string(count) + "个" + StallItemName(static_cast<uint16_t>(code)) + "放入身上");
      m.StallRemoveItems(code, amount, true, count, family);
      return;
    }
    case 3: {  // price result
      in.Need(5);
      const int16_t code = in.I16(), amount = in.I16();
      const uint8_t result = in.U8();
      if (result == 1) {
        StallNotice("变更价格成功");
        m.StallApplyPendingPrice(code, amount, family);
        StallPriceConfirmed(family, code, amount);
      } else if (result == 2) {
        StallNotice("变更价格失败");
      } else {
        return;
      }
      m.Pending[static_cast<size_t>(family)].Remove(code, amount);
      return;
    }
    case 4: {  // hawking line result
      in.Need(2);
      const uint8_t line = in.U8(), result = in.U8();
      StallNotice("设定第" + std::to_string(line) + "句对话" + (result == 1 ? "成功" : result == 2 ? "失败" : ""));
      return;
    }
    case 5: ReadPlacements(family, in); return;
    case 6:
      while (in.Remaining() >= 4) RemoveMapStall(family, in.I32());
      return;
    case 7: {  // one stall item offered to the buyer
      in.Need(14);
      TStallRecord r;
      r.ItemCode = in.I16();
      r.Amount = in.I16();
      r.Count = in.U16();
      r.PriceItemCode = in.U16();
      r.PriceItemCount = in.U16();
      r.PriceMoney = in.U32();
      r.Variant = StallItemVariant(static_cast<uint16_t>(r.ItemCode));
      OpenStallBuyer(family, r);
      return;
    }
    case 8: {  // purchase result
      in.Need(7);
      const uint8_t side = in.U8();
      const int16_t code = in.I16(), amount = in.I16();
      const uint16_t count = in.U16();
      if (side == 1) {
        const int slot = m.FindStallSlot(code, amount);
        if (count == 0 || slot < 0) return;
        const TStallRecord sold = m.Slots[static_cast<size_t>(slot)];
        m.StallRemoveItems(code, amount, false, count, family);
        if (sold.PriceItemCode > 0 && sold.PriceItemCount > 0) {
          TStallRecord paid;
          paid.ItemCode = static_cast<int16_t>(sold.PriceItemCode);
          paid.Variant = StallItemVariant(sold.PriceItemCode);
          paid.Count = static_cast<uint16_t>(count * sold.PriceItemCount);
          m.StallAddItems(paid, family);
        }
      } else if (side == 2) {
        if (count == 0) return StallNotice("购买失败");
        for (int i = 0; i < count && qe_Role; ++i)
          qe_Role->AddBagItem(static_cast<uint16_t>(code), amount, 0, StallItemVariant(static_cast<uint16_t>(code)));
        StallNotice("购买" + std::to_string(count) + "个" + StallItemName(static_cast<uint16_t>(code)) + "成功");
      }
      return;
    }
    case 9: {  // one laid-out item gone
      in.Need(5);
      const int32_t seller = in.I32();
      const uint8_t slot = in.U8();
      if (qe_GdItemManager) qe_GdItemManager->RemoveItems(seller, slot);
      return;
    }
    case 10: {  // the own hawking lines
      int n = 0;
      while (in.Remaining() > 2) {
        const uint8_t line = in.U8();
        std::string text = in.Text8();
        ++n;
        if (line >= 1 && line <= TStallModel::kHawkLines)
          m.HawkLines[line - 1u] = StallCutText(text, TStallModel::kHawkBytes);
      }
      m.HawkLineCount = std::min(n, TStallModel::kHawkLines);
      return;
    }
    case 11:  // the own prices
      while (in.Remaining() >= 12) {
        TStallRecord r;
        r.ItemCode = in.I16();
        r.Amount = in.I16();
        r.PriceItemCode = in.U16();
        r.PriceItemCount = in.U16();
        r.PriceMoney = in.U32();
        m.StallSetPrice(r);
      }
      return;
    default: break;
  }
  if (family == TStallFamily::Level) {
    if (index == 12) {
      in.Need(6);
      m.TradeLevel = in.U16();
      m.TradeValue = in.U32();
    }
    return;
  }
  switch (index) {
    case 12:
      m.StallMoney = in.I32();
      return;
    case 13:
      in.Need(8);
      m.Term1.Seconds = TermDaysToSeconds(in.F64());
      m.Term1.SentMs = CurrentTimeMs;
      if (qe_Role && qe_Role->CountBagEntries(kFrozenTermItem) > 0) m.Term1.State = 1;
      TransferFlags().stallTimeFrozen = m.Term1.State == 1;
      return;
    case 14:
      in.Need(8);
      m.Term2.Seconds = TermDaysToSeconds(in.F64());
      m.Term2.SentMs = CurrentTimeMs;
      m.Term2.State = 2;
      return;
    case 15: m.OwnStallFlag = 1; return;
    case 16:
      in.Need(1);
      m.Term1.State = in.U8();
      if (m.Term1.State == 2) m.Term1.SentMs = CurrentTimeMs;
      TransferFlags().stallTimeFrozen = m.Term1.State == 1;
      return;
    case 17: m.Term2.State = 1; return;
    default: return;  // 59, 60: nothing
  }
}

}  // namespace

bool StallGoodsKept() { return qe_ItemNpcManager && qe_ItemNpcManager->HasStalls(); }

void StallNotice(const std::string& text, int colour) {
  if (UiHooks().addNotice) {
    UiHooks().addNotice(text, colour);
  } else {
    GameNotice(text, colour);
  }
}

std::string StallItemName(uint16_t code) {
  if (code == 0 || ItemIndexOfCode(code) == 0) return {};
  return ItemRecordOfCode(code).Name;
}

uint8_t StallItemVariant(uint16_t code) {
  if (code == 0 || ItemIndexOfCode(code) == 0) return 0;
  return ItemRecordOfCode(code).FullDurability;
}

uint16_t StallTextColour(TStallFamily family, uint8_t kind, uint16_t previous) {
  static constexpr uint16_t kColours[11] = {63488, 1344, 31, 44384, 64512, 63519, 43029, 21, 43680, 43008, 63488};
  if (kind > 10) return previous;
  if (family == TStallFamily::Level) return kind == 0 ? previous : kColours[kind];
  return kind == 10 ? 1069 : kColours[kind];
}

int MaxBuyable(const TStallRecord& offer, int pieces, int64_t money, int bagRoom, int loadRoom, int weight) {
  int64_t canPay = 0;
  if (offer.PriceItemCount > 0 && offer.PriceMoney > 0) {
    canPay = std::min<int64_t>(pieces / offer.PriceItemCount, money / offer.PriceMoney);
  } else if (offer.PriceItemCount > 0) {
    canPay = pieces / offer.PriceItemCount;
  } else if (offer.PriceMoney > 0) {
    canPay = money / offer.PriceMoney;
  }
  if (canPay <= 0) return 0;
  const int64_t bag = std::max(0, bagRoom);
  const int64_t load = weight > 0 ? std::max(0, loadRoom) / weight : bag;
  return static_cast<int>(std::max<int64_t>(0, std::min({canPay, bag, load})));
}

std::string StallCutText(const std::string& text, size_t bytes) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t width = static_cast<uint8_t>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
    if (i + width > bytes) break;
    i += width;
  }
  return text.substr(0, i);
}

bool HandleExtensionTermStall(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t subCode = static_cast<uint8_t>(body[0]);
  if (subCode < 41 || subCode > 60) return false;
  ReadStallBody(TStallFamily::Rented, subCode, std::string_view(body).substr(1));
  return true;
}

bool HandleExtensionStall(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t subCode = static_cast<uint8_t>(body[0]);
  if (subCode >= 21 && subCode <= 33) {
    ReadStallBody(TStallFamily::Level, subCode, std::string_view(body).substr(1));
    return true;
  }
  return HandleExtensionTermStall(body);
}

void RegisterStallFeature() {
  ChainSubcodeHandler(kStallKind, "stall", HandleExtensionStall);
  ChainSubcodeHandler(188, "npc-talk-encounter", HandleEncounterMessage);
  ChainSubcodeHandler(169, "npc-talk-story", HandleStoryMessage);
  ChainSubcodeHandler(181, "npc-talk-base-guard", HandleBaseGuardMessage);
  ChainSubcodeHandler(181, "base-war-days", HandleBaseWarDays);
  RegisterSafeBoxMessages();
  RegisterSaveStuffMessages();
  ChainSubcodeHandler(77, "post-office", HandlePostOfficeJobs);
  // The post office's map-event services: asking for work and handing the work item in end at once.
  RegisterEffectHandler(kServiceEffect, kAskWorkCommand, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    AskPostOfficeJobs();
    return true;
  });
  RegisterEffectHandler(kServiceEffect, kDeliverWorkCommand, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    DeliverPostOfficeWork();
    return true;
  });
  // The escort agency's services: consigning opens the item window, receiving asks for the parcels.
  RegisterEffectHandler(kServiceEffect, kConsignCommand, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    if (qe_Role && qe_Role->RateLimitOk()) StartEscortConsign();
    return true;
  });
  RegisterEffectHandler(kServiceEffect, kReceiveCommand, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    if (qe_Role && qe_Role->RateLimitOk()) AskEscortReceiveList();
    return true;
  });
  RegisterEffectHandler(kServiceEffect, kJobsCommand, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    AskEscortJobs(false);
    return true;
  });
  RegisterEffectHandler(kServiceEffect, kValuableJobsCommand, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    AskEscortJobs(true);
    return true;
  });
  RegisterEffectHandler(kServiceEffect, kHandInCommand, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    HandInEscortWork();
    return true;
  });
  // The safe box's end of rental asks for the box code at the NPC; the effect ends at once.
  RegisterEffectHandler(kServiceEffect, kSafeBoxEndCommand, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    OpenApplyStrongBox(3);
    return true;
  });
  ChainSubcodeHandler(77, "escort-jobs", HandleEscortJobs);
  ChainSubcodeHandler(73, "escort-list", HandleEscortList);
  ChainSubcodeHandler(74, "escort-assigned", HandleEscortAssigned);
  ChainSubcodeHandler(107, "escort-failed", HandleEscortFailed);
  ChainSubcodeHandler(180, "base-bidding", HandleBaseBidding);
  ChainSubcodeHandler(184, "storage-bag", HandleStorageBagMessage);
  ChainSubcodeHandler(188, "treasure-box", HandleJewelBoxMessage);
  StallModel().OnNotice = [](const std::string& t) { StallNotice(t); };
  StallModel().OnEntryChanged = StallEntryChanged;
  // The stalls themselves go with the item-NPCs on a map change.
  RegisterScenePass(TSceneSlot::MapChangeReset, kOverlayOrder, [](Tqe_SceneCtrl&) { StallModel().AtOwnStall = false; });
}

namespace {
// The item use's stall windows in front of the hook set before.
struct TStallOpenWindow {
  std::function<void(const std::string&, const std::vector<int>&)> Previous;
  void operator()(const std::string& call, const std::vector<int>& args) const {
    if (call == "TB_StallInOutItemForm.Open") return OpenStallStock(TStallFamily::Level);
    if (call == "TK_StallInOutItemForm.Open") return OpenStallStock(TStallFamily::Rented);
    if (call == "TVor_NpcTalk.Open" && args.size() == 1) return OpenNpcTalk(args[0]);
    if (call == "TVor_ItemForm.Open" && args.size() == 1 && args[0] >= 2 && args[0] <= 4)
      return OpenVorItemForm(static_cast<uint8_t>(args[0]));
    if (call == "Tmef_VIBank.Open" && args.size() == 1) return OpenVIBank(args[0]);
    if (call == "Tmef_VIExpress.Open") return OpenVIExpress();
    if (call == "Tmef_VIBodyGuard.Open") return OpenVIBodyGuard();
    if (call == "Tmef_ApplyStrongBox.Open" && args.size() == 1 && args[0] >= 0 && args[0] <= 3)
      return OpenApplyStrongBox(static_cast<uint8_t>(args[0]));
    if (call == "Tmef_SaveStuffForm.Open" && args.size() == 1 && args[0] >= 0 && args[0] <= 255)
      return OpenSaveStuffForm(static_cast<uint8_t>(args[0]));
    if (call == "Tsov_SaveStuffForm.Open" && args.size() == 1 && args[0] >= 0 && args[0] <= 255)
      return OpenSovSaveStuffForm(static_cast<uint8_t>(args[0]));
    if (Previous) Previous(call, args);
  }
};
// The item use's list windows of this feature (the storage bag's choice) in front of the hook set before.
struct TStallListForm {
  std::function<void(int, int, const std::string&)> Previous;
  void operator()(int family, int kind, const std::string& text) const {
    if (family == 255 && kind == 121) return OpenStorageBagChoice();
    if (Previous) Previous(family, kind, text);
  }
};
}  // namespace

void InstallStallHooks() {
  if (!ItemUseHooks().openWindow.target<TStallOpenWindow>())
    ItemUseHooks().openWindow = TStallOpenWindow{ItemUseHooks().openWindow};
  if (!ItemUseHooks().fillListForm.target<TStallListForm>())
    ItemUseHooks().fillListForm = TStallListForm{ItemUseHooks().fillListForm};
  ItemUseHooks().commerceLevel = [] { return static_cast<int>(StallModel().TradeLevel); };
}

void DeleteStallWindow(Tqe_Form* w) { DropWindowNow(w); }

void DropStallWindows() {
  DropStallForms();
  DropVIServices();
  DropBaseWarWindows();
  CloseVorItemForm();
  FreePostOffice();
  CloseEscortAgency();
  if (TVor_OrgCompetePrice* bids = qe_OrgCompetePrice) {
    qe_OrgCompetePrice = nullptr;
    DeleteStallWindow(bids);
  }
  if (Tmef_ApplyStrongBox* box = qe_ApplyStrongBox) {
    qe_ApplyStrongBox = nullptr;
    DeleteStallWindow(box);
  }
  if (TVor_NpcTalk* talk = qe_VorNpcTalk) {
    qe_VorNpcTalk = nullptr;
    DeleteStallWindow(talk);
  }
  for (Tqe_Form* w : {static_cast<Tqe_Form*>(qe_SuperPiLi), static_cast<Tqe_Form*>(qe_JewelBox)})
    DeleteStallWindow(w);  // the destructors clear their globals
  DropSaveStuffForms();
  StallModel().Reset();
  TransferFlags().stallTimeFrozen = false;
}
