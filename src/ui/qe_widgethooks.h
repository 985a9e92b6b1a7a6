// What the composite widgets and the small shared windows reach of the subsystems above the toolkit: the
// item tooltip, the role's and the child's bag lists, the crafting chooser and the decoration tools that the
// feature-bound lists serve, the contest windows of two maps, the control panel's fight settings and maze
// flags, the slot machine's flag and the scene's target pick. The shell fills these at start-up and tests fill
// them with fakes. Every member may be empty: an empty hook means the object it reaches does not exist, and
// the widget then does what its rules say for a missing object (nothing is shown, read values are 0).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Tqe_GrBasic;

// One slot of a bag list: the fields the grids read (item code, value, attribute byte, mark byte).
struct TBagSlot {
  int16_t ItemCode = 0;
  int16_t Value = 0;
  uint8_t Attr = 0;
  uint8_t Mark = 0;
};

// A window of the subsystems above that a feature-bound list reads through its global.
struct TPagedWindowHooks {
  std::function<bool()> exists;
  std::function<int32_t()> page;
  std::function<uint8_t()> selectionState;
  std::function<void(uint8_t)> setSelectionState;
  std::function<void(int slot)> pickSlot;
};

struct Tqe_WidgetHooks {
  // ---- the item tooltip (Tqe_ItemInfoForm); price -1 shows no price line
  std::function<void(int itemCode, int amount, int variant, int x, int y, int price)> showItemInfo;
  std::function<void()> hideItemInfo;
  // Draws the 120x120 picture of an item (Tqe_DXSurItemDB.DrawBigPicture) on the back surface.
  std::function<void(int x, int y, int itemCode)> drawBigItemPicture;

  // ---- bag lists of the own role (lists 1..4, at most 515 slots each) and of the own child (lists 1..4,
  // 310 entries each)
  std::function<std::vector<TBagSlot>(int list)> roleBagList;
  std::function<std::vector<TBagSlot>(int list)> childBagList;

  // ---- the second crafting chooser (TDorn_ComChooseForm2)
  std::function<bool()> chooserExists;
  std::function<int32_t()> chooserPage;
  std::function<int16_t(int row)> chooserProductCode;  // per recipe row (absolute index)
  std::function<uint8_t(int row)> chooserProductKind;
  std::function<uint16_t()> chooserCurrentCode;
  std::function<void(uint16_t)> setChooserCurrentCode;
  std::function<int32_t()> chooserCurrentRow;
  std::function<void(int32_t)> setChooserCurrentRow;
  std::function<void(uint16_t code)> chooserShowRecipe;

  // ---- decoration tools and store tables of the headquarters and the home
  TPagedWindowHooks zoneWork;   // TDorn_ZoneWorkForm
  TPagedWindowHooks homeWork;   // TSOV_HomeWorkForm
  TPagedWindowHooks zoneStore;  // TDorn_ZoneStoreForm
  TPagedWindowHooks homeStore;  // TSOV_HomeStoreForm
  // The headquarters store menu (TDorn_BoxSelectMenu): its window (null when none) and the clearing of its
  // global; the bank item window (ZQW_BankItemForm): created into its global, made visible and registered.
  std::function<Tqe_GrBasic*()> boxSelectMenu;
  std::function<void()> clearBoxSelectMenu;
  std::function<void()> openBankItemWindow;

  // ---- the cross-server table battle (maps 15044 and 15049)
  std::function<bool()> wcgWindowsExist;  // the battle, camp selection or history window exists
  std::function<void()> openWcgForm;      // created when missing, registered, TSov_WCGForm.Open
  std::function<void()> openQueryPop;     // Tsov_Pop_5 created when missing, registered, Open(5, 255)

  // ---- the name input dialog's suggestions
  std::function<std::vector<std::string>()> organisationNames;
  std::function<std::vector<std::string>()> friendNames;
  std::function<std::vector<std::string>()> nearbyPlayerNames;
  std::function<int()> workerAction;  // 1 adding, 2 removing
  std::function<std::vector<std::string>()> workerNames;

  // ---- the control panel's fight settings and maze flags, the stunt names, the slot machine, the scene
  std::function<uint8_t()> reinforceSetting;
  std::function<void(uint8_t)> setReinforceSetting;
  std::function<uint8_t()> actionSetting;
  std::function<void(uint8_t)> setActionSetting;
  std::function<bool(int piece)> mazePieceFound;  // pieces 1..18
  std::function<std::string(int stunt)> stuntName;
  std::function<void(bool on)> setSlotMachineFlag;
  std::function<void()> startScenePick;  // the scene controller's pick start time := now, pick flag := 1
};

Tqe_WidgetHooks& WidgetHooks();
void ResetWidgetHooks();

// The role's third bag list through the hooks (empty while there is no role).
std::vector<TBagSlot> RoleBagList(int list);
// Shows or hides the item tooltip through the hooks (nothing while it does not exist).
void ShowItemTooltip(int itemCode, int amount, int variant, int x, int y, int price);
void HideItemTooltip();
// Queues a message on the connection: through the request sender when it exists (so that its hooks see it),
// else straight onto the connection's queue; nothing while neither exists or for an empty message.
void QueueWidgetMessage(const std::string& message);
