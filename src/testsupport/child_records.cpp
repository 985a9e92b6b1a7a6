#include "testsupport/child_records.h"

#include "platform/bytes.h"

namespace testkit {

std::string OwnChildRecord(uint32_t ownerId, uint8_t style, uint8_t look, uint16_t x, uint16_t y, uint16_t map,
                           const std::string& name) {
  std::string r(1777, '\0');
  const auto put = [&](size_t at, const std::string& bytes) { r.replace(at, bytes.size(), bytes); };
  put(11, plat::ByteWriter().U32(ownerId + 30000000u).Take());
  put(28, plat::ByteWriter().U8(style).U8(look).Take());
  put(38, plat::ByteWriter().U16(x).U16(y).U16(map).Take());
  put(44, plat::ByteWriter().ShortString(name, 16).Take());
  return r;
}

}  // namespace testkit
