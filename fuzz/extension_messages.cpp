// Kind 189's base on any bodies: the first byte chooses whether the role, the men and the advanced-skill
// logic exist; then runs of (sub-code, length, bytes) give the messages.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/misc/qe_misc.h"
#include "fuzz_dispatch.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "world/qe_manmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const uint8_t present = static_cast<uint8_t>(input[0]);
  std::unique_ptr<Tqe_Role> role;
  std::unique_ptr<Tqe_ManManager> men;
  std::unique_ptr<Tmef_HighLevelSkill> skill;
  if (present & 1) role = std::make_unique<Tqe_Role>(1001, "Hero");
  if (present & 2) {
    men = std::make_unique<Tqe_ManManager>();
    men->AddMan(1001);
    men->AddMan(2002);
  }
  if (present & 4) {
    skill = std::make_unique<Tmef_HighLevelSkill>();
    skill->ChosenRestore = static_cast<int>(present >> 4) - 1;
    skill->RestoreEntries.resize(present >> 6);
  }
  qe_Role = role.get();
  qe_Mans = men.get();
  qe_HighLevelSkill = skill.get();
  size_t pos = 1;
  for (int i = 0; i < 8 && pos + 2 <= input.size(); ++i) {
    const uint8_t sub = static_cast<uint8_t>(input[pos]);
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] { HandleExtension(body); });
  }
  qe_HighLevelSkill = nullptr;
  qe_Mans = nullptr;
  qe_Role = nullptr;
  return 0;
}
