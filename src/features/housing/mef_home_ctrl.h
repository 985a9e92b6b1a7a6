// The house handler: the lots of the current town area and the own lots as the server last sent them, the
// current lot (the lot of the house map the player is in, or the lot he acts on), the clicked lot, and the
// mode bytes through which the house dialogs and menus pass work to one another. It draws the sold marks,
// signboards and door plates over the area map and answers clicks on the lots. One instance, HomeHandle().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "features/housing/mef_home_tables.h"

// One house lot as the lot messages give it (the constant columns come from HomeLotTable).
struct Rmef_EmptySpace {
  int16_t AreaId = 0;
  uint32_t OwnerId = 0, TenantId = 0;
  uint8_t LotNo = 0;
  uint8_t HouseKind = 0;
  int16_t FirstFloorMap = 0, SecondFloorMap = 0;
  uint8_t FirstFloorDoor = 0, SecondFloorDoor = 0;
  std::string SignboardName;
  int32_t MarkX = 0, MarkY = 0;
  std::string OwnerText;
  int32_t SignboardX = 0, SignboardY = 0;
};

// One 30-byte lot entry of the lot messages.
constexpr size_t kLotEntryBytes = 30;

class Tmef_homeHandle {
 public:
  static constexpr int kOwnLots = 6;

  // ---- the clicked lot
  uint32_t ClickedOwnerId = 0;
  uint16_t ClickedAreaId = 0;
  uint32_t ClickedIndex = 0;  // 1..384 into HomeLotTable; 0 none
  uint16_t ClickedLotNo = 0;
  uint8_t ClickedHasHouse = 0;
  // ---- the current lot
  uint32_t OwnerId = 0, TenantId = 0, TotalPrice = 0, HouseTax = 0, LoanInstalment = 0;
  uint16_t AreaId = 0;
  uint8_t LotNo = 0, HouseKind = 0, LoanPeriodsLeft = 0, SecondFloorDoor = 0;
  std::string HouseKindName, LotAddress;
  // ---- mode bytes
  uint8_t InputMode = 0, ConfirmMode = 0, MenuMode = 0, IconMode = 0, IconsLive = 0, NameListAction = 0;
  uint8_t TradeAnswerKind = 0;
  // ---- lots
  std::vector<std::string> LotEntries, AreaDecorEntries;  // the raw 30-byte entries of the last lot message
  std::vector<Rmef_EmptySpace> Lots;
  std::array<Rmef_EmptySpace, kOwnLots> OwnLots{};
  // ---- the house exit
  uint8_t InteriorStyle = 0, ExitSide = 0;
  int32_t DoorX = 0, DoorY = 0;
  // ---- trades of the house
  uint32_t RenterId = 0, BuyerId = 0;
  int32_t RentPrice = 0, SalePrice = 0;
  // ---- flags
  uint8_t FurnitureNumber = 0, TownAreaFlag = 0, OwnLotsMenuRequest = 0, LotHit = 0, CurrentListIndex = 0;
  uint32_t FurnitureCategory = 0;
  // ---- the door plate
  uint8_t DoorPlateFlag = 0;
  uint16_t DoorPlateMap = 0;
  // ---- the home stalls
  uint8_t StallRowCount = 0;     // goods on the selling stall as its list last came
  uint8_t StallOpen = 0;         // 1 while the selling stall's master window is open
  uint8_t ChosenRowPlusOne = 0;  // the goods row chosen for taking off (1..30)
  std::string ChosenRowName;
  int16_t SellItemCode = 0, SellAmount = 0;  // the bag item chosen for sale (or the chosen row's code)
  uint8_t SellVariant = 0;
  // the buying stall's wanted record chosen to sell to or to remove
  int16_t WantedItemCode = 0;
  int32_t WantedQuantity = 0, WantedTotal = 0;
  std::string WantedName;
  uint8_t WantedEntry = 0;  // its slot

  // The mercenary window's house catalogue page for the first house kind of the clicked lot and that kind's
  // part of the picture "home07" (none: nothing opens).
  static inline std::function<void(int kind, const THomeRect& picturePart)> HouseCatalogueHook;
  // The kind (1..77) of placed object n of the current home layout (none: no furniture menu).
  static inline std::function<int(uint8_t objectIndex)> FurnitureKindHook;

  // The character id of the own character (0 while there is none).
  static int32_t OwnCharacterId();

  // ---- map numbers
  void SetAreaOfMap(uint16_t mapNo);
  static uint16_t MapOfLot(uint16_t areaId, uint8_t lotNo);
  uint8_t LotStateOfMap(int32_t mapNo) const;
  bool IsHouseBuilt(int32_t mapNo) const;
  static bool IsOwnId(uint32_t id);
  bool OwnsThreeLots() const;

  // ---- the lot list and the current lot
  void FindLotOfMap(int32_t mapNo);
  void SetHouseExitOfMap(uint16_t mapNo);
  void PlaceLotMarks();
  void PlaceSignboards();
  // The lot message's entries (sub-code 16) and one lot (sub-code 34); the own lots (31).
  void SetLotList(int16_t areaId, std::string_view entries);
  void UpdateLot(int16_t areaId, std::string_view entry);
  void SetOwnLots(std::string_view groups);
  // A listed lot of an area and lot number; nullptr when not listed.
  const Rmef_EmptySpace* ListedLot(int32_t areaId, int32_t lotNo) const;

  // ---- clicks: world point of a left click on a town area of map `mapNo`; true when a lot was hit
  bool ClickAt(int32_t mapNo, int32_t x, int32_t y);
  void OnLotClicked();
  bool FindClickedLot();
  // Build a house on the clicked lot: the mercenary window's house catalogue.
  void OpenHouseCatalogue();
  // The house's resident right-clicked placed object n: the use-rights menu or the use-price dialog.
  void OpenFurnitureMenu(uint8_t objectIndex);
  // The first house kind buildable on a lot and its picture part in "home07".
  static int FirstHouseKindOfLot(int32_t areaId, int32_t lotNo);
  static THomeRect HousePicturePart(int kind);

  // ---- drawing over the area map (view origin vx, vy)
  void DrawSoldMarks(int32_t vx, int32_t vy) const;
  void DrawSignboards(int32_t vx, int32_t vy) const;
  void DrawDoorPlate(int32_t vx, int32_t vy);
};

Tmef_homeHandle& HomeHandle();
void ResetHomeHandle();
