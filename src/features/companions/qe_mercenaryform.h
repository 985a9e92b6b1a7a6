// The mercenary window (`Tzu_MercenaryForm`): the following mercenary's attributes (mode 0: dismiss it or
// change its action mode), the ten kinds for hire (mode 1), the hired mercenaries to collect (mode 2) and
// the house styles a land spot can be built with (mode 6, opened by the housing feature);
// the list of the eight action modes (`Tzu_ListForm`). The companion message's mercenary sub-codes (kind
// 183, 1..9) keep the role's mercenary table and fill the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

struct Tzu_Mercenary {
  int32_t Code = 0;
  std::string Name;  // at most 10 bytes
  uint16_t Level = 0;
  int32_t Experience = 0, Qi = 0, QiMax = 0;
  uint8_t Mode = 0;
  int32_t Price = 0;
};

struct TMercenaryKind {
  int32_t Code;
  const char* Name;
  int32_t Price;
  uint16_t Level;
  int32_t Experience;
  int32_t Qi;
  int32_t Figure;
};
extern const std::array<TMercenaryKind, 10> MercenaryKindTable;
// The description of a mercenary code (codes at or below 0 take the first).
const char* MercenaryDescription(int32_t code);
// The NPC figure of a code (0 none).
int32_t MercenaryFigure(int32_t code);
// The action mode's name and explanation (empty outside 0..7).
const char* MercenaryModeName(int mode);
const char* MercenaryModeExplanation(int mode);
// Cuts a text into lines of about n bytes: while at least n bytes are left, a line ends with the first
// character that reaches past byte n (counted from 0); a shorter rest is the last line.
std::vector<std::string> CutMercenaryLines(const std::string& text, size_t n);

// One house style (pages 1..20; the style code of page p is p).
struct THouseStyle {
  const char* Name;
  uint8_t Floors;
  int32_t DownPayment, TotalPrice, Tax;
  const char* Description;
};
// The style of a page (nullptr outside 1..20).
const THouseStyle* HouseStyleOfPage(int32_t page);
// The pages a land spot of a kind (the first page of its range: 1, 7, 12 or 17) may use; {0, 0} for none.
std::pair<int32_t, int32_t> HouseStyleRange(int32_t kind);
// The part of "home07" that pictures a page's style (170 x 113, seven to a row).
plat::Rect HouseStyleTile(int32_t page);

class Tzu_ListForm : public Tqe_Form {
 public:
  explicit Tzu_ListForm(const std::string& title);
  std::string Title;
  std::array<std::string, 8> Entries{};
  uint8_t Marked = 0;
  uint8_t Kind = 0;
  Tqe_Button* CloseButton = nullptr;

  void Open(uint8_t kind);
  // The entry under a screen point (-1 none).
  int EntryAt(int x, int y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tzu_MercenaryForm : public Tqe_Form {
 public:
  Tzu_MercenaryForm();
  ~Tzu_MercenaryForm() override;

  uint8_t Mode = 0;         // 0 attributes, 1 hire, 2 collect, 3 dismiss list, 6 buy a house
  uint8_t PendingMode = 2;  // the mode the next list (sub-code 3) opens in: the collect list
  std::vector<Tzu_Mercenary> Records;
  uint8_t FirstPage = 0, LastPage = 0;
  int32_t Page = 0;
  uint8_t Frame = 0;
  uint32_t LastFrameTime = 0;
  // Mode 6: the land spot's kind (first page of its range), its number and the shown style's picture part.
  int32_t HouseKind = 0;
  uint16_t HouseSpotNumber = 0;
  plat::Rect HousePicturePart{};
  Tzu_ListForm* ModeList = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* PreviousButton = nullptr;
  Tqe_Button* NextButton = nullptr;

  void Open(uint8_t mode);
  // Leaves the modal state and hides (after the server's refreshed list).
  void CloseList();
  void PreviousPage();
  void NextPage();
  void Confirm();
  // The shown values: the current page's record (modes 1, 2) or the role's selected mercenary (mode 0).
  Tzu_Mercenary Shown() const;
  std::string PageText() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void ArrowStates();
  // Mode 6: the page held inside the land spot kind's range and the picture part following it.
  void HoldHousePage();
  void BuyHouse();
  void PaintHouseStyle();
};

extern Tzu_MercenaryForm* qe_MercenaryForm;

// The window, created when missing.
Tzu_MercenaryForm& MercenaryForm();
// The following mercenary's window (mode 0 with the one entry), or in a fight its action-mode list.
void OpenMercenaryAttributes(const Tzu_Mercenary& entry, bool inFight);
// The hire window with the ten kinds (refused when the table is full).
void OpenMercenaryHire();
// The action-mode list of the following mercenary (the fight's mercenary double click).
bool OpenMercenaryModeList();
// Kind 183 by sub-code: true for the mercenary sub-codes 1..9.
bool HandleMercenaryMessage(const std::string& body);
void FreeMercenaryWindows();
// The house styles for a land spot: the window on the first page of the spot kind's range, in mode 6.
void OpenHouseCatalogue(int32_t kind, const plat::Rect& picturePart, uint16_t spotNumber);
