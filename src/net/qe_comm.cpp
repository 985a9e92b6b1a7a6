#include "net/qe_comm.h"

#include <cstdio>

#include "foundation/qe_log.h"
#include "net/qe_frames.h"
#include "net/qe_netcommon.h"
#include "platform/clock.h"
#include "platform/loop.h"

TNetHooks qe_NetHooks;
Tqe_Commute* qe_Commute = nullptr;

namespace {

// Garbage without a byte 44 or B3 is kept up to this many bytes; more is an error.
constexpr size_t kGarbageLimit = 10000;
// Before a close, a socket whose send buffer stays full is given this many more tries, 1 ms apart.
constexpr int kDrainAttempts = 200;

inline uint8_t U8(const std::string& s, size_t i) { return static_cast<uint8_t>(s[i]); }
inline uint16_t U16(const std::string& s, size_t i) { return static_cast<uint16_t>(U8(s, i) | (U8(s, i + 1) << 8)); }

bool IsRekeyMessage(const std::string& m) {
  return m.size() >= 2 && U8(m, 0) == 127 && U8(m, 1) == 255;
}

void Warn(const std::string& text) { WriteWarningLog(text); }

}  // namespace

Tqe_Commute::Tqe_Commute(std::unique_ptr<plat::ClientSocket> primary,
                         std::unique_ptr<plat::ClientSocket> alternate) {
  primary_.socket = primary ? std::move(primary) : plat::MakeTcpClientSocket();
  alternate_.socket = alternate ? std::move(alternate) : plat::MakeTcpClientSocket();
}

Tqe_Commute::~Tqe_Commute() {
  for (SocketSlot* slot : {&primary_, &alternate_})
    if (slot->socket && (slot->socket->Connected() || slot->socket->Connecting())) slot->socket->Close();
}

// ---------------------------------------------------------------- connection

void Tqe_Commute::ConnectGame(const std::string& address, uint16_t port) {
  SocketSlot& slot = InUse();
  slot.address = address;
  slot.port = port;
  slot.socket->Connect(address, port);
}

void Tqe_Commute::SetOnConnect(ConnectHandler handler) { InUse().onConnect = std::move(handler); }
void Tqe_Commute::SetOnDisconnect(DisconnectHandler handler) { InUse().onDisconnect = std::move(handler); }
void Tqe_Commute::SetOnError(ErrorHandler handler) { InUse().onError = std::move(handler); }

bool Tqe_Commute::GameSocketActive() const {
  const auto& s = InUse().socket;
  return s->Connected() || s->Connecting();
}

std::string Tqe_Commute::GetRemoteAddress() const {
  if (!Connected || !InUse().socket->Connected()) return {};
  return InUse().address;
}

void Tqe_Commute::CloseGameSocket() { CloseSlot(InUse()); }

void Tqe_Commute::CloseForAlternateSwitch() {
  AlternateSwitchPending = false;
  if (AlternateGameEntered) {
    // Leaving the alternate server again (back home): its socket closes and the restart runs once more.
    AlternateGameEntered = false;
    RestartDone = false;
    CloseSlot(alternate_);
    return;
  }
  CloseSlot(primary_);
}

void Tqe_Commute::CloseSlot(SocketSlot& slot) {
  bool wasConnected = Connected && slot.socket->Connected();
  if (wasConnected && &slot == &InUse()) {
    // The last requests (leaving the game, offline practice) are queued just before the close: they go
    // out with what is already waiting.
    while (!PriorityList.empty()) {
      SendOne(PriorityList.front());
      PriorityList.pop_front();
    }
    while (!NormalList.empty()) {
      std::string m = std::move(NormalList.front());
      NormalList.pop_front();
      SendOne(m);
      if (IsRekeyMessage(m)) Selector1 = RekeySelector(Selector1, Keys.checkValue);
    }
    DrainOutBuffer();
  }
  slot.socket->Close();
  if (wasConnected) FireDisconnect(slot);
}

void Tqe_Commute::FireConnect(SocketSlot& slot) {
  Connected = true;
  if (slot.onConnect) slot.onConnect();
}

void Tqe_Commute::FireDisconnect(SocketSlot& slot) {
  Connected = false;
  if (slot.onDisconnect) slot.onDisconnect();
}

void Tqe_Commute::FireError(SocketSlot& slot, int errorCode) {
  if (slot.onError) {
    slot.onError(errorCode);
  } else {
    ++SocketErrorCount;  // counted and suppressed
  }
}

void Tqe_Commute::PollSlot(SocketSlot& slot) {
  if (!slot.socket) return;
  std::vector<plat::SocketEvent> events;
  slot.socket->Poll(events);
  for (const plat::SocketEvent& ev : events) {
    switch (ev.type) {
      case plat::SocketEventType::Connect: FireConnect(slot); break;
      case plat::SocketEventType::Read: OnGameRead(slot.socket->ReceiveAll()); break;
      case plat::SocketEventType::Close: FireDisconnect(slot); break;
      case plat::SocketEventType::Error: {
        bool wasUp = Connected && &slot == &InUse();
        FireError(slot, ev.errorCode);
        // A broken connection closes the socket: its disconnect follows the error.
        if (wasUp && !slot.socket->Connected() && ev.stage != plat::SocketErrorStage::Connect)
          FireDisconnect(slot);
        break;
      }
    }
  }
}

void Tqe_Commute::PollSockets() {
  PollSlot(primary_);
  PollSlot(alternate_);
}

// ---------------------------------------------------------------- sending

void Tqe_Commute::QueueMessage(const std::string& message) {
  if (message.empty()) return;
  uint8_t kind = U8(message, 0);
  if (kind >= 2 && kind <= 4) {
    PriorityList.push_back(message);
  } else {
    NormalList.push_back(message);
  }
}

void Tqe_Commute::ClearSendLists() {
  NormalList.clear();
  PriorityList.clear();
}

bool Tqe_Commute::SendOne(const std::string& message) {
  std::string frame = BuildFrame(message);
  if (frame.empty()) {
    char line[96];
    std::snprintf(line, sizeof line, "net: message of kind %u refused, %zu bytes do not fit a frame",
                  static_cast<unsigned>(message.empty() ? 0 : U8(message, 0)), message.size());
    Warn(line);
    return false;
  }
  AppendWirePayload(OutBuffer, frame, Keys.scrambleMode);
  return true;
}

bool Tqe_Commute::WriteOutBuffer() {
  if (OutBuffer.empty() || !Connected) return true;
  int n = InUse().socket->Send(OutBuffer.data(), OutBuffer.size());
  if (n < 0) return false;
  if (static_cast<size_t>(n) >= OutBuffer.size()) {
    OutBuffer.clear();
  } else if (n > 0) {
    OutBuffer.erase(0, static_cast<size_t>(n));
  }
  return true;
}

void Tqe_Commute::FlushQueue() {
  // One chat-like message per tick, outside the budget.
  if (!PriorityList.empty()) {
    std::string m = std::move(PriorityList.front());
    PriorityList.pop_front();
    SendOne(m);
    if (!WriteOutBuffer()) return;
  }
  if (NormalList.empty()) return;

  bool unthrottled = (qe_NetHooks.FightRunning && qe_NetHooks.FightRunning()) ||
                     (qe_NetHooks.OwnUnthrottled && qe_NetHooks.OwnUnthrottled());
  if (unthrottled) {
    while (!NormalList.empty()) {
      std::string m = std::move(NormalList.front());
      NormalList.pop_front();
      SendOne(m);
      if (IsRekeyMessage(m)) Selector1 = RekeySelector(Selector1, Keys.checkValue);
    }
    WriteOutBuffer();
    return;
  }

  const std::string& head = NormalList.front();
  uint8_t kind = U8(head, 0);
  uint32_t cost;
  if (kind > 200) {
    cost = static_cast<uint32_t>(CostPerHighKindMessage);
  } else if (kind == 7 || kind == 26 || kind == 36 || kind == 46 || kind == 47 || kind == 114 ||
             (kind == 21 && head.size() >= 2 && U8(head, 1) == 55)) {
    cost = 0;
  } else {
    cost = static_cast<uint32_t>(CostPerMessage);
  }
  uint32_t elapsed = CurrentTimeMs - LastBudgetedSend;
  if (uint64_t{elapsed} + 1000 < uint64_t{cost} + SendDebt) return;
  SendDebt = SendDebt < elapsed ? 0 : SendDebt - elapsed;
  LastBudgetedSend = CurrentTimeMs;
  SendDebt += cost;
  std::string m = std::move(NormalList.front());
  NormalList.pop_front();
  SendOne(m);
  WriteOutBuffer();
  if (IsRekeyMessage(m)) Selector1 = RekeySelector(Selector1, Keys.checkValue);
}

void Tqe_Commute::SendPending() {
  if (OutBuffer.empty()) return;
  int n = InUse().socket->Send(OutBuffer.data(), OutBuffer.size());
  if (n > 0 && static_cast<size_t>(n) >= OutBuffer.size()) {
    OutBuffer.clear();
  } else if (n > 0) {
    OutBuffer.erase(0, static_cast<size_t>(n));
  }
}

void Tqe_Commute::DrainOutBuffer() {
  plat::ClientSocket& s = *InUse().socket;
  if (!s.Connected()) return;
  int stalled = 0;
  while (!OutBuffer.empty()) {
    int n = s.Send(OutBuffer.data(), OutBuffer.size());
    if (n < 0 || static_cast<size_t>(n) >= OutBuffer.size()) {
      OutBuffer.clear();
      return;
    }
    if (n > 0) {
      OutBuffer.erase(0, static_cast<size_t>(n));
      stalled = 0;
    } else if (++stalled >= kDrainAttempts) {
      Warn("net: send buffer stayed full while closing; pending output dropped");
      OutBuffer.clear();
      return;
    } else {
      plat::SleepMs(1);
    }
  }
}

// ---------------------------------------------------------------- framing

std::string_view Tqe_Commute::SelectHeader(int form) const {
  return form == 2 ? HeaderTable2(Keys.headerRow, Keys.headerColumn)
                   : HeaderTable1(Keys.headerRow, Keys.headerColumn);
}

std::string Tqe_Commute::BuildFrame(const std::string& message) const { return BuildClientFrame(message, Keys); }

std::string Tqe_Commute::EncodePayload(const std::string& frame) const {
  return EncodeWirePayload(frame, Keys.scrambleMode);
}

std::string Tqe_Commute::DecodePayload(const std::string& bytes) const {
  std::string out = bytes;
  ScrambleDecode(Keys.scrambleMode, out);
  return out;
}

uint8_t Tqe_Commute::DecodeHelloKind(uint16_t seed) { return HelloKindFromSeed(seed); }

void Tqe_Commute::SetSelectors(uint8_t value) {
  Selector1 = value;
  Selector2 = value;
}

void Tqe_Commute::Reseed(std::string_view seed) {
  PreviousSelector = Selector2;
  SeedText.assign(seed.data(), seed.size());
  uint32_t v = SeedValue(seed);
  Keys = DeriveProtocolKeys(v);
  CheckDerivationCount = CheckDerivationCountFromSeed(v);
  Selector2 = SelectorFromSeed(v);
}

void Tqe_Commute::ApplyHelloSeed(std::string_view seed) {
  SeedText.assign(seed.data(), seed.size());
  uint32_t v = SeedValue(seed);
  Keys = DeriveProtocolKeys(v);
  CheckDerivationCount = CheckDerivationCountFromSeed(v);
  SetSelectors(SelectorFromSeed(v));
}

void Tqe_Commute::ApplyLoginSeed(std::string_view seed) {
  // The login reply's seed renews the check value only: the header position and the scramble mode stay,
  // so frames already on their way in are still read right.
  Keys.checkValue = DeriveProtocolKeys(SeedValue(seed)).checkValue;
}

void Tqe_Commute::Queue(uint8_t kind, std::string body) { Received.push_back(TNetMessage{kind, std::move(body)}); }

bool Tqe_Commute::TakeReceived(TNetMessage& out) {
  if (Received.empty()) return false;
  out = std::move(Received.front());
  Received.pop_front();
  return true;
}

void Tqe_Commute::WireError(const char* text) {
  Warn(std::string("net: ") + text);
  if (qe_NetHooks.ReceiveError) qe_NetHooks.ReceiveError(text);
}

void Tqe_Commute::ParseFrames(std::string& buffer) {
  if (buffer.size() < 4) return;
  bool tookFrame = false;
  if (U8(buffer, 0) == kShortFrameMagic0 && U8(buffer, 1) == kShortFrameMagic1) {
    size_t len = U8(buffer, 2);
    if (len > buffer.size()) return;  // completed by later payloads
    if (len < 4) {
      Warn("net: frame with a length below its header dropped");
      buffer.clear();
      return;
    }
    uint8_t kind = U8(buffer, 3);
    std::string body = buffer.substr(4, len - 4);
    bool reseed = kind == 153 && !body.empty() && U8(body, 0) == 4;
    if (reseed && body.size() < 5) {
      Warn("net: short re-seed body; seed kept");
      reseed = false;
    }
    std::string seed = reseed ? body.substr(1, 4) : std::string();
    Queue(kind, std::move(body));
    buffer.erase(0, len);
    if (reseed) Reseed(seed);
    tookFrame = true;
  } else if (U8(buffer, 0) == kLongFrameMagic0 && U8(buffer, 1) == kLongFrameMagic1) {
    size_t len = U16(buffer, 2);
    if (len > buffer.size()) return;
    if (len < 5) {
      Warn("net: frame with a length below its header dropped");
      buffer.clear();
      return;
    }
    Queue(U8(buffer, 4), buffer.substr(5, len - 5));
    buffer.erase(0, len);
    tookFrame = true;
  } else {
    // Garbage.
    bool marker = buffer.find('\x44') != std::string::npos || buffer.find('\xB3') != std::string::npos;
    if (!marker) {
      if (buffer.size() <= kGarbageLimit) return;
      ++GarbageCount;
      buffer.clear();  // bounded: garbage is not kept beyond the limit
      WireError("网路资料接收错误！！");
      return;
    }
    ++GarbageCount;
  }
  // One frame per payload: what follows is filler.
  size_t discarded = buffer.size();
  buffer.clear();
  if (tookFrame && discarded > kGarbageLimit) {
    ++GarbageCount;
    WireError("网路资料接收错误！！");
  }
}

void Tqe_Commute::HelloPhase(const std::string& payload) {
  std::string u = FrameBuffer + DecodePayload(payload);
  if (u.size() < 7) {
    FrameBuffer = std::move(u);
    return;
  }
  if (U8(u, 0) == kShortFrameMagic0 && U8(u, 1) == kShortFrameMagic1) {
    size_t len = U8(u, 2);
    if (len > u.size()) {
      FrameBuffer = std::move(u);
      return;
    }
    FrameBuffer.clear();  // what follows the frame is filler
    if (len < 4) {
      Warn("net: hello frame with a length below its header dropped");
      return;
    }
    uint8_t kind = U8(u, 3);
    std::string body = u.substr(4, len - 4);
    bool preHello = (kind == 1 && !body.empty() && U8(body, 0) == 0) || kind == 5 || kind == 146;
    if (!preHello) {
      if (len >= 9) ApplyHelloSeed(std::string_view(u).substr(5, 4));
      HelloAwaited = false;
    }
    Queue(kind, std::move(body));
    return;
  }
  if (U8(u, 0) == kLongFrameMagic0 && U8(u, 1) == kLongFrameMagic1) {
    size_t len = U16(u, 2);
    if (len > u.size()) {
      FrameBuffer = std::move(u);
      return;
    }
    FrameBuffer.clear();
    if (len < 6) {
      Warn("net: hello frame with a length below its header dropped");
      return;
    }
    uint8_t kind = DecodeHelloKind(U16(u, 4));
    std::string body = u.substr(6, len - 6);
    if (len - 1 >= 10) ApplyHelloSeed(std::string_view(body).substr(1, 4));
    HelloAwaited = false;
    Queue(kind, std::move(body));
    return;
  }
  FrameBuffer.clear();
  ++GarbageCount;
  WireError("message receive error !");
}

void Tqe_Commute::OnGameRead(std::string_view bytes) {
  RawBuffer.append(bytes.data(), bytes.size());
  ProcessRaw();
}

void Tqe_Commute::ProcessRaw() {
  // Every complete payload is handled now; none waits for the next bytes to arrive.
  size_t at = 0;
  while (RawBuffer.size() - at >= 2) {
    size_t n = U16(RawBuffer, at);
    if (RawBuffer.size() - at < n + 2) break;
    std::string_view payload = std::string_view(RawBuffer).substr(at + 2, n);
    at += n + 2;
    if (HelloAwaited && payload.size() != 6) {
      HelloPhase(std::string(payload));
      continue;
    }
    // Unscrambled on its own, in place at the end of the frame buffer.
    size_t from = FrameBuffer.size();
    FrameBuffer.append(payload);
    ScrambleDecode(Keys.scrambleMode, reinterpret_cast<uint8_t*>(FrameBuffer.data() + from), payload.size());
    ParseFrames(FrameBuffer);
  }
  RawBuffer.erase(0, at);
}

// ---------------------------------------------------------------- restart

void Tqe_Commute::ResetForNewConnection() {
  SocketErrorCount = 0;
  GarbageCount = 0;
  Connected = false;
  RawBuffer.clear();
  FrameBuffer.clear();
  OutBuffer.clear();
  HelloAwaited = true;
  AlternateGameEntered = false;
  SetSelectors(kSelectorStartValue);
  PreviousSelector = 0;
  Keys = TProtocolKeys{};
  SeedText.clear();
  CheckDerivationCount = 0;
}

void Tqe_Commute::TickRestart() {
  if (AlternateSwitchPending) {
    AlternateSwitchPending = false;
    UseAlternateServer = true;
  }
  if (!UseAlternateServer || RestartDone) return;
  const auto& s = alternate_.socket;
  if (s->Connected() || s->Connecting()) return;
  RestartDone = true;
  ResetForNewConnection();
  if (qe_NetHooks.ResetSender) qe_NetHooks.ResetSender();
  std::string account = qe_NetHooks.OwnIdText ? qe_NetHooks.OwnIdText() : std::string();
  if (qe_NetHooks.Reconnect && !account.empty()) qe_NetHooks.Reconnect(account, RestartPassword);
}

// ---------------------------------------------------------------- checks

uint8_t Tqe_Commute::DeriveCheckByte(int selector) const {
  return ComputeFightCheckByte(selector, Keys.checkValue, Selector1, Selector2);
}

uint8_t Tqe_Commute::MessageCheckByte(std::string_view messageSoFar) const {
  return ComputeMessageCheckByte(messageSoFar, Keys.checkValue);
}

std::string Tqe_Commute::BuildClientCheck() const { return ComputeClientCheck(Keys.checkValue); }

uint8_t MessageCheckByte(std::string_view messageSoFar) {
  return qe_Commute ? qe_Commute->MessageCheckByte(messageSoFar) : ComputeMessageCheckByte(messageSoFar, 0);
}

uint8_t DeriveCheckByte(int selector) { return qe_Commute ? qe_Commute->DeriveCheckByte(selector) : 0; }

bool IsValidAlternateServerAddress(std::string_view text) {
  if (text.empty() || text.size() > 15) return false;
  int parts = 0;
  size_t i = 0;
  while (true) {
    size_t start = i;
    unsigned value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + static_cast<unsigned>(text[i] - '0');
      ++i;
    }
    size_t digits = i - start;
    if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && text[start] == '0')) return false;
    ++parts;
    if (i == text.size()) break;
    if (text[i] != '.' || parts == 4) return false;
    ++i;
  }
  return parts == 4;
}
