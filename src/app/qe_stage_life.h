// The stage controller's handlers of the work-zone life-skill messages (kinds 71, 76, 100-103, 105, 106, 108,
// 109: gather results, zone and spot states, sowing, tool wear and items earned by work), registered once
// from the game's registration list.
#pragma once

void RegisterStageLifeHandlers();
// The life feature's hooks with the stage controller's own (the automatic-gathering switch, the carried
// element items' defence); installed by the game's wiring, removed with false.
void InstallLifeServices(bool on);
