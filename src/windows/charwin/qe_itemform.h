// The bag window and the item tooltip of the main screen. One instance of each exists while the game stage
// is up; the stage controller creates them hidden and frees them with the other game windows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/qe_widget.h"

// The bag window. Holding the waist pack (item 40943) switches it to its extended layout (layout 1, the
// background picture "Nfrm004", the extended flag set); layout 2 is the normal bag.
struct ItemRecord;
class Tqe_ItemImage;
class Tqe_Button;
class Tqe_TabButton;
class Tqe_ScrollBar;
class Tqe_CloseButton;
class Tqe_EquipImage;
class TVor_PocketImage;

class Tqe_ItemForm : public Tqe_Form {
 public:
  static constexpr uint16_t kWaistPackCode = 40943;
  static constexpr int kLayoutExtended = 1;
  static constexpr int kLayoutNormal = 2;

  int Layout = kLayoutNormal;
  bool Extended = false;
  int BackgroundPicture = -1;

  // The 20 item slots of the grid (children of the window, placed by the layout).
  std::array<Tqe_ItemImage*, 20> ItemImages{};

  void SetLayout(int kind);
  // The extended layout that the waist pack brings: its background, layout 1 and the extended flag.
  void SwitchToExtended();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

  // ---- the bag window as the role sees it: the tab shown (bag list 1..4), the first visible row of each
  // tab, the entry the double click chose, the first-mode flag, the holds-62803 flag
  Tqe_ItemForm();
  int32_t Tab = 1;
  std::array<int32_t, 4> FirstRow{};
  std::array<int32_t, 4> LastRow{};
  int32_t TabTop = 139;
  uint16_t SelectedCode = 0, SelectedAmount = 0;
  uint8_t SelectedVariant = 0, SelectedList = 0;
  int32_t SelectedCount = 0;
  uint16_t ClickedCode = 0;
  uint8_t HoldsItem62803 = 0;
  uint8_t QuestionFlag = 0;
  bool FirstMode = true;
  // Whether it is shown in its first mode.
  bool IsOpenInFirstMode() const { return Visible && FirstMode; }
  // The list counters: the last rows of each tab and the first rows kept inside them.
  void Prepare();
  // Layout 1 with "Nfrm004" while the bag holds item 40943, else layout 2 with "frm004".
  void ChooseLayout();
  // HoldsItem62803 from the bag.
  void UpdateItemFlag();
  // 0 free; kind 1: 1 riding, 2 carriage, 3 at sea, 4 another busy scene; kind 2: 0 when no unrelated
  // companion is carried (3 a pet, 4 a mercenary, 5 escort goods).
  uint8_t GetBusyReason(int kind) const;
  // Screen places (relative to the window) of item slot n (0..19) and of equipment slot 1..9 (5 has none:
  // -1, -1) in the current layout.
  void ItemSlotPlace(int n, int& x, int& y) const;
  void EquipSlotPlace(int slot, int& x, int& y) const;
  // The item slot (0..19) under a screen point, -1 when none.
  int ItemSlotAt(int x, int y) const;
  // A right click on an item slot runs the item use of its entry.
  void RightMouseDown(uint8_t shift, int x, int y) override;

  // ---- the system buttons' operations and the checks the item use and the shortcut bar call
  // The tab falls back to 1 on maps 1750/1751 for tabs 3 and 4; each list's last row from its length, the
  // first rows kept inside.
  void RefreshScroll();
  void RefreshHoldsItem62803() { UpdateItemFlag(); }
  // Opens the bag (scroll, focus, layout, flag) / hides it when shown.
  void Show();
  void Toggle();
  // Whether n more items may lie on the ground of the current map (700 on tile maps; 360 on scene maps
  // whose number is a multiple of 100, else 80; no limit elsewhere).
  static bool CanDropOnGround(int n);
  // The practice requirements of kind 0..2; refusals show their notice. Success takes the costs locally.
  static bool CheckPractice(int kind);

  // ---- the yes/no answers of the item use: each carries the entry taken when it asked and sends the use
  // only while the entry still holds that item; the local change follows a sent use only (the server's
  // update overwrites it).
  struct TAskedEntry {
    int List = 3, Index = 0;
    uint16_t Code = 0, Amount = 0;
    uint8_t Variant = 0;
  };
  enum class TAnswer : uint8_t {
    Use, StoreAura, TakeAura, StorePoints10k, TakePoints10k, StorePoints25k, TakePoints25k, TogglePoints
  };
  // The entry of list 3 at an index as it is now (nullopt-like: Code 0 when past the list).
  static TAskedEntry TakeEntry(int list, int index);
  // Asks the shared yes/no dialog; the answer runs OnAnswer.
  static void Ask(TAnswer answer, const std::string& prompt, const TAskedEntry& entry);
  // True when the use was sent.
  static bool OnAnswer(TAnswer answer, const TAskedEntry& entry, bool ok);

  // ---- the equipment and pocket-belt slots, the drops between the slots, the shortcut bar and the
  //      ground, and the item menu's count answer (qe_itemform_drops.cpp)
  std::array<Tqe_EquipImage*, 10> EquipImages{};    // slots 1..9 (5 has none)
  std::array<TVor_PocketImage*, 7> PocketImages{};  // belt rows 0..6
  void PlaceBeltSlots();
  void OnItemDragDrop(Tqe_GrBasic* image, Tqe_GrBasic* target);
  void OnEquipDragDrop(Tqe_GrBasic* image, Tqe_GrBasic* target);
  void OnPocketDragDrop(Tqe_GrBasic* image, Tqe_GrBasic* target);
  void PutSelectedOnShortcuts(bool ok, int count);
  // The command window's pick of the man a summon item is given to; whether the own man is on a carriage or
  // ferry or aboard a ship; whether the own man's place lies on an item NPC's footprint (kind 22): nothing
  // may be dropped there (qe_ctrl.cpp).
  static void GiveItemPick(int x, int y);
  static bool OwnManAboard();
  static bool OnItemNpcFootprint(int x, int y);
  // The item action menu (with its "name#@#(1..count)" text).
  // Owned by the windows floor, answered by the item action menu; the app installs it.
  static inline std::function<void(const std::string& text)> OpenItemMenuHook;

  // ---- the study checks of the manuals and the sect transcripts (qe_itemform_study.cpp)
  // The transcript's sect is the own: the request A3 01; else "此抄本非所属门派的物品".
  static void UseSectTranscript(uint16_t itemCode);
  // The high-level and the lifetime-sect manuals: the first failing rule's notice and false; on success
  // energy and spirit become 0 locally and the study cursor (kind 65 / 67) is armed.
  static bool CheckManualStudy(uint16_t skillId);
  static bool CheckSectManualStudy(uint16_t skillId);
  // ---- the hundred-bag button and the entry behind a slot (qe_itemform_bag.cpp)
  struct TSlotEntry {
    uint16_t Code = 0, Amount = 0;
    uint8_t Variant = 0, State = 0;
  };
  // The entry behind a bag slot: all zero without an owner window or past the list.
  static TSlotEntry GetSlotEntry(const Tqe_ItemImage* image);
  static TSlotEntry GetSlotItem(const Tqe_ItemImage* image) { return GetSlotEntry(image); }
  static constexpr uint16_t kHundredBagCode = 58276;
  int32_t BagButtonHover = 0;  // -1 while the mouse is on the hundred-bag button
  Tqe_Button* HundredBagButton = nullptr;
  // Shown only while the bag holds the hundred bag; placed by the layout (410,337 or 260,345).
  void PlaceHundredBagButton();
  // The role's attack and defence lines inside the bag (the advanced skills draw them; absent: none), with
  // the window's corner, whether the hundred-bag button shows, and the layout.
  // Owned by the windows floor, answered by the advanced-skill feature; the app installs it.
  static inline std::function<void(int left, int top, bool bagButtonVisible, int layout)> DrawBagStatsHook;
  void OnHundredBagClick();
  void HundredBagClick() { OnHundredBagClick(); }
  // The label "百纳袋" under the hundred-bag button while the mouse rests on it (the bag's paint draws it).
  void DrawBagCaption() const;
  // The item code of slot image `index` (0..19), kept as the last item looked up; 0 for an empty slot.
  uint16_t LastItemCode = 0;
  uint16_t SlotItemCode(int index);
  // The shortcut bar takes the last item looked up (its refusal shows its own notice).
  bool CanPutLastItemOnShortcut() const;
  // The same test of the selected item (the bonus window's shortcut line asks it before its count prompt).
  bool CanPutSelectedOnShortcut() const;
  // ---- the tab row, the scroll bar, the close and sort buttons (qe_itemform_bag.cpp)
  std::array<Tqe_TabButton*, 4> TabButtons{};  // tabs 1..4
  Tqe_ScrollBar* ScrollBar = nullptr;
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* SortButton = nullptr;
  // Places the tab row (y 126 or 139), the scroll bar (y 146 or 159) and the sort button by the layout.
  void PlaceControls();
  // A tab press: that tab's list, the scroll range of it.
  void OnTabClick();
  // The scroll bar moved: the first row of the current tab.
  void OnScroll();
  // The close button: a pending fight action is cancelled.
  void OnClose();
  // The violet-oil substitute: set while the player agreed to use item 28408 in place of the study points.
  static inline bool StudySubstitute = false;
};

// The item tooltip: shows one item (code, amount, variant) with its centre near a screen point, kept on the
// screen; a price of -1 shows no price line (bag slots), any other value is a shop or stall price. The item's
// amount word and variant byte carry values of their own for several families (guns, summon rings,
// tickets, stat stones, suit stones, poisoned weapons ...); the lines below show them (qe_iteminfo.cpp).
class Tqe_ItemInfoForm : public Tqe_Form {
 public:
  // One text line of the tooltip: text, place relative to the window, colours; empty lines draw nothing.
  // A blinking line swaps its text and back colours every 250 ms.
  struct TLine {
    std::string Text;
    int X = 0, Y = 0, Width = 0;
    uint16_t Colour = 0xFFFF, Back = 0;
    bool Centred = false;
    bool Blink = false;
  };
  Tqe_ItemInfoForm();

  int ItemCode = 0;
  int Amount = 0;
  int Variant = 0;
  int Price = -1;
  std::string Description;
  int TextLeft = 155, TextTop = 30;
  TLine NameLine, PriceLine, RightLine1, RightLine2, RightLine3;
  int RightY = 140, LeftY = 166;
  TLine BonusLine, UseLine1, UseLine2, LeftLine1, LeftLine2, LeftLine3, WarningLine1, WarningLine2, WeightLine,
      StateLine, StageLine1, StageLine2, StageLine3, PracticeLine;
  std::array<TLine, 8> Block{};  // 1..7

  void ShowItem(int itemCode, int amount, int variant, int x, int y, int price);
  // The use conditions of the shown item: the skill and the second condition, the sex, and the warnings.
  void ShowUseConditions();
  bool ShowsPrice() const { return Price != -1; }
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  // The attribute's name followed by a blank; empty for codes without a name.
  static std::string AttributeName(int code);
  // a = bits 10..15, b = bits 5..9, c = bits 0..4.
  static void SplitTicketNumbers(uint16_t value, int& a, int& b, int& c);
  // What the tooltip reads of windows and tables built elsewhere (absent: none): the online slot game runs;
  // the game-point mall is shown; the house lot's name of a map number.
  // Owned by the windows floor; the slot-game, mall and house features install them.
  static inline std::function<bool()> OnlineLabaHook;
  static inline std::function<bool()> MallShownHook;
  static inline std::function<std::string(int map)> HouseLotNameHook;
  // The lottery's current draw number (item 40322); absent: 0.
  static inline std::function<int()> LotteryDrawHook;
  // The remaining time in days, hours, minutes and seconds, the zero parts left out ("" for 0 or less).
  static std::string DurationText(int64_t seconds);

 private:
  void PlaceRight(TLine& line);
  void PlaceLeft(TLine& line);
  void SpecialLines(const ItemRecord& r, int& amount, int& variant);
  void FamilyLines(const ItemRecord& r, int& amount, int& variant);
  void StateLines(const ItemRecord& r, int amount, int variant);
  // The crafted and custom weapons' blocks (qe_iteminfo_weapons.cpp); the countdown and guardian lines.
  void WeaponLines(const ItemRecord& r, bool custom);
  void PanelLines(int code);
};

extern Tqe_ItemForm* qe_ItemForm;
extern Tqe_ItemInfoForm* qe_ItemInfoForm;
