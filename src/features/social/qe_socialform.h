// What the social windows share: the OK and cancel pair at their foot (two pictured buttons side by side, the
// small pair "yes001"/"yes002" of 48 x 20 or the large one "Buy002"/"Buy003" of 56 x 30), showing a window
// modal with a widget focused, and closing a window that is freed when it closes.
#pragma once

#include <functional>
#include <tuple>  // std::tie, with which callers take the pair apart
#include <utility>

#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widget.h"

enum class TOkCancelLook { Small, Large };

// Makes the two buttons (of type B) on the form at (okX, y) and (cancelX, y); each click runs its action
// (an empty action leaves the button's own click behaviour).
template <typename B = Tqe_Button>
std::pair<B*, B*> AddOkCancel(Tqe_Form& form, TOkCancelLook look, int okX, int cancelX, int y,
                              std::function<void()> onOk, std::function<void()> onCancel) {
  const bool large = look == TOkCancelLook::Large;
  const int w = large ? 56 : 48, h = large ? 30 : 20;
  B* ok = PlacePictured(new B(&form), okX, y, w, h, large ? "Buy002" : "yes001");
  B* cancel = PlacePictured(new B(&form), cancelX, y, w, h, large ? "Buy003" : "yes002");
  if (onOk) ok->OnClick = std::move(onOk);
  if (onCancel) cancel->OnClick = std::move(onCancel);
  return {ok, cancel};
}

// Shows the form, focuses the widget (the form itself when none) and makes the form modal.
inline void ShowSocialModal(Tqe_Form& form, Tqe_GrBasic* focus = nullptr) {
  if (!qe_MenuHandler) {
    form.SetVisible(true);
    return;
  }
  qe_MenuHandler->SetWindowVisible(&form, true);
  qe_MenuHandler->SetFocus(focus ? focus : &form);
  qe_MenuHandler->SetModal(true, &form);
}

// Ends the form's modal state, hides it and frees it at the window manager's next pass.
inline void CloseSocialWindow(Tqe_Form& form) {
  if (!qe_MenuHandler) {
    form.SetVisible(false);
    return;
  }
  qe_MenuHandler->SetModal(false, &form);
  qe_MenuHandler->SetWindowVisible(&form, false);
  qe_MenuHandler->QueueFree(&form);
}

// A vertical scroll thumb ("scr005", 10 x 10) at (x, minPos) of the form, moving over minPos .. maxPos; a drag
// runs onMove, the release onRelease.
inline Tqe_ScrollButton* PlaceVerticalThumb(Tqe_GrBasic* form, int x, int minPos, int maxPos,
                                            std::function<void()> onMove = {}, std::function<void()> onRelease = {}) {
  Tqe_ScrollButton* thumb = PlacePictured(new Tqe_ScrollButton(form), x, minPos, 10, 10, "scr005");
  thumb->Axis = 1;
  thumb->MinPos = minPos;
  thumb->MaxPos = maxPos;
  thumb->OnMove = std::move(onMove);
  thumb->OnRelease = std::move(onRelease);
  return thumb;
}
