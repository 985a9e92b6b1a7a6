// The typed target id of the game masters' watch: any text is parsed or refused, never more.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fight/RV_Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t id = 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ParseFightTargetId(text, id) && id < 0) __builtin_trap();
  return 0;
}
