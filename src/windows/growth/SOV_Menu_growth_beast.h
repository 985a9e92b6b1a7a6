// The holy-beast windows of the organisation headquarters: the beast window (city, name, level, experience
// bar and animated figure of the beast of the map the player stands on) and the feeding window, in which
// the player right-clicks feed from the bag, enters an amount and sends it to the beast (0x9B 0x22). The
// events message (sub-codes 51, 53, 54) keeps the stage controller's beast table and the open window current.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "role/qe_rolerecords.h"
#include "ui/qe_widget.h"

class Tqe_CloseButton;
class Tqe_Button;
class TVor_Grid;

// The beast number (1..8) of a headquarters map (9601..9613); 0 on any other map.
int HolyBeastOfMap(int mapId);
// The city and the beast name of beast 1..8 (empty for other numbers).
std::string HolyBeastCity(int beast);
std::string HolyBeastName(int beast);
// The range text shown under the bar for level 1..5 (empty for other levels).
std::string HolyBeastRangeText(int level);
// The bar length for a level and an experience (0..229).
int HolyBeastBarLength(int level, int32_t experience);
// "等级：" + the level as a Chinese numeral + "级".
std::string HolyBeastLevelText(int level);
// The screen place of a beast figure; none for codes outside the place table.
std::optional<TPoint> HolyBeastFigurePlace(int32_t figureCode);
// The figure code derived from the entry's upgrade line and level (the events message calls it).
void UpdateHolyBeastPicture(Tqe_RoleRecords::HolyBeastEntry& entry, int beast);
// The map's beast entry of the stage controller (nullptr off the headquarters maps or without one).
Tqe_RoleRecords::HolyBeastEntry* HolyBeastEntryOfMap(int mapId);
// Whether an item is feed for a beast of the upgrade line (special-use value 8000 + line, or 8004).
bool IsHolyBeastFeed(uint16_t itemCode, int upgradeLine);

class Tsov_NewHoly : public Tqe_Form {
 public:
  Tsov_NewHoly();
  ~Tsov_NewHoly() override;

  Tqe_CloseButton* CloseButton = nullptr;
  int Background = -1, FeedPicture = -1, BarFrame = -1, BarFill = -1;
  uint8_t Beast = 0;
  uint8_t UpgradeLine = 0, Level = 0;
  int32_t Experience = 0;
  int32_t FigureCode = 0;
  uint8_t Frame = 0;
  uint32_t LastFrameTime = 0;
  uint16_t FrameInterval = 100;

  void Show();
  void Close();
  void DrawContents();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tsov_HolyGrowItem : public Tqe_Form {
 public:
  Tsov_HolyGrowItem();
  ~Tsov_HolyGrowItem() override;

  Tqe_Button* CloseButton = nullptr;
  TVor_Grid* Grid = nullptr;
  uint8_t Waiting = 0;
  int32_t OfferedCount = -1;
  uint16_t ChosenCode = 0;

  void Fill();
  // The entries of bag list 4 with the cell's code and amount.
  static int CountSameItems(int itemCode, int amount);
  bool AskAmount(int itemCode, int amount, int cellIndex);
  void AmountEntered(bool ok, int number);
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tsov_NewHoly* qe_SovNewHoly;
extern Tsov_HolyGrowItem* qe_SovHolyGrowItem;

// Entry "4. 圣兽养成" of the workshop: on a headquarters map whose beast has an upgrade line, asks the
// server (0x9B 0x21) and shows the beast window; "圣兽尚未升级" without a line. False off those maps.
bool OpenHolyBeastWindow();
// The events message's holy-beast sub-codes (the body starts with the sub-code); true when it was one.
bool HandleHolyBeastEvents(const std::string& body);
