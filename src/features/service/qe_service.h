// The service and reward windows: the daily login calendar and the item exchange. RegisterServiceFeature
// registers their command-bar windows; the app points the daily-login report at OpenDayLoginCalendar.
#pragma once

void RegisterServiceFeature();
// The calendar the daily-login report opens (once per entry while today's reward is not claimed).
void OpenDayLoginCalendar();
// Drops every service window (the game is left).
void DropServiceWindows();
