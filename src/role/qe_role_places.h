// The maps on which the teleport book and the light-foot art may remember the place where the own man stands.
#pragma once

bool IsRememberableMap(int mapId);
