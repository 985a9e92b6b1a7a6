#include "testsupport/sender_fakes.h"

#include <cstdio>

namespace testkit {

FakeSendHooks::FakeSendHooks() : previous_(qe_SendHooks) { qe_SendHooks = this; }

FakeSendHooks::~FakeSendHooks() { qe_SendHooks = previous_; }

std::string FakeSendHooks::Hex(const std::string& message) {
  std::string hex;
  for (unsigned char ch : message) {
    char b[4];
    std::snprintf(b, sizeof b, "%02X ", ch);
    hex += b;
  }
  return hex;
}

std::string FakeSendHooks::SentHex() const {
  std::string out;
  for (const auto& m : sent) out += Hex(m) + "| ";
  return out;
}

}  // namespace testkit
