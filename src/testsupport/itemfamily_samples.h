// The sample items of the item families that the demo character carries: a repair box with two worn
// pieces, the face-change item, a firecracker, the list-11 item, the beggar-sect item, an own-request item,
// the rate-limited item, two manuals, a high-level manual, a sect transcript and a world-experience pill.
// The sample data writes their records and icons; the test server puts them into the demo account's bag
// after its entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/qe_itemdb.h"

namespace testkit {

struct TFamilySampleItem {
  uint16_t code;
  uint8_t kind;
  const char* name;
  int32_t attr3;      // the repair kind of equipment
  uint8_t variant;    // the variant the demo bag holds (durability, uses left)
  uint16_t amount;
  uint16_t icon;
  uint16_t colour;
};
const std::vector<TFamilySampleItem>& FamilySampleItems();
std::vector<ItemRecord> FamilySampleItemRecords();
// The body of the bag-items-added message (kind 36) that gives the demo bag these items.
std::string FamilySampleBagBody();

}  // namespace testkit
