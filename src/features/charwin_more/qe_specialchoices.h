// The special-item choice lists of the shared list window: treasure rewards and uses, weapons to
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

class TVor_Form;

// Fills and opens the window with list `kind` from `data`; false (nothing changed) for kinds not here.
bool FillSpecialChoiceList(TVor_Form& w, int kind, const std::string& data);

// One line of "server.ini": the name before the first "*", the address between the first and second "*"
// (or to the end). A line without "*" has no address and never matches a connection.
struct TServerEntry {
  std::string Name, Address;
  bool HasAddress = false;
};
TServerEntry ParseServerLine(const std::string& line);
// At most 100 entries, in file order; lines past the 100th are ignored.
std::vector<TServerEntry> ParseServerList(const std::vector<std::string>& lines);

// The role's flags the lists test that no server message keeps yet: the martial art of the role's value 38,
// the veins-opened and the third-rebirth flags.
struct TSpecialChoiceRole {
  int32_t Value38 = 0;
  bool VeinsOpened = false;
  bool ThirdRebirthDone = false;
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
