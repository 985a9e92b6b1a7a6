// The steps of entering and leaving a fight that reach beyond the fight screen: the own figure's casting
// state, the ship control, the own horse, the martial-arts window, the combatant links, and on leaving the
// HUD windows and the scene controller's per-fight state. Windows owned elsewhere go through hooks (absent:
// nothing to do).
#pragma once

class TRV;

struct TFightEntryHooks {
  // The ship manager's ship-control flag is set: the ship control window gives way to the control form on
  // entering (true) and comes back on leaving (false).
  void (*SwapShipControl)(bool entering) = nullptr;
  // Leaving: the six HUD windows of the main screen are queued to be shown again.
  void (*ShowHudWindows)() = nullptr;
  // Leaving: the scene controller's fight flag and its two per-fight tables, the role's fight flag and value.
  void (*ClearSceneFightState)() = nullptr;
  // Entering: the martial-arts window shows the fight's state (the fight owns the slot; the app fills it when
  // it makes the windows, app/qe_gamehooks.cpp).
  void (*RefreshSkillWindow)() = nullptr;
};
extern TFightEntryHooks qe_FightEntryHooks;

// Entering, before the fight object is made: ends the own casting state, swaps the ship control, tells the
// server the own horse stays behind, and refreshes the martial-arts window.
void RunFightEntrySteps(TRV& rv);
// Entering, once the fight object exists: every combatant's links are cleared.
void ClearCombatantLinks();
// Leaving: the HUD windows, the ship control and the scene controller's per-fight state.
void RunFightLeaveSteps(TRV& rv);
