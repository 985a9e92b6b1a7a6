#include "features/sea/Vor_SeaFire.h"

#include <algorithm>
#include <exception>
#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"

namespace {

constexpr const char* kShipArchive = "pic\\VorShip.mrg";

}  // namespace

std::unique_ptr<Tqe_PlainPic> LoadSeaPicture(const char* archive, const char* entry) {
  try {
    Tqe_MrgFile mrg(archive, MrgMissing::Empty);
    const int32_t index = mrg.IndexOf(entry);
    if (index < 0) return nullptr;
    auto pic = std::make_unique<Tqe_PlainPic>();
    mrg.Seek(index, 0);
    pic->LoadFromMrg(mrg, index);
    if (!pic->Loaded()) return nullptr;
    pic->SetUseKey(true);
    pic->SetKeyColour(0);
    return pic;
  } catch (const std::exception& e) {
    WriteWarningLog(std::string("sea picture ") + entry + ": " + e.what());
    return nullptr;
  }
}

// ---------------------------------------------------------------- fire

std::unique_ptr<TVor_BoatFire> TVor_BoatFire::Create(int kind) {
  if (kind != 1 && kind != 2) return nullptr;
  auto f = std::make_unique<TVor_BoatFire>();
  f->Kind = static_cast<uint8_t>(kind);
  f->FrameWidth = kind == 1 ? 230 : 250;
  f->FrameHeight = 210;
  f->FrameCount = kind == 1 ? 12 : 16;
  f->FirstFrame = kind == 1 ? 4 : 8;
  f->Frame = f->FirstFrame;
  f->FrameStamp = f->LightStamp = CurrentTimeMs;
  f->Strip = LoadSeaPicture(kShipArchive, kind == 1 ? "Ammu02" : "Ammu03");
  return f;
}

void TVor_BoatFire::Step() {
  const uint32_t now = CurrentTimeMs;
  if (now - FrameStamp > 100) {
    Frame = static_cast<uint8_t>(Frame + 1 > FrameCount ? FirstFrame : Frame + 1);
    FrameStamp = now;
  }
  if (now - LightStamp > 250) {
    Light ^= 1;
    LightStamp = now;
  }
}

void TVor_BoatFire::Draw(int32_t camX, int32_t camY, const std::array<const Tqe_PlainPic*, 2>& lights) {
  Step();
  if (Strip && qe_ScreenPic.Loaded() && FrameHeight * (Frame + 1) <= Strip->Height()) {
    const plat::Rect src{0, FrameHeight * Frame, FrameWidth, FrameHeight * (Frame + 1)};
    qe_ScreenPic.DrawPartAdditive(X - camX, Y - camY, *Strip, src, true);
  }
  DrawLight(camX, camY, lights);
}

void TVor_BoatFire::DrawLight(int32_t camX, int32_t camY, const std::array<const Tqe_PlainPic*, 2>& lights) const {
  const Tqe_PlainPic* light = lights[Light & 1];
  if (!light) return;
  // Its top-left at the fire, 50 pixels down; only the part inside the light map.
  MaxIntoLightMap(*light, X - camX + light->Width() / 2, Y - camY + 50 + light->Height() / 2);
}

// ---------------------------------------------------------------- rain

TVor_SeaRain::TVor_SeaRain() {
  for (size_t i = 0; i < Pictures.size(); ++i) Pictures[i] = LoadSeaPicture(kShipArchive, ("rain0" + std::to_string(i + 1)).c_str());
  Stamp = CurrentTimeMs;
}

void TVor_SeaRain::Step() {
  const uint32_t now = CurrentTimeMs;
  if (now - Stamp <= 60) return;
  Frame = static_cast<uint8_t>(Frame >= kLastFrame ? 0 : Frame + 1);
  Stamp = now;
}

void TVor_SeaRain::Draw() {
  Step();
  const Tqe_PlainPic* pic = Pictures[Frame].get();
  if (pic && qe_ScreenPic.Loaded()) qe_ScreenPic.DrawAdditiveFrom(X, Y, *pic, true);
}
