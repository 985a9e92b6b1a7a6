#include "testsupport/peer_codec.h"

#include <algorithm>
#include <cstring>

#include "net/qe_frames.h"
#include "net/qe_netcommon.h"

namespace testkit {

std::string SeedBytes(uint32_t seed) { return LongToBytes(seed); }

std::string ServerShortFrame(uint8_t kind, std::string_view body) {
  std::string f;
  f.push_back(static_cast<char>(kShortFrameMagic0));
  f.push_back(static_cast<char>(kShortFrameMagic1));
  f.push_back(static_cast<char>((body.size() + 4) & 0xFF));
  f.push_back(static_cast<char>(kind));
  f.append(body);
  return f;
}

std::string ServerLongFrame(uint8_t kind, std::string_view body) {
  std::string f;
  f.push_back(static_cast<char>(kLongFrameMagic0));
  f.push_back(static_cast<char>(kLongFrameMagic1));
  f += WordToLEString2(static_cast<uint16_t>(body.size() + 5));
  f.push_back(static_cast<char>(kind));
  f.append(body);
  return f;
}

std::string ServerFrame(uint8_t kind, std::string_view body) {
  return body.size() + 4 <= 255 ? ServerShortFrame(kind, body) : ServerLongFrame(kind, body);
}

bool SeedForHelloKind(uint8_t kind, uint16_t& seed) {
  for (uint32_t s = 0; s <= 0xFFFF; ++s) {
    if (HelloKindFromSeed(static_cast<uint16_t>(s)) == kind) {
      seed = static_cast<uint16_t>(s);
      return true;
    }
  }
  return false;
}

std::string ServerSeededKindFrame(uint8_t kind, std::string_view body) {
  uint16_t s = 0;
  SeedForHelloKind(kind, s);
  std::string f;
  f.push_back(static_cast<char>(kLongFrameMagic0));
  f.push_back(static_cast<char>(kLongFrameMagic1));
  f += WordToLEString2(static_cast<uint16_t>(body.size() + 6));
  f += WordToLEString2(s);
  f.append(body);
  return f;
}

std::string ServerPayload(std::string_view bytes, int mode) { return EncodeWirePayload(bytes, mode); }

// ---------------------------------------------------------------- codec

void TPeerCodec::Adopt(const TProtocolKeys& next) {
  previous_ = keys;
  keys = next;
}

std::string TPeerCodec::Payload(uint8_t kind, std::string_view body, std::string_view filler) {
  std::string f = ServerFrame(kind, body);
  f.append(filler);
  return ServerPayload(f, keys.scrambleMode);
}

std::string TPeerCodec::Hello(uint32_t seed) {
  std::string body(1, '\x01');
  body += SeedBytes(seed);
  std::string p = Payload(kHelloKind, body);
  Adopt(DeriveProtocolKeys(seed));
  selector1 = selector2 = SelectorFromSeed(seed);
  checkDerivationCount = CheckDerivationCountFromSeed(seed);
  return p;
}

std::string TPeerCodec::SeededKindHello(uint8_t kind, uint32_t seed) {
  std::string body(1, '\x01');
  body += SeedBytes(seed);
  std::string p = ServerPayload(ServerSeededKindFrame(kind, body), keys.scrambleMode);
  Adopt(DeriveProtocolKeys(seed));
  selector1 = selector2 = SelectorFromSeed(seed);
  checkDerivationCount = CheckDerivationCountFromSeed(seed);
  return p;
}

std::string TPeerCodec::Reseed(uint32_t seed) {
  std::string body(1, '\x04');
  body += SeedBytes(seed);
  std::string p = Payload(153, body);
  Adopt(DeriveProtocolKeys(seed));
  selector2 = SelectorFromSeed(seed);
  checkDerivationCount = CheckDerivationCountFromSeed(seed);
  return p;
}

void TPeerCodec::ApplyLoginSeed(uint32_t seed) { keys.checkValue = DeriveProtocolKeys(seed).checkValue; }

bool TPeerCodec::DecodeWith(const TProtocolKeys& k, std::string_view scrambled, std::string& message) {
  std::string f(scrambled);
  ScrambleDecode(k.scrambleMode, f);
  std::string_view h1 = HeaderTable1(k.headerRow, k.headerColumn);
  std::string_view h2 = HeaderTable2(k.headerRow, k.headerColumn);
  size_t h = h1.size();
  std::string_view fv(f);
  if (fv.size() >= h + 1 && fv.substr(0, h) == h1 && static_cast<uint8_t>(fv[h]) == fv.size()) {
    message = f.substr(h + 1);
  } else if (fv.size() >= h + 2 && fv.substr(0, h) == h2 &&
             BytesToValue(fv.substr(h, 2)) == fv.size()) {
    message = f.substr(h + 2);
  } else {
    return false;
  }
  if (!message.empty()) message[0] = static_cast<char>(RestoreKind(static_cast<uint8_t>(message[0])));
  return true;
}

bool TPeerCodec::DecodeClientPayload(std::string_view scrambled, std::string& message) const {
  return DecodeWith(keys, scrambled, message) || DecodeWith(previous_, scrambled, message);
}

void TPeerCodec::Feed(std::string_view bytes) {
  raw_.append(bytes);
  size_t at = 0;
  while (raw_.size() - at >= 2) {
    size_t n = BytesToValue(std::string_view(raw_).substr(at, 2));
    if (raw_.size() - at < n + 2) break;
    std::string message;
    if (DecodeClientPayload(std::string_view(raw_).substr(at + 2, n), message)) {
      if (message.size() >= 2 && static_cast<uint8_t>(message[0]) == 127 &&
          static_cast<uint8_t>(message[1]) == 255)
        selector1 = RekeySelector(selector1, keys.checkValue);
      messages_.push_back(std::move(message));
    } else {
      ++badPayloads;
    }
    at += n + 2;
  }
  raw_.erase(0, at);
}

std::vector<std::string> TPeerCodec::TakeMessages(std::string& sent) {
  Feed(sent);
  sent.clear();
  std::vector<std::string> out;
  std::string m;
  while (NextMessage(m)) out.push_back(m);
  return out;
}

bool TPeerCodec::NextMessage(std::string& message) {
  if (messages_.empty()) return false;
  message = std::move(messages_.front());
  messages_.pop_front();
  return true;
}

// ---------------------------------------------------------------- fake socket

void TFakeSocket::Connect(const std::string& h, uint16_t p) {
  host = h;
  port = p;
  ++connects;
  connected_ = false;
  connecting_ = true;
  if (connectOnOpen) pending.push_back(plat::SocketEvent{plat::SocketEventType::Connect});
}

int TFakeSocket::Send(const void* data, size_t n) {
  if (!connected_ || failSends) return -1;
  size_t take = acceptLimit < 0 ? n : std::min(n, static_cast<size_t>(acceptLimit));
  sent.append(static_cast<const char*>(data), take);
  return static_cast<int>(take);
}

int TFakeSocket::Receive(void* out, size_t n) {
  if (!connected_) return -1;
  size_t take = std::min(n, incoming.size());
  std::memcpy(out, incoming.data(), take);
  incoming.erase(0, take);
  return static_cast<int>(take);
}

void TFakeSocket::Close() {
  ++closes;
  connected_ = connecting_ = false;
}

void TFakeSocket::Poll(std::vector<plat::SocketEvent>& out) {
  while (!pending.empty()) {
    plat::SocketEvent ev = pending.front();
    pending.pop_front();
    if (ev.type == plat::SocketEventType::Connect) {
      if (!connecting_) continue;
      connecting_ = false;
      connected_ = true;
    }
    out.push_back(ev);
  }
  if (connected_ && !incoming.empty()) out.push_back(plat::SocketEvent{plat::SocketEventType::Read});
}

void TFakeSocket::PeerCloses() {
  connected_ = connecting_ = false;
  pending.push_back(plat::SocketEvent{plat::SocketEventType::Close});
}

void TFakeSocket::Breaks(int errorCode) {
  connected_ = connecting_ = false;
  pending.push_back(plat::SocketEvent{plat::SocketEventType::Error, errorCode, plat::SocketErrorStage::Receive});
}

// ---------------------------------------------------------------- loopback peer

bool TLoopbackPeer::TryAccept() {
  if (!conn_) conn_ = listener_.Accept();
  return HasClient();
}

bool TLoopbackPeer::Send(std::string_view payload) {
  return conn_ && conn_->SendAll(payload.data(), payload.size());
}

void TLoopbackPeer::Pump() {
  if (!conn_) return;
  char buf[65536];
  while (true) {
    int n = conn_->Receive(buf, sizeof buf);
    if (n <= 0) break;
    codec.Feed(std::string_view(buf, static_cast<size_t>(n)));
  }
}

void TLoopbackPeer::CloseClient() {
  if (conn_) conn_->Close();
  conn_.reset();
}

}  // namespace testkit
