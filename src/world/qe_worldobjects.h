// The ground items, remains, escort figures and mounts as objects of the map: what the input router asks of
// them (their hover kind, the clicks, drops and double clicks forwarded to them) and their parts of the
// world drawing (the draw-list entries, the remains pass under every figure, the main pass and the hover
// labels of the overlay pass).
#pragma once

#include <cstdint>

#include "ui/qe_inputhooks.h"

struct TDrawEntry;

// GroundItem, Body, Car or Horse for an object of these kinds that lives on the map; None otherwise.
THoverKind WorldObjectKind(const void* object);
// Click: the press on a ground item or remains (their drag starts), or the click on an escort figure or a
// mount. Drop: the release of a carried ground item or remains over the hover target.
void WorldObjectAction(const void* object, THoverKind kind, TWorldAction action);
// A double click on the own mercenary opens the mercenary window; on the own mount its menu.
void WorldObjectDblClick(const void* object);

// The visible ground items and remains enter the frame's draw list (the men add their followers).
void AddGroundObjectsToDrawList(int32_t vx, int32_t vy);
// The first pass: the remains pictures of the draw list's remains entries, under every figure.
void DrawRemainsPass(int32_t vx, int32_t vy);
// The main pass of one draw-list entry: a ground item (its name too while Ctrl is held), remains icon (unless
// `remainsIconsLast`) or follower. False when the entry is of none of these kinds.
bool DrawGroundObjectEntry(const TDrawEntry& entry, int32_t vx, int32_t vy, bool remainsIconsLast,
                           bool ctrlHeld = false);
// With the option "remains icons after every figure": the remains icons after all entries.
void DrawRemainsIconsLast(int32_t vx, int32_t vy);
// The hover label of the hovered object (overlay pass): a ground item's name (not while Ctrl is held),
// remains' name, an escort figure's name or a mount's label. False when the object is none of these.
bool DrawGroundObjectLabel(const void* hovered, int32_t vx, int32_t vy, bool ctrlHeld);
