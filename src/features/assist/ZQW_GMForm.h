// The game master's command window: 22 command lines in the shared list frame. A click on a line asks for
// the command's arguments in the shared input dialogs and sends the game-master request. Which lines an
// account may use comes from the [GmAccounts] settings; the server authorises every request again.
#pragma once

#include <cstdint>
#include <string>

#include "features/assist/ZQW_ListFrame.h"

class ZQW_GMForm : public ZQW_ListFrame {
 public:
  ZQW_GMForm();
  ~ZQW_GMForm() override;

  uint8_t Command = 0;           // the command being asked for
  int32_t JumpTarget = 0;        // set by the jump command
  int32_t MonitoredPlayer = 0;   // the monitoring command's player
  int32_t MonitorMinutes = 0;    // and its period in minutes
  int32_t GiveItemTarget = 0;
  int32_t GiveItemCode = 0;
  std::string ParameterText;     // goes with the next plain request, then is cleared
  uint8_t MonitorMode = 0;

  // Runs the command of line `index` (0-based).
  void Choose(int index) override;

 protected:
  void PaintTitle() override;

 private:
  void IdStep(int code, bool ok, int n);
  void GiveItemSteps();
};

extern ZQW_GMForm* qe_GMForm;

// The target shared by the multi-step commands and the man chosen in the attribute view (0 at start).
int32_t& GmSharedTarget();
int32_t& GmChosenMan();
// The main form's monitor flag (set by the monitoring command, cleared by the next F9).
uint8_t& GmMonitorFlag();
// F9 of a game master: clears the monitor flag, creates the window once, registers and shows it.
void OpenGmWindow();
// The text the plain request carries (empty without a window).
std::string GmParameterText();
// Whether the window holds a jump target, and that target.
bool GmWindowHasTarget();
int32_t GmWindowTarget();
// The monitoring period and player, while the window exists and its period is not 0.
bool GmTimerSettings(int32_t& minutes, int32_t& targetId);
// Starts watching the fight of a player (the window manager's GM memory, then the request).
void GmWatchFight(int32_t id);
// Ground transparency: the map's transparency switch for the fight-slot ids; for the monitoring ids also the
// scene map's display switch and the hiding of the NPCs of codes 41000..41999.
void GmGroundTransparency(int32_t ownId);
// The command line texts of an own id (22 lines).
void BuildGmCommandLines(int32_t ownId, std::vector<std::string>& lines);
