// Ini text from disk: parsing and reading never fail on any input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  plat::IniFile ini("fuzz.ini", text);
  static const char* const kNames[] = {"Main", "S", "a", ""};
  for (const char* sec : kNames) {
    for (const std::string& key : ini.ReadSection(sec)) {
      (void)ini.ReadString(sec, key);
      (void)ini.ReadInteger(sec, key, 7);
    }
    (void)ini.ReadInteger(sec, "x", 0);
  }
  (void)ini.Text();
  return 0;
}
