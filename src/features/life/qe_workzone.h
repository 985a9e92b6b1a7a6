// The running client's side of the work zones: the role's links into the work object, the frame pass that
// picks the work object under the mouse (the tool cursor turns from "selected" to "suits the point"), drives
// the own work and grows the farm spots, and what the input router asks of the ground's work state.
#pragma once

#include <cstdint>

// Registers the frame pass (from the life feature's register function).
void RegisterWorkZonePasses();
// Sets (or clears) the role's links to the work object.
void InstallWorkZoneHooks(bool on);
// One frame of the work zones: the pick, the own work's tick and, on the farm maps, the spots' growth.
void WorkZoneFrame(int32_t map, int32_t sceneKind);

// ---- for the input router
int WorkZoneKindUnderMouse();
void SetWorkHighlight(bool on);
void StopOwnWork();
