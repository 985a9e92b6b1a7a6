// The companions feature's registration: the pet sub-codes 10..44 of the companion message (kind 183),
// linked in front of the kind's other handlers; the pet figures' place in the world's draw list and passes;
// the pet status window behind the command bar's pet command. Called once from the app's registration list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class Tqe_Man;

void RegisterCompanionsFeature();
// The pet windows go when the game is left.
void FreeCompanionsWindows();
// The feature's answers to the lower floors' hooks (the command bar's pet-away test, the role's backpack
// test); the app installs them with its wiring and takes them down with false.
void InstallCompanionsHooks(bool on);

// Kind 183 by sub-code: true for the sub-codes taken here (a malformed body is dropped with a warning line),
// false for the others, which go on to the kind's next handler.
bool HandleCompanionMessage(const std::string& body);

// ---- the man's pet, for the app's man hooks
// Gives the man a pet figure of the kind (made when he has none), named unless the name is empty, at his
// place. Kind 0 frees the pet.
void AttachPetToMan(Tqe_Man& man, int32_t kind, const std::string& name);
void ReleaseManPet(Tqe_Man& man);
// The man starts a walk to (x, y): his pet follows (unless it is told to stay on the own man's steps).
void PetFollowsWalk(Tqe_Man& man, int32_t x, int32_t y, bool ownStep);
void PetStops(Tqe_Man& man);
void PetTick(Tqe_Man& man);
void AddPetToDrawList(Tqe_Man& man);
// The man's pet, when `object` is one (for the hover and the click of the world's objects).
bool IsPetObject(const void* object);
// A left click on a pet: it speaks.
void PetClicked(const void* object);
// The own pet is away on an errand, at play or in seclusion (the command bar's refusal).
bool OwnPetAway();
// The own pet carries the backpack (the role's load limit).
bool OwnPetBackpack();
// The current pet's bag: a cell grid (4 columns x 25 rows) and a list grid (3 columns x 34 rows) holding the
// same items, each cell a code (0 empty), an amount and a variant; the weight total counts the cell grid.
struct TPetBagCell {
  uint16_t Code = 0;
  uint16_t Amount = 0;
  uint8_t Variant = 0;
};
struct TPetBag {
  static constexpr int kCells = 100;
  static constexpr int kListCells = 102;
  TPetBagCell Cells[kCells]{};
  TPetBagCell List[kListCells]{};
  int32_t Weight = 0;
  int32_t Counter = 0;
  void Clear();
  // Into the first free cell of each grid (false when the cell grid is full; a full bag adds no weight).
  bool Add(uint16_t code, uint16_t amount, uint8_t variant);
  // Empties the first cell of each grid whose code, amount and variant match (false when none does).
  bool Remove(uint16_t code, uint16_t amount, uint8_t variant);
  // The first cell of each grid whose code and amount match takes the variant (a repaired item).
  void SetVariant(uint16_t code, uint16_t amount, uint8_t variant);
  bool HasItems() const;
  int Count(uint16_t code) const;
};
TPetBag& PetBag();
// What the companion message tells of the pets beyond the role's slots: the packed date each kept pet (slots
// 1..5) went into keeping, from which the kept-pet list counts its fee, and the own man's pet-news flag
// (another player's pet brought him something or found him).
struct TPetNotes {
  std::array<int32_t, 5> KeepingDates{};
  uint8_t OwnPetNews = 0;
};
TPetNotes& PetNotes();
bool PetBagHasItems();
