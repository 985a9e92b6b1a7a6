// The own child's management panel (`TVor_ChildMenu`). One class serves nine pages; the page is chosen when
// the panel is made and never changes. qe_childmenu.cpp holds the frame shared by the pages and the two status
// pages (1: portrait, names, birthday, load, refill minimums; 2: skills, resources to keep, items to pick
// up); qe_childmenu_items.cpp the item pages (3 equipment, 4 selling, 5 storing, 6 taking out);
// qe_childmenu_lists.cpp the list pages (7 resources to keep, 8 items to pick up, 9 the player's own keep
// settings). The panel exists at most once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qe_widget.h"
#include "windows/charwin/qe_randompath.h"

class Tqe_Button;
class TVor_Grid;
class TVor_ScrollBar;

class TVor_ChildMenu : public Tqe_Form {
 public:
  explicit TVor_ChildMenu(int page);
  ~TVor_ChildMenu() override;

  uint8_t Page = 1;
  uint16_t SubPage = 1;
  int PortraitPicture = -1, GroundPicture = -1, FigurePicture = -1;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* LeftArrow = nullptr;
  Tqe_Button* RightArrow = nullptr;
  Tqe_RandomPath Figure;
  std::string SexText, BirthdayText, GuardianText, CountText, LoadText;
  std::vector<std::string> KeepNames, PickNames;

  // The child's weight limit by the carrying bags it holds (300, 200 or 50) and its room for items.
  static int32_t WeightLimit();
  static int32_t GetChildSpace() { return WeightLimit() + 8; }

  void RefreshPage();
  void Close();
  void PreviousSubPage();
  void NextSubPage();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

  // ---- item pages (3-6): the source grid on the left, the target grid (or eight slot grids) on the right
  TVor_Grid* Source = nullptr;
  TVor_Grid* Target = nullptr;
  std::array<TVor_Grid*, 8> SlotGrids{};
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  int ScrollFramePicture = -1;
  uint8_t PendingEquipPage = 0, PendingEquipCell = 0;
  uint32_t LastEquipTime = 0;
  bool EquipAsked = false;  // a request went out (the 500 ms pause counts from it)
  int32_t ReceivingLoad = 0, ReceivingCount = 0;
  uint16_t MoveItem = 0, MoveAmount = 0;
  uint8_t MoveVariant = 0;
  uint32_t MovePage = 0, MoveCell = 0;
  int32_t AllowedStore = -1, AllowedReturn = -1;
  uint8_t Moved = 0;

  // The slot numbers of the eight slot grids (the child has no slot 5).
  static constexpr std::array<uint8_t, 8> kSlotNumbers{1, 2, 3, 4, 6, 7, 8, 9};
  void UseChildItem(uint16_t code, int16_t amount, uint8_t variant, int cell);
  void UnequipSlot(uint16_t code, int16_t amount, uint8_t variant);
  void EquipDone(uint16_t code, int16_t amount, int slotIndex, uint8_t variant);
  void UnequipDone(int slotIndex);
  void PickForSale(uint16_t code, int16_t amount, uint8_t variant, int cell);
  void UnpickForSale(uint16_t code, int16_t amount, uint8_t variant, int cell);
  void SendSale();
  void MoveToTarget(uint16_t code, int16_t amount, uint8_t variant, int cell);
  void MoveBack(uint16_t code, int16_t amount, uint8_t variant, int cell);
  void StoreCountEntered(bool ok, int n);
  void ReturnCountEntered(bool ok, int n);
  void SendTransfer();
  void CancelPicks();
  bool IsOverweight(int32_t extra) const;
  int CountTargetCells(uint16_t code, uint8_t variant) const;
  int CountSourceCells(uint16_t code, uint8_t variant) const;
  int CountSourceThirdPage(uint16_t code) const;
  int32_t GetSourceLoad() const;
  // The 5-byte entries (u16 code, u16 amount, u8 variant) of the target grid's items, in grid order.
  std::string TargetEntries() const;

  // ---- list pages (7-9)
  uint16_t Category = 1;
  std::vector<std::string> ShownNames;
  std::array<std::vector<uint16_t>, 4> Codes;
  std::array<std::vector<uint8_t>, 4> Marks;
  std::array<size_t, 4> BaseCounts{};  // page 9: the base codes of each category, before its extra codes
  uint8_t MarkedCount = 0;
  TVor_ScrollBar* ListBar = nullptr;
  static constexpr int kListRows = 12;

  void FillResourceList();
  void FillPickList();
  void ToggleRow(int row);
  void KeepAllAnswered(bool ok);
  void PickAllAnswered(bool ok);
  void PickNameEntered(bool ok, const std::string& name);
  void SendKeepList();
  void SendPickList();
  void SaveKeepSettings();
  void ClearCategory();
  void ClearPickList();
  int CountMarks() const;
  // The list entry under a panel-relative point, -1 when none.
  int RowAt(int x, int y) const;

 private:
  void DrawPageTexts();
  void BuildItemPage();
  void BuildListPage();
  void RefreshItemPage();
  void PaintItemPage();
  void PaintListPage(Tqe_MenuHandler* manager);
  void TakeBack();  // the panel becomes the modal window again after a question
};

extern TVor_ChildMenu* qe_ChildMenu;
// Makes the panel on a page (1..9), registers it and fills it; nothing while a panel exists (a second panel
// would lose the first) or for a page outside 1..9.
void OpenChildPanel(int page);
void FreeChildPanel();

// The child windows' texts (16-pixel font, line height 30, wrap width 250, transparent; an empty text draws
// nothing).
void ChildWindowText(int x, int y, const std::string& text, uint16_t colour);
