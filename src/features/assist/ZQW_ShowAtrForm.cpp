#include "features/assist/ZQW_ShowAtrForm.h"

#include "features/assist/ZQW_GMForm.h"
#include "net/qe_msgsend.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

ZQW_ShowAtrForm* qe_ShowAtrForm = nullptr;
TSOV_SelForm* qe_SelForm = nullptr;

namespace {
const char* const kSelChoices[2] = {"1.跳到玩家身边", "2.观战"};
}

std::vector<int32_t> MenOnOwnMap() {
  std::vector<int32_t> ids;
  if (!qe_Mans || !qe_Mans->MyRole) return ids;
  const uint16_t map = qe_Mans->MyRole->NowMap;
  for (int32_t s = 0; s < Tqe_ManManager::kMaxMen; ++s) {
    const Tqe_Man* m = qe_Mans->GetMan(s);
    if (m && m->NowMap == map) ids.push_back(m->Id);
  }
  return ids;
}

ZQW_ShowAtrForm::ZQW_ShowAtrForm() : ZQW_ListFrame(253, 222) {}

ZQW_ShowAtrForm::~ZQW_ShowAtrForm() {
  if (qe_ShowAtrForm == this) qe_ShowAtrForm = nullptr;
}

void ZQW_ShowAtrForm::Choose(int index) {
  if (!qe_SelForm) {
    qe_SelForm = new TSOV_SelForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SelForm);
  }
  // The line index is taken as a position among the men of the map, whatever the line shows.
  const std::vector<int32_t> men = MenOnOwnMap();
  if (index >= 0 && index < static_cast<int>(men.size())) GmChosenMan() = men[static_cast<size_t>(index)];
  qe_SelForm->ShowModal();
}

ZQW_ShowAtrForm& ShowAtrForm() {
  if (!qe_ShowAtrForm) {
    qe_ShowAtrForm = new ZQW_ShowAtrForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ShowAtrForm);
  }
  return *qe_ShowAtrForm;
}

TSOV_SelForm::TSOV_SelForm() {
  SetBounds(330, 150, 196, 144);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add004");
  auto* button = PlacePictured(new Tqe_Button(this), 66, 100, 48, 20, "flw003");
  button->OnClick = [this] {
    if (qe_MenuHandler) qe_MenuHandler->QueueFree(this);
  };
  SetVisible(false);
}

TSOV_SelForm::~TSOV_SelForm() {
  if (qe_SelForm == this) qe_SelForm = nullptr;
}

plat::Rect TSOV_SelForm::ChoiceRect(int i) const {
  const int x = Left + 28, y = Top + 45 + 23 * i;
  return {x, y, x + 12 * static_cast<int>(std::string(kSelChoices[i]).size()), y + 16};
}

void TSOV_SelForm::ShowModal() {
  ShowModalWindow(this);
}

void TSOV_SelForm::Close() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueFree(this);
  }
}

void TSOV_SelForm::Paint() { UiDrawPicture(Picture, Left, Top, false); }

void TSOV_SelForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (qe_Chinese) {
    qe_Chinese->DrawText(Left + 38, Top + 20, 0, 0x001F, 0, 192, 12, "请选择此特殊功能", UiBackSurface(), true);
    for (int i = 0; i < 2; ++i) {
      const bool in = ChoiceRect(i).Contains(manager.MouseX, manager.MouseY);
      qe_Chinese->DrawText(Left + 28, Top + 45 + 23 * i, 0, in ? 0xF800 : 0x001F, 0, 192, 16, kSelChoices[i],
                           UiBackSurface(), true);
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TSOV_SelForm::MouseDown(uint8_t, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  const int32_t man = GmChosenMan();
  if (ChoiceRect(0).Contains(px, py)) {
    if (qe_MsgSender) qe_MsgSender->SendGmCommand(static_cast<uint32_t>(man), 3);
  } else if (ChoiceRect(1).Contains(px, py)) {
    GmWatchFight(man);
  }
  // Whatever was hit: the selection form, the attribute view and the command window leave at frame end.
  Close();
  if (qe_MenuHandler) {
    if (qe_ShowAtrForm) {
      qe_MenuHandler->SetModal(false, qe_ShowAtrForm);
      qe_MenuHandler->QueueFree(qe_ShowAtrForm);
    }
    if (qe_GMForm) {
      qe_MenuHandler->SetModal(false, qe_GMForm);
      qe_MenuHandler->QueueFree(qe_GMForm);
    }
  }
}
