// The children feature: the kid registry, the child figures and the own child's bag, the children messages
// (kind 191, sub-codes 61..103) and the children function menu.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_inputhooks.h"

// Registers the message handlers, the scene passes and the draw list's children adder; once, at start-up.
void RegisterChildrenFeature();
// Kind 191 sub-codes 61..103; false for other sub-codes (the next handler of the kind takes them).
bool HandleChildMessage(const std::string& body);
// The item use's calls of the child choices (work choice, target click, refill minimum), chained in front of
// the hook set before; once the windows floor installed its own.
void InstallChildrenItemUseHooks();
// The world managers of the children: made on first use in a game, freed when the game is left.
void EnsureChildren();
void FreeChildren();

// The men's side (installed by the app's man hooks).
void ChildrenChildWalk(int32_t childId, int32_t x, int32_t y, int direction);
void ChildrenChildLeap(int32_t childId, int32_t x, int32_t y);
void ChildrenChildSpeed(int32_t manId, int32_t speed);
void ChildrenDropChild(int32_t childId);
bool ChildrenOwnChildPosition(int32_t& x, int32_t& y);
void ChildrenAddChildToDrawList(int32_t manId);
// The map's objects under the mouse: a child figure, and what a click on it does.
bool IsChildFigure(const void* object);
void ChildFigureAction(const void* object, TWorldAction action);
// The own child's name prompt answer (sub-code 85).
void OnChildNameEntered(bool ok, const std::string& text);
// The first point of a town's first route (the choices' city entry), false when none.
bool ChildCityEntry(int city, int& map, int& x, int& y);
