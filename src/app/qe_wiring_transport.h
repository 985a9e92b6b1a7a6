// The transport feature's side of the client: the cart messages, the vehicle buttons, the map window's mark
// and the chat to fellow passengers.
#pragma once

// Installs (on) or takes down (off) what the transport feature answers.
void InstallTransportServices(bool on);
