#include "ui/qe_listbox.h"

#include <algorithm>

#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"

Tqe_ListBox::Tqe_ListBox(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  SetBounds(0, 0, 50, 50);
}

void Tqe_ListBox::SetFontType(int t) {
  FontType = static_cast<uint8_t>(t);
  GetFontCellSize(t, CellWidth, CellHeight);
}

void Tqe_ListBox::Clear() {
  Lines.clear();
  Selected = -1;
}

void Tqe_ListBox::AddItem(const std::string& text) {
  Lines.push_back(text);
  if (AutoSize) {
    Height += CellHeight + 5;
    Width = std::max(Width, static_cast<int>(text.size()) * CellWidth + 16);
  }
}

plat::Rect Tqe_ListBox::LineRect(int i) const {
  TPoint o = Origin();
  int x = o.x + Left, y = o.y + Top;
  int len = static_cast<int>(Lines[static_cast<size_t>(i)].size());
  return {x + 20, y + 10 + i * CellHeight, x + 20 + len * CellWidth, y + 10 + (i + 1) * CellHeight};
}

void Tqe_ListBox::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  plat::SurfaceView back = UiBackSurface();
  plat::Rect box = ScreenRect();
  plat::FillRect(back, box, 0x07E0);
  for (int i = 0; i < static_cast<int>(Lines.size()); ++i) {
    plat::Rect r = LineRect(i);
    const std::string& s = Lines[static_cast<size_t>(i)];
    if (i == Selected) {
      UiText().DrawText(back, 0, r.left, r.top, false, s, CellHeight, Width, StateColours[4], StateColours[3], 0);
    } else if (r.Contains(manager.MouseX, manager.MouseY)) {
      UiText().DrawText(back, 0, r.left, r.top, true, s, CellHeight, Width, StateColours[0], StateColours[1], 0);
    } else {
      UiText().DrawText(back, 0, r.left, r.top, true, s, CellHeight, Width, 0, StateColours[2], 0);
    }
  }
  if (box.Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
}

void Tqe_ListBox::MouseDown(uint8_t, int x, int y) {
  for (int i = 0; i < static_cast<int>(Lines.size()); ++i) {
    if (LineRect(i).Contains(x, y)) {
      Selected = i;
      break;
    }
  }
  if (OnSelect) OnSelect(Selected);
}
