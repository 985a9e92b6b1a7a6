// The transport line files and the cart messages on any bytes: the first byte chooses whether the own man
// rides cart 101 and whether the manager starts full (100 vehicles); two length bytes cut each line file
// from the input, then the rest is read as messages (a sub-code selector, a length byte, the body). The
// vehicles then move a few frames on a moving clock and draw into the list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "features/transport/qe_cartmanager.h"
#include "fuzz_dispatch.h"
#include "map/qe_scenestate.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  const uint8_t mode = static_cast<uint8_t>(input[0]);
  if (mode & 1) role->vehicleCode = 101;
  TVor_CartManager manager(false);
  qe_CartManager = &manager;
  size_t pos = 1;
  for (int file = 0; file < 3 && pos + 2 <= input.size(); ++file) {
    const size_t n = static_cast<uint8_t>(input[pos]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 1]) & 15) << 8;
    pos += 2;
    const std::string_view bytes = std::string_view(input).substr(pos, n);
    pos += bytes.size();
    if (file == 0) manager.Lines.LoadStations(bytes);
    else if (file == 1) manager.Lines.LoadRoutes(bytes);
    else manager.Lines.LoadPaths(bytes);
  }
  if (mode & 2)
    for (int i = 0; i < 100; ++i)
      manager.HandleCartMessage(std::string(1, '\x06') + plat::ByteWriter().U16(static_cast<uint16_t>(200 + i)).U8(2).Take());
  while (pos + 2 <= input.size()) {
    const uint8_t sub = static_cast<uint8_t>(input[pos]) % 12;
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] { manager.HandleCartMessage(body); });
  }
  for (int t = 0; t < 6; ++t) {
    CurrentTimeMs += 700;
    manager.UpdateCarts();
    for (int i = 0; i < manager.Mark; ++i)
      if (TVor_Cart* c = manager.GetCart(i)) (void)c->InfoLines();
  }
  manager.ClearCarts();
  qe_CartManager = nullptr;
  qe_Role = nullptr;
  return 0;
}
