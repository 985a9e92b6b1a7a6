// The loopback test server: speaks the client's wire protocol on 127.0.0.1 for tests and the demo. It
// greets every connection with the hello and a seed, decodes the client's messages and answers them from a
// script. It is a test tool, not part of the client.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "testsupport/peer_codec.h"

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
// The real-name registration (kind 1 sub-code 1) is accepted (login reply reason 50) and followed by the
// normal login's success.
class TLoginScenario {
 public:
  // The frames to send for one client message (kind first).
  std::vector<Reply> Answer(const std::string& message);
  // The own id the successful replies carry.
  uint32_t OwnId = 10001;
};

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
  // Every client message seen, in order (kind restored), for tests.
  const std::vector<std::string>& Seen() const { return seen_; }
  // A line for each event (kinds and lengths only, never message contents).
  std::function<void(const std::string&)> log;

 private:
  struct Client {
    std::unique_ptr<plat::TcpConnection> conn;
    testkit::TPeerCodec codec;
    int number = 0;
    TLoginScenario login;
  };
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
};

}  // namespace testserver
