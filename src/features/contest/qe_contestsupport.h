// Routines beside the activity message that other floors call too.
#pragma once

#include <functional>

// Stops what the player is doing before a contest takes over: the practice window closes and the stall
// request with sub-code 25 goes out; the steps of other features' objects run through the hook below while
// one is installed (nothing while none is).
void CancelActivities();
extern std::function<void()> CancelActivitiesHook;
