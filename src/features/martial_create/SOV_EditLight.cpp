#include "features/martial_create/SOV_EditLight.h"

#include "features/martial_create/Vor_BuildWugon.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_jpeg.h"
#include "foundation/qe_sprite.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sound.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/Mef_ImportantMes.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TSOV_EditLight* qe_EditLight = nullptr;
TSOV_KFDemo* qe_KFDemo = nullptr;

namespace {

constexpr int kFrameSize = 350;

int32_t DemoOwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }


// The full strip of light n: "1" and three digits in KongFu6, else in KongFu7; nullptr when neither has it.
std::unique_ptr<Tqe_Mem8bit> LoadStrip(int n) {
  char name[8];
  std::snprintf(name, sizeof name, "1%03d", n % 1000);
  for (const char* archive : {"pic\\KongFu6.mrg", "pic\\KongFu7.mrg"}) {
    Tqe_MrgFile mrg(archive, MrgMissing::Empty);
    const int32_t index = mrg.IndexOf(name);
    if (index < 0) continue;
    auto strip = std::make_unique<Tqe_Mem8bit>();
    mrg.Seek(index, 0);
    strip->LoadFromMrg(mrg, index);
    if (!strip->Loaded()) return nullptr;
    strip->SetKeyColour(0);
    strip->SetUseKey(true);
    return strip;
  }
  return nullptr;
}

const Tqe_Man* DemoMan(uint32_t id) {
  if (!qe_Mans || id == 0) return nullptr;
  const int32_t slot = qe_Mans->IndexOfId(static_cast<int32_t>(id));
  return slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
}

// The background of the preview; a missing or damaged entry leaves it empty (with a warning line).
void LoadBackground(Tqe_PlainPic& background) {
  Tqe_MrgFile mrg("pic\\SceneBG.mrg", MrgMissing::Empty);
  TIJL_JpgToBmp jpeg;
  if (!jpeg.OpenEntry(mrg.IndexOf("g10002"), mrg)) return WriteWarningLog("preview background g10002 missing");
  const plat::Rect all = jpeg.ClippedRegion({0, 0, 1200, 600});
  const int32_t w = all.right - all.left, h = all.bottom - all.top;
  if (w <= 0 || h <= 0 || TIJL_JpgToBmp::RowBytes(w) != static_cast<size_t>(w) * 3)
    return WriteWarningLog("preview background g10002 of an unusable size");
  std::vector<uint8_t> bgr(static_cast<size_t>(w) * 3 * static_cast<size_t>(h));
  if (!jpeg.DecodeRect(bgr.data(), bgr.size(), all)) return;
  background.SetSize(w, h);
  background.FromBgr24(bgr);
}

void LoadBarPicture(Tqe_Mem8bit& bar) {
  Tqe_MrgFile mrg("FightPic\\FightPic.mrg", MrgMissing::Empty);
  const int32_t index = mrg.IndexOf("chip2");
  if (index < 0) return WriteWarningLog("preview bar picture chip2 missing");
  bar.LoadFromMrg(mrg, index);
  bar.SetKeyColour(0);
  bar.SetUseKey(true);
}

std::string DemoManName(uint32_t id) {
  const Tqe_Man* man = DemoMan(id);
  return man ? man->GetName() : std::string();
}

// The six system buttons and the important-notice window go while the preview runs.
void QueueHudButtons(bool shown) {
  if (!qe_MenuHandler) return;
  auto queue = [shown](Tqe_GrBasic* w) {
    if (!w) return;
    if (shown) qe_MenuHandler->QueueShow(w);
    else qe_MenuHandler->QueueHide(w);
  };
  for (Tqe_SysButton* b : qe_SysButtons) queue(b);
  queue(qe_ImportantMes);
}

}  // namespace

TSOV_EditLight::TSOV_EditLight() {
  LoadBackground(Background);
  if (qe_SceneCtrl) {
    qe_SceneCtrl->SavedSceneKind = qe_SceneCtrl->SceneKind;
    qe_SceneCtrl->SceneKind = 10;
  }
  if (!qe_KFDemo) {
    qe_KFDemo = new TSOV_KFDemo();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_KFDemo);
  }
  QueueHudButtons(false);
  LoadBarPicture(BarPicture);
}

TSOV_EditLight::~TSOV_EditLight() {
  if (qe_EditLight == this) qe_EditLight = nullptr;
}

void TSOV_EditLight::Begin(uint32_t firstId, uint32_t secondId, const std::string& soundName,
                           const std::array<uint8_t, 4>& lights) {
  if (qe_EditLight) return;
  qe_EditLight = new TSOV_EditLight();
  qe_EditLight->Start(firstId, secondId, soundName, lights);
}

void TSOV_EditLight::Setup(uint32_t firstId, uint32_t secondId, int mode, const std::string& soundName,
                           const std::array<uint8_t, 4>& lights) {
  const uint8_t frameA = Sequence.FrameA, frameB = Sequence.FrameB;
  Sequence.Setup(lights);
  if (mode == 2) Sequence.FrameA = frameA, Sequence.FrameB = frameB;
  for (size_t k = 0; k < 4; ++k) {
    LightStrips[k] = LoadStrip(lights[k]);
    if (!LightStrips[k]) WriteWarningLog("light strip " + std::to_string(lights[k]) + " missing");
  }
  FirstId = firstId;
  SecondId = secondId;
  SoundName = soundName;
  PlaySoundEffect(SoundName, true);
  if (mode == 1) Armed = false;
}

void TSOV_EditLight::Step() {
  const uint32_t now = CurrentTimeMs;
  if (!Armed) {
    Armed = true;
    Mark = now;
  }
  GaugeStep = GaugeStep >= 35 ? 0 : GaugeStep + 1;
  FigureAction = 5;
  FigureDirection = 2;
  const bool due = now - Mark >= Sequence.IntervalMs();
  if (due) {
    FigureFrame = (FigureFrame + 1) % 8;
    Mark = now;
  }
  if (Sequence.Count >= Sequence.FrameEnds[4] - 3) {
    FigureAction = 7;
    Sequence.Advance();
    return;
  }
  if (due) Sequence.Advance();
}

plat::Rect TSOV_EditLight::QiBarRect(int64_t qi, int64_t qiMax) {
  if (qi <= 0) return {768, 16, 768, 20};
  if (qi >= qiMax) return {768, 16, 834, 20};
  return {768, 16, static_cast<int32_t>(798 + 36 / (qiMax / qi)), 20};
}

void TSOV_EditLight::Draw() {
  qe_ScreenPic.DrawFrom(BackgroundX, -100, Background, false);
  const plat::Rect gauge{768, 10, 798 + GaugeStep, 14};
  const plat::Rect full{768, 16, 834, 20};
  const plat::Rect qi = qe_Role ? QiBarRect(qe_Role->qi, qe_Role->qiMax) : full;
  auto man = [&](const Tqe_Man* m, int x, int y) {
    if (!m || !mainrole) return;
    int16_t look[3];
    m->LookTriple(look);
    // No hover tag: the figures of the demonstration are not the map's men to click.
    mainrole->DrawMan(x, y, nullptr, m->GetBodyKind(), FigureAction, FigureDirection, FigureFrame, look, qe_ScreenPic, 0,
                      false, true, true, 0, 0, 0);
  };
  auto bars = [&](int x, int y, const plat::Rect& second) {
    if (!BarPicture.Loaded()) return;
    qe_ScreenPic.DrawPartFrom(x, y, BarPicture, gauge, true);
    qe_ScreenPic.DrawPartFrom(x, y + 7, BarPicture, second, true);
  };
  const int32_t ownId = DemoOwnId();
  const Tqe_Man* own = DemoMan(static_cast<uint32_t>(ownId));
  if (static_cast<int32_t>(SecondId) != ownId) {
    man(own, 600, 400);
    bars(555, 283, qi);
    if (const Tqe_Man* other = DemoMan(SecondId)) {
      man(other, 570, 280);
      bars(525, 163, full);
    }
  } else {
    man(own, 600, 280);
    bars(525, 163, qi);
    if (const Tqe_Man* other = DemoMan(FirstId)) {
      man(other, 600, 400);
      bars(555, 283, full);
    }
  }
  if (mainrole)
    for (const auto& [x, y] : {std::pair{280, 160}, std::pair{180, 200}, std::pair{80, 240}})
      mainrole->DrawFigure(x, y, nullptr, 10507, 1, 5, FigureFrame, qe_ScreenPic, 0, 0, true, true, 0, 0);
  auto layer = [&](uint8_t strip, uint8_t frame) {
    if (strip > 3 || !LightStrips[strip]) return;
    const plat::Rect r{0, kFrameSize * frame, kFrameSize, kFrameSize * frame + kFrameSize};
    qe_ScreenPic.DrawPartAdditive(LightX, LightY, *LightStrips[strip], r, true);
  };
  layer(Sequence.LayerA, Sequence.FrameA);
  layer(Sequence.LayerB, Sequence.FrameB);
}

// ---------------------------------------------------------------------------------------------------------

TSOV_KFDemo::TSOV_KFDemo() {
  Visible = 1;
  Enabled = 1;
  ReplayButton = PlacePictured(new Tqe_Button(this), 595, 40, 90, 25, "cwugon10");
  ReplayButton->OnClick = [this] { Replay(); };
  CloseButton = PlacePictured(new Tqe_Button(this), 700, 40, 50, 25, IsSimplifiedMode(false) ? "cwugon20" : "cwugon19");
  CloseButton->OnClick = [this] { CloseClick(); };
  PanelPicture = UiPictures().IndexOfPicture("cwugon5");
}

TSOV_KFDemo::~TSOV_KFDemo() {
  if (qe_KFDemo == this) qe_KFDemo = nullptr;
}

void TSOV_KFDemo::SceneMouseDown(int x, int y, int button) {
  if (button != 0 || !qe_EditLight) return;
  if (x < 17 || x > 780 || y < 95 || y > 440) return;
  qe_EditLight->LightX = x - 175;
  qe_EditLight->LightY = y - 175;
  Replay();
}

void TSOV_KFDemo::Replay() {
  if (!qe_EditLight) return;
  qe_EditLight->Sequence.Replay();
  PlaySoundEffect(qe_EditLight->SoundName, true);
}

void TSOV_KFDemo::CloseClick() {
  if (qe_EditLight && static_cast<int32_t>(qe_EditLight->SecondId) == DemoOwnId() && qe_EditLight->SecondId != 0) return;
  CloseDemo();
}

void TSOV_KFDemo::CloseDemo() {
  const bool partner = qe_EditLight && qe_EditLight->SecondId != 0 &&
                       static_cast<int32_t>(qe_EditLight->SecondId) == DemoOwnId();
  if (TSOV_KFDemo* demo = qe_KFDemo) {
    qe_KFDemo = nullptr;
    if (qe_MenuHandler) qe_MenuHandler->SetModal(false, demo);
    demo->Visible = 0;
    FreeWindowLater(demo);
  }
  if (qe_SceneCtrl) {
    if (partner) {
      qe_SceneCtrl->SceneKind = qe_SceneCtrl->SavedSceneKind;
    } else if (qe_LightForm) {
      qe_SceneCtrl->SceneKind = 11;
      qe_LightForm->SetVisible(true);
    } else if (qe_SceneCtrl->SceneKind == 10) {
      qe_SceneCtrl->SceneKind = qe_SceneCtrl->SavedSceneKind;
    }
  }
  const bool hadEditor = qe_EditLight != nullptr;
  delete qe_EditLight;
  qe_EditLight = nullptr;
  if (hadEditor) QueueHudButtons(true);
}

void TSOV_KFDemo::Paint() {
  UiDrawPicture(PanelPicture, 565, 10, true);
  if (!qe_EditLight) return;
  auto name = [](int x, int y, const std::string& text) {
    UiText().DrawText(UiBackSurface(), 0, x, y, true, text, 20, 200, 0, 0xFFE0, 0);
  };
  const std::string own = DemoManName(static_cast<uint32_t>(DemoOwnId()));
  if (static_cast<int32_t>(qe_EditLight->SecondId) != DemoOwnId()) {
    name(585, 266, own);
    name(555, 146, DemoManName(qe_EditLight->SecondId));
  } else {
    name(585, 146, own);
    name(585, 266, DemoManName(qe_EditLight->FirstId));
  }
}

void TSOV_KFDemo::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  UpdateChildren(manager);
}
