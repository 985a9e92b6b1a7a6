#include "app/qe_contract.h"

#include <algorithm>

#include "foundation/qe_textnum.h"
#include "platform/input.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "platform/surface_changes.h"

namespace {

// A plain box with its caption: the contract window has no window pictures of its own.
class ContractButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  void Paint() override {
    ReleaseDue();
    plat::SurfaceView back = UiBackSurface();
    if (!back.Valid()) return;
    const plat::Rect r = ScreenRect();
    for (int y = std::max(r.top, 0); y < r.bottom && y < back.height; ++y)
      for (int x = std::max(r.left, 0); x < r.right && x < back.width; ++x)
        back.At(x, y)[0] = State == 1 ? 0x4208 : 0x8410;
    plat::NoteDrawn(back, r);
    UiText().DrawText(back, 0, r.left + 4, r.top + 2, true, Caption, 15, Width, 0, 0xFFFF, 0);
  }
  void Update(Tqe_MenuHandler& manager) override {
    if (!Visible) return;
    Paint();
    if (MouseInside(manager)) manager.SetHover(this);
  }
};

}  // namespace

Tqe_ContractForm::Tqe_ContractForm() {
  SetBounds(0, 0, 800, 600);
  Enabled = 1;
  AgreeButton = new ContractButton(this);
  RefuseButton = new ContractButton(this);
  AgreeButton->SetBounds(800 * 27 / 80, 600 - kPanelHeight + 30, 61, 20);
  RefuseButton->SetBounds(800 * 29 / 50, 600 - kPanelHeight + 30, 60, 20);
  AgreeButton->SetCaption("同意");
  RefuseButton->SetCaption("不同意");
  for (Tqe_Button* b : {AgreeButton, RefuseButton}) {
    b->SetEnabled(true);
    b->SetVisible(true);
    b->SetFontColor(0xFFE0);
  }
  AgreeButton->OnClick = [this] { Agree(); };
  RefuseButton->OnClick = [this] { Refuse(); };
}

void Tqe_ContractForm::SetContract(std::vector<std::string> lines) {
  Lines = std::move(lines);
  TopLine = 0;
  ModalResult = 0;
}

void Tqe_ContractForm::Finish(int result) {
  if (ModalResult != 0) return;
  ModalResult = result;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->QueueHide(this);
  }
  if (OnClose) OnClose(result == 1);
}

void Tqe_ContractForm::Agree() { Finish(1); }
void Tqe_ContractForm::Refuse() { Finish(2); }

void Tqe_ContractForm::ScrollBy(int lines) {
  const int last = std::max(0, static_cast<int>(Lines.size()) - VisibleLines());
  TopLine = std::clamp(TopLine + lines, 0, last);
}

void Tqe_ContractForm::KeyDown(uint16_t& key, uint8_t) {
  switch (static_cast<plat::Key>(key)) {
    case plat::Key::Up: ScrollBy(-1); break;
    case plat::Key::Down: ScrollBy(1); break;
    case plat::Key::Prior: ScrollBy(-VisibleLines()); break;
    case plat::Key::Next: ScrollBy(VisibleLines()); break;
    case plat::Key::Escape: Refuse(); break;  // closing the window counts as disagree
    default: return;
  }
  key = 0;
}

void Tqe_ContractForm::Paint() {
  plat::SurfaceView back = UiBackSurface();
  if (!back.Valid()) return;
  const int textBottom = Top + Height - kPanelHeight;
  for (int y = Top; y < Top + Height && y < back.height; ++y)
    for (int x = Left; x < Left + Width && x < back.width; ++x)
      back.At(x, y)[0] = y < textBottom ? 0xFFFF : 0xC618;
  plat::NoteDrawn(back, plat::MakeRect(Left, Top, Width, Height));
  for (int i = 0; i < VisibleLines(); ++i) {
    const size_t line = static_cast<size_t>(TopLine + i);
    if (line >= Lines.size()) break;
    UiText().DrawText(back, 0, Left + 8, Top + 4 + i * kLineHeight, true, Lines[line], kLineHeight, Width - 16, 0,
                      0x0000, 0);
  }
}

void Tqe_ContractForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}
