// The card table "步步高升" (lobby game type 6) against three robots, for every account at a card table: the
// host's start (98 1B 06 t) seats the player and the robots 90001..90003 (199), tells the chips (201) and
// begins a deal (200 01). The end of the shuffle (98 BD t 01) deals the player 13 cards, the 3 of clubs among
// them (202); the end of the dealing picture (98 BD t 02) begins the play (200 02) with the player's turn
// (203). Every play of the player (98 BE t 01 type cards) is echoed (205) and, after the client's answer,
// the three robots pass in turn (203, 205 pass) and the turn comes back to the player; a pass (98 BE t 02)
// is echoed the same way. The player's last card (98 BE t 05) ends the deal with his win (204) over three
// robots holding 13 cards each; "play again" in the result window (98 BF t 02) deals again. A feeling
// (98 C0 t f) is answered by robot 90001 with feeling 5 (206).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_cards {

constexpr uint32_t kCardRobot = 90001;
constexpr uint8_t kCardType = 6;

uint8_t CardByte(const std::string& m, size_t i) { return i < m.size() ? static_cast<uint8_t>(m[i]) : 0; }
Reply Card184(plat::ByteWriter w) { return {184, w.Take()}; }

// The own hand: the 3 of clubs, a straight flush 4..8 of clubs, pairs of 9s and kings, and four singles.
const std::string& CardDeal() {
  static const std::string cards{'\x07', '\x03', '\x04', '\x05', '\x06', '\x07', '\x08', '\x16', '\x23',
                                 '\x0D', '\x34', '\x0F', '\x28', '\x1E'};
  return cards;
}

void NewDeal(std::vector<Reply>& out) { out.push_back(Card184(plat::ByteWriter().U8(200).U8(1))); }

void Start(GameClient& c, uint8_t table, std::vector<Reply>& out) {
  c.values["cards.table"] = table;
  c.values["cards.robot"] = 0;
  plat::ByteWriter t;
  t.U8(199).U32(c.ownId).U32(kCardRobot).U32(kCardRobot + 1).U32(kCardRobot + 2).U32(20).U8(1).U32(2000).U8(table);
  out.push_back(Card184(std::move(t)));
  plat::ByteWriter chips;
  chips.U8(201).U32(c.ownId).U32(500000);
  for (uint32_t r = 0; r < 3; ++r) chips.U32(kCardRobot + r).U32(300000 + 10000 * r);
  out.push_back(Card184(std::move(chips)));
  NewDeal(out);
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

void Result(GameClient& c, std::vector<Reply>& out) {
  c.values["cards.robot"] = 0;
  plat::ByteWriter w;
  w.U8(204).U32(c.ownId).U32(78000);
  for (uint32_t r = 0; r < 3; ++r) w.U32(kCardRobot + r).U8(13).U8(static_cast<uint8_t>(1u << r)).U32(26000);
  out.push_back(Card184(std::move(w)));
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
  } else if (sub == 0xBE && what == 2) {
    out.push_back(Card184(plat::ByteWriter().U8(205).U32(c.ownId).U8(7).U8(0).U8(0).U8(0)));
    c.values["cards.robot"] = 1;
  } else if (sub == 0xBE && what == 4) {
    RobotsMove(c, out);
  } else if (sub == 0xBE && what == 5) {
    Result(c, out);
  } else if (sub == 0xBF && what == 2) {
    NewDeal(out);
  } else if (sub == 0xC0) {
    out.push_back(Card184(plat::ByteWriter().U8(206).U32(kCardRobot).U8(5)));
  }
}

const TScenarioRegistration kCards({"cards", nullptr, Answer, nullptr});

}  // namespace scenario_cards
}  // namespace testserver
