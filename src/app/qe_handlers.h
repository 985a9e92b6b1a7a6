// The registration of every folder's server-message handlers with the receive dispatcher.
#pragma once

void RegisterGameHandlers();
// The world server messages (qe_stage_world.cpp).
void RegisterWorldHandlers();
