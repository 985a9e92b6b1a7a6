#include "features/life/Vor_Barbecue.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/life/Vor_ItemNpc.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemform.h"
#include "world/qe_worldhelp.h"

TVor_Barbecue* qe_Barbecue = nullptr;

namespace {

constexpr int kCellSize = 44;
constexpr int kColumns = 5, kRows = 4;
constexpr uint32_t kTooltipDelay = 400;

std::string NameOf(uint16_t code) { return ItemRecordOfCode(code).Name; }

// Copies the opaque pixels (not 0) of a part of a picture onto the screen with its top-left at (x, y).
void CopyOpaque(const Tqe_Mem8bit* pic, const plat::Rect& src, int x, int y) {
  const plat::SurfaceView dst = UiBackSurface();
  if (!pic || !dst.Valid()) return;
  for (int sy = src.top; sy < src.bottom; ++sy) {
    const int ty = y + sy - src.top;
    if (ty < dst.clip.top || ty >= dst.clip.bottom) continue;
    for (int sx = src.left; sx < src.right; ++sx) {
      const int tx = x + sx - src.left;
      if (tx < dst.clip.left || tx >= dst.clip.right) continue;
      const uint16_t px = pic->PixelAt(sx, sy);
      if (px != 0) *dst.At(tx, ty) = px;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Bag cells

TVor_BarbeImage::TVor_BarbeImage(TVor_Barbecue* owner, int column, int row)
    : Tqe_Image(owner), Column(column), Row(row), owner_(owner) {
  SetBounds(300 + 40 * column, 130 + 40 * row, 36, 36);
  Visible = 1;
  Enabled = 1;
}

int TVor_BarbeImage::Entry() const { return (owner_->FirstRow + Row) * kColumns + Column; }

void TVor_BarbeImage::Paint() {
  const int entry = Entry();
  const TPoint o = Origin();
  SetDragLocked(true);
  if (entry < 0 || entry >= TVor_Barbecue::kBagEntries) return;
  const TBarbecueBagEntry& e = owner_->BagList[static_cast<size_t>(entry)];
  if (e.Code != 0 && e.Flag == 1 && owner_->IsEntryUsable(entry) && owner_->IsEntryFree(entry)) {
    UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, static_cast<uint16_t>(e.Code), 0, true);
    SetDragLocked(false);
    Picture = static_cast<uint16_t>(e.Code);
  }
  if (!Blank && Hovering && CurrentTimeMs - HoverStart > kTooltipDelay) {
    Hovering = 0;
    if (qe_ItemInfoForm)
      qe_ItemInfoForm->ShowItem(static_cast<uint16_t>(e.Code), e.Amount, e.Variant, o.x + Left, o.y + Top, 0);
  }
}

void TVor_BarbeImage::MouseEnter(int x, int y) {
  Tqe_Image::MouseEnter(x, y);
  if (!Hovering) {
    HoverStart = CurrentTimeMs;
    Hovering = 1;
  }
}

void TVor_BarbeImage::MouseLeave(int x, int y) {
  Tqe_Image::MouseLeave(x, y);
  Hovering = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

void TVor_BarbeImage::MouseDown(uint8_t shift, int x, int y) {
  Tqe_Image::MouseDown(shift, x, y);
  Hovering = 0;
}

void TVor_BarbeImage::MouseUp(uint8_t shift, int x, int y) {
  Tqe_Image::MouseUp(shift, x, y);
  if (Blank) return;
  const int sx = qe_MenuHandler ? qe_MenuHandler->MouseX : x, sy = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  if (owner_->CellAt(sx, sy) != -1 || TVor_Barbecue::OnFire(sx, sy)) owner_->PutOnGrill(Entry());
}

// ---------------------------------------------------------------------------------------------------------
// Window

TVor_Barbecue::TVor_Barbecue() {
  SetBounds(110, 50, 599, 422);
  Tqe_UiPictures& pictures = UiPictures();
  Picture = pictures.IndexOfPicture("merc02");
  PanelPicture = pictures.IndexOfPicture("merc08");
  ScrollPicture = pictures.IndexOfPicture("itmscrl");
  CellPicture = pictures.IndexOfPicture("itmcell");
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      Cells[static_cast<size_t>(row * kColumns + column)] = new TVor_BarbeImage(this, column, row);
  ScrollBar = new Tqe_ScrollBar(this);
  ScrollBar->SetBounds(501, 128, 26, 166);
  ScrollBar->UpPicture = pictures.IndexOfPicture("scr001");
  ScrollBar->DownPicture = pictures.IndexOfPicture("scr002");
  ScrollBar->ThumbPicture = pictures.IndexOfPicture("scr003");
  ScrollBar->OnChange = [this] { OnScroll(); };
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(555, 28, 16, 16);
  CloseButton->Picture = pictures.IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  Visible = 1;
}

void TVor_Barbecue::Open(std::string_view body) {
  SetGrillItems(body);
  CampfireId = qe_PendingCampfire;
  CampfireSlot = qe_ItemNpcManager ? qe_ItemNpcManager->FindItemNpc(CampfireId, kCampfire) : -1;
  qe_PendingCampfire = 0;
  RefreshBagList();
  UpdateScroll();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_Barbecue::SetGrillItems(std::string_view body) {
  GrillCodes.clear();
  GrillNames.clear();
  TMsgBody in(body);
  while (in.Remaining() >= 2) {
    const uint16_t code = in.U16();
    GrillCodes.push_back(code);
    GrillNames.push_back(NameOf(code));
  }
}

void TVor_Barbecue::AddGrillItem(uint16_t code) {
  GrillCodes.push_back(code);
  GrillNames.push_back(NameOf(code));
  RefreshBagList();
}

void TVor_Barbecue::RemoveGrillItem(uint16_t code) {
  const auto it = std::find(GrillCodes.begin(), GrillCodes.end(), code);
  if (it == GrillCodes.end()) return;
  GrillNames.erase(GrillNames.begin() + (it - GrillCodes.begin()));
  GrillCodes.erase(it);
}

void TVor_Barbecue::Close() {
  if (qe_MsgSender) qe_MsgSender->SendKind98(19, "");
  GrillCodes.clear();
  GrillNames.clear();
  if (qe_Barbecue == this) qe_Barbecue = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueFree(this);  // the close button's click runs inside this window's update
  } else {
    delete this;
  }
}

void TVor_Barbecue::RefreshBagList() {
  BagList.fill({});
  BagCount = 0;
  if (!qe_Role) return;
  for (int i = 0; i < qe_Role->listLength[2] && BagCount < kBagEntries; ++i) {
    const Tqe_BagEntry& b = qe_Role->Entry(3, i);
    if (b.itemCode == 0 || !IsRoastable(b.Code())) continue;
    TBarbecueBagEntry& e = BagList[static_cast<size_t>(BagCount++)];
    e.Code = b.itemCode;
    e.Amount = b.amount;
    e.Variant = b.durability;
    e.State = b.state;
    e.Flag = b.state == 0 || b.state == 128 ? 1 : 3;
  }
}

void TVor_Barbecue::UpdateScroll() {
  MaxRow = std::max(0, (BagCount + 4) / kColumns - 1);
  ScrollBar->SetMax(MaxRow);
  ScrollBar->SetPosition(FirstRow);
}

void TVor_Barbecue::OnScroll() { FirstRow = std::clamp(ScrollBar->Position, 0, MaxRow); }

int TVor_Barbecue::CellAt(int x, int y) const {
  for (int i = 0; i < kGrillCells; ++i) {
    const int cx = Left + kCells[static_cast<size_t>(i)][0], cy = Top + kCells[static_cast<size_t>(i)][1];
    if (x >= cx && x < cx + kCellSize && y >= cy && y < cy + kCellSize) return i + 1;
  }
  return -1;
}

void TVor_Barbecue::PutOnGrill(int entry) {
  if (GrillCodes.size() >= kGrillCells || entry < 0 || entry >= BagCount) return;
  TBarbecueBagEntry& e = BagList[static_cast<size_t>(entry)];
  e.Flag = 2;
  const TVor_ItemNpc* fire = qe_ItemNpcManager ? qe_ItemNpcManager->GetItemNpc(CampfireSlot) : nullptr;
  TVor_ItemNpcManager::RequestRoast(fire ? fire->Id : CampfireId, static_cast<uint16_t>(e.Code),
                                    static_cast<uint16_t>(e.Amount), e.Variant);
}

bool TVor_Barbecue::IsEntryUsable(int entry) const {
  if (entry < 0 || entry >= kBagEntries) return false;
  const TBarbecueBagEntry& e = BagList[static_cast<size_t>(entry)];
  return e.Code != 0 && (e.State & 0x7F) < 16;
}

bool TVor_Barbecue::IsEntryFree(int entry) const {
  return entry >= 0 && entry < kBagEntries && BagList[static_cast<size_t>(entry)].Flag == 1;
}

bool TVor_Barbecue::IsRoastable(uint16_t code) { return TVor_ItemNpcManager::IsRoastable(code); }

void TVor_Barbecue::DrawFireAndGrill() const {
  const TVor_ItemNpc* fire = qe_ItemNpcManager ? qe_ItemNpcManager->GetItemNpc(CampfireSlot) : nullptr;
  if (!fire) return;
  static const char* kFires[] = {"bfire", "mfire", "sfire"};
  static const char* kGrills[] = {"gempty", "gother", "gfish", "gchick", "gpig"};
  CopyOpaque(qe_ItemNpcManager->Picture(kFires[std::min<int>(fire->State, 2)]), fire->MainRect, 250,
             fire->State == 0 ? 210 : 258);
  if (fire->Variant >= 1 && fire->Variant <= 5)
    CopyOpaque(qe_ItemNpcManager->Picture(kGrills[fire->Variant - 1]), fire->SecondRect, 230, 180);
}

void TVor_Barbecue::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  DrawFireAndGrill();
  UiDrawPicturePart(PanelPicture, Left + 297, Top + 127, {188, 32, 392, 200}, true);
  UiDrawPicture(ScrollPicture, Left + 500, Top + 127, true);
  for (const auto& c : kCells) UiDrawPicture(CellPicture, Left + c[0], Top + c[1], true);
}

void TVor_Barbecue::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  bool onItem = false;
  for (size_t i = 0; i < GrillCodes.size() && i < kCells.size(); ++i) {
    const int cx = Left + kCells[i][0], cy = Top + kCells[i][1];
    const bool inside = manager.MouseX >= cx && manager.MouseX < cx + kCellSize && manager.MouseY >= cy &&
                        manager.MouseY < cy + kCellSize;
    if (inside) {
      onItem = true;
      if (static_cast<int>(i) != HoveredCell) {
        if (qe_ItemInfoForm) qe_ItemInfoForm->ShowItem(GrillCodes[i], 0, 200, cx - 10, cy - 144, 0);
        HoveredCell = static_cast<int>(i);
      }
    }
    UiItems().DrawIcon(UiBackSurface(), cx + 3, cy + 3, GrillCodes[i], 0, true);
  }
  const bool inPanel = manager.MouseX >= Left + 297 && manager.MouseX < Left + 501 && manager.MouseY >= Top + 127 &&
                       manager.MouseY < Top + 295;
  if (!onItem && manager.Popup && !inPanel) {
    HoveredCell = -1;
    manager.SetPopup(nullptr);
  }
  if (MouseInside(manager)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

void TVor_Barbecue::MouseDown(uint8_t, int x, int y) {
  SelectedCell = -1;
  for (size_t i = 0; i < GrillCodes.size() && i < kCells.size(); ++i) {
    const int cx = Left + kCells[i][0], cy = Top + kCells[i][1];
    if (x >= cx && x < cx + kCellSize && y >= cy && y < cy + kCellSize) {
      SelectedCell = static_cast<int>(i);
      break;
    }
  }
  HoveredCell = -1;
  if (SelectedCell < 0) return;
  const uint16_t code = GrillCodes[static_cast<size_t>(SelectedCell)];
  const ItemRecord& item = ItemRecordOfCode(code);
  if (!qe_Role) return;
  if (qe_Role->GetMaxLoad() < qe_Role->GetCurrentLoad() + item.Weight) {
    GameNotice("负重不足", 0);
    return;
  }
  if (!IsBagList3Kind(item.Kind) || !qe_MsgSender) return;
  std::string body;
  for (int k = 0; k < 32; k += 8) body.push_back(static_cast<char>((static_cast<uint32_t>(CampfireId) >> k) & 0xFF));
  body.push_back(static_cast<char>(code & 0xFF));
  body.push_back(static_cast<char>(code >> 8));
  qe_MsgSender->SendKind98(21, body);
}

// ---------------------------------------------------------------------------------------------------------

bool HandleBarbecueMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub < 26 || sub > 28) return false;
  const std::string_view rest = std::string_view(body).substr(1);
  if (sub == 26) {
    if (rest.size() % 2 != 0) WriteWarningLog("kind 184 sub-code 26: part of a grill item code, dropped");
    if (qe_Barbecue) {
      qe_Barbecue->SetGrillItems(rest);
    } else {
      qe_Barbecue = new TVor_Barbecue();
      if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_Barbecue);
      qe_Barbecue->Open(rest);
    }
    return true;
  }
  const uint16_t code = TMsgBody(rest).U16();
  if (qe_Barbecue) {
    if (sub == 27) qe_Barbecue->AddGrillItem(code);
    else qe_Barbecue->RemoveGrillItem(code);
  }
  return true;
}

void FreeBarbecue() {
  if (!qe_Barbecue) return;
  TVor_Barbecue* w = qe_Barbecue;
  qe_Barbecue = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, w);
    qe_MenuHandler->RemoveWindow(w);
  }
  delete w;
}
