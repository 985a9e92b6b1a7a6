#include "windows/growth/ZQWTransmigration.h"

#include <cmath>

#include "foundation/qe_cachepic.h"
#include "net/qe_msgsend.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_light.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

ZQWTransmigration* qe_Transmigration = nullptr;

namespace {
Tqe_Button* ZQWTransmigrationMakeButton(Tqe_GrBasic* parent, const char* picture, int x, int y, int w, int h) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(x, y, w, h);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->Visible = 1;
  b->Enabled = 1;
  return b;
}
int RowY(int row) { return 68 + 34 * row; }
}  // namespace

ZQWTransmigration::ZQWTransmigration() {
  SetBounds(250, 50, 411, 368);
  Picture = UiPictures().IndexOfPicture("bne001");
  OkButton = ZQWTransmigrationMakeButton(this, "Saf001", 88, 347, 56, 30);
  OkButton->OnClick = [this] { Confirm(); };
  ResetButton = ZQWTransmigrationMakeButton(this, "Saf002", 185, 347, 56, 30);
  ResetButton->OnClick = [this] { Reset(); };
  for (int i = 0; i < 7; ++i) {
    PlusButtons[static_cast<size_t>(i)] = ZQWTransmigrationMakeButton(this, "new005", 216, RowY(i), 15, 15);
    PlusButtons[static_cast<size_t>(i)]->OnClick = [this, i] { PlusClick(i); };
    MinusButtons[static_cast<size_t>(i)] = ZQWTransmigrationMakeButton(this, "new006", 247, RowY(i), 15, 15);
    MinusButtons[static_cast<size_t>(i)]->OnClick = [this, i] { MinusClick(i); };
  }
  CloseButton = ZQWTransmigrationMakeButton(this, "cls002", 300, 20, 20, 20);
  // Closing sends nothing; the window is freed by the next opening message or when the game is left.
  CloseButton->OnClick = [this] {
    SetVisible(false);
    if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  };
  Visible = 1;
  Enabled = 1;
}

void ZQWTransmigration::Prepare(const std::array<uint8_t, 7>& values) {
  StartValues = values;
  Values = values;
}

void ZQWTransmigration::SetMode(uint8_t mode, int32_t unspent) {
  Mode = mode;
  Unspent = OpeningUnspent = unspent;
}

void ZQWTransmigration::Reset() {
  Values = StartValues;
  Unspent = OpeningUnspent;
  if (Mode == 3) ShowStepButtons(true);
}

void ZQWTransmigration::ShowStepButtons(bool on) {
  for (auto* b : PlusButtons) b->Visible = on ? 1 : 0;
  for (auto* b : MinusButtons) b->Visible = on ? 1 : 0;
}

bool ZQWTransmigration::StepAllowed(int o, int v, bool up) {
  const int e = static_cast<int>(std::trunc(o * (o <= 25 ? 0.4 : 0.2)));
  if (up) return v + 1 <= o + e;
  return o > 15 && v > 15 && v - 1 >= o - e;
}

void ZQWTransmigration::PlusClick(int row) {
  if (row < 0 || row > 6) return;
  uint8_t& v = Values[static_cast<size_t>(row)];
  const int o = StartValues[static_cast<size_t>(row)];
  if (Mode == 7 && v > 89) return;
  if (Mode != 11 && !StepAllowed(o, v, true)) return;
  if (Unspent < 1 || v > 99) return;
  if (Mode == 3) {
    if (v < 60 && Unspent == 1) {
      ++v;
      Unspent = 0;
      ShowStepButtons(false);
    }
    return;
  }
  if (Mode == 11 && !(v >= 15 && v < 30)) return;
  ++v;
  --Unspent;
}

void ZQWTransmigration::MinusClick(int row) {
  if (row < 0 || row > 6) return;
  uint8_t& v = Values[static_cast<size_t>(row)];
  const int o = StartValues[static_cast<size_t>(row)];
  if (Mode != 11 && !StepAllowed(o, v, false)) return;
  switch (Mode) {
    case 5:
    case 6:
    case 7:
    case 9:
      if (qe_NoteForm) qe_NoteForm->AddNotice("无法使用", 0);
      return;
    case 3:
      if (v > 15 && Unspent == 0) {
        --v;
        Unspent = 1;
      }
      return;
    case 4:
    case 8:
    case 10:
      if (v > 15) {
        --v;
        ++Unspent;
      }
      return;
    case 11:
      if (v > 15 && v <= 30) {
        --v;
        ++Unspent;
      }
      return;
    default:
      --v;
      ++Unspent;
      return;
  }
}

void ZQWTransmigration::Confirm() {
  if (Unspent > 0) {
    if (qe_MessageForm) qe_MessageForm->ShowText("属性点未分配完毕");
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendRebirthPoints(Mode);
}

void ZQWTransmigration::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
}

void ZQWTransmigration::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels)
    for (int row = 0; row < 8; ++row) {
      const int value = row < 7 ? Values[static_cast<size_t>(row)] : Unspent;
      UiText().DrawText(view, 0, Left + 180 - 5, Top + RowY(row), true, std::to_string(value), 20, 150,
                        0, 0x0841, 0);
    }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
