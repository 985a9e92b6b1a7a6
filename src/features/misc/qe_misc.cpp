#include "features/misc/qe_misc.h"

#include "core/qe_dispatch.h"

TMiscMessageState& MiscMessageState() {
  static TMiscMessageState state;
  return state;
}

uint8_t TMiscMessageState::PodiumKind(int record) const {
  return record >= 1 && record <= 3 ? Podium[static_cast<size_t>(record - 1)][28] : 0;
}

std::string TMiscMessageState::PodiumHolder(int record) const {
  if (record < 1 || record > 3) return {};
  const auto& p = Podium[static_cast<size_t>(record - 1)];
  const size_t n = p[8] < 19 ? p[8] : 19;
  return std::string(reinterpret_cast<const char*>(p.data() + 9), n);
}

void RegisterMiscFeature() {
  MiscMessageState() = TMiscMessageState{};
  RegisterBaseMessageHandler(184, [](Tqe_Session&, uint8_t, const std::string& body) { HandleMiscFeature(body); });
  RegisterBaseMessageHandler(189, [](Tqe_Session&, uint8_t, const std::string& body) { HandleExtension(body); });
}
