// The server-message handlers of the role's own lists: the player lists (kinds 64 and 96), the sect list
// (kind 67), the organisations (68, 133), and the lifetime NPC sect sub-codes 20, 21 and 52 of kind 190.
#pragma once

void RegisterRoleHandlers();
