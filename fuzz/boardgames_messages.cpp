// Kind 184's board-game sub-codes on any bodies, table-driven: the first byte chooses the lobby's game
// type and which game objects exist; then each message is a selector byte (one of the sub-codes), a length
// byte and the body. The game objects take a few frames on a moving clock between messages.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_dispatch.h"
#include "features/tablegames/B_GoBang.h"
#include "features/tablegames/B_GoGame.h"
#include "features/tablegames/Vor_Casino.h"
#include "features/tablegames/qe_boardgames.h"
#include "platform/clock.h"
#include "world/qe_players.h"

namespace fuzz_boardgames_messages {

constexpr uint8_t kBoardSubCodes[] = {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 100, 101, 102, 103, 104, 105,
                                      106, 107, 109, 110, 111, 112, 113, 114, 115, 119, 198};

}  // namespace fuzz_boardgames_messages

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_boardgames_messages;
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const uint8_t setup = static_cast<uint8_t>(input[0]);
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  players.Ensure(1001)->name = "rival";
  qe_SceneHosting.TableSeats = {0, 1001};
  qe_SceneHosting.MoveSeconds = setup % 16;
  std::unique_ptr<TB_GoGame> go(setup & 0x10 ? new TB_GoGame() : nullptr);
  std::unique_ptr<TB_GoBang> bang(setup & 0x20 ? new TB_GoBang() : nullptr);
  PendingLobbyGame() = static_cast<uint8_t>(setup % 8);
  if (setup & 0x40) fuzzkit::AsDispatched([] { HandleBoardGameMessage(std::string(1, 32)); });
  size_t pos = 1;
  for (int i = 0; i < 12 && pos + 2 <= input.size(); ++i) {
    const uint8_t sub = kBoardSubCodes[static_cast<uint8_t>(input[pos]) % sizeof(kBoardSubCodes)];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] { HandleBoardGameMessage(body); });
    CurrentTimeMs += 700;
    if (go) go->Frame();
    if (bang) bang->Frame();
    if (qe_VorCasino) qe_VorCasino->Animate();
  }
  bang.reset();
  go.reset();
  ResetBoardGameLobby();
  qe_SceneHosting.TableSeats.clear();
  qe_PlayerManager = nullptr;
  return 0;
}
