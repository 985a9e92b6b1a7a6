#include "features/trade/qe_trade.h"

#include "features/trade/TDorn_Store.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"

void OpenShopWindow(const std::function<void()>&) {
  if (qe_DornStoreForm) return;
  qe_DornStoreForm = new TDorn_Store_Form();
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(qe_DornStoreForm);
    qe_MenuHandler->SetWindowVisible(qe_DornStoreForm, true);
    qe_MenuHandler->SetFocus(qe_DornStoreForm);
    qe_MenuHandler->SetModal(true, qe_DornStoreForm);
  }
}

void RegisterTradeFeature() { RegisterFeatureWindow(TFeatureWindow::Shop, OpenShopWindow); }
