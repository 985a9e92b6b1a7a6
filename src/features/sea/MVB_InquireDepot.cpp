#include "features/sea/MVB_InquireDepot.h"

#include <cstdio>

#include "core/qe_msgbody.h"
#include "features/sea/MVB_SeaZoneEdit.h"
#include "features/sea/qe_seahq.h"
#include "platform/bytes.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TMVB_InquireDepotForm* qe_InquireDepotForm = nullptr;

namespace {

// Row of a kind code: 30, 40, 20, 50, 60 -> 0..4.
int DepotRowOfKind(int kind) {
  switch (kind) {
    case 30: return 0;
    case 40: return 1;
    case 20: return 2;
    case 50: return 3;
    case 60: return 4;
    default: return -1;
  }
}

std::string PadTo(const std::string& text, int width) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-*s", width, text.c_str());
  return buf;
}

}  // namespace

TMVB_InquireDepotForm::TMVB_InquireDepotForm() {
  SetBounds(101, 45, 599, 422);
  Picture = UiPictures().IndexOfPicture("alf001");
  CloseButton = PlacePictured(new Tqe_Button(this), 559, 25, 17, 17, "cls002");
  CloseButton->OnClick = [] { Close(); };
  PageUpButton = PlacePictured(new Tqe_Button(this), 516, 85, 17, 20, "Scr001");
  PageUpButton->OnClick = [this] { PageUp(); };
  PageDownButton = PlacePictured(new Tqe_Button(this), 516, 307, 17, 20, "Scr002");
  PageDownButton->OnClick = [this] { PageDown(); };
  auto* caption = new Tqe_Label(this);
  caption->SetBounds(130, 88, 360, 16);
  caption->SetFontColor(0xFFE0);
  caption->SetBackColor(0);
  caption->SetCaption("物品名称        全部数量       剩余数量");
  caption->Visible = 1;
  for (size_t i = 0; i < seazone::kFacilityNames.size(); ++i) Rows[i] = seazone::kFacilityNames[i];
  CountPlaced(SeaHeadquarters().LayoutText);
}

TMVB_InquireDepotForm::~TMVB_InquireDepotForm() {
  if (qe_InquireDepotForm == this) qe_InquireDepotForm = nullptr;
}

void TMVB_InquireDepotForm::CountPlaced(std::string_view layout) {
  plat::ByteReader r(layout);
  const uint16_t count = r.U16();
  for (uint16_t i = 0; i < count && !r.Failed(); ++i) {
    const uint8_t kind = r.U8();
    r.Skip(8);
    if (r.Failed()) break;
    const int row = DepotRowOfKind(kind);
    if (row >= 0) ++Placed[static_cast<size_t>(row)];
  }
}

void TMVB_InquireDepotForm::ReadDevices(std::string_view body) {
  TMsgBody r(body);
  while (r.Remaining() >= 7) {
    const uint16_t code = r.U16();
    r.Skip(3);
    const uint16_t count = r.U16();
    if (code >= seazone::kFirstDeviceCode && code < seazone::kFirstDeviceCode + 5) Remaining[code - seazone::kFirstDeviceCode] = count;
  }
  BuildRows();
}

void TMVB_InquireDepotForm::BuildRows() {
  for (size_t i = 0; i < 5; ++i) {
    Total[i] = static_cast<uint16_t>(Placed[i] + Remaining[i]);
    const std::string name = seazone::kFacilityNames[i];
    Rows[i] = Total[i] == 0 ? name : PadTo(name, 20) + PadTo(std::to_string(Total[i]), 14) + PadTo(std::to_string(Remaining[i]), 14);
  }
}

void TMVB_InquireDepotForm::PageDown() { Page = Page < 1 ? static_cast<uint8_t>(Page + 1) : 1; }
void TMVB_InquireDepotForm::PageUp() { Page = Page > 0 ? static_cast<uint8_t>(Page - 1) : 0; }

void TMVB_InquireDepotForm::Show() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void TMVB_InquireDepotForm::Close() {
  if (qe_InquireDepotForm) DropGlobalWindowLater(qe_InquireDepotForm);
}

void TMVB_InquireDepotForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  for (int k = 0; k < 10; ++k) {
    const std::string& text = Rows[static_cast<size_t>(Page * 10 + k)];
    if (!text.empty() && qe_Chinese)
      qe_Chinese->DrawText(Left + 130, Top + 110 + 22 * k, 0, 0xFFFF, 0, 320, 16, text, UiBackSurface(), true);
  }
}

void TMVB_InquireDepotForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenInquireDepot() {
  if (qe_InquireDepotForm) return;
  qe_InquireDepotForm = new TMVB_InquireDepotForm();
  qe_InquireDepotForm->Visible = 0;
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_InquireDepotForm);
}

void FreeInquireDepot() {
  if (qe_InquireDepotForm) DropGlobalWindow(qe_InquireDepotForm);
}
