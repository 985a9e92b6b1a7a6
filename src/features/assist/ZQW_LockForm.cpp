#include "features/assist/ZQW_LockForm.h"

#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

ZQW_LockForm* qe_LockForm = nullptr;

ZQW_LockForm::ZQW_LockForm() : ZQW_ListFrame(253, 222) {}

ZQW_LockForm::~ZQW_LockForm() {
  if (qe_LockForm == this) qe_LockForm = nullptr;
}

void ZQW_LockForm::PaintTitle() {
  if (qe_Chinese)
    qe_Chinese->DrawText(Left + 15, Top + 15, 0, 0x07FF, 0, 260, 20, "玩家ID    被锁原因    剩余时间", UiBackSurface(),
                         true);
}

ZQW_LockForm& LockForm() {
  if (!qe_LockForm) {
    qe_LockForm = new ZQW_LockForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_LockForm);
  }
  return *qe_LockForm;
}
