// The service and reward windows: the daily login calendar, the item exchange, the game-point mall, the card
// collection and the answer prompt. RegisterServiceFeature registers their command-bar windows and the pass
// code's message (kind 189 sub-code 64); the app points the daily-login report at
// OpenDayLoginCalendar and the catalogue's arrival at OpenMallFromCatalogue.
#pragma once

void RegisterServiceFeature();
// The hooks of lower floors this feature fills (the app installs them; false takes them out).
void InstallServiceHooks(bool on);
// The calendar the daily-login report opens (once per entry while today's reward is not claimed).
void OpenDayLoginCalendar();
// The mall the catalogue's arrival opens (laid out when it is not yet).
void OpenMallFromCatalogue();
// The region map pages take the member positions again (kind 149).
void RefreshRegionMapMembers();
// Drops every service window (the game is left).
void DropServiceWindows();
