// The shark games and the shark arena in the running client: the race's question whether it runs, the
// shortcut bar's and the chat pop-up's test for the arena window, the system buttons' refusal while it is
// up, and its closing when the own man leaves map 8208 for 8206 (chained into the map-change steps).
#pragma once

void InstallSharkWiring(bool on);
