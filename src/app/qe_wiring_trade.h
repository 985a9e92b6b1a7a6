// The trade features' services in the running client: the NPC shop window for the bag's sell prices, the
// shop's second flag, and the windows a fight closes (the shop, the reward bag; chained to what was installed before).
#pragma once

void InstallTradeServices();
void UninstallTradeServices();
