// The growth windows' server messages on arbitrary input: the first byte picks the own map (headquarters
// maps and others), the second whether the beast window is open; the rest is a run of messages, each a
// selector byte (even: the activity message, odd: the events message), a length byte and the body. The
// stunt and beast windows are then drawn from what the messages wrote.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_dispatch.h"
#include "windows/growth/SOV_Menu_growth_beast.h"
#include "windows/growth/SOV_Menu_growth_stunt.h"
#include "role/qe_role.h"
#include "app/qe_stage.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static Tqe_StageCtrl* stage = new Tqe_StageCtrl();
  qe_StageCtrl = stage;
  stage->HolyBeasts = {};
  auto role = std::make_unique<Tqe_Role>();
  auto men = std::make_unique<Tqe_ManManager>();
  men->MyRole = men->GetMan(men->AddMan(1));
  men->MyRole->NowMap = static_cast<uint16_t>(9600 + data[0] % 16);
  qe_Role = role.get();
  qe_Mans = men.get();
  {
    Tqe_MenuHandler manager;
    if (data[1] & 1) {
      stage->HolyBeasts[2] = {1, 1, 0, 0};
      qe_SovNewHoly = new Tsov_NewHoly();
    }
    size_t at = 2;
    while (at + 2 <= size) {
      const bool events = data[at] & 1;
      const size_t n = std::min<size_t>(data[at + 1], size - at - 2);
      const std::string body(reinterpret_cast<const char*>(data) + at + 2, n);
      at += 2 + n;
      fuzzkit::AsDispatched([&] { events ? HandleHolyBeastEvents(body) : HandleStuntActivity(body); });
    }
    for (const auto& e : stage->HolyBeasts)
      if (e.UpgradeLine != 0 && e.FigureCode != 0 && e.FigureCode < 41000) __builtin_trap();
    Tsov_ExchangePoint stunts;
    stunts.Update(manager);
    (void)OpenStuntPointWindow();
    delete qe_SovExchangePoint;
    if (qe_SovNewHoly) {
      qe_SovNewHoly->Update(manager);
      if (HolyBeastBarLength(qe_SovNewHoly->Level, qe_SovNewHoly->Experience) > 229) __builtin_trap();
      delete qe_SovNewHoly;
    }
  }
  qe_Role = nullptr;
  qe_Mans = nullptr;
  return 0;
}
