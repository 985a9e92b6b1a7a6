#include "ui/qe_widget.h"

#include <algorithm>

#include "ui/qe_editor.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

// ---- Tqe_ZOrderList ----

Tqe_GrBasic* Tqe_ZOrderList::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)];
}

int Tqe_ZOrderList::Add(Tqe_GrBasic* widget) {
  items_.push_back(widget);
  return Count() - 1;
}

void Tqe_ZOrderList::Remove(Tqe_GrBasic* widget) {
  auto it = std::find(items_.begin(), items_.end(), widget);
  if (it != items_.end()) items_.erase(it);
}

void Tqe_ZOrderList::Delete(int index) {
  if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void Tqe_ZOrderList::BringToTop(int index) {
  if (index < 0 || index >= Count()) return;
  Tqe_GrBasic* w = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  items_.push_back(w);
}

int Tqe_ZOrderList::IndexOf(const Tqe_GrBasic* widget) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == widget) return static_cast<int>(i);
  }
  return -1;
}

// ---- Tqe_GrBasic ----

Tqe_GrBasic::Tqe_GrBasic(Tqe_GrBasic* parent) {
  if (parent) parent->AddChild(this);
}

Tqe_GrBasic::~Tqe_GrBasic() {
  // Children first, from the last to the first; each detaches itself from this widget.
  while (Children.Count() > 0) {
    Tqe_GrBasic* child = Children.Get(Children.Count() - 1);
    if (child->Parent != this) {
      Children.Delete(Children.Count() - 1);  // never expected: keep the walk finite
      continue;
    }
    delete child;
  }
  ChildCount = 0;
  if (Parent) Parent->RemoveChild(this);
  if (qe_MenuHandler) qe_MenuHandler->ForgetWidget(this);
}

void Tqe_GrBasic::SetVisible(bool on) {
  Visible = on ? 1 : 0;
  if (!on) Focused = 0;
  for (Tqe_GrBasic* child : std::vector<Tqe_GrBasic*>(Children.Items())) child->SetVisible(on);
}

void Tqe_GrBasic::MouseEnter(int x, int y) {
  if (OnMouseEnter) OnMouseEnter(x, y);
}

void Tqe_GrBasic::MouseLeave(int x, int y) {
  if (OnMouseLeave) OnMouseLeave(x, y);
}

namespace {
// Texts of a widget record are short; a longer length means a damaged record.
constexpr uint32_t kMaxStreamText = 65535;

std::string ReadStreamText(plat::ByteReader& r) {
  uint32_t n = r.U32();
  if (n > kMaxStreamText || n > r.Remaining()) {
    r.Seek(r.Size() + 1);  // marks the record failed
    return {};
  }
  return r.Text(n);
}
}  // namespace

void Tqe_GrBasic::LoadFromStream(plat::ByteReader& r) {
  Id = r.I32();
  Left = r.I32();
  Top = r.I32();
  Width = r.I32();
  Height = r.I32();
  CaptionX = r.I32();
  CaptionY = r.I32();
  Tag = r.I32();
  UserWord = r.U32();
  BackColor = r.U16();
  FontColor = r.U16();
  CaptionColor = r.U16();
  Caption = ReadStreamText(r);
  ShowHintOn = r.U8();
  if (ShowHintOn) Hint = ReadStreamText(r);
}

void Tqe_GrBasic::SaveToStream(plat::ByteWriter& w) {
  w.I32(Id).I32(Left).I32(Top).I32(Width).I32(Height).I32(CaptionX).I32(CaptionY).I32(Tag).U32(UserWord);
  w.U16(BackColor).U16(FontColor).U16(CaptionColor);
  w.U32(static_cast<uint32_t>(Caption.size())).Bytes(Caption);
  w.U8(ShowHintOn);
  if (ShowHintOn) w.U32(static_cast<uint32_t>(Hint.size())).Bytes(Hint);
}

void Tqe_GrBasic::AddChild(Tqe_GrBasic* widget) {
  if (!widget || Children.IndexOf(widget) >= 0) return;
  Children.Add(widget);
  ChildCount = Children.Count();
  widget->Parent = this;
}

void Tqe_GrBasic::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

bool Tqe_GrBasic::Contains(const Tqe_GrBasic* widget) const {
  if (!widget || widget == this) return true;
  for (Tqe_GrBasic* child : Children.Items()) {
    if (child->Contains(widget)) return true;
  }
  return false;
}

void Tqe_GrBasic::RemoveChild(Tqe_GrBasic* child) {
  int before = Children.Count();
  Children.Remove(child);
  if (Children.Count() != before && child) child->Parent = nullptr;
  ChildCount = Children.Count();
}

void Tqe_GrBasic::SetFocused(bool on) {
  Focused = on ? 1 : 0;
  if (!on) {
    for (Tqe_GrBasic* child : Children.Items()) child->Focused = 0;
  }
}

plat::Rect Tqe_GrBasic::ScreenRect() const {
  TPoint o = Origin();
  return plat::MakeRect(o.x + Left, o.y + Top, Width, Height);
}

bool Tqe_GrBasic::MouseInside(const Tqe_MenuHandler& manager) const {
  return ScreenRect().Contains(manager.MouseX, manager.MouseY);
}

bool Tqe_GrBasic::MouseInsideReachable(const Tqe_MenuHandler& manager) const {
  if (!MouseInside(manager)) return false;
  if (!manager.Modal || !manager.ModalWindow) return true;
  const Tqe_GrBasic* window = this;
  while (window->Parent) window = window->Parent;
  return window == manager.ModalWindow;
}

// ---- Tqe_Form ----

Tqe_Form::Tqe_Form() : Tqe_GrBasic(nullptr) { LoadFrameSet0(); }

void Tqe_Form::UpdateChildren(Tqe_MenuHandler& manager) {
  // A copy: a child's handler may free or add widgets of this window while the children are updated.
  std::vector<Tqe_GrBasic*> list = Children.Items();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (Children.IndexOf(*it) >= 0 && !manager.DrawnElsewhere(*it)) (*it)->Update(manager);
  }
}

void Tqe_Form::Update(Tqe_MenuHandler& manager) { UpdateChildren(manager); }

void Tqe_Form::UpdateTrackingMouse(Tqe_MenuHandler& manager, int& mouseX, int& mouseY) {
  if (!Visible) return;
  mouseX = manager.MouseX - Left;
  mouseY = manager.MouseY - Top;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tqe_Form::SaveToStream(plat::ByteWriter& w) {
  Tqe_GrBasic::SaveToStream(w);
  std::vector<std::pair<int, Tqe_GrBasic*>> kids;
  for (Tqe_GrBasic* child : Children.Items()) {
    if (dynamic_cast<Tqe_Label*>(child)) {
      kids.emplace_back(1, child);
    } else if (dynamic_cast<Tqe_Editor*>(child)) {
      kids.emplace_back(2, child);
    }
    // Other children have no kind in a window's stream and are not written.
  }
  w.I32(static_cast<int32_t>(kids.size()));
  for (auto& [kind, child] : kids) {
    w.I32(kind);
    child->SaveToStream(w);
  }
}

void Tqe_Form::LoadFromStream(plat::ByteReader& r) {
  Tqe_GrBasic::LoadFromStream(r);
  int32_t count = r.I32();
  for (int32_t i = 0; i < count && !r.Failed(); ++i) {
    int32_t kind = r.I32();
    if (r.Failed()) break;
    Tqe_GrBasic* child = nullptr;
    if (kind == 1) {
      child = new Tqe_Label(this);
    } else if (kind == 2) {
      child = new Tqe_Editor(this);
    } else {
      break;  // an unknown kind: the rest of the stream cannot be read
    }
    child->LoadFromStream(r);
  }
}

void Tqe_Form::AddChild(Tqe_GrBasic* widget) {
  Tqe_GrBasic::AddChild(widget);
  if (!widget) return;
  plat::Rect b = widget->GetBounds();
  // A union in the manner of the Windows rectangle union: an empty rectangle adds nothing.
  if (b.Empty()) return;
  if (ChildrenBounds.Empty()) {
    ChildrenBounds = b;
  } else {
    ChildrenBounds = {std::min(ChildrenBounds.left, b.left), std::min(ChildrenBounds.top, b.top),
                      std::max(ChildrenBounds.right, b.right), std::max(ChildrenBounds.bottom, b.bottom)};
  }
}

TPoint Tqe_Form::GetClientOrigin() const { return {Left + BorderWidth, Top + BorderWidth + TitleHeight}; }

plat::Rect Tqe_Form::GetClientRect() const {
  return {Left + BorderWidth, Top + BorderWidth + TitleHeight, Left + Width - BorderWidth,
          Top + Height - BorderWidth};
}

void Tqe_Form::LoadFrameSet0() {
  static const char* const kNames[8] = {"brd001", "brd003", "brd005", "brd007",
                                        "brd002", "brd004", "brd006", "brd008"};
  for (int i = 0; i < 8; ++i) FramePictures[static_cast<size_t>(i)] = UiPictures().IndexOfPicture(kNames[i]);
}

void Tqe_Form::LoadFrameSet2() {
  static const char* const kNames[9] = {"brd201", "brd202", "brd203", "brd204", "brd205",
                                        "brd206", "brd207", "brd208", "brd211"};
  for (int i = 0; i < 9; ++i) FramePictures[static_cast<size_t>(i)] = UiPictures().IndexOfPicture(kNames[i]);
}

void Tqe_Form::LoadFrameSet3() {
  static const char* const kNames[9] = {"brd301", "brd302", "brd304", "brd303", "brd305",
                                        "brd308", "brd307", "brd306", "brd309"};
  for (int i = 0; i < 9; ++i) FramePictures[static_cast<size_t>(i)] = UiPictures().IndexOfPicture(kNames[i]);
}

void Tqe_PopForm::ShowAt(int x, int y) {
  if (x != 0 && y != 0) {
    SetLeft(x);
    SetTop(y);
  }
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(this);
}
