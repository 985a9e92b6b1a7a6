// The buying stall's catalogue built from a full item table of 30,000 records (the items the stall may buy,
// up to 2,500 lines, with the twelve wanted records marked), against a plain scan of the same records that
// only reads each one's code and restriction (BM_ItemTablePlainScan). Goal: the catalogue within 3x the scan.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "features/housing/home_stall.h"
#include "foundation/qe_itemdb.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"

namespace bench_housing_catalogue {

struct CatalogueItems {
  testkit::UiFakePictures pictures;
  CatalogueItems() {
    SetUiPictures(&pictures);
    for (size_t i = 1; i < kItemSlots; ++i) {
      ItemRecord& r = ItemTable[i];
      r = ItemRecord{};
      r.Code = static_cast<uint16_t>(10000 + i);
      r.Restriction = static_cast<uint8_t>(1 + i % 3);
      r.FullDurability = static_cast<uint8_t>(i % 200);
      r.Price = static_cast<int32_t>(i * 3);
      r.Name = "item" + std::to_string(i) + (i % 4 == 0 ? "(fine)" : "");
    }
    ItemCount = static_cast<uint16_t>(kItemSlots - 1);
  }
  ~CatalogueItems() {
    for (ItemRecord& r : ItemTable) r = ItemRecord{};
    ItemCount = 0;
    SetUiPictures(nullptr);
  }
};

void BM_BuyingStallCatalogue30000(benchmark::State& state) {
  CatalogueItems items;
  auto form = std::make_unique<Tmef_RegraterForm>();
  for (int i = 0; i < kStallWanted; ++i) {
    form->Wanted[static_cast<size_t>(i)].ItemCode = static_cast<int16_t>(11001 + 7 * i);
    form->Wanted[static_cast<size_t>(i)].Quantity = 5;
  }
  form->WantedCount = kStallWanted;
  for (auto _ : state) {
    form->BuildCatalogue();
    benchmark::DoNotOptimize(form->CatalogueCount);
  }
  state.counters["lines"] = form->CatalogueCount;
}
BENCHMARK(BM_BuyingStallCatalogue30000)->Unit(benchmark::kMicrosecond);

void BM_ItemTablePlainScan(benchmark::State& state) {
  CatalogueItems items;
  for (auto _ : state) {
    int n = 0;
    for (uint16_t i = 1; i <= ItemCount; ++i) n += ItemTable[i].Code > 11000 && ItemTable[i].Restriction <= 2;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ItemTablePlainScan)->Unit(benchmark::kMicrosecond);

}  // namespace bench_housing_catalogue
