// The registration of every folder's server-message handlers with the receive dispatcher and of every
// feature folder's windows with the window registry.
#pragma once

void RegisterGameHandlers();
// The world server messages (qe_stage_world.cpp).
void RegisterWorldHandlers();
