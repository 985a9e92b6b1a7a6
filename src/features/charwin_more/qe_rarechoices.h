// The rare-item choice lists of the shared list window: treasure rewards and uses, weapons to
// crystallise, the weapon-class, pet-merchant and prize lists (their rows answered by the character
// windows' choices), organisation member expulsion, the light-foot art and its remembered places, the poke
// game's top prize, islands, server migration, the material storage box and the storage depots (row 2 opens
// the depot's store window "Tsov_SaveStuffForm.Open" through the item use's window call).
// FillSpecialChoiceList sets the window up for a list kind and binds the row handler; every confirmation
// carries the row's values taken when it asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "role/qe_role.h"

class TVor_Form;

// Fills and opens the window with list `kind` from `data`; false (nothing changed) for kinds not here.
bool FillSpecialChoiceList(TVor_Form& w, int kind, const std::string& data);
// The virtual goods list's tab 1..4 (the window's tab click): its rows from the data the list keeps.
void FillVirtualGoodsTab(TVor_Form& w, int tab);
// The training dummy's fight: a random number 0..99998 (absent: a seeded generator).
extern uint32_t (*TrainingDummyRandom)();

// One line of "server.ini": the name before the first "*", the address between the first and second "*"
// (or to the end). A line without "*" has no address and never matches a connection.
struct TServerEntry {
  std::string Name, Address;
  bool HasAddress = false;
};
TServerEntry ParseServerLine(const std::string& line);
// At most 100 entries, in file order; lines past the 100th are ignored.
std::vector<TServerEntry> ParseServerList(const std::vector<std::string>& lines);

// The role's values the lists test, read and written on the own role (nothing while there is none): the
// martial art in word 38 of the status table (set by the art-equipping messages), the meridian-freed
// ("veins opened") byte and the third-rebirth byte, which the third rebirth sets and the look window's
// cancel clears again.
struct TSpecialChoiceRole {
  struct TValue38 {
    TValue38& operator=(int32_t value);
    operator int32_t() const;
  };
  struct TFlag {
    uint8_t Tqe_Role::*Field;
    TFlag& operator=(bool on);
    operator bool() const;
  };
  TValue38 Value38;
  TFlag VeinsOpened{&Tqe_Role::MeridianFreed};
  TFlag ThirdRebirthDone{&Tqe_Role::ThirdTurnDone};
  // The third-rebirth requirement of martial arts (absent: not met).
  bool (*MeetsThirdRebirthArts)() = nullptr;
};
TSpecialChoiceRole& SpecialChoiceRole();

// The migration target chosen in list 18 (the address); the confirmation then opens the role deletion
// window in mode 8, which asks password and second code itself (nothing here sees them).
std::string& MigrationTarget();
// The address of the game connection in use (absent: the connection object's remote address).
extern std::string (*CurrentServerAddress)();
// The maps where the light-foot list's row 3 is refused.
bool IsLightFootRefusedMap(int map);
