#include "world/qe_man.h"
#include "world/qe_foreignsect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/qe_msgbody.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_worldhelp.h"

std::function<std::string(uint16_t, uint16_t)> ForeignSectNameHook;

namespace {

TManHooks g_noManHooks;
TManHooks* g_manHooks = nullptr;

constexpr uint16_t kBlankNameCodes[56] = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF, 0xA207, 0xA209,
    0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E, 0xC73F, 0xC761, 0xC77B, 0xC803,
    0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3, 0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07,
    0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC, 0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF,
};

bool IsBlankNameCode(uint8_t b1, uint8_t b2) {
  const uint16_t code = static_cast<uint16_t>(b1 << 8 | b2);
  return std::find(std::begin(kBlankNameCodes), std::end(kBlankNameCodes), code) != std::end(kBlankNameCodes);
}

// Reads the look fields that the look record and the tail of the appearance record share (look record offsets
// 5..47), without the position.
struct TLookTail {
  std::array<int16_t, 3> codes{};
  uint16_t goodEvil = 0;
  uint8_t killer = 0, s1 = 0, s2 = 0, s3 = 0, title = 0;
  uint16_t cart1 = 0;
  uint8_t aura = 0;
  uint16_t cart2 = 0;
  std::string cart2Name;
  uint16_t pet = 0;
  std::string petName;
  uint8_t speedLevel = 0;
};

TLookTail ReadLookTail(TMsgBody& r) {
  TLookTail t;
  for (auto& c : t.codes) c = r.I16();
  t.goodEvil = r.U16();
  t.killer = r.U8();
  t.s1 = r.U8();
  t.s2 = r.U8();
  t.s3 = r.U8();
  t.title = r.U8();
  t.cart1 = r.U16();
  t.aura = r.U8();
  t.cart2 = r.U16();
  t.cart2Name = r.ShortString(10);
  t.pet = r.U16();
  t.petName = r.ShortString(10);
  t.speedLevel = r.U8();
  return t;
}

int SignOf(double v) { return (v > 0) - (v < 0); }

}  // namespace

void SetManHooks(TManHooks* hooks) { g_manHooks = hooks; }
TManHooks& ManHooks() { return g_manHooks ? *g_manHooks : g_noManHooks; }

Tqe_Man::Tqe_Man() : FrameTime(CurrentTimeMs) {
  for (auto& slot : IconSlots) slot = std::make_unique<TSingleFlashPicDraw>();
}

bool Tqe_Man::AddTimedIcon(int32_t code, uint32_t durationMs) {
  const uint32_t now = CurrentTimeMs;
  for (auto& slot : IconSlots)
    if (slot && (slot->Kind == 0 || slot->Kind == code || !slot->Shown(now))) {
      slot->Show(code, now, durationMs);
      return true;
    }
  return false;
}

bool Tqe_Man::RemoveTimedIcon(int32_t code) {
  for (auto& slot : IconSlots)
    if (slot && code != 0 && slot->Kind == code) {
      *slot = TSingleFlashPicDraw{};
      return true;
    }
  return false;
}

Tqe_Man::~Tqe_Man() {
  RemoveMount();
  if (Cart1 || Cart2 || Cart3 || Cart4 || Pet || Horse) ManHooks().FreeFollowers(*this);
}

bool Tqe_Man::IsOwnMan() const { return qe_Mans && qe_Mans->MyRole == this; }

// ---- identity and player record ----

void Tqe_Man::SetId(int32_t id) {
  Id = id;
  player_ = qe_PlayerManager ? qe_PlayerManager->Ensure(id) : nullptr;
  if (!player_) {
    ownPlayer_ = std::make_unique<Tqe_Player>(id);
    player_ = ownPlayer_.get();
  }
}

void Tqe_Man::KeepPlayer(std::unique_ptr<Tqe_Player> record) {
  if (!record || record.get() != player_) return;
  ownPlayer_ = std::move(record);
  player_ = ownPlayer_.get();
}

std::string Tqe_Man::GetName() const { return player_ ? player_->name : std::string(); }
std::string Tqe_Man::GetNickName() const { return player_ ? player_->secondName : std::string(); }
void Tqe_Man::SetName(const std::string& name) {
  if (player_) player_->SetName(name);
}
uint8_t Tqe_Man::GetHeadKind() const { return player_ ? player_->headLook : 0; }
uint8_t Tqe_Man::GetBodyKind() const { return player_ ? player_->bodyLook : 0; }
void Tqe_Man::SetHeadKind(uint8_t v) {
  if (player_) player_->headLook = v;
}
void Tqe_Man::SetBodyKind(uint8_t v) {
  if (player_) player_->bodyLook = v;
}
int Tqe_Man::GetCombatByte() const { return player_ ? player_->combatByte : 0; }

std::string Tqe_Man::GetDisplayName() const {
  if (!player_) return {};
  std::string s = player_->name;
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const auto b = static_cast<uint8_t>(s[i]);
    if (b >= 0x80) {
      if (i + 1 >= n) return {};  // a character cut at the end
      if ((i == 0 || i == n - 2) && IsBlankNameCode(b, static_cast<uint8_t>(s[i + 1]))) {
        s[i] = static_cast<char>(0xA1);
        s[i + 1] = static_cast<char>(0xB7);
      }
      i += 2;
    } else {
      if ((i == 0 || i == n - 1) && (b == 0 || b == ' ')) s[i] = '\n';
      i += 1;
    }
  }
  if (qe_Commute && qe_Commute->UseAlternateServer) s = HomeTag.substr(0, 8) + " " + s;
  return s;
}

void Tqe_Man::SetAction(uint8_t action, uint8_t frame, uint8_t frameCount, uint16_t frameInterval) {
  if (action == Action) return;
  Action = action;
  Frame = frame;
  FrameCount = frameCount;
  FrameInterval = frameInterval;
}

namespace {
int StateIndexOf(int kind) { return kind == 1 ? 0 : kind == 3 ? 1 : kind == 6 ? 2 : -1; }
}  // namespace

void Tqe_Man::SetStateSlot(int kind, int16_t itemCode, uint8_t flag, int16_t value) {
  const int s = StateIndexOf(kind);
  if (s < 0) return;
  ManHooks().EquipmentChanged(*this, kind, itemCode, true);
  StateSlots[static_cast<size_t>(s)] = {itemCode, value, flag};
}

void Tqe_Man::ClearStateSlot(int kind) {
  const int s = StateIndexOf(kind);
  if (s < 0) return;
  ManHooks().EquipmentChanged(*this, kind, StateSlots[static_cast<size_t>(s)].Code, false);
  StateSlots[static_cast<size_t>(s)] = {};
}

void Tqe_Man::ClearStateSlots() { StateSlots = {}; }

Tqe_Man::TStateSlot Tqe_Man::StateSlotOf(int kind) const {
  const int s = StateIndexOf(kind);
  return s < 0 ? TStateSlot{} : StateSlots[static_cast<size_t>(s)];
}

void Tqe_Man::SetAura(int code) {
  AuraStart = CurrentTimeMs;
  if (code == 1 || code == 2) {
    AuraKind = 1;
  } else if (code >= 3 && code <= 5) {
    AuraKind = 7 - code;
  } else {
    return;
  }
  AuraDuration = 1000000;
}

void Tqe_Man::SetAuraByItem(int32_t itemCode) {
  AuraStart = CurrentTimeMs;
  struct Row {
    int32_t code, kind;
    uint32_t ms;
  };
  static constexpr Row kRows[] = {{37001, 1, 600000}, {37002, 1, 900000}, {37003, 4, 900000},
                                  {37004, 3, 900000}, {37005, 2, 900000}, {37006, 1, 300000}};
  for (const Row& r : kRows)
    if (r.code == itemCode) {
      AuraKind = r.kind;
      AuraDuration = r.ms;
    }
}

void Tqe_Man::SetSkillEffect(int32_t dx, int32_t dy, int32_t effectId, uint8_t variant, uint32_t start,
                             uint32_t duration) {
  SkillEffectDx = dx;
  SkillEffectDy = dy;
  SkillEffectId = effectId;
  SkillEffectVariant = variant;
  SkillEffectStart = start;
  SkillEffectDuration = duration;
}

void Tqe_Man::SetSkillEffectByItem(int32_t itemCode) {
  int32_t effect = 0, dx = 0, dy = -40;
  switch (itemCode) {
    case 40304: effect = 900001; dx = -5; dy = -40; break;
    case 40305: effect = 900004; dx = -1; dy = -35; break;
    case 40306: effect = 900005; break;
    case 58509: effect = 900011; break;
    case 58510: effect = 900012; break;
    case 58511: effect = 900013; break;
    case 58512: effect = 900014; break;
    default: return;
  }
  SetSkillEffect(dx, dy, effect, 0, CurrentTimeMs, 45000);
  SkillEffectShown = 1;
}

void Tqe_Man::DropChild() {
  if (HasChild && !IsOwnMan()) ManHooks().DropChild(Id + kChildIdOffset);
}

int32_t Tqe_Man::GetInteractTargetId() const {
  if (IsOwnMan() || (StatusByte1 & 0x3F) != 0 || Group || Id == 0) return -1;
  return Id;
}

int32_t Tqe_Man::GetAttackTargetId() const {
  if ((Id >= 100 && Id <= 300) || IsOwnMan() || (StatusByte1 & 0x3F) != 0) return -1;
  const int32_t r = Group ? GroupLeaderId : Id;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (own && (r == own->Id || (own->Group && r == own->GroupLeaderId))) return -1;
  return r;
}

int32_t Tqe_Man::GetStatus2TargetId() const {
  if ((StatusByte1 & 0x3F) != 2 || IsOwnMan()) return -1;
  const int32_t r = Group ? GroupLeaderId : Id;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (own && (r == own->Id || (own->Group && r == own->GroupLeaderId))) return -1;
  return r;
}

void Tqe_Man::GetCart1Slot(int& count, int& slot) const {
  count = !!Cart1 + !!Cart2 + !!Horse + !!Cart3;
  slot = 0;
}
void Tqe_Man::GetCart2Slot(int& count, int& slot) const {
  count = !!Cart1 + !!Cart2 + !!Horse + !!Cart3;
  slot = !!Cart1;
}
void Tqe_Man::GetCart3Slot(int& count, int& slot) const {
  count = !!Cart1 + !!Cart2 + !!Horse + !!Cart3;
  slot = !!Cart1 + !!Cart2;
}
void Tqe_Man::GetMountSlot(int& count, int& slot) const {
  count = !!Cart1 + !!Cart2 + !!Horse + !!Cart3;
  slot = count - 1;
}
void Tqe_Man::GetCart4Slot(int& count, int& slot) const {
  count = !!Cart1 + !!Cart2 + !!Horse + !!Cart3 + !!Cart4;
  slot = !!Cart1 + !!Cart2 + !!Cart3;
}

int32_t Tqe_Man::GetEffectiveSpeed() {
  int32_t s = Speed;
  if (Group) {
    try {
      s = std::min(s, ManHooks().GroupSpeed(*this, Speed));
    } catch (...) {
      s = Speed;
    }
  }
  if (HasChild && s != ToldSpeed) {
    ManHooks().ChildSpeed(Id, s);
    ToldSpeed = s;
  }
  return std::max(s, 1);
}

// ---- records ----

bool Tqe_Man::ReadLook(std::string& body) {
  if (body.size() < kLookBytes) return false;
  TMsgBody r(std::string_view(body).substr(0, kLookBytes));
  TeleportKind = 0;
  X = r.U16();
  Y = r.U16();
  Direction = r.U8() & 7;
  const TLookTail t = ReadLookTail(r);
  body.erase(0, kLookBytes);
  for (size_t i = 0; i < 3; ++i) StateSlots[i].Code = t.codes[i];
  GoodEvil = static_cast<int32_t>(t.goodEvil) - 2000;
  KillerMark = t.killer;
  StatusByte1 = t.s1;
  StatusByte2 = t.s2;
  StatusByte3 = t.s3;
  TitleIndex = t.title;
  if (t.cart1 != 0) AttachCart(t.cart1);
  if (!IsOwnMan()) SetAura(t.aura);
  if (t.cart2 != 0) AttachCart2(t.cart2, t.cart2Name);
  if (t.pet > 0) {
    PetKind = t.pet;
    PetName = t.petName;
    ManHooks().AttachPet(*this, t.pet, t.petName);
  }
  SetSpeed(t.speedLevel);
  SetAction(0, 0, 8, 100);
  return true;
}

bool Tqe_Man::ReadAppearance(std::string& body) {
  if (body.size() < kAppearanceBytes) return false;
  const std::string rec = body.substr(0, kAppearanceBytes);
  body.erase(0, kAppearanceBytes);
  TMsgBody r(rec);
  X = r.U16();
  Y = r.U16();
  Direction = r.U8() & 7;
  const std::string name = r.ShortString(16);
  const std::string nick = r.ShortString(16);
  const uint16_t sect = r.U16(), org = r.U16(), party = r.U16();
  const uint8_t head = r.U8(), bodyKind = r.U8();
  if (player_) {
    player_->SetName(Tqe_ManManager::FilterName(name));
    player_->SetSecondName(nick);
    player_->sectId = sect;
    player_->SetSectName(qe_Mans ? qe_Mans->GetFactionName(sect) : std::string());
    player_->orgId = org;
    player_->SetOrgName(qe_Mans ? qe_Mans->GetOrgName(org) : std::string());
    player_->partyId = party;
    player_->headLook = head;
    player_->bodyLook = bodyKind;
  }
  // The look fields follow (the look record from its offset 5 on), read as a look record of their own.
  std::string look(5, '\0');
  look[0] = static_cast<char>(X & 0xFF);
  look[1] = static_cast<char>((X >> 8) & 0xFF);
  look[2] = static_cast<char>(Y & 0xFF);
  look[3] = static_cast<char>((Y >> 8) & 0xFF);
  look[4] = static_cast<char>(Direction);
  look += rec.substr(47);
  const uint8_t teleport = TeleportKind;
  ReadLook(look);
  TeleportKind = teleport;  // only the look record clears the teleport kind
  return true;
}

bool Tqe_Man::ReadIdentity(const std::string& body) {
  if (body.size() < kIdentityBytes) return false;
  TMsgBody r(std::string_view(body).substr(0, kIdentityBytes));
  r.Skip(4);
  const std::string name = r.ShortString(16);
  const std::string nick = r.ShortString(16);
  const uint32_t map = r.U32(), x = r.U32(), y = r.U32();
  if (player_) {
    player_->SetName(Tqe_ManManager::FilterName(name));
    player_->SetSecondName(nick);
  }
  X = static_cast<int32_t>(x & 0xFFFF);
  Y = static_cast<int32_t>(y & 0xFFFF);
  NowMap = static_cast<uint16_t>(map & 0xFFFF);
  if (NowMap == 3345) {
    SpecialLook = 1;
    SpecialLookFigure = 10102;
  }
  Direction = 4;
  SetAction(0, 0, 8, 100);
  return true;
}

// ---- walking ----

void Tqe_Man::SetSpeed(uint8_t level) {
  Speed = std::max(14 * static_cast<int32_t>(level) - 20, 20);
  WalkFrameInterval = std::min<uint32_t>(26000u / static_cast<uint32_t>(Speed), 100u);
  ManHooks().ChildSpeed(Id, Speed);
}

int Tqe_Man::DirectionTo(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  const double dx = static_cast<double>(x) - tx, dy = static_cast<double>(ty) - y, k = 0.41421;
  const int s1 = SignOf(k * dx - dy), s2 = SignOf(dx - k * dy), s3 = SignOf(dx + k * dy), s4 = SignOf(k * dx + dy);
  int r = 0;
  if (s3 >= 0 && s2 < 0) r = 0;
  if (s4 >= 0 && s3 < 0) r = 1;
  if (s1 <= 0 && s4 < 0) r = 2;
  if (s2 <= 0 && s1 > 0) r = 3;
  if (s3 <= 0 && s2 > 0) r = 4;
  if (s4 <= 0 && s3 > 0) r = 5;
  if (s1 >= 0 && s4 > 0) r = 6;
  if (s2 >= 0 && s1 < 0) r = 7;
  static constexpr int kMap[8] = {4, 5, 6, 7, 0, 1, 2, 3};
  return kMap[r];
}

namespace {
// The man sets out from (x, y) for the target: the walk's start, clock, action and facing; his child follows.
void SetOut(Tqe_Man& m, int32_t x, int32_t y, int32_t tx, int32_t ty) {
  m.TargetX = tx;
  m.TargetY = ty;
  m.StartX = x;
  m.StartY = y;
  m.WalkClock = CurrentTimeMs;
  m.SetAction(1, 0, 8, 100);
  m.Direction = static_cast<uint8_t>(Tqe_Man::DirectionTo(x, y, tx, ty));
  if (m.HasChild) ManHooks().ChildWalk(m.IsOwnMan() ? 0 : m.Id + Tqe_Man::kChildIdOffset, tx, ty, m.Direction);
}
}  // namespace

void Tqe_Man::WalkTail(int32_t tx, int32_t ty, bool ownStep) {
  SetOut(*this, X, Y, tx, ty);
  ManHooks().FollowersWalk(*this, tx, ty, ownStep);
}

void Tqe_Man::StartWalk(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  X = static_cast<int32_t>((static_cast<uint32_t>(X) + static_cast<uint32_t>(x)) / 2);
  Y = static_cast<int32_t>((static_cast<uint32_t>(Y) + static_cast<uint32_t>(y)) / 2);
  WalkTail(tx, ty, false);
}

void Tqe_Man::WalkTo(int32_t tx, int32_t ty) { WalkTail(tx, ty, true); }

void Tqe_Man::SailTo(int32_t tx, int32_t ty) { SetOut(*this, SeaX, SeaY, tx, ty); }

void Tqe_Man::StopWalking() {
  TargetX = StartX = X;
  TargetY = StartY = Y;
  WalkClock = CurrentTimeMs;
  SetAction(0, 0, 8, 100);
  if (IsOwnMan()) {
    const int kind = CurrentSceneKind();
    int32_t x = X, y = Y;
    if (kind == 0 && qe_MapCtrl) qe_MapCtrl->SnapToWalkable(x, y);
    if (kind == 1 && qe_SceneHandle) qe_SceneHandle->Snap(x, y);
    if ((kind == 6 || kind == 8) && qe_MapCtrl) qe_MapCtrl->SnapToFreeCell(x, y);
    X = TargetX = StartX = x;
    Y = TargetY = StartY = y;
    qe_Mans->PathStep = -1;
    if (!ManHooks().BoatSailing() && qe_MsgSender && X >= 0 && Y >= 0 && X <= 0xFFFF && Y <= 0xFFFF)
      qe_MsgSender->SendWalkTo(X, Y, Direction);
    if (WalksGroup) ManHooks().GroupStop(*this);
  }
  ManHooks().FollowersStop(*this);
}

void Tqe_Man::PlaceAt(int32_t x, int32_t y, int32_t direction) {
  X = TargetX = StartX = x;
  Y = TargetY = StartY = y;
  WalkClock = CurrentTimeMs;
  SetAction(0, 0, 8, 100);
  Direction = static_cast<uint8_t>(direction & 7);
}

void Tqe_Man::TurnAndPlace(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  Direction = static_cast<uint8_t>(DirectionTo(X, Y, x, y));
  X = StartX = x;
  Y = StartY = y;
  WalkClock = CurrentTimeMs;
  SetAction(0, 0, 8, 100);
}

void Tqe_Man::JumpSeaTo(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  Direction = static_cast<uint8_t>(DirectionTo(SeaX, SeaY, x, y));
  SeaX = x;
  SeaY = y;
  StartX = X;
  StartY = Y;
  WalkClock = CurrentTimeMs;
  SetAction(0, 0, 8, 100);
}

void Tqe_Man::SyncWalkClock() {
  if (Action != 1) return;
  const double dx = static_cast<double>(X) - StartX, dy = static_cast<double>(Y) - StartY;
  if (std::abs(dx) > 10000 || std::abs(dy) > 10000) {
    WalkClock = CurrentTimeMs;
  } else {
    const double t = std::trunc(std::sqrt(dx * dx + dy * dy) * 2000.0 / std::max(Speed, 1));
    if (t < static_cast<double>(CurrentTimeMs - WalkClock)) {
      WalkClock += static_cast<uint32_t>(t);
    } else {
      WalkClock = CurrentTimeMs;
    }
  }
  StartX = X;
  StartY = Y;
}

bool Tqe_Man::WalkStep(int32_t& px, int32_t& py, int32_t s) {
  const uint32_t e = CurrentTimeMs - WalkClock;
  const int64_t dx = static_cast<int64_t>(TargetX) - StartX, dy = static_cast<int64_t>(TargetY) - StartY;
  if (dx == 0 && dy == 0) {
    SetAction(0, 0, 8, 100);
    return true;
  }
  if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
    px = TargetX;
    py = TargetY;
    SetAction(0, 0, 8, 100);
    return false;
  }
  const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  const double denom = static_cast<double>(dist) * 2000.0;
  int32_t nx = static_cast<int32_t>(std::trunc(StartX + static_cast<double>(dx * s * static_cast<int64_t>(e)) / denom));
  int32_t ny = static_cast<int32_t>(std::trunc(StartY + static_cast<double>(dy * s * static_cast<int64_t>(e)) / denom));
  if (((nx + ny) & 1) != 0) nx += 1;
  if (TargetX >= StartX && nx >= TargetX) nx = TargetX;
  if (TargetX <= StartX && nx <= TargetX) nx = TargetX;
  if (TargetY >= StartY && ny >= TargetY) ny = TargetY;
  if (TargetY <= StartY && ny <= TargetY) ny = TargetY;
  if (px <= TargetX ? nx >= px : nx < px) px = nx;
  if (py <= TargetY ? ny >= py : ny < py) py = ny;
  if (px == TargetX && py == TargetY) SetAction(0, 0, 8, 100);
  return true;
}

void Tqe_Man::StartLeap(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  if (tx == X && ty == Y) return;
  X = StartX = x;
  Y = StartY = y;
  TargetX = tx;
  TargetY = ty;
  WalkClock = CurrentTimeMs;
  Direction = static_cast<uint8_t>(DirectionTo(x, y, tx, ty));
  Action = 4;
  std::array<float, 3> g{}, t{};
  UnprojectIsoVector({static_cast<float>(x), static_cast<float>(y)}, g);
  UnprojectIsoVector({static_cast<float>(tx), static_cast<float>(ty)}, t);
  const double o = std::hypot(static_cast<double>(t[0]) - g[0], static_cast<double>(t[1]) - g[1]);
  if (o <= 0.0) {
    Action = 0;
    return;
  }
  const double r = std::sqrt(0.008 * o / 0.866);
  const double vz = -r * 1.732 / 2.0;
  LeapVelocity = {static_cast<float>((t[0] - g[0]) * r / (2.0 * o)), static_cast<float>((t[1] - g[1]) * r / (2.0 * o)),
                  static_cast<float>(vz)};
  LeapDuration = static_cast<int32_t>(std::trunc(-2.0 * vz * 5.0 / 0.024));
  LeapOrigin = {g[0], g[1], 0.0f};
  ManHooks().ChildLeap(Id + kChildIdOffset, tx, ty);
}

void Tqe_Man::LeapStep() {
  const double e = static_cast<double>(CurrentTimeMs - WalkClock);
  const double gx = e * LeapVelocity[0] / 5 + LeapOrigin[0];
  const double gy = e * LeapVelocity[1] / 5 + LeapOrigin[1];
  const double gz = e * LeapVelocity[2] / 5 + 0 + e * (e * 0.004) / 25;
  if (gz > 0) {
    X = TargetX;
    Y = TargetY;
    SetAction(0, 0, 8, 100);
    return;
  }
  std::array<float, 3> out{};
  ProjectIsoVector({static_cast<float>(gx), static_cast<float>(gy), static_cast<float>(gz)}, out);
  X = static_cast<int32_t>(std::trunc(out[0]));
  Y = static_cast<int32_t>(std::trunc(out[1]));
  if (((X + Y) & 1) != 0) X += 1;
}
