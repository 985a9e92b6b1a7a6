// The server-message handlers of the role's own lists: the player lists (kinds 64 and 96) and the sect list
// (kind 67).
#pragma once

void RegisterRoleHandlers();
