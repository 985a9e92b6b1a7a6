// The command bar's command table (fixed data: six pages of names and icons by slot), the grid of 32
// command buttons with its six-frame dispatch countdown, and the hand-over of a command id to the
// dispatcher.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "windows/hud/qe_ctrl_captions.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

std::function<bool()> Tqe_CommandForm::FeatureSwitchHook;
std::function<void(int32_t)> Tqe_CommandForm::DispatchHook;

namespace {

struct TCommandEntry {
  const char* name;
  const char* picture;
};

const TCommandEntry kPage1[] = {
    {"千里传音", "btn003"}, {"传音入密", "btn004"}, {"轻声细语", "btn005"}, {"门派交谈", "btn006"},
    {"组织交谈", "btn007"}, {"队伍交谈", "btn008"}, {"好友交谈", "btn151"}, {"拒听名单", "btn121"},
    {"设定好友名单", "btn127"}, {"查看线上好友", "btn128"}, {"切换频道", "btn147"}, {"设定切换频道", "btn148"},
    {"天外飞仙", "btn010"}};
const TCommandEntry kPage2[] = {
    {"PK战斗", "btn015"}, {"评估", "btn016"}, {"求救", "btn017"}, {"叫战", "btn019"}, {"切磋", "btn026"},
    {"多方参战", "btn139"}, {"参战", "btn028"}, {"观战", "btn131"}, {"组织队伍", "btn021"}, {"招募队员", "btn022"},
    {"逐出队伍", "btn023"}, {"脱离队伍", "btn024"}, {"解散队伍", "btn025"}, {"威吓", "btn027"},
    {"捉拿公敌", "btn138"}, {"乞讨", "btn142"}, {"小队康乐活动之一", "btn137"}, {"Q宝状态", "btn158"},
    {"Q宝交易", "btn157"}, {"佣兵属性", "btn146"}, {"化缘", "btn159"}, {"娱乐场", "btn169"},
    {"拒收名单", "btn121"}, {"恩爱", "btn179"}, {"雇用脚夫(仆人)", "btn185"}, {"取消雇用脚夫(仆人)", "btn186"},
    {"雇用书僮", "btn191"}, {"取消雇用书僮", "btn192"}, {"镶嵌", "btn187"}, {"家的状态", "btn161"},
    {"缴房屋税", "btn162"}};
const TCommandEntry kPage3[] = {
    {"修炼内力1", "btn030"}, {"练习武功", "btn031"}, {"设定内力成数", "btn032"}, {"施展内功", "btn033"},
    {"建立默契", "btn133"}, {"取消默契", "btn134"}, {"培养感情", "btn135"},
    {"制作生死符或寒冰生死符", "btn155"}, {"解生死符或寒冰生死符", "btn156"}, {"制作玄冰生死符", "btn155"},
    {"解玄冰生死符", "btn156"}, {"自宫", "btn166"}};
const TCommandEntry kPage4[] = {
    {"生气", "btn040"}, {"脸红", "btn041"}, {"大家再见", "btn042"}, {"掌声鼓励", "btn043"}, {"哭天喊地", "btn044"},
    {"昏倒", "btn045"}, {"安安", "btn046"}, {"欢天喜地", "btn047"}, {"照过来", "btn048"}, {"不怀好意", "btn049"},
    {"踹一脚", "btn050"}, {"征求男友", "btn051"}, {"征求女友", "btn052"}, {"猪头", "btn053"}, {"嘟嘴", "btn054"},
    {"想吐", "btn055"}, {"非常痛苦", "btn056"}, {"害羞", "btn057"}, {"叹气", "btn058"}, {"偷笑", "btn059"},
    {"伤心啜泣", "btn060"}, {"含情脉脉", "btn061"}, {"哈哈大笑", "btn062"}, {"耍狠", "btn063"},
    {"想睡觉", "btn064"}, {"恭喜", "btn164"}};
const TCommandEntry kPage5[] = {
    {"推举帮主", "btn068"}, {"创立组织", "btn069"}, {"订立组织规定", "btn070"}, {"让位给其他人", "btn071"},
    {"宣战", "btn072"}, {"求援", "btn141"}, {"谈和", "btn073"}, {"缔结同盟", "btn074"}, {"解除同盟", "btn075"},
    {"指定位阶", "btn076"}, {"提钱", "btn077"}, {"寄信给全组织人员", "btn126"}, {"赠与封号", "btn081"},
    {"招收帮众", "btn082"}, {"开除帮众", "btn083"}, {"捐钱", "btn084"}, {"脱离组织", "btn085"},
    {"罢免现任帮主", "btn086"}, {"取消罢免帮主", "btn087"}, {"查看组织上线人员", "btn088"},
    {"查询组织所有名单", "btnN153"}, {"查看组织干部", "btn089"}, {"组织情报", "btn143"}, {"捐献物资", "btn145"},
    {"总坛布置", "btn144"}, {"查询总坛物品", "btn149"}, {"组织合并", "btnN154"}, {"组织解散", "btnN152"},
    {"设定收购金额", "ptbm"}};
const TCommandEntry kPage6[] = {
    {"背叛师门", "btn067"}, {"更改外号", "btn090"}, {"拍卖", "btn091"}, {"删除角色", "btn092"},
    {"安全交易", "btn114"}, {"授权捡取尸体物品", "btn110"}, {"新手说明", "btn112"}, {"充值", "btn117"},
    {"查询剩余点数", "btn122"}, {"寄喜帖", "btn140"}, {"查询死亡公告", "btn168"}, {"查询拍卖物品", "btn079"},
    {"寄信给客服中心", "btn178"}, {"音乐选单", "btn184"}, {"商城交易", "kbtn001"}, {"娱乐币兑换", "ExBonus"},
    {"每日登入好礼", "btn145"}, {"兑换选单", "outfort"}, {"贴心提醒", "btn190"}, {"积分兑奖", "btn193"},
    {"简/繁转换", "move457"}, {"光影信息", "btn167"}, {"系统背包", "btn145"}, {"内挂", "btn122"},
    {"丹药时效显示", "btn167"}};

struct TPage {
  const TCommandEntry* entries;
  int count;
  int firstIcon;
};
const TPage kTable[7] = {{nullptr, 0, 0},  {kPage1, 13, 0},  {kPage2, 31, 13}, {kPage3, 12, 44},
                         {kPage4, 26, 56}, {kPage5, 29, 82}, {kPage6, 25, 111}};

bool FeatureOn() {
  if (Tqe_CommandForm::FeatureSwitchHook) return Tqe_CommandForm::FeatureSwitchHook();
  return qe_Role && qe_Role->featureLevel != 0;
}

}  // namespace

int Tqe_CommandForm::PageBase(int page) { return page >= 1 && page <= 5 ? page * 1000 : page == 6 ? 8000 : -1; }

int Tqe_CommandForm::SlotCount(int page) {
  if (page < 1 || page > kPages) return 0;
  if (page == 1 && !FeatureOn()) return 12;
  return kTable[page].count;
}

int Tqe_CommandForm::CommandIdOf(int page, int slot) {
  if (slot < 0 || slot >= SlotCount(page)) return -1;
  return PageBase(page) + slot;
}

std::string Tqe_CommandForm::NameOf(int page, int slot) {
  if (page < 1 || page > kPages || slot < 0 || slot >= kTable[page].count) return {};
  return kTable[page].entries[slot].name;
}

std::string Tqe_CommandForm::PictureNameOf(int page, int slot) {
  if (page < 1 || page > kPages || slot < 0 || slot >= kTable[page].count) return {};
  return kTable[page].entries[slot].picture;
}

namespace {

// A name's characters (a double-byte character is one), up to its first bracket.
std::vector<std::string> NameCharacters(const std::string& name) {
  std::vector<std::string> out;
  for (size_t i = 0; i < name.size();) {
    const size_t n = static_cast<uint8_t>(name[i]) >= 0x80 && i + 1 < name.size() ? 2 : 1;
    const std::string c = name.substr(i, n);
    if (c == "(" || c == "（") break;
    out.push_back(c);
    i += n;
  }
  return out;
}

// The caption of one slot, worked out from the fixed table (CommandCaptionOf keeps them all).
std::string WorkOutCaption(int page, int slot) {
  const std::string picture = Tqe_CommandForm::PictureNameOf(page, slot);
  if (picture.empty()) return {};
  const std::vector<std::string> own = NameCharacters(Tqe_CommandForm::NameOf(page, slot));
  // The characters it shares from the start with another command of the same picture; none: the picture
  // is its own and says what it does.
  bool shared = false;
  size_t common = 0;
  for (int p = 1; p <= Tqe_CommandForm::kPages; ++p)
    for (int s = 0; s < kTable[p].count; ++s) {
      if ((p == page && s == slot) || picture != kTable[p].entries[s].picture) continue;
      shared = true;
      const std::vector<std::string> other = NameCharacters(kTable[p].entries[s].name);
      size_t n = 0;
      while (n < own.size() && n < other.size() && own[n] == other[n]) ++n;
      common = std::max(common, n);
    }
  if (!shared) return {};
  // Two lines of two characters: the name's start, then from where it parts from the others.
  std::string caption;
  for (size_t i = 0; i < 2 && i < own.size(); ++i) caption += own[i];
  for (size_t i = std::max<size_t>(2, common); i < std::max<size_t>(2, common) + 2 && i < own.size(); ++i)
    caption += own[i];
  return caption;
}

}  // namespace

std::string CommandCaptionOf(int page, int slot) {
  // The table is fixed: its captions are worked out once, not on every frame's update.
  static const std::vector<std::vector<std::string>> captions = [] {
    std::vector<std::vector<std::string>> all(Tqe_CommandForm::kPages + 1);
    for (int p = 1; p <= Tqe_CommandForm::kPages; ++p)
      for (int s = 0; s < kTable[p].count; ++s) all[static_cast<size_t>(p)].push_back(WorkOutCaption(p, s));
    return all;
  }();
  if (page < 1 || page > Tqe_CommandForm::kPages || slot < 0 ||
      slot >= static_cast<int>(captions[static_cast<size_t>(page)].size()))
    return {};
  return captions[static_cast<size_t>(page)][static_cast<size_t>(slot)];
}

int Tqe_CommandForm::PictureOf(int page, int slot) const {
  if (slot < 0 || slot >= SlotCount(page)) return -1;
  return Pictures[static_cast<size_t>(kTable[page].firstIcon + slot)];
}

Tqe_CommandForm::Tqe_CommandForm() {
  SetBounds(150, 30, 523, 458);
  Picture = UiPictures().IndexOfPicture("frm001");
  LastHelpCallTime = LastOrgQueryTime = CurrentTimeMs;
  InstallCommandHooks();
  Pictures.fill(-1);
  for (int page = 1; page <= kPages; ++page)
    for (int slot = 0; slot < kTable[page].count; ++slot)
      Pictures[static_cast<size_t>(kTable[page].firstIcon + slot)] =
          UiPictures().IndexOfPicture(kTable[page].entries[slot].picture);
  BuildControls();
}

void Tqe_CommandForm::ButtonClick(int column, int row) {
  const int slot = (row + FirstRow[static_cast<size_t>(CurrentPage)]) * 8 + column;
  const int id = CommandIdOf(CurrentPage, slot);
  if (id < 0) return;
  PendingCommand = id;
  DispatchCountdown = 6;
}

void Tqe_CommandForm::RunCommand(int32_t commandId) {
  const int page = commandId >= 8000 ? 6 : commandId / 1000;
  const int slot = commandId - PageBase(page);
  if (page < 1 || page > kPages || CommandIdOf(page, slot) != commandId) return;  // outside the table
  if (DispatchHook) return DispatchHook(commandId);
  Dispatch(commandId);
}

void Tqe_CommandForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
}

void Tqe_CommandForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (DispatchCountdown > 0 && --DispatchCountdown == 0) {
    SetVisible(false);
    RunCommand(PendingCommand);
    return;
  }
  Paint();
  // The current tab is updated (drawn) last, over its neighbours.
  for (int t = 1; t <= kPages; ++t)
    if (Tabs[static_cast<size_t>(t)]) Tabs[static_cast<size_t>(t)]->Visible = t != CurrentPage ? 1 : 0;
  for (int i = 0; i < 32; ++i) {
    const int slot = (i / 8 + FirstRow[static_cast<size_t>(CurrentPage)]) * 8 + i % 8;
    Tqe_Button* b = Buttons[static_cast<size_t>(i)];
    b->Tag = CommandIdOf(CurrentPage, slot);
    b->Picture = PictureOf(CurrentPage, slot);
    b->Visible = b->Picture >= 0 ? 1 : 0;
    // A picture that serves several commands carries the command's own name, in two lines over it.
    b->Caption = b->Picture >= 0 ? CommandCaptionOf(CurrentPage, slot) : std::string();
    b->CaptionX = b->Left + 2;
    b->CaptionY = b->Top + 2;
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
  if (Tqe_TabButton* current = CurrentPage >= 1 && CurrentPage <= kPages ? Tabs[static_cast<size_t>(CurrentPage)] : nullptr) {
    current->Visible = 1;
    current->Update(manager);
  }
}
