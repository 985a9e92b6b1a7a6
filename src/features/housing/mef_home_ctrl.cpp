#include "features/housing/mef_home_ctrl.h"

#include "core/qe_msgbody.h"
#include "features/housing/mef_home_dialogs.h"
#include "net/qe_msgsend.h"
#include "stage/qe_scene.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {
Tmef_homeHandle g_home;
}  // namespace

Tmef_homeHandle& HomeHandle() { return g_home; }
void ResetHomeHandle() { g_home = Tmef_homeHandle{}; }

int32_t Tmef_homeHandle::OwnCharacterId() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Id : 0; }

// ---- map numbers

void Tmef_homeHandle::SetAreaOfMap(uint16_t mapNo) {
  const int m = mapNo % 20000;
  if (m / 1000 == 3) AreaId = 21000;
  else if (m / 1000 == 4) AreaId = 22000;
  const int h = (m % 1000) / 100;
  if (h > 0) AreaId = static_cast<uint16_t>(AreaId + h);
  LotNo = static_cast<uint8_t>(((m % 100) + 1) / 2);
}

uint16_t Tmef_homeHandle::MapOfLot(uint16_t areaId, uint8_t lotNo) {
  if (lotNo == 0 || lotNo > 23) lotNo = 1;
  int base = 0;
  if ((areaId % 20000) / 1000 == 1) base = 23000 + 100 * (areaId - 21000);
  else if ((areaId % 20000) / 1000 == 2) base = 24000 + 100 * (areaId - 22000);
  return static_cast<uint16_t>(base + 2 * lotNo - 1);
}

uint8_t Tmef_homeHandle::LotStateOfMap(int32_t mapNo) const {
  for (const Rmef_EmptySpace& l : Lots)
    if (l.FirstFloorMap == mapNo) return l.SecondFloorDoor;
  return 0;
}

bool Tmef_homeHandle::IsHouseBuilt(int32_t mapNo) const {
  for (const Rmef_EmptySpace& l : Lots)
    if (l.FirstFloorMap == mapNo && l.HouseKind != 0) return true;
  return false;
}

bool Tmef_homeHandle::IsOwnId(uint32_t id) {
  const int32_t own = OwnCharacterId();
  return own != 0 && static_cast<uint32_t>(own) == id;
}

bool Tmef_homeHandle::OwnsThreeLots() const {
  int n = 0;
  for (const Rmef_EmptySpace& l : OwnLots) n += l.LotNo != 0;
  return n >= 3;
}

// ---- the lot list

const Rmef_EmptySpace* Tmef_homeHandle::ListedLot(int32_t areaId, int32_t lotNo) const {
  for (const Rmef_EmptySpace& l : Lots)
    if (l.AreaId == areaId && l.LotNo == lotNo) return &l;
  return nullptr;
}

namespace {
// One whole 30-byte entry of the lot list.
Rmef_EmptySpace ReadLotEntry(int16_t areaId, std::string_view entry) {
  TMsgBody in(entry);
  Rmef_EmptySpace l;
  l.AreaId = areaId;
  l.OwnerId = in.U32();
  l.TenantId = in.U32();
  l.LotNo = in.U8();
  l.HouseKind = in.U8();
  l.FirstFloorDoor = in.U8();
  l.SecondFloorDoor = in.U8();
  in.U8();  // a state byte of the server's
  const std::string sign = in.ShortString(16);
  l.SignboardName = CutGbkText(sign, sign.size());
  l.FirstFloorMap = static_cast<int16_t>(Tmef_homeHandle::MapOfLot(static_cast<uint16_t>(areaId), l.LotNo));
  l.SecondFloorMap = static_cast<int16_t>(l.FirstFloorMap + 1);
  return l;
}
}  // namespace

void Tmef_homeHandle::SetLotList(int16_t areaId, std::string_view entries) {
  Lots.clear();
  LotEntries.clear();
  for (size_t at = 0; at + kLotEntryBytes <= entries.size(); at += kLotEntryBytes) {
    const std::string_view e = entries.substr(at, kLotEntryBytes);
    LotEntries.emplace_back(e);
    Lots.push_back(ReadLotEntry(areaId, e));
  }
  AreaDecorEntries = LotEntries;
  PlaceLotMarks();
  PlaceSignboards();
}

void Tmef_homeHandle::UpdateLot(int16_t areaId, std::string_view entry) {
  if (entry.size() < kLotEntryBytes) return;
  const Rmef_EmptySpace lot = ReadLotEntry(areaId, entry.substr(0, kLotEntryBytes));
  size_t i = 0;
  while (i < Lots.size() && Lots[i].LotNo != lot.LotNo) ++i;
  if (i < Lots.size()) {
    if (lot.OwnerId == 0) {
      Lots.erase(Lots.begin() + static_cast<std::ptrdiff_t>(i));
      if (i < LotEntries.size()) LotEntries.erase(LotEntries.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      Lots[i] = lot;
      if (i < LotEntries.size()) LotEntries[i] = std::string(entry.substr(0, kLotEntryBytes));
    }
  } else if (lot.OwnerId != 0) {
    // A freed lot that was not listed stays unlisted: listing it would show a free lot as sold.
    Lots.push_back(lot);
    LotEntries.emplace_back(entry.substr(0, kLotEntryBytes));
  }
  AreaDecorEntries = LotEntries;
  PlaceLotMarks();
  PlaceSignboards();
}

void Tmef_homeHandle::SetOwnLots(std::string_view groups) {
  OwnLots.fill(Rmef_EmptySpace{});
  TMsgBody in(groups);
  for (int i = 0; i < kOwnLots && in.Remaining() >= 4; ++i) {  // a cut group at the end is not read
    Rmef_EmptySpace& l = OwnLots[static_cast<size_t>(i)];
    l.AreaId = static_cast<int16_t>(in.U16());
    l.LotNo = in.U8();
    l.HouseKind = in.U8();
    l.FirstFloorMap = static_cast<int16_t>(MapOfLot(static_cast<uint16_t>(l.AreaId), l.LotNo));
    l.SecondFloorMap = static_cast<int16_t>(l.FirstFloorMap + 1);
  }
}

void Tmef_homeHandle::FindLotOfMap(int32_t mapNo) {
  for (size_t i = 0; i < Lots.size(); ++i) {
    const Rmef_EmptySpace& l = Lots[i];
    if (l.FirstFloorMap != mapNo && l.SecondFloorMap != mapNo) continue;
    CurrentListIndex = static_cast<uint8_t>(i);
    AreaId = static_cast<uint16_t>(l.AreaId);
    LotNo = l.LotNo;
    OwnerId = l.OwnerId;
    TenantId = l.TenantId;
    HouseKind = l.HouseKind;
    SecondFloorDoor = l.SecondFloorDoor;
    break;
  }
  if (const THouseKindRecord* k = ::HouseKind(HouseKind)) {
    HouseKindName = k->Name;
    TotalPrice = k->TotalPrice;
    HouseTax = k->HouseTax;
    LoanInstalment = k->LoanInstalment;
  }
  LotAddress = HomeLotAddress(AreaId, LotNo);
}

void Tmef_homeHandle::SetHouseExitOfMap(uint16_t mapNo) {
  if (mapNo % 2 == 0) return;
  const uint16_t keepArea = AreaId;
  const uint8_t keepLot = LotNo;
  SetAreaOfMap(mapNo);
  const uint16_t area = AreaId;
  const uint8_t lotNo = LotNo;
  AreaId = keepArea;
  LotNo = keepLot;
  const Rmef_EmptySpace* l = ListedLot(area, lotNo);
  const uint8_t kind = l ? l->HouseKind : 0;
  struct Exit {
    uint8_t from, to, style, side;
  };
  static constexpr Exit kExits[] = {{1, 2, 1, 1},   {3, 6, 4, 1},   {7, 8, 1, 2},   {9, 11, 4, 2},
                                    {12, 13, 5, 1}, {14, 16, 7, 1}, {17, 18, 5, 2}, {19, 20, 7, 2}};
  for (const Exit& e : kExits)
    if (kind >= e.from && kind <= e.to) {
      InteriorStyle = e.style;
      ExitSide = e.side;
    }
  if (const THomePoint* p = SignboardAnchor((area / 1000) % 2 == 0, lotNo)) {
    DoorX = p->X;
    DoorY = p->Y;
  }
}

void Tmef_homeHandle::PlaceLotMarks() {
  for (Rmef_EmptySpace& l : Lots) {
    const int i = HomeLotIndex(l.AreaId, l.LotNo);
    if (i < 0) continue;
    l.MarkX = HomeLotTable[static_cast<size_t>(i)].Rect.Left;
    l.MarkY = HomeLotTable[static_cast<size_t>(i)].Rect.Top;
  }
}

void Tmef_homeHandle::PlaceSignboards() {
  for (Rmef_EmptySpace& l : Lots) {
    const THomePoint* p = SignboardAnchor(l.AreaId >= 22000, l.LotNo);
    if (!p) continue;
    l.SignboardX = p->X + 25;
    l.SignboardY = p->Y - 218;
  }
}

// ---- clicks

bool Tmef_homeHandle::ClickAt(int32_t mapNo, int32_t x, int32_t y) {
  ClickedIndex = 0;
  ClickedLotNo = 0;
  ClickedAreaId = 0;
  for (size_t i = 0; i < HomeLotTable.size(); ++i) {
    const THomeLotRecord& r = HomeLotTable[i];
    if (r.AreaId != mapNo || !r.Rect.Contains(x, y)) continue;
    ClickedIndex = static_cast<uint32_t>(i + 1);
    ClickedLotNo = r.LotNo;
    ClickedAreaId = static_cast<uint16_t>(r.AreaId);
    LotHit = 1;
    break;
  }
  if (ClickedLotNo != 0) OnLotClicked();
  const bool hit = LotHit != 0;
  LotHit = 0;
  return hit;
}

bool Tmef_homeHandle::FindClickedLot() {
  ClickedHasHouse = 0;
  const Rmef_EmptySpace* l = ListedLot(ClickedAreaId, ClickedLotNo);
  if (!l) return false;
  ClickedOwnerId = l->OwnerId;
  ClickedHasHouse = l->HouseKind != 0;
  return true;
}

void Tmef_homeHandle::OnLotClicked() {
  if (!FindClickedLot()) {
    if (qe_MsgSender) qe_MsgSender->SendRaw(0x9E, std::string(1, '\x18'));
    ConfirmMode = 0;
    OpenHomeConfirmDialog();
    return;
  }
  if (ClickedHasHouse) return;
  if (IsOwnId(ClickedOwnerId)) {
    MenuMode = 5;
    OpenHomeCommandMenu();
    return;
  }
  HomeNotice("此空地不属于你的");
}

int Tmef_homeHandle::FirstHouseKindOfLot(int32_t areaId, int32_t lotNo) {
  if (areaId < 22000) return lotNo <= 18 ? 1 : 7;
  return lotNo <= 12 ? 12 : 17;
}

THomeRect Tmef_homeHandle::HousePicturePart(int k) {
  if (k <= 7) return {170 * (k - 1), 0, 170 * k, 113};
  if (k <= 14) return {170 * k - 1360, 113, 170 * k - 1190, 226};
  return {170 * k - 2550, 226, 170 * k - 2380, 339};
}

void Tmef_homeHandle::OpenHouseCatalogue() {
  const int k = FirstHouseKindOfLot(ClickedAreaId, ClickedLotNo);
  if (HouseCatalogueHook) HouseCatalogueHook(k, HousePicturePart(k));
  // The lot's event waits for the catalogue: it goes on now.
  if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
}

void Tmef_homeHandle::OpenFurnitureMenu(uint8_t objectIndex) {
  if (!FurnitureKindHook) return;
  const int kind = FurnitureKindHook(objectIndex);
  FurnitureNumber = static_cast<uint8_t>(objectIndex + 1);
  if (kind >= 1 && kind <= 72) FurnitureCategory = static_cast<uint32_t>((kind - 1) / 4 + 1);
  else if (kind == 73 || kind == 74) FurnitureCategory = 19;
  else if (kind >= 75 && kind <= 77) FurnitureCategory = static_cast<uint32_t>(kind - 55);
  if (FurnitureCategory >= 1 && FurnitureCategory <= 4) {
    MenuMode = 3;
    OpenHomeCommandMenu();
  } else if (FurnitureCategory == 7 || FurnitureCategory == 8 || FurnitureCategory == 22) {
    InputMode = 6;
    OpenHomeInputDialog();
  }
}

// ---- drawing

void Tmef_homeHandle::DrawSoldMarks(int32_t vx, int32_t vy) const {
  plat::SurfaceView dst = UiBackSurface();
  if (!dst.pixels) return;
  for (const Rmef_EmptySpace& l : Lots)
    if (l.HouseKind == 0) UiText().DrawText(dst, 0, l.MarkX - vx + 30, l.MarkY - vy + 20, true, "此空地已售出", 18, 168, 0, 0xFFFF, 0);
}

void Tmef_homeHandle::DrawSignboards(int32_t vx, int32_t vy) const {
  plat::SurfaceView dst = UiBackSurface();
  if (!dst.pixels) return;
  // A wrap width of 16 puts one double-byte character on each line: the name reads top to bottom.
  for (const Rmef_EmptySpace& l : Lots)
    if (!l.SignboardName.empty())
      UiText().DrawText(dst, 0, l.SignboardX - vx, l.SignboardY - vy, true, l.SignboardName, 20, 16, 0, 0xFFE0, 0);
}

void Tmef_homeHandle::DrawDoorPlate(int32_t vx, int32_t vy) {
  Rmef_EmptySpace* lot = nullptr;
  for (Rmef_EmptySpace& l : Lots)
    if (l.FirstFloorMap == DoorPlateMap) {
      lot = &l;
      break;
    }
  if (!lot) return;
  const bool house = lot->HouseKind != 0;
  std::string line;
  const int32_t i = qe_PlayerManager ? qe_PlayerManager->IndexOfId(static_cast<int32_t>(lot->OwnerId)) : -1;
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (p) {
    lot->OwnerText = p->GetName();
    line = lot->OwnerText + (house ? "的家" : "的空地");
  } else {
    lot->OwnerText = house ? "主人不在家" : "";
    line = lot->OwnerText;
  }
  plat::SurfaceView dst = UiBackSurface();
  if (!dst.pixels) return;
  const int32_t px = lot->MarkX - vx + 30, py = lot->MarkY - vy;
  UiText().DrawText(dst, 2, px, py - 30, true, line, 18, 220, 0, 0xFFE0, 0);
  UiText().DrawText(dst, 2, px, py, true, HomeLotAddress(lot->AreaId, lot->LotNo), 18, 220, 0, 0xFFE0, 0);
}
