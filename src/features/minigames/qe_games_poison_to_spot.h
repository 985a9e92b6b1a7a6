// The games of the poison catching .. spot-the-difference group in the mini-game registry: poison (7, 49),
// jigsaw (24, 33..35, 50), eagle ride (8), fishing (11, 53), healing (16), fruit (12, 54), bees (13) and
// spot the difference (32); the fishing modes' outcome from its catch counts; the jigsaw's grid lines over
// the composed frame.
#pragma once

class TMiniGameRegistry;

void RegisterPoisonToSpotGames(TMiniGameRegistry& registry);
