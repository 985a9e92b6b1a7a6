// The sea feature's side of the client: the vehicle-leave routine and the deck view's vehicle button.
#pragma once

// Installs (on) or takes down (off) what the sea asks of the app.
void InstallSeaServices(bool on);
