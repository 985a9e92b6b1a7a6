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

// Reads a script: one rule a line, "<trigger> <kind> <hex body>" where the trigger is a client kind
// (decimal) or "connect"; "#" starts a comment. False with a reason on a malformed line.
bool ParseScript(const std::string& text, Script& out, std::string& error);

class TTestServer {
 public:
  explicit TTestServer(Script script, uint32_t seed = 0x13572468) : script_(std::move(script)), seed_(seed) {}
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
};

}  // namespace testserver
