// The contest windows' events-message sub-codes on any bodies, table-driven: the first byte chooses which
// query windows are open before the messages come and whether a scene holds the team roster; then each message
// is a selector byte (one of the sub-codes these windows take), a length byte and that many body bytes. Every
// open window paints once after each message. Everything is freed at the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/contest/TKV_King.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "features/contest/qe_contestwindows.h"
#include "features/contest/qe_joinrace.h"
#include "features/contest/qe_prizeform.h"
#include "features/contest/qe_racequery.h"
#include "fuzz_dispatch.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  auto men = std::make_unique<Tqe_ManManager>();
  qe_Mans = men.get();
  men->MyRole = men->GetMan(men->AddMan(1001));
  const uint8_t setup = static_cast<uint8_t>(input[0]);
  std::unique_ptr<Tqe_SceneCtrl> scene;
  if (setup & 1) {
    scene = std::make_unique<Tqe_SceneCtrl>();
    qe_SceneCtrl = scene.get();
  }
  if (setup & 2) WugonRaceForm().Open(static_cast<uint8_t>(setup >> 4));
  if (setup & 4) FactionRaceForm().Open(static_cast<uint16_t>(setup >> 3));
  if (setup & 8) NpcRaceForm().Open();
  static constexpr uint8_t kSubCodes[] = {1,  2,  5,  6,  7,  8,  9,  14, 15,  16,  17,  18,  19,
                                          20, 21, 22, 170, 171, 172, 173, 174, 175, 176};
  size_t pos = 1;
  for (int i = 0; i < 12 && pos + 2 <= input.size(); ++i) {
    const uint8_t sub = kSubCodes[static_cast<uint8_t>(input[pos]) % sizeof kSubCodes];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] { HandleContestWindowEvents(body); });
    for (Tqe_Form* w : std::initializer_list<Tqe_Form*>{qe_WugonRaceForm, qe_WugonHistoryForm, qe_FactionRaceForm,
                                                        qe_FactionHistoryForm, qe_NpcRaceForm, qe_JoinRaceForm,
                                                        qe_KingForm, qe_KingBox, qe_PrizeForm})
      if (w) w->Paint();
  }
  FreeContestQueryWindows();
  ChampionTeamTable.fill({});
  ChampionPrizeList.clear();
  qe_SceneCtrl = nullptr;
  scene.reset();
  qe_Mans = nullptr;
  qe_Role = nullptr;
  return 0;
}
