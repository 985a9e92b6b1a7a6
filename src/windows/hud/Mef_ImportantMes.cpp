#include "windows/hud/Mef_ImportantMes.h"

#include "platform/clock.h"
#include "ui/qe_uiservices.h"

Tmef_ImportantMes* qe_ImportantMes = nullptr;

void Tmef_ImportantMes::AddMessage(const std::string& text, int colour) {
  Messages.push_back({text, colour, CurrentTimeMs});
  if (Messages.size() > kMaxMessages) Messages.erase(Messages.begin());
  LastMessage = text;
}

std::vector<const Tmef_ImportantMes::TMessage*> Tmef_ImportantMes::Shown() const {
  std::vector<const TMessage*> out;
  for (auto it = Messages.rbegin(); it != Messages.rend() && out.size() < 3; ++it)
    if (CurrentTimeMs - it->Time < kShownMs) out.insert(out.begin(), &*it);
  return out;
}

uint16_t Tmef_ImportantMes::ColourOf(int colour) {
  switch (colour) {
    case 0: return 0xFFE0;
    case 1: return 0xF800;
    case 2: return 0x07E0;
    case 3: return 0x07FF;
    default: return 0xFFFF;
  }
}

void Tmef_ImportantMes::Update(Tqe_MenuHandler&) {
  if (!Visible) return;
  const plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return;
  int y = 110;
  for (const TMessage* m : Shown()) {
    const int w = UiText().TextWidth(1, m->Text, 0);
    const int x = (800 - w) / 2;
    UiText().DrawText(dst, 1, x + 1, y + 1, true, m->Text, 19, 800, 0, 0x0001, 0);
    UiText().DrawText(dst, 1, x, y, true, m->Text, 19, 800, 0, ColourOf(m->Colour), 0);
    y += 20;
  }
}
