// The children messages' records as the server writes them, for the tests and the test server.
#pragma once

#include <cstdint>
#include <string>

namespace testkit {

// The own child's 1777-byte record (kind 191 sub-code 68): child id (owner + 30,000,000), style, look,
// place and name; no equipment, an empty bag.
std::string OwnChildRecord(uint32_t ownerId, uint8_t style, uint8_t look, uint16_t x, uint16_t y, uint16_t map,
                           const std::string& name);

}  // namespace testkit
