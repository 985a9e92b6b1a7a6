#include "features/service/Vor_Treasure.h"

#include <cstdlib>

#include "core/qe_msgbody.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/hud/qe_ctrl_dispatch.h"

TVor_Treasure* qe_VorTreasure = nullptr;

TVor_Treasure::TVor_Treasure() {
  SetBounds(300, 144, 254, 240);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("ash002");
  PlacePictured(new Tqe_Button(this), 50, 170, 48, 20, "yes001")->OnClick = [this] { OnConfirm(); };
  PlacePictured(new Tqe_Button(this), 140, 170, 48, 20, "yes002")->OnClick = [] { Close(); };
  Visible = 0;
  Enabled = 1;
}

TVor_Treasure::~TVor_Treasure() {
  if (qe_VorTreasure == this) qe_VorTreasure = nullptr;
}

void TVor_Treasure::Open(const std::string& code, uint8_t kind) {
  if (qe_VorTreasure) return;
  qe_VorTreasure = new TVor_Treasure();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorTreasure);
  qe_VorTreasure->ShowLocation(code, kind);
}

void TVor_Treasure::ShowLocation(const std::string& code, uint8_t kind) {
  TMsgBody in(code);
  MapNumber = in.U16();
  X = in.U16();
  Y = in.U16();
  Tqe_CommandWorld& w = CommandWorld();
  const bool there = w.OwnMap() == MapNumber && std::abs(w.OwnX() - int32_t{X}) <= 200 && std::abs(w.OwnY() - int32_t{Y}) <= 200;
  MapNumber = static_cast<uint16_t>(MapNumber - 9800);  // the sea area from here on
  Text = "宝藏深藏于「第" + std::to_string(MapNumber) + "海域」，座标：(" + std::to_string(X) + "_" + std::to_string(Y) + ") ";
  DigFlag = there ? 1 : 0;
  if (there) Text += FestivalFlag ? "，你现在要祭拜Sanqel吗？" : "，你现在要挖宝吗？";
  Kind = kind;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  } else {
    Visible = 1;
  }
}

void TVor_Treasure::OnConfirm() {
  const TItemUsePending& item = ItemUsePending();
  if (DigFlag == 1 && Kind == 1) {
    if (qe_Role) qe_Role->UseBagItem(3, item.UseItemCode, 0);
  } else if (DigFlag == 1 && qe_MsgSender) {
    qe_MsgSender->SendKind98(9, plat::ByteWriter().U16(item.UseItemCode).U16(item.UseItemValue).U8(item.UseItemVariant).Take());
  }
  Close();
}

void TVor_Treasure::Close() { DropGlobalWindowLater(qe_VorTreasure); }

void TVor_Treasure::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView back = UiBackSurface();
  if (back.Valid()) UiText().DrawText(back, 0, Left + 30, Top + 35, true, Text, 30, 192, 0, 0x001F, 0);
}

void TVor_Treasure::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

bool HandleTreasureLocation(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 11) return false;
  TMsgBody(body, 1).Need(6);
  TVor_Treasure::Open(body.substr(1, 6), 0);
  return true;
}
