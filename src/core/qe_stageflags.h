// The stage controller's feature flags and feature entries as the later features read them.
#pragma once

#include <cstdint>

#include "core/qe_session.h"

// Flag n (1..40) of the controller's feature-flag set; false outside 1..40.
bool HasStageFlag(const Tqe_Session& stage, int n);
void SetStageFlag(Tqe_Session& stage, int n, bool on);
// The first of the controller's five feature entries whose key matches; a zero entry when none.
Tqe_Session::TStageEntry GetStageEntry(const Tqe_Session& stage, uint8_t key);
