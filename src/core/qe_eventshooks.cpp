#include "core/qe_eventshooks.h"

TEventsWindowHooks& EventsWindowHooks() {
  static TEventsWindowHooks hooks;
  return hooks;
}

void ResetEventsWindowHooks() { EventsWindowHooks() = TEventsWindowHooks(); }
