#include "features/org/qe_sectfeatures.h"

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/org/qe_orgwindows.h"
#include "features/org/qe_sectwindow.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TVor_MyFactionFeature* qe_MyFactionFeature = nullptr;

namespace {

void FeatureText(int x, int y, const std::string& text, uint16_t colour) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, x, y, true, text, 20, 100, 0, colour, 0);
}

}  // namespace

TVor_MyFactionFeature::TVor_MyFactionFeature() {
  SetBounds(275, 150, 353, 217);
  Picture = UiPictures().IndexOfPicture("amuse21");
  PlacePictured(new Tqe_Button(this), 320, 17, 16, 16, "cls002")->OnClick = [this] { CloseWindow(); };
  for (int f = 0; f < 10; ++f) {
    const int x = f < 5 ? 128 : 273, y = 30 + 27 * (f % 5);
    Plus[static_cast<size_t>(f)] = PlacePictured(new Tqe_Button(this), x, y, 15, 15, "new005");
    Plus[static_cast<size_t>(f)]->OnClick = [this, f] { AddPoint(f); };
    Minus[static_cast<size_t>(f)] = PlacePictured(new Tqe_Button(this), x + 20, y, 15, 15, "new006");
    Minus[static_cast<size_t>(f)]->OnClick = [this, f] { RemovePoint(f); };
  }
  PlacePictured(new Tqe_Button(this), 206, 170, 48, 20, "yes001")->OnClick = [this] { Save(); };
  PlacePictured(new Tqe_Button(this), 261, 170, 48, 20, "yes002")->OnClick = [this] { Revert(); };
  Colours.fill(0x0841);
  Visible = 0;
  Enabled = 1;
}

void TVor_MyFactionFeature::Open(const TSectFeatures& start) {
  InitialPoints = Points = start.Points;
  Committed = Working = start.Values;
  Colours.fill(0x0841);
  for (int f = 0; f < 10; ++f) {
    Plus[static_cast<size_t>(f)]->SetVisible(Points > 0);
    Minus[static_cast<size_t>(f)]->SetVisible(false);
  }
  ShowOrgWindowModal(this);
}

void TVor_MyFactionFeature::AddPoint(int f) {
  if (Points == 0 || f < 0 || f >= 10) return;
  const size_t i = static_cast<size_t>(f);
  ++Working[i];
  --Points;
  Colours[i] = 0xF800;
  if (Committed[i] < Working[i]) Minus[i]->SetVisible(true);
  if (Points == 0)
    for (auto* b : Plus) b->SetVisible(false);
}

void TVor_MyFactionFeature::RemovePoint(int f) {
  if (f < 0 || f >= 10) return;
  const size_t i = static_cast<size_t>(f);
  if (Working[i] <= Committed[i]) return;
  --Working[i];
  ++Points;
  if (Working[i] == Committed[i]) {
    Colours[i] = 0x0841;
    Minus[i]->SetVisible(false);
  }
  for (auto* b : Plus) b->SetVisible(true);
}

void TVor_MyFactionFeature::Save() {
  Committed = Working;
  plat::ByteWriter w;
  w.U8(0xA1).U8(20).U8(Points);
  for (int16_t v : Working) w.I16(v);
  if (qe_MsgSender) qe_MsgSender->SendQueued(w.Take());
  CloseWindow();
}

void TVor_MyFactionFeature::Revert() {
  Points = InitialPoints;
  Working = Committed;
  if (Points == 0) return;
  for (size_t i = 0; i < 10; ++i) {
    Plus[i]->SetVisible(true);
    Minus[i]->SetVisible(false);
    Colours[i] = 0x0841;
  }
}

void TVor_MyFactionFeature::CloseWindow() {
  if (qe_MyFactionFeature == this) qe_MyFactionFeature = nullptr;
  DropWindowLater(this);
}

void TVor_MyFactionFeature::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  for (int f = 0; f < 10; ++f) {
    const int y = Top + 30 + 27 * (f % 5);
    FeatureText(Left + (f < 5 ? 28 : 173), y, SectFamilyName(f), 0x001F);
    const std::string v = std::to_string(Working[static_cast<size_t>(f)]);
    FeatureText(Left + (f < 5 ? 110 : 255) - 8 * static_cast<int>(v.size()), y, v, Colours[static_cast<size_t>(f)]);
  }
  FeatureText(Left + 28, Top + 172, "点数", 0x001F);
  const std::string p = std::to_string(Points);
  FeatureText(Left + 110 - 8 * static_cast<int>(p.size()), Top + 172, p, 0x0841);
}

void TVor_MyFactionFeature::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenSectFeatures(uint8_t tmpl) {
  if (qe_MyFactionFeature) return;
  qe_MyFactionFeature = new TVor_MyFactionFeature();
  qe_MyFactionFeature->Open(SectFeatureStart(tmpl));
}

void OnSectFeatureMessage(uint8_t sub, const std::string& body) {
  if (sub == 18) return GameNotice(TMsgBody(body).U8() == 1 ? "设定门派特色值成功" : "设定门派特色值失败", 0);
  const TSectFeatures values = ReadSectFeatures(body);
  if (qe_MyFactionFeature) return;
  qe_MyFactionFeature = new TVor_MyFactionFeature();
  qe_MyFactionFeature->Open(values);
}

void FreeSectFeatureWindow() {
  DropGlobalWindowLater(qe_MyFactionFeature);
}
