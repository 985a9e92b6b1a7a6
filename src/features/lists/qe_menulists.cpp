// The menus and small lists of family 255 that features open from their windows, items and commands.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/qe_fieldfmt.h"
#include "core/qe_gameglobals.h"
#include "core/qe_gameset.h"
#include "features/charwin_more/qe_moreactions.h"
#include "features/charwin_more/qe_sceneservices.h"
#include "features/lists/qe_listframe.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_vorscroll.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"

namespace lists {
namespace {

constexpr TFrame kSmallBoard{290, 115, 274, 184, "cwugon1"};
constexpr TFrame kNotice{290, 160, 238, 200, "add003"};
constexpr TFrame kChildBoard{280, 100, 290, 340, "Child02"};

void Lines(TVor_Form& w, std::initializer_list<const char*> lines) {
  for (const char* l : lines) w.AddLine(l);
}

// The friend of a line: the 16-byte name column without its padding.
void TalkToFriend(TVor_Form& w, int row) {
  if (row < 1 || row > static_cast<int>(w.Lines.size()) || !qe_PlayerManager) return;
  std::string name = w.Lines[static_cast<size_t>(row - 1)].substr(0, 16);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const int32_t i = name.empty() ? -1 : qe_PlayerManager->IndexOfName(name);
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (p && qe_ControlForm) qe_ControlForm->SetTalkTarget(p->id);
}

void FillFriends(TVor_Form& w) {
  Frame(w, {290, 85, 260, 350, "add010"}, "线上好友", 0x07FF, true, 0xFFFF, 15);
  Caption2(w, "姓名", 0xFFE0, 64);
  if (qe_GameSet)
    for (const std::string& name : qe_GameSet->FriendNames) {
      const bool online = qe_PlayerManager && !name.empty() && qe_PlayerManager->IndexOfName(name) >= 0;
      w.AddLine(FieldLeft(name, 16) + (online ? " 上线中" : ""));
    }
  OnChoose<TalkToFriend>(w);
  w.Open(2);
}

void FillMedicineBox(TVor_Form& w) {
  Frame(w, {280, 85, 411, 368, "get003"}, "按右键可输入数量", 0xFE04, false, 0xFFFF, 45);
  w.TitleY = 22;
  if (w.ScrollBar && !w.IsOpen) {
    w.ScrollBar->SetBounds(361, w.ScrollBar->Top, 15, w.Height - 87);
    w.MoveScrollBar(-2, -28);
  }
  w.CloseOnChoose = w.CloseOnRightChoose = false;
  std::multimap<std::string, Tqe_ItemCounter> sorted;
  if (qe_Role)
    for (const Tqe_ItemCounter& c : qe_Role->counters)
      if (c.itemCode != 0) sorted.emplace(FieldDigits(c.itemCode, 5) + FieldDigits(c.count, 5), c);
  for (const auto& [key, c] : sorted) {
    w.AddLine(FieldLeft(itemuse::ItemName(c.itemCode), 12) + "x " + std::to_string(c.count));
    w.RowValues.push_back(c.itemCode);
  }
  OnChoose<WithdrawOneMedicine>(w);
  OnRightChoose<AskWithdrawMedicine>(w);
  OnHover<ShowMedicineTooltip>(w);
  w.Open(2);
}

// The child shop offers the items of the settings' one shop list (the bulk-purchase codes), each with an
// amount column the player sets before the purchase goes out.
void FillChildShop(TVor_Form& w) {
  Frame(w, {270, 40, 317, 449, "lote04"}, "购买物品", 0x07FF, true, 0xFFFF, 25);
  Caption2(w, "物品名称         购买数量", 0xFFE0, 64);
  w.CloseOnChoose = false;
  std::vector<uint16_t> goods;
  if (qe_GameSet) qe_GameSet->CollectBulkItems(goods);
  for (uint16_t code : goods) {
    const ItemRecord* r = itemuse::Record(code);
    w.AddLine(FieldLeft(itemuse::ItemName(code), 20) + FieldRight("0", 10));
    w.RowValues.push_back(code);
    w.RowTexts.push_back(std::to_string(code) + "@0@" + std::to_string(r ? r->FullDurability : 0));
  }
  OnChoose<AskChildPurchase>(w);
  OnHover<ShowKeyedItemTooltip>(w);
  w.Open(2);
  TVor_Form* form = &w;
  if (w.OkButton) {
    w.OkButton->SetBounds(75, 415, w.OkButton->Width, w.OkButton->Height);
    w.OkButton->OnClick = [form] { SendChildPurchases(*form); };
    w.OkButton->SetVisible(true);
  }
  if (w.CancelButton) {
    w.CancelButton->SetBounds(195, 415, w.CancelButton->Width, w.CancelButton->Height);
    w.CancelButton->OnClick = [form] { ClearChildPurchases(*form); };
    w.CancelButton->SetVisible(true);
  }
}

void SectGoodsChoice(int row) {
  if (row == 1) itemuse::Window("TVor_ItemForm.Open", {4});
  else if (row == 2 && qe_MsgSender) qe_MsgSender->SendKindA1(19, std::string());
}

void ReturnToSpecial(TVor_Form& w) { CloseAutoLoginWarning(w); }

void FillReconnectWarning(TVor_Form& w) {
  Frame(w, {285, 85, 295, 326, "cwugon2"}, "！警告！", 0xF800, true, 0x001F, 30);
  w.HoverHighlight = false;
  Lines(w, {"1.自动连线将储存您的帐号及密", "  码，若因此发生任何问题，本", "  公司概不负责！", "2.使用自动连线上线后角色发生",
            "  任何问题，本公司概不负责！", "3.只有系统断线时才会自动连线！", "4.只有开采系技能才会自动连线！"});
  w.Open(1);
  w.SetRowHeight(25);
  if (w.CloseButton) w.CloseButton->SetVisible(false);
  TVor_Form* form = &w;
  w.OkButton->SetBounds(120, 280, w.OkButton->Width, w.OkButton->Height);
  w.OkButton->OnClick = [form] { ReturnToSpecial(*form); };
  w.OkButton->SetVisible(true);
}

void FillChildren(TVor_Form& w, const std::string& data) {
  Frame(w, {285, 85, 295, 326, "cwugon2"}, "接回小孩", 0xF81F, true, 0x001F, 45);
  // Three fields a child: state, id and name, each ended by "@#@" (the last may end the body).
  std::vector<std::string> fields;
  const std::string rest = data.size() > 3 ? data.substr(3) : std::string();
  for (size_t at = 0; at < rest.size();) {
    const size_t end = rest.find("@#@", at);
    fields.push_back(rest.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 3;
  }
  for (size_t i = 0; i + 2 < fields.size(); i += 3) {
    w.AddLine(fields[i + 2]);
    w.RowTexts.push_back(fields[i]);
    w.RowValues.push_back(std::atoi(fields[i + 1].c_str()));
  }
  OnChoose<TakeChildBack>(w);
  w.Open(1);
}

void FillTopUp(TVor_Form& w, int kind, const std::string& data) {
  // The card number ends at the first "@#@" (it is letters and digits); everything after is the password.
  const size_t cut = data.find("@#@");
  if (cut == std::string::npos) {
    CardHolder().Wipe();
    return;
  }
  CardHolder().Set(data.substr(0, cut), data.substr(cut + 3));
  Frame(w, {280, 150, 353, 217, "amuse21"}, "请选择要储值的方式", 0x001F, false, 0x0841, 30);
  bool edition = false;
  if (qe_MainWindow)
    for (uint8_t b : qe_MainWindow->EditionFlags) edition = edition || b == 1;
  if (edition) Lines(w, {"1.『储值点数』"});
  else Lines(w, {"1.『畅游30天』", "2.『储值点数』"});
  BindGiftList(w, kind);
  w.Open(1);
}

void MenuFrame(TVor_Form& w, const TFrame& f, const std::string& title, uint16_t colour, bool big, int lineLeft = 0) {
  Frame(w, f, title, colour, big, 0x001F, lineLeft);
}

}  // namespace

bool FillMenuList(TVor_Form& w, int kind, const std::string& data) {
  switch (kind) {
    case 100: OpenDeathNoticeMenu(w); return true;
    case 101: FillFriends(w); return true;
    case 102:
      MenuFrame(w, kSmallBoard, "使用药箱", 0x0540, true, 89);
      Lines(w, {"1.存放药材", "2.提领药材"});
      OnChooseRow<OnMedicineBoxMenu>(w);
      w.Open(1);
      return true;
    case 103: FillMedicineBox(w); return true;
    case 105:
      MenuFrame(w, kSmallBoard, std::string(), 0x001F, false);
      Lines(w, {"芥    差", "买    船"});
      OnChoose<ChooseShipMenu>(w);
      w.Open(1);
      w.SetTextTop(67);
      return true;
    case 106:
      MenuFrame(w, kSmallBoard, "门派物品", 0x0841, true);
      Lines(w, {"1.存入门派物品", LeadsOwnSect() ? "2.提领门派物品" : "2.查看门派物品"});
      OnChooseRow<SectGoodsChoice>(w);
      w.Open(1);
      return true;
    case 108: FillReconnectWarning(w); return true;
    case 110:
      MenuFrame(w, kChildBoard, "产婆功能", 0xF81F, true);
      Lines(w, {"接生", "育婴中心", "取消怀孕状态", "查询预产期", "小孩送给系统"});
      OnChooseRow<ChooseMidwifeService>(w);
      w.Open(1);
      return true;
    case 111: FillChildShop(w); return true;
    case 112:
      MenuFrame(w, kChildBoard, "选择技能", 0x0540, true);
      Lines(w, {"伐木", "采矿", "农夫", "捕鱼", "停止工作"});
      OnChooseRow<OnChildSkillChoose>(w);
      w.Open(1);
      return true;
    case 113:
      MenuFrame(w, {290, 150, 238, 200, "add003"}, "战斗辅助", 0x0841, true);
      Lines(w, {"设定捡取物品", "设定补气值", "设定补内力值"});
      OnChooseRow<ChooseChildSetting>(w);
      w.Open(1);
      return true;
    case 114:
      MenuFrame(w, kNotice, "请选择要转的月数", 0x0841, false);
      Lines(w, {"1 个月", "3 个月"});
      OnChooseRow<OnMonthFeeChoose>(w);
      w.Open(1);
      return true;
    case 116:
      MenuFrame(w, kNotice, "育婴中心", 0xF81F, true);
      Lines(w, {"探视未成年小孩", "接回小孩", "寄放小孩"});
      OnChoose<ChooseNurseryAction>(w);
      w.Open(1);
      return true;
    case 117: FillChildren(w, data); return true;
    case 120:
      MenuFrame(w, kNotice, "设定资源归放处", 0x0015, true);
      Lines(w, {"小孩身上", "钱庄", "保险箱"});
      OnChooseRow<OnResourceTargetChoose>(w);
      w.Open(1);
      return true;
    case 121:
      MenuFrame(w, kSmallBoard, "百纳袋", 0x0540, true, 89);
      Lines(w, {"1.存放物品", "2.取出物品"});
      OnChoose<ChooseHundredBagAction>(w);
      w.Open(1);
      return true;
    case 134:
    case 135: FillTopUp(w, kind, data); return true;
    case 138:
      MenuFrame(w, {302, 228, 196, 144, "add004"}, std::string(), 0x001F, false);
      Lines(w, {"查询防沉迷系统累积时间", "查询离线自修剩余时间  "});
      OnChoose<PlayTimeQueryClick>(w);
      w.Open(1);
      w.SetRowHeight(30);
      w.SetTextTop(50);
      return true;
    default: return false;
  }
}

}  // namespace lists
