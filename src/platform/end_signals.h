// Ending the program from outside: SIGTERM (a desktop's log-out, `kill`, a service manager) and SIGINT (Ctrl+C
// in a terminal) ask the program to end. While the handlers are installed, a signal only sets a flag; the main
// loop reads it (the displays turn it into an End input event) and ends through the normal shutdown. A second
// signal while the first is still waiting ends the program at once, as the signal would without a handler.
#pragma once

namespace plat {

// Installs the handlers (again after RestoreEndSignals); clears a request left from before.
void InstallEndSignals();
// Puts back the handlers there were before InstallEndSignals.
void RestoreEndSignals();
// True once when a signal has asked the program to end since the last call.
bool TakeEndRequest();

}  // namespace plat
