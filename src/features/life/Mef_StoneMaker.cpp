#include "features/life/Mef_StoneMaker.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_pixel.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_light.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/growth/SOV_Menu_growth_common.h"

Tmef_StoneMaker* qe_StoneMaker = nullptr;

namespace {

constexpr uint32_t kRefineMs = 5000;
constexpr uint32_t kFrameMs = 60;
constexpr int kFireFrames = 10, kSmokeFrames = 14;
constexpr int kSlotX[3] = {281, 354, 429};

bool StoneKindInRange(uint16_t c, uint16_t lo, uint16_t hi) { return c >= lo && c <= hi; }

TVor_Grid* StoneSlotGrid(Tqe_GrBasic* parent, int x, int kind) {
  auto* g = new TVor_Grid(parent);
  g->SetBounds(x, 135, 44, 44);
  g->SetupPages(1, 1, 0, kind);
  g->SetCellPicture("itmcell");
  growth::ShowGridParts(g);
  return g;
}

}  // namespace

bool StoneSlotAccepts(int slot, uint16_t c) {
  const bool first = StoneKindInRange(c, 36031, 36040), second = StoneKindInRange(c, 36051, 36060);
  switch (slot) {
    case 1: return first;
    case 2: return second;
    case 3:
      return first || second || StoneKindInRange(c, 44015, 44022) || StoneKindInRange(c, 44025, 44041) || c == 44068 || c == 44070 ||
             StoneKindInRange(c, 44157, 44161) || c == 44168 || c == 44170 || StoneKindInRange(c, 59201, 59230) || StoneKindInRange(c, 59234, 59264) ||
             StoneKindInRange(c, 59267, 59297) || StoneKindInRange(c, 59401, 59430) || StoneKindInRange(c, 59434, 59463) || StoneKindInRange(c, 59467, 59496);
    default: return false;
  }
}

void DrawNonZeroBand(const uint16_t* pixels, int pictureWidth, int pictureHeight, const plat::Rect& band, int x, int y,
                     plat::SurfaceView dst) {
  if (!pixels || !dst.Valid()) return;
  // The band inside the picture, then inside the destination's clip.
  const int left = std::max(band.left, 0), top = std::max(band.top, 0);
  const int right = std::min(band.right, pictureWidth), bottom = std::min(band.bottom, pictureHeight);
  const int x0 = std::max(x + (left - band.left), dst.clip.left), x1 = std::min(x + (right - band.left), dst.clip.right);
  const int y0 = std::max(y + (top - band.top), dst.clip.top), y1 = std::min(y + (bottom - band.top), dst.clip.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  const plat::Rect src{band.left + (x0 - x), band.top + (y0 - y), band.left + (x1 - x), band.top + (y1 - y)};
  BlitKeyed16(pixels, dst.At(0, 0), src, x0, y0, 0, 2 * pictureWidth, dst.pitch);
}

Tmef_StoneMaker::Tmef_StoneMaker() {
  SetBounds(140, 100, 516, 326);
  Picture = UiPictures().IndexOfPicture("MDan1");
  CloseButton = PlacePictured(new Tqe_Button(this), 490, 10, 16, 16, "cls002");
  CloseButton->OnClick = [] { Tmef_StoneMaker::Close(); };
  StartButton = PlacePictured(new Tqe_Button(this), 320, 254, 112, 36, IsSimplifiedMode(false) ? "MDanB_s" : "MDanB");
  StartButton->OnClick = [this] { Start(); };
  ItemGrid = new TVor_Grid(this);
  ItemGrid->SetBounds(24, 48, 232, 168);
  ItemGrid->SetupPages(0, 0, 0, 1);
  growth::ShowGridParts(ItemGrid);
  ItemGrid->OnDropQuery = [](int, int, int, int, int, const std::string&) { return false; };
  for (int i = 0; i < 3; ++i) {
    TVor_Grid* g = StoneSlotGrid(this, kSlotX[i], 2 + i);
    g->OnDropQuery = [this, i](int code, int, int attr, int, int, const std::string&) {
      return AcceptSlot(i + 1, static_cast<uint16_t>(code), static_cast<uint16_t>(attr));
    };
    g->OnCellRightClick = [this, i](int, int, int, int, int, int) { ReleaseSlot(i + 1); };
    Slots[static_cast<size_t>(i)] = g;
  }
  Tqe_MrgFile archive("pic\\ItemNpc5.mrg", MrgMissing::Empty);
  Fire = LoadArchivePicture(archive, "DanFire");
  Smoke = LoadArchivePicture(archive, "DanSmoke");
  Visible = 1;
  Enabled = 1;
}

Tmef_StoneMaker::~Tmef_StoneMaker() {
  if (qe_StoneMaker == this) qe_StoneMaker = nullptr;
}

void Tmef_StoneMaker::Open() {
  if (!qe_StoneMaker) {
    qe_StoneMaker = new Tmef_StoneMaker();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_StoneMaker);
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(qe_StoneMaker);
    qe_MenuHandler->SetModal(true, qe_StoneMaker);
  }
}

void Tmef_StoneMaker::Close() {
  Tmef_StoneMaker* f = qe_StoneMaker;
  if (!f) return;
  qe_StoneMaker = nullptr;
  // A refining under way leaves no working cursor behind.
  if (qe_Cursor) {
    qe_Cursor->SetKind(0);
    qe_Cursor->SetTargetMode(false);
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, f);
    qe_MenuHandler->RemoveWindow(f);
    qe_MenuHandler->QueueFree(f);
  } else {
    delete f;
  }
}

bool Tmef_StoneMaker::AcceptSlot(int slot, uint16_t code, uint16_t variant) {
  if (slot < 1 || slot > 3 || !StoneSlotAccepts(slot, code)) {
    GameNotice("该栏位无法放置此物品", 0);
    return false;
  }
  Codes[static_cast<size_t>(slot - 1)] = code;
  Variants[static_cast<size_t>(slot - 1)] = variant;
  return true;
}

void Tmef_StoneMaker::ReleaseSlot(int slot) {
  if (slot < 1 || slot > 3) return;
  TVor_Grid* g = Slots[static_cast<size_t>(slot - 1)];
  if (TVor_GridCell* c = g ? g->Cell(g->CurrentPage(), 0) : nullptr; c && c->ItemCode != 0) {
    const TVor_GridCell item = *c;
    g->RemoveCell(item.ItemCode, item.Value, item.Attr, g->CurrentPage() + 1, 0);
    if (ItemGrid) ItemGrid->AddByCategory(item.ItemCode, item.Value, item.Attr, 0, 1);
  }
  Codes[static_cast<size_t>(slot - 1)] = 0;
  Variants[static_cast<size_t>(slot - 1)] = 0;
}

void Tmef_StoneMaker::Start() {
  if (Codes[0] == 0 || Codes[1] == 0) {
    GameNotice("晶炼资料不足喔", 0);
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendKind9E(0x4D, std::string());
  StartButton->SetVisible(false);
  StartTime = LastFrameTime = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
  if (qe_Cursor) qe_Cursor->LoadAndUse(0, 15, "cursor\\cur40_02.ani");
}

void Tmef_StoneMaker::Animate(uint32_t now) {
  if (StartTime == 0) return;
  if (now - StartTime > kRefineMs) {
    if (qe_MsgSender)
      qe_MsgSender->SendKind9E(0x4E, plat::ByteWriter().U16(Codes[0]).U16(Codes[1]).U16(Codes[2]).Take());
    if (qe_Cursor) qe_Cursor->SetTargetMode(false);
    StartTime = 0;
    StartButton->SetVisible(true);
    for (int i = 0; i < 3; ++i) {
      TVor_Grid* g = Slots[static_cast<size_t>(i)];
      if (TVor_GridCell* c = g ? g->Cell(g->CurrentPage(), 0) : nullptr; c && c->ItemCode != 0)
        g->RemoveCell(c->ItemCode, c->Value, c->Attr, g->CurrentPage() + 1, 0);
    }
    Codes = {};
    Variants = {};
    return;
  }
  if (now - LastFrameTime > kFrameMs) {
    FireFrame = (FireFrame + 1) % kFireFrames;
    SmokeFrame = (SmokeFrame + 1) % kSmokeFrames;
    LastFrameTime = now;
  }
  const plat::SurfaceView back = UiBackSurface();
  if (Fire && Fire->Loaded())
    DrawNonZeroBand(Fire->Pixels(), Fire->Width(), Fire->Height(), {0, 92 * FireFrame, 120, 92 * FireFrame + 92}, 460, 310,
                    back);
  if (Smoke && Smoke->Loaded())
    DrawNonZeroBand(Smoke->Pixels(), Smoke->Width(), Smoke->Height(), {0, 240 * SmokeFrame, 320, 240 * SmokeFrame + 240},
                    380, 70, back);
}

void Tmef_StoneMaker::Paint() { UiDrawPicture(Picture, Left, Top, false); }

void Tmef_StoneMaker::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
  // The fire and smoke over the grids.
  if (StartTime != 0) Animate(CurrentTimeMs);
}
