#include "testserver.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "app/qe_stage_login.h"
#include "foundation/qe_textnum.h"

namespace testserver {

namespace {

// The enter state (after the game time: a count and 5 bytes an item) without the warning letters (item 58137),
// whose count the client tells on the notice strip.
void DropWarningLetters(std::string& body) {
  if (body.size() < 6) return;
  const size_t n = static_cast<uint8_t>(body[4]) | static_cast<size_t>(static_cast<uint8_t>(body[5])) << 8;
  if (body.size() < 6 + 5 * n) return;
  std::string kept;
  size_t left = 0;
  for (size_t i = 0; i < n; ++i) {
    const std::string item = body.substr(6 + 5 * i, 5);
    if ((static_cast<uint8_t>(item[0]) | static_cast<uint8_t>(item[1]) << 8) == 58137) continue;
    kept += item;
    ++left;
  }
  body.replace(4, 2 + 5 * n, plat::ByteWriter().U16(static_cast<uint16_t>(left)).Take() + kept);
}

bool ParseHex(const std::string& hex, std::string& out) {
  out.clear();
  std::string digits;
  for (char c : hex)
    if (!std::isspace(static_cast<unsigned char>(c))) digits.push_back(c);
  if (digits.size() % 2) return false;
  for (size_t i = 0; i < digits.size(); i += 2) {
    int v = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(digits[i + k])));
      if (c >= '0' && c <= '9') v = v * 16 + (c - '0');
      else if (c >= 'a' && c <= 'f') v = v * 16 + (c - 'a' + 10);
      else return false;
    }
    out.push_back(static_cast<char>(v));
  }
  return true;
}

bool ParseByte(const std::string& s, int& v) {
  if (s.empty() || s.size() > 3) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return v <= 255;
}

}  // namespace

namespace {

// A text with a 16-bit length in front, read from `pos` on; empty past the end.
std::string Text16(const std::string& m, size_t& pos) {
  if (pos + 2 > m.size()) {
    pos = m.size();
    return {};
  }
  const size_t n = static_cast<uint8_t>(m[pos]) | static_cast<size_t>(static_cast<uint8_t>(m[pos + 1])) << 8;
  pos += 2;
  if (pos + n > m.size()) {
    pos = m.size();
    return {};
  }
  std::string t = m.substr(pos, n);
  pos += n;
  return t;
}

std::string U32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

// The success reply: seed, name field, then the character part.
std::string Success(const std::string& nameField, const std::string& part) {
  std::string b("\x01\x5A\xA5\x3C\xC3", 5);
  b.push_back(static_cast<char>(nameField.size()));
  return b + nameField + part;
}

const std::string kBases("\x0A\x0A\x0A\x0A\x0A\x0A\x0A", 7);

}  // namespace

std::vector<Reply> TLoginScenario::Answer(const std::string& m) {
  if (m.empty()) return {};
  const auto kind = static_cast<uint8_t>(m[0]);
  switch (kind) {
    case 1: {
      const auto success = [this] {
        const std::string name = kOwnCharacterName;
        return Success(name, std::string(1, static_cast<char>(name.size())) + name + kBases + U32(OwnId) + std::string("\x01\x00", 2));
      };
      // The real-name registration is accepted, and the login goes on.
      if (m.size() >= 2 && m[1] == 1) return {{1, std::string("\x00\x32", 2)}, {1, success()}};
      size_t pos = 2;
      const std::string account = Text16(m, pos);
      Account = account;
      // The game masters of the demo have their own character id (the sample settings name it).
      if (Account.rfind("gm", 0) == 0) OwnId = kGameMasterId;
      const std::string normal = success();
      const std::string password = Text16(m, pos);
      if (account.rfind("fail", 0) == 0) {
        const int code = std::atoi(account.c_str() + 4);
        return {{1, std::string{'\0', static_cast<char>(code)}}};
      }
      if (password == "wrongpw") return {{1, std::string("\x00\x08", 2)}};
      if (account.rfind("silent", 0) == 0) return {};
      if (account.rfind("realname", 0) == 0) return {{1, std::string("\x00\x07", 2)}};
      const std::string flag("\x01", 1);
      if (account.rfind("setpwd", 0) == 0)
        return {{1, Success(kLoginMarkerFirstPassword, std::string(1, '\0') + kBases + U32(OwnId) + '\0' + flag)}};
      if (account.rfind("newrole", 0) == 0)
        return {{1, Success(kLoginMarkerNewCharacter, std::string(1, '\0') + kBases + U32(OwnId) + '\0' + flag)}};
      return {{1, normal}};
    }
    case 0x58:
      return {{22, std::string("\x01", 1)}};
    case 32: {
      const std::string name = m.size() > 2 ? m.substr(2) : std::string();
      return {{37, std::string(1, name == "Taken" ? '\x01' : '\0')}};
    }
    case 25:
      InGame = true;
      {
        // The new-character window's record follows the slot byte; the plain selection carries none.
        testkit::TNewCharacter created;
        if (m.size() > 2 && testkit::ReadNewCharacterRecord(std::string_view(m).substr(2), created)) Created = created;
        std::string body = EnterWorldBody ? EnterWorldBody(OwnId, Created ? &*Created : nullptr) : std::string();
        if (EnterWorldPlace) EnterWorldPlace(Account, body);
        if (QuietEntry(Account)) DropWarningLetters(body);
        // The assist panel's permission (the enter state's tail, 11 bytes before its end): "assist..." may use
        // the panel, "gm..." is also a game master's client.
        if ((Account.rfind("assist", 0) == 0 || Account.rfind("gm", 0) == 0) && body.size() >= 22)
          body.replace(body.size() - 11, 4, U32(Account.rfind("gm", 0) == 0 ? 2 : 1));
        // "pay..." has the Alipay top-up switched on (the tail's payment word, 3 bytes before its end) at
        // account stage 5 (the tail's stage value, 7 bytes before its end).
        if (Account.rfind("pay", 0) == 0 && body.size() >= 22) {
          body.replace(body.size() - 7, 4, U32(5));
          body.replace(body.size() - 3, 2, std::string("\x02\x00", 2));
        }
        return {{30, body}};
      }
    default:
      return {};
  }
}

std::string (*EnterWorldBody)(uint32_t ownId, const testkit::TNewCharacter* created) = nullptr;
void (*EnterWorldPlace)(const std::string& account, std::string& body) = nullptr;

namespace {
std::vector<GameScenario>& ScenarioList() {
  static std::vector<GameScenario> list;
  return list;
}
}  // namespace

TScenarioRegistration::TScenarioRegistration(const GameScenario& scenario) {
  auto& list = ScenarioList();
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const GameScenario& s) { return std::string(s.name) > scenario.name; });
  list.insert(at, scenario);
}

const std::vector<GameScenario>& GameScenarios() { return ScenarioList(); }

bool IsAccount(const GameClient& client, std::string_view typed) {
  return NormaliseAccount(client.account, "") == NormaliseAccount(typed, "");
}

bool QuietEntry(std::string_view sentAccount) {
  return NormaliseAccount(sentAccount, "") == NormaliseAccount("martial1", "");
}

namespace {

// The own boat's motion: from (x, y) with the velocity (vx, vy) in speed units, towards (tx, ty).
std::string BoatMotion(const GameClient& c, int vx, int vy, int x, int y, int tx, int ty, uint8_t dir) {
  return std::string(1, '\x1B') + plat::ByteWriter()
                                      .U32(c.ownId)
                                      .U16(static_cast<uint16_t>(vx + 30000))
                                      .U16(static_cast<uint16_t>(vy + 30000))
                                      .U16(0)
                                      .U16(static_cast<uint16_t>(x))
                                      .U16(static_cast<uint16_t>(y))
                                      .U16(static_cast<uint16_t>(tx))
                                      .U16(static_cast<uint16_t>(ty))
                                      .U8(dir)
                                      .Take();
}

constexpr double kSailPixelsPerStep = 0.1259;  // a speed unit's pixels in 100 ms, as the client moves a boat
constexpr int kSailSpeed = 100;

}  // namespace

void AnswerSailingOrder(GameClient& c, std::string_view order, const std::string& key, std::vector<Reply>& out) {
  plat::ByteReader r(order);
  r.U16();
  const uint16_t tx = r.U16(), ty = r.U16();
  const uint8_t dir = r.U8();
  if (r.Failed()) return;
  double x = static_cast<double>(c.values[key + ".x"]), y = static_cast<double>(c.values[key + ".y"]);
  // Where the boat has sailed to since its last motion began, stopping at that motion's end.
  const int64_t since = c.values[key + ".since"];
  if (since > 0) {
    const double steps = static_cast<double>(c.nowMs - static_cast<uint32_t>(since)) / 100.0;
    const double lx = static_cast<double>(c.values[key + ".tx"]) - x, ly = static_cast<double>(c.values[key + ".ty"]) - y;
    const double left = std::hypot(lx, ly);
    const double sailed = std::min(left, steps * kSailSpeed * kSailPixelsPerStep);
    if (left >= 1) {
      x += lx * sailed / left;
      y += ly * sailed / left;
    }
  }
  x = std::round(x);
  y = std::round(y);
  const double d = std::hypot(tx - x, ty - y);
  if (d < 1) return;
  const int vx = static_cast<int>(std::lround(kSailSpeed * (tx - x) / d)), vy = static_cast<int>(std::lround(kSailSpeed * (ty - y) / d));
  out.push_back({186, BoatMotion(c, vx, vy, static_cast<int>(x), static_cast<int>(y), tx, ty, dir)});
  c.values[key + ".x"] = static_cast<int64_t>(x);
  c.values[key + ".y"] = static_cast<int64_t>(y);
  c.values[key + ".tx"] = tx;
  c.values[key + ".ty"] = ty;
  c.values[key + ".dir"] = dir;
  c.values[key + ".since"] = c.nowMs == 0 ? 1 : c.nowMs;
  // Its arrival: the time the client's boat takes for the way at its speed.
  const double ms = d / (std::hypot(vx, vy) * kSailPixelsPerStep) * 100.0;
  c.values[key + ".arrive"] = static_cast<int64_t>(c.nowMs) + static_cast<int64_t>(std::ceil(ms));
}

void StepSailing(GameClient& c, const std::string& key, std::vector<Reply>& out) {
  auto it = c.values.find(key + ".arrive");
  if (it == c.values.end() || it->second == 0 || c.nowMs < it->second) return;
  it->second = 0;
  const int tx = static_cast<int>(c.values[key + ".tx"]), ty = static_cast<int>(c.values[key + ".ty"]);
  out.push_back({186, BoatMotion(c, 0, 0, tx, ty, tx, ty, static_cast<uint8_t>(c.values[key + ".dir"]))});
  c.values[key + ".x"] = tx;
  c.values[key + ".y"] = ty;
  c.values[key + ".since"] = 0;
}

void TTestServer::SendOne(Client& c, const Reply& r) {
  // A fight start (u16, u32, six bytes, i32 scene, u32 second value, u16, u16) sets the fight's masks.
  if (r.kind == 209 && r.body.size() >= 24) c.game.values[kFightCursorValue] = static_cast<uint8_t>(r.body[16]);
  if (r.kind == 93 && r.body.size() >= 2 && r.body[0] == 9 && r.body[1] == 2) c.game.values[kMallCatalogueSentValue] = 1;
  std::string p = c.codec.Payload(r.kind, r.body);
  c.conn->SendAll(p.data(), p.size());
}

void TTestServer::Send(Client& c, const std::vector<Reply>& replies) {
  for (const Reply& r : replies) {
    SendOne(c, r);
    Log("client " + std::to_string(c.number) + ": answered kind " + std::to_string(r.kind));
  }
}

const GameClient* TTestServer::Game() const {
  for (auto it = clients_.rbegin(); it != clients_.rend(); ++it)
    if (!it->conn->Closed()) return &it->game;
  return nullptr;
}

void TTestServer::Push(uint8_t kind, const std::string& body) {
  for (Client& c : clients_) Send(c, {{kind, body}});
}

bool ParseScript(const std::string& text, Script& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string trigger, kind, hex, rest;
    if (!(words >> trigger)) continue;
    std::getline(words >> kind, rest);
    hex = rest;
    Reply r;
    int k = 0, t = 0;
    if (!ParseByte(kind, k) || !ParseHex(hex, r.body) || r.body.size() > 60000) {
      error = "line " + std::to_string(number) + ": expected <trigger> <kind> <hex body>";
      return false;
    }
    r.kind = static_cast<uint8_t>(k);
    if (trigger == "connect") {
      out.onConnect.push_back(std::move(r));
    } else if (ParseByte(trigger, t)) {
      out.onKind[t].push_back(std::move(r));
    } else {
      error = "line " + std::to_string(number) + ": the trigger is a kind 0..255 or \"connect\"";
      return false;
    }
  }
  return true;
}

void TTestServer::Step() {
  while (auto conn = listener_.Accept()) {
    Client c;
    c.conn = std::move(conn);
    c.number = nextNumber_++;
    std::string hello = c.codec.Hello(seed_ + static_cast<uint32_t>(c.number));
    c.conn->SendAll(hello.data(), hello.size());
    Log("client " + std::to_string(c.number) + " connected; hello sent");
    for (const Reply& r : script_.onConnect) {
      std::string p = c.codec.Payload(r.kind, r.body);
      c.conn->SendAll(p.data(), p.size());
    }
    clients_.push_back(std::move(c));
  }
  for (Client& c : clients_) {
    c.game.codec = &c.codec;  // a new client may have moved the records
    // The scenarios read the clock when they answer too (an entry notes its time), not only when they step.
    c.game.nowMs = static_cast<uint32_t>(plat::MonotonicMs() - startMs_);
    char buf[65536];
    while (!c.conn->Closed()) {
      int n = c.conn->Receive(buf, sizeof buf);
      if (n <= 0) break;
      c.codec.Feed(std::string_view(buf, static_cast<size_t>(n)));
    }
    std::string m;
    while (c.codec.NextMessage(m)) {
      int kind = m.empty() ? 0 : static_cast<uint8_t>(m[0]);
      Log("client " + std::to_string(c.number) + ": kind " + std::to_string(kind) + ", " +
          std::to_string(m.size()) + " bytes");
      seen_.push_back(m);
      if (loginScenario_) {
        const bool wasInGame = c.login.InGame;
        const std::vector<Reply> answer = c.login.Answer(m);
        // A successful login reply carries a seed that renews the check value on both sides.
        for (const Reply& r : answer)
          if (r.kind == 1 && r.body.size() >= 6 && r.body[0] == 1) c.codec.ApplyLoginSeed(SeedValue(r.body.substr(1, 4)));
        Send(c, answer);
        c.game.account = c.login.Account;
        c.game.ownId = c.login.OwnId;
        if (c.login.Created) {
          c.game.characterName = c.login.Created->name;
          c.game.characterNickname = c.login.Created->nickname;
          c.game.body = c.login.Created->body;
          c.game.head = c.login.Created->head;
          c.game.newCharacter = true;
        }
        c.game.codec = &c.codec;
        std::vector<Reply> more;
        for (const GameScenario& s : GameScenarios()) {
          if (!wasInGame && c.login.InGame && s.onEnter) s.onEnter(c.game, more);
          if (wasInGame && s.onMessage) s.onMessage(c.game, m, more);
        }
        Send(c, more);
      }
      auto it = script_.onKind.find(kind);
      if (it == script_.onKind.end()) continue;
      for (const Reply& r : it->second) SendOne(c, r);
    }
    if (loginScenario_ && c.login.InGame) {
      c.game.nowMs = static_cast<uint32_t>(plat::MonotonicMs() - startMs_);
      std::vector<Reply> timed;
      for (const GameScenario& s : GameScenarios())
        if (s.onStep) s.onStep(c.game, timed);
      Send(c, timed);
    }
    if (c.codec.badPayloads) {
      Log("client " + std::to_string(c.number) + ": " + std::to_string(c.codec.badPayloads) +
          " undecodable payloads");
      c.codec.badPayloads = 0;
    }
  }
  for (size_t i = clients_.size(); i-- > 0;) {
    if (clients_[i].conn->Closed()) {
      Log("client " + std::to_string(clients_[i].number) + " left");
      clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // The records that moved down keep their keys in reach for the scenarios and Game().
  for (Client& c : clients_) c.game.codec = &c.codec;
}

}  // namespace testserver
