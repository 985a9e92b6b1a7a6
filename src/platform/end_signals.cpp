#include "platform/end_signals.h"

#include <signal.h>

#include <atomic>

namespace plat {
namespace {

// Set by the handler, on whichever thread the signal lands; a lock-free atomic is safe in a handler and seen by
// the main loop's thread.
std::atomic<bool> signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);
bool reported = false;  // the main loop has been told (its thread only)
bool installed = false;
struct sigaction oldTerm, oldInt;

// Only async-signal-safe work here: the flag, or for a second signal the default action.
extern "C" void OnEndSignal(int sig) {
  if (signalled.exchange(true)) {
    signal(sig, SIG_DFL);
    raise(sig);
  }
}

}  // namespace

void InstallEndSignals() {
  signalled = false;
  reported = false;
  if (installed) return;
  struct sigaction sa {};
  sa.sa_handler = OnEndSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, &oldTerm);
  sigaction(SIGINT, &sa, &oldInt);
  installed = true;
}

void RestoreEndSignals() {
  if (!installed) return;
  sigaction(SIGTERM, &oldTerm, nullptr);
  sigaction(SIGINT, &oldInt, nullptr);
  installed = false;
  signalled = false;
  reported = false;
}

bool TakeEndRequest() {
  if (reported || !signalled) return false;
  reported = true;
  return true;
}

}  // namespace plat
