// The fight's command buttons: their captions and availability for the fight, their screen layout (a file
// per character, a shared default), the martial arts that serve each button, and the screen hit tests of
// the command panel (the button under the mouse, the entry of an open choice list, cells and points near
// the screen).
#pragma once

#include <cstdint>
#include <string>

class TRV_Fight;

// ApplyFightCommandAvailability and RecountFightCommandSkills are declared with the fight rules (RV_Rules.h).
void LoadFightButtonLayout(TRV_Fight& fight);
void SaveFightButtonLayout(TRV_Fight& fight);
void SetModeButtonCaption(TRV_Fight& fight);
bool AreBoostCommandsAvailable(const TRV_Fight& fight);
bool HasUltimateArt(const TRV_Fight& fight);
bool IsKillCountMap(const TRV_Fight& fight);
bool IsSpecialCommandAvailable(const TRV_Fight& fight, int n);
int WeaponClassOfItem(const TRV_Fight& fight, uint16_t itemCode);
bool IsArtBarredInSectFight(const TRV_Fight& fight, int32_t art, uint16_t sect);
bool TestFlagBit(const TRV_Fight& fight, int n, uint8_t bits);
// The layout file of the own character, relative to the program folder.
std::string OwnButtonLayoutName();
// Applies the whole 8-byte records of a layout file to the buttons (at most 35); with ownerCheck, reading
// stops after record 0 when it does not hold the own man id. False when the bytes end inside a record.
bool ApplyButtonLayoutBytes(TRV_Fight& fight, const std::string& bytes, bool ownerCheck);

// The stage controller's special-weapon tables (entries of item word and two command bytes).
struct TSpecialWeaponEntry {
  uint16_t Item = 0;
  uint8_t CommandA = 0, CommandB = 0;
};
struct TSpecialWeaponTables {
  TSpecialWeaponEntry Table1[3];   // entries 1..2
  TSpecialWeaponEntry Table2[21];  // entries 1..20
};
extern TSpecialWeaponTables qe_SpecialWeaponTables;
// The test man id for whom button 17 serves nine entries (a setting; 0: none).
extern int32_t qe_InnerPowerTestManId;

// Screen hit tests.
bool IsOverCommandButton(const TRV_Fight& fight, int button);
uint8_t FindCommandButtonUnderMouse(const TRV_Fight& fight);
uint8_t FindChoiceEntryUnderMouse(const TRV_Fight& fight);
bool IsCellOnScreen(TRV_Fight& fight, int y, int x);
bool IsPointNearScreen(const TRV_Fight& fight, int x, int y);
