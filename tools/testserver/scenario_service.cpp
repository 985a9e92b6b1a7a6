// The service windows for the accounts starting "service":
//   - On entry the daily-login report (93/4 family 1) names day 3 of the series, today, not claimed, so the
//     client opens the login calendar; the card album (54200) comes into the bag.
//   - A claim (C1 04 02) is granted: 93/4 family 2 result 0, then the report again with the claimed flag.
//   - An exchange request (96 0F <id>) is taken without an answer; the server's own messages would follow.
//   - The mall: the catalogue request (C1 06 02) is answered with the catalogue (93/9 family 2: two brackets
//     of ten sample goods each, a page each), the mall's activity request ("1w") with the game points (50/111: 5,000 at first),
//     and the first "1w" before any catalogue went out (the money button's mall) with the catalogue as well,
//     and a purchase (9F 33 pairs) takes the goods' prices off the points and names the points left.
#include <cmath>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "testserver.h"

namespace testserver {
namespace scenario_service {

constexpr uint16_t kStreakDay = 3;
constexpr uint16_t kCardAlbum = 54200;  // the sample card album

bool ServiceAccount(const GameClient& c) { return c.account.rfind("service", 0) == 0; }

std::string DailyReport(uint16_t word) {
  const auto today = static_cast<uint16_t>(std::floor(plat::OleNow()));
  return plat::ByteWriter().U8(4).U8(1).U16(word).U16(today).Take();
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!ServiceAccount(c)) return;
  out.push_back({93, DailyReport(kStreakDay)});
  // The card album into the bag (kind 36: nine bytes not read, then code, amount, variant), new: its variant is
  // the record's full durability (100), so its tooltip says 状况：极佳.
  out.push_back({36, std::string(9, '\0') + plat::ByteWriter().U16(kCardAlbum).U16(0).U8(100).Take()});
}

struct TGoods {
  uint16_t code, price;
};
struct TCatalogueSeries {
  const char* name;
  std::vector<TGoods> goods;
};
struct TCatalogueBracket {
  const char* name;
  std::vector<TCatalogueSeries> series;
};
const std::vector<TCatalogueBracket>& Catalogue() {
  static const std::vector<TCatalogueBracket> kCatalogue = {
      // Ten goods a series, a page of the mall's ten slots each: a slot left empty would still show its buy
      // button.
      {"药品", {{"疗伤", {{22002, 10}, {22003, 15}, {22101, 8}, {22102, 40}, {22103, 12}, {22104, 18}, {22105, 9},
                         {22106, 60}, {22107, 20}, {22108, 90}}}}},
      {"兵器", {{"刀剑", {{11001, 100}, {11101, 150}, {11102, 220}, {11103, 400}, {11104, 180}, {11105, 260},
                         {11106, 240}, {11107, 120}, {11108, 300}, {11109, 80}}}}},
  };
  return kCatalogue;
}

std::string CatalogueBody() {
  plat::ByteWriter w;
  w.U8(9).U8(2);  // sub-code 9, family 2
  w.U8(static_cast<uint8_t>(Catalogue().size()));
  auto text = [&](const std::string& t) {
    w.U16(static_cast<uint16_t>(t.size()));
    for (char c : t) w.U8(static_cast<uint8_t>(c));
  };
  for (const auto& b : Catalogue()) {
    text(b.name);
    w.U16(static_cast<uint16_t>(b.series.size()));
    for (const auto& s : b.series) {
      text(s.name);
      w.U16(static_cast<uint16_t>(s.goods.size()));
      for (const auto& g : s.goods) w.U16(g.code).U16(g.price);
    }
  }
  return w.Take();
}

uint16_t PriceOf(uint16_t code) {
  for (const auto& b : Catalogue())
    for (const auto& s : b.series)
      for (const auto& g : s.goods)
        if (g.code == code) return g.price;
  return 0;
}

std::string PointsReport(int64_t points) { return plat::ByteWriter().U8(111).U32(static_cast<uint32_t>(points)).Take(); }

void AnswerMall(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  int64_t& points = c.values["service.points"];
  if (!c.values["service.pointsSet"]) {
    c.values["service.pointsSet"] = 1;
    points = 5000;
  }
  if (m == std::string("\xC1\x06\x02", 3)) {
    out.push_back({93, CatalogueBody()});
  } else if (m == "1w") {
    out.push_back({50, PointsReport(points)});
    // A mall opened before its catalogue came (the money button 商城) is sent the catalogue once.
    if (!c.values[kMallCatalogueSentValue]) out.push_back({93, CatalogueBody()});
  } else if (m.size() >= 2 && m.compare(0, 2, "\x9F\x33") == 0) {
    plat::ByteReader in(std::string_view(m).substr(2));
    int64_t cost = 0;
    while (in.Remaining() >= 4) {
      const uint16_t code = in.U16();
      cost += int64_t{PriceOf(code)} * in.U16();
    }
    if (cost > points) return;
    points -= cost;
    out.push_back({50, PointsReport(points)});
  }
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!ServiceAccount(c)) return;
  AnswerMall(c, m, out);
  if (m != std::string("\xC1\x04\x02", 3) || c.values["service.claimed"]) return;
  c.values["service.claimed"] = 1;
  out.push_back({93, plat::ByteWriter().U8(4).U8(2).U8(0).Take()});
  out.push_back({93, DailyReport(0x0100 | kStreakDay)});
}

const TScenarioRegistration kService({"service", Enter, Answer, nullptr});

}  // namespace scenario_service
}  // namespace testserver
