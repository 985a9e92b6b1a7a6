// The build window beside the map while the sea headquarters is arranged (`TSea_Build`).
#include <cstdio>

#include "core/qe_notice.h"
#include "core/qe_msgbody.h"
#include "features/sea/MVB_SeaZoneEdit.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_mapctrl.h"

TSea_Build* qe_SeaBuild = nullptr;

namespace {

void BuildText(int x, int y, uint16_t fore, uint16_t back, const std::string& text) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, 0, fore, back, 200, 16, text, UiBackSurface(), back == 0);
}

std::string Padded(const char* format, const std::string& text) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, text.c_str());
  return buf;
}

void SetShown(Tqe_GrBasic* w, bool on) {
  if (!w) return;
  if (qe_MenuHandler && !w->Parent) qe_MenuHandler->SetWindowVisible(w, on);
  else w->SetVisible(on);
}

}  // namespace

TSea_Build::TSea_Build() {
  SetBounds(520, 85, 260, 350);
  BorderWidth = 8;
  Picture = UiPictures().IndexOfPicture("seaedit");
  OkButton = PlacePictured(new Tqe_Button(this), 26, 300, 48, 20, "yes001");
  OkButton->OnClick = [this] { Confirm(); };
  AddButton = PlacePictured(new Tqe_Button(this), 74, 300, 48, 20, "org015");
  AddButton->OnClick = [this] { AddMode(); };
  DemolishButton = PlacePictured(new Tqe_Button(this), 122, 300, 48, 20, "bok010");
  DemolishButton->OnClick = [this] { DemolishMode(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 170, 300, 48, 20, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
  PageUpButton = PlacePictured(new Tqe_Button(this), 205, 20, 18, 20, "scr001");
  PageUpButton->OnClick = [this] { PageUp(); };
  PageUpButton->Visible = 0;
  PageDownButton = PlacePictured(new Tqe_Button(this), 205, 240, 18, 20, "scr002");
  PageDownButton->OnClick = [this] { PageDown(); };
  PageDownButton->Visible = 0;
  for (size_t i = 0; i < seazone::kFacilityNames.size(); ++i) Names[i] = seazone::kFacilityNames[i];
}

TSea_Build::~TSea_Build() {
  if (qe_SeaBuild == this) qe_SeaBuild = nullptr;
}

TSea_Build& EnsureSeaBuild() {
  if (!qe_SeaBuild) {
    qe_SeaBuild = new TSea_Build();
    qe_SeaBuild->Visible = 0;
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SeaBuild);
  }
  return *qe_SeaBuild;
}

void TSea_Build::Show() {
  SetShown(this, true);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(false, this);
  }
}

void TSea_Build::ShowAgain() { Show(); }

void TSea_Build::Close() {
  if (qe_SeaBuild) DropGlobalWindowLater(qe_SeaBuild);
}

void TSea_Build::ReadDevices(std::string_view body) {
  TMsgBody r(body);
  while (r.Remaining() >= 7) {
    const uint16_t code = r.U16();
    r.U16();
    r.U8();
    const uint16_t count = r.U16();
    if (code >= seazone::kFirstDeviceCode && code < seazone::kFirstDeviceCode + 5) Stocks[code - seazone::kFirstDeviceCode] = count;
  }
}

std::string TSea_Build::DeviceRecords() const {
  plat::ByteWriter w;
  for (int row = 0; row < 5; ++row)
    w.U16(static_cast<uint16_t>(seazone::kFirstDeviceCode + row)).U16(0).U8(200).U16(static_cast<uint16_t>(Stocks[static_cast<size_t>(row)]));
  return w.Take();
}

void TSea_Build::TakeDevice(int type) {
  const int row = seazone::RowOfType(type);
  if (row >= 0) --Stocks[static_cast<size_t>(row)];
}

void TSea_Build::ReturnDevice(int type) {
  const int row = seazone::RowOfType(type);
  if (row >= 0) ++Stocks[static_cast<size_t>(row)];
}

void TSea_Build::SelectRow(int index) {
  if (!qe_SeaZoneEdit || index < 0 || index > 4) return;
  if (Stocks[static_cast<size_t>(index)] > 0) {
    qe_SeaZoneEdit->SelectedType = seazone::kRowTypes[static_cast<size_t>(index)];
    qe_SeaZoneEdit->Placing = 1;
  } else {
    GameNotice("装置不足", 0);
  }
}

int TSea_Build::RowAt(int x, int y) const {
  for (int i = 0; i < 10; ++i) {
    const int top = Top + 45 + 25 * i;
    if (x >= Left + 40 && x < Left + 40 + Width && y >= top && y < Top + 70 + 25 * i) return i;
  }
  return -1;
}

void TSea_Build::MouseDown(uint8_t, int x, int y) {
  TMVB_SeaZoneEdit* ed = qe_SeaZoneEdit;
  if (!ed || ed->EditMode != 0) return;
  const int row = RowAt(x, y);
  if (row >= 0) ChosenRow = row;
  if (ChosenRow < 0) return;
  const int index = Page * 10 + ChosenRow;
  if (index > 4) return;
  SelectRow(index);
  if (ed->SelectedType == 6) {
    SetShown(this, false);
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(0, "要新增或修复水闸门吗", [](bool ok, int) {
        if (qe_SeaZoneEdit) qe_SeaZoneEdit->AnswerWaterGate(ok);
      });
    else ed->AnswerWaterGate(false);
  } else if (ed->SelectedType >= 2 && ed->SelectedType <= 5) {
    SetShown(this, false);
    ed->DrawSelectedAt(x, y);
  } else {
    ChosenRow = -1;
    ed->Placing = 0;
    ShowAgain();
  }
}

void TSea_Build::RightMouseDown(uint8_t, int, int) {
  TMVB_SeaZoneEdit* ed = qe_SeaZoneEdit;
  if (ed && ed->SelectedType == 6) return;
  if (ed) {
    ed->SelectedType = 0;
    ed->Placing = 0;
  }
  ChosenRow = -1;
  ShowAgain();
  PageUpButton->Visible = 0;
  PageDownButton->Visible = 0;
}

void TSea_Build::Confirm() {
  if (qe_SeaZoneEdit) qe_SeaZoneEdit->SendLayout(DeviceRecords());
  TMVB_SeaZoneEdit::Close();
  Close();
}

void TSea_Build::Cancel() {
  if (qe_MsgSender) qe_MsgSender->SendKindA6(3, std::string());
  TMVB_SeaZoneEdit::Close();
  Close();
}

void TSea_Build::AddMode() {
  if (!qe_SeaZoneEdit || qe_SeaZoneEdit->EditMode == 0) return;
  qe_SeaZoneEdit->EditMode = 0;
  PageUpButton->Visible = 1;
  PageDownButton->Visible = 1;
}

void TSea_Build::DemolishMode() {
  if (qe_SeaZoneEdit) {
    qe_SeaZoneEdit->EditMode = 1;
    qe_SeaZoneEdit->Placing = 0;
    qe_SeaZoneEdit->SelectedType = 0;
  }
  PageUpButton->Visible = 0;
  PageDownButton->Visible = 0;
  ChosenRow = -1;
}

void TSea_Build::PageDown() { Page = Page < 1 ? Page + 1 : 1; }
void TSea_Build::PageUp() { Page = Page > 0 ? Page - 1 : 0; }

void TSea_Build::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  PageUpButton->Visible = 0;
  PageDownButton->Visible = 0;
  const TMVB_SeaZoneEdit* ed = qe_SeaZoneEdit;
  const int32_t vx = qe_MapCtrl ? qe_MapCtrl->OriginX : 0, vy = qe_MapCtrl ? qe_MapCtrl->OriginY : 0;
  const int32_t mx = ed ? ed->MouseX : 0, my = ed ? ed->MouseY : 0;
  BuildText(Left + 40, Top + 280, 0x0015, 0, "座标：" + std::to_string(vx + mx) + " " + std::to_string(vy + my));
  if (ed && ed->EditMode == 1) {
    BuildText(Left + 136, Top + 25, 0xFFE0, 0, "拆除模式");
    BuildText(Left + 72, Top + 45, 0xFFE0, 0, "请点选设施来拆除");
    return;
  }
  PageUpButton->Visible = 1;
  PageDownButton->Visible = 1;
  BuildText(Left + 136, Top + 25, 0xFFE0, 0, "新增模式");
  for (int i = 0; i < 10; ++i) {
    const std::string& name = Names[static_cast<size_t>(Page * 10 + i)];
    if (name.empty()) continue;
    BuildText(Left + 40, Top + 45 + 25 * i, 0xFFFF, 0,
              Padded("%-16s", name) + Padded("%4s", std::to_string(Stocks[static_cast<size_t>(Page * 10 + i)])));
  }
}

void TSea_Build::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (!qe_SeaZoneEdit || qe_SeaZoneEdit->EditMode == 0) {
    const int over = RowAt(manager.MouseX, manager.MouseY);
    for (int i = 0; i < 10; ++i) {
      const std::string& name = Names[static_cast<size_t>(Page * 10 + i)];
      if (!name.empty()) BuildText(Left + 40, Top + 45 + 25 * i, i == over ? 0xF800 : 0xFFFF, 0, name);
    }
    if (ChosenRow >= 0 && ChosenRow < 10) {
      const std::string& name = Names[static_cast<size_t>(Page * 10 + ChosenRow)];
      if (!name.empty()) BuildText(Left + 40, Top + 45 + 25 * ChosenRow, 0xFFFF, 0x001F, name);
    }
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}
