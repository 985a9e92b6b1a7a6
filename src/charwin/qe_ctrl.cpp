#include "charwin/qe_ctrl.h"

#include "ui/qe_uiservices.h"

void InstallCharWinHooks() {
  UiHooks().createSharedListWindow = []() -> Tqe_Form* {
    Vor_Form = new TVor_Form();
    return Vor_Form;
  };
  UiHooks().closeButtonKeepsOpen = [](const Tqe_GrBasic* window) {
    return window != nullptr && window == Vor_Form;
  };
}
