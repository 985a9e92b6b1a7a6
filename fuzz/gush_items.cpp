// The springing items' start message on any body, then the items' flight and removal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_dispatch.h"
#include "platform/clock.h"
#include "stage/Bix_GushItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBix_GushItemMrg m;
  const std::string body(reinterpret_cast<const char*>(data), size);
  fuzzkit::AsDispatched([&] {
    m.Launch(body);
    m.Launch(body);
  });
  CurrentTimeMs += 300;
  for (const auto& i : m.Items) (void)(i->X() + i->Y() + i->Lift());
  if (!m.Items.empty()) m.RemoveItem(m.Items[0]->Code, m.Items[0]->Value, m.Items[0]->ToX, m.Items[0]->ToY, 0);
  m.Age();
  return 0;
}
