// The dispatcher's guard for fuzz targets that call a message handler directly: a short body ends the
// handler with the range error, which the dispatcher writes as a warning line before it goes on.
#pragma once

#include "net/qe_netcommon.h"

namespace fuzzkit {

template <class F>
void AsDispatched(F&& handle) {
  try {
    handle();
  } catch (const TNetRangeError&) {
  }
}

}  // namespace fuzzkit
