// The game master's diagnostics overlay (drawn each frame while the GM mode is on): the frame rate, the
// numbers of men, players and ground items, the own position, two values of the running fight, the class of
// the focused window and the sea area of the boats.
#pragma once

#include <string>
#include <vector>

struct TDiagnosticsRow {
  int x = 0, y = 0;
  std::string text;
};

// The rows as they are drawn now (red, 16-pixel font), the frame rate first.
std::vector<TDiagnosticsRow> DiagnosticsRows(int frameRate);
