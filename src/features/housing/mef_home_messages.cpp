#include "features/housing/mef_home_messages.h"

#include <cstdio>
#include <string_view>

#include "core/qe_dispatch.h"
#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "features/housing/mef_home_board.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/mef_home_dialogs.h"
#include "features/housing/mef_home_tables.h"
#include "features/housing/mef_home_trade.h"
#include "features/life/Mef_StoneMaker.h"
#include "features/lottery/qe_lottery_prize.h"
#include "features/sea/MVB_SeaFortress.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textnum.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "stage/B_Weather.h"
#include "stage/mef_WishLight.h"
#include "stage/qe_scene.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/hud/Mef_ImportantMes.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_factions.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

constexpr uint8_t kHomeKindByte = 188, kFurnitureKindByte = 187;
// The per-character option that lets sect-merge invitations be asked ("门派并派 开").
constexpr int kSectMergeOption = 87;

// The last logistics authorisation sent (1 granted, 2 withdrawn) and the owner of the logistics list shown.
uint8_t gLastAuthorisation = 0;
int32_t gOtherLogisticsOwner = 0;
// The players who have authorised the player to take from their logistics centres (at most 20).
std::vector<std::string> gAuthorisers;

// The sub-bodies are read with the message body reader: fixed fields are checked once up front (Need), so a
// short body changes nothing; a negative money, price, amount or id ends the message before it acts.
void NonNegative(int32_t v) {
  if (v < 0) throw TNetRangeError("malformed negative money, price, amount or id " + std::to_string(v));
}

std::string ItemNameOfCode(uint16_t code) {
  uint16_t index = 0;
  const ItemRecord& r = ItemRecordOfCode(code, index);
  return index != 0 ? r.Name : std::string();
}

std::string PlayerNameOf(int32_t id) {
  if (!qe_PlayerManager) return {};
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
  return p ? p->GetName() : std::string();
}

void SetMoney(int32_t money) {
  if (qe_Role) qe_Role->money = static_cast<uint32_t>(money);
}

void SendHomeRequest(const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x9E, body);
}

int32_t OwnId() { return qe_Role ? qe_Role->ownId : 0; }

// A notice picked by a value from a table of (value, text); a value not listed gives an empty line.
void NoticeOf(int value, std::initializer_list<std::pair<int, const char*>> texts) {
  for (const auto& [v, t] : texts)
    if (v == value) return HomeNotice(t);
  HomeNotice("");
}

// ---- land and houses

bool LandBought(TMsgBody& in) {
  in.Need(8);
  in.Skip(3);
  const uint8_t result = in.U8();
  const int32_t money = in.I32();
  NonNegative(money);
  if (result != 1) return HomeNotice("买地失败"), true;
  SetMoney(money);
  HomeNotice("此空地已经被你买起来了");
  return true;
}

bool HouseBuilt(TMsgBody& in) {
  in.Need(9);
  in.Skip(4);
  const uint8_t result = in.U8();
  const int32_t money = in.I32();
  NonNegative(money);
  if (result == 0) SetMoney(money);
  NoticeOf(result, {{0, "此空地已经被你建造房屋了"},
                    {1, "此空地不属于你的"},
                    {2, "此房屋款式不能在此空地建造 请注意家的种类及家的方向"},
                    {3, "你的金钱不足, 购买失败"},
                    {4, "房屋已经存在"}});
  return true;
}

bool HouseSold(TMsgBody& in) {
  in.Need(3);
  in.Skip(2);
  const uint8_t result = in.U8();
  if (result != 0) return NoticeOf(result, {{1, "你不是屋主 交易失败"}, {2, "此屋出租中...... 交易失败"}}), true;
  const int32_t paid = in.I32(), bank = in.I32(), money = in.I32();
  NonNegative(paid);
  NonNegative(bank);
  NonNegative(money);
  HomeNotice("你的房屋已成功卖给系统  " + std::to_string(paid) + "两加到你身上" + std::to_string(bank) + "两加到钱庄");
  SetMoney(money);
  // The house attribute window is not kept by this edition's house menus; nothing to close.
  return true;
}

bool Signboard(TMsgBody& in) {
  static constexpr const char* kSigns[] = {"门派招牌", "武器店招牌", "杂货店招牌", "防具店招牌", "木工所招牌", "食堂招牌"};
  in.Need(3);
  in.Skip(2);
  const uint8_t result = in.U8();
  if (result == 0) HomeNotice("你的家目前没有放置招牌");
  else if (result <= 6) HomeNotice(std::string("招牌放置成功, 目前的招牌是") + kSigns[result - 1]);
  else HomeNotice("");
  return true;
}

bool RentAnswer(TMsgBody& in) {
  in.Need(9);
  const int32_t id = in.I32(), amount = in.I32();
  const uint8_t answer = in.U8();
  NonNegative(id);
  NonNegative(amount);
  if (answer != 1) return HomeNotice("租贷人已拒绝 此房屋已租贷失败"), true;
  HomeNotice("租贷人已同意 此房屋已租贷成功");
  if (qe_Role) qe_Role->money = static_cast<uint32_t>(static_cast<int64_t>(qe_Role->money) + amount);
  return true;
}

bool RentRefused(TMsgBody& in) {
  in.Need(3);
  in.Skip(2);
  NoticeOf(in.U8(), {{1, "你不是屋主 无法出租此屋"},
                                             {2, "此屋已经出租 无法出租此屋"},
                                             {3, "屋主尚未清空家俱 无法出租此屋"},
                                             {4, "屋主尚未缴清房贷 无法出租此屋"}});
  return true;
}

bool LoanPaid(TMsgBody& in) {
  in.Need(3);
  in.Skip(2);
  const uint8_t result = in.U8();
  if (result == 3) {
    const Tqe_SceneCtrl* s = qe_SceneCtrl;
    const std::string date = s ? HomeGameDateText(s->YearIndex, s->MonthIndex, s->DayIndex, s->DoubleHour, s->Quarter)
                               : HomeGameDateText(0, 0, 0, 0, 0);
    HomeNotice(date + " 无法提前付款 交易失败");
    return true;
  }
  NoticeOf(result, {{0, "你的房税贷已成功缴纳"},
                    {1, "你不是屋主 交易失败"},
                    {2, "你的金钱不足, 缴贷失败"},
                    {4, "房贷尚未缴完前 不用缴税"}});
  return true;
}

bool LandSold(TMsgBody& in) {
  in.Need(4);
  in.Skip(3);
  const uint8_t result = in.U8();
  if (result != 1) return NoticeOf(result, {{2, "你的空地卖给系统失败"}}), true;
  const int32_t money = in.I32(), paid = in.I32(), bank = in.I32();
  NonNegative(money);
  NonNegative(paid);
  NonNegative(bank);
  HomeNotice("你的空地已成功卖给系统  " + std::to_string(paid) + "两加到你身上" + std::to_string(bank) + "两加到钱庄");
  SetMoney(money);
  return true;
}

bool LandSaleAnswer(TMsgBody& in) {
  in.Need(9);
  const int32_t buyer = in.I32(), money = in.I32();
  const uint8_t answer = in.U8();
  NonNegative(buyer);
  NonNegative(money);
  const std::string name = PlayerNameOf(buyer);
  if (answer != 1) return HomeNotice(name + "对方已拒绝 此空地卖出失败"), true;
  HomeNotice(name + "已同意 此空地已成功卖出");
  SetMoney(money);
  return true;
}

bool LandTaxPaid(TMsgBody& in) {
  in.Need(4);
  in.Skip(3);
  NoticeOf(in.U8(),
           {{0, "你已成功缴纳地税"}, {1, "非地主 缴纳地税失败"}, {2, "你的金钱不足 缴纳地税失败"}, {3, "无法提前预缴"}});
  return true;
}

// ---- authorisations of the house

bool PermitResult(TMsgBody& in, bool grant) {
  in.Need(3);
  in.Skip(2);
  const uint8_t result = in.U8();
  const std::string name = in.Rest();
  const std::string head = grant ? "授权给" : "取消授权给";
  if (result == 1) HomeNotice(head + name + "成功");
  else if (result == 2) HomeNotice(head + name + (grant ? "失败(满额)" : "失败(此人未被授权)"));
  else if (result == 3) HomeNotice("查无此人或此人不在线上");
  else HomeNotice("");
  return true;
}

bool OrgPermit(TMsgBody& in) {
  in.Need(3);
  in.Skip(2);
  NoticeOf(in.U8(), {{1, "授权给组织成功"}, {2, "取消授权给组织成功"}});
  return true;
}

// ---- home stalls: the notices (the stall windows themselves are not part of this edition)

bool StallBusy(TMsgBody& in) {
  in.Need(4);
  const int32_t id = in.I32();
  NonNegative(id);
  HomeNotice(PlayerNameOf(id) + "正在使用此摊位, 其他人不能使用");
  return true;
}

bool SoldToStall(TMsgBody& in) {
  in.Need(4);
  const int32_t money = in.I32();
  NonNegative(money);
  SetMoney(money);
  HomeNotice("被收购成功 收购总额已付款给你");
  return true;
}

bool StallSaleFailed(TMsgBody& in) {
  in.Need(1);
  const uint8_t reason = in.U8();
  if (reason == 1) HomeNotice("你的物品数量不足 交易失败");
  else if (reason == 2) HomeNotice("主人身上物品超过负重 交易失败");
  return true;
}

bool StallPurchase(TMsgBody& in) {
  in.Need(12);
  const int32_t seller = in.I32();
  const uint16_t code = in.U16(), amount = in.U16();
  const int32_t paid = in.I32();
  NonNegative(seller);
  NonNegative(paid);
  HomeNotice("你要收购数量" + std::to_string(amount) + "金额" + std::to_string(paid) + "两的" + ItemNameOfCode(code) +
             "已成功向" + PlayerNameOf(seller) + "收购");
  return true;
}

bool GoodsSold(TMsgBody& in) {
  in.Need(8);
  const int32_t buyer = in.I32(), money = in.I32();
  NonNegative(buyer);
  NonNegative(money);
  std::string items;
  for (int n = 0; n < 12 && in.Remaining() >= 5; ++n) {
    items += ItemNameOfCode(in.U16()) + " ";
    in.Skip(3);
  }
  HomeNotice(PlayerNameOf(buyer) + "已成功向你买入" + items);
  SetMoney(money);
  return true;
}

// ---- house services, safe box and porter

bool ServicePrice(TMsgBody& in, bool game) {
  in.Need(4);
  const int32_t price = in.I32();
  NonNegative(price);
  if (!qe_OKCancelForm) return true;
  const std::string prompt = game ? "小游戏,需要要花银两 " + std::to_string(price) + " 两" + "是否要使用？"
                                  : "休息要花银两 " + std::to_string(price) + " 两" + "是否要休息？";
  qe_OKCancelForm->Ask(0, prompt, [game](bool yes, int) {
    if (yes) SendHomeRequest(std::string(1, static_cast<char>(game ? 0x24 : 0x23)));
  });
  return true;
}

bool ServicePriceSet(TMsgBody& in, bool board) {
  in.Need(5);
  const int32_t price = in.I32();
  const uint8_t result = in.U8();
  NonNegative(price);
  const std::string what = board ? "棋盘" : "床的";
  if (result == 1) HomeNotice("设定" + what + "价格成功 一次" + std::to_string(price) + " 两");
  else if (result == 2) HomeNotice("设定" + what + "价格失败");
  else HomeNotice("");
  return true;
}

bool ServiceStarted(TMsgBody& in, bool rest) {
  in.Need(5);
  const uint8_t result = in.U8();
  const int32_t money = in.I32();
  NonNegative(money);
  if (result == 2) {
    SetMoney(money);
    HomeNotice(rest ? "钱不够休息失败" : "钱不够,不能使用");
  } else if (result == 1) {
    SetMoney(money);
    if (rest) {
      HomeNotice("过夜休息...");
      if (qe_MsgSender) qe_MsgSender->SendRaw(0x57, std::string(1, '\x04'));
      // The man lies down: the rest clock starts, the sleeping cursor (screen cursor 15 from the program
      // folder) is taken up in target mode and the chat editor gets the focus.
      if (qe_SceneCtrl) qe_SceneCtrl->RestClock = CurrentTimeMs;
      if (qe_Cursor) qe_Cursor->LoadAndUse(1, 15, "cursor\\cur40_02.ani");
      if (qe_ControlForm && qe_ControlForm->Visible && qe_ControlForm->ChatEditor) {
        if (qe_MenuHandler) qe_MenuHandler->SetFocus(qe_ControlForm->ChatEditor);
        else qe_ControlForm->ChatEditor->SetFocused(true);
      }
    } else {
      OpenHomeGameBoard();
    }
  }
  return true;
}

bool Porter(TMsgBody& in) {
  in.Need(2);
  const uint16_t code = in.U16();
  const int count = PorterDeliveryCount(code);
  HomeNotice("脚夫帮你送来" + std::to_string(count) + "个" + ItemNameOfCode(code));
  if (count > 0 && qe_Role) qe_Role->ChangeItemCount(code, count, 0);
  return true;
}

// ---- logistics centre and bank

struct TStoredEntry {
  uint16_t Code = 0, Amount = 0;
};

// Count then entries of 6 bytes; a body holding fewer entries than its count ends the message.
std::vector<TStoredEntry> ReadStoredEntries(TMsgBody& in) {
  const uint16_t count = in.U16();
  in.Need(static_cast<size_t>(count) * 6);
  std::vector<TStoredEntry> out(count);
  for (TStoredEntry& e : out) {
    e.Code = in.U16();
    in.Skip(2);
    e.Amount = in.U16();
  }
  return out;
}

template <void (*F)(TVor_Form&, int)>
TVorRowHandler FormRowHandler(TVor_Form& w) {
  return TVorRowHandler{[](void* data, int row) { F(*static_cast<TVor_Form*>(data), row); }, &w};
}

void OpenStoreList(const char* title, const std::vector<Tmef_HighLevelSkill::TLogisticsEntry>& entries, int choice) {
  TVor_Form* w = Vor_Form;
  if (!w) return;
  if (w->IsOpen) w->Close();
  w->SetBounds(280, 85, 382, 324);
  w->PictureName = "get003";
  w->Title = title;
  w->TitleColour = 0x0575;
  w->BigTitle = true;
  w->TitleY = 18;
  w->LineColour = 0xFFFF;
  w->OnHover = FormRowHandler<ShowStoredItemTooltip>(*w);
  for (const auto& e : entries) {
    w->AddLine(HomeStoreLine(e.Name, e.Count));
    w->RowValues.push_back(static_cast<int32_t>(e.Code));
  }
  if (choice == 1) {
    w->CloseOnChoose = false;
    w->OnRightChoose = FormRowHandler<AskLogisticsDeposit>(*w);
  } else if (choice == 2) {
    w->CloseOnChoose = false;
    w->OnRightChoose = FormRowHandler<AskLogisticsStore>(*w);
  }
  w->TextLeft = 45;
  w->Open(2);
}

std::vector<Tmef_HighLevelSkill::TLogisticsEntry> ToLogistics(const std::vector<TStoredEntry>& in, size_t limit) {
  std::vector<Tmef_HighLevelSkill::TLogisticsEntry> out;
  for (const TStoredEntry& e : in) {
    if (out.size() >= limit) break;
    out.push_back({e.Code, e.Amount, ItemNameOfCode(e.Code)});
  }
  return out;
}

bool OwnLogistics(TMsgBody& in) {
  const std::vector<TStoredEntry> entries = ReadStoredEntries(in);
  if (entries.empty()) return HomeNotice("物流中心没有任何物品"), true;
  OpenStoreList("物流中心所有物品", ToLogistics(entries, entries.size()), 0);
  return true;
}

// The bank list (second: the other player's logistics list) as the tables keep it.
void KeepList(std::vector<Tmef_HighLevelSkill::TLogisticsEntry>& table,
              const std::vector<Tmef_HighLevelSkill::TLogisticsEntry>& list) {
  table.assign(Tmef_HighLevelSkill::kLogisticsEntries, {});
  for (size_t i = 0; i < list.size() && i < table.size(); ++i) table[i] = list[i];
}

bool BankList(TMsgBody& in) {
  const std::vector<TStoredEntry> entries = ReadStoredEntries(in);
  if (entries.empty()) return HomeNotice("钱庄没有任何物品"), true;
  const auto list = ToLogistics(entries, Tmef_HighLevelSkill::kLogisticsEntries);
  if (qe_HighLevelSkill) KeepList(qe_HighLevelSkill->DepositTable, list);
  OpenStoreList("请选择欲存放物品", list, 1);
  return true;
}

bool OthersLogistics(TMsgBody& in) {
  in.Need(5);
  const int32_t id = in.I32();
  NonNegative(id);
  in.Skip(in.U8());
  const std::vector<TStoredEntry> entries = ReadStoredEntries(in);
  if (entries.empty()) return HomeNotice("此人的物流中心没有任何物品"), true;
  const auto list = ToLogistics(entries, Tmef_HighLevelSkill::kLogisticsEntries);
  if (qe_HighLevelSkill) KeepList(qe_HighLevelSkill->SecondTable, list);
  gOtherLogisticsOwner = id;
  OpenStoreList("请选择欲提领物品", list, 2);
  return true;
}

}  // namespace

bool LogisticsWithdraw(int row, int amount) {
  if (!qe_HighLevelSkill || row < 1 || row > Tmef_HighLevelSkill::kLogisticsEntries || amount < 1 || amount > 65535)
    return false;
  if (!qe_Role || qe_Role->money <= 9999) {
    HomeNotice("金钱不够 交易失败");
    return true;
  }
  const auto& e = qe_HighLevelSkill->SecondTable[static_cast<size_t>(row - 1)];
  if (qe_MsgSender)
    qe_MsgSender->SendRaw(0x9E, plat::ByteWriter().U8(0x2E).I32(gOtherLogisticsOwner).U32(e.Code).U16(static_cast<uint16_t>(amount)).Take());
  return true;
}

namespace {

// A move reply: the kept line loses the kept amount while it is a line of the list the window shows.
bool MoveReply(TMsgBody& in, bool bank) {
  in.Need(1);
  const bool ok = in.U8() == 1;
  if (!ok) return HomeNotice(bank ? "把指定的物品放入物流中心失败" : "把指定的物品放入钱庄失败"), true;
  HomeNotice(bank ? "已成功把指定的物品放入物流中心" : "已成功把物品放入钱庄");
  TVor_Form* w = Vor_Form;
  const int row = SafeBoxStoreRow, amount = SafeBoxStoreAmount;
  const char* title = bank ? "请选择欲存放物品" : "请选择欲提领物品";
  if (!qe_HighLevelSkill || !w || w->Title != title || row < 1 || row > static_cast<int>(w->Lines.size()) ||
      row > Tmef_HighLevelSkill::kLogisticsEntries || amount <= 0)
    return true;
  auto& e = (bank ? qe_HighLevelSkill->DepositTable : qe_HighLevelSkill->SecondTable)[static_cast<size_t>(row - 1)];
  if (static_cast<int32_t>(e.Code) != w->RowValues[static_cast<size_t>(row - 1)] || e.Count < amount) return true;
  e.Count = static_cast<uint16_t>(e.Count - amount);
  w->Lines[static_cast<size_t>(row - 1)] = HomeStoreLine(e.Name, e.Count);
  return true;
}

bool AuthorisationResult(TMsgBody& in) {
  in.Need(1);
  if (in.U8() != 1) return HomeNotice("设定失败"), true;
  HomeNotice(gLastAuthorisation == 1 ? "已成功授权物流中心使用人员" : "已成功取消授权物流中心使用人员");
  return true;
}

bool Authorisers(TMsgBody& in) {
  in.Need(2);
  const uint16_t count = in.U16();
  in.Need(static_cast<size_t>(count) * 17);
  if (count == 0) return HomeNotice("没有任何人授权给你"), true;
  std::vector<std::string>& names = gAuthorisers;
  names.clear();
  for (int i = 0; i < count && i < 20; ++i) {
    names.push_back(in.ShortString(16));
  }
  TVor_Form* w = Vor_Form;
  if (!w) return true;
  if (w->IsOpen) w->Close();
  w->SetBounds(280, 140, 295, 326);
  w->PictureName = "cwugon2";
  w->Title = "玩家名单";
  w->TitleColour = 0x0841;
  w->TitleY = 42;
  w->LineColour = 0x001F;
  w->OnChoose = FormRowHandler<OpenPlayerActions>(*w);
  for (const std::string& n : names) {
    if (n.empty()) break;
    w->AddLine(n);
  }
  w->Open(2);
  w->SetRowHeight(20);
  w->SetTextTop(58);
  return true;
}

void SendAuthorisation(uint8_t mode, const std::string& name) {
  if (name.empty()) return;
  if (qe_Role && name == qe_Role->GetName()) return HomeNotice("不能授权给自己");
  SendHomeRequest(std::string{'\x2B', static_cast<char>(mode)} + name);
  gLastAuthorisation = mode;
}

bool AuthorisedNames(TMsgBody& in) {
  std::vector<std::string> names;
  while (in.Remaining() > 0) {
    std::string name = in.Text8();
    if (names.size() < 5) names.push_back(std::move(name));
  }
  if (qe_HighLevelSkill)
    for (size_t i = 0; i < 5; ++i) qe_HighLevelSkill->PermitNames[i] = i < names.size() ? names[i] : std::string();
  const uint8_t mode = qe_HighLevelSkill ? qe_HighLevelSkill->LogisticsListMode : 0;
  if (mode == 1 || mode == 2) {
    if (mode == 1 && names.size() >= 5) return HomeNotice("授权人数已达上限"), true;
    // The name input with the worker suggestions (friends to grant, the listed names to withdraw).
    if (qe_VorTextInputForm) return true;
    qe_VorTextInputForm = new TVor_TextInputForm(6);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorTextInputForm);
    qe_VorTextInputForm->AskText(mode == 1 ? "请输入对方姓名(授权)" : "请输入对方姓名(取消授权)",
                                 [mode](bool ok, const std::string* name) {
                                   if (ok && name) SendAuthorisation(mode, *name);
                                 });
    return true;
  }
  TVor_Form* w = Vor_Form;
  if (!w) return true;
  if (w->IsOpen) w->Close();
  w->SetBounds(300, 200, 194, 195);
  w->PictureName = "add001";
  w->Title = "授权名单";
  w->TitleColour = 0x0575;
  w->BigTitle = true;
  w->TitleY = 22;
  w->LineColour = 0x001F;
  for (size_t i = 0; i < 5; ++i) w->AddLine(i < names.size() ? names[i] : std::string());
  w->Open(1);
  w->TextLeft = 15;
  w->SetRowHeight(26);
  w->SetTextTop(58);
  return true;
}

// ---- practice, servants and notices

bool LifeSkill(TMsgBody& in) {
  in.Need(8);
  const uint8_t s = in.U8(), level = in.U8();
  const int32_t exp = in.I32();
  const uint16_t energy = in.U16();
  if (s > 10) throw TNetRangeError("malformed life skill " + std::to_string(s));
  if (!qe_Role) return true;
  qe_Role->lifeSkills[s] = {level, exp};
  qe_Role->SetAttribute(22, energy);
  const auto stop = [](const char* text) {
    if (qe_HighLevelSkill) {
      qe_HighLevelSkill->PracticeSlot = 0;
      qe_HighLevelSkill->PracticeMode = 0;
    }
    HomeNotice(text);
  };
  if (qe_Role->SumLifeSkillLevels() >= 400) stop("已超过技能修练等级");
  else if (level > 70) stop("修练技能等级不符");
  if (qe_Role->energy < 40) stop("精不足 无法修炼");
  return true;
}

bool ItemInUse(TMsgBody& in) {
  in.Need(2);
  const uint16_t code = in.U16();
  if (!qe_HighLevelSkill) return true;
  if (code == 0) {
    qe_HighLevelSkill->InUseText.clear();
    qe_HighLevelSkill->InUseTime = 0;
    return true;
  }
  qe_HighLevelSkill->InUseText = ItemNameOfCode(code);
  qe_HighLevelSkill->InUseTime = CurrentTimeMs;
  HomeNotice(qe_HighLevelSkill->InUseText + " 使用中");
  return true;
}

bool OwlFound(TMsgBody& in) {
  in.Need(7);
  const uint16_t code = in.U16();
  in.Skip(3);
  HomeNotice("你的枭找到了" + std::to_string(in.U8()) + "个" + ItemNameOfCode(code));
  return true;
}

bool ServantGone(TMsgBody&) {
  if (qe_HighLevelSkill) qe_HighLevelSkill->ServantHired = 0;
  HomeNotice("钱不够 仆人已解雇, 需重设炼炉状态");
  return true;
}

bool ImportantMessage(TMsgBody& in) {
  const std::string text = in.Rest();
  if (qe_ImportantMes) qe_ImportantMes->AddMessage(text, 0);
  else HomeNotice(text);
  return true;
}

// The weather the server last set (kind 0 none, amount in groups).
uint8_t gWeatherKind = 0;
int32_t gWeatherAmount = 0;

bool Weather(TMsgBody& in) {
  in.Need(2);
  const uint8_t weather = in.U8(), amount = in.U8();
  if (amount >= 1 && amount <= 3) gWeatherAmount = 4 - amount;
  static constexpr uint8_t kKinds[] = {0, 2, 3, 5, 4, 6};
  if (weather == 0) {
    gWeatherKind = 0;
    gWeatherAmount = 0;
  } else if (weather <= 5) {
    gWeatherKind = kKinds[weather];
  } else if (weather == 7) {
    gWeatherKind = 2;
    gWeatherAmount = 3;
  } else {
    return true;  // 6, lightning: this edition's weather draws none
  }
  const int32_t map = qe_SceneCtrl ? qe_SceneCtrl->MapId : 0;
  TB_WeatherManager& w = WeatherManager();
  if (MapHasWeather(map)) w.SetWeather(gWeatherKind, gWeatherAmount);
  return true;
}

// ---- sect merge

bool SectAgreed(TMsgBody& in) {
  in.Need(2);
  const int16_t sect = static_cast<int16_t>(in.U16());
  if (!qe_FactionManager || qe_FactionManager->IndexOfId(sect) < 0) return true;
  std::string text = qe_FactionManager->NameOf(sect) + "同意并派";
  if (text.size() > 28) text.resize(28);
  if (qe_MessageForm) qe_MessageForm->ShowText(text);
  return true;
}

bool SectVote(TMsgBody& in) {
  in.Need(2);
  const int16_t other = static_cast<int16_t>(in.U16());
  if (!qe_FactionManager || qe_FactionManager->IndexOfId(other) < 0) return true;
  const Tqe_Player* p = qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(OwnId())) : nullptr;
  const std::string ownSect = p ? qe_FactionManager->NameOf(static_cast<int16_t>(p->sectId)) : std::string();
  if (qe_MessageForm) qe_MessageForm->ShowText(ownSect + "将并入" + qe_FactionManager->NameOf(other) + " 请去投票吧");
  return true;
}

bool SectMasterAgreed(TMsgBody& in) {
  in.Need(2);
  const int16_t sect = static_cast<int16_t>(in.U16());
  HomeNotice("门主同意将" + (qe_FactionManager ? qe_FactionManager->NameOf(sect) : std::string()) + "并入");
  return true;
}

// ---- wish lanterns and the treasure box

bool HangWish(int32_t id, uint8_t slot, const std::string& wish) {
  if (!qe_WhishLightHandler) return true;
  const bool known = qe_PlayerManager && qe_PlayerManager->IndexOfId(id) >= 0;
  qe_WhishLightHandler->SetWish(slot, known ? PlayerNameOf(id) : std::string("不在线上"), wish);
  if (id == OwnId()) qe_WhishLightHandler->OwnWish = true;
  return true;
}

bool OneWish(TMsgBody& in) {
  in.Need(5);
  const int32_t id = in.I32();
  const uint8_t slot = in.U8();
  NonNegative(id);
  if (slot < 1 || slot > Tmef_WhishLightHandler::kSlots) throw TNetRangeError("malformed lantern slot " + std::to_string(slot));
  return HangWish(id, slot, in.Rest());
}

bool Wishes(TMsgBody& in) {
  // The entries are checked whole before any is hung, so a bad one leaves the lanterns as they were.
  struct TWish {
    int32_t Id;
    uint8_t Slot;
    std::string Text;
  };
  std::vector<TWish> wishes;
  while (!in.AtEnd()) {
    const int32_t id = in.I32();
    const uint8_t slot = in.U8(), n = in.U8();
    NonNegative(id);
    if (slot < 1 || slot > Tmef_WhishLightHandler::kSlots) throw TNetRangeError("malformed lantern slot " + std::to_string(slot));
    wishes.push_back({id, slot, in.Text(n)});
  }
  for (const TWish& w : wishes) HangWish(w.Id, w.Slot, w.Text);
  return true;
}

bool WishWindow(TMsgBody& in) {
  in.Need(1);
  const uint8_t style = in.U8();
  if (!qe_WhishLightHandler) return true;
  qe_WhishLightHandler->Style = style;
  if (!qe_EditWishMsg) {
    qe_EditWishMsg = new Tmef_EditWishMsg();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_EditWishMsg);
  }
  qe_EditWishMsg->Open();
  return true;
}

bool WishHandler(TMsgBody& in) {
  in.Need(1);
  const uint8_t action = in.U8();
  if (action == 1) {
    if (!qe_WhishLightHandler) qe_WhishLightHandler = new Tmef_WhishLightHandler();
  } else if (action == 2) {
    // The lantern riddles belong to the lottery feature's handler, which clears its own lanterns.
  } else {
    Tmef_WhishLightHandler::Clear();
    qe_WhishLightHandler = new Tmef_WhishLightHandler();
  }
  return true;
}

// ---- timed items and late reports

// A body of repeated i32 ids: every id is checked before any is acted on.
std::vector<int32_t> ReadIds(TMsgBody& in) {
  if (in.Remaining() % 4 != 0) throw TNetRangeError("an id cut short");
  std::vector<int32_t> ids;
  while (!in.AtEnd()) {
    ids.push_back(in.I32());
    NonNegative(ids.back());
  }
  return ids;
}

Tqe_Man* ManOnMap(int32_t id) {
  return qe_ManManager ? qe_ManManager->GetMan(qe_ManManager->IndexOfId(id)) : nullptr;
}

// 58/59: the hired owl's marks; a newly marked man gives the role's owl news.
bool OwlMarks(TMsgBody& in, bool on) {
  for (int32_t id : ReadIds(in)) {
    Tqe_Man* m = ManOnMap(id);
    if (!m) continue;
    m->OwlMark = on ? 1 : 0;
    if (on && qe_Role) qe_Role->OwlNews = 1;
  }
  return true;
}

bool OwlGone() {
  if (qe_Role) qe_Role->OwlNews = 1;
  HomeNotice("你雇用的枭已经飞走了");
  return true;
}

// 62: the practice masters of the men on the map; code 0 sends both away.
bool Masters(TMsgBody& in) {
  if (in.Remaining() % 8 != 0) throw TNetRangeError("an entry cut short");
  while (in.Remaining() >= 8) {
    const int32_t id = in.I32();
    const auto code = static_cast<uint16_t>(in.I32() & 0xFFFF);
    Tqe_Man* m = ManOnMap(id);
    if (!m) continue;
    if (code == 0) {
      if (id == OwnId()) HomeNotice("高手已离开, 从此要自食其力练功了");
      m->ReleaseMaster();
      m->ReleaseMaster2();
    } else if (code >= 59000 && code <= 59999) {
      m->AttachMaster2(code);
    } else {
      m->AttachMaster(code);
    }
  }
  return true;
}

// 63/96: player marks 1 and 2; the own copy of mark 2 is the rebirth flag that raises the attribute limit.
bool PlayerMarks(TMsgBody& in, bool second) {
  for (int32_t id : ReadIds(in)) {
    if (qe_PlayerManager)
      if (Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id))) (second ? p->mark2 : p->mark1) = 1;
    if (id == OwnId() && qe_Role) (second ? qe_Role->rebirthArtFlag : qe_Role->Mark1) = 1;
  }
  return true;
}

bool PracticeAura(TMsgBody& in) {
  in.Need(4);
  if (Tqe_Man* m = ManOnMap(in.I32())) m->StartPracticeAura();
  return true;
}

bool SectMergeInvitation(TMsgBody& in) {
  in.Need(4);
  const int32_t inviter = in.I32();
  if (!qe_GameSet || qe_GameSet->Options[kSectMergeOption] == 0 || !qe_OKCancelForm) return true;
  const std::string name = PlayerNameOf(inviter);
  if (!qe_PlayerManager || qe_PlayerManager->IndexOfId(inviter) < 0) return true;
  qe_OKCancelForm->Ask(0, name + "邀你合并门派", [](bool yes, int) {
    if (qe_MsgSender) qe_MsgSender->SendRaw(0x9E, std::string{'\x3B', yes ? '\x01' : '\x02'});
  });
  return true;
}

bool SectMerged(TMsgBody& in) {
  in.Need(4);
  const auto merged = static_cast<int16_t>(in.U16());
  const auto old = static_cast<int16_t>(in.U16());
  if (qe_Role) qe_Role->SectMergeVote = 0;
  Tqe_Player* own = qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(OwnId())) : nullptr;
  if (own && static_cast<int16_t>(own->sectId) == old) own->sectId = static_cast<uint16_t>(merged);
  if (!qe_FactionManager) return true;
  if (own) own->SetSectName(qe_FactionManager->NameOf(static_cast<int16_t>(own->sectId)));
  qe_FactionManager->RemoveSect(old);
  return true;
}

bool LotteryPeriod(TMsgBody& in) {
  in.Need(2);
  LotteryPrizeSetPeriod = in.U16();
  return true;
}

bool ExchangePoints(TMsgBody& in) {
  in.Need(2);
  if (qe_Role) qe_Role->ExchangePoints = in.U16();
  return true;
}

// 94: the crystal furnace starts its work: its timers restart and the furnace cursor is taken up.
bool FurnaceStarted(TMsgBody&) {
  if (qe_StoneMaker) qe_StoneMaker->LastFrameTime = qe_StoneMaker->StartTime = CurrentTimeMs;
  if (qe_Cursor) qe_Cursor->LoadAndUse(1, 15, "cursor\\cur40_02.ani");
  return true;
}

bool StudyPillEnd(TMsgBody& in) {
  in.Need(8);
  const double days = in.F64();
  if (!(days >= 0 && days <= 36500)) throw TNetRangeError("malformed term outside 0..36,500 days");
  const double end = plat::OleNow() + days;
  if (qe_HighLevelSkill) qe_HighLevelSkill->Effect12End = end;
  HomeNotice("自修加倍丹(大)期限至" + DateTimeToEditionText(end));
  return true;
}

bool Token(TMsgBody& in) {
  in.Need(3);
  const uint8_t t = in.U8();
  const uint16_t minutes = in.U16();
  if (t != 1 && t != 2) return true;
  HomeNotice(std::string(t == 1 ? "根骨令牌" : "胆识令牌") + "效果剩余约" + std::to_string(minutes / 60) + "小时" +
             std::to_string(minutes % 60) + "分");
  return true;
}

// ---- kind 187: tax reminders, seizures and furniture authorisations

bool TaxNotice(TMsgBody& in, const char* text, bool withDays, bool mark) {
  in.Need(withDays ? 4 : 3);
  const uint16_t area = in.U16();
  const uint8_t lot = in.U8();
  std::string line = std::string(HomeAreaName(area)) + std::to_string(lot) + (mark ? " 号" : "") + text;
  if (withDays) line += std::string(" 还剩") + std::to_string(in.U8()) + " 天到期";
  HomeNotice(line);
  return true;
}

bool FurnitureNames(TMsgBody& in, bool grant) {
  in.Skip(2);
  std::string names;
  for (int i = 0; i < 101 && !in.AtEnd(); ++i) names += in.Text8();
  HomeNotice(std::string(grant ? "授权给" : "取消授权给") + names + "成功");
  return true;
}

bool FurnitureOrgPermit(TMsgBody& in) {
  in.Need(2);
  in.Skip(1);
  NoticeOf(in.U8(), {{1, "授权给组织使用此家俱成功"}, {2, "授权给组织使用此家俱失败"}});
  return true;
}

bool RunHome(uint8_t sub, std::string_view rest) {
  TMsgBody in(rest);
  switch (sub) {
    case 1: return LandBought(in);
    case 2: return HouseBuilt(in);
    case 3: return HouseSold(in);
    case 4: return PermitResult(in, true);
    case 5: return PermitResult(in, false);
    case 6: return HomeNotice("你已经取消授权给所有人"), true;
    case 8: return OrgPermit(in);
    case 9: return Signboard(in);
    case 12: return RentAnswer(in);
    case 13: return RentRefused(in);
    case 15: return LoanPaid(in);
    case 20:
    case 25: return StallBusy(in);
    case 21: return SoldToStall(in);
    case 22: return StallSaleFailed(in);
    case 23: return StallPurchase(in);
    case 30: return GoodsSold(in);
    case 32: return LandSold(in);
    case 36: return LandSaleAnswer(in);
    case 37: return LandTaxPaid(in);
    case 38: return ServicePrice(in, true);
    case 39: return ServicePrice(in, false);
    case 40: return ServicePriceSet(in, true);
    case 41: return ServicePriceSet(in, false);
    case 42: return ServiceStarted(in, true);
    case 43: return ServiceStarted(in, false);
    case 44:
      if (qe_HighLevelSkill) qe_HighLevelSkill->SafeBoxFlag = 1;
      return true;
    case 45: return Porter(in);
    case 46: return OwnLogistics(in);
    case 47: return MoveReply(in, true);
    case 48: return BankList(in);
    case 49: return AuthorisationResult(in);
    case 50: return Authorisers(in);
    case 51: return OthersLogistics(in);
    case 52: return MoveReply(in, false);
    case 53: return AuthorisedNames(in);
    case 54: return LifeSkill(in);
    case 55: return ItemInUse(in);
    case 56: return OwlFound(in);
    case 57: return ServantGone(in);
    case 58: return OwlMarks(in, false);
    case 59: return OwlMarks(in, true);
    case 60: return OwlGone();
    case 62: return Masters(in);
    case 63: return PlayerMarks(in, false);
    case 65: return PracticeAura(in);
    case 64: return Weather(in);
    case 66: return ImportantMessage(in);
    case 67: return SectMergeInvitation(in);
    case 68: return SectAgreed(in);
    case 70: return SectMerged(in);
    case 71: return HomeNotice("门派仓库的东西太多,无法被并"), true;
    case 72: return SectVote(in);
    case 73: return SectMasterAgreed(in);
    case 74: return OneWish(in);
    case 75: return Wishes(in);
    case 76: return WishWindow(in);
    case 77: return WishHandler(in);
    case 78: return LotteryPeriod(in);
    // The sea fortress battle (82..90): the sea feature draws it.
    case 82: case 83: case 84: case 85: case 86: case 87: case 88: case 89: case 90:
      return HandleSeaFortressMessage(sub, rest);
    case 92: return ExchangePoints(in);
    case 94: return FurnaceStarted(in);
    case 96: return PlayerMarks(in, true);
    case 98: return StudyPillEnd(in);
    case 99: return Token(in);
    default: return true;  // ignored, or a sub-code whose feature this edition does not carry
  }
}

bool RunFurniture(uint8_t sub, TMsgBody& in) {
  switch (sub) {
    case 10: return FurnitureNames(in, true);
    case 11: return FurnitureNames(in, false);
    case 12: return FurnitureOrgPermit(in);
    case 13: return HomeNotice("取消授权给组织使用此家俱成功"), true;
    case 14: return TaxNotice(in, "  此地请赶快缴交地税,", true, true);
    case 15: return TaxNotice(in, "  此屋请赶快缴交房税,", true, true);
    case 16: return TaxNotice(in, "  此屋请赶快缴交房贷,", true, true);
    case 17: return TaxNotice(in, "  因为地税没缴,地被没收", false, true);
    case 18: return TaxNotice(in, "  因为房税没缴,地和房子被没收", false, false);
    case 19: return TaxNotice(in, "  因为房贷没缴,地和房子被没收", false, false);
    default: return true;
  }
}

}  // namespace

void HandleHome(const std::string& body) {
  if (body.empty()) return;
  RunHome(static_cast<uint8_t>(body[0]), std::string_view(body).substr(1));
}

void HandleFurniture(const std::string& body) {
  if (body.empty()) return;
  TMsgBody in(body, 1);
  RunFurniture(static_cast<uint8_t>(body[0]), in);
}

void RegisterHomeMessages() {
  gLastAuthorisation = 0;
  gOtherLogisticsOwner = 0;
  gAuthorisers.clear();
  gWeatherKind = 0;
  gWeatherAmount = 0;
  RegisterBaseMessageHandler(kHomeKindByte, [](Tqe_Session&, uint8_t, const std::string& body) { HandleHome(body); });
  RegisterBaseMessageHandler(kFurnitureKindByte,
                             [](Tqe_Session&, uint8_t, const std::string& body) { HandleFurniture(body); });
}

std::string LogisticsAuthoriser(int person) {
  return person >= 1 && person <= static_cast<int>(gAuthorisers.size()) ? gAuthorisers[static_cast<size_t>(person - 1)]
                                                                        : std::string();
}

std::string HomeGameDateText(int year, int month, int day, int hour, int quarter) {
  return "今天日期: " + std::to_string(year + 1) + "年" + std::to_string(month + 1) + "月" + std::to_string(day + 1) + "日" +
         std::to_string(hour + 1) + "时" + std::to_string(quarter + 1) + "刻";
}

std::string HomeStoreLine(const std::string& name, int amount) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-24s", name.c_str());
  return std::string(buf) + "x " + std::to_string(amount);
}

int PorterDeliveryCount(uint16_t itemCode) {
  switch (itemCode) {
    case 28007: return 5;
    case 45001:
    case 45007:
    case 45010:
    case 45401:
    case 45403:
    case 45421:
    case 45423: return 3;
    default: return 0;
  }
}
