// The action games that join the mini-game registry here: acupoint hitting (modes 2, 18, 46), needle carving
// (9, 19), the magic ball duel (20), the dodging fight (3), the light jump (4), bird grabbing (5, 25, 64),
// paper cutting (6, 26, 51, 63), cake grabbing (22) and catch the man (14, 47, 48, 52, 60).
#pragma once

class TMiniGameRegistry;

void RegisterActionGames(TMiniGameRegistry& registry);

// The event games' report (mode 64 birds, mode 63 paper): "1|", the running event's three values (16 bits,
// low byte first) and 0 for success, 1 for failure.
void QueueEventGameReport(bool success);
