// The server's formation, cooperation, phase and tiger-token events (kinds 226, 229, 235..238, 245).
#pragma once

#include <string>

class TRV_Fight;

void HandleFormationAnnouncements(TRV_Fight& fight, const std::string& payload);  // 226
void HandleCooperation(TRV_Fight& fight, const std::string& payload);             // 229
void HandleWarPhase(TRV_Fight& fight, const std::string& payload);                // 235
void HandleFormationHolds(TRV_Fight& fight, const std::string& payload);          // 236
void HandleLagQuery(TRV_Fight& fight);                                             // 237
void HandleFormationData(TRV_Fight& fight, const std::string& payload);           // 238
void HandleTigerToken(TRV_Fight& fight, const std::string& payload);              // 245
