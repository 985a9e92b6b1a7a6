#include "features/sea/Vor_CtrlBoat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/sea/Vor_AllotWork.h"
#include "features/sea/Vor_InvitMan.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/Vor_SeaSupply.h"
#include "features/sea/qe_sea.h"
#include "features/sea/qe_seageo.h"
#include "foundation/qe_log.h"
#include "map/qe_ground.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_route.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"

TVor_CtrlBoat* qe_CtrlBoat = nullptr;

const std::array<const char*, 9> SeaSupplyNames{"", "粮食", "水手", "雷火弹", "迅雷弹", "火鸟弹", "天弓弹", "火炎弹", "霹雳弹"};

namespace {

constexpr int kPanelTop = 442;

void Notice(const std::string& text) { GameNotice(text, 0); }

void CtrlBoatSend(int sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKind9C(sub, body);
}

std::string Byte(int v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }

int32_t CtrlBoatOwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }

std::string CtrlBoatPlayerName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const int32_t i = qe_PlayerManager->IndexOfId(id);
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  return p ? p->GetName() : std::string();
}

Tqe_Man* CtrlBoatManOf(int32_t id) {
  if (!qe_Mans || id == 0) return nullptr;
  const int32_t slot = qe_Mans->IndexOfId(id);
  return slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
}

void SetShipId(int32_t manId, int32_t shipId) {
  if (Tqe_Man* m = CtrlBoatManOf(manId)) {
    m->AtSea = static_cast<uint32_t>(shipId);
    m->Aboard = shipId != 0 ? 1 : 0;
  }
}

TVor_Boat* OwnShip() { return qe_BoatManager ? qe_BoatManager->OwnBoat : nullptr; }

int32_t qe_SceneCtrlMap() { return qe_SceneCtrl ? qe_SceneCtrl->MapId : 0; }
int32_t SeaCameraX() { return qe_MapCtrl ? qe_MapCtrl->OriginX : 0; }
int32_t SeaCameraY() { return qe_MapCtrl ? qe_MapCtrl->OriginY : 0; }

// The player leaves the sea for the harbour map.
void SeaMoveToHarbour(int32_t harbour) {
  if (!qe_SceneCtrl) return;
  qe_SceneCtrl->BeginMapChange();
  qe_SceneCtrl->ChangeMap(harbour);
  if (qe_MenuHandler) qe_MenuHandler->PrevHover = nullptr;
  qe_SceneCtrl->SceneKind = 1;
}

// The boat under a click on the sea (screen point): the nearest boat whose foot point lies within 80 px.
const TVor_Boat* SeaBoatAt(int x, int y) {
  if (!qe_BoatManager) return nullptr;
  const int32_t mx = x + SeaCameraX(), my = y + SeaCameraY();
  const TVor_Boat* best = nullptr;
  int64_t bestDistance = 80 * 80 + 1;
  for (int i = 0; i < qe_BoatManager->BoatHighWater; ++i) {
    const TVor_Boat* b = qe_BoatManager->GetBoat(i);
    if (!b) continue;
    const int64_t dx = b->X - mx, dy = b->Y - my, d = dx * dx + dy * dy;
    if (d < bestDistance) best = b, bestDistance = d;
  }
  return best;
}

// Loads a screen cursor and makes it the cursor's kind (the next map click runs its handler).
void ArmCursor(int kind, const char* file) {
  if (!qe_Cursor) return;
  qe_ScreenCursors.LoadFile(kind, file);
  qe_Cursor->SetKind(kind);
  qe_Cursor->ApplyScreenCursor(kind);
}

// The ship is ready to set out: the captain's duties, then the set-out request.
void AnswerSetOut(bool ok) {
  if (ok) {
    if (qe_CtrlBoat) {
      const std::string list = qe_CtrlBoat->CaptainDutyList();
      if (!list.empty()) CtrlBoatSend(15, list);
    }
    CtrlBoatSend(18, Byte(1));
  } else {
    CtrlBoatSend(18, Byte(2));
  }
}

// Sub-code 33 on the captain's client: in the harbour the supply window, on the sea the set-out question.
void SupplyOpening(std::string_view records) {
  if (!qe_SceneCtrl) return;
  const int32_t map = qe_SceneCtrl->MapId;
  if (qe_SceneCtrl->SceneKind == 1 || (map >= 9853 && map <= 9856)) return OpenSeaSupply(1, records);
  if (qe_SceneCtrl->SceneKind != 0) return;
  if (qe_CtrlBoat && qe_CtrlBoat->ShipClass != 1) return OpenInvitManGetOnShip();
  if (qe_OKCancelForm) qe_OKCancelForm->Ask(927, "确定要出海吗？", [](bool ok, int) { AnswerSetOut(ok); });
}

// Rounds half to even.
int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

void Text(int x, int y, uint16_t back, uint16_t colour, int wrap, const std::string& text) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, back, colour, 0, wrap, 20, text, UiBackSurface(), true);
}

int Pic(const char* name) { return UiPictures().IndexOfPicture(name); }

void Part(const char* name, int x, int y, const plat::Rect& src) {
  const int p = Pic(name);
  if (p >= 0) UiDrawPicturePart(p, x, y, src, true);
}

// The 100 x sine table of whole degrees 0..90.
const std::array<uint8_t, 91>& SineTable() {
  static const std::array<uint8_t, 91> table = [] {
    std::array<uint8_t, 91> t{};
    for (int i = 0; i <= 90; ++i) t[static_cast<size_t>(i)] = static_cast<uint8_t>(std::nearbyint(100.0 * std::sin(i * 3.14159265358979323846 / 180.0)));
    t[71] = t[72] = 96;
    for (int i = 85; i <= 89; ++i) t[static_cast<size_t>(i)] = 99;
    return t;
  }();
  return table;
}

}  // namespace

// ---------------------------------------------------------------- the reload bar

void TVor_TimeBar::Start(int style, const plat::Rect& source, const plat::Rect& target, uint16_t, uint16_t, uint32_t seconds) {
  Style = style;
  Source = source;
  Target = target;
  StartMs = CurrentTimeMs;
  DurationMs = seconds * 1000;
  Filled = 0;
  Full = 0;
}

void TVor_TimeBar::Update() {
  const int width = Source.right - Source.left;
  const uint32_t passed = CurrentTimeMs - StartMs;
  Filled = DurationMs == 0 || passed >= DurationMs ? width : static_cast<int>(static_cast<uint64_t>(width) * passed / DurationMs);
  if (Filled >= width) Full = 1;
}

void TVor_TimeBar::Draw(int panelLeft, int panelTop) const {
  if (Filled <= 0) return;
  Part("seaf45", panelLeft + Target.left, panelTop + Target.top, {Source.left, Source.top, Source.left + Filled, Source.bottom});
}

// ---------------------------------------------------------------- heading arithmetic

int AngleToSector(int a) {
  if (a > 360) a -= 360;
  for (int n = 1; n <= 11; ++n)
    if (TVor_CtrlBoat::SectorStart[static_cast<size_t>(n)] <= a && a < TVor_CtrlBoat::SectorStart[static_cast<size_t>(n + 1)]) return n;
  if (a >= 338 && a < 360) return 12;
  if (a >= 0 && a < 23) return 13;
  if (a >= 23 && a < 45) return 14;
  if (a >= 45 && a < 68) return 15;
  return 16;
}

double TableSine(int a) {
  if (a == 360) a = 0;
  const auto& t = SineTable();
  if (a >= 0 && a <= 90) return t[static_cast<size_t>(a)] / 100.0;
  if (a >= 91 && a <= 180) return t[static_cast<size_t>(180 - a)] / 100.0;
  if (a >= 181 && a <= 270) return -t[static_cast<size_t>(a - 180)] / 100.0;
  if (a >= 271 && a <= 359) return -t[static_cast<size_t>(360 - a)] / 100.0;
  return 0;
}

bool TVor_CtrlBoat::OwnOnDuty() const {
  const int slot = FindCrewSlot(CtrlBoatOwnId());
  return slot != 0 && Crew[static_cast<size_t>(slot)].Duty != 0;
}

int HarbourOfSeaMap(int32_t seaMap) {
  switch (seaMap) {
    case 9801: return 10400;
    case 9804: return 66;
    case 9812: return 10200;
    case 9813: return 10100;
    case 9823: return 10300;
    default: return 0;
  }
}

// ---------------------------------------------------------------- the panel

TVor_CtrlBoat::TVor_CtrlBoat() {
  SetBounds(0, kPanelTop, 800, 158);
  Picture = Pic("seaf37");
  static constexpr const char* kPictures[9] = {"", "seaf61", "seaf62", "seaf60", "seaf59", "seaf58", "seaf57", "seaf73", "seaf70"};
  static constexpr const char* kHints[9] = {"", "肉搏", "起锚", "扬帆", "援助", "分配", "用水手划", "修复", "登岸"};
  for (int n = 1; n <= 8; ++n) {
    int x = 0, y = 78, size = 36;
    if (n <= 3) x = 137 + 40 * (n - 1);
    else if (n <= 6) x = 539 + 40 * (n - 4);
    else {
      x = 182 + 30 * (n - 7);
      y = 36;
      size = 25;
    }
    auto* b = PlacePictured(new Tqe_Button(this), x, y, size, size, kPictures[n]);
    b->Id = n;
    b->OnClick = [this, n] { Command(n); };
    Commands[static_cast<size_t>(n)] = b;
    CommandHints[static_cast<size_t>(n)] = kHints[n];
  }
  auto button = [this](int x, int y, int w, int h, const char* picture, TNotifyEvent click) {
    return PlaceButton(this, x, y, w, h, picture, std::move(click));
  };
  ConfirmButton = button(284, 109, 19, 19, "seaf52", [this] { ConfirmHeading(); });
  button(489, 112, 19, 19, "seaf54", [this] { CancelHeading(); });
  button(309, 88, 19, 19, "seaf50", [this] { TurnLeft(); });
  button(463, 89, 19, 19, "seaf51", [this] { TurnRight(); });
  AimButton = button(68, 69, 17, 35, IsSimplifiedMode(false) ? "seaf47s" : "seaf47", [this] { BeginAim(); });
  LoadButton = button(6, 69, 17, 35, "seaf76", [this] { LoadCannon(); });
  PrevButton = button(8, 110, 17, 20, "seaf48", [this] { PreviousAmmunition(); });
  NextButton = button(69, 110, 17, 20, "seaf49", [this] { NextAmmunition(); });
  ShowCannonButtons(false);
  Chat.Create(this, 2, {232, 137, 158, 137, 138, 136});
  ElevationEditor = new TVor_Editor(this);
  ElevationEditor->SetBounds(81, 39, 40, 18);
  ElevationEditor->SetMaxLength(2);
  ElevationEditor->SetFontColor(0xFFE0);
  ElevationEditor->SetText("45");
  ElevationEditor->Visible = 1;
  CrewPop = new TVor_WorkerPop();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(CrewPop);
  if (const TVor_Boat* own = OwnShip()) {
    static constexpr uint8_t kMastFrames[8] = {1, 8, 7, 6, 5, 4, 3, 2};
    MastFrame = kMastFrames[own->Frame & 7];
  }
  SetVisible(false);
}

TVor_CtrlBoat::~TVor_CtrlBoat() {
  Chat.Destroy();
  DeleteSeaPopup(CrewPop);
  CrewPop = nullptr;
  if (qe_CtrlBoat == this) qe_CtrlBoat = nullptr;
}

int TVor_CtrlBoat::FindCrewSlot(int32_t id) const {
  if (id == 0) return 0;
  for (int i = 1; i <= 7; ++i)
    if (Crew[static_cast<size_t>(i)].Id == id) return i;
  return 0;
}

int TVor_CtrlBoat::FindFreeCrewSlot() const {
  for (int i = 1; i <= 7; ++i)
    if (Crew[static_cast<size_t>(i)].Id == 0) return i;
  return 0;
}

namespace {
const TShipPartRecord* FindPart(int id) {
  if (!qe_BoatManager) return nullptr;
  const int i = qe_BoatManager->FindShipPart(static_cast<uint8_t>(id));
  return i >= 0 ? &qe_BoatManager->PartTable[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

int TVor_CtrlBoat::PartCapacity(int id) const {
  const TShipPartRecord* p = FindPart(id);
  return p ? p->Load : 0;
}

std::string TVor_CtrlBoat::PartName(int id) const {
  const TShipPartRecord* p = FindPart(id);
  return p ? p->Name : std::string();
}

int TVor_CtrlBoat::PartEffect(int id) const {
  const TShipPartRecord* p = FindPart(id);
  return p ? static_cast<int8_t>(p->PanelValue) : 0;
}

bool TVor_CtrlBoat::OwnIsCaptain() const { return qe_BoatManager && qe_BoatManager->IsCaptain(); }
int32_t TVor_CtrlBoat::CaptainId() const { return qe_BoatManager ? qe_BoatManager->OwnBoatId : 0; }
bool TVor_CtrlBoat::Voyage() const { return qe_BoatManager && qe_BoatManager->AtSea; }

// ---------------------------------------------------------------- equipment and stations

void TVor_CtrlBoat::LoadEquipment(std::string_view body) {
  MastCount = GunCount = RepairRoomCount = 0;
  EquipmentBonus = 0;
  MastPower = {};
  std::array<int32_t, 4> extra{};
  int32_t total = 0;
  TMsgBody r(body);
  while (r.Remaining() >= 3) {
    const int slot = r.U8(), id = r.U8(), durability = r.U8();
    const int c = id / 10;
    if (c == 3) FoodCapacity += static_cast<uint32_t>(PartCapacity(id));
    if (c == 8) SailorCapacity += static_cast<uint32_t>(PartCapacity(id));
    if (c == 9) AmmunitionCapacity += static_cast<uint32_t>(PartCapacity(id));
    if (c == 1 || c == 2 || c == 5) PartIds.push_back(std::to_string(id));
    total += durability;
    const int v = PartEffect(id);
    if (c == 1) {
      if (slot >= 4 && slot <= 6) MastPower[static_cast<size_t>(slot - 3)] = v;
      ++MastCount;
    } else if (c == 6) {
      if (slot >= 1 && slot <= 3) extra[static_cast<size_t>(slot)] = v;
    } else if ((c >= 2 && c <= 5) || c == 8 || c == 9) {
      EquipmentBonus += v;
    }
    if (c == 2) ++GunCount;
    if (c == 5) ++RepairRoomCount;
  }
  if (!r.AtEnd()) WriteWarningLog("ship equipment list: a short record ignored");
  std::sort(PartIds.begin(), PartIds.end());
  Crew[1].Id = CaptainId();
  Crew[1].Name = CtrlBoatPlayerName(Crew[1].Id);
  for (size_t i = 1; i <= 3; ++i) MastPower[i] += extra[i];
  const uint16_t d = static_cast<uint16_t>(std::min<int32_t>(total, 65535));
  ShownDurability = Durability = MaxDurability = d;
  if (TVor_Boat* own = OwnShip()) own->Hull = own->MaxHull = static_cast<int16_t>(d);
  GunParts.clear();
  for (const std::string& id : PartIds)
    if (std::atoi(id.c_str()) / 10 == 2) GunParts.push_back(std::atoi(id.c_str()));
  if (!OwnIsCaptain()) RebuildStations();
}

// The crew men without a place yet stand at the deck's gathering point of the own boat's class.
void TVor_CtrlBoat::PlaceCrewOnDeck() {
  const TVor_Boat* ship = OwnShip();
  const int k = ship ? ship->Class : 0;
  int px = 0, py = 0;
  if ((k >= 1 && k <= 2) || k == 7) px = 790, py = 590;
  else if (k >= 3 && k <= 6) px = 560, py = 540;
  if (px == 0) return;
  for (size_t i = 1; i <= 7; ++i)
    if (Tqe_Man* m = CtrlBoatManOf(Crew[i].Id))
      if (m->X == 0 || m->Y == 0) {
        m->X = m->TargetX = px, m->Y = m->TargetY = py;
        if (m->HasChild && SeaHooks().placeChildNear) SeaHooks().placeChildNear(m->Id, px, py);
      }
}

void TVor_CtrlBoat::RebuildStations() {
  MastList = {};
  GunList = {};
  RepairList = {};
  StandbyList = {};
  size_t s = 0;
  static constexpr uint8_t kWindHeading[8] = {5, 3, 1, 15, 5, 3, 1, 15};
  const uint8_t sector = WindSector >= 8 ? 5 : kWindHeading[WindSector];
  const int32_t own = CtrlBoatOwnId();
  if (OwnIsCaptain()) {
    OwnMayWalk = 1;
    StandbyList[++s] = {Crew[1].Id, CtrlBoatPlayerName(own), 0};
    if (OwnAtMast && OwnMast >= 1 && OwnMast <= 3) MastList[OwnMast] = {Crew[1].Id, Crew[1].Name, sector};
    if (OwnAtGun && OwnGunDuty >= 10 && OwnGunDuty <= 16) GunList[static_cast<size_t>(OwnGunDuty - 9)] = {Crew[1].Id, Crew[1].Name, OwnGunDuty};
    if (OwnAtRepair && OwnRepairDuty >= 20 && OwnRepairDuty <= 26)
      RepairList[static_cast<size_t>(OwnRepairDuty - 19)] = {Crew[1].Id, Crew[1].Name, OwnRepairDuty};
  } else {
    OwnAtMast = OwnAtGun = OwnAtRepair = OwnMayWalk = 0;
    OwnMast = OwnGunDuty = OwnRepairDuty = 0;
    StandbyList[++s] = {Crew[1].Id, CtrlBoatManOf(Crew[1].Id) ? Crew[1].Name : std::string(), 0};
  }
  for (size_t i = 2; i <= 7; ++i) {
    const TVor_Sailor& c = Crew[i];
    if (c.Id == 0) continue;
    const uint8_t d = c.Duty;
    const bool self = c.Id == own;
    if (d == 0) {
      if (s < 7) StandbyList[++s] = {c.Id, c.Name, 0};
      if (self) OwnMayWalk = 1;
    } else if (d >= 1 && d <= 3) {
      MastList[d] = {c.Id, c.Name, sector};
      if (self) OwnAtMast = 1, OwnMast = d;
    } else if (d >= 10 && d <= 16) {
      GunList[static_cast<size_t>(d - 9)] = {c.Id, c.Name, d};
      if (self) OwnAtGun = 1, OwnGunDuty = d;
    } else if (d >= 20 && d <= 26) {
      RepairList[static_cast<size_t>(d - 19)] = {c.Id, c.Name, d};
      if (self) OwnAtRepair = 1, OwnRepairDuty = d;
    }
  }
  PlaceCrewOnDeck();
  ShowCannonButtons(OwnAtGun != 0);
  if (OwnAtGun && OwnGunDuty >= 10 && static_cast<size_t>(OwnGunDuty - 10) < GunParts.size()) {
    const int p = GunParts[static_cast<size_t>(OwnGunDuty - 10)];
    if (p == 20) ShotKind = 3;
    else if (p == 21 || p == 22) ShotKind = 2;
    else if (p == 23 || p == 24) ShotKind = 1;
  }
}

void TVor_CtrlBoat::RemoveFromStations(int32_t id) {
  for (auto* list : {&MastList[0], &GunList[0], &RepairList[0], &StandbyList[0]}) {
    const size_t n = list == &MastList[0] ? MastList.size() : 8;
    for (size_t i = 1; i < n; ++i)
      if (list[i].Id == id) {
        list[i] = {};
        return;
      }
  }
}

void TVor_CtrlBoat::RefreshSupplies() {
  ShownFood = Supplies[1];
  ShownSailors = Supplies[2];
  ShownAmmunition = 0;
  for (size_t i = 3; i <= 8; ++i) ShownAmmunition += Supplies[i];
  ShownFourth = 0;
  SelectFirstAmmunition();
}

void TVor_CtrlBoat::SelectFirstAmmunition() {
  for (int k = 1; k <= 6; ++k)
    if (Supplies[static_cast<size_t>(k + 2)] > 0) {
      SelectedAmmunition = static_cast<uint8_t>(k);
      UpdateAmmunitionIcon();
      HasAmmunition = 1;
      return;
    }
  HasAmmunition = 0;
}

void TVor_CtrlBoat::UpdateAmmunitionIcon() {
  static constexpr int kIcon[7][2] = {{70, 0}, {70, 0}, {96, 26}, {70, 26}, {122, 26}, {122, 0}, {143, 0}};
  const int k = SelectedAmmunition >= 1 && SelectedAmmunition <= 6 ? SelectedAmmunition : 1;
  AmmunitionIcon = {kIcon[k][0], kIcon[k][1], kIcon[k][0] + 26, kIcon[k][1] + 26};
}

void TVor_CtrlBoat::UseAmmunition(int kind) {
  if (kind < 1 || kind > 6) return;
  uint16_t& n = Supplies[static_cast<size_t>(kind + 2)];
  if (n == 0) return;
  --n;
  if (ShownAmmunition > 0) --ShownAmmunition;
  if (n == 0) SelectFirstAmmunition();
}

void TVor_CtrlBoat::MarkCrewAboard(bool on) {
  for (size_t i = 1; i <= 7; ++i) SetShipId(Crew[i].Id, on ? CaptainId() : 0);
}

void TVor_CtrlBoat::RememberAnchorPoint() {
  if (const TVor_Boat* own = OwnShip()) AnchorX = own->X, AnchorY = own->Y;
}

std::string TVor_CtrlBoat::CaptainDutyList() const {
  std::string out;
  bool mast = false, gun = false, repair = false;
  for (const std::string& s : PartIds) {
    const int c = std::atoi(s.c_str()) / 10;
    int duty = 0;
    if (c == 1 && !mast) mast = true, duty = 1;
    else if (c == 2 && !gun) gun = true, duty = 10;
    else if (c == 5 && !repair) repair = true, duty = 20;
    if (duty) out += SeaIntToLEBytes(static_cast<uint32_t>(CaptainId())) + Byte(duty);
  }
  return out;
}

void TVor_CtrlBoat::SendCaptainDuties() {
  const std::string list = CaptainDutyList();
  if (Crew[1].Duty == 0 && !list.empty()) CtrlBoatSend(15, list);
}

// ---------------------------------------------------------------- wind and power

void TVor_CtrlBoat::UpdateWindSector() {
  const int w = WindAngle;
  if (w < 24) WindSector = 0;
  else if (w <= 68) WindSector = 7;
  else if (w <= 113) WindSector = 6;
  else if (w <= 158) WindSector = 5;
  else if (w <= 203) WindSector = 4;
  else if (w <= 248) WindSector = 3;
  else if (w <= 293) WindSector = 2;
  else if (w <= 338) WindSector = 1;
  else if (w <= 360) WindSector = 0;
  else WindSector = 8;
  PendingHeading = static_cast<uint8_t>(EffectiveHeading(HeadingSetting));
}

int TVor_CtrlBoat::EffectiveHeading(int h) const {
  struct TTurn {
    int upLo, upHi, downLo, downHi;
  };
  static constexpr TTurn kTurns[9] = {{6, 8, 9, 13}, {4, 8, 9, 11}, {1, 8, 0, -1}, {1, 7, 0, -1}, {1, 4, 13, 16},
                                      {1, 2, 11, 16}, {0, -1, 9, 16}, {7, 8, 9, 14}, {0, -1, 0, -1}};
  const TTurn& t = kTurns[WindSector <= 8 ? WindSector : 8];
  if (WindSector == 3 && h == 16) return 8;
  if (h >= t.upLo && h <= t.upHi) return h + 8;
  if (h >= t.downLo && h <= t.downHi) return h - 8;
  return h;
}

int TVor_CtrlBoat::BasePower() const {
  static constexpr int kBase[9] = {0, 50, 55, 60, 70, 80, 90, 55, 50};
  return ShipClass >= 1 && ShipClass <= 8 ? kBase[ShipClass] : 0;
}

void TVor_CtrlBoat::EstimatePower() {
  MastCount = 0;
  for (size_t i = 1; i <= 7; ++i)
    if (Crew[i].Id != 0 && Crew[i].Duty >= 1 && Crew[i].Duty <= 3) ++MastCount;
  MastCount = std::min<uint8_t>(MastCount, 5);
  int32_t power = 0;
  const int h = HeadingSetting >= 1 && HeadingSetting <= 16 ? HeadingSetting : 5;
  for (int m = 1; m <= MastCount; ++m)
    for (size_t c = 1; c <= 7; ++c) {
      if (Crew[c].Id == 0 || Crew[c].Duty != m) continue;
      int i = m;
      switch (ShipClass) {
        case 2:
        case 7: i = 2; break;
        case 4:
        case 6: i = m == 1 ? 1 : 3; break;
        default: break;
      }
      i = std::clamp(i, 1, 3);
      MastRecords[static_cast<size_t>(m)] = {Crew[c].Id, SectorStart[static_cast<size_t>(h)], MastPower[static_cast<size_t>(i)]};
      power += MastPower[static_cast<size_t>(i)];
    }
  Power = Round(power + Supplies[2] * 0.1);
  ComputeMaxPower();
}

void TVor_CtrlBoat::ComputePower() {
  int32_t sails = 0;
  if (!SailsFurled && WindAngle != 0xFFFF)
    for (int m = 1; m <= std::min<int>(MastCount, 5); ++m) {
      const TVor_MastRecord& r = MastRecords[static_cast<size_t>(m)];
      sails += Round(TableSine(std::abs(static_cast<int>(WindAngle) - static_cast<int>(r.Angle))) * r.Power);
    }
  const int32_t rowing = Rowing ? Round(Supplies[2] * 0.1) : 0;
  const int32_t p = Supplies[2] != 0 ? sails + rowing + BasePower() + EquipmentBonus : sails + Round(BasePower() * 0.5) + EquipmentBonus;
  Power = std::max(0, p);
}

void TVor_CtrlBoat::ComputeMaxPower() {
  int32_t sum = 0;
  for (int m = 1; m <= std::min<int>(MastCount, 5); ++m) sum += MastRecords[static_cast<size_t>(m)].Power;
  MaxPower = sum + Round(Supplies[2] * 0.1) + BasePower() + EquipmentBonus;
}

// ---------------------------------------------------------------- messages

void TVor_CtrlBoat::HandleShipMessage(std::string_view body) {
  if (body.empty()) return;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  TMsgBody r(body, 1);
  const int32_t own = CtrlBoatOwnId();
  switch (sub) {
    case 16: {
      const int32_t id = r.I32();
      const uint8_t answer = r.U8();
      const std::string name = CtrlBoatPlayerName(id);
      if (answer == 1) {
        if (qe_InvitManGetOnShip) qe_InvitManGetOnShip->AddName(name);
        Notice(name + "愿意跟你一起遨游大海");
      } else {
        Notice(name + "不愿意上你的船");
      }
      break;
    }
    case 18: {
      const int32_t id = r.I32();
      if (Voyage() || id == own) break;
      const int slot = FindFreeCrewSlot();
      if (slot == 0 || FindCrewSlot(id) != 0) break;
      const std::string name = CtrlBoatPlayerName(id);
      Crew[static_cast<size_t>(slot)] = {id, name, 0};
      SetShipId(id, CaptainId());
      if (OwnIsCaptain() && qe_InvitManGetOnShip) qe_InvitManGetOnShip->AddName(name);
      Notice(name + "已经登上船");
      break;
    }
    case 19: {
      const int32_t id = r.I32();
      SetShipId(id, 0);
      if (id == own) {
        const int32_t harbour = HarbourOfSeaMap(qe_SceneCtrlMap());
        if (qe_BoatManager) qe_BoatManager->AtSea = 0;
        if (harbour != 0) SeaMoveToHarbour(harbour);
        MarkCrewAboard(false);
        if (qe_BoatManager) qe_BoatManager->ClearOtherBoats(0);
        Notice("船长请你下船");
        CloseCtrlBoat();
        return;
      }
      const int slot = FindCrewSlot(id);
      if (slot == 0) break;
      const std::string name = Crew[static_cast<size_t>(slot)].Name;
      if (qe_InvitManGetOnShip) qe_InvitManGetOnShip->RemoveName(name);
      RemoveFromStations(id);
      Crew[static_cast<size_t>(slot)] = {};
      Notice(name + "已经离开船");
      break;
    }
    case 20: {
      const uint8_t result = r.U8();
      if (result != 1) {
        Notice("分配工作失败");
        break;
      }
      for (size_t i = 1; i <= 7; ++i) Crew[i].Duty = 0;
      OwnAtMast = OwnAtGun = OwnAtRepair = 0;
      OwnMast = OwnGunDuty = OwnRepairDuty = 0;
      uint8_t captainMast = 0;
      while (r.Remaining() >= 5) {
        const int32_t id = r.I32();
        const uint8_t duty = r.U8();
        const int slot = FindCrewSlot(id);
        if (slot == 0) continue;
        if (OwnIsCaptain() && id == own && slot == 1) {
          if (duty >= 1 && duty <= 3) OwnAtMast = 1, OwnMast = duty;
          else if (duty >= 10 && duty <= 16) OwnAtGun = 1, OwnGunDuty = duty;
          else if (duty >= 20 && duty <= 26) OwnAtRepair = 1, OwnRepairDuty = duty;
        }
        Crew[static_cast<size_t>(slot)].Duty = duty;
        if (slot == 1 && duty >= 1 && duty <= 3) captainMast = duty;
      }
      Crew[1].Duty = captainMast;
      RebuildStations();
      EstimatePower();
      break;
    }
    case 23: {
      const uint16_t heading = r.U16(), x = r.U16(), y = r.U16();
      const uint8_t frame = r.U8();
      if (TVor_Boat* ship = OwnShip()) {
        ship->Bearing = heading;
        ship->Frame = frame;
        static constexpr uint8_t kMastFrames[8] = {1, 8, 7, 6, 5, 4, 3, 2};
        MastFrame = kMastFrames[frame & 7];
        if (!OwnIsCaptain()) {
          ship->TargetX = x;
          ship->TargetY = y;
        }
      }
      break;
    }
    case 24: {
      const uint8_t m = r.U8();
      const uint16_t angle = r.U16();
      if (m < 1 || m > 5) break;
      MastRecords[m].Angle = angle;
      if (m <= 4) MastList[m].Duty = static_cast<uint8_t>(AngleToSector(angle));
      break;
    }
    case 25: {
      const uint8_t state = r.U8();
      if (state == 1) {
        SendCaptainDuties();
        if (qe_BoatManager) qe_BoatManager->AtSea = 1;
        MarkCrewAboard(true);
        SetShipId(own, CaptainId());
        if (OwnIsCaptain()) {
          LeaveRequested = 0;
          ShowCtrlBoat(true);
        }
        if (TVor_Boat* ship = OwnShip()) ship->State = 1;
        RememberAnchorPoint();
        if (qe_Cursor) qe_Cursor->SetKind(11);
      } else {
        if (!OwnIsCaptain() && qe_SceneCtrl && qe_SceneCtrl->SavedSceneKind == 1) {
          const int32_t harbour = HarbourOfSeaMap(qe_SceneCtrlMap());
          if (harbour != 0) SeaMoveToHarbour(harbour);
        }
        MarkCrewAboard(false);
        if (qe_BoatManager) {
          qe_BoatManager->AtSea = 0;
          qe_BoatManager->ClearOtherBoats(0);
        }
        CloseCtrlBoat();
        return;
      }
      break;
    }
    case 26:
      if (qe_BoatManager && qe_BoatManager->OnDeck) SeaLeaveDeck();
      MarkCrewAboard(false);
      if (qe_BoatManager) {
        qe_BoatManager->AtSea = 0;
        if (qe_BoatManager->OwnBoatId != 0) qe_BoatManager->RemoveBoat(qe_BoatManager->OwnBoatId);
        qe_BoatManager->OwnBoatId = 0;
      }
      SetShipId(own, 0);
      CloseCtrlBoat();
      return;
    case 31:
      while (r.Remaining() >= 4) {
        const int32_t id = r.I32();
        const int slot = FindFreeCrewSlot();
        if (slot != 0 && FindCrewSlot(id) == 0) Crew[static_cast<size_t>(slot)] = {id, CtrlBoatPlayerName(id), 0};
      }
      break;
    case 32:
      while (r.Remaining() >= 5) {
        const uint8_t duty = r.U8();
        const int32_t id = r.I32();
        const int slot = FindCrewSlot(id);
        if (slot == 0) continue;
        Crew[static_cast<size_t>(slot)].Name = CtrlBoatPlayerName(id);
        Crew[static_cast<size_t>(slot)].Duty = duty;
      }
      break;
    case 33:
    case 41: {
      if (sub == 41) {
        const int32_t money = r.I32();
        if (qe_Role) qe_Role->money = static_cast<uint32_t>(std::max(0, money));
      } else if (OwnIsCaptain()) {
        SupplyOpening(body.substr(1));
      }
      while (r.Remaining() >= 3) {
        const uint8_t index = r.U8();
        const uint16_t count = r.U16();
        if (index >= 1 && index <= 8) Supplies[index] = count;
      }
      RefreshSupplies();
      break;
    }
    case 43: {
      const int32_t id = r.I32();
      const uint16_t value = r.U16();
      ShownDurability = Durability = value;
      if (TVor_Boat* ship = OwnShip()) {
        ship->Hull = static_cast<int16_t>(value);
        if (qe_BoatManager) qe_BoatManager->SetPictureByHull(*ship, value, MaxDurability);
      }
      Notice(CtrlBoatPlayerName(id) + "辛苦修复船只，耐久度为 " + std::to_string(value));
      break;
    }
    case 50: {
      const uint8_t gun = r.U8(), code = r.U8();
      const uint32_t seconds = code >= 1 && code <= 5 ? code : code == 6 ? 3 : 5;
      if (OwnGunDuty != 0 && gun + 9 == OwnGunDuty) {
        ReloadBar = std::make_unique<TVor_TimeBar>();
        ReloadBar->Start(4, {74, 138, 143, 145}, {19, 142, 87, 149}, 0xF800, 0x0841, seconds);
        Loading = 1;
      }
      break;
    }
    case 61: {
      const uint16_t w = r.U16();
      WindAngle = w;
      UpdateWindSector();
      break;
    }
    case 70: {
      const uint8_t b = r.U8();
      if (b == 1) SetHint(2, "停泊");
      else {
        SetHint(2, "起锚");
        RememberAnchorPoint();
      }
      break;
    }
    case 71:
    case 72: {
      const uint8_t b = r.U8();
      if (sub == 71) SailsFurled = b != 1 ? 1 : 0;
      else Rowing = b == 1 ? 1 : 0;
      break;
    }
    case 74: {
      const uint16_t food = r.U16(), sailors = r.U16();
      const uint8_t fourth = r.U8();
      const uint16_t durability = r.U16();
      Supplies[1] = food;
      Supplies[2] = sailors;
      ShownFourth = fourth;
      Durability = durability;
      if (TVor_Boat* ship = OwnShip()) {
        ship->Hull = static_cast<int16_t>(durability);
        if (ship->State != 3 && qe_BoatManager) qe_BoatManager->SetPictureByHull(*ship, durability, MaxDurability);
      }
      ShownFood = food;
      ShownSailors = sailors;
      ShownDurability = durability;
      break;
    }
    case 76: {
      std::array<uint16_t, 6> n{};
      for (uint16_t& v : n) v = r.U16();
      ShownAmmunition = 0;
      for (size_t i = 0; i < 6; ++i) {
        Supplies[i + 3] = n[i];
        ShownAmmunition += n[i];
      }
      SelectFirstAmmunition();
      break;
    }
    case 81: {
      const int32_t id = r.I32();
      const uint16_t x = r.U16(), y = r.U16();
      if (!OwnMayWalk || id == own) break;
      if (Tqe_Man* m = CtrlBoatManOf(id)) {
        const bool deck = qe_BoatManager && qe_BoatManager->OnDeck;
        if (deck) {
          m->TargetX = x;
          m->TargetY = y;
        } else {
          m->X = m->TargetX = x;
          m->Y = m->TargetY = y;
        }
        // His child walks after him on the deck, elsewhere it is put beside his new place.
        if (m->HasChild && SeaHooks().moveChildOf) SeaHooks().moveChildOf(deck ? 1 : 0, id, x, y, m->Direction);
      }
      break;
    }
    case 73:
      OpenSeaSupply(3, body.substr(1));
      break;
    default: break;  // 21, 22 and 54 change nothing here
  }
}

// ---------------------------------------------------------------- commands

void TVor_CtrlBoat::SetHint(int n, const std::string& text) {
  if (n < 1 || n > 8) return;
  CommandHints[static_cast<size_t>(n)] = text;
  if (Commands[static_cast<size_t>(n)]) Commands[static_cast<size_t>(n)]->Hint = text;
}

void TVor_CtrlBoat::ShowCannonButtons(bool on) {
  for (Tqe_Button* b : {LoadButton, AimButton, PrevButton, NextButton})
    if (b) b->SetVisible(on);
}

void TVor_CtrlBoat::Command(int n) {
  if (n != 7 && !OwnIsCaptain()) return Notice("你不是船长，无法使用");
  const int32_t map = qe_SceneCtrlMap();
  switch (n) {
    case 1:
      if (map == 9857) return Notice("海上总坛无法战斗");
      if (ShipClass == 7) return Notice("幽灵船不能肉搏");
      if (qe_Cursor) {
        qe_Cursor->SetKind(1);
        qe_Cursor->SetClickCallback([](int x, int y) {
          if (qe_CtrlBoat) qe_CtrlBoat->MeleeClick(x, y);
        });
      }
      break;
    case 2: {
      const TVor_Boat* ship = OwnShip();
      if (!ship || (ship->TargetX == 0 && ship->TargetY == 0)) return Notice("请先点画面，启动行驶方向");
      const uint8_t t = AnchorToggle;
      AnchorToggle = t ^ 1;
      CtrlBoatSend(40, Byte(t == 1 ? 2 : 1));
      break;
    }
    case 3: {
      const uint8_t t = SailsFurled;
      SailsFurled = t ^ 1;
      SetHint(3, t == 1 ? "收帆" : "扬帆");
      CtrlBoatSend(41, Byte(t == 1 ? 1 : 2));
      break;
    }
    case 4: {
      const TVor_Boat* ship = OwnShip();
      if (ship && ship->Vx != 0 && ship->Vy != 0) return Notice("请先把船停泊");
      if (qe_Cursor) {
        qe_Cursor->SetKind(6);
        qe_Cursor->SetClickCallback([](int x, int y) {
          if (qe_CtrlBoat) qe_CtrlBoat->AssistClick(x, y);
        });
      }
      break;
    }
    case 5: {
      bool any = false;
      for (size_t i = 2; i <= 7; ++i) any = any || Crew[i].Id != 0;
      if (!any) return Notice("没有船员可以分配工作");
      OpenAllotWork(2);
      break;
    }
    case 6: {
      const uint8_t t = Rowing;
      Rowing = t ^ 1;
      SetHint(6, t == 1 ? "用水手划" : "无水手划");
      CtrlBoatSend(42, Byte(t == 1 ? 2 : 1));
      break;
    }
    case 7:
      if (OwnAtRepair && OwnRepairDuty >= 20) {
        if (qe_OKCancelForm)
          qe_OKCancelForm->Ask(OwnRepairDuty - 19, "你现在要修复船只吗？", [](bool ok, int value) {
            if (qe_CtrlBoat) qe_CtrlBoat->RepairAnswer(ok, value);
          });
      } else {
        Notice(OwnIsCaptain() ? "船内没有修复室或修复室已满" : "你担任的工作不是修复师");
      }
      break;
    case 8:
      if (map == 9857) return Notice("特殊场景不能使用此指令");
      if (qe_Cursor) {
        ArmCursor(49, "cursor\\cur54_02.ani");
        qe_Cursor->SetClickCallback([](int x, int y) {
          if (qe_CtrlBoat) qe_CtrlBoat->LandClick(x, y);
        });
      }
      break;
    default: break;
  }
}

void TVor_CtrlBoat::MeleeClick(int x, int y) {
  const TVor_Boat* target = SeaBoatAt(x, y);
  const TVor_Boat* own = OwnShip();
  if (!target || !own) return;
  if (std::abs(own->X - target->X) > 100 || std::abs(own->Y - target->Y) > 100) return Notice("船只太远，无法肉搏");
  if (target->Class >= 1 && target->Class <= 6 && target != own) CtrlBoatSend(33, SeaIntToLEBytes(static_cast<uint32_t>(target->OwnerId)));
}

void TVor_CtrlBoat::AssistClick(int x, int y) {
  const TVor_Boat* target = SeaBoatAt(x, y);
  if (!target || target == OwnShip() || !qe_BoatManager) return;
  const TVor_Boat* found = qe_BoatManager->BoatOf(target->OwnerId);
  if (found && found->Vx != 0 && found->Vy != 0) return Notice("对方船要在停泊状态");
  if (found) CtrlBoatSend(43, SeaIntToLEBytes(static_cast<uint32_t>(target->OwnerId)));
  if (qe_CommandForm) qe_CommandForm->PendingValue = target->OwnerId;
}

void TVor_CtrlBoat::LandClick(int x, int y) {
  if (qe_Cursor) qe_Cursor->Cancel();
  const TVor_Boat* own = OwnShip();
  if (!own) return;
  const int32_t mx = x + SeaCameraX(), my = y + SeaCameraY();
  if (std::abs(mx - own->X) > 200 || std::abs(my - own->Y) > 200) return Notice("距离太远，无法登陆");
  if (qe_DornDraw && qe_DornDraw->IsSailable(mx, my) && !qe_DornDraw->IsCellBlocked(TCell{mx / 16, my / 16})) {
    CtrlBoatSend(52, SeaShortToLEBytes(static_cast<uint16_t>(mx)) + SeaShortToLEBytes(static_cast<uint16_t>(my)));
    Notice("登岸后，可利用〔指令〕->〔行动〕->〔出海〕按钮出海");
  }
}

void TVor_CtrlBoat::RepairAnswer(bool ok, int value) {
  if (ok) CtrlBoatSend(23, SeaIntToLEBytes(static_cast<uint32_t>(CaptainId())) + Byte(value));
}

void TVor_CtrlBoat::BeginBoardingFight(int32_t, int32_t) {
  AnchorToggle = 1;
  SetHint(2, "起锚");
  CtrlBoatSend(40, Byte(2));
  if (qe_Cursor) qe_Cursor->Cancel();
}

void TVor_CtrlBoat::EndSailing() {
  AnchorToggle = 1;
  SetHint(2, "起锚");
}

bool TVor_CtrlBoat::RequireVoyageAtMast(bool pending) {
  if (!OwnAtMast || !Voyage() || (pending && !HeadingPending)) return false;
  if (SailsFurled) {
    Notice("现在是收帆状态");
    return false;
  }
  return true;
}

void TVor_CtrlBoat::TurnLeft() {
  if (!RequireVoyageAtMast(false)) return;
  HeadingSetting = HeadingSetting <= 1 ? 16 : HeadingSetting - 1;
  PendingHeading = static_cast<uint8_t>(EffectiveHeading(HeadingSetting));
  HeadingPending = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TVor_CtrlBoat::TurnRight() {
  if (!RequireVoyageAtMast(false)) return;
  HeadingSetting = HeadingSetting >= 16 ? 1 : HeadingSetting + 1;
  PendingHeading = static_cast<uint8_t>(EffectiveHeading(HeadingSetting));
  HeadingPending = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TVor_CtrlBoat::CancelHeading() {
  if (!RequireVoyageAtMast(true)) return;
  HeadingSetting = ConfirmedHeading;
  HeadingPending = 0;
  if (ConfirmButton) ConfirmButton->Picture = Pic("seaf52");
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TVor_CtrlBoat::ConfirmHeading() {
  if (!RequireVoyageAtMast(true)) return;
  ConfirmedHeading = PendingHeading;
  HeadingPending = 0;
  if (ConfirmButton) ConfirmButton->Picture = Pic("seaf52");
  const int slot = FindCrewSlot(CtrlBoatOwnId());
  const int d = slot ? Crew[static_cast<size_t>(slot)].Duty : 0;
  int mast = 0;
  if (d >= 1 && d <= 5) mast = d;
  else if (d >= 10 && d <= 16) mast = d - 9;
  else if (d >= 20 && d <= 26) mast = d - 19;
  const int h = ConfirmedHeading >= 1 && ConfirmedHeading <= 16 ? ConfirmedHeading : 5;
  CtrlBoatSend(17, SeaIntToLEBytes(static_cast<uint32_t>(CaptainId())) + Byte(mast) + SeaShortToLEBytes(SectorStart[static_cast<size_t>(h)]));
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TVor_CtrlBoat::LoadCannon() {
  if (!OwnAtGun || !Voyage() || Loading) return;
  if (!HasAmmunition) return Notice("弹药用尽了");
  const TVor_Boat* own = OwnShip();
  if (own && Tqe_Cursor::IsInCannonSafeZone(qe_SceneCtrlMap(), own->X, own->Y)) return Notice("船只在安全区域不能发炮");
  if (ReloadBar) return;
  int gun = 0;
  if (OwnIsCaptain()) gun = OwnGunDuty - 9;
  else if (const int slot = FindCrewSlot(CtrlBoatOwnId())) gun = Crew[static_cast<size_t>(slot)].Duty - 9;
  if (gun <= 0) return;
  CtrlBoatSend(30, SeaIntToLEBytes(static_cast<uint32_t>(CaptainId())) + Byte(gun) + Byte(SelectedAmmunition));
}

void TVor_CtrlBoat::BeginAim() {
  if (!OwnAtGun || !Voyage()) return;
  if (!HasAmmunition) return Notice("弹药用尽了");
  if (!qe_Cursor || qe_Cursor->Kind == 46 || !ReloadBar || !ReloadBar->Full) return;
  ReloadBar.reset();
  const int n = ElevationEditor->Value();
  if (n < 15 || n > 85) ElevationEditor->SetText("45");
  AimAngle = static_cast<uint8_t>(ElevationEditor->Value());
  ArmCursor(46, "cursor\\cur52_02.ani");
  qe_Cursor->SetClickCallback([](int, int) {});
}

void TVor_CtrlBoat::PreviousAmmunition() {
  if (!OwnAtGun || Loading) return;
  if (!HasAmmunition) return Notice("弹药用尽了");
  for (int k = SelectedAmmunition - 1; k >= 1; --k)
    if (Supplies[static_cast<size_t>(k + 2)] > 0) {
      SelectedAmmunition = static_cast<uint8_t>(k);
      break;
    }
  UpdateAmmunitionIcon();
}

void TVor_CtrlBoat::NextAmmunition() {
  if (!OwnAtGun || Loading) return;
  if (!HasAmmunition) return Notice("弹药用尽了");
  for (int k = SelectedAmmunition + 1; k <= 6; ++k)
    if (Supplies[static_cast<size_t>(k + 2)] > 0) {
      SelectedAmmunition = static_cast<uint8_t>(k);
      break;
    }
  UpdateAmmunitionIcon();
}

void TVor_CtrlBoat::StartMuzzleFlash() {
  Flashing = 1;
  FlashStamp = CurrentTimeMs;
  FlashStep = 100;
}

// The panel's keys come back as 0 (used): the key goes nowhere else and types nothing.
void TVor_CtrlBoat::KeyDown(uint16_t& key, uint8_t shift) {
  const bool focused = qe_MenuHandler && qe_MenuHandler->Focus == this;
  const uint16_t pressed = key;
  if ((pressed == 65 || pressed == 68) && focused) {
    key = 0;
    if (pressed == 65) HeadingSetting = HeadingSetting <= 1 ? 16 : HeadingSetting - 1;
    else HeadingSetting = HeadingSetting >= 16 ? 1 : HeadingSetting + 1;
    PendingHeading = static_cast<uint8_t>(EffectiveHeading(HeadingSetting));
    HeadingPending = 1;
    return;
  }
  if ((pressed >= 112 && pressed <= 117) || pressed == 13 || pressed == 32 || pressed == 67 || pressed == 83 ||
      pressed == 87)
    key = 0;
  if (pressed >= 112 && pressed <= 117) return Command(pressed - 111);
  if (pressed == 13) return ConfirmHeading();
  if (pressed == 32) return BeginAim();
  // W and S step the gun's elevation; the keyboard stays with the panel (the chat line does not take it, so
  // that the key is not typed there as well).
  const bool empty = ElevationEditor->RawText.empty();
  const int n = ElevationEditor->Value();
  if (pressed == 87 && !empty && n < 85) ElevationEditor->SetText(std::to_string(n + 1));
  if (pressed == 83 && !empty && n > 15) ElevationEditor->SetText(std::to_string(n - 1));
  if (pressed == 67) return LoadCannon();
  // Any other key that types, while no editor has the keyboard, starts a line in the ship's chat line (as a key
  // does in the town's chat line): the focus moves there and the key goes on to it. Keys with Ctrl or Alt, the
  // arrows, Delete and the like keep their own uses.
  const bool typing = !(shift & (kCtrlKey | kAltKey)) && plat::KeyTextChar(static_cast<plat::Key>(pressed), shift) != 0;
  if (key != 0 && typing && Chat.Line && qe_MenuHandler && !Tqe_MenuRouter::TakesTyping(qe_MenuHandler->Focus))
    Chat.FocusLine();
}

// ---------------------------------------------------------------- drawing

void TVor_CtrlBoat::Animate() {
  const uint32_t now = CurrentTimeMs;
  if (now - StepStamp > 350) {
    StepStamp = now;
    CompassFrame = CompassFrame >= 3 ? 1 : CompassFrame + 1;
    WindFrame = WindFrame >= 4 ? 1 : WindFrame + 1;
  }
  if (Flashing && now - FlashStamp > FlashStep) {
    FlashStamp = now;
    ++FlashFrame;
    if (FlashFrame == 3) FlashStep = 150;
    if (FlashFrame == 4) FlashStep = 250;
    if (FlashFrame > 4) {
      Flashing = 0;
      FlashFrame = 0;
      FlashStep = 100;
    }
  }
  if (HeadingPending && now - BlinkStamp >= 200) {
    BlinkStamp = now;
    BlinkPhase ^= 1;
    if (ConfirmButton) ConfirmButton->Picture = Pic(BlinkPhase ? "seaf53" : "seaf52");
  }
}

namespace {
// A frame of a 76 x 76 heading strip: sectors 1..8 on the first row, 9..16 on the second.
plat::Rect HeadingFrame(int h) {
  return h <= 8 ? plat::Rect{76 * (h - 1), 0, 76 * h, 76} : plat::Rect{76 * (h - 9), 76, 76 * (h - 8), 152};
}
}  // namespace

void TVor_CtrlBoat::Paint() {
  Animate();
  const int x = Left, y = Top;
  if (Picture >= 0) UiDrawPicture(Picture, x, y, true);
  Part("seaf77", x + 556, y + 36, {0, 0, 30, 30});
  if (OwnAtMast) {
    Part("seaf38", x + 358, y + 33, {76 * (CompassFrame - 1), 0, 76 * CompassFrame, 76});
    Part("seaf39", x + 358, y + 33, {76 * (MastFrame - 1), 0, 76 * MastFrame, 76});
    if (!SailsFurled) {
      Part("seaf40", x + 358, y + 33, HeadingFrame(ConfirmedHeading));
      if (HeadingPending) Part("seaf41", x + 358, y + 33, HeadingFrame(PendingHeading));
      if (WindSector != 8) Part("seaf42", x + 358, y + 33, {76 * (WindFrame - 1), 76 * WindSector, 76 * WindFrame, 75 * (WindSector + 1)});
    }
  } else {
    Part("seaf45", x + 358, y + 33, {0, 92, 75, 169});
  }
  const char* labels = IsSimplifiedMode(false) ? "seaf65" : "seaf44";
  Part(labels, x + 680, y + 45, {0, 0, 101, 14});
  Part(labels, x + 687, y + 68, {0, 16, 101, 30});
  Part(labels, x + 695, y + 91, {0, 32, 101, 46});
  Part(labels, x + 699, y + 112, {0, 48, 101, 62});
  Part(labels, x + 23, y + 39, {0, 64, 102, 78});
  static constexpr int kIconX[4] = {245, 267, 291, 480};
  for (int k = 0; k < 4; ++k) Part("seaf63", x + kIconX[k], y + 35, {0, 18 * k, 18, 18 * k + 18});
  Part("seaf69", x + 504, y + 35, {0, 0, 18, 18});
  if (MaxDurability != 0) {
    const double ratio = std::clamp(static_cast<double>(Durability) / MaxDurability, 0.0, 1.0);
    Part("seaf45", x + 712, y + 142, {74, 132, 74 + static_cast<int>(69 * ratio), 139});
  }
  ComputePower();
  if (MaxPower > 0) {
    const double ratio = std::clamp(static_cast<double>(Power) / MaxPower, 0.0, 1.0);
    Part("seaf45", x + 592, y + 142, {74, 126, 74 + static_cast<int>(69 * ratio), 133});
  }
  if (ReloadBar) {
    ReloadBar->Update();
    ReloadBar->Draw(x, y);
  }
  if (HasAmmunition) Part("seaf45", x + 36, y + 109, AmmunitionIcon);
  static constexpr int kMastX[5] = {0, 182, 213, 557, 588};
  for (size_t i = 1; i <= 4; ++i) {
    const int s = MastList[i].Duty;
    if (MastList[i].Id == 0 || s < 1 || s > 16) continue;
    const plat::Rect src = s <= 8 ? plat::Rect{22 * (s - 1), 0, 22 * s, 23} : plat::Rect{22 * (s - 9), 23, 22 * (s - 8), 46};
    Part("seaf56", x + kMastX[i], y + 37, src);
  }
  if (Flashing && FlashFrame >= 1 && FlashFrame <= 4) Part("seaf43", 120, 377, {86 * (FlashFrame - 1), 0, 86 * FlashFrame, 83});
  Text(x + 723, y + 45, 0, 0xFFE0, 148, std::to_string(ShownFood));
  Text(x + 727, y + 68, 0, 0xFFE0, 148, std::to_string(ShownAmmunition));
  Text(x + 736, y + 91, 0, 0xFFE0, 148, std::to_string(ShownSailors));
  Text(x + 740, y + 113, 0, 0xFFE0, 148, std::to_string(ShownFourth));
}

void TVor_CtrlBoat::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  // The panel stands in for the control panel: a map change that brings the control panel back is undone.
  if (qe_ControlForm && qe_ControlForm->Visible) manager.SetWindowVisible(qe_ControlForm, false);
  Paint();
  const int mx = manager.MouseX, my = manager.MouseY;
  if (qe_BoatManager) qe_BoatManager->LastClickX = mx, qe_BoatManager->LastClickY = my;
  auto inside = [&](int l, int t, int r, int b) { return mx >= l && mx < r && my >= t && my < b; };
  if (inside(583, 581, 668, 594)) Text(572, 561, 0xFFE0, 0x0841, 300, "动力值 " + std::to_string(Power) + "/" + std::to_string(MaxPower));
  if (inside(703, 581, 787, 594))
    Text(647, 561, 0xFFE0, 0x0841, 300, "耐久度 " + std::to_string(Durability) + "/" + std::to_string(MaxDurability));
  if (inside(37, 552, 60, 573) && SelectedAmmunition >= 1 && SelectedAmmunition <= 6) Text(26, 532, 0xFFE0, 0x0841, 148, SeaSupplyNames[SelectedAmmunition + 2]);
  // Station icons: after a 400 ms rest the crew pop-up of the station opens.
  static constexpr int kStationX[6] = {0, 245, 267, 289, 480, 502};
  int station = 0;
  for (int i = 1; i <= 5; ++i)
    if (inside(kStationX[i], 477, kStationX[i] + 18, 495)) station = i;
  if (station != 0 && CrewPop) {
    CrewPop->Kind = static_cast<uint8_t>(station);
    if (!StationHover) {
      StationHover = 1;
      StationHoverStart = CurrentTimeMs;
    }
    if (CurrentTimeMs - StationHoverStart > 400 && !CrewPop->Visible) CrewPop->ShowAt(0, 0);
    DrawStationLabel(station);
  }
  if (StationHover && CurrentTimeMs - StationHoverStart > 400 && CrewPop && !CrewPop->Visible) StationHover = 0;
  if (inside(Left, Top + 30, Left + Width, Top + Height)) manager.SetHover(this);
  UpdateChildren(manager);
  const int x = Left, y = Top;
  if (!OwnAtGun) Part("seaf45", x, y + 65, {0, 168, 103, 234});
  if (!OwnAtMast) {
    for (const auto& [px, py] : {std::pair{309, 88}, std::pair{463, 89}}) Part("seaf75", x + px, y + py, {0, 0, 19, 19});
    for (const auto& [px, py] : {std::pair{284, 109}, std::pair{489, 112}}) Part("seaf71", x + px, y + py, {0, 0, 19, 19});
  }
  for (int n = 1; n <= 8; ++n) {
    int l = 0, t = 78, size = 36;
    if (n <= 3) l = 137 + 40 * (n - 1);
    else if (n <= 6) l = 539 + 40 * (n - 4);
    else l = 182 + 30 * (n - 7), t = 36, size = 25;
    if (inside(x + l, y + t, x + l + size, y + t + size))
      Text(x + l + (n <= 6 ? 1 : 0), y + t + (n <= 6 ? 2 : 26), 0xFFE0, 0x0841, 148, CommandHints[static_cast<size_t>(n)]);
  }
}

void TVor_CtrlBoat::DrawStationLabel(int station) {
  static constexpr const char* kLabels[6] = {"", "桅杆", "炮台", "修复室", "待命人员", "位置"};
  static constexpr int kLabelX[6] = {0, 244, 267, 291, 480, 504};
  if (station < 1 || station > 5) return;
  Text(Left + kLabelX[station], Top + 55, 0xFFE0, 0x0841, 148, kLabels[station]);
}

// ---------------------------------------------------------------- life

bool ShipCrewIds(std::array<int32_t, 7>& ids) {
  if (!qe_CtrlBoat) return false;
  for (size_t i = 0; i < 7; ++i) ids[i] = qe_CtrlBoat->Crew[i + 1].Id;
  return true;
}

void SwapShipPanelForFight(bool entering) {
  static bool hidden = false;
  if (!qe_CtrlBoat) {
    hidden = false;
    return;
  }
  if (entering && qe_CtrlBoat->Visible) {
    hidden = true;
    if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_CtrlBoat, false);
    else qe_CtrlBoat->SetVisible(false);
  } else if (!entering && hidden) {
    hidden = false;
    ShowCtrlBoat(true);
  }
}

TVor_CtrlBoat& CreateCtrlBoat(int shipClass) {
  if (!qe_CtrlBoat) {
    qe_CtrlBoat = new TVor_CtrlBoat();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_CtrlBoat);
  }
  qe_CtrlBoat->ShipClass = static_cast<uint8_t>(shipClass);
  return *qe_CtrlBoat;
}

void ShowCtrlBoat(bool shown) {
  if (!qe_CtrlBoat) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(qe_CtrlBoat, shown);
    if (qe_ControlForm) {
      if (shown) qe_MenuHandler->UnqueueShow(qe_ControlForm);
      qe_MenuHandler->SetWindowVisible(qe_ControlForm, !shown);
    }
  } else {
    qe_CtrlBoat->SetVisible(shown);
  }
}

void CloseCtrlBoat() {
  TVor_CtrlBoat* panel = qe_CtrlBoat;
  if (!panel) return;
  CloseAllotWork();
  CloseInvitManGetOnShip();
  panel->MarkCrewAboard(false);
  qe_CtrlBoat = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(panel, false);
    qe_MenuHandler->RemoveWindow(panel);
    qe_MenuHandler->QueueFree(panel);
    if (qe_ControlForm) qe_MenuHandler->SetWindowVisible(qe_ControlForm, true);
  } else {
    delete panel;
  }
  SetShipId(CtrlBoatOwnId(), 0);
}
