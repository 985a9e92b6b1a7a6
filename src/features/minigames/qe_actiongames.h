// The action games of the game area that join the mini-game registry here: acupoint hitting (modes 2, 18,
// 46), needle carving (9, 19) and the magic ball duel (20).
#pragma once

class TMiniGameRegistry;

void RegisterActionGames(TMiniGameRegistry& registry);
