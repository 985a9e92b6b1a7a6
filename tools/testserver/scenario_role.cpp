// The own character's entry: the kind-30 answer carries the sample character's enter state (items of every
// bag list, two warning letters, a sword in the weapon slot), as the new character when the player made one.
#include "testserver.h"
#include "testsupport/role_state.h"

namespace testserver {
namespace scenario_role {

struct RoleEntry {
  RoleEntry() {
    EnterWorldBody = [](uint32_t ownId, const testkit::TNewCharacter* created) {
      return created ? testkit::RoleSampleEnterWorldBody(ownId, *created) : testkit::RoleSampleEnterWorldBody(ownId);
    };
  }
} roleEntry;

}  // namespace scenario_role
}  // namespace testserver
