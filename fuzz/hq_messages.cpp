// The headquarters on any bytes: the first two bytes split the input into the part index, the definition
// file and the rest; the rest is read as the layout of the war map 9606 and then as up to six messages of
// kind 180 (a selector byte picks the sub-code 5..10, a length byte the body's size), and last as the saved-
// layout file. The editing layout is then filled from the slot and an undo made, and everything is freed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/housing/hq_kdraw.h"
#include "features/housing/hq_scene.h"
#include "fuzz_dispatch.h"
#include "map/Dorn_KBuilding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t a = static_cast<uint8_t>(input[0]) * 4u, b = static_cast<uint8_t>(input[1]) * 8u;
  std::string_view rest = std::string_view(input).substr(2);
  const std::string_view index = rest.substr(0, a);
  rest.remove_prefix(index.size());
  const std::string_view defs = rest.substr(0, b);
  rest.remove_prefix(defs.size());
  TDorn_HqDecor& d = HqDecor();
  d.CurrentMap = [] { return 9606; };
  d.LoadCatalogueBytes(index, defs);
  d.MapNo = 9606;
  d.SetExtentsFromScene(7800, 4000);
  d.ApplyLayoutMessage(rest.substr(0, 600));
  for (int i = 0; i < 6 && rest.size() >= 2; ++i) {
    const char sub = static_cast<char>(5 + static_cast<uint8_t>(rest[0]) % 6);
    const size_t n = std::min<size_t>(static_cast<uint8_t>(rest[1]), rest.size() - 2);
    const std::string body = std::string(1, sub) + std::string(rest.substr(2, n));
    fuzzkit::AsDispatched([&] { HandleHqMessage(body); });
    rest.remove_prefix(2 + n);
  }
  // One saved-layout file for the run: a parse replaces all of it.
  static THqSavedLayouts saved;
  saved.Parse(rest);
  (void)saved.Name(static_cast<size_t>(size % 9), static_cast<size_t>(size % 10));
  d.CopySlotToCurrent();
  d.BackupLayout();
  d.SelectObjectKind(98);
  d.PlaceSelectedAt(100, 110);
  d.UndoLayout();
  FreeHeadquarters();
  qe_HqLayout.Clear();
  return 0;
}
