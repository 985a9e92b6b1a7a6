#include "features/trade/TDorn_ZoneStoreRes.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/trade/qe_baggrid.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

TDorn_ZoneStoreResForm* qe_ZoneStoreResForm = nullptr;

namespace {

constexpr const char* kMaterialNames[4] = {"石头", "炭火", "钢铁", "木材"};
constexpr int kRowY[4] = {33, 53, 73, 93};

}  // namespace

TDorn_ZoneStoreResForm::TDorn_ZoneStoreResForm() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("add010");
  PlacePictured(new Tqe_CloseButton(this), 223, 5, 16, 16, "cls002")->OnClick = [this] { Leave(); };
  PlacePictured(new Tqe_Button(this), 95, 280, 56, 30, "Buy002")->OnClick = [this] { Order(); };
  for (int row = 0; row < 4; ++row) {
    PlacePictured(new Tqe_Button(this), 120, kRowY[row], 12, 12, "scr007")->OnClick = [this, row] { Add(row, 1); };
    PlacePictured(new Tqe_Button(this), 200, kRowY[row], 12, 12, "scr008")->OnClick = [this, row] { Add(row, -1); };
  }
  Visible = 0;
  Enabled = 1;
}

TDorn_ZoneStoreResForm::~TDorn_ZoneStoreResForm() {
  if (qe_ZoneStoreResForm == this) qe_ZoneStoreResForm = nullptr;
}

void TDorn_ZoneStoreResForm::Add(int row, int step) {
  if (row < 0 || row > 3) return;
  int32_t& q = Quantities[static_cast<size_t>(row)];
  q = std::max<int32_t>(0, q + step * kUnit);
}

int64_t TDorn_ZoneStoreResForm::Total() const {
  int64_t total = 0;
  for (size_t i = 0; i < 4; ++i) total += static_cast<int64_t>(Quantities[i]) * kUnitPrices[i];
  return total;
}

std::string TDorn_ZoneStoreResForm::OrderText() const {
  std::string text;
  for (size_t i = 0; i < 4; ++i) {
    const uint32_t q = static_cast<uint32_t>(Quantities[i]);
    if (q == 0) continue;
    text += static_cast<char>(kMarkers[i]);
    for (int b = 0; b < 4; ++b) text += static_cast<char>((q >> (8 * b)) & 0xFF);
  }
  return text;
}

void TDorn_ZoneStoreResForm::Order() {
  const int64_t total = Total();
  if (total >= 0 && total > static_cast<int64_t>(qe_Role ? qe_Role->money : 0)) {
    GameNotice("金钱不足", 0);
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendKind93(15, 0, OrderText());
  Leave();
}

void TDorn_ZoneStoreResForm::Leave() {
  if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
  if (qe_ZoneStoreResForm == this) qe_ZoneStoreResForm = nullptr;
  DropTradeWindow(this);
}

void TDorn_ZoneStoreResForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const auto text = [&](int x, int y, const std::string& s, uint16_t fore) {
    UiText().DrawText(view, 0, Left + x, Top + y, true, s, 20, 200, 0, fore, 0);
  };
  text(20, 15, "材料   价格      数量", 0x07FF);
  for (size_t row = 0; row < 4; ++row) {
    const int y = 40 + 20 * static_cast<int>(row);
    text(20, y, kMaterialNames[row], 0xFFE0);
    text(85, y, std::to_string(kUnitPrices[row]), 0xFFFF);
    text(140, y, std::to_string(Quantities[row]), 0xFFFF);
  }
  text(20, 130, "总价:  " + std::to_string(Total()), 0x07FF);
  text(20, 160, "身上金钱:  " + std::to_string(qe_Role ? qe_Role->money : 0), 0x07FF);
}

void TDorn_ZoneStoreResForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenZoneStoreRes() {
  if (!qe_ZoneStoreResForm) qe_ZoneStoreResForm = new TDorn_ZoneStoreResForm();
  TDorn_ZoneStoreResForm* form = qe_ZoneStoreResForm;
  if (!qe_MenuHandler) {
    form->SetVisible(true);
    return;
  }
  qe_MenuHandler->AddWindow(form);
  qe_MenuHandler->SetWindowVisible(form, true);
  qe_MenuHandler->SetFocus(form);
  qe_MenuHandler->SetModal(true, form);
}
