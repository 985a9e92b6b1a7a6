#include "ui/qe_menu.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/display.h"
#include "foundation/qe_hover.h"
#include "platform/files.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"

Tqe_MenuHandler* qe_MenuHandler = nullptr;

void ShowModalWindow(Tqe_GrBasic* window, Tqe_GrBasic* focus) {
  if (!window) return;
  if (!qe_MenuHandler) {
    window->SetVisible(true);
    return;
  }
  qe_MenuHandler->SetWindowVisible(window, true);
  qe_MenuHandler->SetFocus(focus ? focus : window);
  qe_MenuHandler->SetModal(true, window);
}

namespace {

// A pop-up always lies wholly on the screen: one that would reach past an edge is moved inside it.
void KeepOnScreen(Tqe_GrBasic* w) {
  const int left = std::max(0, std::min(w->Left, plat::kScreenWidth - w->Width));
  const int top = std::max(0, std::min(w->Top, plat::kScreenHeight - w->Height));
  if (left != w->Left) w->SetLeft(left);
  if (top != w->Top) w->SetTop(top);
}
std::filesystem::path gProgramFolder;

void EraseFirst(std::vector<Tqe_GrBasic*>& q, Tqe_GrBasic* w) {
  auto it = std::find(q.begin(), q.end(), w);
  if (it != q.end()) q.erase(it);
}
void EraseAll(std::vector<Tqe_GrBasic*>& q, Tqe_GrBasic* w) { std::erase(q, w); }

// While a modal window is up, the widget under the mouse lies outside it: its hint or tooltip must not cover
// the modal window.
bool HoverOutsideModal(const Tqe_MenuHandler& m) {
  const Tqe_GrBasic* hover = m.HoverWidget();
  return m.Modal && m.ModalWindow && hover && !m.ModalWindow->Contains(hover);
}

// Brings the top-level window holding the modal window to the top of the z-order.
void RaiseModalWindow(Tqe_MenuHandler& m) {
  for (int i = m.Windows.Count() - 1; i >= 0; --i)
    if (m.Windows.Get(i)->Contains(m.ModalWindow)) {
      m.Windows.BringToTop(i);
      return;
    }
}
}  // namespace

void SetUiProgramFolder(const std::filesystem::path& folder) { gProgramFolder = folder; }
std::filesystem::path UiProgramFolder() { return gProgramFolder.empty() ? plat::ProgramFolder() : gProgramFolder; }

Tqe_MenuHandler::~Tqe_MenuHandler() {
  std::vector<Tqe_GrBasic*> toFree;
  toFree.swap(FreeQueue);
  ShowQueue.clear();
  HideQueue.clear();
  for (Tqe_GrBasic* w : toFree) {
    RemoveWindow(w);
    delete w;
  }
}

void Tqe_MenuHandler::AddWindow(Tqe_GrBasic* window) {
  if (!window || Windows.IndexOf(window) >= 0) return;
  Windows.Add(window);
  WindowCount = Windows.Count();
}

void Tqe_MenuHandler::RemoveWindow(Tqe_GrBasic* window) {
  int i = Windows.IndexOf(window);
  if (i < 0 || !window) return;
  Windows.Delete(i);
  WindowCount = Windows.Count();
  if (Focus && window->Contains(Focus)) Focus = nullptr;
  if (Captured && window->Contains(Captured)) Captured = nullptr;
  if (Hover && HoverIsWidget && window->Contains(static_cast<const Tqe_GrBasic*>(Hover))) SetHover(nullptr);
  if (PrevHover && PrevHoverIsWidget && window->Contains(static_cast<const Tqe_GrBasic*>(PrevHover))) {
    PrevHover = nullptr;
    PrevHoverIsWidget = false;
  }
}

Tqe_GrBasic* Tqe_MenuHandler::SetFocus(Tqe_GrBasic* widget) {
  Tqe_GrBasic* old = Focus;
  if (widget == Focus) return old;
  if (old) old->SetFocused(false);
  if (widget) {
    for (int i = Windows.Count() - 1; i >= 0; --i) {
      Tqe_GrBasic* w = Windows.Get(i);
      if (w->Contains(widget)) {
        w->SetVisible(true);
        Windows.BringToTop(i);
        widget->SetFocused(true);
        break;
      }
    }
  }
  Focus = widget;
  return old;
}

void Tqe_MenuHandler::FocusHoverTarget() {
  Tqe_GrBasic* target = HoverWidget();
  if (Focus && static_cast<const void*>(Focus) == Hover) return;
  if (!Focus && !Hover) return;
  if (Focus) Focus->SetFocused(false);
  if (!target) {
    Focus = nullptr;
    return;
  }
  for (int i = Windows.Count() - 1; i >= 0; --i) {
    if (Windows.Get(i)->Contains(target)) {
      Windows.BringToTop(i);
      break;
    }
  }
  target->SetFocused(true);
  Focus = target;
}

void Tqe_MenuHandler::SetModal(bool on, Tqe_GrBasic* window) {
  if (on && Modal && ModalWindow) {
    Tqe_GrBasic* old = ModalWindow;
    if (old == qe_MessageForm) {
      QueueHide(old);
    } else if (old == qe_TextInputForm) {
      QueueHide(old);
      qe_TextInputForm->Cancel();
    } else if (old == qe_OKCancelForm) {
      QueueHide(old);
      qe_OKCancelForm->Cancel();
    } else if (old == qe_VorOKCancelForm) {
      QueueHide(old);
      qe_VorOKCancelForm->Cancel();
    }
    if (UiHooks().cancelNameInput) UiHooks().cancelNameInput(old);
  }
  if (qe_OKCancelForm && qe_OKCancelForm->Waiting() && UiHooks().commandPendingRequest) {
    int pending = 0;
    bool lobby = UiHooks().isLobbyOrHallWindow && UiHooks().isLobbyOrHallWindow(window);
    if (UiHooks().commandPendingRequest(pending) && qe_OKCancelForm->IntValue == pending &&
        window != qe_MessageForm && !lobby && UiHooks().closePracticeWindow) {
      UiHooks().closePracticeWindow();
    }
  }
  Modal = on ? 1 : 0;
  ModalWindow = on ? window : nullptr;
}

void Tqe_MenuHandler::SetPopup(Tqe_GrBasic* widget) {
  // The old pop-up goes, its show too when it is still queued: a tooltip put up and taken down in the same
  // frame (its control left on the frame its rest ran out) must not come up after it with nothing to end it.
  if (Popup && Popup != widget) UnqueueShow(Popup);
  if (Popup) Popup->SetVisible(false);
  Popup = widget;
  if (widget) QueueShow(widget);
}

void Tqe_MenuHandler::SetPopForm(Tqe_GrBasic* form) {
  if (PopForm) PopForm->SetVisible(false);
  PopForm = form;
  if (form) QueueShow(form);
}

void Tqe_MenuHandler::QueueShow(Tqe_GrBasic* window) { ShowQueue.push_back(window); }
void Tqe_MenuHandler::QueueHide(Tqe_GrBasic* window) { HideQueue.push_back(window); }

void Tqe_MenuHandler::QueueFree(Tqe_GrBasic* window) {
  if (!window || std::find(FreeQueue.begin(), FreeQueue.end(), window) != FreeQueue.end()) return;
  FreeQueue.push_back(window);
}

void Tqe_MenuHandler::UnqueueShow(Tqe_GrBasic* widget) {
  if (widget) EraseFirst(ShowQueue, widget);
}
void Tqe_MenuHandler::UnqueueHide(Tqe_GrBasic* window) { EraseFirst(HideQueue, window); }

void Tqe_MenuHandler::SetWindowVisible(Tqe_GrBasic* window, bool on) {
  if (!window) return;
  if (Windows.IndexOf(window) >= 0) window->SetVisible(on);
  if (!on) {
    if (Focus && window->Contains(Focus)) {
      Focus = nullptr;
      window->SetFocused(false);
    }
    if (Captured && window->Contains(Captured)) Captured = nullptr;
    if (HoverIsWidget && Hover == window) SetHover(nullptr);
    if (Modal && ModalWindow == window) {
      Modal = 0;
      ModalWindow = nullptr;
    }
  }
}

void Tqe_MenuHandler::ProcessQueues() {
  std::vector<Tqe_GrBasic*> hide;
  hide.swap(HideQueue);
  for (Tqe_GrBasic* w : hide) {
    if (w) SetWindowVisible(w, false);
  }
  std::vector<Tqe_GrBasic*> show;
  show.swap(ShowQueue);
  for (Tqe_GrBasic* w : show) {
    if (!w) continue;
    if (w == Popup || w == PopForm) KeepOnScreen(w);
    // A pop-up that opens while an editor is typed into (an item tooltip under the mouse) comes to the top but
    // leaves the keyboard with the editor. The tooltip of a control outside the modal window stays under that
    // window and leaves it the keyboard: the question the modal window asks is never covered.
    const bool underModal = w == Popup && HoverOutsideModal(*this);
    if (w == Popup && (underModal || dynamic_cast<Tqe_Editor*>(Focus))) {
      if (const int i = Windows.IndexOf(w); i >= 0) Windows.BringToTop(i);
      if (underModal) RaiseModalWindow(*this);
    } else {
      SetFocus(w);
    }
    w->SetVisible(true);
  }
  std::vector<Tqe_GrBasic*> toFree;
  toFree.swap(FreeQueue);
  for (Tqe_GrBasic* w : toFree) {
    if (!w) continue;
    RemoveWindow(w);
    delete w;  // its destructor clears every other reference to it
  }
}

void Tqe_MenuHandler::DrawAll() {
  HoverX = MouseX;
  HoverY = MouseY;
  SyncHover();
  std::vector<Tqe_GrBasic*> list;
  list.swap(drawList_);
  list.assign(Windows.Items().begin(), Windows.Items().end());
  // A window, then the pieces of other windows that stand over it.
  const auto update = [this](Tqe_GrBasic* w) {
    if (Windows.IndexOf(w) < 0) return;
    w->Update(*this);
    // By index and by value: a piece's update may change the list.
    for (size_t i = 0; i < StandingPieces.size(); ++i) {
      const auto [piece, under] = StandingPieces[i];
      if (under == w && DrawnElsewhere(piece)) piece->Update(*this);
    }
  };
  // The panel band first, then the windows back to front: a later window's update also takes the mouse from
  // what lies under it.
  const void* beforeBand = Hover;
  for (Tqe_GrBasic* w : list) {
    if (w->DrawnUnderWindows && !w->DrawnOverFrame) update(w);
  }
  if (Hover != beforeBand && WindowAtMouse()) SetHover(nullptr);  // a window lies over the band at the mouse
  // A question the player must answer lies over every window, a desktop window of its own too: the window that
  // holds the modal window, with the windows opened over it since (its own drop-down lists), is drawn last, and
  // so takes the mouse there.
  const auto holder = std::find_if(list.begin(), list.end(), [this](const Tqe_GrBasic* w) {
    return Modal && ModalWindow && w->Contains(ModalWindow) && !w->DrawnUnderWindows && !w->DrawnOverFrame;
  });
  for (auto it = list.begin(); it != holder; ++it) {
    if (!(*it)->DrawnUnderWindows && !(*it)->DrawnOverFrame) update(*it);
  }
  // The notice strip lies over the game's windows; a desktop window of its own lies over both.
  if (UiHooks().tickNotices) UiHooks().tickNotices();
  for (Tqe_GrBasic* w : list) {
    if (w->DrawnOverFrame) update(w);
  }
  for (auto it = holder; it != list.end(); ++it) {
    if (!(*it)->DrawnUnderWindows && !(*it)->DrawnOverFrame) update(*it);
  }
  // A change of the widget under the mouse: the old one is left, the new one entered (tooltips and hover
  // looks start and end here).
  if (Tqe_GrBasic* now = HoverWidget(); now != Entered) {
    Tqe_GrBasic* old = Entered;
    Entered = now;
    if (old) old->MouseLeave(MouseX, MouseY);
    if (now && Entered == now) now->MouseEnter(MouseX, MouseY);
  }
  bool dragging = UiHooks().cursorDragging && UiHooks().cursorDragging();
  Tqe_GrBasic* hover = HoverWidget();
  if (!Popup && MsPassedMoreThan(qe_CurrentTime, RestStart, 400) && !dragging && hover && hover->ShowHintOn &&
      !HoverOutsideModal(*this)) {
    hover->ShowHint();
  }
  if (Dragged && UiHooks().isItemDragImage && UiHooks().isItemDragImage(Dragged)) {
    UiItems().DrawIcon(UiBackSurface(), MouseX - 18, MouseY - 18, DragIcon, 0, true);
  }
  DragIcon = 0;
  drawList_.swap(list);
}

void Tqe_MenuHandler::SetHover(Tqe_GrBasic* widget) {
  Hover = widget;
  HoverIsWidget = widget != nullptr;
  SetHoverTarget(widget);
}

void Tqe_MenuHandler::SetHoverObject(const void* object) {
  Hover = object;
  HoverIsWidget = false;
  SetHoverTarget(object);
}

bool Tqe_MenuHandler::WindowAtMouse() const {
  for (Tqe_GrBasic* w : Windows.Items())
    if (!w->DrawnUnderWindows && w->Visible && w->GetBounds().Contains(MouseX, MouseY)) return true;
  return false;
}

void Tqe_MenuHandler::SyncHover() {
  if (qe_HoverTarget != Hover) {
    Hover = qe_HoverTarget;
    HoverIsWidget = false;
  }
}

void Tqe_MenuHandler::BeginFrame() {
  SyncHover();
  PrevHover = Hover;
  PrevHoverIsWidget = HoverIsWidget;
  Hover = nullptr;
  HoverIsWidget = false;
  ClearHoverTarget();
  // The figures drawn before any man (an NPC, a fort, a mine) test this frame's mouse point, not the last one.
  HoverProbeX = MouseX;
  HoverProbeY = MouseY;
}

void Tqe_MenuHandler::ResetInput() {
  PrevHover = nullptr;
  PrevHoverIsWidget = false;
  SetHover(nullptr);
  if (Focus) Focus->SetFocused(false);
  Focus = nullptr;
  Captured = nullptr;
  ButtonFlags = 0;
  Modal = 0;
  ModalWindow = nullptr;
}

namespace {
// A widget shows while it and every window it lies in are visible.
bool Shows(const Tqe_GrBasic* w) {
  for (; w; w = w->Parent)
    if (!w->Visible) return false;
  return true;
}
}  // namespace

void Tqe_MenuHandler::CapturePress() {
  ButtonFlags |= 3;
  Captured = Focus;
}

Tqe_GrBasic* Tqe_MenuHandler::EndPress(int button) {
  if (button == 1) {
    ButtonFlags &= static_cast<uint8_t>(~4);
    return nullptr;
  }
  if (button != 0) return nullptr;
  ButtonFlags &= static_cast<uint8_t>(~3);
  Tqe_GrBasic* holder = Captured;
  Captured = nullptr;
  if (Dragged) return Dragged;
  return holder && Shows(holder) ? holder : nullptr;
}

Tqe_GrBasic* Tqe_MenuHandler::DragTarget() const {
  return (ButtonFlags & 1) && Captured && Shows(Captured) ? Captured : nullptr;
}

bool Tqe_MenuHandler::PlaceFree(const Tqe_GrBasic* widget, int left, int top, const Tqe_GrBasic* besides) const {
  if (!widget) return false;
  const plat::Rect box{left, top, left + widget->Width, top + widget->Height};
  if (box.left < 0 || box.top < 0 || box.right > plat::kScreenWidth || box.bottom > plat::kScreenHeight) return false;
  for (const Tqe_GrBasic* w : Windows.Items()) {
    if (w == widget || w == besides || w->Contains(widget) || !w->Visible || w->Width <= 0 || w->Height <= 0) continue;
    const plat::Rect r = w->GetBounds();
    if (box.left < r.right && r.left < box.right && box.top < r.bottom && r.top < box.bottom) return false;
  }
  return true;
}

void Tqe_MenuHandler::SetMousePos(int x, int y) {
  if (x != MouseX || y != MouseY) RestStart = qe_CurrentTime;
  MouseX = x;
  MouseY = y;
}

void Tqe_MenuHandler::ForgetWidget(Tqe_GrBasic* widget) {
  if (!widget) return;
  if (Windows.IndexOf(widget) >= 0) RemoveWindow(widget);
  EraseAll(ShowQueue, widget);
  EraseAll(HideQueue, widget);
  EraseAll(FreeQueue, widget);
  if (Focus == widget) Focus = nullptr;
  if (Entered == widget) Entered = nullptr;
  if (HoverIsWidget && Hover == widget) SetHover(nullptr);
  if (PrevHoverIsWidget && PrevHover == widget) {
    PrevHover = nullptr;
    PrevHoverIsWidget = false;
  }
  if (ModalWindow == widget) {
    ModalWindow = nullptr;
    Modal = 0;
  }
  if (Dragged == widget) Dragged = nullptr;
  if (Captured == widget) Captured = nullptr;
  if (KeyTarget == widget) {
    KeyTarget = nullptr;
    KeyTypes = 0;
  }
  if (Popup == widget) Popup = nullptr;
  if (PopForm == widget) PopForm = nullptr;
  std::erase_if(StandingPieces, [widget](const auto& p) { return p.first == widget || p.second == widget; });
}

void Tqe_MenuHandler::StandOver(Tqe_GrBasic* piece, Tqe_GrBasic* window) {
  if (!piece) return;
  for (auto& p : StandingPieces)
    if (p.first == piece) {
      if (window) {
        p.second = window;
      } else {
        std::erase_if(StandingPieces, [piece](const auto& q) { return q.first == piece; });
      }
      return;
    }
  if (window && window != piece) StandingPieces.emplace_back(piece, window);
}

bool Tqe_MenuHandler::DrawnElsewhere(const Tqe_GrBasic* piece) const {
  for (const auto& [p, under] : StandingPieces)
    if (p == piece) return Windows.IndexOf(under) >= 0;
  return false;
}

std::optional<std::string> Tqe_MenuHandler::FindServerAddress(const std::string& name) {
  auto path = plat::ResolveExisting(UiProgramFolder(), "server.ini");
  std::string data;
  if (!path || !plat::ReadWholeFile(*path, data)) return std::nullopt;
  size_t pos = 0;
  while (pos <= data.size()) {
    size_t end = data.find('\n', pos);
    std::string line = data.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t a = line.find('*');
    if (a != std::string::npos) {
      size_t b = line.find('*', a + 1);
      std::string server = line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
      if (server == name) return line.substr(0, a);
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return std::nullopt;
}
