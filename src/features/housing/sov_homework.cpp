#include "features/housing/sov_homework.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "features/housing/decor_windows.h"
#include "features/housing/sov_kdraw.h"
#include "net/qe_msgsend.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_dornlist.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

TSOV_HomeWorkForm* qe_HomeWorkForm = nullptr;
TSOV_HomeStoreForm* qe_HomeStoreForm = nullptr;

namespace {

void SendDecor(uint8_t sub, const std::string& body = {}) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x9D, std::string(1, static_cast<char>(sub)) + body);
}

void BackToHome() {
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 9) qe_SceneCtrl->SceneKind = 8;
}

}  // namespace

// ---- the tool window ----

TSOV_HomeWorkForm::TSOV_HomeWorkForm() {
  BuildToolWindowFrame<TSOV_ListBox5>(*this);
  PlaceButton(this, 119, 200, 17, 20, "Scr001", [this] { PageUp(); });
  PlaceButton(this, 119, 220, 17, 20, "Scr002", [this] { PageDown(); });
  PlaceButton(this, 5, 200, 57, 20, DecorButtonPicture("Mef002", "Mef002s"), [] {
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(0, "警告!重新布置或搬移,家俱授权使用名单需重新设定,是否确定？", [](bool yes, int) {
        if (yes) FinishAndSave();
      });
  });
  PlaceButton(this, 62, 200, 57, 20, DecorButtonPicture("Mef003", "Mef003s"), [] { HomeDecor().UndoLayout(); });
  PlaceButton(this, 5, 220, 57, 20, DecorButtonPicture("Mef004", "Mef004s"), [] {
    HomeDecor().ToolMode = 1;
    HomeDecor().ToolActive = true;
  });
  PlaceButton(this, 62, 220, 57, 20, DecorButtonPicture("Mef005", "Mef005s"), [] {
    HomeDecor().ToolMode = 2;
    HomeDecor().ToolActive = true;
  });
  PlaceButton(this, 5, 240, 130, 20, DecorButtonPicture("Mef006", "Mef006s"), [] {
    TSOV_KDraw& d = HomeDecor();
    d.RebuildEditGrid();
    d.GridOverlay = !d.GridOverlay;
  });
  PlaceButton(this, 123, 0, 17, 17, "cls002", [] { AbandonDecoration(); });
  Visible = 1;
  Enabled = 1;
  FillCategoryList();
}

TSOV_HomeWorkForm::~TSOV_HomeWorkForm() {
  if (qe_HomeWorkForm == this) qe_HomeWorkForm = nullptr;
}

void TSOV_HomeWorkForm::FillCategoryList() {
  List->Clear();
  TSOV_KDraw* d = HomeDecorIfAny();
  if (!d || !TSOV_KDraw::IsHouseMap(d->MapNo)) return;
  for (const TDecorationCategory& c : d->Categories)
    List->AddItem(DecorPadded(TSOV_KDraw::CategoryNameOfKind(c.FirstKind), 12) + std::to_string(c.Available));
}

void TSOV_HomeWorkForm::SelectCategoryRow(int32_t row) {
  TSOV_KDraw* d = HomeDecorIfAny();
  if (!d || row < 0 || row >= 22 || !TSOV_KDraw::IsHouseMap(d->MapNo)) return;
  const TDecorationCategory& c = d->Categories[static_cast<size_t>(row)];
  if (c.FirstKind == d->SelectedCategory) return;
  if (c.Available == 0) {
    d->SelectObjectKind(0);
    return;
  }
  d->ToolActive = true;
  d->SelectObjectKind(c.FirstKind);
  d->VariantIndex = 0;
}

void TSOV_HomeWorkForm::PageUp() {
  Page = std::max(0, Page - 1);
  List->Selected = -1;
}

void TSOV_HomeWorkForm::PageDown() {
  ++Page;
  List->Selected = -1;
}

void TSOV_HomeWorkForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TSOV_HomeWorkForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
}

void OpenHomeWorkForm() {
  if (qe_HomeWorkForm) return;
  qe_HomeWorkForm = new TSOV_HomeWorkForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HomeWorkForm);
}

void FinishAndSave() {
  DropGlobalWindowLater(qe_HomeWorkForm);
  TSOV_KDraw& d = HomeDecor();
  d.RebuildEditGrid();
  d.ToolActive = false;
  d.Editing_ = false;
  BackToHome();
  d.RebuildEditGrid();
  SendDecor(0x02, d.SaveBody());
  if (d.BuyingStalls >= 1) --d.BuyingStalls;
  if (d.SellingStalls >= 1) --d.SellingStalls;
}

void AbandonDecoration() {
  TSOV_KDraw& d = HomeDecor();
  d.BuyingStalls = d.SellingStalls = 0;
  DropGlobalWindowLater(qe_HomeWorkForm);
  d.ToolActive = false;
  d.Editing_ = false;
  BackToHome();
  SendDecor(0x03);
  d.ReloadFromSlot();
}

// ---- the store window ----

TSOV_HomeStoreForm::TSOV_HomeStoreForm() { BuildStoreWindow<TSOV_ListBox6>(*this, qe_HomeStoreForm); }

TSOV_HomeStoreForm::~TSOV_HomeStoreForm() {
  if (qe_HomeStoreForm == this) qe_HomeStoreForm = nullptr;
}

void TSOV_HomeStoreForm::AddEntry(uint32_t key, int32_t count) {
  for (TEntry& e : Entries)
    if (e.Key == 0) {
      e = {key, count, 0};
      return;
    }
}

std::string TSOV_HomeStoreForm::CategoryName(uint32_t key) {
  if (key == 0 || key > 77 || TSOV_KDraw::CategoryStart(static_cast<int32_t>(key)) != static_cast<int16_t>(key)) return {};
  return TSOV_KDraw::CategoryNameOfKind(static_cast<int32_t>(key));
}

void TSOV_HomeStoreForm::FillList() {
  List->Clear();
  for (const TEntry& e : Entries) {
    if (e.Key == 0) continue;
    const std::string name = CategoryName(e.Key);
    if (name.empty()) continue;
    List->AddItem(DecorPadded(name, 20) + DecorPadded(std::to_string(e.Total), 14) + DecorPadded(std::to_string(e.Total - e.Used), 14));
  }
}

void TSOV_HomeStoreForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TSOV_HomeStoreForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
}

void OpenHomeStore(const std::string& entries) {
  if (!qe_HomeStoreForm) {
    qe_HomeStoreForm = new TSOV_HomeStoreForm();
    for (TMsgBody in(entries); in.Remaining() >= 3;) {  // a cut entry at the end is not read
      const uint32_t key = in.U8();
      qe_HomeStoreForm->AddEntry(key, in.U16());
    }
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HomeStoreForm);
  }
  qe_HomeStoreForm->FillList();
}

void InstallHomeWorkHooks() {
  TPagedWindowHooks& w = WidgetHooks().homeWork;
  w.exists = [] { return qe_HomeWorkForm != nullptr; };
  w.page = [] { return qe_HomeWorkForm ? qe_HomeWorkForm->Page : 0; };
  w.selectionState = [] { return HomeDecorIfAny() ? HomeDecorIfAny()->ToolMode : uint8_t{0}; };
  w.setSelectionState = [](uint8_t v) {
    if (HomeDecorIfAny()) HomeDecorIfAny()->ToolMode = v;
  };
  w.pickSlot = [](int slot) {
    if (qe_HomeWorkForm) qe_HomeWorkForm->SelectCategoryRow(slot);
  };
  TPagedWindowHooks& s = WidgetHooks().homeStore;
  s.exists = [] { return qe_HomeStoreForm != nullptr; };
  s.page = [] { return qe_HomeStoreForm ? qe_HomeStoreForm->Page : 0; };
}

void FreeHomeWorkWindows() {
  DropGlobalWindow(qe_HomeWorkForm);
  DropGlobalWindow(qe_HomeStoreForm);
}
