// The loopback test server: speaks the client's wire protocol on 127.0.0.1 for tests and the demo. It
// greets every connection with the hello and a seed, decodes the client's messages and answers them from a
// script. It is a test tool, not part of the client.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/socket.h"
#include "testsupport/peer_codec.h"
#include "testsupport/role_state.h"

namespace testserver {

// A scripted answer: when a client message of `onKind` arrives (0 with onConnect: right after the hello),
// the server sends each frame (kind, body) in order.
struct Reply {
  uint8_t kind = 0;
  std::string body;
};
struct Script {
  std::map<int, std::vector<Reply>> onKind;
  std::vector<Reply> onConnect;
};

// The login scenario: answers the login road statefully, chosen by the account of the login request.
//   account "fail<N>" (N decimal)  -> login failure with reason N
//   password "wrongpw"             -> login failure 8 (wrong password)
//   account beginning "silent"     -> no answer at all (the client's time-out)
//   account beginning "realname"   -> login failure 7 (register the real name first)
//   account beginning "setpwd"     -> success with the first-time password marker; the password set-up
//                                     (kind 0x58) is answered with password result 1 and the client goes on
//                                     to the new character
//   account beginning "newrole"    -> success with the new-character marker
//   any other account              -> success with the character name "Hero"
// The new character: the creation request (kind 32) is answered with the name check 0 (free), or 1 when
// the name is "Taken"; the character selection (kind 25) is answered with the entry into the game (kind 30).
// A selection that carries the new-character window's record enters that character: its name, nickname,
// attributes, looks, sex and birthday in the entry, and its name and looks in the men-on-the-map messages.
// The real-name registration (kind 1 sub-code 1) is accepted (login reply reason 50) and followed by the
// normal login's success.
// The character name of the successful logins; the men-on-the-map messages name the own man by it too.
inline constexpr const char* kOwnCharacterName = "Hero";

class TLoginScenario {
 public:
  // The frames to send for one client message (kind first).
  std::vector<Reply> Answer(const std::string& message);
  // The own id the successful replies carry.
  uint32_t OwnId = 10001;
  // The character id of the "gm..." accounts, a game master in the sample settings.
  static constexpr uint32_t kGameMasterId = 10002;
  // The account of the last login request, and whether the character has entered the game (kind 30 sent).
  std::string Account;
  bool InGame = false;
  // The character the last creation record made (none: the sample character "Hero").
  std::optional<testkit::TNewCharacter> Created;
};

// The body of the kind-30 entry, of the new character when one was created (a scenario file sets it; none: an
// empty body).
extern std::string (*EnterWorldBody)(uint32_t ownId, const testkit::TNewCharacter* created);
// One man of the men-on-the-map message (kind 2): his id, map and point, facing down, with his name, his body
// kind (the figure he wears; 1 is the sample character's) and his head kind (the portrait).
std::string SceneManEntry(uint32_t id, uint16_t map, uint16_t x, uint16_t y, const std::string& name, uint8_t body = 1,
                          uint8_t head = 1, const std::string& nickname = {});

// Where the town's ore (30001) and herb (30002) lie on the ground (map points) for an account the entry
// leaves on the town.
inline constexpr uint16_t kTownOreX = 400, kTownOreY = 200, kTownHerbX = 460, kTownHerbY = 240;

// Lets the world scenario place the own man of an account in the kind-30 body (its map and point).
extern void (*EnterWorldPlace)(const std::string& account, std::string& body);

// What one connected client of the login scenario is, for the game scenarios below.
// The client value that keeps the random cursor of the last fight start (kind 209) sent to the client: the
// low byte of the start's second value, which the client's fight masks take.
inline constexpr const char* kFightCursorValue = "fight.cursor";
// The client value set once a mall catalogue (kind 93, sub-code 9, family 2) went to the client, whoever sent it.
inline constexpr const char* kMallCatalogueSentValue = "mall.catalogueSent";

struct GameClient {
  // The account as the client's login request sends it (see IsAccount).
  std::string account;
  uint32_t ownId = 0;
  // The own character's name and looks as the men-on-the-map messages show him.
  std::string characterName = kOwnCharacterName;
  std::string characterNickname;  // empty for the sample character
  uint8_t body = 1, head = 1;
  bool newCharacter = false;  // made by the player in the new-character window (his nickname is his own)
  uint32_t nowMs = 0;                       // the server's clock (milliseconds since it started)
  std::map<std::string, int64_t> values;    // a scenario's own state, by names it chooses
  std::map<std::string, std::string> texts; // a scenario's own byte strings, by names it chooses
  const testkit::TPeerCodec* codec = nullptr;  // the connection's keys (check bytes of the fight messages)
};

// Whether the client logged in with the account a player types as `typed`: the login request carries the
// account normalised (letters then a number written with eight digits, "trade1" -> "trade00000001"), so both
// sides are compared in that form. A prefix test on the sent account keeps working as typed ("hero...").
bool IsAccount(const GameClient& client, std::string_view typed);

// Whether the account (as the login request sent it) enters quietly: its entry puts nothing on the notice strip
// (no warning letters in the bag, no numbered notice, no nickname change), so that what the player's first
// clicks bring there reads at once. `martial1`, whose practice window refuses an art the character cannot
// practise yet.
bool QuietEntry(std::string_view sentAccount);

// A game scenario: frames that follow the entry into the game and answers to the client's in-game messages.
// Each topic registers one in its own file (tools/testserver/scenario_<topic>.cpp) with a static
// TScenarioRegistration; they run in the order of their names, after the login scenario's own answer.
struct GameScenario {
  const char* name = "";
  // After the kind-30 entry: may append frames.
  void (*onEnter)(GameClient& client, std::vector<Reply>& out) = nullptr;
  // Any client message once in game (kind first): may append frames.
  void (*onMessage)(GameClient& client, const std::string& message, std::vector<Reply>& out) = nullptr;
  // Every server step once in game, for timed frames: may append frames.
  void (*onStep)(GameClient& client, std::vector<Reply>& out) = nullptr;
};
struct TScenarioRegistration {
  explicit TScenarioRegistration(const GameScenario& scenario);
};
const std::vector<GameScenario>& GameScenarios();

// The answer of the sea scenarios to a sailing order (0x9C sub-code 16: u16 bearing, u16 x, u16 y, u8
// direction, given from the bearing on): the own boat's motion (kind 186 sub-code 27) at speed 100 from where
// the boat is by now (the point of the last motion, "<key>.x"/"<key>.y", moved on by the time sailed since it
// began at the client's pace of 0.1259 pixels per speed unit and 100 ms) towards the ordered point; nothing
// for a short order or one to where the boat is. StepSailing stops the boat at the ordered point once it has
// sailed there (a motion of speed 0 at that point).
void AnswerSailingOrder(GameClient& client, std::string_view order, const std::string& key, std::vector<Reply>& out);
void StepSailing(GameClient& client, const std::string& key, std::vector<Reply>& out);

// Reads a script: one rule a line, "<trigger> <kind> <hex body>" where the trigger is a client kind
// (decimal) or "connect"; "#" starts a comment. False with a reason on a malformed line.
bool ParseScript(const std::string& text, Script& out, std::string& error);

class TTestServer {
 public:
  explicit TTestServer(Script script, uint32_t seed = 0x13572468) : script_(std::move(script)), seed_(seed) {}
  // Answers the login road as TLoginScenario says (besides the script's rules).
  void EnableLoginScenario(bool on) { loginScenario_ = on; }
  bool Listen(uint16_t port) { return listener_.Listen(port); }
  uint16_t Port() const { return listener_.Port(); }
  // One step: accepts new clients, reads and answers. Never blocks.
  void Step();
  // Sends one frame to every connected client now (in-process tests push what no trigger sends).
  void Push(uint8_t kind, const std::string& body);
  // Every client message seen, in order (kind restored), for tests.
  const std::vector<std::string>& Seen() const { return seen_; }
  // The game state the server keeps for the newest connected client (its keys, id and scenario values);
  // null while none is connected.
  const GameClient* Game() const;
  // A line for each event (kinds and lengths only, never message contents).
  std::function<void(const std::string&)> log;

 private:
  struct Client {
    std::unique_ptr<plat::TcpConnection> conn;
    testkit::TPeerCodec codec;
    int number = 0;
    TLoginScenario login;
    GameClient game;
  };
  void Send(Client& c, const std::vector<Reply>& replies);
  void SendOne(Client& c, const Reply& r);
  void Log(const std::string& line) {
    if (log) log(line);
  }

  Script script_;
  uint32_t seed_;
  plat::TcpListener listener_;
  std::vector<Client> clients_;
  std::vector<std::string> seen_;
  int nextNumber_ = 1;
  bool loginScenario_ = false;
  int64_t startMs_ = plat::MonotonicMs();
};

// Whether the client has sent its settings (kind 36) since its last character selection (kind 25): the sign
// that it has entered the game.
inline bool SettingsSentSinceSelection(const std::vector<std::string>& seen) {
  bool selected = false, settings = false;
  for (const std::string& m : seen) {
    const uint8_t kind = m.empty() ? 0 : static_cast<uint8_t>(m[0]);
    if (kind == 25) {
      selected = true;
      settings = false;
    } else if (kind == 36 && selected) {
      settings = true;
    }
  }
  return settings;
}

}  // namespace testserver
