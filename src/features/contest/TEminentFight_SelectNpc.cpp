#include "features/contest/TEminentFight_SelectNpc.h"

#include <string>

#include "core/qe_notice.h"
#include "net/qe_msgsend.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TEminentFight_SelectNpc* qe_EminentFightSelect = nullptr;

// Role 6 shares its special skill with role 15 ("小石头"); its name is ours.
const std::array<TDuelRole, 23> DuelRoleRecord = {{{"王重阳", 10023, "先天一阳指", 2316, 1, 4, 30000, 2000, 5},
                                                    {"郭靖", 10051, "降龙十八掌", 3858, 1, 4, 30000, 2000, 5},
                                                    {"杨过", 10534, "黯然消魂掌", 3867, 1, 4, 30000, 2000, 5},
                                                    {"谢逊", 10114, "七伤拳", 2206, 1, 4, 30000, 2000, 5},
                                                    {"金轮法王", 10015, "龙象般若功", 3402, 1, 4, 30000, 2000, 5},
                                                    {"石破天", 10390, "野球拳", 3873, 1, 4, 30000, 2000, 5},
                                                    {"一灯大师", 10102, "一阳指", 2708, 1, 4, 30000, 2000, 5},
                                                    {"黄蓉", 10086, "打狗棒法", 3865, 2, 5, 30000, 2000, 5},
                                                    {"周伯通", 10532, "空明拳", 3800, 2, 5, 30000, 2000, 5},
                                                    {"黄药师", 10416, "弹指神通", 2107, 5, 6, 15000, 2000, 4},
                                                    {"胡青牛", 10134, "胡青牛医术", 3829, 6, 3, 30000, 2000, 5},
                                                    {"平一指", 10254, "华陀内昭经", 3925, 6, 3, 30000, 2000, 5},
                                                    {"欧阳锋", 10558, "蛤蟆吞天式", 2808, 1, 4, 30000, 2000, 5},
                                                    {"张三丰", 10049, "太极拳", 1107, 1, 4, 30000, 2000, 6},
                                                    {"小石头", 10178, "野球拳", 3873, 1, 4, 30000, 2000, 6},
                                                    {"左冷禅", 10300, "寒冰神掌", 1703, 1, 4, 30000, 2000, 5},
                                                    {"岳不群", 10162, "太岳三青峰", 1518, 1, 4, 30000, 2000, 5},
                                                    {"郭襄", 10271, "截手九式", 1210, 2, 5, 30000, 2000, 5},
                                                    {"风清扬", 10166, "独孤九剑", 3869, 1, 4, 30000, 2000, 6},
                                                    {"小龙女", 10216, "玉蜂针", 2509, 4, 6, 15000, 2000, 4},
                                                    {"李莫愁", 10217, "冰魄银针", 3833, 4, 6, 15000, 2000, 4},
                                                    {"郭靖", 10369, "降龙十八掌", 3858, 1, 6, 90000, 1500, 7},
                                                    {"完颜康", 10368, "九阴白骨爪", 3862, 1, 6, 90000, 1500, 7}}};

const char* const DuelCharacterType[6] = {"攻击型", "防御型", "暗器攻击型", "暗器含毒型", "暗器范围型", "医疗型"};

namespace {

void DuelText(int x, int y, const std::string& s, uint16_t fore, int font = 0) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, font, x, y, true, s, font == 2 ? 24 : 16, 600, 0, fore, 0);
}

}  // namespace

TEminentFight_SelectNpc::~TEminentFight_SelectNpc() {
  if (qe_EminentFightSelect == this) qe_EminentFightSelect = nullptr;
}

// Mode 1 shows its two roles on one page; other modes show none.
int TEminentFight_SelectNpc::FirstRole() const { return Mode == 1 ? 22 : 9 * (Page - 1) + 1; }
int TEminentFight_SelectNpc::RoleCount() const { return Mode > 1 ? 0 : Mode == 1 ? 2 : Page == 3 ? 3 : 9; }
const char* TEminentFight_SelectNpc::RoleName(int role) const {
  return DuelRoleRecord[static_cast<size_t>(role - 1)].Name;
}
std::string TEminentFight_SelectNpc::RoleColumn(int role) const {
  return DuelCharacterType[DuelRoleRecord[static_cast<size_t>(role - 1)].Type - 1];
}

void TEminentFight_SelectNpc::Open(uint8_t side, uint8_t mode) {
  Side = side;
  Mode = mode;
  TakeFocus();
}

void TEminentFight_SelectNpc::ConfirmClick() {
  if (Mode == 0) {
    if (qe_MsgSender) qe_MsgSender->SendRaw(0x9B, std::string{0x1A, static_cast<char>(SelectedRole), static_cast<char>(Side), 0x01});
    if (Side == 1) GameNotice("加入了《江南七怪》", 0);
    else if (Side == 2) GameNotice("加入了《黑风双煞》", 0);
  } else if (Mode == 1) {
    if (qe_MsgSender) qe_MsgSender->SendRaw(0x9B, std::string{0x1A, static_cast<char>(SelectedRole + 19), 0x01, 0x02});
    if (SelectedRole == 22) GameNotice("您扮演 郭靖", 0);
    else if (SelectedRole == 23) GameNotice("您扮演 完颜康", 0);
  }
  Close();
}

void TEminentFight_SelectNpc::Close() {
  if (qe_EminentFightSelect == this) qe_EminentFightSelect = nullptr;
  DropWindowLater(this);
}

void TEminentFight_SelectNpc::Paint() {
  PaintFrame(std::to_string(Page) + (Mode == 1 ? "/1" : "/3"));
}

void TEminentFight_SelectNpc::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (Mode == 0) DuelText(Left + 180, Top + 50, "江南七怪 VS 黑风双煞", 0xFFE0, 2);
  else DuelText(Left + 120, Top + 35, "比武招亲 - 郭靖,完颜康 vs 穆念慈", 0xFFE0, 2);
  DuelText(Left + 420, Top + 60, "(请选择欲扮演的角色)", 0x07E0);
  const TDuelRole& chosen = DuelRoleRecord[static_cast<size_t>(SelectedRole - 1)];
  DuelText(390, 170, chosen.Name, 0x07E0, 2);
  DuelText(460, 340, chosen.Skill, 0xFD55, 2);
  DuelText(400, 320, "比武特技", 0xFD55);
  DuelText(Left + 182, Top + 90, "人物类型", 0xFD55);
  DrawRoles(RoleAt(manager.MouseX, manager.MouseY), SelectedRole);
  DuelText(460, 370, "HP:" + std::to_string(chosen.Hp), 0xFFFF);
  DuelText(530, 370, "攻距:" + std::to_string(chosen.Range) + "速度:" + std::to_string(chosen.Speed), 0x07E0);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TEminentFight_SelectNpc::MouseDown(uint8_t, int x, int y) {
  if (Mode == 0) {
    TurnPage(x, y, 3);
  } else if (Mode == 1) {
    Page = 1;
  } else {
    return;
  }
  if (const int role = RoleAt(x, y)) SelectedRole = static_cast<uint8_t>(role);
}

void OpenDuelChoice(uint8_t side) {
  if (qe_EminentFightSelect || (side != 1 && side != 2)) return;
  qe_EminentFightSelect = new TEminentFight_SelectNpc();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_EminentFightSelect);
  qe_EminentFightSelect->Open(side, 0);
}

void OpenMarriageDuelChoice() {
  if (qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->Group) return GameNotice("请解散队伍", 0);
  if (qe_EminentFightSelect) return;
  qe_EminentFightSelect = new TEminentFight_SelectNpc();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_EminentFightSelect);
  qe_EminentFightSelect->SelectedRole = 22;
  qe_EminentFightSelect->Open(2, 1);
}

void FreeDuelChoiceWindow() { DropGlobalWindow(qe_EminentFightSelect); }
