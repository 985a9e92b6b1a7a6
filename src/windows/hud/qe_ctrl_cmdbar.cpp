// The command bar's controls: the six page tabs, the 32 command buttons with their hints and their
// right-button drag onto the control panel's tags, the scroll bar of the pages that scroll, and the close
// button.
#include "windows/hud/qe_hud.h"
#include "platform/surface.h"
#include "core/qe_gameset.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tqe_CommandButton::Tqe_CommandButton(Tqe_GrBasic* parent, int column, int row)
    : Tqe_Button(parent), Column(column), Row(row) {
  SetBounds(85 + 40 * column, row == 3 ? 298 : 177 + 40 * row, 36, 36);
  Enabled = 1;
  Visible = 1;
  SetShowHint(true);
  // The caption a shared picture carries: two lines of two characters in the button captions' yellow.
  CellHeight = 17;
  FontColor = 0xFFE0;
  BackColor = 0;
}

void Tqe_CommandButton::ShowHint() {
  auto* form = dynamic_cast<Tqe_CommandForm*>(Parent);
  if (!form) return;
  const int slot = (Row + form->FirstRow[static_cast<size_t>(form->CurrentPage)]) * 8 + Column;
  const std::string name = Tqe_CommandForm::NameOf(form->CurrentPage, slot);
  plat::SurfaceView view = UiBackSurface();
  if (name.empty() || !view.pixels) return;
  const TPoint o = Origin();
  const int x = o.x + Left, y = o.y + Top;
  const int width = 8 * static_cast<int>(name.size()) + 4;
  plat::FillRect(view, plat::Rect{x, y, x + width, y + 19}, 0xFFE0);
  UiText().DrawText(view, 0, x + 2, y + 2, true, name, 19, width, 0, 0x0841, 0);
}

void Tqe_CommandButton::RightMouseDown(uint8_t, int, int) {
  if (!Enabled || Picture < 0) return;
  Dragging = 1;
  BeginIconDrag(this, Picture);
}

void Tqe_CommandButton::RightMouseUp(uint8_t, int, int) {
  if (!Dragging) return;
  Dragging = 0;
  Tqe_GrBasic* target = EndIconDrag(this);
  if (OnDrop) OnDrop(this, target);
}

void Tqe_CommandForm::BuildControls() {
  static const char* const kTabPictures[kPages + 1] = {"", "tab006", "tab005", "tab007", "tab008", "tab021", "tab009"};
  const bool simplified = IsSimplifiedMode(false);
  for (int t = 1; t <= kPages; ++t) {
    auto* tab = new Tqe_TabButton(this);
    tab->SetBounds(33 + 50 * t, 153, 56, 20);
    tab->Tag = t;
    tab->Picture = UiPictures().IndexOfPicture(std::string(kTabPictures[t]) + (simplified ? "s" : ""));
    tab->OnClick = [this, t] {
      CurrentPage = t;
      TabClicked();
    };
    Tabs[static_cast<size_t>(t)] = tab;
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) {
      auto* b = new Tqe_CommandButton(this, c, r);
      b->OnClick = [this, c, r] { ButtonClick(c, r); };
      b->OnDrop = [this](Tqe_CommandButton* button, Tqe_GrBasic* target) { DropCommand(button, target); };
      Buttons[static_cast<size_t>(r * 8 + c)] = b;
    }
  // The bag's list bar, one row of buttons a step.
  ScrollBar = NewBagScrollBar(this, 406, 173);
  ScrollBar->SetMax(RowMax[1]);
  ScrollBar->OnChange = [this] { ScrollChanged(); };
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  TabClicked();
}

void Tqe_CommandForm::TabClicked() {
  if (CurrentPage < 1 || CurrentPage > kPages) CurrentPage = 1;
  for (int t = 1; t <= kPages; ++t)
    if (Tabs[static_cast<size_t>(t)]) Tabs[static_cast<size_t>(t)]->SetSelected(t == CurrentPage);
  if (ScrollBar)
    ScrollBar->SetRange(0, RowMax[static_cast<size_t>(CurrentPage)], FirstRow[static_cast<size_t>(CurrentPage)]);
}

void Tqe_CommandForm::ScrollChanged() {
  if (!ScrollBar || CurrentPage < 1 || CurrentPage > kPages) return;
  const int row = ScrollBar->Position;
  FirstRow[static_cast<size_t>(CurrentPage)] = row < 0 ? 0 : row > RowMax[static_cast<size_t>(CurrentPage)] ? RowMax[static_cast<size_t>(CurrentPage)] : row;
}

void Tqe_CommandForm::DropCommand(Tqe_CommandButton* button, Tqe_GrBasic* target) {
  if (!button || button->Tag < 0) return;
  const int32_t id = button->Tag;
  if (auto* tag = dynamic_cast<Tqe_TagButton*>(target)) {
    tag->Picture = button->Picture;
    tag->SetCommandPlain(id);
    if (qe_GameSet && qe_GameSet->CurrentTagPage >= 1 && qe_GameSet->CurrentTagPage <= Tqe_GameSet::kTagPages &&
        tag->Tag >= 0 && tag->Tag < 8)
      qe_GameSet->TagPages[static_cast<size_t>(qe_GameSet->CurrentTagPage - 1)][static_cast<size_t>(tag->Tag)] =
          static_cast<int16_t>(id);
    return;
  }
  if (qe_ControlForm) qe_ControlForm->AddCommandTag(id);
}
