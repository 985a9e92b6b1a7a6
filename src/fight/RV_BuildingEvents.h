// The server's building and scene-object events: kinds 240 (lay the headquarters buildings out), 241
// (owner number), 242 (building life), 243 (display bytes), 250 (scene objects) and 251 (their life).
#pragma once

#include <string>

class TRV_Fight;

void HandleBuildingLayout(TRV_Fight& fight, const std::string& payload);     // 240
void HandleBuildingOwner(TRV_Fight& fight, const std::string& payload);      // 241
void HandleBuildingLife(TRV_Fight& fight, const std::string& payload);       // 242
void HandleBuildingMarks(TRV_Fight& fight, const std::string& payload);      // 243
void HandleSceneObjectSetUp(TRV_Fight& fight, const std::string& payload);   // 250
void HandleSceneObjectLife(TRV_Fight& fight, const std::string& payload);    // 251
