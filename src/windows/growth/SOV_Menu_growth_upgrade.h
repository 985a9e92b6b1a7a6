// Three small windows of the character's growth: the profession pop-up of character creation, the
// headquarters workshop menu pop-up (with the routine that carries out its five entries) and the attribute
// upgrade window, in which the player lays the map's necklace and attribute stone from the bag into two
// slots and asks the server to upgrade the necklace (request 0x96 0xC8).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/qe_widget.h"

class Tqe_CloseButton;
class Tqe_Button;
class TVor_Grid;

// ---- shared drawing of the two pop-ups' entry lists
// The highlight rectangle and the press rectangle of entry i (relative to the window's top-left).
plat::Rect PopEntryHighlightRect(int i, const std::string& text);
plat::Rect PopEntryPressRect(int i, const std::string& text);
// The last entry whose press rectangle holds the point (relative to the window's top-left); -1 none.
int PopEntryAt(const std::array<const char*, 5>& entries, int count, int x, int y);

class Tsov_SelectJob_Pop : public Tqe_Form {
 public:
  static const std::array<const char*, 5> Entries;  // the two professions (the rest nullptr)

  Tsov_SelectJob_Pop();
  ~Tsov_SelectJob_Pop() override;

  void Show();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tsov_ZoneCompound_Pop : public Tqe_Form {
 public:
  static const std::array<const char*, 5> Entries;        // the five workshop entries
  static const std::array<const char*, 5> UpgradeLines;   // list mode 1: the three upgrade lines

  Tsov_ZoneCompound_Pop();
  ~Tsov_ZoneCompound_Pop() override;

  int StripHeight = 110;
  Tqe_CloseButton* CloseButton = nullptr;
  uint8_t ListMode = 0;
  uint16_t ObjectKind = 0;  // the kind word of the headquarters object that opened it

  void Show();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

// The selection of the attribute upgrade window (a code of 0: the slot is empty).
struct TZoneCompoundSelection {
  uint16_t NecklaceCode = 0, NecklaceAmount = 0;
  uint8_t NecklaceDurability = 0;
  uint16_t StoneCode = 0, StoneAmount = 0;
  uint8_t StoneDurability = 0;
};

// The necklace and the stone that belong to a headquarters map (both 0 off maps 9601..9613).
struct TMapUpgradeItems {
  uint16_t Necklace = 0, Stone = 0;
};
TMapUpgradeItems MapUpgradeItems(int mapId);

class Tsov_ZoneCompound : public Tqe_Form {
 public:
  Tsov_ZoneCompound();
  ~Tsov_ZoneCompound() override;

  Tqe_Button* ConfirmButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  TVor_Grid* BagGrid = nullptr;
  TVor_Grid* NecklaceSlot = nullptr;
  TVor_Grid* StoneSlot = nullptr;
  TZoneCompoundSelection Selection;

  // Fill, then focus and modal.
  void Open();
  // The bag grid's pages from the role's bag lists 2 and 4: only the map's necklace and stone.
  void Fill();
  void Confirm();
  void Close();
  bool ItemReturned(int itemCode, int amount, int durability);
  bool AcceptNecklace(int itemCode, int amount, int durability);
  bool AcceptStone(int itemCode, int amount, int durability);
  // The request of the current selection (kind 0x96, sub-code 0xC8).
  std::string UpgradeRequest() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tsov_SelectJob_Pop* qe_SovSelectJobPop;
extern Tsov_ZoneCompound_Pop* qe_SovZoneCompoundPop;
extern Tsov_ZoneCompound* qe_SovZoneCompound;

// The profession pop-up of character creation (unless the house command menu is open).
void OpenProfessionWindow();
// The profession chosen in the pop-up (0 or 1) and the figure set it selects; the creation form reads them.
extern uint8_t ChosenProfession;
extern uint8_t ChosenFigureSet;

// A click on a headquarters object whose kind word is 93..97 or 160..162: the workshop menu pop-up, unless
// the feeding window or another workshop pop-up exists. True when the pop-up opened.
bool OpenHeadquartersWorkshop(uint16_t objectKind);
// Carries out entry 0..4 of the workshop pop-up (-1: a press on no entry) and closes it where it should.
void RunHeadquartersMenuChoice(Tsov_ZoneCompound_Pop* pop, int index);

// Subsystems the workshop reaches that are absent until their units set these.
struct TGrowthLinks {
  // Owned by the windows floor, answered by the house and crafting features; the app installs them.
  std::function<bool()> houseMenuOpen;                       // the house command menu (Tmef_PickUpForm)
  std::function<void(uint16_t objectKind)> openCraftChooser;  // entry 0: the crafting chooser
  std::function<void()> openWeaponPowerAdd;                  // entry 4: the attribute raise window
};
TGrowthLinks& GrowthLinks();

// The growth windows' server messages (the activity message's stunt sub-codes, the events message's
// holy-beast sub-codes), chained before the handlers registered for those kinds.
void RegisterGrowthHandlers();
// Puts a handler of some sub-codes of a kind before the handler already registered for the kind: `own`
// answers true when it took the body; every other body goes on down the chain. A second registration with
// the same tag adds nothing.

// The stunt names of the confirmation dialog and its action timer.
void InstallGrowthHooks();
