#include "features/martial_study/TVor_UseForce.h"

#include <string>

#include "core/qe_notice.h"
#include "features/martial_study/qe_martial_widgets.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TVor_UseForce* qe_UseForce = nullptr;

namespace {

void UseForceSay(const std::string& text) { GameNotice(text, 0); }

void UseForceDrawAt(int font, int x, int y, const std::string& text, uint16_t back, uint16_t fore) {
  UiText().DrawText(UiBackSurface(), font, x, y, back == 0, text, 20, 120, back, fore, 0);
}

void SendForce(int subCode, uint32_t target = 0) {
  if (qe_MsgSender) qe_MsgSender->SendKind62(subCode, target);
}

// The art in use for a basic skill 1..15.
int ArtInUse(int basicSkill) { return qe_Role ? qe_Role->status[static_cast<size_t>(30 + basicSkill)] : 0; }

struct TRowText {
  const char* text;
  int dx, dy;
};
constexpr TRowText kRows[8] = {{"恢复精", 124, 80},    {"恢复气", 124, 100},   {"恢复神", 124, 120},
                               {"治内伤", 124, 140},   {"施展轻功", 116, 160}, {"内力冲穴", 116, 180},
                               {"内力逼毒", 116, 200}, {"施展医术", 116, 220}};

}  // namespace

TVor_UseForce::TVor_UseForce() {
  SetBounds(300, 95, 295, 326);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("cwugon2");
  Visible = 1;
  Enabled = 1;
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 250, 13, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
}

TVor_UseForce::~TVor_UseForce() {
  if (qe_UseForce == this) qe_UseForce = nullptr;
}

void TVor_UseForce::OpenWindow() {
  if (qe_UseForce) return;
  qe_UseForce = new TVor_UseForce();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_UseForce);
  qe_UseForce->Open();
}

void TVor_UseForce::Open() {
  RowCount = 7;
  YijinRow = HealingRow = kAbsent;
  if (qe_Role && qe_Role->CheckSkillRequirement(1002, 50, 2)) {
    ++RowCount;
    YijinRow = 8;
  }
  if (qe_Role && (qe_Role->CheckSkillRequirement(3803, 10, 2) || qe_Role->CheckSkillRequirement(3843, 10, 2))) {
    ++RowCount;
    HealingRow = YijinRow == kAbsent ? 8 : 9;
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_UseForce::Close() {
  if (Closed) return;
  Closed = true;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_UseForce == this) qe_UseForce = nullptr;
  FreeWindowLater(this);
}

int32_t TVor_UseForce::ForceCost() {
  if (!qe_Role) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(qe_Role->attribute175) * qe_Role->innerPowerMax / 300);
}

int32_t TVor_UseForce::YijinForceNeed(int level) {
  if (level >= 50 && level <= 59) return 60;
  if (level >= 60 && level <= 69) return 50;
  if (level >= 70 && level <= 79) return 40;
  if (level >= 80 && level <= 89) return 30;
  if (level >= 90 && level <= 99) return 20;
  if (level == 100) return 10;
  return 0;
}

int TVor_UseForce::RowAt(int x, int y) const {
  for (int i = 0; i <= RowCount; ++i) {
    const int top = Top + 80 + 20 * i;
    if (x >= Left + 116 && x <= Left + 204 && y >= top && y <= top + 16) return i;
  }
  return -1;
}

void TVor_UseForce::RunRow(int row) {
  Tqe_Role& role = *qe_Role;
  if (row == YijinRow) {
    const int32_t need = YijinForceNeed(role.GetSkillLevel(1002));
    if (role.innerPower < need) return UseForceSay("内力需要 " + std::to_string(need) + " " + "以上");
    if (ArtInUse(6) != 1002) return UseForceSay("尚未装备易筋经");
    SendForce(11);
    UseForceSay("使用易筋经治疗气血失调");
    role.innerPower -= need;
    return;
  }
  switch (row) {
    case 0: case 1: case 2:
      return SendForce(row + 2);
    case 3:
      if (ArtInUse(6) == 0) return UseForceSay("请在武功灯笼先指定使用内功");
      if (role.innerPower < ForceCost()) return UseForceSay("内力不足");
      return SendForce(6);
    case 4: {
      const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
      if (own && own->Horse) return UseForceSay("带马时无法使用");
      if (role.innerPower <= 0) return UseForceSay("内力不足");
      if (role.arts[7].level < 10) return UseForceSay("轻功等级不足");
      if (ArtInUse(8) == 1305) {
        if (qe_MsgSender) qe_MsgSender->SendKind99(43, 0);
        return;
      }
      return SendForce(5);
    }
    case 5: case 6:
      if (role.innerPower < ForceCost()) return UseForceSay("内力不足");
      return SendForce(row == 5 ? 7 : 8);
    case 7:
      return role.StartHealTarget();
    default:
      return;
  }
}

void TVor_UseForce::MouseDown(uint8_t shift, int x, int y) {
  (void)shift;
  if (Closed) return;
  const int row = RowAt(x, y);
  ClickedRow = static_cast<int16_t>(row < 0 ? kAbsent : row);
  if (row < 0) return;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (!qe_Role) return Close();
  if (row == HealingRow) {
    const Tqe_Role& role = *qe_Role;
    if (role.HasSkill(3803) && role.GetSkillLevel(3803) < 10) return UseForceSay("10级以上才能使用"), Close();
    if (role.CompareSkillLevel(2708, 1, 10)) return UseForceSay("必须搭配「一阳指」10级以上"), Close();
    if (ArtInUse(6) != 3803 && ArtInUse(6) != 3843) return UseForceSay("尚未装备九阴真经"), Close();
    if (ArtInUse(7) != 2708) return UseForceSay("尚未装备一阳指"), Close();
    if (qe_Cursor) {
      qe_Cursor->SetKind(6);
      qe_Cursor->SetClickCallback([](int, int) {
        if (qe_UseForce) qe_UseForce->PickHealTarget();
      });
    }
    UseForceSay("选择需要医治内伤的人");
    Visible = 0;
    return;
  }
  RunRow(row);
  Close();
}

void TVor_UseForce::PickHealTarget() {
  if (qe_MenuHandler && !qe_MenuHandler->HoverIsWidget && qe_MenuHandler->Hover &&
      InputHooks().HoverKind(qe_MenuHandler->Hover) == THoverKind::Man) {
    const int32_t id = InputHooks().ManId(qe_MenuHandler->Hover);
    if (id != -1) SendForce(10, static_cast<uint32_t>(id));
  }
  if (qe_Cursor) qe_Cursor->Cancel();
  Close();
}

void TVor_UseForce::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UseForceDrawAt(2, Left + 100, Top + 35, "施展内功", 0, 0x0540);
}

void TVor_UseForce::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int hover = RowAt(manager.MouseX, manager.MouseY);
  auto draw = [&](int row, const char* text, int dx, int dy) {
    if (row == hover) UseForceDrawAt(0, Left + dx, Top + dy, text, 0xF800, 0x07E0);
    else UseForceDrawAt(0, Left + dx, Top + dy, text, 0, 0x001F);
  };
  for (int i = 0; i < 8; ++i) draw(i, kRows[i].text, kRows[i].dx, kRows[i].dy);
  if (YijinRow != kAbsent) draw(YijinRow, "易筋经", 124, 240);
  if (HealingRow != kAbsent) draw(HealingRow, "点穴疗伤", 116, YijinRow != kAbsent ? 260 : 240);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
