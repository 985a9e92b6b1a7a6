// The request sender: the bytes of every family of requests, written out by hand from the request layouts,
// and the builders with state, gates, refusals and side effects.
#include "net/qe_msgsend.h"
#include "text/qe_chinesetype.h"
#include "net/qe_idlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "net/qe_comm.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/socket.h"
#include "testsupport/peer_codec.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/temp_dir.h"

namespace {

using testkit::FakeSendHooks;

// ---- expected bytes: hex bytes, 'quoted text', ss for a 4-byte stamp, cc for the check byte
struct Token {
  enum Kind { kBytes, kStamp, kCheck } kind;
  std::string bytes;
};

std::vector<Token> ParseExpected(std::string_view s) {
  std::vector<Token> out;
  auto bytes = [&]() -> std::string& {
    if (out.empty() || out.back().kind != Token::kBytes) out.push_back({Token::kBytes, {}});
    return out.back().bytes;
  };
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ') {
      ++i;
    } else if (c == '\'') {
      size_t end = s.find('\'', i + 1);
      bytes() += std::string(s.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (s.substr(i, 2) == "ss") {
      out.push_back({Token::kStamp, {}});
      i += 2;
    } else if (s.substr(i, 2) == "cc") {
      out.push_back({Token::kCheck, {}});
      i += 2;
    } else {
      bytes().push_back(static_cast<char>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)));
      i += 2;
    }
  }
  return out;
}

std::string Hex(std::string_view s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

uint32_t U32At(std::string_view s, size_t pos) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(s[pos + static_cast<size_t>(k)]);
  return v;
}

// Compares one message with its expected form. Stamps must grow by 1 to 5 from `stamp`; a check byte must be
// the connection's check byte over every byte before it.
::testing::AssertionResult Matches(const std::string& actual, std::string_view expected, uint32_t& stamp) {
  size_t pos = 0;
  for (const Token& t : ParseExpected(expected)) {
    switch (t.kind) {
      case Token::kBytes:
        if (actual.compare(pos, t.bytes.size(), t.bytes) != 0)
          return ::testing::AssertionFailure() << "bytes differ at " << pos << ": " << Hex(actual);
        pos += t.bytes.size();
        break;
      case Token::kStamp: {
        if (pos + 4 > actual.size()) return ::testing::AssertionFailure() << "no stamp: " << Hex(actual);
        uint32_t v = U32At(actual, pos);
        if (v < stamp + 1 || v > stamp + 5)
          return ::testing::AssertionFailure() << "stamp " << v << " after " << stamp << ": " << Hex(actual);
        stamp = v;
        pos += 4;
        break;
      }
      case Token::kCheck:
        if (pos >= actual.size() ||
            static_cast<uint8_t>(actual[pos]) != MessageCheckByte(std::string_view(actual).substr(0, pos)))
          return ::testing::AssertionFailure() << "check byte at " << pos << ": " << Hex(actual);
        ++pos;
        break;
    }
  }
  if (pos != actual.size()) return ::testing::AssertionFailure() << "extra bytes: " << Hex(actual);
  return ::testing::AssertionSuccess();
}

// A sender with fake hooks that capture every request, and a connection object with a check value.
class SenderTest : public ::testing::Test {
 protected:
  SenderTest()
      : comm_(plat::MakeNullClientSocket(), plat::MakeNullClientSocket()), previousComm_(qe_Commute) {
    comm_.Keys.checkValue = 0x1234ABCDu;
    qe_Commute = &comm_;
    sender_ = std::make_unique<Tqe_MsgSender>();
  }
  ~SenderTest() override { qe_Commute = previousComm_; }

  std::vector<std::string> Take() { return std::exchange(hooks_.sent, {}); }

  FakeSendHooks hooks_;
  Tqe_Commute comm_;
  Tqe_Commute* previousComm_;
  std::unique_ptr<Tqe_MsgSender> sender_;
};

struct Case {
  const char* name;
  std::function<void(Tqe_MsgSender&, FakeSendHooks&)> call;
  std::vector<const char*> expected;  // one entry per queued message; none = nothing is sent
};

#define CASE(call, ...) Case{#call, [](Tqe_MsgSender& s, FakeSendHooks& h) { s.call; }, {__VA_ARGS__}}
#define CASE_H(setup, call, ...) \
  Case{#setup "; " #call, [](Tqe_MsgSender& s, FakeSendHooks& h) { setup; s.call; }, {__VA_ARGS__}}

const std::string k256(256, 'a');

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // ---- login and account
      CASE(SendLogin("Ab C", "", "V 1.0"), "01 00 03 00 'abc' 00 00 04 00 'v1.0'"),
      CASE_H(LauncherAccount = "qq", SendLogin(" 123", "Pw", "v"), "01 00 0A 00 'qq00000123' 02 00 'pw' 01 00 'v'"),
      CASE(SendLogin("Ab12", "x", ""), "01 00 0A 00 'ab00000012' 01 00 'x' 00 00"),
      CASE(SendAddressReport(), "02 FF"),
      CASE(SendLeaveGame(), "05"),
      CASE(SendChangePassword("O ld", "NEW", ""), "14 03 00 'old' 03 00 'new' 00 00"),
      CASE(SendSelectRole(1, ""), "19 01"),
      CASE(SendCreateRole(2, "xy"), "20 02 'xy'"),
      CASE(SendEchoAnswer(0x01020304), "1A 04 03 02 01"),
      CASE(SendAccountCheck("Acc", "P w"), "33 01 03 'Acc' 'P w'"),
      CASE(SendAccountCheck(k256, "p")),
      CASE(SendFirstPasswords("P", "S 2"), "58 01 00 'p' 02 00 's2'"),
      CASE(SendAccountConfirm("a", "bc"), "67 ss 01 'a' 02 'bc'"),
      CASE(SendAccountService(7, "a", "b", "t"), "6A 07 01 'a' 01 'b' 't'"),
      CASE(SendReferrer(1000, 10), "79 E8 03 00 00 0F 00 00 00"),
      CASE(SendCardTopUpDisabled("card", "pw", 1)),
      CASE(EmptyRequest()),
      CASE(SendQueued(""), ),
      CASE(SendQueued("\x05z"), "05 'z'"),
      // ---- movement and scene
      CASE(SendWalkTo(300, 200, 1), "07 01 2C 01 C8 00 01 cc"),
      CASE(SendGroupJump(1, 2, 3, {{5, 6, 7}}), "07 02 01 00 02 00 03 05 00 00 00 06 00 07 00"),
      CASE(SendSceneChangeByEvent(1000, 10, 20, 3), "5D E8 03 0A 00 14 00 03 ss cc"),
      CASE(SendGroupSceneChange(1000, 3, {{9, 1, 2}, {10, 3, 4}}),
           "2F ss E8 03 03 cc 09 00 00 00 01 00 02 00 0A 00 00 00 03 00 04 00"),
      CASE(SendGroupPositions({{9, 1, 2}}), "2E 09 00 00 00 01 00 02 00"),
      CASE(SendKind12(3), "12 03"),
      CASE(SendEventEffect56(), "56 01"),
      CASE(SendKind56(9), "56 09"),
      CASE(SendKind57Sub01(), "57 01 ss cc"),
      CASE(SendKind57Sub02(), "57 02 ss cc"),
      CASE(SendOpenPostOffice(), "3B"),
      CASE(SendKind85(), "85"),
      CASE(SendMiniGameResult(2, 1), "6E ss 02 01 cc"),
      CASE_H(h.fight = true, SendMiniGameResult(2, 1)),
      CASE_H(h.sceneKind = 2, SendMiniGameResult(2, 1)),
      // ---- chat, options, party, organisation, mail
      CASE(SendChannelChat(1, "hi"), "02 01 00 'hi'"),
      CASE(SendWhisper(10, "yo"), "03 0A 00 00 00 00 'yo'"),
      CASE(SendChatLine("x"), "04 00 'x'"),
      CASE_H(h.itemLinks = std::string("\x01\x39\x30\x02\x00\x07", 6), SendChannelChat(4, "a"),
             "02 04 01 39 30 02 00 07 'a'"),
      CASE(SendChannelSettings(std::string("\x01\x01\x02\x00", 4)), "2A 01 01 02 00"),
      CASE(SendOptionSettings(""), "24"),
      CASE(SendKind24One(7), "24 07 01"),
      CASE(SendKind24Two(7), "24 07 02"),
      CASE(SendKind24Pair(3, 9), "24 03 09"),
      CASE(SendKind24Sub5(2), "24 05 02"),
      CASE(SendKind24Sub2(), "24 02"),
      CASE(SendNewNickname("n"), "13 'n'"),
      CASE(SendPartyName("p"), "26 'p'"),
      CASE(SendCallForHelp(std::string("\x01\x05\x00\x00\x00", 5)), "6D 01 05 00 00 00"),
      CASE(SendMailListRequest(), "38"),
      CASE(SendKind72(), "72"),
      CASE(SendDisbandParty(), "27"),
      CASE(SendLeaveParty(), "29"),
      CASE(SendPartyMemberCommand(5), "28 05 00 00 00"),
      CASE(SendPartyInvite(0x01020304), "2C 04 03 02 01"),
      CASE(SendPartyInviteAnswer(1, 5), "2D 01 05 00 00 00"),
      CASE(SendOrgRecommend(1), "44 01 00 00 00"),
      CASE(SendOrgFound("n"), "45 'n'"),
      CASE(SendOrgHandOver(1), "47 01 00 00 00"),
      CASE(SendOrgAnswer1(2), "49 01 02 00 00 00"),
      CASE(SendOrgAnswer2(2), "49 02 02 00 00 00"),
      CASE(SendOrgRecruit(1), "4E 01 00 00 00"),
      CASE(SendOrgYesNo(1, 2), "4F 01 02 00 00 00"),
      CASE(SendOrgSetRank(1, 3, "t"), "48 01 00 00 00 03 't'"),
      CASE(SendOrgGiveTitle(1, "t"), "4D 01 00 00 00 't'"),
      CASE(SendOrgQuery(2), "51 02"),
      CASE(SendOrgRecall(1), "52 01"),
      CASE(SendOrgRuleText("r"), "46 'r'"),
      CASE(SendKind50(1, "t"), "50 01 00 00 00 't'"),
      CASE(SendMail("a", "b"), "37 FF 'a' 'b'"),
      CASE(SendMailMarks("\x01\x02\x03"), "42 01 02 03"),
      // ---- items, equipment, players
      CASE(SendUseItem(1000, 2, 3, 1), "0B E8 03 02 00 03 01 ss cc 00 00 00 00"),
      CASE(SendUseItem(1000, 2, 3, 1, 7), "0B E8 03 02 00 03 01 ss cc 07 00 00 00"),
      CASE(SendDropItem(1, 2, 3, 4, 5), "0D 01 00 02 00 03 04 00 05 00"),
      CASE(SendDropItems("\x01\x02"), "0D 01 02"),
      CASE(SendPickUpItem(1, 2, 3, 4, 5), "0F 01 00 02 00 03 04 00 05 00 cc"),
      CASE(SendCommandToNearby(7, 27, {}), "11 07 00 00 00 1B"),
      CASE(SendCommandToNearby(7, 27, {1, 2}), "11 07 00 00 00 1B 01 00 00 00 02 00 00 00"),
      CASE(SendEquip(1, 2, 3, 4), "15 01 02 00 03 00 04"),
      CASE(SendUnequip(9), "16 09"),
      CASE(SendReadBook(35041, 1, 2), "60 E1 88 01 00 02"),
      CASE(SendShortcutUse(5, 6, 7), "5F 05 00 06 00 07"),
      CASE(SendRebirthPoints(1)),
      CASE_H((h.rebirth = std::array<uint8_t, 7>{1, 2, 3, 4, 5, 6, 7}), SendRebirthPoints(1),
             "8D 01 02 03 04 05 06 07"),
      CASE_H((h.rebirth = std::array<uint8_t, 7>{}), SendRebirthPoints(3), "8D 00 00 00 00 00 00 00 03"),
      CASE_H((h.rebirth = std::array<uint8_t, 7>{}), SendRebirthPoints(6), "8D 00 00 00 00 00 00 00 05"),
      CASE_H((h.rebirth = std::array<uint8_t, 7>{}), SendRebirthPoints(12), "8D 00 00 00 00 00 00 00 0B"),
      CASE(SendListChoice("\x04"), "3A 04"),
      CASE(SendCorpsePermission(1), "25 01 00 00 00"),
      CASE(SendMentorVote(1), "75 01 00 00 00"),
      CASE(SendKind76(3), "76 03"),
      CASE(SendStamped(1), "70 01 ss"),
      CASE(SendActivity(0x83, 5), "31 83 05 00 00 00"),
      // ---- fight and martial arts
      CASE(SendFightRequest(10000, {1, 2, 3, 4, 5, 6}, 819100, 7, 0, 9),
           "30 10 27 00 00 01 02 03 04 05 06 9C 7F 0C 00 07 00 00 00 00 00 09 00 ss cc"),
      CASE(SendFightRequest(10000, {1, 2, 3, 4, 5, 6}, 0, 0, 5, 0),
           "30 00 00 00 00 01 02 03 04 05 06 00 00 00 00 00 00 00 00 05 00 00 00 ss cc"),
      CASE_H(h.ownId = 100, SendFightRequest(1, {0, 0, 0, 0, 0, 3}, 0, 0, 0, 0)),
      CASE_H(h.ownId = 100, SendFightRequest(1, {0, 0, 0, 0, 0, 6}, 0, 0, 0, 0),
             "30 01 00 00 00 00 00 00 00 00 06 00 00 00 00 00 00 00 00 00 00 00 00 ss cc"),
      CASE(SendChallenge(1), "66 01 00 00 00"),
      CASE(SendIntimidate(1), "68 01 00 00 00"),
      CASE(SendKind96Short(3, 70000), "96 03 70 11"),
      CASE(SendKind96Short(2, 5), "96 02 05 00 00 00"),
      CASE(SendKind96Short(1, 5), "96 01"),
      CASE(SendKind96Short(4, 5)),
      CASE(SendKind96(5, "t"), "96 05 't'"),
      CASE(SendSelectWugon(1, 100), "61 01 64 00"),
      CASE(SendSelectWugon(1, 5500), "61 0B 7C 15"),
      CASE(SendSelectWugon(7, 5521), "61 04 91 15"),
      CASE(SendSelectWugon(7, 5501), "61 02 7D 15"),
      CASE(SendSelectWugon(7, 5506), "61 07 82 15"),
      CASE(SendInnerPowerLevel(3), "53 03"),
      CASE(SendKind62(11, 0), "62 0B ss cc"),
      CASE(SendKind62(10, 7), "62 0A ss cc 07 00 00 00"),
      CASE(SendStudyWugon(1, 2, 3)),
      CASE_H(h.studyWindow = true, SendStudyWugon(1, 2, 3), "5E 01 00 02 00 03 00 ss cc"),
      CASE(SendPracticeWugon(5, 2), "63 05 00 02 ss cc 00 00"),
      CASE(SendPartnerRequest(1, 5), "90 01 05 00 00 00"),
      CASE(SendPartnerAnswer(2, 5, 1), "90 02 05 00 00 00 01"),
      CASE(SendPartnerCode(4), "90 04"),
      CASE(SendRaw(0x30, "ab"), "30 'ab'"),
      // ---- shops, bank, storage, trade, stalls, auctions, escort
      CASE(SendOpenShop(5), "09 05 00 ss cc"),
      CASE(SendShopBasket("\x01\x02"), "32 01 02"),
      CASE(SendShopRecords("\x01\x02"), "0A 01 02"),
      CASE(SendShopRefresh(), "2B"),
      CASE(SendBankOpen(), "23"),
      CASE_H(h.moneyLocked = true, SendBankOpen()),
      CASE(SendBankMoney(1, 100), "21 01 64 00 00 00 ss cc"),
      CASE(SendBankMoneyText(2, 100, "t"), "21 02 64 00 00 00 ss cc 't'"),
      CASE(SendKind22(0, 1, 2, 3, 4), "22 00 01 00 02 00 03 04 00 ss cc"),
      CASE(SendStoreItem(1, 2, 3), "71 01 00 02 00 03"),
      CASE(SendKind43(1, 5), "43 01 05 00 00 00 ss cc"),
      CASE(SendTradeAsk(5), "1C 01 01 05 00 00 00"),
      CASE_H(h.ownId = 71, SendTradeAsk(5)),
      CASE_H(h.ownId = 350, SendTradeAsk(5)),
      CASE_H(h.ownId = 355, SendTradeAsk(5), "1C 01 01 05 00 00 00"),
      CASE_H(h.ownId = 361, SendTradeAsk(5)),
      CASE_H(h.ownId = 401, SendTradeAsk(5), "1C 01 01 05 00 00 00"),
      CASE(SendTradeState(3), "1C 01 02 03"),
      CASE(SendTradeItem(1, 2, 3, 4, 5), "1C 01 03 01 04 00 02 00 03 00 04 05"),
      CASE(SendTradeMoney(9), "1C 01 04 09 00 00 00"),
      CASE(SendStallOpen(), "34"),
      CASE(SendAuctionBid(2, 100), "36 03 64 00 00 00 cc"),
      CASE(SendAuctionItem(1, 2, 3, 4, 5, 6), "35 01 02 00 03 00 04 05 06 00 00 00 cc"),
      CASE(SendEscortCode(2), "40 02"),
      CASE(SendEscortQuery(), "3E"),
      CASE(SendEscortTake(1, 2, 3), "41 01 00 02 00 03 ss cc"),
      CASE(SendWorkGoods(1, 2, 3), "3C 01 00 02 00 03 ss cc"),
      CASE(SendEscortSend("ab", 1, 2, 3, 4), "3D 02 'ab' 01 00 02 00 03 04"),
      CASE(SendEscortSend(k256, 1, 2, 3, 4)),
      CASE(SendEscortReceive("t"), "3F cc 't'"),
      // ---- life skills, contests, tables, lotteries
      CASE(SendWorkStart(1, 2, 3, 4, 5, 6), "5A ss 01 02 03 04 00 05 00 06 cc"),
      CASE(SendWorkSpot(1, 2), "5B 01 02 00"),
      CASE(SendWorkItem(1, 2, 3, 4, 5), "5C ss 01 02 03 00 04 00 05 cc"),
      CASE(SendKind1B(100, 1, 2, 3), "1B 64 00 ss cc 01 00 02 00 03"),
      CASE(SendBountyOffer("ab", 5), "64 02 'ab' 05 00 00 00"),
      CASE(SendBountyLicence(), "65"),
      CASE(SendDiceRequest(0), "7D 00"),
      CASE(SendDiceRequest(1), "7D 01"),
      CASE(SendDiceBet("5"), "7E '5'"),
      CASE(SendMultiDiceBet(1, 5), "87 01 05 00 00 00"),
      CASE(SendMultiDiceCode(2), "87 02"),
      CASE(SendLotteryNumbers(1, 2, 31), "84 01 02 1F"),
      // ---- GM
      CASE(SendGmCommand(5, 3), "73 05 00 00 00 03"),
      CASE_H(h.gmParameterText = "p", SendGmCommand(5, 3), "73 05 00 00 00 03 'p'"),
      CASE(SendGmCommandArg(5, 10, 300), "73 05 00 00 00 0A 2C 01 01"),
      CASE(SendGmCommandWord(5, 1, 2, 3), "73 05 00 00 00 01 02 00 03"),
      CASE(SendGmCommandText(5, 1, "t"), "73 05 00 00 00 01 't'"),
      CASE(SendGmPrison(5, 1, 7), "73 05 00 00 00 01 07"),
      CASE_H(h.gmHqScene = 9613, SendGmHeadquarters(), "95 03 2C 01"),
      CASE_H((h.gmHqScene = 9605, h.gmHqSeconds = 70000), SendGmHeadquarters(), "95 05 70 11"),
      CASE_H((h.gmHqScene = 9605, h.fight = true), SendGmHeadquarters()),
      // ---- game messages (kind 0x98)
      CASE(SendKind98(5, "abc"), "98 05"),
      CASE(SendKind98(2, ""), "98 02"),
      CASE(SendKind98(3, "x"), "98 03 'x'"),
      CASE(SendKind98(163, "ab"), "98 A3 'ab'"),
      CASE(SendKind98(193, "ab"), "98 C1 'ab'"),
      CASE(SendKind98(1, "x")),
      CASE(SendKind98(13, "x")),
      CASE(SendKind98(60, "x")),
      CASE(SendKind98(176, "x")),
      CASE(SendKind98(200, "x")),
      CASE(SendKind98Game(')', 3, "x"), "98 29 03"),
      CASE(SendKind98Game('*', 3, "x")),
      CASE(SendKind98Game('+', 3, "x"), "98 2B 03 78"),
      CASE(SendKind98Game('5', 3, "x"), "98 35 03 78"),
      CASE(SendKind98Game('6', 3, "x")),
      CASE(SendKind9801(5, 2, "abc"), "98 01 05 00 00 00 02 00 'abc     '"),
      CASE(SendKind9801(5, 2, "abcdefg"), "98 01 05 00 00 00 02 00 'abcdefg '"),
      CASE(SendKind9801(5, 2, "abcdefgh"), "98 01 05 00 00 00 02 00 'abcdefgh'"),
      CASE(SendKind980D("AB", ""), "98 0D 02 'AB' 00"),
      CASE(SendKind980D(k256, "")),
      CASE(SendKind983C("t"), "98 3C 't'"),
      CASE(SendKind9842("t"), "98 42 't'"),
      CASE(SendKind9851(1, 2), "98 51 01 02"),
      CASE(SendKind9850(1, 2, 3, 4, 5), "98 50 01 02 03 04 05"),
      CASE(SendKind986F(1, 2, 3, 4), "98 6F 01 02 03 04"),
      CASE(SendKind9871(1, 2, 3, 4, 5, 6), "98 71 01 02 03 04 05 06"),
      CASE(SendKind9896("t"), "98 96 't'"),
      CASE(SendKind98AA(), "98 AA"),
      CASE(SendKind98B0("t"), "98 B0 't'"),
      // ---- families with a caller's sub-code
      CASE(SendKind9C(70, "b"), "9C 46 'b'"),
      CASE(SendKind9C(0, "b")),
      CASE(SendKind9C(71, "b")),
      CASE(SendKindA0(41, ""), "A0 29"),
      CASE(SendKindA0(51, "")),
      CASE(SendKindA1(40, "b"), "A1 28 'b'"),
      CASE(SendKindA1(41, "b")),
      CASE(SendKindA3(20, ""), "A3 14"),
      CASE(SendKindA3(21, "")),
      CASE(SendKindA4(0, "b"), "A4 00 'b'"),
      CASE(SendKind9B(22, ""), "9B 16"),
      CASE(SendKindA5(255, "b"), "A5 FF 'b'"),
      CASE(SendKindA6(1, "b"), "A6 01 'b'"),
      CASE(SendKind9E(0x56, "b"), "9E 56 'b'"),
      CASE(SendKind9D(1, "b"), "9D 01 'b'"),
      CASE(SendKind97Body(0x40, ""), "97 40"),
      CASE(SendKind88(1, "b"), "88 01 'b'"),
      CASE(SendKind8ASub(2, "b"), "8A 02 'b'"),
      CASE(SendKind9F(""), "9F"),
      CASE(SendKind99Text("t"), "99 't'"),
      CASE(SendKind8A("t"), "8A 't'"),
      CASE(SendKind9DText("t"), "9D 't'"),
      CASE(SendKind55("t"), "55 't'"),
      CASE(SendKind7FText("t"), "7F 't'"),
      CASE(SendKind97(3), "97 03"),
      CASE(SendKind9DByte(3), "9D 03"),
      CASE(SendKind9DPair(1, 2), "9D 01 02"),
      CASE(SendKindA2(3), "A2 03"),
      CASE(SendKind7F(2), "7F 02"),
      CASE(SendKind89(1, 2, "t"), "89 01 02 't'"),
      // ---- kinds 0x93, 0x94, 0x92, 0x4F and the 0x99 action
      CASE(SendKind93(1, 5, "t"), "93 01"),
      CASE(SendKind93(2, 5, "t"), "93 02 't'"),
      CASE(SendKind93(3, 1, "t"), "93 03 01 00 ss cc"),
      CASE(SendKind93(4, 9612, "t"), "93 04 8C 25"),
      CASE(SendKind93(5, 1, "t"), "93 05 01 00 't'"),
      CASE(SendKind93(7, 500, "t"), "93 07"),
      CASE(SendKind93(8, 1, "t"), "93 08 01 00 't'"),
      CASE(SendKind93(10, 1, "\x01"), "93 0A 01"),
      CASE_H(h.hqDecorToggle = true, SendKind93(11, 0, "x"), "93 0B 00 78"),
      CASE(SendKind93(11, 0, "x"), "93 0B 01 78"),
      CASE(SendKind93(12, 0, "x"), "93 0C 01 78"),
      CASE(SendKind93(15, 0, "x"), "93 0F 78"),
      CASE(SendKind93(0, 0, "x"), "93"),
      CASE(SendKind93(16, 0, "x"), "93"),
      CASE(SendKind94(1, 7, "t", 1), "94 01 07 00 00 00"),
      CASE(SendKind94(2, 7, "t", 1), "94 02 07 00 00 00 01"),
      CASE(SendKind94(23, 7, "t", 1), "94 17 07 00 00 00"),
      CASE(SendKind94(10, 7, "t", 4), "94 0A 04"),
      CASE(SendKind94(14, 7, "q", 4), "94 0E 'q'"),
      CASE(SendKind94(16, 7, "t", 3), "94 10 03 't'"),
      CASE(SendKind94(21, 7, "t", 3), "94 15"),
      CASE(SendKind94(0, 7, "t", 3)),
      CASE(SendKind94(24, 7, "t", 3)),
      CASE(SendKind92Sub01(2, 5, -1), "92 02 05 FF FF FF FF FF FF FF FF"),
      CASE(SendKind92Sub01(1, 5, -1), "92 01 05"),
      CASE(SendKind92Sub01(3, 5, -1)),
      CASE(SendKind4F02("t"), "4F 02 't'"),
      CASE(SendKind4F(4, "t", 1), "4F 04 't'"),
      CASE(SendKind4F(5, "t", 1), "4F 05 01 00 00 00 't'"),
      CASE(SendKind4F(6, "t", 1), "4F 06 01 00 00 00"),
      CASE(SendKind4F(7, "t", 1)),
      CASE(SendKind4FSub07(), "4F 07"),
      CASE(SendKind99(31, 9), "99 1F 00"),
      CASE(SendKind99(40, 9), "99 28"),
      CASE_H(h.commandBarSlot = 9, SendKind99(30, 4), "99 1E 04 09"),
      CASE(SendKind99(34, 5), "99 22 05"),
      CASE_H(h.pendingAction = 7, SendKind99(34, 5), "99 22 00 07"),
      CASE_H(h.pendingAction = 7, SendKind99(30, 5)),
      // ---- pets and companions
      CASE(SendKind9701(1, "t"), "97 01 01 't'"),
      CASE(SendKind9702(), "97 02"),
      CASE(SendKind97Sub10(), "97 0A"),
      CASE(SendKind970D(300), "97 0D 2C 01"),
      CASE(SendKind9715(1), "97 15 01 00 00 00"),
      CASE(SendKind97Sub19(), "97 13"),
      CASE(SendKind97Sub27("t"), "97 1B 't'"),
      CASE(SendKind9723(), "97 23"),
      CASE(SendKind97Place(43, 1, 2, 3), "97 2B 01 00 02 00 03"),
      CASE(SendKind97Sub07(2, 9), "97 07 02"),
      CASE(SendKind97Sub07(1, 9), "97 07 01 09"),
      CASE(SendKind97Sub07(3, 9)),
      CASE(SendKind97Item(',', "t", 1, 2), "97 2C"),
      CASE(SendKind97Item('.', "t", 1, 2), "97 2E"),
      CASE(SendKind97Item('-', "t", 1, 2), "97 2D 't' 01 02"),
      CASE(SendKind97Item('/', "t", 1, 2)),
      CASE(SendKind971E(6, 1000, "t"), "97 1E 06 E8 03 00 00"),
      CASE(SendKind971E(5, 1, "t"), "97 1E 05 01 00 00 00 't'"),
      CASE(SendKind971E(2, 1, "t"), "97 1E 02 't'"),
      CASE(SendKind971E(0, 1, "t")),
      CASE(SendPetItemMove(31, "t", 2), "97 1F 02 00 00 00"),
      CASE(SendPetItemMove(30, "t", 2)),
      // ---- home and service requests
      CASE(SendKind9E01("t"), "9E 01 't'"),
      CASE(SendKind9E0801(), "9E 08 01"),
      CASE(SendKind9E0802(), "9E 08 02"),
      CASE(SendHousePurchase(0x5208, 0x0113, 7), "9E 02 08 52 13 07"),
      CASE(SendKind9ESub37(), "9E 25"),
      CASE(SendKind9E27(3), "9E 27 03"),
      CASE(SendKind9E4A(""), "9E 4A"),
      CASE(SendKind9E59("t"), "9E 59 't'"),
      CASE(SendKind9E2B(1, "t"), "9E 2B 01 't'"),
      CASE(SendKind9E2B(2, "t"), "9E 2B 02 't'"),
      CASE(SendKind9E2B(3, "t")),
      CASE(SendHqEntry(0x46, "t"), "9E 46"),
      CASE_H(h.hqEntryRefused = true, SendHqEntry(0x46, "t")),
      CASE(SendHqEntry(0x47, "t"), "9E 47 't'"),
      CASE(SendHqEntry(0x48, "t")),
      CASE(SendKind9DShort(1), "9D 01"),
      CASE(SendKind9DShort(4), "9D 04"),
      CASE(SendKind9DShort(2)),
      CASE(SendKind9DPlace(7, 2, 300, 1, 5), "9D 07 02 2C 01 01 00 05"),
      // ---- fixed sub-codes of kinds 0x99, 0x9F, 0xA0, 0xA2, 0xC7
      CASE(SendKind9906("t"), "99 06 't'"),
      CASE(SendKind990F(), "99 0F"),
      CASE(SendKind9913("AB", "CD"), "99 13 02 'AB' 02 'CD'"),
      CASE(SendKind9924("abc"), "99 24 03 'abc'"),
      CASE(SendKind9924(""), "99 24 00"),
      CASE(SendKind992C(k256)),
      CASE(SendKind99Sub37("t"), "99 25 't'"),
      CASE(SendKind9927(1, 2, 3), "99 27 01 00 02 00 03"),
      CASE(SendKind9F02(1), "9F 02 01"),
      CASE(SendKind9F07(1, 2, 3, 4), "9F 07 01 00 02 00 03 00 04 00"),
      CASE(SendKindA001("t"), "A0 01 't'"),
      CASE(SendKindA01C()),
      CASE(SendKindA0Sub29(5), "A0 1D 05 00"),
      CASE(SendKindA01F(), "A0 1F"),
      CASE(SendKindA205(1, 0), "A2 05 01 00 00 00 02"),
      CASE(SendKindA205(1, 1), "A2 05 01 00 00 00 01"),
      CASE(SendKindA205(1, 2), "A2 05 01 00 00 00"),
      CASE(SendKindA21A(1, 2), "A2 1A 01 00 02 00"),
      CASE(SendKindA2Sub1B(5), "A2 1B 05 00"),
      CASE(SendKindC704("t"), "C7 04 't'"),
      // ---- requests with stamp and check byte
      CASE(SendKind57Sub03(), "57 03 ss cc"),
      CASE(SendKind5704(), "57 04 ss cc"),
      CASE(SendKind57Sub05(), "57 05 ss cc"),
      CASE(SendKind57Sub06(), "57 06 ss cc"),
      CASE(SendKind8E(1, 2, 3, 4, 100, 200, 5, 6, 2, {7, 8, 9}, "t"),
           "8E 01 02 00 03 00 04 64 00 00 00 C8 00 00 00 05 06 cc 02 07 00 00 00 08 00 00 00 't'"),
      CASE(SendKind8E(1, 2, 3, 4, 100, 200, 5, 6, 0, {}, ""),
           "8E 01 02 00 03 00 04 64 00 00 00 C8 00 00 00 05 06 cc 00"),
      CASE(SendKind8E(1, 2, 3, 4, 100, 200, 5, 6, 4, {7, 8, 9}, "t")),
      CASE(SendKind91(1, 2, 4), "91 01 02 ss cc"),
      CASE(SendKind91(1, 2, 2), "91 01 02 ss cc 02"),
      CASE(SendKind9912(5, 1, 2)),
      CASE_H(h.studyWindow = true, SendKind9912(5, 1, 2), "99 12 05 00 00 00 01 00 02 00 ss cc"),
      CASE(SendKindA004(1, 2, 3, 4, 5, 6, 0), "A0 04 ss 01 02 03 00 04 00 05 00 06 cc"),
      CASE(SendKindA004(1, 2, 3, 4, 5, 6, 32), "A0 20 ss 01 02 03 00 04 00 05 00 06 cc"),
      // ---- single-kind requests
      CASE(SendKind77(), "77"),
      CASE(SendKind54(), "54"),
      CASE(SendKind7A(), "7A"),
      CASE(SendKind8C(), "8C"),
      CASE(SendKind8F(1), "8F 01 00 00 00"),
      CASE(SendKind9A(1), "9A 01 00 00 00"),
      CASE(SendKind8A06(1), "8A 06 01 00 00 00"),
      CASE(SendKind8ASub10(1, 2, 3), "8A 0A 01 00 02 00 03"),
      CASE(SendKind8A0C(1, 2), "8A 0C 01 00 00 00 02"),
      CASE(SendKind8BSub01(5), "8B 01 05 00"),
      CASE(SendKind8B02(1, 2), "8B 02 01 00 02 00 00 00"),
      CASE(SendKind80(1, 0, 200, 5), "80 01 00 00 00 C8 05 00 00 00"),
      CASE(SendKind82(1, {7, 8}), "82 07 00"),
      CASE(SendKind83(2, {7, 8}), "83 07 00 08 00"),
      CASE(SendKind82(3, {7, 8})),
      CASE(SendKind31AA(1), "31 AA 01"),
      CASE(SendKind31AA02(2), "31 AA 02 02"),
      CASE(SendChecksumReport(2, ""), "74 02"),
      CASE(SendChecksumReport(1, "ab"), "74 01 'ab'"),
  };
  return cases;
}

TEST_F(SenderTest, EveryFamilyBuildsItsBytes) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    FakeSendHooks hooks;  // fresh fakes for each case
    Tqe_MsgSender sender;
    sender.ProgramFolder = "/nonexistent-program-folder";
    sender.SetStamp(1000);
    c.call(sender, hooks);
    LauncherAccount.clear();
    ASSERT_EQ(hooks.sent.size(), c.expected.size());
    uint32_t stamp = 1000;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_TRUE(Matches(hooks.sent[i], c.expected[i], stamp));
  }
}

// Without any hook the special arts 5500..5529 go out with their fixed slot; 5506 and every other id keep the
// caller's slot.
TEST_F(SenderTest, SpecialArtsGoOutWithTheirFixedSlot) {
  const std::map<int, int> slots = {
      {5500, 11}, {5501, 2}, {5502, 11}, {5503, 2}, {5504, 11}, {5505, 2}, {5506, 9}, {5507, 0},
      {5508, 11}, {5509, 3}, {5510, 4}, {5511, 11}, {5512, 2}, {5513, 11}, {5514, 2}, {5515, 11},
      {5516, 2}, {5517, 0}, {5518, 11}, {5519, 3}, {5520, 4}, {5521, 4}, {5522, 1}, {5523, 11},
      {5524, 11}, {5525, 11}, {5526, 2}, {5527, 11}, {5528, 3}, {5529, 11}, {5499, 9}, {5530, 9},
      {1050, 9}, {0, 9}, {-5501, 9}, {65536 + 5501, 9}};
  for (const auto& [art, slot] : slots) {
    SCOPED_TRACE(art);
    FakeSendHooks hooks;  // captures the request; its slot map is empty, so it changes nothing
    Tqe_MsgSender sender;
    sender.SendSelectWugon(9, art);
    ASSERT_EQ(hooks.sent.size(), 1u);
    const std::string& m = hooks.sent[0];
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(static_cast<uint8_t>(m[0]), 0x61);
    EXPECT_EQ(static_cast<uint8_t>(m[1]), slot);
    EXPECT_EQ(static_cast<uint8_t>(m[2]) | static_cast<uint8_t>(m[3]) << 8, art & 0xFFFF);
  }
}

// ---- the sequence stamp

TEST_F(SenderTest, StampsGrowByOneToFiveAndStartAgainAfterARestart) {
  for (int round = 0; round < 2; ++round) {
    uint32_t last = 0;
    for (int i = 0; i < 50; ++i) {
      uint32_t s = sender_->NextStamp();
      ASSERT_GE(s, last + 1);
      ASSERT_LE(s, last + 5);
      last = s;
    }
    sender_->ResetForReconnect();
  }
  comm_.UseAlternateServer = true;
  EXPECT_EQ(sender_->NextStamp(), 1u);
  EXPECT_EQ(sender_->NextStamp(), 1u);
  sender_->SendKind57Sub01();
  EXPECT_EQ(U32At(Take().at(0), 2), 1u);
}

TEST_F(SenderTest, CheckBytesFollowTheConnectionsCheckValue) {
  sender_->SendPickUpItem(1, 2, 3, 4, 5);
  comm_.Keys.checkValue = 0x0BADF00Du;
  sender_->SendPickUpItem(1, 2, 3, 4, 5);
  auto sent = Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 10), sent[1].substr(0, 10));
  EXPECT_EQ(static_cast<uint8_t>(sent[0][10]), ComputeMessageCheckByte(sent[0].substr(0, 10), 0x1234ABCDu));
  EXPECT_EQ(static_cast<uint8_t>(sent[1][10]), ComputeMessageCheckByte(sent[1].substr(0, 10), 0x0BADF00Du));
}

// ---- walking and the race

TEST_F(SenderTest, WalkSkipsARepeatedTargetAndReportsTheDistanceWalked) {
  hooks_.ownX = 30;
  hooks_.ownY = 40;
  sender_->SendWalk(30, 40, 100, 100);  // a new sender measures from (0, 0)
  sender_->SendWalk(30, 40, 100, 100);  // same target: nothing
  hooks_.ownX = 33;
  hooks_.ownY = 44;
  sender_->SendWalk(33, 44, 200, 100);
  sender_->ResetWalkTarget();
  sender_->SendWalk(33, 44, 200, 100);  // sent again, distance 0
  hooks_.ownX = 100000;
  sender_->SendWalk(33, 44, 300, 100);  // too far for 16 bits
  auto sent = Take();
  ASSERT_EQ(sent.size(), 4u);
  uint32_t stamp = 0;
  EXPECT_TRUE(Matches(sent[0], "06 1E 00 28 00 64 00 64 00 32 00 cc", stamp));
  EXPECT_TRUE(Matches(sent[1], "06 21 00 2C 00 C8 00 64 00 05 00 cc", stamp));
  EXPECT_TRUE(Matches(sent[2], "06 21 00 2C 00 C8 00 64 00 00 00 cc", stamp));
  EXPECT_TRUE(Matches(sent[3], "06 21 00 2C 00 2C 01 64 00 20 4E cc 02", stamp));  // 20000, and the 4th walk
}

TEST_F(SenderTest, WalkDistanceOutside32BitSquaresIsSentAs20000) {
  hooks_.ownX = 46340;  // 46340^2 still fits in 32 bits
  sender_->SendWalk(0, 0, 1, 1);
  hooks_.ownX = 46340 + 46341;  // 46341^2 does not
  sender_->SendWalk(0, 0, 2, 2);
  auto sent = Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(9, 2), "\x04\xB5");  // 46340
  EXPECT_EQ(sent[1].substr(9, 2), "\x20\x4E");  // 20000
}

TEST_F(SenderTest, EveryFourthWalkEndsWithTheMarkerByte) {
  for (int i = 1; i <= 12; ++i) sender_->SendWalk(0, 0, i, 0);
  auto sent = Take();
  ASSERT_EQ(sent.size(), 12u);
  for (int i = 1; i <= 12; ++i) {
    const std::string& m = sent[static_cast<size_t>(i - 1)];
    EXPECT_EQ(m.size(), i % 4 == 0 ? 13u : 12u) << "walk " << i;
    if (i % 4 == 0) {
      EXPECT_EQ(m.back(), '\x02');
    }
  }
}

TEST_F(SenderTest, JumpSetsTheWalkStateAndClearsThePendingWalk) {
  sender_->SendWalkTo(5, 6, 0);
  sender_->SendWalkTo(5, 6, 0);
  EXPECT_EQ(Take().size(), 1u);
  EXPECT_EQ(hooks_.pendingWalkClears, 1);
  EXPECT_EQ(sender_->WalkPosX, 5);
  sender_->SendWalk(0, 0, 5, 6);  // the jump's target counts as the last walk target
  EXPECT_TRUE(Take().empty());
}

TEST_F(SenderTest, RaceFinishAndCheckpoints) {
  const TRacePoint* first = RacePointOf(1, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x, 7392);
  EXPECT_EQ(first->y, 2352);
  EXPECT_EQ(first->kind, 3);
  const TRacePoint* finish = RacePointOf(1, 75);
  EXPECT_EQ(finish->x, 7104);
  EXPECT_EQ(finish->y, 2448);
  EXPECT_EQ(finish->kind, 0);
  EXPECT_EQ(RacePointOf(2, 28)->kind, 0);
  EXPECT_EQ(RacePointOf(3, 27)->kind, 0);
  EXPECT_EQ(RacePointOf(4, 25)->kind, 0);
  EXPECT_EQ(RacePointOf(4, 26)->kind, 255);
  EXPECT_EQ(RacePointOf(5, 1), nullptr);
  EXPECT_EQ(RacePointOf(1, 76), nullptr);

  hooks_.ownMap = kRaceMap;
  hooks_.raceRoute = 1;
  hooks_.raceNextPoint = 1;
  hooks_.raceRunning = true;
  hooks_.ownX = 7392 + 182;  // the checkpoint rectangle's right edge
  hooks_.ownY = 2352 - 60;
  sender_->SendWalk(1, 2, 3, 4);
  auto sent = Take();
  ASSERT_EQ(sent.size(), 3u);
  uint32_t stamp = 0;
  EXPECT_TRUE(Matches(sent[0], "9B 2D 01 00 02 00 03 00 04 00", stamp));
  EXPECT_TRUE(Matches(sent[1], "9B 2D 96 1D F4 08 03 00 04 00", stamp));
  EXPECT_TRUE(Matches(sent[2], "9B 2C 01 00", stamp));
  EXPECT_EQ(hooks_.raceNextPoint, 2);
  EXPECT_EQ(hooks_.notices.at(0).first, "请前往下一点");

  // The next walk in the same place tests the following point, whose rectangle also holds the figure.
  sender_->SendWalk(1, 2, 5, 6);
  sent = Take();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_TRUE(Matches(sent[2], "9B 2C 02 00", stamp));
  EXPECT_EQ(hooks_.raceNextPoint, 3);
  hooks_.ownX = 0;  // far from point 3: only the move report
  sender_->SendWalk(1, 2, 6, 6);
  EXPECT_EQ(Take().size(), 1u);
  EXPECT_EQ(hooks_.raceNextPoint, 3);

  hooks_.raceNextPoint = 75;
  hooks_.ownX = 7104 + 242;
  hooks_.ownY = 2448 + 155;
  sender_->SendWalk(1, 2, 7, 8);
  sent = Take();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_TRUE(Matches(sent[2], "9B 2B", stamp));
  EXPECT_FALSE(hooks_.raceRunning);
  EXPECT_EQ(hooks_.notices.back().first, "已到达终点");
  sender_->SendWalk(1, 2, 9, 10);  // no longer running: only the move report
  EXPECT_EQ(Take().size(), 1u);

  hooks_.ownX = 7104 + 243;  // just outside the finish
  hooks_.raceRunning = true;
  sender_->SendWalk(1, 2, 11, 12);
  EXPECT_EQ(Take().size(), 1u);
  EXPECT_TRUE(hooks_.raceRunning);
}

TEST_F(SenderTest, SceneChangeCarriesTheHalfHourMarkerAtMostOncePerHalfHour) {
  uint32_t saved = qe_CurrentTime;
  qe_CurrentTime = 5000;
  Tqe_MsgSender sender;
  qe_CurrentTime = 5000 + 1800000;
  sender.SendSceneChange(1, 2, 3, 4);
  qe_CurrentTime = 5000 + 1800001;
  sender.SendSceneChange(1, 2, 3, 4);
  qe_CurrentTime += 60000;
  sender.SendSceneChange(1, 2, 3, 4);
  qe_CurrentTime = saved;
  auto sent = Take();
  ASSERT_EQ(sent.size(), 3u);
  uint32_t stamp = 0;
  EXPECT_TRUE(Matches(sent[0], "08 ss 01 00 02 00 03 00 04 cc", stamp));
  EXPECT_TRUE(Matches(sent[1], "08 ss 01 00 02 00 03 00 04 cc 01", stamp));
  EXPECT_TRUE(Matches(sent[2], "08 ss 01 00 02 00 03 00 04 cc", stamp));
}

// ---- chat

TEST_F(SenderTest, FriendGroupChatAddressesTheOnlineGroupMembers) {
  hooks_.itemLinks = std::string("\x01\x10\x27\x01\x00\x00", 6);
  hooks_.friends = {{"甲", "“"}, {"乙", "“"}, {"丙", "x"}, {"丁", "“"}};
  hooks_.online = {{"甲", 7}, {"丙", 8}, {"丁", 9}};
  sender_->SendChatList("hi");
  auto sent = Take();
  ASSERT_EQ(sent.size(), 1u);
  uint32_t stamp = 0;
  EXPECT_TRUE(Matches(sent[0], "04 FF 02 07 00 00 00 09 00 00 00 01 10 27 01 00 00 'hi'", stamp));

  hooks_.online.clear();
  sender_->SendChatList("hi");
  EXPECT_TRUE(Take().empty());

  hooks_.friends.clear();
  for (int i = 0; i < 300; ++i) {
    hooks_.friends.push_back({"f" + std::to_string(i), "“"});
    hooks_.online["f" + std::to_string(i)] = static_cast<uint32_t>(i);
  }
  sender_->SendChatList("x");
  sent = Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][2]), 255);
  EXPECT_EQ(sent[0].size(), 3u + 255 * 4 + 6 + 1);
  EXPECT_EQ(U32At(sent[0], 3 + 254 * 4), 254u);
}

// ---- pets

TEST_F(SenderTest, EachPetItemRequestKeepsItsOwnPendingList) {
  std::string first("\x01\x00\x02\x00\x03", 5), second("\x04\x00\x05\x00\x06", 5);
  sender_->SendPetItemMove(28, first, 0);
  sender_->SendPetItemMove(28, second, 0);
  sender_->SendPetItemMove(29, second, 0);
  auto sent = Take();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], "\x97\x1C" + first);
  EXPECT_EQ(sent[2], "\x97\x1D" + second);
  ASSERT_EQ(sender_->PendingPetPut().size(), 2u);
  EXPECT_EQ(sender_->TakePendingPetPut(), first);  // the first answer belongs to the first request
  EXPECT_EQ(sender_->TakePendingPetPut(), second);
  EXPECT_EQ(sender_->TakePendingPetPut(), "");
  EXPECT_EQ(sender_->PendingPetTake().size(), 1u);
  sender_->SendPetItemMove(30, first, 0);
  sender_->SendPetItemMove(31, first, 0);
  EXPECT_EQ(sender_->PendingPetPut().size(), 0u);
  sender_->ClearPendingPetLists();
  EXPECT_TRUE(sender_->PendingPetTake().empty());
}

// ---- side effects and gates

TEST_F(SenderTest, SideEffectsOfTheBuilders) {
  hooks_.moneyLocked = true;
  sender_->SendBankOpen();
  sender_->SendBankOpen();
  ASSERT_EQ(hooks_.notices.size(), 2u);
  EXPECT_EQ(hooks_.notices[0], std::make_pair(std::string("钱装上锁，请开通手机锁"), 0));

  sender_->SendPorterCancel();
  EXPECT_EQ(hooks_.notices.back().first, "脚夫功能已取消");
  hooks_.hqEntryRefused = true;
  sender_->SendHqEntry(0x46, "");
  EXPECT_EQ(hooks_.notices.back().first, "不是总坛组织人员或开战时间无法进入");

  sender_->SendKind9C(1, "");
  sender_->SendKind9C(71, "");
  EXPECT_EQ(hooks_.effectPops, 1);

  sender_->SendKind96Short(3, 0);
  sender_->SendKind96Short(7, 0);
  sender_->SendKind96Short(11, 0);
  EXPECT_EQ(hooks_.clearedFightSlots, (std::vector<int>{3, 7}));

  sender_->SendShortcutUse(42, 0, 0);
  EXPECT_EQ(hooks_.shortcutUses, std::vector<int>{42});

  hooks_.pendingAction = 7;
  sender_->SendKind99(33, 0);
  EXPECT_EQ(hooks_.pendingAction, 0);
  EXPECT_EQ(Take().back(), "\x99\x21\x07");

  hooks_.gmParameterText = "abc";
  sender_->SendGmCommand(9, 3);
  EXPECT_EQ(hooks_.gmTarget, 9u);
  EXPECT_EQ(hooks_.gmCommand, 3);
  EXPECT_EQ(hooks_.gmText, "abc");
  sender_->SendGmCommandWord(8, 4, 500, 6);
  EXPECT_EQ(hooks_.gmValue, 500u);
  EXPECT_EQ(hooks_.gmExtra, 6);

  hooks_.gmHqScene = 9700;
  sender_->SendGmHeadquarters();
  EXPECT_EQ(hooks_.gmHqScene, 9602);
  EXPECT_EQ(hooks_.gmHqSeconds, 300);
  EXPECT_TRUE(hooks_.gmSceneTest);
  EXPECT_EQ(Take().back(), std::string("\x95\x02\x2C\x01", 4));

  hooks_.pointCount = 37;
  sender_->ShowPointsLeft();
  EXPECT_EQ(hooks_.chatLines.at(0), "系统讯息: 剩下点数:37    可玩期限：永久免费");
  EXPECT_TRUE(Take().empty());
}

TEST_F(SenderTest, PracticeClosesTheDrillWindowOrLeavesForOfflinePractice) {
  hooks_.drillPractice = 3;
  sender_->SendPracticeWugon(5, 2);
  uint32_t stamp = 0;
  auto sent = Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(Matches(sent[0], "63 05 00 02 ss cc 03 00", stamp));
  EXPECT_EQ(hooks_.drillCloses, 1);

  hooks_.drillMode = 1;
  sender_->SendPracticeWugon(0x1234, 2);
  sent = Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], "\x31\x83\x34\x12");
  EXPECT_EQ(sent[1], "\x05");
  EXPECT_TRUE(hooks_.leavingForOfflinePractice);
  EXPECT_EQ(hooks_.drillCloses, 1);
}

TEST_F(SenderTest, CatchScoreIsAMaskedGameMessage) {
  hooks_.ownId = 12345;
  sender_->SendCatchScore(0x0203);
  auto sent = Take();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 5u);
  EXPECT_EQ(sent[0].substr(0, 2), "\x98\xA3");
  uint8_t mask = static_cast<uint8_t>(sent[0][2]);
  EXPECT_NE(mask, 0);
  uint16_t masked = static_cast<uint16_t>(static_cast<uint8_t>(sent[0][3]) | static_cast<uint8_t>(sent[0][4]) << 8);
  EXPECT_EQ(masked ^ (mask * 0x0101), 0x0203);
}

// ---- map-event reports

TEST_F(SenderTest, EventAndEffectReportsCarryTheByteSumOfTheirData) {
  hooks_.ownMap = 1000;
  sender_->SendEffectReport(3, 4);
  sender_->SendEventReport(3, {1, 2}, -5, {0xFFFF});
  sender_->SendEventReport(3, {}, 0, {});
  auto sent = Take();
  ASSERT_EQ(sent.size(), 3u);
  for (const std::string& m : sent) {
    uint32_t sum = 0;
    for (size_t i = 5; i < m.size(); ++i) sum += static_cast<uint8_t>(m[i]);
    EXPECT_EQ(U32At(m, 1), sum);
    EXPECT_EQ(m.substr(5, 2), "\xE8\x03");          // the own map
    EXPECT_EQ(m.substr(11, 2), std::string("\x03\x00", 2));  // the event id
    EXPECT_EQ(static_cast<uint8_t>(m[13]), MessageCheckByte(m.substr(0, 1) + m.substr(5, 8)));
  }
  EXPECT_EQ(sent[0][0], '\x6F');
  EXPECT_EQ(sent[0].substr(14), std::string("\x04\x00", 2));
  EXPECT_EQ(sent[1][0], '\x6B');
  EXPECT_EQ(sent[1].substr(14), std::string("\x00\xFB\xFF\xFF\xFF\x02\x01\x00\x02\x00\xFF\xFF", 12));
  EXPECT_EQ(sent[2].substr(14), std::string("\x01\x00\x00\x00\x00\x00", 6));

  sender_->SendEventReport(3, std::vector<int>(256, 1), 0, {});
  sender_->SendEventReport(3, {1}, 0, {65536});
  sender_->SendEventReport(3, {-1}, 0, {});
  EXPECT_TRUE(Take().empty());
}

// ---- the GM prison log

TEST_F(SenderTest, PrisonLogAppendsOneLinePerCommandOfTheLoggedGms) {
  testkit::TempDir dir;
  dir.Write("server.ini", "1.Server one 10.0.0.1\r\n2.Server two 10.0.0.2\r\n");
  sender_->ProgramFolder = dir.Path();
  qe_PrisonLogIds = TIdList::Parse("100, 300-310");
  hooks_.ownId = 5;  // not a logged GM
  sender_->SendGmPrison(77, 1, 3);
  EXPECT_FALSE(plat::FileExists(dir.Path() / "log" / "SOV_GM_Prison.txt"));

  hooks_.ownId = 100;
  sender_->SendGmPrison(77, 1, 3);
  sender_->SendGmPrison(78, 1, 7);
  EXPECT_EQ(Take().size(), 3u);
  EXPECT_EQ(sender_->ServerListCount, 2);
  EXPECT_EQ(sender_->ServerListLines[1], "2.Server two 10.0.0.2");
  std::string log = dir.Read("log/SOV_GM_Prison.txt");
  // The log is its owner's only.
  EXPECT_EQ(std::filesystem::status(dir.Path() / "log" / "SOV_GM_Prison.txt").permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  qe_PrisonLogIds = DefaultPrisonLogIds();
  // Not connected: no server address, so no server name.
  EXPECT_EQ(log.rfind("   ID:77    被关时间:", 0), 0u) << log;
  EXPECT_NE(log.find("    天数: 3天\r\n   ID:78    被关时间:"), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("    天数: 7天\r\n")) << log;
}

TEST(SenderHooksTest, WithoutHooksTheAnswersAreThoseOfMissingObjects) {
  ASSERT_EQ(qe_SendHooks, nullptr);
  TSendHooks& none = SendHooks();
  EXPECT_EQ(none.OwnManId(), 0);
  EXPECT_FALSE(none.FightExists());
  EXPECT_EQ(none.ChatItemLinkData(), std::string(1, '\0'));
  EXPECT_FALSE(none.RebirthAttributes().has_value());
  EXPECT_EQ(PadTextTo8("ab"), "ab      ");
  EXPECT_EQ(PadTextTo8("abcdefghi"), "abcdefghi");
  EXPECT_EQ(Tqe_MsgSender::PackWord(0x12345), std::string("\x45\x23", 2));
  EXPECT_EQ(Tqe_MsgSender::PackLong(0x01020304), "\x04\x03\x02\x01");
  EXPECT_TRUE(Tqe_MsgSender::InRect(0, 0, 10, 10, 10, 0));
  EXPECT_FALSE(Tqe_MsgSender::InRect(0, 0, 10, 10, 11, 0));
}

}  // namespace

// ---- through the connection to the server's side of the wire

class SenderOnTheWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qe_NetHooks = TNetHooks{};
    savedClock_ = CurrentTimeMs;
    CurrentTimeMs = 432000;
    auto p = std::make_unique<testkit::TFakeSocket>();
    socket_ = p.get();
    comm_ = std::make_unique<Tqe_Commute>(std::move(p), std::make_unique<testkit::TFakeSocket>());
    previous_ = qe_Commute;
    qe_Commute = comm_.get();
    comm_->ConnectGame("10.0.0.1", 7000);
    comm_->PollSockets();
    ASSERT_TRUE(comm_->Connected);
    comm_->OnGameRead(peer_.Hello(0xC0FFEE42u));
    hooks_.capture = false;
  }
  void TearDown() override {
    qe_Commute = previous_;
    CurrentTimeMs = savedClock_;
  }
  // Lets the queue drain over some ticks and returns what the server decoded.
  std::vector<std::string> ServerGot() {
    for (int i = 0; i < 40; ++i) {
      CurrentTimeMs += 200;
      comm_->FlushQueue();
      comm_->SendPending();
    }
    return peer_.TakeMessages(socket_->sent);
  }

  FakeSendHooks hooks_;
  testkit::TPeerCodec peer_;
  testkit::TFakeSocket* socket_ = nullptr;
  std::unique_ptr<Tqe_Commute> comm_;
  Tqe_Commute* previous_ = nullptr;
  uint32_t savedClock_ = 0;
  Tqe_MsgSender sender_;
};

TEST_F(SenderOnTheWireTest, TheServerDecodesKindSubCodeAndCheckBytes) {
  sender_.SendLogin("Ab C", "", "V 1.0");
  sender_.SendAddressReport();
  sender_.SendChannelChat(1, "hi");
  sender_.SendKind93(3, 9612, "");
  sender_.SendKind9C(5, "sea");
  sender_.SendPickUpItem(1, 2, 3, 4, 5);
  auto got = ServerGot();
  // Byte for byte what the builders made (the chat kinds leave ahead of the others).
  auto made = hooks_.sent;
  std::sort(made.begin(), made.end());
  std::sort(got.begin(), got.end());
  ASSERT_EQ(got, made);
  auto find = [&](std::string_view head) {
    for (const std::string& m : got)
      if (m.starts_with(head)) return m;
    return std::string();
  };
  EXPECT_EQ(find("\x02\xFF"), "\x02\xFF" "10.0.0.1");
  EXPECT_EQ(find("\x02\x01"), std::string("\x02\x01\x00hi", 5));
  EXPECT_EQ(find("\x9C\x05"), "\x9C\x05sea");
  // The server of the same design verifies the check bytes with its own keys.
  std::string crafting = find("\x93\x03");
  ASSERT_EQ(crafting.size(), 9u);
  EXPECT_EQ(static_cast<uint8_t>(crafting[8]), peer_.ExpectedCheckByte(crafting.substr(0, 8)));
  std::string pickUp = find("\x0F");
  ASSERT_EQ(pickUp.size(), 11u);
  EXPECT_EQ(static_cast<uint8_t>(pickUp[10]), peer_.ExpectedCheckByte(pickUp.substr(0, 10)));
}

TEST_F(SenderOnTheWireTest, PrisonLogNamesTheServerOfTheConnectedAddress) {
  testkit::TempDir dir;
  dir.Write("SERVER.INI", "1.Server one 10.0.0.9\r\n2.Server two 10.0.0.1\r\n3.Server three 10.0.0.1\r\n");
  sender_.ProgramFolder = dir.Path();
  qe_PrisonLogIds = TIdList::Parse("329");
  hooks_.ownId = 329;
  sender_.SendGmPrison(5, 2, 3);
  qe_PrisonLogIds = DefaultPrisonLogIds();
  EXPECT_EQ(dir.Read("log/SOV_GM_Prison.txt").rfind("2.Server two   ID:5    被关时间:", 0), 0u);
}
