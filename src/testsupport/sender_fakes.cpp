#include "testsupport/sender_fakes.h"

namespace testkit {

FakeSendHooks::FakeSendHooks() : previous_(qe_SendHooks) { qe_SendHooks = this; }

FakeSendHooks::~FakeSendHooks() { qe_SendHooks = previous_; }

}  // namespace testkit
