// The surface side of the UI picture store (Tqe_CachePicDB, qe_cachepic.h): pictures drawn onto surfaces get
// a surface of their own within a byte budget, or are copied straight into the target in direct mode; once a
// frame the use counters are aged, which lets the budget and the pool forget pictures.
#pragma once

#include "platform/surface.h"

// The 72 x 36 surface (colour key 0) whose top-left 36 x 36 pixels follow the mouse during a drag. Made and
// freed by the main form with its surfaces; nullptr while absent.
extern plat::Surface* qe_DragSurface;

// Ages the pass prompt window's own four picture cells; set by that window while it exists and called once
// a frame by Tqe_CachePicDB::AgeCounters (nothing while absent).
extern void (*qe_PassFormAgeHook)();

// The surface budget and direct mode of each video-memory level (0..2).
struct PictureSurfaceSettings {
  int32_t budget;
  bool directMode;
};
PictureSurfaceSettings PictureSurfaceSettingsOfLevel(int32_t videoMemoryLevel);
