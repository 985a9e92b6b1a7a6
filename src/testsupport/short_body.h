// Runs a server-message handler as the dispatcher does: a body that ends inside a field ends the handler with
// the range error, which the dispatcher writes as one warning line and goes on. True when the body was short.
#pragma once

#include "net/qe_netcommon.h"

namespace testkit {

template <class F>
bool ShortBody(F&& handle) {
  try {
    handle();
  } catch (const TNetRangeError&) {
    return true;
  }
  return false;
}

}  // namespace testkit
