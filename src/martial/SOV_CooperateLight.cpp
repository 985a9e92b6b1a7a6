#include "martial/SOV_CooperateLight.h"

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"

TSOV_CooperateLight* CooperateLight = nullptr;

namespace {
// A light that ended its run during its own draw waits here until the next draw or start.
std::unique_ptr<TSOV_CooperateLight> releasedLight;
}  // namespace

TSOV_CooperateLight::TSOV_CooperateLight() = default;
TSOV_CooperateLight::~TSOV_CooperateLight() = default;

void TSOV_CooperateLight::Start(uint8_t kind) {
  if (kind != 1) kind = 0;
  Tqe_MrgFile mrg(kind == 1 ? "pic\\KongFu7.mrg" : "pic\\KongFu6.mrg", MrgMissing::Empty);
  Picture = std::make_unique<Tqe_Mem8bit>();
  const int32_t entry = mrg.IndexOf(kind == 1 ? "399" : "383");
  Kind = kind;
  if (entry >= 0) {
    mrg.Seek(entry, 0);
    Picture->LoadFromMrg(mrg, entry);
  }
  Picture->SetUseKey(true);
  Picture->SetKeyColour(0);
  Active = 1;
  Watch = std::make_unique<ZqwTime>();
}

void TSOV_CooperateLight::Advance() {
  if (!Watch) Watch = std::make_unique<ZqwTime>();
  Watch->Start();
  const int32_t s = FrameSize(Kind);
  Left = 0;
  Top = Frame * s;
  Right = s;
  Bottom = Frame * s + s;
  if (Watch->Expired(50)) ++Frame;
}

bool TSOV_CooperateLight::Draw() {
  if (!Active) return false;
  Advance();
  if (Picture && Picture->Loaded() && ScreenPicture.Loaded()) {
    // The rectangle is clipped to the strip: a frame past its end draws nothing.
    ScreenPicture.DrawPartAdditive(X, Y, *Picture, plat::Rect{Left, Top, Right, Bottom}, true);
  }
  if (Frame >= EndFrame(Kind)) {
    Frame = 0;
    Active = 0;
    if (CooperateLight == this) {
      releasedLight.reset(this);
      CooperateLight = nullptr;
    }
    return true;
  }
  return false;
}

TSOV_CooperateLight& EnsureCooperateLight() {
  releasedLight.reset();
  if (!CooperateLight) CooperateLight = new TSOV_CooperateLight();
  return *CooperateLight;
}

void DrawCooperateLight() {
  releasedLight.reset();
  if (CooperateLight) CooperateLight->Draw();
}

void FreeCooperateLight() {
  releasedLight.reset();
  delete CooperateLight;
  CooperateLight = nullptr;
}
