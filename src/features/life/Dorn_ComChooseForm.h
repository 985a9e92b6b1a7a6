// The two crafting choosers: the first asks which kind of equipment to make when a tool serves several
// kinds; the second lists the recipes an opening code allows, shows the selected recipe's requirements and
// composes (once or automatically). Each window is held in a global while it is open.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/life/Dorn_ComPos.h"
#include "ui/qe_listbox.h"
#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_Label;
class TDorn_ListBox3;
class TDorn_ListBox4;
class TDorn_ComChooseForm1;

// The first chooser's drop-down kind list: drawn and clickable only while the drop-down is open.
class TDorn_ListBox2 : public Tqe_ListBox {
 public:
  TDorn_ListBox2(Tqe_GrBasic* parent, TDorn_ComChooseForm1& form) : Tqe_ListBox(parent), Form(form) {}
  TDorn_ComChooseForm1& Form;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TDorn_ComChooseForm1 : public Tqe_Form {
 public:
  TDorn_ComChooseForm1();

  uint8_t KindRow = 0;
  uint8_t ChosenKind = 25;
  std::array<std::array<uint8_t, 11>, 6> KindTable{};
  Tqe_Button* ArrowButton = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  TDorn_ListBox2* KindList = nullptr;
  Tqe_Label* CaptionLabel = nullptr;
  uint8_t DropDownOpen = 0;

  void InitKindTable();
  void FillKinds(uint16_t code);
  void OkClick();
  void CancelClick();
  void ToggleKindList() { DropDownOpen = DropDownOpen ? 0 : 1; }
  // The kind of list line `line` (0 past the row's kinds).
  uint8_t KindOfLine(int line) const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// A piece of gear the player may give to an upgrade recipe: one bag entry's item.
struct TGearChoice {
  uint16_t Code = 0;
  uint16_t Amount = 0;
  uint8_t Variant = 0;
  std::string Name;
};

class TDorn_ComChooseForm2 : public Tqe_Form {
 public:
  static constexpr int kLines = 256;
  // The sacred beast's level (the sea headquarters' status); absent: 0.
  static inline std::function<int()> SacredBeastLevelHook;
  TDorn_ComChooseForm2();
  ~TDorn_ComChooseForm2() override;

  uint8_t AutoCompose = 0;
  std::string WorkCursor;
  uint8_t UseTalisman = 0;
  CraftRecipeRecord SelectedRecipe{};
  uint16_t OpeningCode = 0;
  int32_t Page = 0;
  int32_t LinesPerPage = 14;
  uint32_t SelectedProduct = 0;
  int32_t SelectedIndex = 255;
  uint8_t Free = 0;
  std::vector<TGearChoice> GearChoices;
  std::array<uint16_t, kLines> Products{};
  std::array<uint8_t, kLines> Variants{};
  Tqe_Button* PageUpButton = nullptr;
  Tqe_Button* PageDownButton = nullptr;
  Tqe_Button* ComposeButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* AutoButton = nullptr;
  TDorn_ListBox3* RecipeList = nullptr;
  TDorn_ListBox4* MaterialList = nullptr;

  void Open(uint16_t code);
  void FillRecipeList(uint16_t code);
  void FillItemKinds();
  void ShowRecipe(uint16_t productCode);
  int LineCount() const;
  void PageDown();
  void PageUp();
  void CloseClick();
  void ComposeClick();
  void AutoComposeClick();
  void AutoComposeAnswer(bool ok);
  void AutoTalismanAnswer(bool ok);
  void TalismanAnswer(bool ok);
  void ComposeStep();
  // The gear choices: every entry of bag list 1 (2) holding the key's item, in bag order.
  void CollectChoicesFromList1(uint16_t key) { CollectChoices(1, key); }
  void CollectChoicesFromList2(uint16_t key) { CollectChoices(2, key); }
  // The choices in the shared list window; the chosen line (1-based) composes with that piece.
  void ShowGearChoice();
  void GearChosen(int n);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int RecordNo() const;
  void CloseWithStamp();
  void ClearWorkKind();
  void CollectChoices(int list, uint16_t key);
  // Hides the chooser and lets the player pick the piece of gear the upgrade consumes.
  void AskGear(int list, uint16_t key);
};

extern TDorn_ComChooseForm1* qe_ComChooseForm1;
extern TDorn_ComChooseForm2* qe_ComChooseForm2;
// Set while the selected product is a practice product.
extern uint8_t qe_PracticeFlag;
// The time of the last compose that closed the second chooser (the compose button waits 1,500 ms).
extern uint32_t qe_LastComposeTime;

// The openers: the window made when absent, added to the window manager, filled and shown.
void OpenCraftKinds(uint16_t code);
void OpenCraftRecipes(uint16_t code);
// Both choosers dropped at once (leaving the game, a fight).
void FreeCraftChoosers();
// The second chooser's answers to the recipe list (the window hooks); taken down with false.
void InstallChooserHooks(bool on);
// The automatic compose as the cursor and the server see it: the chooser is open; its running flag cleared
// (a click outside the chooser's commands, the server's "not enough" answer); the end of the work animation
// composes the next one while automatic composing runs.
bool ComposeChooserOpen();
void ComposeChooserClearRunning();
void FinishCompose();
// The scene's timed action ended: the compose cursor's work animation is over.
void ComposeAnimationEnded();
