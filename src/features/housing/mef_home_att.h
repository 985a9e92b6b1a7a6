// The house attribute window: the resident's panel of the house he stands in (owner, kind, address, price,
// tax, loan), the picture of the house kind, the furniture items of his bag as icons (a click starts placing
// that furniture), and the buttons that rent, sell, authorise, cancel authorisations, pay a loan instalment,
// name the signboard and ask for the two home stalls. The command bar opens it ("家的状态"); it is modal and
// exists at most once (qe_HomeAttForm).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_button.h"

class Tqe_ScrollButton;

// One furniture item of the bag as the window lists it.
struct THomeFurnitureEntry {
  uint16_t ItemCode = 0;
  uint16_t Amount = 0;
  uint8_t Variant = 0;
  int32_t Value = 0;
};

// The 36 x 36 item icon of the house windows: which list it shows follows the house handler's icon mode (1
// the attribute window's furniture, 2 the buying stall's wanted items, 3 the selling stall visitor's basket).
class Tmef_FurnitureItemImage : public Tqe_Image {
 public:
  Tmef_FurnitureItemImage(Tqe_GrBasic* parent, int column, int row);
  int32_t Column = 0, Row = 0;
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  int16_t Amount = 0;
  int32_t Value = 0;

  // The decoration category (1..22) of a furniture item code; 0 for other codes.
  static int DecorationCategoryOfItem(int itemCode);
  // The entry the icon shows now (item code 0: nothing).
  THomeFurnitureEntry Entry() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
};

class Tmef_homeAttForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 135, kTop = 58, kWidth = 535, kHeight = 421;
  static constexpr int kListThumbTop = 250, kListThumbBottom = 305, kPageThumbLeft = 293, kPageThumbRight = 448;
  static constexpr int kFurnitureLimit = 240, kIcons = 12;
  Tmef_homeAttForm();
  ~Tmef_homeAttForm() override;

  uint8_t Page = 1, PageCount = 1;
  int32_t ScrollRow = 0, RowCount = 0;
  uint8_t VisibleRows = 3;
  Tqe_ScrollButton* ListThumb = nullptr;
  Tqe_ScrollButton* PageThumb = nullptr;
  std::array<Tmef_FurnitureItemImage*, kIcons> Icons{};
  std::array<THomeFurnitureEntry, kFurnitureLimit> Furniture{};
  int32_t FurnitureCount = 0;

  // Furniture items are the codes 49501..49522.
  static bool IsFurnitureItem(int itemCode);
  // The title's left (relative to the window) for a title of `bytes` bytes.
  static int TitleLeft(int bytes);
  void ResetList();
  void CreateFurnitureIcons();
  void Show();
  void Close();
  // The furniture list afresh from bag list 3.
  void FillFurniture();
  void ScrollUp();
  void ScrollDown();
  void PlaceListThumb();
  void PageBack();
  void PageForward();
  void PlacePageThumb();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_homeAttForm* qe_HomeAttForm;

// The command bar's opener: created and registered when absent, then shown.
void OpenHomeAttributes();
// Closes the window if it is open (a town area was entered).
void CloseHomeAttributes();
void FreeHomeAttributes();
// The tenant and owner of the house the player stands in (the house handler's current lot).
bool CurrentHouseResidents(int32_t& tenant, int32_t& owner);
