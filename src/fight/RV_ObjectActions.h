// The outgoing messages about ground and scene objects (kinds 241, 242, 243 and 246), sent through
// SendFightAction.
#pragma once

class TRV_Fight;

void SendGroundObjectStrike(TRV_Fight& fight, int variant, int value);  // 241
void SendGroundObjectsHit(TRV_Fight& fight, int variant, int value);    // 242
void SendGroundObjectMarks(TRV_Fight& fight, int variant, int value);   // 243
void SendSceneObjectsHit(TRV_Fight& fight, int variant, int value);     // 246
