// The card table "步步高升" (lobby game type 6) against three robots, for every account at a card table: the
// host's start (98 1B 06 t) seats the player and the robots 90001..90003 (199: 20 s a turn, 2000 a card),
// tells the chips (201) and begins a deal (200 01). The end of the shuffle (98 BD t 01) deals the player 13
// cards, the 3 of clubs among them (202); the end of the dealing picture (98 BD t 02) begins the play (200 02)
// with the player's turn (203). Every play of the player (98 BE t 01 type cards) is echoed (205) and, after
// the client's answer, the three robots pass in turn (203, 205 pass) and the turn comes back to the player.
// The player's last card (98 BE t 05) ends the deal with his win (204) over three robots holding 13 cards
// each, at one, two and four times the stake (each loses cards x 2000 x his multiplier, the winner gains
// their sum). A pass of the player (98 BE t 02, who always leads, the robots passing) hands the lead to robot
// 90001, who plays out his last card and wins the deal: the player loses his cards left x 2000, the other
// two robots 13 cards each. "Play again" in the result window (98 BF t 02) deals again. A feeling (98 C0 t
// f) is answered by robot 90001 with feeling 5 (206).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_cards {

constexpr uint32_t kCardRobot = 90001;
constexpr uint8_t kCardType = 6;
constexpr uint32_t kCardStake = 2000;

uint8_t CardByte(const std::string& m, size_t i) { return i < m.size() ? static_cast<uint8_t>(m[i]) : 0; }
Reply Card184(plat::ByteWriter w) { return {184, w.Take()}; }

// The own hand: the 3 of clubs, a straight flush 4..8 of clubs, pairs of 9s and kings, and four singles.
const std::string& CardDeal() {
  static const std::string cards{'\x07', '\x03', '\x04', '\x05', '\x06', '\x07', '\x08', '\x16', '\x23',
                                 '\x0D', '\x34', '\x0F', '\x28', '\x1E'};
  return cards;
}

void NewDeal(GameClient& c, std::vector<Reply>& out) {
  c.values["cards.own"] = 13;
  c.values["cards.robot"] = 0;
  c.values["cards.lost"] = 0;
  out.push_back(Card184(plat::ByteWriter().U8(200).U8(1)));
}

void Start(GameClient& c, uint8_t table, std::vector<Reply>& out) {
  c.values["cards.table"] = table;
  c.values["cards.robot"] = 0;
  plat::ByteWriter t;
  t.U8(199).U32(c.ownId).U32(kCardRobot).U32(kCardRobot + 1).U32(kCardRobot + 2).U32(20).U8(1).U32(kCardStake).U8(table);
  out.push_back(Card184(std::move(t)));
  plat::ByteWriter chips;
  chips.U8(201).U32(c.ownId).U32(500000);
  for (uint32_t r = 0; r < 3; ++r) chips.U32(kCardRobot + r).U32(300000 + 10000 * r);
  out.push_back(Card184(std::move(chips)));
  NewDeal(c, out);
}

// The robots pass one after another once the client has answered the previous play.
void RobotsMove(GameClient& c, std::vector<Reply>& out) {
  int64_t& robot = c.values["cards.robot"];
  if (robot <= 0) return;
  if (robot > 3) {
    robot = 0;
    out.push_back(Card184(plat::ByteWriter().U8(203).U32(c.ownId)));
    return;
  }
  const uint32_t id = kCardRobot + static_cast<uint32_t>(robot - 1);
  ++robot;
  out.push_back(Card184(plat::ByteWriter().U8(203).U32(id)));
  out.push_back(Card184(plat::ByteWriter().U8(205).U32(id).U8(7).U8(0).U8(0).U8(0)));
}

// A deal's end: the winner gains what the losers lose (cards left x the stake x their multiplier).
struct TCardLoser {
  uint32_t id;
  uint8_t cards, multiplier;
};
void Result(GameClient& c, uint32_t winner, const std::vector<TCardLoser>& losers, std::vector<Reply>& out) {
  c.values["cards.robot"] = 0;
  c.values["cards.lost"] = 0;
  uint32_t gain = 0;
  for (const TCardLoser& l : losers) gain += l.cards * kCardStake * l.multiplier;
  plat::ByteWriter w;
  w.U8(204).U32(winner).U32(gain);
  for (const TCardLoser& l : losers) w.U32(l.id).U8(l.cards).U8(l.multiplier).U32(l.cards * kCardStake * l.multiplier);
  out.push_back(Card184(std::move(w)));
}

// The player's pass let the first robot lead: he plays out his last card (the king of spades), and once the
// client has answered it, wins the deal.
void RobotWins(GameClient& c, std::vector<Reply>& out) {
  int64_t& stage = c.values["cards.lost"];
  if (stage == 1) {
    stage = 2;
    out.push_back(Card184(plat::ByteWriter().U8(203).U32(kCardRobot)));
    out.push_back(Card184(plat::ByteWriter().U8(205).U32(kCardRobot).U8(1).U8(0).U8(11).U8(4).U8(52)));
    return;
  }
  const auto own = static_cast<uint8_t>(c.values["cards.own"]);
  Result(c, kCardRobot, {{c.ownId, own, 1}, {kCardRobot + 1, 13, 2}, {kCardRobot + 2, 13, 1}}, out);
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (CardByte(m, 0) != 0x98) return;
  const uint8_t sub = CardByte(m, 1);
  if (sub == 0x1B) {
    if (CardByte(m, 2) == kCardType) Start(c, CardByte(m, 3), out);
    return;
  }
  if (c.values.count("cards.table") == 0 || CardByte(m, 2) != c.values["cards.table"]) return;
  const uint8_t what = CardByte(m, 3);
  if (sub == 0xBD && what == 1) {
    out.push_back(Card184(plat::ByteWriter().U8(202).Bytes(CardDeal())));
  } else if (sub == 0xBD && what == 2) {
    out.push_back(Card184(plat::ByteWriter().U8(200).U8(2)));
    out.push_back(Card184(plat::ByteWriter().U8(203).U32(c.ownId)));
  } else if (sub == 0xBE && what == 1 && m.size() >= 6) {
    // The echo: the key is the last card's (good enough for the robots, who only pass).
    const uint8_t type = CardByte(m, 4), key = CardByte(m, m.size() - 1);
    const uint8_t rank = static_cast<uint8_t>(key == 0 ? 0 : (key - 1) % 13 + 1);
    plat::ByteWriter w;
    w.U8(205).U32(c.ownId).U8(type).U8(0).U8(static_cast<uint8_t>((rank + 10) % 13 + 1))
        .U8(static_cast<uint8_t>(key == 0 ? 0 : (key - 1) / 13 + 1));
    w.Bytes(m.substr(5, 5));
    out.push_back(Card184(std::move(w)));
    c.values["cards.robot"] = 1;
    c.values["cards.own"] = std::max<int64_t>(0, c.values["cards.own"] - static_cast<int64_t>(std::min<size_t>(m.size() - 5, 5)));
  } else if (sub == 0xBE && what == 2) {
    out.push_back(Card184(plat::ByteWriter().U8(205).U32(c.ownId).U8(7).U8(0).U8(0).U8(0)));
    c.values["cards.lost"] = 1;
  } else if (sub == 0xBE && what == 4) {
    if (c.values["cards.lost"] != 0) RobotWins(c, out);
    else RobotsMove(c, out);
  } else if (sub == 0xBE && what == 5) {
    Result(c, c.ownId, {{kCardRobot, 13, 1}, {kCardRobot + 1, 13, 2}, {kCardRobot + 2, 13, 4}}, out);
  } else if (sub == 0xBF && what == 2) {
    NewDeal(c, out);
  } else if (sub == 0xC0) {
    out.push_back(Card184(plat::ByteWriter().U8(206).U32(kCardRobot).U8(5)));
  }
}

const TScenarioRegistration kCards({"cards", nullptr, Answer, nullptr});

}  // namespace scenario_cards
}  // namespace testserver
