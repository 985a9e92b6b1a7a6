// Kind 184's base on any bodies: the first byte chooses whether the role, the men, the command bar and the
// advanced-skill logic exist (and whether the man 2002 rides a cart the cart manager knows); then runs of (selector, length, bytes) give the sub-codes (table games
// excluded: they belong to the games' links) and their bodies.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/misc/qe_misc.h"
#include "features/transport/qe_cartmanager.h"
#include "fuzz_dispatch.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "world/qe_manmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const uint8_t present = static_cast<uint8_t>(input[0]);
  std::unique_ptr<Tqe_Role> role;
  std::unique_ptr<Tqe_ManManager> men;
  Tqe_CommandBarState bar;
  if (present & 1) role = std::make_unique<Tqe_Role>(1001, "Hero");
  if (present & 2) {
    men = std::make_unique<Tqe_ManManager>();
    men->AddMan(1001);
    men->AddMan(2002);
  }
  qe_Role = role.get();
  qe_Mans = men.get();
  qe_CommandBarState = (present & 4) ? &bar : nullptr;
  std::unique_ptr<TVor_CartManager> carts;
  if ((present & 8) && men) {
    carts = std::make_unique<TVor_CartManager>(false);
    carts->SetUp(*carts->GetCart(carts->GetOrCreate(5)), 5);
    men->GetMan(men->IndexOfId(2002))->CartId = 5;
  }
  qe_CartManager = carts.get();
  size_t pos = 1;
  for (int i = 0; i < 8 && pos + 2 <= input.size(); ++i) {
    uint8_t sub = static_cast<uint8_t>(input[pos]);
    if (IsTableGameSubcode(sub)) sub = 150;
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] { HandleMiscFeature(body); });
  }
  qe_CommandBarState = nullptr;
  qe_CartManager = nullptr;
  qe_Mans = nullptr;
  qe_Role = nullptr;
  return 0;
}
