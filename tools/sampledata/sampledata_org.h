// The organisation windows' sample pictures: body colours the end-to-end tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

constexpr uint16_t kOrgInviteColour = 0x3A6B;  // "org017": the invitation
constexpr uint16_t kOrgRankColour = 0x4A4B;    // "org004": the rank view
constexpr uint16_t kSectStatusColour = 0x3B2A;  // "teach01": the sect status window

}  // namespace sampledata
