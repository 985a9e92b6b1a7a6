// The server's side of the wire protocol, for tests and the loopback test server: builds server frames and
// payloads, cuts and decodes client payloads, undoes the kind substitution, and follows the keys the hello
// and re-seeds set. Also a small loopback peer (listener plus one connection) driven by polling.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/qe_protocol.h"
#include "platform/socket.h"

namespace testkit {

// The kind of the test server's hello (a kind the client's dispatcher ignores); its body is one byte and
// then the 4-byte seed.
inline constexpr uint8_t kHelloKind = 12;

std::string SeedBytes(uint32_t seed);

// Server frames before scrambling. The short form holds bodies of up to 251 bytes.
std::string ServerShortFrame(uint8_t kind, std::string_view body);
std::string ServerLongFrame(uint8_t kind, std::string_view body);
// The short form while it fits, else the long one.
std::string ServerFrame(uint8_t kind, std::string_view body);
// The long form of the hello, whose kind travels as a 16-bit seed that the client's draw turns into it.
std::string ServerSeededKindFrame(uint8_t kind, std::string_view body);
// A 16-bit seed whose draw gives the kind (false when none does).
bool SeedForHelloKind(uint8_t kind, uint16_t& seed);
// Scrambles bytes (a frame, possibly with filler behind it) in the mode and puts the 16-bit length in front.
std::string ServerPayload(std::string_view bytes, int mode);

// One connection's protocol state as the server sees it.
class TPeerCodec {
 public:
  TProtocolKeys keys;  // in force for both directions
  uint8_t selector1 = kSelectorStartValue;
  uint8_t selector2 = kSelectorStartValue;
  int32_t checkDerivationCount = 0;  // fight check-byte derivations in force (from the last seed)
  int badPayloads = 0;  // client payloads that decoded to no frame

  // ---- server -> client (each returns one payload; the keys change after it, as at the client) ----
  std::string Payload(uint8_t kind, std::string_view body, std::string_view filler = {});
  std::string Hello(uint32_t seed);
  std::string SeededKindHello(uint8_t kind, uint32_t seed);
  std::string Reseed(uint32_t seed);
  // The login reply's seed renews only the check value (as at the client).
  void ApplyLoginSeed(uint32_t seed);

  // ---- client -> server ----
  void Feed(std::string_view bytes);
  // The next client message with its kind restored; false when none is complete.
  bool NextMessage(std::string& message);
  // Feeds the bytes a fake socket accepted, empties them and gives every client message now complete.
  std::vector<std::string> TakeMessages(std::string& sent);
  // Decodes one client payload (without its length) into a message; false when it holds no valid frame.
  bool DecodeClientPayload(std::string_view scrambled, std::string& message) const;
  uint8_t ExpectedCheckByte(std::string_view messageSoFar) const {
    return ComputeMessageCheckByte(messageSoFar, keys.checkValue);
  }

 private:
  static bool DecodeWith(const TProtocolKeys& k, std::string_view scrambled, std::string& message);
  void Adopt(const TProtocolKeys& next);

  TProtocolKeys previous_;  // the keys before the last change, for frames already on their way
  std::string raw_;
  std::deque<std::string> messages_;
};

// A client socket without a network, for tests of the connection object: the test decides what the peer
// sends, how much a send accepts and which events the next poll reports.
class TFakeSocket : public plat::ClientSocket {
 public:
  // What the program did.
  std::string sent;           // every byte accepted by Send
  std::string host;           // the last Connect
  uint16_t port = 0;
  int connects = 0, closes = 0;
  // What the peer does.
  std::string incoming;          // bytes waiting to be received
  bool connectOnOpen = true;     // the poll after Connect reports Connect
  int acceptLimit = -1;          // bytes a Send accepts (-1: all)
  bool failSends = false;        // Send gives -1
  std::deque<plat::SocketEvent> pending;

  void Connect(const std::string& h, uint16_t p) override;
  int Send(const void* data, size_t n) override;
  int Receive(void* out, size_t n) override;
  void Close() override;
  void Poll(std::vector<plat::SocketEvent>& out) override;
  bool Connected() const override { return connected_; }
  bool Connecting() const override { return connecting_; }
  // The peer closes, or the connection breaks with an error.
  void PeerCloses();
  void Breaks(int errorCode);

 private:
  bool connected_ = false, connecting_ = false;
};

// A loopback peer on 127.0.0.1: accepts one client, sends payloads, collects the client's messages.
class TLoopbackPeer {
 public:
  bool Listen(uint16_t port = 0) { return listener_.Listen(port); }
  uint16_t Port() const { return listener_.Port(); }
  // Takes a waiting client (never blocks); true once a client is connected.
  bool TryAccept();
  bool HasClient() const { return conn_ != nullptr && !conn_->Closed(); }
  bool Send(std::string_view payload);
  // Reads what the client sent into the codec (never blocks).
  void Pump();
  bool NextMessage(std::string& message) { return codec.NextMessage(message); }
  void CloseClient();

  TPeerCodec codec;

 private:
  plat::TcpListener listener_;
  std::unique_ptr<plat::TcpConnection> conn_;
};

}  // namespace testkit
