// The stage controller's feature flags and feature entries as the later features read them.
#pragma once

#include <cstdint>

#include "app/qe_stage.h"

// Flag n (1..40) of the controller's feature-flag set; false outside 1..40.
bool HasStageFlag(const Tqe_StageCtrl& stage, int n);
void SetStageFlag(Tqe_StageCtrl& stage, int n, bool on);
// The first of the controller's five feature entries whose key matches; a zero entry when none.
Tqe_StageCtrl::TStageEntry GetStageEntry(const Tqe_StageCtrl& stage, uint8_t key);
