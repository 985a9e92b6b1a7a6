// The home decoration on any bytes: the first two bytes split the input into the part index, the definition
// file and the rest; the rest is read as a layout of the house map 23001 and then as up to six messages of
// kind 187 (a selector byte picks the sub-code 1..4, a length byte the body's size). The placed objects are
// then reloaded into the layers and the walking grid rebuilt, and everything is freed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/housing/sov_homescene.h"
#include "features/housing/sov_kdraw.h"
#include "fuzz_dispatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t a = static_cast<uint8_t>(input[0]) * 4u, b = static_cast<uint8_t>(input[1]) * 8u;
  std::string_view rest = std::string_view(input).substr(2);
  const std::string_view index = rest.substr(0, a);
  rest.remove_prefix(index.size());
  const std::string_view defs = rest.substr(0, b);
  rest.remove_prefix(defs.size());
  TSOV_KDraw& d = HomeDecor();
  d.Catalogue.LoadIndex(index, true);
  d.Catalogue.LoadDefinitions(defs);
  d.MapNo = 23001;
  d.SetExtents(960, 640);
  d.FloorLeft = 17, d.FloorTop = 18, d.FloorRight = 23, d.FloorBottom = 25;
  d.ApplyLayoutMessage(23001, rest.substr(0, 360));
  for (int i = 0; i < 6 && rest.size() >= 2; ++i) {
    const char sub = static_cast<char>(1 + static_cast<uint8_t>(rest[0]) % 4);
    const size_t n = std::min<size_t>(static_cast<uint8_t>(rest[1]), rest.size() - 2);
    const std::string body = std::string(1, sub) + std::string(rest.substr(2, n));
    fuzzkit::AsDispatched([&] { HandleDecorationMessage(body); });
    rest.remove_prefix(2 + n);
  }
  d.ReloadFromSlot();
  d.SelectObjectKind(13);
  d.PlaceSelectedAt(20, 22);
  d.UndoLayout();
  FreeHomeDecoration();
  return 0;
}
