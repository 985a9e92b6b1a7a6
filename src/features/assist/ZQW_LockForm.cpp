#include "features/assist/ZQW_LockForm.h"

#include <algorithm>

#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

ZQW_LockForm* qe_LockForm = nullptr;

ZQW_LockForm::ZQW_LockForm() {
  SetBounds(150, 100, 500, 360);
  SetBorderWidth(4);
  LoadFrameSet0();
}

void ZQW_LockForm::Show() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
  } else {
    SetVisible(true);
  }
}

void ZQW_LockForm::Paint() {
  plat::SurfaceView back = UiBackSurface();
  UiText().DrawText(back, 0, Left + 12, Top + 10, false, "锁定帐号列表", 16, 480, 0, 0xFFE0, 0);
  const int end = std::min<int>(LineCount, static_cast<int>(Lines.size()));
  for (int i = TopLine, row = 0; i < end && row < kShownLines; ++i, ++row)
    UiText().DrawText(back, 0, Left + 12, Top + 32 + 16 * row, false, Lines[static_cast<size_t>(i)], 16, 480, 0,
                      0xFFFF, 0);
}
