// The values of the own character, the player list and the windows that the fight screen reads, in one
// place. Each goes through a hook that the owning subsystem sets; while a hook is absent the answer is the
// neutral one (0, no title holder, no timers), so the fight screen draws without those subsystems.
#pragma once

#include <cstdint>

struct Human;

struct FightRoleAccess {
  // Hooks (absent by default).
  static int32_t (*OwnManIdHook)();
  static int32_t (*OwnMapNumberHook)();
  static int32_t (*TitleHolderIdHook)();
  static int32_t (*TransformedIdHook)();
  static int32_t (*WarFigureStateHook)(const Human& h);
  // The role's timed item effects checked while the own combatant is drawn (training pills, elixirs, the
  // five-minute effect); absent: none run.
  static void (*OwnTimedEffectsHook)(int32_t mapNumber);

  // The own man's id: the hook, else the own combatant's code.
  static int32_t OwnManId();
  static int32_t OwnMapNumber() { return OwnMapNumberHook ? OwnMapNumberHook() : 0; }
  static int32_t TitleHolderId() { return TitleHolderIdHook ? TitleHolderIdHook() : 0; }
  static int32_t TransformedId() { return TransformedIdHook ? TransformedIdHook() : 0; }
  static int32_t WarFigureState(const Human& h) { return WarFigureStateHook ? WarFigureStateHook(h) : 0; }
};
