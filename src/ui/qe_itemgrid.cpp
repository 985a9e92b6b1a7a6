#include "ui/qe_itemgrid.h"

#include <algorithm>

#include "foundation/qe_itemdb.h"
#include "platform/clock.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

namespace {
constexpr int kCellPitch = 40;

// The item class of an item code (the kind byte of its record); -1 when the code has no record.
int ItemKindOfCode(int itemCode) {
  uint16_t index = ItemIndexOfCode(static_cast<uint16_t>(itemCode));
  if (index >= kItemSlots) return -1;
  return ItemTable[index].Kind;
}

// The role's bag list that keeps items of a kind (1..4), 0 for none.
int BagListOfKind(int kind) {
  if (kind >= 0 && kind <= 9) return 1;
  if (kind >= 10 && kind <= 17) return 2;
  if ((kind >= 18 && kind <= 33) || (kind >= 35 && kind <= 39) || kind == 44 || kind == 46 || kind == 47) return 3;
  if (kind == 34 || kind == 45) return 4;
  return 0;
}

bool PlainMark(uint8_t mark) { return mark == 0 || mark == 0x80; }

// Item codes run up to 65,535; the cells keep them in 16 bits.
int Code(int16_t stored) { return static_cast<uint16_t>(stored); }

bool PassesFilter(int list, int filter, int code) {
  auto u = static_cast<uint16_t>(code);
  if (list == 1 || list == 2) {
    int32_t value = 0;
    switch (filter) {
      case 1:
        return SpecialItemKind(u) == 1;
      case 2:
        return SpecialItemKind(u) == 2;
      case 3:
        return IsReservedSpecialItem(u, value);
      default:
        return false;
    }
  }
  if (list == 3) return filter == 2 && (code == 37297 || code == 37298 || code == 37305);
  if (list == 4) {
    switch (filter) {
      case 1:
        return code >= 61901 && code <= 61921;
      case 3:
        return SpecialItemKind(u) == 4;
      case 4:
        return SpecialItemKind(u) == 4 || SpecialItemKind(u) == 5;
      default:
        return false;
    }
  }
  return false;
}
}  // namespace

// ---- TVor_GridImage ----

TVor_GridImage::TVor_GridImage(TVor_Grid* grid, int column, int row) : Tqe_Image(grid), Column(column), Row(row) {}

TVor_Grid* TVor_GridImage::Grid() const { return static_cast<TVor_Grid*>(Parent); }

TPoint TVor_GridImage::WindowOrigin() const { return Parent ? Parent->Origin() : TPoint{}; }

int TVor_GridImage::CellIndex() const {
  TVor_Grid* g = Grid();
  if (!g) return -1;
  int page = g->CurrentPage();
  int top = page >= 0 && page < static_cast<int>(g->PageTops.size()) ? g->PageTops[static_cast<size_t>(page)] : 0;
  return (top + Row) * g->Columns + Column;
}

void TVor_GridImage::Paint() {
  Blank = 1;
  TVor_Grid* g = Grid();
  if (!g) return;
  int page = g->CurrentPage();
  int index = CellIndex();
  if (page < 0 || page > 3 || page >= static_cast<int>(g->Pages.size())) return;
  const std::vector<TVor_GridCell>& cells = g->Pages[static_cast<size_t>(page)];
  if (cells.empty() || index < 0 || index >= static_cast<int>(cells.size())) return;
  Picture = 0;
  const TVor_GridCell& c = cells[static_cast<size_t>(index)];
  TPoint o = WindowOrigin();
  int x = o.x + Left, y = o.y + Top;
  if (c.ItemCode != 0 && c.State == 1 && g->IsCellShown(page + 1, index) && g->IsCellNormal(page + 1, index)) {
    if (Dragging && qe_MenuHandler) {
      UiItems().DrawIcon(UiBackSurface(), qe_MenuHandler->MouseX - 18, qe_MenuHandler->MouseY - 18, Code(c.ItemCode), 0,
                         true);
    } else {
      UiItems().DrawIcon(UiBackSurface(), x, y, Code(c.ItemCode), 0, true);
    }
    Blank = 0;
    Picture = Code(c.ItemCode);
  }
  if (!Blank && HoverPending && MsPassedMoreThan(qe_CurrentTime, HoverStart, 400)) {
    HoverPending = 0;
    ShowItemTooltip(Code(c.ItemCode), c.Value, c.Attr, x, y, -1);
  }
}

void TVor_GridImage::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  TPoint o = WindowOrigin();
  if (!Dragging && plat::MakeRect(o.x + Left, o.y + Top, Width, Height).Contains(manager.MouseX, manager.MouseY)) {
    manager.SetHover(this);
  }
}

void TVor_GridImage::MouseEnter(int x, int y) {
  Tqe_Image::MouseEnter(x, y);
  if (!HoverPending) {
    HoverStart = qe_CurrentTime;
    HoverPending = 1;
  }
}

void TVor_GridImage::MouseLeave(int x, int y) {
  Tqe_Image::MouseLeave(x, y);
  HoverPending = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

void TVor_GridImage::MouseDown(uint8_t shift, int x, int y) {
  Tqe_Image::MouseDown(shift, x, y);
  HoverPending = 0;
}

void TVor_GridImage::MouseUp(uint8_t shift, int x, int y) {
  Tqe_Image::MouseUp(shift, x, y);
  TVor_Grid* g = Grid();
  if (Blank || !g || !g->OnCellClick) return;
  int index = CellIndex();
  if (TVor_GridCell* c = g->Cell(g->CurrentPage(), index)) {
    g->OnCellClick(Code(c->ItemCode), c->Value, c->Attr, c->Enabled, index, 0);
  }
}

void TVor_GridImage::RightMouseDown(uint8_t, int, int) {
  HoverPending = 0;
  TVor_Grid* g = Grid();
  if (Blank || !g || !g->OnCellRightClick) return;
  int index = CellIndex();
  if (TVor_GridCell* c = g->Cell(g->CurrentPage(), index)) {
    g->OnCellRightClick(Code(c->ItemCode), c->Value, c->Attr, c->Enabled, index, 0);
  }
}

// ---- TVor_Grid: set-up ----

TVor_Grid::TVor_Grid(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) { Id = 0; }

TVor_GridCell* TVor_Grid::Cell(int page, int index) {
  if (page < 0 || page >= static_cast<int>(Pages.size())) return nullptr;
  auto& cells = Pages[static_cast<size_t>(page)];
  if (index < 0 || index >= static_cast<int>(cells.size())) return nullptr;
  return &cells[static_cast<size_t>(index)];
}

void TVor_Grid::MakeTabs(int count) {
  for (int i = 0; i < count; ++i) {
    auto* tab = new Tqe_TabButton(Parent);
    tab->SetBounds(Left + 50 * i, Top - 20, 56, 20);
    tab->OnClick = [this] { TabClicked(); };
    tab->Id = i;
    Tabs.push_back(tab);
  }
  if (!Tabs.empty()) Tabs[0]->SetSelected(true);
}

void TVor_Grid::MakeImages(int columns, int rows) {
  Images.assign(static_cast<size_t>(columns), {});
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      auto* image = new TVor_GridImage(this, i, j);
      image->SetBounds(Left + kCellPitch * i + 4, Top + kCellPitch * j + 4, 36, 36);
      image->OnDrop = [this](Tqe_GrBasic* source, Tqe_GrBasic* target) { CellDropped(source, target); };
      Images[static_cast<size_t>(i)].push_back(image);
    }
  }
}

void TVor_Grid::SetupPages(int rows, int columns, int pageCount, int kind) {
  Kind = static_cast<uint8_t>(kind);
  if (rows == 0 && columns == 0 && pageCount == 0) {
    StandardLayout();
    FillFromRoleBag();
    BagMode = 1;
    return;
  }
  if (rows <= 0 || columns <= 0 || pageCount < 0) return;
  // One first-shown row per page: a grid with more pages than rows still keeps each page's own position.
  PageTops.assign(static_cast<size_t>(std::max(rows, pageCount)), 0);
  if (pageCount > 0) {
    MakeTabs(pageCount);
    PageCellCounts.assign(static_cast<size_t>(pageCount), 0);
  } else {
    PageCellCounts.assign(1, 0);
  }
  Id = 0;
  MakeImages(columns, rows);
  Pages.assign(static_cast<size_t>(pageCount), {});
  Rows = static_cast<uint8_t>(rows);
  Columns = static_cast<uint8_t>(columns);
  PageCount = static_cast<uint8_t>(pageCount);
  if (pageCount == 0) {
    Pages.assign(1, std::vector<TVor_GridCell>(static_cast<size_t>(columns)));
    PageCellCounts[0] = static_cast<uint16_t>(columns);
  }
}

void TVor_Grid::CreateScrollBar(const plat::Rect& bar, const std::string& upPicture, const plat::Rect& up,
                                const std::string& downPicture, const plat::Rect& down, const std::string& thumbPicture,
                                const plat::Rect& thumb, uint8_t thumbMaxOffset, uint8_t pageLines) {
  // Each rectangle holds (x, y, width, height) relative to the grid in its (left, top, right, bottom).
  ScrollBar = new TVor_ScrollBar(Parent);
  ScrollBar->SetBounds(Left + bar.left, Top + bar.top, bar.right, bar.bottom);
  ScrollBar->SetUpButtonPicture(upPicture);
  ScrollBar->SetUpButtonBounds(static_cast<uint16_t>(Left + up.left), static_cast<uint16_t>(Top + up.top),
                               static_cast<uint16_t>(up.right), static_cast<uint16_t>(up.bottom));
  ScrollBar->SetDownButtonPicture(downPicture);
  ScrollBar->SetDownButtonBounds(static_cast<uint16_t>(Left + down.left), static_cast<uint16_t>(Top + down.top),
                                 static_cast<uint16_t>(down.right), static_cast<uint16_t>(down.bottom));
  ScrollBar->SetThumbBounds(Left + thumb.left, Top + thumb.top, thumb.right, thumb.bottom);
  ScrollBar->SetThumbPicture(thumbPicture);
  ScrollBar->Thumb->MaxPos = Top + thumbMaxOffset;
  ScrollBar->PageLines = pageLines;
}

void TVor_Grid::StandardLayout() {
  if (Kind == 0) Kind = 1;
  MakeTabs(4);
  bool simplified = IsSimplifiedMode(false);
  for (int i = 0; i < 4; ++i) {
    std::string name = "tab00" + std::to_string(i + 1) + (simplified ? "s" : "");
    Tabs[static_cast<size_t>(i)]->Picture = UiPictures().IndexOfPicture(name);
  }
  Id = 0;
  MakeImages(5, 4);
  CreateScrollBar({205, 0, 27, 168}, "scr001", {209, 5, 18, 20}, "scr002", {209, 144, 18, 20}, "scr003",
                  {206, 28, 24, 20}, 120, 4);
  ScrollBar->SetTrackPicture("");
  ScrollBar->SetBackPicture("vscrBG1");
  ScrollBar->TrackWidth = 26;
  ScrollBar->BackPictureHeight = 112;
  PageTops.assign(4, 0);
  Rows = 4;
  Columns = 5;
  PageCount = 4;
}

void TVor_Grid::AddPage(std::vector<TVor_GridCell> cells) {
  PageCellCounts.push_back(static_cast<uint16_t>(cells.size()));
  Pages.push_back(std::move(cells));
}

void TVor_Grid::FillFromRoleBag() {
  Pages.clear();
  PageCellCounts.clear();
  for (int list = 1; list <= 4; ++list) {
    std::vector<TBagSlot> slots = RoleBagList(list);
    if (slots.size() > 515) slots.resize(515);
    std::vector<TVor_GridCell> cells;
    for (const TBagSlot& s : slots) {
      cells.push_back({s.ItemCode, s.Value, s.Attr, s.Mark, static_cast<uint8_t>(PlainMark(s.Mark) ? 1 : 3), 1, Kind});
    }
    AddPage(std::move(cells));
  }
}

void TVor_Grid::FillFromChildBag() {
  Pages.clear();
  PageCellCounts.clear();
  for (int list = 1; list <= 4; ++list) {
    std::vector<TBagSlot> entries =
        WidgetHooks().childBagList ? WidgetHooks().childBagList(list) : std::vector<TBagSlot>{};
    if (entries.size() > 310) entries.resize(310);
    size_t size = static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const TBagSlot& e) { return e.ItemCode != 0; }));
    std::vector<TVor_GridCell> cells(size);
    size_t next = 0;
    for (size_t i = 0; i < size; ++i) {
      const TBagSlot& e = entries[i];
      if (!PlainMark(e.Mark)) continue;
      cells[next++] = {e.ItemCode, e.Value, e.Attr, e.Mark, 1, 1, Kind};
    }
    AddPage(std::move(cells));
  }
}

void TVor_Grid::SetupChildBagPages() {
  Kind = 1;
  StandardLayout();
  FillFromChildBag();
  BagMode = 1;
}

void TVor_Grid::SetupFilteredBagPages(int filter) {
  Kind = 1;
  StandardLayout();
  Pages.clear();
  PageCellCounts.clear();
  for (int list = 1; list <= 4; ++list) {
    std::vector<TVor_GridCell> cells;
    std::vector<TBagSlot> slots = RoleBagList(list);
    if (slots.size() > 515) slots.resize(515);
    for (const TBagSlot& s : slots) {
      if (!PassesFilter(list, filter, static_cast<uint16_t>(s.ItemCode))) continue;
      cells.push_back({s.ItemCode, s.Value, s.Attr, s.Mark, static_cast<uint8_t>(PlainMark(s.Mark) ? 1 : 3), 1, Kind});
    }
    AddPage(std::move(cells));
  }
  BagMode = 1;
}

void TVor_Grid::SetCellPicture(const std::string& name) { Picture = UiPictures().IndexOfPicture(name); }

// ---- TVor_Grid: items ----

void TVor_Grid::RefreshLineCount(int page) {
  if (!ScrollBar || Columns == 0 || page < 0 || page >= static_cast<int>(PageCellCounts.size())) return;
  ScrollBar->SetLineCount(PageCellCounts[static_cast<size_t>(page)] / Columns + 4);
}

void TVor_Grid::PutInFreeCell(int page, int itemCode, int value, int attr, int mark) {
  int p = page - 1;
  if (p < 0 || p >= static_cast<int>(Pages.size())) return;
  auto& cells = Pages[static_cast<size_t>(p)];
  auto it = std::find_if(cells.begin(), cells.end(), [](const TVor_GridCell& c) { return c.ItemCode == 0; });
  TVor_GridCell* c;
  if (it != cells.end()) {
    c = &*it;
  } else {
    cells.emplace_back();
    PageCellCounts[static_cast<size_t>(p)] = static_cast<uint16_t>(cells.size());
    c = &cells.back();
  }
  auto m = static_cast<uint8_t>(mark);
  *c = {static_cast<int16_t>(itemCode),
        static_cast<int16_t>(value),
        static_cast<uint8_t>(attr),
        m,
        static_cast<uint8_t>(PlainMark(m) ? 1 : 3),
        1,
        Kind};
  RefreshLineCount(p);
}

bool TVor_Grid::PutInPageFreeCell(int itemCode, int value, int attr, int mark, int enabled, int page) {
  if (page < 0 || page >= static_cast<int>(Pages.size())) return false;
  auto& cells = Pages[static_cast<size_t>(page)];
  auto it = std::find_if(cells.begin(), cells.end(), [](const TVor_GridCell& c) { return c.ItemCode == 0; });
  if (it == cells.end()) return false;
  *it = {static_cast<int16_t>(itemCode),
         static_cast<int16_t>(value),
         static_cast<uint8_t>(attr),
         static_cast<uint8_t>(mark),
         1,
         static_cast<uint8_t>(enabled),
         Kind};
  if (page == CurrentPage()) RefreshLineCount(page);
  return true;
}

void TVor_Grid::AppendCell(int page, int itemCode, int value, int attr, int enabled) {
  if (page < 1 || page > PageCount || page > static_cast<int>(Pages.size())) return;
  if (PutInPageFreeCell(itemCode, value, attr, 0, 1, page - 1)) return;
  auto& cells = Pages[static_cast<size_t>(page - 1)];
  cells.push_back({static_cast<int16_t>(itemCode), static_cast<int16_t>(value), static_cast<uint8_t>(attr), 0, 1,
                   static_cast<uint8_t>(enabled), Kind});
  PageCellCounts[static_cast<size_t>(page - 1)] = static_cast<uint16_t>(cells.size());
  if (page - 1 == CurrentPage()) RefreshLineCount(page - 1);
}

int TVor_Grid::PageOfKind(int itemCode) const { return BagListOfKind(ItemKindOfCode(itemCode)); }

void TVor_Grid::AddByCategory(int itemCode, int value, int attr, int, int enabled) {
  int page = PageOfKind(itemCode);
  if (page == 0) return;
  AppendCell(page, itemCode, value, attr, enabled);
}

void TVor_Grid::PutAt(int itemCode, int value, int attr, int mark, int enabled, int index, bool replace) {
  int page = CurrentPage();
  if (!replace && PutInPageFreeCell(itemCode, value, attr, mark, enabled, page)) return;
  if (page < 0 || page >= static_cast<int>(Pages.size()) || index < 0) return;
  auto& cells = Pages[static_cast<size_t>(page)];
  TVor_GridCell* c;
  if (index >= static_cast<int>(cells.size())) {
    cells.emplace_back();
    PageCellCounts[static_cast<size_t>(page)] = static_cast<uint16_t>(cells.size());
    c = &cells.back();
    RefreshLineCount(page);
  } else {
    c = &cells[static_cast<size_t>(index)];
  }
  *c = {static_cast<int16_t>(itemCode),
        static_cast<int16_t>(value),
        static_cast<uint8_t>(attr),
        static_cast<uint8_t>(mark),
        1,
        static_cast<uint8_t>(enabled),
        Kind};
}

void TVor_Grid::RemoveCell(int itemCode, int value, int attr, int page, int index) {
  int p = page - 1;
  if (p < 0 || p >= static_cast<int>(Pages.size())) return;
  auto& cells = Pages[static_cast<size_t>(p)];
  auto matches = [&](const TVor_GridCell& c) {
    return c.ItemCode == static_cast<int16_t>(itemCode) && c.Value == static_cast<int16_t>(value) &&
           c.Attr == static_cast<uint8_t>(attr);
  };
  auto clear = [](TVor_GridCell& c) {
    c.ItemCode = 0;
    c.Value = 0;
    c.Attr = 0;
    c.Enabled = 0;
    c.State = 0;
  };
  if (index == -1) {
    auto it = std::find_if(cells.begin(), cells.end(), matches);
    if (it != cells.end()) clear(*it);
  } else if (index >= 0 && index < static_cast<int>(cells.size()) && matches(cells[static_cast<size_t>(index)])) {
    clear(cells[static_cast<size_t>(index)]);
  }
}

void TVor_Grid::RemoveByCategory(int itemCode, int value, int attr, int count) {
  if (ItemIndexOfCode(static_cast<uint16_t>(itemCode)) >= kItemSlots) return;
  int page = PageOfKind(itemCode);
  if (page == 0 || page > static_cast<int>(Pages.size())) return;
  int removed = 0;
  auto& cells = Pages[static_cast<size_t>(page - 1)];
  for (size_t i = 0; i < cells.size() && removed < count; ++i) {
    TVor_GridCell& c = cells[i];
    if (c.ItemCode == static_cast<int16_t>(itemCode) && c.Value == static_cast<int16_t>(value) &&
        c.Attr == static_cast<uint8_t>(attr)) {
      c.ItemCode = 0;
      c.Value = 0;
      c.Attr = 0;
      c.Enabled = 0;
      c.State = 0;
      ++removed;
    }
  }
}

void TVor_Grid::MovePageTo(int page, TVor_Grid* other) {
  int p = page - 1;
  if (!other || p < 0 || p >= static_cast<int>(Pages.size())) return;
  for (size_t i = 0; i < Pages[static_cast<size_t>(p)].size(); ++i) {
    TVor_GridCell c = Pages[static_cast<size_t>(p)][i];
    if (c.ItemCode == 0) continue;
    RemoveCell(c.ItemCode, c.Value, c.Attr, page, static_cast<int>(i));
    other->AddByCategory(c.ItemCode, c.Value, c.Attr, c.Mark, 1);
  }
}

bool TVor_Grid::IsCellShown(int page, int index) const {
  if (page < 1 || page > 4 || page > static_cast<int>(Pages.size())) return false;
  const auto& cells = Pages[static_cast<size_t>(page - 1)];
  if (index < 0 || index >= static_cast<int>(cells.size())) return false;
  const TVor_GridCell& c = cells[static_cast<size_t>(index)];
  if (c.ItemCode == 0 || (c.Mark & 0x7F) >= 16) return false;
  int code = static_cast<uint16_t>(c.ItemCode);
  return !(page == 3 && code >= 47037 && code <= 47072);
}

bool TVor_Grid::IsCellNormal(int page, int index) const {
  if (page < 1 || page > 4 || page > static_cast<int>(Pages.size())) return false;
  const auto& cells = Pages[static_cast<size_t>(page - 1)];
  return index >= 0 && index < static_cast<int>(cells.size()) && cells[static_cast<size_t>(index)].State == 1;
}

void TVor_Grid::ScrollDown(uint8_t n) {
  if (!ScrollBar) return;
  for (int i = 0; i < n; ++i) ScrollBar->LineDown();
}

// ---- sorting ----

bool TVor_Grid::CellsOutOfOrder(int codeA, int codeB, int markA) {
  return codeA == 0 || markA == 17 || (codeB != 0 && codeB < codeA);
}

void TVor_Grid::SortCells() {
  for (size_t p = 0; p < Pages.size() && p < PageCellCounts.size(); ++p) {
    auto& cells = Pages[p];
    size_t n = std::min<size_t>(PageCellCounts[p], cells.size());
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        if (CellsOutOfOrder(cells[i].ItemCode, cells[j].ItemCode, cells[i].Mark)) std::swap(cells[i], cells[j]);
      }
    }
  }
}

// ---- tabs and drawing ----

void TVor_Grid::TabClicked() {
  int chosen = Parent ? Parent->Id : 0;
  for (size_t i = 0; i < Tabs.size(); ++i) {
    bool on = static_cast<int>(i) == chosen;
    Tabs[i]->SetSelected(on);
    if (on) Id = chosen;
  }
  if (!ScrollBar) return;
  int page = CurrentPage();
  ScrollBar->TopLine = 0;
  ScrollBar->ResetPosition();
  RefreshLineCount(page);
  if (page >= 0 && page < static_cast<int>(PageTops.size())) {
    ScrollDown(static_cast<uint8_t>(std::clamp(PageTops[static_cast<size_t>(page)], 0, 255)));
  }
}

void TVor_Grid::Paint() {
  TPoint o = Origin();
  if (Picture != -1) UiDrawPicture(Picture, o.x + Left, o.y + Top, true);
  if (ScrollBar) {
    int page = CurrentPage();
    if (page >= 0 && page < static_cast<int>(PageTops.size())) PageTops[static_cast<size_t>(page)] = ScrollBar->TopLine;
    ScrollBar->Paint();
  }
}

void TVor_Grid::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  int page = CurrentPage();
  if (PageCount > 0 && page >= 0 && page < static_cast<int>(Tabs.size()))
    Tabs[static_cast<size_t>(page)]->Update(manager);
  for (auto& column : Images) {
    for (TVor_GridImage* image : column) image->Update(manager);
  }
}

// ---- drag and drop ----

void TVor_Grid::CellDropped(Tqe_GrBasic* source, Tqe_GrBasic* target) {
  auto* srcImage = dynamic_cast<TVor_GridImage*>(source);
  auto* dstImage = dynamic_cast<TVor_GridImage*>(target);
  if (!srcImage) return;
  TVor_Grid* S = srcImage->Grid();
  if (!S || S->Locked) return;
  if (!dstImage || !dstImage->Grid() || dstImage->Grid() == S) return;
  TVor_Grid* G = dstImage->Grid();
  if (S->BagMode && G->BagMode && S->CurrentPage() != G->CurrentPage()) return;
  int sp = S->CurrentPage();
  int d = srcImage->CellIndex();
  TVor_GridCell* sc = S->Cell(sp, d);
  if (!sc || sc->Enabled == 0 || sc->Kind == G->Kind) return;
  TVor_GridCell item = *sc;
  int t = dstImage->CellIndex();
  int gp = G->CurrentPage();
  if (dstImage->Blank) {
    if (G->OnCanDrop && !G->OnCanDrop(Code(item.ItemCode), gp)) return;
    if (G->OnDropQuery && !G->OnDropQuery(Code(item.ItemCode), item.Value, item.Attr, 0, t, S->Caption)) return;
    if (G->OnSourceQuery && !G->OnSourceQuery(Code(item.ItemCode), item.Value, item.Attr, 0, d, G->Caption)) return;
    if (G->BagMode) {
      G->AddByCategory(item.ItemCode, item.Value, item.Attr, item.Mark, 1);
    } else {
      G->PutAt(item.ItemCode, item.Value, item.Attr, item.Mark, 1, t, false);
    }
    if (TVor_GridCell* c = S->Cell(sp, d)) *c = {0, 0, 0, 0, 3, 0, c->Kind};
    return;
  }
  if (G->Locked || G->NoSwap) return;
  TVor_GridCell* tc = G->Cell(gp, t);
  if (!tc || tc->Enabled == 0) return;
  TVor_GridCell pushed = *tc;
  if (G->OnCanDrop && !G->OnCanDrop(Code(item.ItemCode), gp)) return;
  if (G->OnSwapQuery && !G->OnSwapQuery(Code(pushed.ItemCode), pushed.Value, pushed.Attr, 1, t, std::string())) return;
  if (G->OnDropQuery && !G->OnDropQuery(Code(item.ItemCode), item.Value, item.Attr, 1, t, S->Caption)) return;
  if (G->OnSourceQuery && !G->OnSourceQuery(Code(item.ItemCode), item.Value, item.Attr, 0, d, G->Caption)) return;
  if (G->BagMode) {
    G->AddByCategory(item.ItemCode, item.Value, item.Attr, item.Mark, 1);
    return;
  }
  G->PutAt(item.ItemCode, item.Value, item.Attr, item.Mark, 1, t, true);
  if (S->BagMode) {
    S->AddByCategory(pushed.ItemCode, pushed.Value, pushed.Attr, pushed.Mark, 1);
    if (TVor_GridCell* c = S->Cell(sp, d)) *c = TVor_GridCell{};
  } else if (TVor_GridCell* c = S->Cell(sp, d)) {
    *c = {pushed.ItemCode, pushed.Value, pushed.Attr, pushed.Mark, 1, 1, c->Kind};
  }
}
