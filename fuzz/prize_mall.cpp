// Prize list and mall catalogue bodies: the input is parsed as both; counts are held to the body.
#include <cstdint>
#include <string_view>

#include "net/qe_prize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  TRole_SyncInfo sync;
  ExchangePrizes.clear();
  MallBrackets.clear();
  sync.ParsePrizeList(body);
  sync.ParseMallCatalogue(body);
  if (ExchangePrizes.size() > size / 4) __builtin_trap();
  for (const auto& b : MallBrackets)
    if (b.Series.size() > size / 4) __builtin_trap();
  return 0;
}
