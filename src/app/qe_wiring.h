// The one place that puts the game client together: the folder roots, the character set and the testers'
// switches, the main unit, every service and hook of the lower floors whose owner exists, the main window with
// its start-up and activation and the program's other forms. The program entry and the end-to-end tests build
// the client with it; what they give is only what lies outside the client: the program (data) folder, the
// launcher's switches and the display back end (a window or headless). The clock and the audio device are the
// platform's (tests set a fake clock and headless mode before calling it).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/qe_game.h"

struct TGameClientOutside {
  std::filesystem::path programFolder;  // the data folder's program root (Other.dat, setting\, share\)
  std::vector<std::string> params;      // the launcher's switches
  plat::Display* display = nullptr;     // the display back end (owned by the caller)
  uint8_t osCode = 0;
};

// Installs every service and hook of the lower floors whose owner exists. Each answer reaches its owner
// through the owner's global at the time of the call, so they are installed once, before the main window's
// start-up, and stay until UninstallGameServices. Called by WireGameClient.
void InstallGameServices();
void UninstallGameServices();

// Builds and starts the client: folder roots from the program folder (and the old "diziv" folders moved),
// the character set and the testers' switches read, the main unit started, the services installed, the
// main window made and started (FormCreate) and activated, the other forms made. A start-up check that stops
// the program throws StartupAbort (after the main window's halting shutdown); UnwireGameClient still follows.
std::unique_ptr<TForm1> WireGameClient(const TGameClientOutside& outside);

// The client's end: the main window's shutdown (unless done), the services taken out, the main unit ended.
void UnwireGameClient(std::unique_ptr<TForm1>& form);
