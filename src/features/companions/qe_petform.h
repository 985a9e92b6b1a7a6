// The pet status window (`Tzu_PetForm`): the selected pet's figure, name and attributes, the pet foods the
// player carries (a right click feeds one), and the care commands (scold, punish, release, rename), the
// growth-point allocation (`Tzu_PetPointForm`) and play. Every command is a request of kind 0x97; the server's
// answers (kind 183) change the role's pet slots, which the window shows on its next frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_scroll.h"
#include "ui/qe_widget.h"

class Tzu_PetForm;

// The figure offsets of a picture id in the pet windows (0 status, 1 trade, 2 shop, 3 kept list).
void PetFigureOffset(int window, int32_t picture, int& dx, int& dy);
// The frame interval of the pet windows' figure by health and mood.
uint16_t PetFigureInterval(uint8_t health, uint8_t mood);
// The pet windows' animated figure: with a picture and the figure drawer, the frame steps at the interval of
// health and mood (kept in `interval`) and the figure is drawn at (x, y) plus the picture's offset in that
// window kind.
struct TPetFigureState {
  uint16_t& interval;
  uint32_t& lastFrameTime;
  uint8_t& frame;
};
void DrawPetWindowFigure(Tqe_GrBasic* window, int windowKind, int32_t picture, uint8_t health, uint8_t mood,
                         uint8_t direction, int x, int y, TPetFigureState state);

// A food cell of the status window: draws the food's icon and feeds it on a right click.
class Tzu_PetFoodCell : public Tqe_GrBasic {
 public:
  Tzu_PetFoodCell(Tzu_PetForm* form, int column, int row);
  Tzu_PetForm* Form = nullptr;
  int Column = 0, Row = 0;
  void Update(Tqe_MenuHandler& manager) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
};

class Tzu_PetPointForm : public Tqe_Form {
 public:
  Tzu_PetPointForm();
  static constexpr uint8_t kMaximum = 200;
  Tqe_Button* CloseButton = nullptr;
  std::array<Tqe_Button*, 4> PlusButtons{};
  std::array<Tqe_Button*, 4> MinusButtons{};
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  uint8_t Remaining = 0;
  std::array<uint8_t, 4> Current{};  // learning, strength, stamina, speed
  std::array<uint8_t, 4> Planned{};
  std::array<uint8_t, 4> Maximum{200, 200, 200, 200};

  void Reset();
  void Open();
  void Plus(int attribute);
  void Minus(int attribute);
  // The pairs (attribute code, increase) of the raised attributes.
  std::string Pairs() const;
  void Confirm();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tzu_PetForm : public Tqe_Form {
 public:
  struct TFood {
    uint16_t Code = 0;
    int16_t Amount = 0;
    uint8_t Variant = 0;
    int32_t Value = 0;
  };
  static constexpr int kMaxFoods = 350;

  Tzu_PetForm();
  ~Tzu_PetForm() override;

  // Figure animation.
  uint8_t Direction = 5;
  uint32_t LastFrameTime = 0;
  uint16_t FrameInterval = 150;
  int32_t FigurePicture = 0;
  uint8_t Frame = 0;
  // The copy of the selected pet.
  std::string Name;
  int32_t Kind = 0;
  uint8_t Learning = 0, Stamina = 0, Strength = 0, Speed = 0, Tameness = 0;
  int32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, MoodValue = 0, Mood = 0, Health = 0, GrowthPoints = 0;
  int32_t ProfessionExp = 0;
  std::array<int32_t, 6> SkillExp{};
  uint8_t Page = 1, PageCount = 1;
  Tzu_PetPointForm* PointForm = nullptr;
  int32_t TopRow = 0, RowCount = 0;
  uint8_t VisibleRows = 3;
  std::vector<TFood> Foods;
  std::vector<Tzu_PetFoodCell*> Cells;

  void Open();
  void Close();
  void LoadPet();
  void RefreshFoodList();
  void Feed(int index);
  void Scold();
  void Punish();
  void Release();
  void Rename();
  void OnRenameEntered(bool ok, const std::string& name);
  void Skills();
  void OpenPoints();
  void PetBank();
  void Play();
  void ScrollFoods(int delta);
  // The food and page scrollers' thumbs: dragging picks the top row or page, placing follows them.
  Tqe_ScrollButton* FoodThumb = nullptr;
  Tqe_ScrollButton* PageThumb = nullptr;
  void FoodThumbMoved();
  void PlaceFoodThumb();
  void TurnPage(int delta);
  void PageThumbMoved();
  void PlacePageThumb();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void Drop();
};

extern Tzu_PetForm* qe_PetForm;

// Registers the pet command's window (the command bar's TCommandWindow::PetForm).
// A pet window leaves the screen and gives up its modal state (hidden, not freed).
void HidePetWindow(Tqe_GrBasic* window);

void RegisterPetWindows();
void FreePetWindows();
void OpenPetForm();
// The kept-pet list window (qe_petlist.cpp), created when missing and opened at the first slot.
void OpenKeptPetList();
// The pet trade under way (the trade texts replace the buy and release texts).
bool PetTradePending();
void SetPetTradePending(bool on);
