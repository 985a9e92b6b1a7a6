#include "ui/qe_bootstrap.h"

#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tqe_Form* qe_SharedListForm = nullptr;
Tqe_Form* qe_NameInputForm = nullptr;
Tqe_Form* qe_SelectForm = nullptr;
std::string qe_ClipboardText;

void CreateSharedWindows() {
  Tqe_UiHooks& hooks = UiHooks();
  if (hooks.createCursor) hooks.createCursor();
  qe_MessageForm = new Tqe_MessageForm();
  qe_MenuHandler = new Tqe_MenuHandler();
  qe_MenuHandler->AddWindow(qe_MessageForm);
  qe_TextInputForm = new Tqe_TextInputForm();
  qe_MenuHandler->AddWindow(qe_TextInputForm);
  qe_OKCancelForm = new Tqe_OKCancelForm();
  qe_MenuHandler->AddWindow(qe_OKCancelForm);
  if (hooks.createSharedListWindow) {
    qe_SharedListForm = hooks.createSharedListWindow();
    qe_MenuHandler->AddWindow(qe_SharedListForm);
  }
  qe_VorOKCancelForm = new TVor_OKCancelForm();
  qe_MenuHandler->AddWindow(qe_VorOKCancelForm);
  if (hooks.createNameInputWindow) {
    qe_NameInputForm = hooks.createNameInputWindow();
    qe_MenuHandler->AddWindow(qe_NameInputForm);
  }
  if (hooks.createSelectForm) {
    qe_SelectForm = hooks.createSelectForm();
    qe_MenuHandler->AddWindow(qe_SelectForm);
  }
}

void DestroySharedWindows() {
  auto free = [](auto*& p) {
    delete p;
    p = nullptr;
  };
  free(qe_SelectForm);
  free(qe_NameInputForm);
  free(qe_VorOKCancelForm);
  free(qe_SharedListForm);
  free(qe_OKCancelForm);
  free(qe_TextInputForm);
  free(qe_MessageForm);
  Tqe_MenuHandler* m = qe_MenuHandler;
  delete m;
  qe_MenuHandler = nullptr;
  qe_ClipboardText.clear();
}
