// The prize list of the points exchange window and the catalogue of the mall window: two lists that the
// server owns and sends once per role on demand. TRole_SyncInfo builds the two requests, parses the two
// answers into the global lists and remembers that each list has arrived.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One prize of the points exchange: an item and its cost in points.
struct PrizeEntry {
  uint16_t Code = 0;
  uint16_t Cost = 0;
};

// One goods entry of the mall: an item and its price in game points.
struct MallGoods {
  uint16_t Code = 0;
  uint16_t Price = 0;
};

// A series within a tab group of the mall.
struct TBix_Series {
  static constexpr size_t kNameBytes = 30;
  std::string Name;
  std::vector<MallGoods> Goods;
};

// A tab group of the mall.
struct TBix_Bracket {
  static constexpr size_t kNameBytes = 30;
  std::string Name;
  std::vector<TBix_Series> Series;
};

// A bulletin of the mall window; the mall window fills and reads the list, this unit only holds it.
struct TBix_Bulletin {
  static constexpr size_t kTitleBytes = 60, kLineBytes = 38;
  std::string Title;
  std::vector<std::string> Lines;
};

extern std::vector<PrizeEntry> ExchangePrizes;
extern std::vector<TBix_Bracket> MallBrackets;
extern std::vector<TBix_Bulletin> MallBulletins;

class TRole_SyncInfo {
 public:
  static constexpr uint8_t kRequestKind = 193;

  // Clears both received marks.
  void Reset();
  // The requests (kind 193, then 6 and 1 for the prize list, 6 and 2 for the catalogue), built with the
  // shared message writer.
  void BuildPrizeListRequest(std::string& out);
  void BuildMallRequest(std::string& out);
  // Parse an answer body (after the kind, sub-code and list byte). An empty body changes nothing. Counts are
  // clamped to what the rest of the body can hold; a body that ends early leaves the remaining values 0
  // and names empty. Marks the list received.
  void ParsePrizeList(std::string_view body);
  void ParseMallCatalogue(std::string_view body);

  bool PrizeListReceived = false;
  bool CatalogueReceived = false;
};
