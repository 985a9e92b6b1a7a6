#include "features/sea/qe_sea.h"

#include <string_view>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/charwin_more/qe_moreactions.h"
#include "features/sea/MVB_FeedStBeast.h"
#include "features/sea/MVB_InquireDepot.h"
#include "features/sea/MVB_SeaFortress.h"
#include "features/sea/MVB_SeaZoneEdit.h"
#include "features/sea/Vor_AmmuManager.h"
#include "features/sea/Vor_BoatMenuTemp.h"
#include "features/sea/Vor_BuildShip.h"
#include "features/sea/Vor_BuildStock.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/Vor_DoNewBoat.h"
#include "features/sea/Vor_DoShipItem.h"
#include "features/sea/Vor_MainSelForm.h"
#include "features/sea/Vor_SelReBuildShip.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/Vor_SeaSupply.h"
#include "features/sea/qe_seageo.h"
#include "features/sea/mef_SeaZoneEqu.h"
#include "features/sea/qe_seahq.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sound.h"
#include "map/qe_ground.h"
#include "net/qe_msgsend.h"
#include "net/qe_protocol.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "windows/charwin/qe_vorform.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"

namespace {

constexpr uint8_t kSeaKind = 186;
constexpr int kBoatOrder = 70;
constexpr int32_t kSeaMenuEffect = 19;
constexpr uint8_t kHeadquartersKind = 194;  // the map events' NPC services
constexpr uint32_t kIdLimit = 2147483647u;
constexpr int kProjectileOrder = 71;
// In the scene draw, after the boats' shots (kBoatOrder) and the burning deck (kProjectileOrder): the thrown
// shots with their effects, then the hit numbers over them.
constexpr int kThrownShotOrder = 72, kHitNumberOrder = 73;
constexpr uint8_t kMiscKind = 184;
constexpr int32_t kSeaHeadquartersEffect = 132;
constexpr size_t kSeaHeadquartersBase = 9;  // the base table's entry of the sea headquarters
constexpr int32_t kZoneEntryIndex = 2;      // draw-list index of a sea-zone entry among the boats

// The ship id the role is aboard (0 none) and the sea map last shown.
int32_t g_roleShipId = 0;
int32_t g_seaMap = 0;

void Warn(uint8_t sub, const char* what) {
  WriteWarningLog("kind 186 sub-code " + std::to_string(sub) + ": " + what + ", message dropped");
}

int32_t OwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }
int32_t MapNow() { return qe_SceneCtrl ? qe_SceneCtrl->MapId : 0; }
int32_t SceneKindNow() { return qe_SceneCtrl ? qe_SceneCtrl->SceneKind : 0; }
bool IsSeaMap(int32_t map) { return map >= 9800 && map <= 9899; }
bool IsDeckMap(int32_t map) { return map == 9902 || map == 9903; }

void SendSea(int sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKind9C(sub, body);
}

std::string PlayerName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const int32_t i = qe_PlayerManager->IndexOfId(id);
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  return p ? p->GetName() : std::string();
}

Tqe_Man* ManOf(int32_t id) {
  if (!qe_Mans) return nullptr;
  const int32_t slot = qe_Mans->IndexOfId(id);
  return slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
}

// The man's aboard id and flag; a man aboard is followed by the view at his sea point, the boat's place.
void MarkAboard(int32_t manId, int32_t shipId) {
  Tqe_Man* m = ManOf(manId);
  if (!m) return;
  m->AtSea = static_cast<uint32_t>(shipId);
  m->Aboard = shipId != 0 ? 1 : 0;
  const TVor_Boat* b = qe_BoatManager ? qe_BoatManager->BoatOf(shipId) : nullptr;
  m->SeaX = b ? b->X : m->X;
  m->SeaY = b ? b->Y : m->Y;
}

// Fills the manager's view of the running client.
void Connect(TVor_BoatManager& m) {
  m.OwnManId = [] { return OwnId(); };
  m.CurrentMap = [] { return MapNow(); };
  m.SeaBlocked = [](int32_t x, int32_t y) { return qe_DornDraw ? qe_DornDraw->IsSeaBlocked(x, y) : true; };
  m.SendSea = SendSea;
  m.MoveOwnMan = [](int32_t x, int32_t y) {
    if (!qe_Mans || !qe_Mans->MyRole) return;
    Tqe_Man& own = *qe_Mans->MyRole;
    own.X = own.TargetX = own.StartX = own.SeaX = x;
    own.Y = own.TargetY = own.StartY = own.SeaY = y;
  };
  m.PlaySound = [](std::string_view name) { PlaySoundEffect(name, false); };
  m.ShiftCamera = [](int32_t dx, int32_t dy) {
    if (!qe_MapCtrl) return;
    qe_MapCtrl->OriginX += dx;
    qe_MapCtrl->OriginY += dy;
  };
  m.Camera = [](int32_t& x, int32_t& y) {
    x = qe_MapCtrl ? qe_MapCtrl->OriginX : 0;
    y = qe_MapCtrl ? qe_MapCtrl->OriginY : 0;
  };
}

TVor_BoatManager& EnsureManager() {
  if (!qe_BoatManager) {
    qe_BoatManager = new TVor_BoatManager();
    Connect(*qe_BoatManager);
    qe_BoatManager->LoadTables();
    qe_BoatManager->SeaAreaText = SeaAreaName(MapNow());
  }
  return *qe_BoatManager;
}

bool OwnSails() { return qe_BoatManager && qe_BoatManager->OnDeck; }

void SetMoney(uint32_t value) {
  if (qe_Role) qe_Role->money = value;
}

// Sub-code 30: boarding.
void Board(uint8_t sub, std::string_view rest) {
  TMsgBody r(rest);
  const uint32_t id = r.U32();
  const uint8_t cls = r.U8();
  const uint8_t m = r.U8();
  const std::string name = r.Text(m);
  if (id > kIdLimit) return Warn(sub, "negative id");
  const int32_t ship = static_cast<int32_t>(id);
  const int32_t map = MapNow();
  const bool harbour = map >= 9853 && map <= 9856;
  int32_t x = 0, y = 0, dockMap = map;
  if (!harbour && ship == OwnId() && SceneKindNow() == 0 && qe_Mans && qe_Mans->MyRole) {
    x = qe_Mans->MyRole->X;
    y = qe_Mans->MyRole->Y;
  } else {
    DockPosition(x, y, dockMap);
  }
  if (ship != OwnId() && qe_SceneCtrl) {
    qe_SceneCtrl->SavedSceneKind = qe_SceneCtrl->SceneKind;
    if (qe_SceneCtrl->SceneKind == 1 || harbour) {
      qe_SceneCtrl->BeginMapChange();
      qe_SceneCtrl->ChangeMap(dockMap);
      if (qe_MapCtrl) {
        qe_MapCtrl->OriginX = x - 403;
        qe_MapCtrl->OriginY = y - 246;
      }
      if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->AtSea = id;
      qe_SceneCtrl->SceneKind = 0;
    }
  }
  TVor_BoatManager& mgr = EnsureManager();
  mgr.OwnBoatId = ship;
  if (x == 0 && y == 0 && qe_Mans && qe_Mans->MyRole) {
    x = qe_Mans->MyRole->X;
    y = qe_Mans->MyRole->Y;
  }
  mgr.AddBoat(ship, cls, name, x, y, 0, 0);
  MarkAboard(ship, ship);
  if (ship != OwnId()) MarkAboard(OwnId(), ship);
  g_roleShipId = ship;
  g_seaMap = MapNow();
  mgr.Riding = ship != OwnId() ? 1 : 0;
  mgr.CaptainName = PlayerName(ship);
  // The rest is the ship's equipment list for the ship panel: hidden on the owner's client until the
  // voyage starts, shown at once to a rider.
  TVor_CtrlBoat& panel = CreateCtrlBoat(cls);
  panel.LoadEquipment(r.Rest());
  ShowCtrlBoat(ship != OwnId());
}

// Sub-code 60: the boat list.
void BoatList(uint8_t sub, std::string_view rest) {
  TVor_BoatManager& mgr = EnsureManager();
  TMsgBody r(rest);
  const int32_t map = MapNow();
  while (!r.AtEnd()) {
    const uint32_t id = r.U32();
    const uint8_t cls = r.U8();
    const uint8_t m = r.U8();
    const std::string name = r.Text(m);
    const uint16_t maxHull = r.U16(), hull = r.U16(), x = r.U16(), y = r.U16();
    if (id > kIdLimit) return Warn(sub, "negative id");
    const int32_t owner = static_cast<int32_t>(id);
    if (((map == 9853 || map == 9854) && x == 980 && y == 1127) || ((map == 9855 || map == 9856) && x == 1056 && y == 1104)) continue;
    if (TVor_Boat* b = mgr.BoatOf(owner)) {
      mgr.SetPictureByHull(*b, static_cast<int16_t>(hull), static_cast<int16_t>(maxHull));
      if (owner == mgr.OwnBoatId) {
        b->Hull = static_cast<int16_t>(hull);
        b->MaxHull = static_cast<int16_t>(maxHull);
      }
      continue;
    }
    mgr.AddBoat(owner, cls, name, x, y, static_cast<int16_t>(hull), static_cast<int16_t>(maxHull));
    MarkAboard(owner, owner);
  }
  mgr.Sailing = 0;
}

// Sub-code 77: boats sunk.
void BoatsSunk(uint8_t sub, std::string_view rest) {
  if (!qe_BoatManager) return;
  TMsgBody r(rest);
  while (!r.AtEnd()) {
    const uint32_t id = r.U32();
    r.U8();
    const uint8_t m = r.U8();
    r.Text(m);
    const uint16_t x = r.U16(), y = r.U16();
    r.U8();
    const int32_t boat = static_cast<int32_t>(id);
    const bool current = boat == qe_BoatManager->OwnBoatId;
    if (current && OwnSails() && SeaHooks().leaveVehicle) SeaHooks().leaveVehicle();
    if (!qe_BoatManager) return;
    qe_BoatManager->SinkBoat(boat, x, y);
    if (current) g_roleShipId = 0;
  }
}

// Sub-code 52: an impact.
void Impact(uint8_t sub, std::string_view rest) {
  TMsgBody r(rest);
  const uint16_t shot = r.U16();
  const int32_t x = r.U16() - 30000, y = r.U16() - 30000;
  const uint32_t target = r.U32();
  const uint8_t cls = r.U8(), hitKind = r.U8();
  if (target > kIdLimit) return Warn(sub, "negative id");
  if (!qe_BoatManager) return;
  TVor_BoatManager& mgr = *qe_BoatManager;
  if (mgr.IsNearView(x, y)) {
    if (target != 0) {
      mgr.ShowImpact(shot, cls, x, y, static_cast<int32_t>(target), hitKind);
    } else if (!mgr.SeaBlocked(x, y)) {
      mgr.AddEffect(shot, 2, x - 105, y - 185, 0);
      mgr.PlaySound("Ammu01");
    } else {
      mgr.AddEffect(shot, 4, x - 25, y - 80, 0);
      mgr.PlaySound("Ammu02");
    }
  }
  if (target != 0 && static_cast<int32_t>(target) == mgr.OwnBoatId && mgr.OnDeck) {
    mgr.HitMark = 1;
    if (!mgr.Shaking) mgr.Shaking = 1;
    mgr.PlaySound("Ammu01");
  }
}

// Sub-code 51: a shot.
void Shot(uint8_t sub, std::string_view rest) {
  TMsgBody r(rest);
  const uint32_t boat = r.U32();
  const uint8_t gun = r.U8();
  const uint16_t shotId = r.U16(), x = r.U16(), y = r.U16();
  const uint8_t angle = r.U8(), kind = r.U8(), launchClass = r.U8();
  if (boat > kIdLimit) return Warn(sub, "negative id");
  if (!qe_BoatManager) return;
  TVor_BoatManager& mgr = *qe_BoatManager;
  // The own boat's shots are reported by the captain's client.
  const bool report = static_cast<int32_t>(boat) == mgr.OwnBoatId && mgr.IsCaptain();
  if (static_cast<int32_t>(boat) == mgr.OwnBoatId && qe_CtrlBoat) {
    qe_CtrlBoat->UseAmmunition(kind);
    if (qe_CtrlBoat->OwnGunDuty != 0 && qe_CtrlBoat->OwnGunDuty == gun + 9) {
      qe_CtrlBoat->Loading = 0;
      qe_CtrlBoat->StartMuzzleFlash();
    }
  }
  mgr.FireCannon(static_cast<int32_t>(boat), x, y, shotId, kind, angle, report, launchClass);
  if (mgr.IsNearView(x, y)) mgr.PlaySound("Ammu09");
}

void Invitation(uint8_t sub, std::string_view rest) {
  TMsgBody r(rest);
  const uint32_t id = r.U32();
  const std::string ship = r.Rest();
  if (RoleHooks().fightExists && RoleHooks().fightExists()) {
    SendSea(14, SeaIntToLEBytes(id) + std::string(1, '\x02'));
    return;
  }
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(static_cast<int>(id), PlayerName(static_cast<int32_t>(id)) + "邀请你上「" + ship + "」号，你是否愿意跟他(她)一起冒险？",
                       [](bool ok, int value) { AnswerShipInvitation(ok, value); });
}

}  // namespace

TSeaHooks& SeaHooks() {
  static TSeaHooks hooks;
  return hooks;
}

void DockPosition(int32_t& x, int32_t& y, int32_t& map) {
  struct TDock {
    int32_t lo, hi, x, y, map;
  };
  static constexpr TDock kDocks[] = {{66, 66, 1318, 4869, 9804},      {9853, 9856, 422, 800, 0},
                                     {10100, 10100, 10089, 865, 9813}, {10110, 10110, 3984, 4848, 9804},
                                     {10200, 10200, 11084, 8944, 9812}, {10300, 10300, 11708, 4875, 9823},
                                     {10400, 10400, 10300, 1945, 9801}};
  for (const TDock& d : kDocks)
    if (map >= d.lo && map <= d.hi) {
      x = d.x;
      y = d.y;
      if (d.map != 0) map = d.map;
      return;
    }
}

void AnswerShipInvitation(bool ok, int32_t inviterId) {
  SendSea(14, SeaIntToLEBytes(static_cast<uint32_t>(inviterId)) + std::string(1, ok ? '\x01' : '\x02'));
}

void HandleSeaMessage(const std::string& body) {
  if (body.empty()) return Warn(0, "empty body");
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  TMsgBody r(rest);
  switch (sub) {
    case 1: {
      const uint8_t result = r.U8();
      if (result == 2) GameNotice("造船厂已客满，请稍待！", 0);
      else if (result == 3) GameNotice("每人最多只能拥有三艘船", 0);
      else if (result == 1) EnsureBuildShip().HandleMessage(body);
      break;
    }
    case 2: EnsureBuildShip().HandleMessage(body); break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 40:
      // The dock exists from sub-code 1 or 2 on; anything else before it has nothing to change.
      if (qe_BuildShip) qe_BuildShip->HandleMessage(body);
      else Warn(sub, "no shipyard dock");
      break;
    case 14:
      if (rest.empty()) GameNotice("你没有任何船只", 0);
      else if (!qe_SelReBuildShip) OpenSelReBuildShip(1, rest);
      break;
    case 15: OpenSelReBuildShip(2, rest); break;
    case 44: OpenSelReBuildShip(3, rest); break;
    case 49: OpenSelReBuildShip(5, rest); break;
    case 83: OpenSelReBuildShip(6, rest); break;
    case 47: {
      const bool consign = Vor_Form && !Vor_Form->RowValues.empty() && Vor_Form->RowValues.front() == 156;
      OpenSelReBuildShip(consign ? 7 : 4, rest);
      break;
    }
    case 104: OpenMainSelForm(3, 1, rest); break;
    case 105:
      if (qe_MainSelForm && qe_MainSelForm->MenuKind == 3) qe_MainSelForm->AddMarketEntry(rest);
      break;
    case 106:
      if (qe_MainSelForm && qe_MainSelForm->MenuKind == 3) qe_MainSelForm->RemoveMarketEntry(rest);
      break;
    case 107: FillMarketShipList(rest); break;
    case 17: Invitation(sub, rest); break;
    case 27: {
      const uint32_t id = r.U32();
      const int32_t vx = r.U16() - 30000, vy = r.U16() - 30000;
      r.U16();
      const uint16_t x = r.U16(), y = r.U16(), tx = r.U16(), ty = r.U16();
      const uint8_t facing = r.U8();
      if (qe_BoatManager) qe_BoatManager->UpdateMotion(static_cast<int32_t>(id), vx, vy, x, y, tx, ty, facing);
      break;
    }
    case 30: Board(sub, rest); break;
    case 42: {
      const int32_t money = r.I32();
      const int64_t old = qe_Role ? static_cast<int64_t>(qe_Role->money) : 0;
      GameNotice("整艘船已修复好" + std::to_string(old - static_cast<int64_t>(money)), 0);
      SetMoney(static_cast<uint32_t>(money));
      break;
    }
    case 46: {
      const int32_t money = r.I32();
      const uint8_t result = r.U8();
      if (money < 0) return Warn(sub, "negative money");
      SetMoney(static_cast<uint32_t>(money));
      GameNotice(result == 1 ? "补给成功" : "补给失败", 0);
      break;
    }
    case 48: {
      const int32_t money = r.I32();
      SetMoney(static_cast<uint32_t>(money));
      GameNotice("卖船成功", 0);
      break;
    }
    case 51: Shot(sub, rest); break;
    case 52: Impact(sub, rest); break;
    case 53: {
      const uint32_t id = r.U32();
      const uint16_t hull = r.U16();
      if (qe_BoatManager) qe_BoatManager->SetHull(static_cast<int32_t>(id), static_cast<int16_t>(hull));
      break;
    }
    case 60: BoatList(sub, rest); break;
    case 62: {
      const uint32_t id = r.U32();
      if (qe_BoatManager && static_cast<int32_t>(id) != qe_BoatManager->OwnBoatId) qe_BoatManager->RemoveBoat(static_cast<int32_t>(id));
      break;
    }
    case 75: {
      const uint32_t id = r.U32();
      const uint8_t on = r.U8();
      if (id > kIdLimit) return Warn(sub, "negative id");
      if (qe_BoatManager && static_cast<int32_t>(id) != qe_BoatManager->OwnBoatId) qe_BoatManager->SetSailing(static_cast<int32_t>(id), on == 1);
      break;
    }
    case 77: BoatsSunk(sub, rest); break;
    case 82:
      while (r.Remaining() >= 5) {
        const int32_t man = r.I32();
        const uint8_t aboard = r.U8();
        if (Tqe_Man* m = ManOf(man)) m->Aboard = aboard == 1 ? 1 : 0;
      }
      if (!r.AtEnd()) Warn(sub, "short record");
      break;
    case 100: {
      TVor_BoatManager& mgr = EnsureManager();
      while (r.Remaining() >= 14) {
        const uint32_t id = r.U32();
        const uint16_t hull = r.U16(), x = r.U16(), y = r.U16();
        const uint32_t controller = r.U32();
        mgr.AddNpcBoat(id, static_cast<int16_t>(hull), x, y, static_cast<int32_t>(controller));
      }
      if (!r.AtEnd()) Warn(sub, "short record");
      break;
    }
    case 101:
      while (r.Remaining() >= 4) {
        const uint32_t id = r.U32();
        if (qe_BoatManager) qe_BoatManager->AddNpcBoatAtHome(id);
      }
      if (!r.AtEnd()) Warn(sub, "short record");
      break;
    case 102: {
      const uint32_t npc = r.U32(), target = r.U32();
      if (qe_BoatManager) qe_BoatManager->SetNpcController(static_cast<int32_t>(npc), static_cast<int32_t>(target));
      break;
    }
    case 103: {
      const uint8_t result = r.U8();
      GameNotice(result == 1 ? "寄卖成功" : "寄卖失败", 0);
      break;
    }
    case 108:
      if (qe_MsgSender) qe_MsgSender->SendSeaProbeAnswer(kSeaProbeAnswer);
      break;
    case 16:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 31:
    case 32:
    case 33:
    case 41:
    case 43:
    case 50:
    case 54:
    case 61:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
    case 76:
    case 81:
      if (qe_CtrlBoat) qe_CtrlBoat->HandleShipMessage(body);
      break;
    case 45:
      OpenSeaSupply(2, rest);
      break;
    case 80: {
      const uint32_t own = r.U32(), other = r.U32();
      if (qe_CtrlBoat && static_cast<int32_t>(own) == OwnId()) qe_CtrlBoat->BeginBoardingFight(static_cast<int32_t>(own), static_cast<int32_t>(other));
      break;
    }
    default: break;  // the shipyard, supply and sea-menu windows are not built: nothing
  }
}

bool SeaSteering() {
  return qe_BoatManager && qe_BoatManager->OwnBoat && !qe_BoatManager->OnDeck && g_roleShipId != 0 && IsSeaMap(MapNow());
}

void SeaSteerTo(int32_t x, int32_t y) {
  if (qe_BoatManager) qe_BoatManager->OnSeaClicked(x, y);
}

bool SeaOnDeck() { return qe_BoatManager && qe_BoatManager->OnDeck; }

void SeaSendDeckMove(int32_t x, int32_t y) {
  if (qe_BoatManager) qe_BoatManager->SendMoveTarget(x, y);
}

namespace {

// Steps 1..4 of the deck view for a boat of the class: the deck cursor, the own man and the crew on the deck
// map, the way back, and the fires of a damaged deck.
void ShowDeck(TVor_BoatManager& mgr, int cls, int32_t deck) {
  if (!qe_SceneCtrl) return;
  if (qe_Cursor) qe_Cursor->SetKind(11);
  mgr.OnDeck = 1;
  g_seaMap = MapNow();
  qe_SceneCtrl->OnBoat = true;
  // On the deck the own man stands and walks in the middle of the deck map.
  if (qe_Mans && qe_Mans->MyRole) {
    Tqe_Man& own = *qe_Mans->MyRole;
    own.AtSea = 0;
    own.Aboard = 0;
    own.X = own.TargetX = own.StartX = 500;
    own.Y = own.TargetY = own.StartY = 350;
  }
  if (qe_CtrlBoat) qe_CtrlBoat->PlaceCrewOnDeck();
  if (qe_SceneCtrl->RestoreMapScene(deck)) qe_SceneCtrl->ShowSceneMap(deck);
  if (qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->HasChild && SeaHooks().placeChildNear)
    SeaHooks().placeChildNear(OwnId(), qe_Mans->MyRole->X, qe_Mans->MyRole->Y);
  if (SeaHooks().showVehicleButton) SeaHooks().showVehicleButton(true);
  if (mgr.OwnDamaged && !mgr.DeckFiresMade) mgr.MakeDeckFires(cls);
}

}  // namespace

void TVor_BoatManager::EnterDeck() {
  const int cls = OwnBoat ? OwnBoat->Class : 0;
  if (cls < 1 || cls > 6) return;
  ShowDeck(*this, cls, cls <= 2 ? 9903 : 9902);
}

void TVor_Boat::OnClicked() {
  TVor_BoatManager* mgr = qe_BoatManager;
  if (Class == 8 || !mgr || !mgr->AtSea || mgr->OwnBoat != this) return;
  if (OwnerId != OwnId() && qe_CtrlBoat && qe_CtrlBoat->OwnOnDuty()) return GameNotice("你不是待命人员，无法到甲板上", 0);
  if (Class < 1 || Class > 7) return;
  ShowDeck(*mgr, Class, Class <= 2 || Class == 7 ? 9903 : 9902);
}

void SeaEnterDeck() {
  if (qe_BoatManager) qe_BoatManager->EnterDeck();
}

bool SeaClickBoatAt(int32_t x, int32_t y) {
  if (!qe_BoatManager) return false;
  // A click on a boat is one on its figure: the boat the pointer lies on as the last frame drew it (the
  // figure drawn last, the lowest on the map, on top). The water round a figure, inside the box its lights
  // take, is the sea, where the captain's click sails.
  const void* under = qe_MenuHandler && !qe_MenuHandler->HoverIsWidget ? qe_MenuHandler->Hover : nullptr;
  TVor_Boat* hit = nullptr;
  for (const auto& b : qe_BoatManager->Boats)
    if (b && b.get() == under && !b->Hidden && b->BoxHolds(x, y)) hit = b.get();
  if (!hit) return false;
  hit->OnClicked();
  return true;
}

bool SeaLeaveDeck() {
  if (!qe_BoatManager || !qe_BoatManager->OnDeck || !qe_SceneCtrl) return false;
  qe_BoatManager->OnDeck = 0;
  qe_SceneCtrl->OnBoat = false;
  const int32_t map = g_seaMap ? g_seaMap : MapNow();
  if (qe_SceneCtrl->RestoreMapScene(map)) qe_SceneCtrl->ShowSceneMap(map);
  if (const TVor_Boat* b = qe_BoatManager->OwnBoat) {
    if (qe_Mans && qe_Mans->MyRole) {
      qe_Mans->MyRole->X = qe_Mans->MyRole->TargetX = qe_Mans->MyRole->StartX = b->X;
      qe_Mans->MyRole->Y = qe_Mans->MyRole->TargetY = qe_Mans->MyRole->StartY = b->Y;
      MarkAboard(OwnId(), b->OwnerId);
    }
    if (qe_MapCtrl) qe_MapCtrl->CenterViewOn(b->X, b->Y);
  }
  return true;
}

// The boat manager and the voyage's windows; the sea-zone entries live with the manager.
static void FreeVoyage() {
  CloseSeaSupply();
  CloseCtrlBoat();
  SeaHeadquarters().Facilities.clear();
  delete qe_BoatManager;
  qe_BoatManager = nullptr;
  g_roleShipId = 0;
  g_seaMap = 0;
}

void FreeSeaFeature() {
  FreeSeaZoneEditing();
  FreeFeedStBeastWindows();
  FreeInquireDepot();
  FreeBuildShip();
  ResetSeaHeadquarters();
  if (qe_MainSelForm) DropGlobalWindow(qe_MainSelForm);  // leaving the game tells the market nothing
  CloseDoNewBoat();
  CloseSelReBuildShip();
  FreeVoyage();
  FreeAmmuManager();
  // A ferry passenger who leaves the game takes the passenger panel along: the next game opens its own.
  if (qe_BoatMenuTemp) DropGlobalWindow(qe_BoatMenuTemp);
}

bool OwnOrganisationOwnsSeaHeadquarters() {
  const uint16_t org = qe_Role ? qe_Role->GetOrganizationId() : 0;
  return org != 0 && qe_OrgManager && qe_OrgManager->IndexOfId(static_cast<int16_t>(org)) >= 0 &&
         static_cast<uint16_t>(qe_OrgManager->baseTable[kSeaHeadquartersBase]) == org;
}

void OpenSeaHeadquartersFromEvent() {
  if (!OwnOrganisationOwnsSeaHeadquarters()) return GameNotice("你不是海上总坛组织人员", 0);
  if (SeaHooks().seaBattleAlarm && SeaHooks().seaBattleAlarm()) return GameNotice("你码帮帮忙!外面打得火热,您跑来里面乘凉...", 0);
  if (Vor_Form) OpenSeaHeadquartersMenu(*Vor_Form);
}

bool IsSeaZoneEquObject(const void* object) { return SeaZoneEquOf(object) != nullptr; }

bool SeaZoneEquClicked(const void* object) {
  Tmef_SeaZoneEqu* e = SeaZoneEquOf(object);
  return e && e->RequestEnterFort();
}

void RegisterSeaFeature() {
  RegisterMessageHandler(kSeaKind, [](Tqe_Session&, uint8_t, const std::string& body) { HandleSeaMessage(body); });
  // The sea headquarters' sub-codes of kind 194 (6 is the life skills').
  ChainSubcodeHandler(kHeadquartersKind, "sea-headquarters", HandleHeadquarters);
  // The projectiles: snowball throws and hits (184/160, 161) in front of the misc feature's base.
  ChainSubcodeHandler(kMiscKind, "sea-projectiles", HandleAmmuEvents);
  OwnOrganisationHoldsSeaHeadquarters = &OwnOrganisationOwnsSeaHeadquarters;
  RegisterEffectHandler(kSeaMenuEffect, kSeaHeadquartersEffect, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    OpenSeaHeadquartersFromEvent();
    return true;
  });
  RegisterScenePass(TSceneSlot::Frame, kProjectileOrder, [](Tqe_SceneCtrl& scene) {
    const int k = scene.SceneKind;
    if (qe_AmmuManager && (k == 0 || k == 1 || k == 6 || k == 8)) qe_AmmuManager->UpdateShots();
  });
  // The shots and their effects are drawn into the scene picture, so before it is presented.
  RegisterScenePass(TSceneSlot::Effects, kThrownShotOrder, [](Tqe_SceneCtrl& scene) {
    const int k = scene.SceneKind;
    if (!qe_AmmuManager || !qe_MapCtrl || !(k == 0 || k == 1 || k == 6 || k == 8)) return;
    qe_AmmuManager->DrawShots(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
    qe_AmmuManager->DrawEffects(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
  });
  // A new scene's men arrive: the thrown shots and their effects go.
  RegisterScenePass(TSceneSlot::MapChangeReset, kProjectileOrder, [](Tqe_SceneCtrl&) { FreeAmmuManager(); });
  RegisterScenePass(TSceneSlot::Frame, kBoatOrder, [](Tqe_SceneCtrl&) {
    if (qe_BoatManager) {
      qe_BoatManager->Tick();
      StepSeaZone();
    }
    BuildShipTick();
    // The sea-battle alarm ends arranging the headquarters.
    if (qe_SeaBuild && SeaHooks().seaBattleAlarm && SeaHooks().seaBattleAlarm()) SeaZoneAlarm();
  });
  // The building scene (kind 5) draws the dock; the arranging scene (kind 12) the map 9857 and its facilities.
  RegisterScenePass(TSceneSlot::WorldKind, kBoatOrder, [](Tqe_SceneCtrl& scene) {
    BuildShipDraw();
    if (scene.SceneKind == 12) DrawSeaZoneScene();
  });
  // The harbour's map events open the sea menus: 63 the shipyard, 64 the harbour (map 66 with consigning),
  // 69 supply and repair in port. Nothing while a sea menu is open.
  for (int32_t command : {63, 64, 69})
    RegisterEffectHandler(kSeaMenuEffect, command, [command](Tqe_SceneCtrl& scene, Tqe_SceneCtrl::TSceneEffect&) {
      if (command == 63) OpenMainSelForm(1, 2);
      else if (command == 64) OpenMainSelForm(2, scene.MapId == 66 ? 5 : 3);
      else OpenMainSelForm(2, 4);
      return true;
    });
  RegisterScenePass(TSceneSlot::Effects, kBoatOrder, [](Tqe_SceneCtrl& scene) {
    if (!qe_BoatManager || scene.SceneKind != 0 || !qe_MapCtrl) return;
    qe_BoatManager->DrawShots(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
    qe_BoatManager->DrawOverlay(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
    DrawSeaZoneShots(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
  });
  // The deck of a burning own ship burns.
  RegisterScenePass(TSceneSlot::Effects, kProjectileOrder, [](Tqe_SceneCtrl&) {
    if (!qe_BoatManager || !qe_BoatManager->OnDeck || !qe_BoatManager->OwnDamaged || !qe_MapCtrl) return;
    if (!qe_BoatManager->DeckFiresMade && qe_BoatManager->OwnBoat) qe_BoatManager->MakeDeckFires(qe_BoatManager->OwnBoat->Class);
    qe_BoatManager->DrawDeckFires(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
  });
  // The hit numbers jump over the equipment in the scene picture, after the shots of the boats and the zone.
  RegisterScenePass(TSceneSlot::Effects, kHitNumberOrder, [](Tqe_SceneCtrl& scene) {
    if (qe_BoatManager && scene.SceneKind == 0 && qe_MapCtrl) DrawSeaFortressNumbers(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
  });
  // Leaving the sea maps frees the manager; a change between sea maps keeps only the boat the role is on.
  RegisterScenePass(TSceneSlot::MapLoaded, kBoatOrder, [](Tqe_SceneCtrl& scene) {
    if (!qe_BoatManager) return;
    const int32_t map = scene.MapId;
    if (!IsSeaMap(map) && !IsDeckMap(map)) {
      FreeVoyage();
      return;
    }
    if (IsSeaMap(map) && map != g_seaMap) {
      qe_BoatManager->ClearOtherBoats(g_roleShipId);
      qe_BoatManager->SeaAreaText = SeaAreaName(map);
      g_seaMap = map;
    }
  });
  Tqe_MapCtrl::RegisterListAdder(kBoatOrder, [](int32_t vx, int32_t vy, int32_t sceneKind) {
    if (!qe_BoatManager || sceneKind != 0 || !qe_MapCtrl || !IsSeaMap(MapNow())) return;
    qe_BoatManager->AddToDrawList(vx, vy, false, [](const void* object, bool npc, int32_t x, int32_t y) {
      qe_MapCtrl->AddToDrawList(object, TDrawKind::Boat, x, y, npc ? 1 : 0);
    });
    // The siege's equipment on the headquarters' sea map.
    if (MapNow() != kSeaZoneMap) return;
    for (const Tmef_SeaZoneEqu& e : SeaHeadquarters().Facilities)
      if (e.Figure != 0 && e.X >= vx - 400 && e.X < vx + 1200 && e.Y >= vy - 100 && e.Y < vy + 900)
        qe_MapCtrl->AddToDrawList(&e, TDrawKind::Boat, e.X, e.Y, kZoneEntryIndex);
  });
  Tqe_MapCtrl::TKindPasses passes;
  passes.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (e.Index == kZoneEntryIndex) {
      const uint8_t side = qe_BoatManager && qe_BoatManager->OwnBoat ? qe_BoatManager->OwnBoat->Camp : 0;
      const_cast<Tmef_SeaZoneEqu*>(static_cast<const Tmef_SeaZoneEqu*>(e.Object))->Draw(vx, vy, side, SceneKindNow());
      return;
    }
    if (e.Index == 1) const_cast<TVor_NpcBoat*>(static_cast<const TVor_NpcBoat*>(e.Object))->Draw(vx, vy, false);
    else static_cast<const TVor_Boat*>(e.Object)->Draw(vx, vy, false, false);
  };
  passes.Overlay = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (e.Index == kZoneEntryIndex) return;
    if (e.Index == 1) static_cast<const TVor_NpcBoat*>(e.Object)->DrawName(vx, vy);
    else static_cast<const TVor_Boat*>(e.Object)->DrawName(vx, vy);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Boat, passes);
}

bool SeaShipyardActive() { return BuildShipActive(); }

void SeaShipyardMouse(int what, int x, int y) {
  if (!BuildShipActive()) return;
  if (what == 0) qe_BuildShip->MouseDown(x, y);
  else if (what == 1) qe_BuildShip->MouseUp(x, y);
  else qe_BuildShip->MouseMove(x, y);
}

void SeaShipyardArrow(int direction) {
  if (BuildShipActive()) BuildStockArrow(direction);
}

// ---- arranging the sea headquarters (scene kind 12)

void DrawSeaZoneScene() {
  if (!qe_SeaZoneEdit || !qe_MapCtrl) return;
  const int32_t vx = qe_MapCtrl->OriginX, vy = qe_MapCtrl->OriginY;
  if (qe_DornDraw) {
    std::vector<TDorn_Draw::TListedObject> objects;
    qe_DornDraw->DrawGroundAndListObjects(vx, vy, objects);
    for (const auto& o : objects) qe_DornDraw->DrawMapObject(vx, vy, 0, o.Index);
    qe_DornDraw->DrawThirdLayer(vx, vy);
  }
  qe_SeaZoneEdit->DrawWorld(vx, vy);
}

bool SeaZoneActive() { return SeaZoneEditing(); }

void SeaZoneMapClick(int x, int y) {
  if (!SeaZoneEditing()) return;
  qe_SeaZoneEdit->MouseHeld = 1;
  qe_SeaZoneEdit->MapClick(x, y);
}

void SeaZoneMouseUp() {
  if (qe_SeaZoneEdit) qe_SeaZoneEdit->MouseHeld = 0;
}

void SeaZoneMouseMove(int x, int y) {
  if (SeaZoneEditing()) qe_SeaZoneEdit->MouseMoved(x, y);
}

void SeaZoneArrow(int direction) {
  if (!SeaZoneEditing()) return;
  if (direction == 1) qe_SeaZoneEdit->ScrollUp();
  else if (direction == 2) qe_SeaZoneEdit->ScrollDown();
  else if (direction == 3) qe_SeaZoneEdit->ScrollLeft();
  else if (direction == 4) qe_SeaZoneEdit->ScrollRight();
}

void SeaZoneRightClick() {
  if (SeaZoneEditing() && qe_SeaBuild) qe_SeaBuild->RightMouseDown(0, 0, 0);
}

void SeaOpenWindow(const std::string& call, const std::vector<int>& args) {
  if (call == "TMVB_FeedStBeast.Create") {
    OpenFeedStBeast();
  } else if (call == "TMVB_RewardFeedForm.Open") {
    OpenRewardFeedForm();
  } else if (call == "TVor_MainSelForm.OnShipNameEntered") {
    std::string name;
    for (int b : args) name.push_back(static_cast<char>(b));
    MarketShipNameEntered(name);
  } else if (call == "TVor_MainSelForm.Modal") {
    MarketModalAgain();
  }
}

bool SeaMarketOfferStands() { return MarketOfferStands(); }

void SeaOpenDepot() { OpenInquireDepot(); }
