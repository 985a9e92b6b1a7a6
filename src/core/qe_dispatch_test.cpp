#include "core/qe_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qe_session.h"

namespace {

std::vector<std::string> gTaken;

bool TakeSubcodeSeven(const std::string& body) {
  if (body.empty() || body[0] != 7) return false;
  gTaken.push_back("link " + std::to_string(body[0]));
  return true;
}

// A base handler set after the links (a later feature's registration) keeps them in front of it; set again,
// it replaces only the base.
TEST(DispatchTest, BaseHandlerSetAfterALinkKeepsTheLink) {
  constexpr uint8_t kKind = 181;
  const TDispatchHandler saved = DispatchTable()[kKind].Handler;
  DispatchTable()[kKind].Handler = nullptr;
  gTaken.clear();
  ChainSubcodeHandler(kKind, "dispatch-test-link", TakeSubcodeSeven);
  for (const char* name : {"first", "second"}) {
    RegisterBaseMessageHandler(kKind, [name](Tqe_Session&, uint8_t, const std::string& body) {
      gTaken.push_back(std::string(name) + " " + std::to_string(body[0]));
    });
  }
  Tqe_Session session;
  DispatchMessage(session, kKind, std::string(1, '\x07'));
  DispatchMessage(session, kKind, std::string(1, '\x09'));
  EXPECT_EQ(gTaken, (std::vector<std::string>{"link 7", "second 9"}));
  DispatchTable()[kKind].Handler = saved;
}

}  // namespace
