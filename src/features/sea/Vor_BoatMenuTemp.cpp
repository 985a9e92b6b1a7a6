#include "features/sea/Vor_BoatMenuTemp.h"

#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_seageo.h"
#include "features/transport/qe_cartmanager.h"
#include "platform/clock.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/Vor_Menu.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_manmanager.h"
#include "world/qe_man.h"

TVor_BoatMenuTemp* qe_BoatMenuTemp = nullptr;

namespace {

constexpr int kFerryPanelTop = 442;

void FerryText(int x, int y, uint16_t fore, uint16_t back, int wrap, const std::string& text) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, 0, fore, back, wrap, 20, text, UiBackSurface(), back == 0);
}

void FerryPart(const char* name, int x, int y, const plat::Rect& src) {
  const int p = UiPictures().IndexOfPicture(name);
  if (p >= 0) UiDrawPicturePart(p, x, y, src, true);
}

struct TFerryCommand {
  int x, y, size;
  const char* picture;
  const char* hint;
};
constexpr TFerryCommand kFerryCommands[9] = {{},
                                             {137, 78, 36, "seaf61", "肉搏"},
                                             {177, 78, 36, "seaf62", "起锚"},
                                             {217, 78, 36, "seaf60", "扬帆"},
                                             {539, 78, 36, "seaf59", "援助"},
                                             {579, 78, 36, "seaf58", "分配"},
                                             {619, 78, 36, "seaf57", "用水手划"},
                                             {182, 36, 25, "seaf73", "修复"},
                                             {212, 36, 25, "seaf70", "登岸"}};

// The sea zone's name for the log: the boat manager's while it keeps one, else the name of the own map.
std::string FerryZoneName() {
  if (qe_BoatManager && !qe_BoatManager->SeaAreaText.empty()) return qe_BoatManager->SeaAreaText;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  return own ? SeaAreaName(own->NowMap) : std::string();
}

}  // namespace

TVor_BoatMenuTemp::TVor_BoatMenuTemp() {
  SetBounds(0, kFerryPanelTop, 800, 158);
  Picture = UiPictures().IndexOfPicture("seaf37");
  for (int n = 1; n <= 8; ++n) {
    const TFerryCommand& c = kFerryCommands[n];
    auto* b = PlacePictured(new Tqe_Button(this), c.x, c.y, c.size, c.size, c.picture);
    b->Id = n;
    Commands[static_cast<size_t>(n)] = b;
    CommandHints[static_cast<size_t>(n)] = c.hint;
  }
  Chat.Create(this, 3, {232, 137, 158, 137, 138, 136});
  LogPop = new TVor_WorkerPop();
  LogPop->Kind = 7;
  LogPop->FerryPosition = [](int32_t& x, int32_t& y) {
    x = qe_CartManager ? qe_CartManager->RiddenX : 0;
    y = qe_CartManager ? qe_CartManager->RiddenY : 0;
  };
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(LogPop);
}

TVor_BoatMenuTemp::~TVor_BoatMenuTemp() {
  Chat.Destroy();
  DeleteSeaPopup(LogPop);
  LogPop = nullptr;
  if (qe_BoatMenuTemp == this) qe_BoatMenuTemp = nullptr;
}

void TVor_BoatMenuTemp::Focus() {
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TVor_BoatMenuTemp::Paint() {
  const int x = Left, y = Top;
  if (Picture >= 0) UiDrawPicture(Picture, x, y, true);
  const char* labels = IsSimplifiedMode(false) ? "seaf65" : "seaf44";
  FerryPart(labels, x + 680, y + 45, {0, 0, 101, 14});
  FerryPart(labels, x + 687, y + 68, {0, 16, 101, 30});
  FerryPart(labels, x + 695, y + 91, {0, 32, 101, 46});
  FerryPart(labels, x + 699, y + 112, {0, 48, 101, 62});
  FerryPart("seaf45", x + 358, y + 33, {0, 92, 75, 169});
  FerryPart("seaf45", x + 712, y + 142, {74, 132, 143, 139});
  FerryPart("seaf45", x + 592, y + 142, {74, 126, 143, 133});
  static constexpr int kIconX[4] = {245, 267, 291, 480};
  for (int k = 0; k < 4; ++k) FerryPart("seaf63", x + kIconX[k], y + 35, {0, 18 * k, 18, 18 * k + 18});
  FerryPart("seaf69", x + 504, y + 35, {0, 0, 18, 18});
  FerryText(x + 723, y + 45, 0xFFE0, 0, 148, "100000");
  FerryText(x + 727, y + 68, 0xFFE0, 0, 148, "1000");
  FerryText(x + 736, y + 91, 0xFFE0, 0, 148, "5000");
  FerryText(x + 740, y + 113, 0xFFE0, 0, 148, "0");
}

void TVor_BoatMenuTemp::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int mx = manager.MouseX, my = manager.MouseY;
  auto inside = [&](int l, int t, int r, int b) { return mx >= l && mx < r && my >= t && my < b; };
  if (inside(502, 477, 520, 495)) {
    if (!LogHovered) {
      LogHovered = 1;
      LogHoverStart = CurrentTimeMs;
    }
    if (CurrentTimeMs - LogHoverStart > 400 && LogPop && !LogPop->Visible) {
      LogTitle = FerryZoneName();
      LogPop->FerryTitle = LogTitle;
      LogPop->ShowAt(0, 0);
    }
  }
  if (inside(Left, Top + 30, Left + Width, Top + Height)) manager.SetHover(this);
  UpdateChildren(manager);
  if (inside(583, 581, 668, 594)) FerryText(572, 561, 0x0841, 0xFFE0, 300, "动力值 3000/3000");
  if (inside(703, 581, 787, 594)) FerryText(647, 561, 0x0841, 0xFFE0, 300, "耐久度 25000/25000");
  for (int n = 1; n <= 8; ++n) {
    const TFerryCommand& c = kFerryCommands[n];
    const int l = Left + c.x, t = Top + c.y;
    if (inside(l, t, l + c.size, t + c.size)) {
      if (n <= 6) FerryText(l + 1, t + 2, 0x0841, 0xFFE0, 148, c.hint);
      else FerryText(l, t + 26, 0x0841, 0xFFE0, 148, c.hint);
    }
  }
}

void FerryPassengerPanel(bool open) {
  if (open) {
    if (qe_BoatMenuTemp) return;
    // A show of the control panel still queued (a map change of the same tick) would bring it back over the
    // passenger panel: it goes with the hide.
    if (qe_MenuHandler && qe_ControlForm) {
      qe_MenuHandler->UnqueueShow(qe_ControlForm);
      qe_MenuHandler->SetWindowVisible(qe_ControlForm, false);
    }
    qe_BoatMenuTemp = new TVor_BoatMenuTemp();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BoatMenuTemp);
    qe_BoatMenuTemp->SetVisible(true);
    qe_BoatMenuTemp->Focus();
    return;
  }
  if (!qe_BoatMenuTemp) return;
  DropGlobalWindowLater(qe_BoatMenuTemp);
  if (qe_MenuHandler && qe_ControlForm) qe_MenuHandler->SetWindowVisible(qe_ControlForm, true);
}
