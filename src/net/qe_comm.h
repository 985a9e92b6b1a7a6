// The connection object: the game sockets (the normal server and an alternate server named by the server),
// the receive buffers and the received queue, the two send lists with their time budget, the out buffer,
// and the wire state (hello, seed, selectors, header position, scramble mode, counters).
//
// Every outgoing message enters through QueueMessage; the stage controller's tick polls the sockets, drains
// the received queue, then calls FlushQueue and SendPending. Everything runs on the one UI thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/qe_protocol.h"
#include "platform/socket.h"

// What the connection needs of higher layers. Every member is absent by default; the shell fills them at
// start-up, tests fill them with fakes.
struct TNetHooks {
  // True while a fight runs (the fight object exists): the normal list then leaves all at once.
  std::function<bool()> FightRunning;
  // True when the own figure exists and its unthrottled-send flag byte is set.
  std::function<bool()> OwnUnthrottled;
  // A wire error of a read ("message receive error !", "网路资料接收错误！！"). Absent: only the warning log.
  std::function<void(const std::string& text)> ReceiveError;
  // The restart of a dropped alternate-server connection: reset the request builder's stamp and counters.
  std::function<void()> ResetSender;
  // The own man's id in decimal (the account of the restart login); absent or empty: no restart.
  std::function<std::string()> OwnIdText;
  // Logs in again (the stage controller's Connect with account and password).
  std::function<void(const std::string& account, const std::string& password)> Reconnect;
};
extern TNetHooks qe_NetHooks;

// One received message: the kind byte and the body after it.
struct TNetMessage {
  uint8_t kind = 0;
  std::string body;
};

class Tqe_Commute {
 public:
  using ConnectHandler = std::function<void()>;
  using DisconnectHandler = std::function<void()>;
  // The handler may set the code to 0 to suppress the error (the socket layer raises nothing either way).
  using ErrorHandler = std::function<void(int& errorCode)>;

  // Sockets may be injected (tests); by default both game sockets are real TCP sockets.
  explicit Tqe_Commute(std::unique_ptr<plat::ClientSocket> primary = nullptr,
                       std::unique_ptr<plat::ClientSocket> alternate = nullptr);
  ~Tqe_Commute();
  Tqe_Commute(const Tqe_Commute&) = delete;
  Tqe_Commute& operator=(const Tqe_Commute&) = delete;

  // ---- connection ----
  // Points the game socket in use at address:port and opens it; the outcome arrives as an event.
  void ConnectGame(const std::string& address, uint16_t port);
  // Replace the connect, disconnect or error handler of the game socket in use (empty: the default one).
  void SetOnConnect(ConnectHandler handler);
  void SetOnDisconnect(DisconnectHandler handler);
  void SetOnError(ErrorHandler handler);
  // When connected: frames everything still in the send lists, writes the out buffer out, then closes the
  // game socket in use and reports the disconnect to its handler.
  void CloseGameSocket();
  // The events message's switch to an alternate server (after its address was accepted): clears a pending
  // switch and closes the primary game socket, whose disconnect then starts the switch.
  void CloseForAlternateSwitch();
  // The remote address of the game socket in use when connected, else empty.
  std::string GetRemoteAddress() const;
  // Polls both game sockets once and handles their events (connect, read, close, error). Called once per
  // tick before the received queue is drained.
  void PollSockets();
  bool GameSocketActive() const;

  // ---- sending ----
  // Queues one message (its first byte is the kind): kinds 2, 3 and 4 to the priority list, every other
  // kind to the normal list. An empty message queues nothing.
  void QueueMessage(const std::string& message);
  void FlushQueue();
  void SendPending();
  void DrainOutBuffer();

  // ---- framing ----
  // Kind substitution, header and length. Empty when the frame would not fit the 16-bit length.
  std::string BuildFrame(const std::string& message) const;
  // Scrambles the frame in the current mode and puts the 2-byte length in front.
  std::string EncodePayload(const std::string& frame) const;
  std::string DecodePayload(const std::string& bytes) const;
  // Form 1: the one-byte-length header table; form 2: the two-byte one; both at the current position.
  std::string_view SelectHeader(int form) const;
  // Takes at most one frame from the buffer into the received queue; what is left stays in the buffer.
  void ParseFrames(std::string& buffer);
  // The read event of the game socket in use: cuts payloads, runs the hello and queues frames.
  void OnGameRead(std::string_view bytes);
  // The hello's seeded kind: the low byte of the range-R draw of the linear congruential routine.
  static uint8_t DecodeHelloKind(uint16_t seed);
  // Kind 153 sub-code 4: a new seed.
  void Reseed(std::string_view seed);
  // Hands a seed to the message-check routine (the login reply's seed): the check value only.
  void ApplyLoginSeed(std::string_view seed);
  void SetSelectors(uint8_t value);

  // ---- received queue ----
  bool TakeReceived(TNetMessage& out);
  size_t ReceivedCount() const { return Received.size(); }
  void ClearSendLists();

  // ---- the restart of a dropped alternate-server connection (the main form's tick) ----
  // Turns a pending switch into the use of the alternate server; when the alternate socket is in use and
  // not active and no restart was made in this run, resets the connection for a new one, resets the
  // request builder and logs in again with the own id and the restart password.
  void TickRestart();
  // Empties every buffer and resets the counters and wire state for a new connection.
  void ResetForNewConnection();

  // The fight check bytes: one of twelve derivations (selector 1..12; anything else gives 0).
  uint8_t DeriveCheckByte(int selector) const;
  // The check byte of a request, computed over the message built so far.
  uint8_t MessageCheckByte(std::string_view messageSoFar) const;
  // The client check message (kind 24) that goes right before the character selection.
  std::string BuildClientCheck() const;

  // ---- state (fields of the connection) ----
  uint8_t PreviousSelector = 0;
  uint8_t Selector1 = kSelectorStartValue;
  uint8_t Selector2 = kSelectorStartValue;
  uint32_t SendDebt = 0;
  uint32_t LastBudgetedSend = 0;
  bool HelloAwaited = true;
  bool Connected = false;
  bool AlternateSwitchPending = false;
  bool AlternateGameEntered = false;
  bool UseAlternateServer = false;
  // The activity message's sub-code 66: the client has arrived on the cross server (on either socket).
  bool OnCrossServer = false;
  // Set by the events message (kind 169, sub-code 195); read by the contest features.
  bool AlternateSessionFlag = false;
  int32_t SocketErrorCount = 0;
  int32_t GarbageCount = 0;
  int32_t CostPerMessage = 180;
  int32_t CostPerHighKindMessage = 60;
  // The wire keys that the message-check routine sets from the seed.
  TProtocolKeys Keys;
  std::string SeedText;  // the last seed from the server (4 bytes)
  // The number of fight check-byte derivations in force (set with the keys).
  int32_t CheckDerivationCount = 0;
  // The password of the automatic re-login after a switch to the alternate server (a setting).
  std::string RestartPassword = kDefaultRestartPassword;
  bool RestartDone = false;

  std::deque<std::string> NormalList;
  std::deque<std::string> PriorityList;
  std::string OutBuffer;
  std::string RawBuffer;
  std::string FrameBuffer;
  std::deque<TNetMessage> Received;

  // 1 while the game connection is up; 1 while the alternate socket is in use (the fight reads these).
  bool UsingAlternateSocket() const { return UseAlternateServer; }

  // ---- events: turned on by the events message (kind 169 sub-code 195), never off while this lives ----
  uint8_t EventSwitch195 = 0;

 private:
  struct SocketSlot {
    std::unique_ptr<plat::ClientSocket> socket;
    std::string address;
    uint16_t port = 0;
    ConnectHandler onConnect;
    DisconnectHandler onDisconnect;
    ErrorHandler onError;
  };
  SocketSlot& InUse() { return UseAlternateServer ? alternate_ : primary_; }
  const SocketSlot& InUse() const { return UseAlternateServer ? alternate_ : primary_; }
  void PollSlot(SocketSlot& slot);
  void CloseSlot(SocketSlot& slot);
  void FireDisconnect(SocketSlot& slot);
  // Frames one message into the out buffer; false when it was refused.
  bool SendOne(const std::string& message);
  // Gives the out buffer to the socket; false when the socket reported failure.
  bool WriteOutBuffer();
  void Queue(uint8_t kind, std::string body);
  void HelloPhase(const std::string& payload);
  void WireError(const char* text);

  void FireConnect(SocketSlot& slot);
  void FireError(SocketSlot& slot, int errorCode);
  void ProcessRaw();
  void ApplyHelloSeed(std::string_view seed);

  SocketSlot primary_;
  SocketSlot alternate_;
};

// The one connection object (created by the stage controller).
extern Tqe_Commute* qe_Commute;

// The check byte of a request over the message built so far, with the connection's check value (0 while
// there is no connection object).
uint8_t MessageCheckByte(std::string_view messageSoFar);
// The fight check bytes: one of twelve derivations of the connection (selector 1..12, else 0).
uint8_t DeriveCheckByte(int selector);

// The alternate-server address of the events message: accepted only as a dotted IPv4 literal of at most
// 15 bytes (four numbers 0..255, no leading signs or blanks).
bool IsValidAlternateServerAddress(std::string_view text);
