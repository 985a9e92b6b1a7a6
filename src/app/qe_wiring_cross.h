// The running client's cross-server switch: the activity message's switch order (a checked address and the
// transfer value) closes the game socket and has the connection switch and log in again.
#pragma once

void InstallCrossServerWiring(bool on);
