// The app's one way from the dispatcher's session to the stage controller: the handlers that the stage
// controller's units register reach the controller through StageOf, or are bound to one of its methods by
// StageHandler.
#pragma once

#include <cstdint>
#include <string>

#include "app/qe_stage.h"
#include "core/qe_dispatch.h"

// The stage controller behind the session a handler gets. Only the stage controller dispatches the game's
// messages; a session of another kind makes the handler fail (the dispatcher logs it and goes on).
Tqe_StageCtrl& StageOf(Tqe_Session& session);
// A handler calling a method of the stage controller with the body, or with the kind and the body.
TDispatchHandler StageHandler(void (Tqe_StageCtrl::*method)(const std::string& body));
TDispatchHandler StageHandler(void (Tqe_StageCtrl::*method)(uint8_t kind, const std::string& body));
