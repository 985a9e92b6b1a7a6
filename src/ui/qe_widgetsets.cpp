#include "ui/qe_widgetsets.h"

#include "ui/Vor_Menu.h"
#include "ui/qe_bclass.h"
#include "ui/qe_bix.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

void InstallWidgetSetHooks() {
  Tqe_UiHooks& h = UiHooks();
  h.createSelectForm = []() -> Tqe_Form* { return new TBix_SelectForm(); };
  h.cancelNameInput = [](Tqe_GrBasic* oldModal) {
    if (qe_VorTextInputForm && oldModal == qe_VorTextInputForm) qe_VorTextInputForm->Cancel();
  };
}

TPopupKind WidgetSetPopupKind(const Tqe_GrBasic* popup) {
  if (dynamic_cast<const TB_SelectForm*>(popup)) return TPopupKind::SelectForm;
  if (dynamic_cast<const TVor_TextInputPop*>(popup)) return TPopupKind::DropDown;
  return TPopupKind::Other;
}

bool WidgetSetIsDropDownScrollPart(const Tqe_GrBasic* popup, const Tqe_GrBasic* widget) {
  const auto* pop = dynamic_cast<const TVor_TextInputPop*>(popup);
  if (!pop || !widget) return false;
  return widget == pop->UpButton || widget == pop->DownButton || widget == pop->Thumb;
}

Tqe_GrBasic* WidgetSetDropDownThumb(const Tqe_GrBasic* popup) {
  const auto* pop = dynamic_cast<const TVor_TextInputPop*>(popup);
  return pop ? pop->Thumb : nullptr;
}

void WidgetSetSelectFormClick(int button, uint8_t shift, int x, int y) {
  if (qe_MenuHandler) SelectFormClick(*qe_MenuHandler, button, shift, x, y);
}

void WidgetSetContestNpcClick(int npcCode) { ContestNpcClick(npcCode); }
