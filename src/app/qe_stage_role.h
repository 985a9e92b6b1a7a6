// Shared pieces of the own character's server-message units (qe_stage_role.cpp, qe_stage_role_state.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "core/qe_msgbody.h"

class Tqe_Man;

// The 5-byte item entry of the bag messages: code, amount, variant byte.
struct TItemEntry5 {
  uint16_t Code = 0;
  uint16_t Amount = 0;
  uint8_t Variant = 0;
};

namespace rolemsg {
void Notice(const std::string& text, int colour);
// A line in the warning log: "kind <kind>: <what>".
void Warn(const char* kind, const char* what);
uint8_t ItemKind(uint16_t code);
std::string ItemName(uint16_t code);
Tqe_Man* ManOfId(int32_t id);
// The name of the man in view with the id (empty when he is not in view).
std::string ManName(int32_t id);
// Reads a whole entry (a body ending inside it raises the range error).
TItemEntry5 ReadEntry5(TMsgBody& in);
bool IsOwnId(int32_t id);
}  // namespace rolemsg

// The registration of these handlers by kind (called from RegisterGameHandlers).
void RegisterStageRoleHandlers();
