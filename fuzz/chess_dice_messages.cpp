// The chess events of kind 184 (70..78 and the player-gone forward 198) and the dice kinds 154, 155 and
// 171 on any bodies, table-driven: the first byte chooses which objects exist before the messages (the
// chess game as either set, the house table, the team table with or without a team), then a selector byte
// picks the message and two length bytes the body's size; the dice tables then run a few frames on a moving
// clock, and everything is freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/tablegames/chess_dice.h"
#include "features/tablegames/chess_man.h"
#include "features/tablegames/dice_house.h"
#include "fuzz_dispatch.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene_hosting.h"
#include "world/qe_group.h"
#include "world/qe_manmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  role->money = 50000;
  const uint8_t present = static_cast<uint8_t>(input[0]);
  qe_SceneHosting.TableSeats = (present & 2) ? std::vector<int32_t>{2002, 1001} : std::vector<int32_t>{1001, 2002};
  qe_SceneHosting.TableNumber = 3;
  qe_SceneHosting.MoveSeconds = 5;
  std::unique_ptr<Tmef_ChessMan> chess;
  if (present & 1) chess = std::make_unique<Tmef_ChessMan>(false);
  if (present & 4) qe_SceneHosting.DiceTable = new ZQW_DiceHandle(false);
  std::unique_ptr<Tqe_GroupManager> groups;
  std::unique_ptr<Tqe_Group> team;
  if (present & 16) {
    groups = std::make_unique<Tqe_GroupManager>();
    team = std::make_unique<Tqe_Group>(0, "t");
    groups->OwnGroup = team.get();
    qe_GroupManager = groups.get();
  }
  if (present & 8) new ZQW_MultiDiceHandle(false);
  size_t pos = 1;
  for (int i = 0; i < 12 && pos + 3 <= input.size(); ++i) {
    const uint8_t selector = static_cast<uint8_t>(input[pos]);
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 1) << 8;
    pos += 3;
    std::string body = input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] {
      switch (selector % 5) {
        case 0: HandleChessEvent(std::string(1, static_cast<char>(70 + selector / 5 % 9)) + body); break;
        case 1: HandleChessEvent(std::string(1, '\xC6') + body); break;
        case 2: HandleDiceResult(body); break;
        case 3: HandleTeamDice(body); break;
        default: HandleDiceOpen(body); break;
      }
    });
    if (chess) chess->MouseUp(0, 0, 300 + selector, 200 + selector);
  }
  for (int t = 0; t < 6; ++t) {
    CurrentTimeMs += 900;
    if (qe_DiceHandle) qe_DiceHandle->Frame();
    if (qe_MultiDiceHandle) qe_MultiDiceHandle->Frame();
    if (chess) chess->RunningClockText(chess->OwnStart, true);
  }
  DropDiceTables();
  qe_SceneHosting.DiceTable = nullptr;
  qe_SceneHosting.TableSeats.clear();
  qe_GroupManager = nullptr;
  chess.reset();
  qe_Role = nullptr;
  return 0;
}
