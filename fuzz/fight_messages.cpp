// The fight events on a set-up fight: the first byte picks the fight kind, then up to eight messages follow,
// each a kind selector byte (into the table of the fight kinds 198..253), a length byte and the body; the
// frame step runs after each message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "fuzz_files.h"
#include "net/qe_comm.h"
#include "platform/bytes.h"
#include "platform/socket.h"
#include "role/qe_role.h"
#include "world/qe_world.h"

namespace fuzz_fight_messages {

constexpr int32_t kOwnId = 10001;

void Combatant(plat::ByteWriter& w, uint32_t id, uint8_t side, uint8_t y, uint8_t x, int32_t life) {
  w.U32(id).U8(side).U8(y).U8(x).U8(0).U32(static_cast<uint32_t>(life)).U16(0).U8(0).U8(0).U32(0);
}

struct World {
  World() {
    RV = new TRV();
    RV->BasePath = fuzzkit::ProcessFolder("fight_messages").string();  // the set-up saves the button layout
    qe_ManManager = new Tqe_ManManager();
    qe_ManManager->MyRole = qe_ManManager->GetMan(qe_ManManager->AddMan(kOwnId));
    qe_ManManager->AddMan(20002);
    qe_Role = new Tqe_Role(kOwnId, "Hero");
    qe_Commute = new Tqe_Commute(plat::MakeNullClientSocket(), plat::MakeNullClientSocket());
    qe_Commute->Connected = true;
    for (int k = 198; k <= 253; ++k) kinds[k - 198] = static_cast<uint8_t>(k);
  }
  uint8_t kinds[56] = {};
};

}  // namespace fuzz_fight_messages

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_fight_messages;
  static World world;
  if (size < 1) return 0;
  RV->LeaveFight();
  RV->FightKind = static_cast<uint8_t>(data[0] % 34);
  RV->EnterFight();
  TRV_Fight& f = *ActiveFight;
  f.FightKind = RV->FightKind;
  f.MapPixelWidth = 1600;
  f.MapPixelHeight = 960;
  LayOutCellPixels(f);
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) {
      f.StartZones[y][x].InField = 1;
      f.StartZones[y][x].StartSide = y >= 10 && y < 13 && x >= 10 && x < 13 ? 1 : y >= 20 && y < 23 && x >= 20 ? 2 : 0;
    }
  f.Players[0].Side = 1;
  plat::ByteWriter list;
  list.U16(3);
  Combatant(list, kOwnId, 1, 0, 0, 1000);
  Combatant(list, 20002, 2, 30, 30, 800);
  Combatant(list, 100100517, 2, 0, 0, 500);
  HandleFightMessage(220, list.Take());
  SetUpFightFromData(f);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t pos = 0;
  for (int i = 0; i < 8 && pos + 2 <= input.size(); ++i) {
    const uint8_t kind = world.kinds[static_cast<uint8_t>(input[pos]) % sizeof world.kinds];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = input.substr(pos, n);
    pos += body.size();
    HandleFightMessage(kind, body);
    RunFightFrame(f);
  }
  return 0;
}
