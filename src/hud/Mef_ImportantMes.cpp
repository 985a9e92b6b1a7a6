#include "hud/Mef_ImportantMes.h"

Tmef_ImportantMes* qe_ImportantMes = nullptr;

void Tmef_ImportantMes::AddMessage(const std::string& text, int colour) {
  Messages.push_back({text, colour});
  LastMessage = text;
}
