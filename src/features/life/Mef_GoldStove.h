// The alchemy furnace: the instructions window `Tmef_ExplainForm` that the furnace item (58256) opens, and
// the furnace window `Tmef_GoldStoveForm`, which shows the role's alchemy level and experience, lists the six
// treasure levels with their materials, asks how many pieces to make and composes one piece after another
// (kind 0xA0 0x1D per piece, 0x1E when the progress period has passed, 0x1F when interrupted) while the
// cursor shows the working animation. Kind 189 sub-codes 35 (progress starts) and 36 (a piece made) drive it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;

// The treasure levels 1..6: the least alchemy level, the product of a branch (1 tools, 2 pills; 0 otherwise)
// and the money a hired servant needs (levels 1..4; 0 = no servant for the level).
int AlchemyMinimumLevel(int level);
uint16_t AlchemyProduct(int branch, int level);
int AlchemyServantMoney(int branch, int level);
// The branch text shown in the furnace ("<<炼工具>> ", "<<炼丹>> ", empty without a branch).
std::string AlchemyBranchText(int branch);
// The progress bar's width after `elapsedMs` (220 pixels after five minutes).
int GoldStoveBarWidth(uint32_t elapsedMs);

class Tmef_ExplainForm : public Tqe_Form {
 public:
  Tmef_ExplainForm();
  ~Tmef_ExplainForm() override;
  Tqe_Button* ProceedButton = nullptr;

  // Creates the window when none exists (registered), then gives it the focus and makes it modal.
  static void Show();
  static void Close();
  // The button: the furnace opens for a role with an alchemy branch; the window closes in every case.
  static void Proceed();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tmef_GoldStoveForm : public Tqe_Form {
 public:
  static constexpr uint32_t kPeriodMs = 300000, kTestPeriodMs = 1000;
  Tmef_GoldStoveForm();
  ~Tmef_GoldStoveForm() override;

  Tqe_Button* RecipeButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  uint8_t SlideOffset = 0;
  std::string BranchText;
  int32_t ProductCode = 0;
  int32_t MostPieces = 0;
  uint32_t ProgressStart = 0;  // 0 = no progress
  uint8_t MaySignal = 1;

  // Creates the window when none exists (registered) and opens it.
  static void OpenWindow();
  void Open();
  static void Close();
  void OpenRecipeList();
  void OnRecipeChosen(int level);
  void DrawRecipeHint(int line);
  void OnCountEntered(bool ok, const std::string& text);
  void StartCompose();
  void Tick(uint32_t now);
  // Composing stops: no progress, no pieces left, the plain cursor.
  void StopComposing();
  void ShowSkillText();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_ExplainForm* qe_ExplainForm;
extern Tmef_GoldStoveForm* qe_GoldStoveForm;

// The main form's craft switch (off at start; the activity message's sub-code 11 turns it on).
bool& AlchemyCraftSwitch();
// Kind 189 sub-codes 34 (the role's alchemy branch, level and experience), 35 and 36 (true when taken; a
// short body is dropped with a warning line).
bool HandleGoldStoveMessage(const std::string& body);
// Kind 50: sub-code 11 turns the craft switch on; the message always goes on to the kind's other handlers.
bool WatchCraftSwitch(const std::string& body);
// The window manager's interrupt while the furnace is open: with the working cursor a hired servant is
// dismissed, the interrupt is sent and "合成中断" shown; the progress and the pieces left end in every case.
void InterruptGoldStove();
// The own map change: map 66 closes the furnace.
void GoldStoveMapChange(int32_t newMap);
// The contests' stop of the current activities: an open furnace closes with the plain cursor.
void CloseGoldStoveForActivities();
void FreeGoldStoveWindows();
// The work that a reconnection saves: the product being made and the pieces left while the furnace composes
// (false when it does not), and whether its progress runs.
bool ReadGoldStoveWork(uint32_t& product, uint32_t& count, bool& burns);
// The saved work taken up again: the furnace opens with the product and the pieces left and composes on.
void ResumeGoldStove(uint32_t product, uint32_t count);
// The item use's calls of these windows (chained in front of the hooks set before); false takes them down.
void InstallGoldStoveHooks(bool on);
void RegisterGoldStove();
