// The children's server messages on any bodies, table-driven: a selector byte picks the sub-code (61..103), two
// length bytes the body's size; the route tables are read from the first bytes first. With the first byte's
// second bit the child's panel stands open on its equipment page, so the equip answers (71, 72) move its
// pictures. The figures made then take a few frame steps on a moving clock, and everything is freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_dispatch.h"
#include "features/children/qe_childmanager.h"
#include "features/children/qe_childroute.h"
#include "features/children/qe_children.h"
#include "features/children/qe_childmenu.h"
#include "features/children/qe_kidmanager.h"
#include "map/qe_scenestate.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_widgethooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  Tqe_SceneState scene;
  scene.MapId = static_cast<uint8_t>(input[0]) % 2 ? 1000 : 1301;
  qe_SceneState = &scene;
  EnsureChildren();
  // The route files from the input's first bytes.
  const size_t split = static_cast<uint8_t>(input[1]);
  qe_ChildRoute->LoadLines(std::string_view(input).substr(2, split));
  qe_ChildRoute->LoadTours(std::string_view(input).substr(2 + std::min(split, input.size() - 2), split));
  size_t pos = 2 + split;
  WidgetHooks().childBagList = ChildBagSlots;
  if (static_cast<uint8_t>(input[0]) & 2) OpenChildPanel(3);
  for (int i = 0; i < 6 && pos + 3 <= input.size(); ++i) {
    const uint8_t sub = static_cast<uint8_t>(61 + static_cast<uint8_t>(input[pos]) % 43);
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 7) << 8;
    pos += 3;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] { HandleChildMessage(body); });
    // A record of the own child that the fuzzer cannot write whole: its first bytes pad to the full size.
    if (sub == 68 && body.size() > 1) fuzzkit::AsDispatched([&] { HandleChildMessage(body + std::string(1800, body[1])); });
  }
  for (int t = 0; t < 8; ++t) {
    CurrentTimeMs += 40000;
    qe_ChildManager->Update();
  }
  FreeChildren();
  WidgetHooks().childBagList = nullptr;
  qe_SceneState = nullptr;
  qe_Role = nullptr;
  return 0;
}
