// The test server's reading of the client's fight messages (kinds 210..249): each kind's length, its check
// byte and its masked fields undone, as the server of the game would check them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

struct GameClient;

// What the check bytes and masks of one connection depend on.
struct TFightCheckInputs {
  uint32_t checkValue = 0;
  uint8_t selector1 = 0, selector2 = 0;
  int32_t derivationCount = 0;
  int32_t ownId = 0;
  int32_t randomCursor = 0;
};

// A fight message of the client as the server reads it.
struct TFightAction {
  uint8_t kind = 0;
  bool valid = false;
  std::string reason;      // why it is not valid
  int32_t actor = 0;       // unmasked id where the kind carries one
  int count = -1;          // unmasked hit count (216, 223), present NPCs (218)
  int result = -1;         // unmasked result (229, 230)
  int cellY = -1, cellX = -1;  // unmasked cell (211, 212, 215 target, 227)
  int state = -1;              // the action state (215)
  std::vector<int32_t> hits;   // the unmasked ids of the hit combatants (216, 223)
};

// Reads one client message (kind byte first). Messages of other kinds come back with kind set and valid
// false.
TFightAction DecodeFightAction(const std::string& message, const TFightCheckInputs& in);

// The inputs of a connection as the server keeps them: its keys, the own id it gave and the random cursor
// of the last fight start it sent.
TFightCheckInputs FightCheckInputsOf(const GameClient& client);

}  // namespace testserver
