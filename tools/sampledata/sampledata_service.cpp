// Sample data of the service windows: a seven-day login reward table and the item exchange recipes (three
// on the first tab, one on the second) made of the sample town's items.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CommonOperator.h"
#include "platform/bytes.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace {

struct TRecipe {
  uint16_t id;
  uint8_t tab;
  uint8_t conditionKind;
  uint32_t conditionValue;
  uint16_t product;
  uint8_t productCount;
  std::vector<std::pair<uint16_t, uint8_t>> materials;
  uint32_t money;
};

std::string ExchangeFile(const std::vector<TRecipe>& recipes) {
  plat::ByteWriter w;
  w.U16(0).U16(static_cast<uint16_t>(recipes.size()));
  for (const TRecipe& r : recipes) {
    w.U16(r.id).U8(r.tab);
    for (int k = 0; k < 5; ++k) w.U8(k == 0 ? r.conditionKind : 0).U32(k == 0 ? r.conditionValue : 0);
    w.U16(r.product).U8(r.productCount);
    for (size_t k = 0; k < 4; ++k) {
      const auto m = k < r.materials.size() ? r.materials[k] : std::pair<uint16_t, uint8_t>{0, 0};
      w.U16(m.first).U8(m.second);
    }
    w.U32(r.money);
  }
  return w.Take();
}

void AddServiceContent(SampleFolder& f) {
  std::vector<DayLoginItemRecord> days;
  const uint16_t rewards[7][2] = {{22002, 5}, {22003, 3}, {22002, 10}, {13015, 1}, {22003, 6}, {22002, 20}, {11001, 1}};
  for (int d = 0; d < 7; ++d) {
    DayLoginItemRecord r;
    r.Key = d + 1;
    r.Rewards[0] = {rewards[d][0], rewards[d][1]};
    if (d == 6) r.Rewards[1] = {22003, 10};
    days.push_back(r);
  }
  f.shareFiles["dat/DayLoginItem.dat"] = testkit::DayLoginFileBytes(days);
  f.shareFiles["dat/Exchange.dat"] = ExchangeFile({
      {101, 1, 0, 0, 22003, 1, {{22002, 2}}, 100},
      {102, 1, 0, 0, 22002, 2, {{22003, 1}}, 0},
      {103, 1, 3, 10, 11001, 1, {{22002, 3}, {22003, 3}}, 500},
      {201, 2, 0, 0, 13015, 1, {{11001, 1}}, 200},
  });
}

const TSampleRegistration kService("service", AddServiceContent);

}  // namespace
}  // namespace sampledata
