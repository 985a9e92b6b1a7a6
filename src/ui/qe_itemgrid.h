// The paged item grid of the item windows: 36x36 item cells in columns and rows over a number of pages,
// page tabs above it, its own picture scroll bar, tooltips, and drag and drop of items between grids. The
// items live in the grid as small fixed records; each cell image looks its item up in the grid's current
// page every frame. A grid may mirror the player's or a child's four bag lists and then sorts arriving items
// into pages by item category.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_vorscroll.h"
#include "ui/qe_widget.h"

#pragma pack(push, 1)
struct TVor_GridCell {
  int16_t ItemCode = 0;
  int16_t Value = 0;
  uint8_t Attr = 0;
  uint8_t Mark = 0;
  uint8_t State = 0;    // 1 normal, 3 marked or emptied by a move, 0 cleared
  uint8_t Enabled = 0;  // 1 when the cell takes part in drag and drop
  uint8_t Kind = 0;     // the Kind of the grid that filled the cell
};
#pragma pack(pop)
static_assert(sizeof(TVor_GridCell) == 9);

class TVor_Grid;

class TVor_GridImage : public Tqe_Image {
 public:
  TVor_GridImage(TVor_Grid* grid, int column, int row);

  uint8_t HoverPending = 0;
  uint32_t HoverStart = 0;
  int32_t Column = 0;
  int32_t Row = 0;

  TVor_Grid* Grid() const;
  // The cell index this image shows on the grid's current page.
  int CellIndex() const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;

 private:
  // The image stands relative to the grid's window, like the grid.
  TPoint WindowOrigin() const;
};

using TGridCanDropEvent = std::function<bool(int itemCode, int page)>;
using TGridCellEvent = std::function<void(int itemCode, int value, int attr, int enabled, int cellIndex, int zero)>;
using TGridQueryEvent =
    std::function<bool(int itemCode, int value, int attr, int mode, int index, const std::string& caption)>;

class TVor_Grid : public Tqe_GrBasic {
 public:
  explicit TVor_Grid(Tqe_GrBasic* parent);

  uint8_t Kind = 0;
  std::vector<int32_t> PageTops;
  std::vector<Tqe_TabButton*> Tabs;
  std::vector<std::vector<TVor_GridImage*>> Images;  // [column][row]
  uint8_t BagMode = 0;
  uint8_t Locked = 0;
  uint8_t NoSwap = 0;
  uint8_t Rows = 0;
  uint8_t Columns = 0;
  uint8_t PageCount = 0;
  TVor_ScrollBar* ScrollBar = nullptr;
  std::vector<uint16_t> PageCellCounts;
  std::vector<std::vector<TVor_GridCell>> Pages;
  TGridCanDropEvent OnCanDrop;
  TGridCellEvent OnCellClick;
  TGridCellEvent OnCellRightClick;
  TGridQueryEvent OnDropQuery;
  TGridQueryEvent OnSwapQuery;
  TGridQueryEvent OnSourceQuery;

  int CurrentPage() const { return Id; }

  // ---- set-up
  void SetupPages(int rows, int columns, int pageCount, int kind);
  void SetupChildBagPages();
  void SetupFilteredBagPages(int filter);
  void CreateScrollBar(const plat::Rect& bar, const std::string& upPicture, const plat::Rect& up,
                       const std::string& downPicture, const plat::Rect& down, const std::string& thumbPicture,
                       const plat::Rect& thumb, uint8_t thumbMaxOffset, uint8_t pageLines);
  void SetCellPicture(const std::string& name);
  void FillFromRoleBag();
  void FillFromChildBag();

  // ---- items
  void PutInFreeCell(int page, int itemCode, int value, int attr, int mark);
  bool PutInPageFreeCell(int itemCode, int value, int attr, int mark, int enabled, int page);
  void AppendCell(int page, int itemCode, int value, int attr, int enabled);
  void AddByCategory(int itemCode, int value, int attr, int mark, int enabled);
  void PutAt(int itemCode, int value, int attr, int mark, int enabled, int index, bool replace);
  void RemoveCell(int itemCode, int value, int attr, int page, int index);
  void RemoveByCategory(int itemCode, int value, int attr, int count);
  void MovePageTo(int page, TVor_Grid* other);
  bool IsCellShown(int page, int index) const;
  bool IsCellNormal(int page, int index) const;
  void ScrollDown(uint8_t n);
  // The cell at (0-based page, index); nullptr outside the pages.
  TVor_GridCell* Cell(int page, int index);

  // ---- sorting (the storage bag's sort button)
  static bool CellsOutOfOrder(int codeA, int codeB, int markA);
  void SortCells();

  // ---- tabs and drawing
  void TabClicked();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

  // A cell image was dropped onto a widget.
  void CellDropped(Tqe_GrBasic* source, Tqe_GrBasic* target);

 private:
  void MakeTabs(int count);
  void MakeImages(int columns, int rows);
  void StandardLayout();
  void RefreshLineCount(int page);
  void AddPage(std::vector<TVor_GridCell> cells);
  int PageOfKind(int itemCode) const;  // 1..4 by category, 0 when none
};
