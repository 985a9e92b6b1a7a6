// The fight scenario's second half: every client fight message (kinds 210..249) of a "fight" account is
// read as the server would read it (length, check byte, masked fields). The counts of good and refused
// messages are kept in the client's scenario values ("fight2.good", "fight2.bad"); the server's log line
// of each message names its kind and length only.
#include <string>
#include <vector>

#include "fight2_decode.h"
#include "net/qe_protocol.h"
#include "testserver.h"

namespace testserver {
namespace scenario_fight2 {

uint32_t U32(const std::string& b, size_t at) {
  if (at + 4 > b.size()) return 0;
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint8_t U8(const std::string& b, size_t at) { return at < b.size() ? static_cast<uint8_t>(b[at]) : 0; }

uint8_t CheckOver(const TFightCheckInputs& in, uint8_t kind, uint32_t sum, bool withAddend = true) {
  if (in.derivationCount <= 0) return 0;
  const uint32_t s = withAddend ? sum + FightCheckAddend(kind) : sum;
  const int selector = static_cast<int>(s % static_cast<uint32_t>(in.derivationCount)) + 1;
  return ComputeFightCheckByte(selector, in.checkValue, in.selector1, in.selector2);
}

}  // namespace scenario_fight2

TFightCheckInputs FightCheckInputsOf(const GameClient& c) {
  TFightCheckInputs in;
  if (c.codec) {
    in.checkValue = c.codec->keys.checkValue;
    in.selector1 = c.codec->selector1;
    in.selector2 = c.codec->selector2;
    in.derivationCount = c.codec->checkDerivationCount;
  }
  in.ownId = static_cast<int32_t>(c.ownId);
  const auto cursor = c.values.find(kFightCursorValue);
  in.randomCursor = cursor == c.values.end() ? 0 : static_cast<int32_t>(cursor->second);
  return in;
}

TFightAction DecodeFightAction(const std::string& m, const TFightCheckInputs& in) {
  using namespace scenario_fight2;
  TFightAction a;
  if (m.empty()) return a;
  a.kind = static_cast<uint8_t>(m[0]);
  const std::string b = m.substr(1);
  const size_t n = b.size();
  auto fail = [&](const char* why) {
    a.reason = why;
    return a;
  };
  auto checkAt = [&](size_t at, uint32_t sum, bool withAddend = true) {
    return at < n && U8(b, at) == CheckOver(in, a.kind, sum, withAddend);
  };
  const uint32_t idMask = FightIdMask(in.ownId, in.randomCursor);
  switch (a.kind) {
    case 210:
      if (n != 5) return fail("length");
      break;
    case 211:
      if (n != 7 && n != 8) return fail("length");
      if (!checkAt(2, U8(b, 0) + U8(b, 1))) return fail("check");
      a.cellY = U8(b, 0);
      a.cellX = U8(b, 1);
      break;
    case 212: {
      if (n != 11 && n != 12) return fail("length");
      a.actor = static_cast<int32_t>(U32(b, 0));
      const int slot = (a.actor - 100000000) / 100000;
      a.cellY = U8(b, 4) ^ FightNpcCellMask(in.ownId, in.randomCursor, slot, false);
      a.cellX = U8(b, 5) ^ FightNpcCellMask(in.ownId, in.randomCursor, slot, true);
      if (!checkAt(6, static_cast<uint32_t>(a.cellY + a.cellX) + static_cast<uint32_t>(a.actor))) return fail("check");
      break;
    }
    case 214:
      if (n != 6) return fail("length");
      a.actor = static_cast<int32_t>(U32(b, 0));
      if (!checkAt(5, U32(b, 0) - U8(b, 4))) return fail("check");
      break;
    case 215:
      if (n != 28) return fail("length");
      a.actor = static_cast<int32_t>(U32(b, 0));
      if (!checkAt(27, U8(b, 4) + U8(b, 5) + U32(b, 6) + U8(b, 13) + U8(b, 14))) return fail("check");
      a.state = U8(b, 4);
      if (a.actor == in.ownId) {
        a.cellY = U8(b, 13) ^ FightTargetMaskY(in.ownId, in.randomCursor);
        a.cellX = U8(b, 14) ^ FightTargetMaskX(in.ownId, in.randomCursor);
        if (a.cellY != U8(b, 11) || a.cellX != U8(b, 12)) return fail("target mask");
      }
      break;
    case 216:
    case 223: {
      if (n < 10) return fail("length");
      a.actor = static_cast<int32_t>(U32(b, 0) ^ idMask);
      a.count = U8(b, 4) ^ FightCountMask(in.ownId, in.randomCursor);
      const size_t hits = n - 10;
      if (hits % 4 != 0 || (hits / 4 != static_cast<size_t>(a.count) && a.count != 1)) return fail("length");
      const uint32_t stamp = U32(b, n - 5);
      if (!checkAt(n - 1, static_cast<uint32_t>(a.actor) + static_cast<uint32_t>(a.count) + stamp) &&
          !checkAt(n - 1, static_cast<uint32_t>(in.ownId) + static_cast<uint32_t>(a.count) + stamp))
        return fail("check");
      for (size_t k = 0; k < hits / 4; ++k) a.hits.push_back(static_cast<int32_t>(U32(b, 5 + 4 * k) ^ idMask));
      break;
    }
    case 217:
      if (n < 3 || (n - 3) % 2 != 0) return fail("length");
      if (!checkAt(2, 2u * U16(b, 0))) return fail("check");
      break;
    case 218: {
      if (n < 6) return fail("length");
      uint32_t sum = 0;
      for (size_t k = 4; k < n; ++k) sum += U8(b, k);
      if (sum != U32(b, 0)) return fail("byte sum");
      a.count = U8(b, 4);
      if (n != 6 + 10 * static_cast<size_t>(a.count)) return fail("length");
      if (!checkAt(5, static_cast<uint32_t>(a.count))) return fail("check");
      break;
    }
    case 219:
    case 237:
    case 245:
      if (n != 1) return fail("length");
      break;
    case 222:
      if (n != 10) return fail("length");
      a.actor = static_cast<int32_t>(U32(b, 0));
      if (!checkAt(9, U32(b, 5) - U8(b, 4))) return fail("check");
      break;
    case 226:
    case 249:
      if (n != 0) return fail("length");
      break;
    case 227: {
      if (n != 8) return fail("length");
      a.actor = static_cast<int32_t>(U32(b, 0));
      a.cellY = U8(b, 4);
      a.cellX = U8(b, 5);
      if (a.actor > 100000000 && a.actor < 200000000) {
        const int slot = (a.actor - 100000000) / 100000;
        a.cellY ^= FightNpcCellMask(in.ownId, in.randomCursor, slot, false);
        a.cellX ^= FightNpcCellMask(in.ownId, in.randomCursor, slot, true);
      }
      const uint32_t sum = U32(b, 0) + static_cast<uint32_t>(a.cellY + a.cellX) - 2u * U8(b, 6);
      if (!checkAt(7, sum)) return fail("check");
      break;
    }
    case 228:
      if (n != 2) return fail("length");
      break;
    case 229:
    case 230:
      if (n != 6) return fail("length");
      a.result = U8(b, 0) ^ FightResultMask(in.ownId, in.randomCursor);
      if (a.result > 7 || !checkAt(5, U32(b, 1))) return fail("check");
      break;
    case 231:
      if (n != 5) return fail("length");
      break;
    case 232:
      if (n < 2 || (n - 2) % 4 != 0) return fail("length");
      if (!checkAt(1, U8(b, 0))) return fail("check");
      break;
    case 236:
      if (n != 5 && !(n == 6 && U8(b, 5) == 1)) return fail("length");
      if (!checkAt(4, FightCheckAddend(236) - U32(b, 0), false)) return fail("check");
      break;
    case 238:
      if (n != 1) return fail("length");
      if (!checkAt(0, static_cast<uint32_t>(in.ownId))) return fail("check");
      break;
    case 241:
    case 242:
    case 246:
      if (n < 9 || (n - 9) % 4 != 0) return fail("length");
      if (!checkAt(8, U32(b, 0) + U32(b, 4))) return fail("check");
      break;
    case 243:
      if (n != 0 && n != 7) return fail("length");
      break;
    default:
      return fail("not a fight action");
  }
  a.valid = true;
  return a;
}

namespace scenario_fight2 {

bool IsFightAccount(const GameClient& c) { return c.account.rfind("fight", 0) == 0; }

void OnMessage(GameClient& c, const std::string& message, std::vector<Reply>&) {
  if (!IsFightAccount(c) || message.empty() || !c.codec) return;
  const uint8_t kind = static_cast<uint8_t>(message[0]);
  if (kind < 210 || kind > 249) return;
  const TFightAction a = DecodeFightAction(message, FightCheckInputsOf(c));
  ++c.values[a.valid ? "fight2.good" : "fight2.bad"];
  ++c.values["fight2.kind." + std::to_string(kind)];
}

const TScenarioRegistration registration({"fight2", nullptr, OnMessage, nullptr});

}  // namespace scenario_fight2
}  // namespace testserver
