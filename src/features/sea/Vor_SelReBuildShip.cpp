#include "features/sea/Vor_SelReBuildShip.h"

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/sea/Vor_BuildShip.h"
#include "features/sea/Vor_MainSelForm.h"
#include "features/sea/qe_seageo.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_manmanager.h"

TVor_SelReBuildShip* qe_SelReBuildShip = nullptr;

namespace {

void ChoiceText(int x, int y, uint16_t fore, uint16_t back, int wrap, const std::string& text, bool transparent) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, 0, fore, back, wrap, 20, text, UiBackSurface(), transparent);
}

void ChoiceSend(int sub, uint8_t value) {
  if (qe_MsgSender) qe_MsgSender->SendKind9C(sub, std::string(1, static_cast<char>(value)));
}

void SetPending(int32_t value) {
  if (qe_CommandForm) qe_CommandForm->PendingValue = value;
}

void ChoiceModal(Tqe_GrBasic* w) {
  if (qe_MenuHandler && w) qe_MenuHandler->SetModal(true, w);
}

}  // namespace

TVor_SelReBuildShip::TVor_SelReBuildShip() {
  SetBounds(300, 144, 254, 240);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("ash002");
  PlacePictured(new Tqe_Button(this), 219, 3, 16, 16, "cls002")->OnClick = [] { CloseSelReBuildShip(); };
}

TVor_SelReBuildShip::~TVor_SelReBuildShip() {
  if (qe_SelReBuildShip == this) qe_SelReBuildShip = nullptr;
}

std::vector<TShipChoiceLine> TVor_SelReBuildShip::ParseList(int mode, std::string_view body) {
  std::vector<TShipChoiceLine> out;
  TMsgBody r(body);
  while (!r.AtEnd()) {
    TShipChoiceLine l;
    if (mode != 1 && mode != 6) l.Number = r.U8();
    l.Class = r.U8();
    l.ShipName = r.Text8();
    if (mode == 1 || mode == 6) l.NeedsRepair = r.U8();
    uint32_t value = 0;
    if (mode == 4 || mode == 5 || mode == 7) value = r.U32();
    if (l.Class < 1 || l.Class > 8 || value >= 0x80000000u) break;
    l.ClassName = ShipClassNames[l.Class];
    if (mode == 5) l.Fee = static_cast<int32_t>(value);
    if (mode == 4 || mode == 7) l.ValueText = "价值:" + std::to_string(value) + " " + "两";
    out.push_back(std::move(l));
  }
  return out;
}

void TVor_SelReBuildShip::Open(int mode, std::string_view body) {
  static const char* const kVerbs[8] = {"", "改造", "启航", "补给", "变卖", "修理", "装霹雳弹", "变卖"};
  Mode = static_cast<uint8_t>(mode);
  Lines = ParseList(mode, body);
  Title = std::string("请选择要") + (mode >= 1 && mode <= 7 ? kVerbs[mode] : "") + "的船只";
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_SelReBuildShip::Close() { CloseSelReBuildShip(); }

int TVor_SelReBuildShip::LineAt(int x, int y) const {
  for (size_t i = 0; i < Lines.size(); ++i) {
    const int ly = Top + 80 + 25 * static_cast<int>(i);
    if (x >= Left + 17 && x < Left + 264 && y >= ly && y < ly + 16) return static_cast<int>(i);
  }
  return -1;
}

void TVor_SelReBuildShip::Choose(int i) {
  if (i < 0 || i >= static_cast<int>(Lines.size())) return;
  Clicked = i + 1;
  const TShipChoiceLine& l = Lines[static_cast<size_t>(i)];
  const uint32_t money = qe_Role ? qe_Role->money : 0;
  switch (Mode) {
    case 1:
      if (l.Class == 7) return GameNotice("幽灵船不能改造", 0);
      if (l.NeedsRepair) return GameNotice("待修复，修理好才能改造", 0);
      if (money < 10000) {
        GameNotice("改造费要一万元，身上钱不够", 0);
        return Close();
      }
      ChoiceSend(10, static_cast<uint8_t>(Clicked));
      SetPending(qe_Mans ? qe_Mans->OwnId() : 0);
      EnsureBuildShip();
      return Close();
    case 2:
    case 3:
      ChoiceSend(Mode == 2 ? 12 : 25, l.Number);
      SetPending(l.Class);
      return Close();
    case 4:
      if (qe_OKCancelForm)
        qe_OKCancelForm->Ask(l.Number, "你的船" + l.ValueText + "，确定要卖吗？", [](bool ok, int) {
          if (qe_SelReBuildShip) qe_SelReBuildShip->OnSellAnswer(ok);
        });
      return;
    case 5:
      if (l.Class == 7) GameNotice("幽灵船不能修复", 0);
      else if (static_cast<int64_t>(money) < l.Fee) GameNotice("修理费要" + std::to_string(l.Fee), 0);
      else ChoiceSend(45, l.Number);
      return Close();
    case 6:
      if (l.Class == 7) GameNotice("幽灵船不能补给弹药", 0);
      else if (l.Class == 8) GameNotice("爆炸船不能补给弹药", 0);
      else ChoiceSend(53, static_cast<uint8_t>(Clicked));
      return Close();
    case 7:
      if (l.Class >= 4) return GameNotice("此等级的船不能寄卖", 0);
      if (qe_TextInputForm) {
        qe_TextInputForm->AskNumber("请输入要卖" + l.ClassName + "_" + l.ShipName + "」号的价钱", 0, [](bool ok, int amount) {
          if (qe_SelReBuildShip) qe_SelReBuildShip->OnConsignPrice(ok, amount);
        });
        if (qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(8);
      }
      return;
    default: return;
  }
}

void TVor_SelReBuildShip::OnSellAnswer(bool ok) {
  if (!ok) return ChoiceModal(this);
  if (Clicked >= 1 && Clicked <= static_cast<int>(Lines.size())) ChoiceSend(28, Lines[static_cast<size_t>(Clicked - 1)].Number);
  Close();
}

void TVor_SelReBuildShip::OnConsignPrice(bool ok, int amount) {
  if (qe_TextInputForm && qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(16);
  if (!ok) return ChoiceModal(this);
  if (amount < 0 || amount > 12000000) {
    GameNotice("金额不正确", 0);
    return ChoiceModal(this);
  }
  if (qe_MsgSender)
    qe_MsgSender->SendKind9C(65, std::string(1, static_cast<char>(Clicked)) + SeaIntToLEBytes(static_cast<uint32_t>(amount)));
  Close();
}

void TVor_SelReBuildShip::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  ChoiceText(Left + 50, Top + 25, 0x0540, 0, 300, Title, true);
  ChoiceText(Left + 50, Top + 50, 0x0015, 0, 100, "船类", true);
  ChoiceText(Left + 162, Top + 50, 0x0015, 0, 100, "船号", true);
}

void TVor_SelReBuildShip::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int hover = LineAt(manager.MouseX, manager.MouseY);
  for (size_t i = 0; i < Lines.size(); ++i) {
    const TShipChoiceLine& l = Lines[i];
    const int y = Top + 80 + 25 * static_cast<int>(i);
    if (static_cast<int>(i) == hover) {
      ChoiceText(Left + 17, y, 0x07FF, 0x001F, 128, l.ClassName, false);
      ChoiceText(Left + 112, y, 0x07FF, 0x001F, 128, l.ShipName, false);
      if (Mode == 4) ChoiceText(manager.MouseX + 20, manager.MouseY, 0xFFFF, 0xF800, 200, l.ValueText, false);
    } else {
      ChoiceText(Left + 17, y, 0x001F, 0, 128, l.ClassName, true);
      ChoiceText(Left + 112, y, Mode == 1 && l.NeedsRepair ? 0xF800 : 0x001F, 0, 128, l.ShipName, true);
    }
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_SelReBuildShip::MouseDown(uint8_t, int x, int y) { Choose(LineAt(x, y)); }

void OpenSelReBuildShip(int mode, std::string_view body) {
  CloseSelReBuildShip();
  if (mode == 7 && Vor_Form) Vor_Form->RowValues.clear();
  qe_SelReBuildShip = new TVor_SelReBuildShip();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SelReBuildShip);
  qe_SelReBuildShip->SetVisible(true);
  qe_SelReBuildShip->Open(mode, body);
}

void CloseSelReBuildShip() {
  if (qe_SelReBuildShip) DropGlobalWindowLater(qe_SelReBuildShip);
}
