#include "world/qe_manmanager.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "foundation/qe_cachepic.h"
#include "net/qe_msgsend.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "text/qe_charset.h"
#include "ui/qe_cursor.h"
#include "map/qe_diamondgrid.h"
#include "world/qe_manpics.h"
#include "world/qe_mapctrl.h"
#include "world/qe_worldhelp.h"
#include "world/qe_group.h"
#include "world/qe_mount.h"

Tqe_ManManager* qe_Mans = nullptr;

namespace {

int32_t ListY(const Tqe_Man& m, int32_t y);

std::vector<Tqe_ManManager::TManFreedHook>& FreedHooks() {
  static std::vector<Tqe_ManManager::TManFreedHook> hooks;
  return hooks;
}

}  // namespace

void Tqe_ManManager::AddManFreedHook(TManFreedHook hook) {
  auto& hooks = FreedHooks();
  if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

Tqe_ManManager::Tqe_ManManager() : Pictures(std::make_unique<TManPictures>()) {}

void Tqe_ManManager::LoadPictures() {
  Pictures->Load();
  static constexpr const char* kEffects[8] = {"fgt001", "anm001", "anm014", "anm008",
                                              "anm012", "anm021", "seaf68", "anm022"};
  for (size_t i = 0; i < EffectPictures.size(); ++i)
    EffectPictures[i] = qe_CachePicDB ? qe_CachePicDB->IndexOfPicture(kEffects[i]) : -1;
  OrgFirstPicture = qe_CachePicDB ? qe_CachePicDB->IndexOfPicture("org1st") : -1;
}

Tqe_ManManager::~Tqe_ManManager() {
  if (qe_Mans == this) qe_Mans = nullptr;
  for (int32_t i = 0; i < UsedCount; ++i) FreeSlot(i);
  MyRole = nullptr;
}

void Tqe_ManManager::FreeSlot(int32_t slot) {
  std::unique_ptr<Tqe_Man>& m = slots_[static_cast<size_t>(slot)];
  if (!m) return;
  for (TManFreedHook hook : FreedHooks()) hook(m.get());
  if (qe_MapCtrl) qe_MapCtrl->ForgetObject(m.get());
  if (MyRole == m.get()) MyRole = nullptr;
  m.reset();
}

int32_t Tqe_ManManager::IndexOfId(int32_t id) const {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (slots_[static_cast<size_t>(i)] && slots_[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

Tqe_Man* Tqe_ManManager::GetMan(int32_t slot) const {
  if (slot < 0 || slot >= UsedCount) return nullptr;
  return slots_[static_cast<size_t>(slot)].get();
}

bool Tqe_ManManager::FindSlot(int32_t id, int32_t& slot) const {
  slot = -1;
  for (int32_t i = 0; i <= UsedCount && i < kMaxMen; ++i) {
    const auto& m = slots_[static_cast<size_t>(i)];
    if (!m) {
      slot = i;
      return true;
    }
    if (m->Id == id) {
      slot = i;
      return false;
    }
  }
  return false;
}

int32_t Tqe_ManManager::AddMan(int32_t id) {
  // The id is looked up among all used slots first, so that a hole before his slot never makes a second man
  // of the same id.
  const int32_t present = IndexOfId(id);
  if (present >= 0) return present;
  int32_t s = -1;
  if (!FindSlot(id, s)) return s;  // -1: every slot holds another man
  ++ManCount;
  if (s == UsedCount) ++UsedCount;
  auto man = std::make_unique<Tqe_Man>();
  man->SetId(id);
  Tqe_Man* m = man.get();
  slots_[static_cast<size_t>(s)] = std::move(man);
  ManHooks().MarkNewMan(*m);
  if (std::find(FastTestIds.begin(), FastTestIds.end(), id) != FastTestIds.end()) m->Speed = 1000;
  return s;
}

void Tqe_ManManager::RemoveMan(int32_t id) {
  const int32_t s = IndexOfId(id);
  if (s < 0) return;
  --ManCount;
  slots_[static_cast<size_t>(s)]->DropChild();
  FreeSlot(s);
  if (s == UsedCount - 1) {
    --UsedCount;
    while (UsedCount > 0 && !slots_[static_cast<size_t>(UsedCount - 1)]) --UsedCount;
  }
}

void Tqe_ManManager::ClearMen() {
  // The walking groups go first: they hold references to the men.
  if (qe_GroupManager) qe_GroupManager->Clear();
  if (Tqe_Man* own = MyRole) {
    KeptSpeed = own->Speed;
    KeptAuraKind = own->AuraKind;
    KeptAuraStart = own->AuraStart;
    KeptAuraDuration = own->AuraDuration;
    KeptSkillEffect = {own->SkillEffectDx, own->SkillEffectDy, 0,
                       own->SkillEffectVariant, own->SkillEffectId, own->SkillEffectStart,
                       own->SkillEffectDuration};
    KeptCart1Kind = own->Cart1 || own->Cart1Kind ? own->Cart1Kind : 0;
    KeptCart2Kind = own->Cart2 || own->Cart2Kind ? own->Cart2Kind : 0;
    KeptPetKind = own->PetKind;
    KeptOwnId = own->Id;
    KeptHeadKind = own->GetHeadKind();
    KeptBodyKind = own->GetBodyKind();
    KeptGoodEvil = own->GoodEvil;
    KeptKillerMark = own->KillerMark;
    KeptStatusByte3 = own->StatusByte3;
    KeptTitleIndex = own->TitleIndex;
  }
  for (int32_t i = 0; i < UsedCount; ++i) {
    if (!slots_[static_cast<size_t>(i)]) continue;
    slots_[static_cast<size_t>(i)]->DropChild();
    FreeSlot(i);
  }
  ManCount = 0;
  UsedCount = 0;
  MyRole = nullptr;
}

void Tqe_ManManager::KeepOwnMount() {
  const Tqe_Man* own = MyRole;
  if (!own || !own->Horse) return;
  KeptMountKind = static_cast<uint8_t>(own->Horse->Kind);
  KeptMountName = own->Horse->GetName();
  KeptMountWord = static_cast<uint16_t>(own->Horse->Stamina);
  KeptMountValue = static_cast<uint32_t>(own->Horse->StaminaMax);
  KeptRiding = own->Riding;
  MountKept = 1;
}

void Tqe_ManManager::RestoreOwnMan(int32_t x, int32_t y, int32_t roleId, uint8_t roleHead, uint8_t roleBody) {
  // The role's id; without a role the id the own man had before.
  const int32_t s = AddMan(roleId != 0 ? roleId : KeptOwnId);
  MyRole = GetMan(s);
  if (!MyRole) return;
  Tqe_Man& own = *MyRole;
  // His looks: the role's look codes when it has them, the rest as he had them.
  const uint8_t head = roleHead != 0 ? roleHead : KeptHeadKind;
  const uint8_t body = roleBody != 0 ? roleBody : KeptBodyKind;
  if (head != 0) own.SetHeadKind(head);
  if (body != 0) own.SetBodyKind(body);
  own.GoodEvil = KeptGoodEvil;
  own.KillerMark = KeptKillerMark;
  own.StatusByte3 = KeptStatusByte3;
  own.TitleIndex = KeptTitleIndex;
  own.SetX(x);
  own.SetY(y);
  own.StartX = own.TargetX = x;
  own.StartY = own.TargetY = y;
  if (KeptSpeed != 0) own.Speed = KeptSpeed;
  if (KeptAuraKind != 0) {
    own.AuraKind = KeptAuraKind;
    own.AuraStart = KeptAuraStart;
    own.AuraDuration = KeptAuraDuration;
  }
  if (KeptCart1Kind != 0) {
    own.Cart1Kind = KeptCart1Kind;
    ManHooks().AttachCart(own, 1, KeptCart1Kind, {});
  }
  if (KeptCart2Kind != 0) {
    own.Cart2Kind = KeptCart2Kind;
    ManHooks().AttachCart(own, 2, KeptCart2Kind, {});
  }
  if (KeptPetKind > 0) {
    own.PetKind = KeptPetKind;
    ManHooks().AttachPet(own, KeptPetKind, {});
  }
  PathStep = -1;
  own.SetSkillEffect(KeptSkillEffect.dx, KeptSkillEffect.dy, KeptSkillEffect.id, KeptSkillEffect.variant,
                     KeptSkillEffect.start, KeptSkillEffect.duration);
  if (MountKept == 1) {
    // The kept mount comes back with its name and its two values; a ridden one carries the own man again.
    own.SetMount(KeptMountKind);
    if (own.Horse) {
      own.Horse->SetName(KeptMountName);
      own.Horse->Stamina = KeptMountWord;
      own.Horse->StaminaMax = static_cast<int32_t>(KeptMountValue);
    }
    MountKept = 0;
    own.Riding = own.Horse ? KeptRiding : 0;
    if (own.Horse && own.Riding) own.Horse->Ride();
  }
}

int32_t Tqe_ManManager::GetOwnWalkDirection() const {
  return MyRole && MyRole->Action == 1 ? MyRole->Direction : -1;
}

std::string Tqe_ManManager::GetFactionName(int32_t sectId) {
  return qe_FactionManager ? qe_FactionManager->NameOf(static_cast<int16_t>(sectId)) : std::string();
}
std::string Tqe_ManManager::GetOrgName(int32_t orgId) {
  return PlayerListHooks().orgName ? PlayerListHooks().orgName(static_cast<uint16_t>(orgId)) : std::string();
}

void Tqe_ManManager::RefreshFactionNames() {
  const std::unordered_map<int16_t, std::string> names =
      qe_FactionManager ? qe_FactionManager->NamesById() : std::unordered_map<int16_t, std::string>();
  const auto name = [&](int32_t sectId) {
    const auto it = names.find(static_cast<int16_t>(sectId));
    return it != names.end() ? std::string_view(it->second) : std::string_view();
  };
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tqe_Man* m = GetMan(i))
      if (Tqe_Player* p = m->GetPlayer()) p->SetSectName(name(p->sectId));
  if (qe_PlayerManager)
    for (int32_t i = 0; i < qe_PlayerManager->top; ++i)
      if (Tqe_Player* p = qe_PlayerManager->GetPlayer(i)) p->SetSectName(name(p->sectId));
}

void Tqe_ManManager::RefreshOrgNames(const std::function<std::string(uint16_t orgId)>& nameOf) {
  // Each id asked once: the records of one organisation share its answer.
  std::unordered_map<uint16_t, std::string> asked;
  const auto name = [&](int32_t orgId) -> const std::string& {
    const uint16_t id = static_cast<uint16_t>(orgId);
    auto it = asked.find(id);
    if (it == asked.end()) it = asked.emplace(id, nameOf ? nameOf(id) : GetOrgName(orgId)).first;
    return it->second;
  };
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tqe_Man* m = GetMan(i))
      if (Tqe_Player* p = m->GetPlayer()) p->SetOrgName(name(p->orgId));
  if (qe_PlayerManager)
    for (int32_t i = 0; i < qe_PlayerManager->top; ++i)
      if (Tqe_Player* p = qe_PlayerManager->GetPlayer(i)) p->SetOrgName(name(p->orgId));
}

std::string Tqe_ManManager::FilterName(const std::string& text) {
  std::string s = text;
  size_t i = 0;
  while (i < s.size()) {
    const auto b1 = static_cast<uint8_t>(s[i]);
    if (b1 >= 0x80) {
      if (i + 1 >= s.size()) return {};
      const auto b2 = static_cast<uint8_t>(s[i + 1]);
      if (IsNameFilterChar(2, b1, b2) || !IsBig5Pair(std::string_view(s).substr(i, 2)) || (b1 == 0xFA && b2 > 29)) {
        s[i] = '$';
        s[i + 1] = '$';
      }
      i += 2;
    } else {
      if (b1 == 0) s[i] = '!';
      if (b1 == ' ') s[i] = '$';
      i += 1;
    }
  }
  return s;
}

void Tqe_ManManager::EndHeartRide(Tqe_Man& man, bool atRideSpeed100) {
  const bool own = &man == MyRole;
  if (atRideSpeed100 && own) {
    if (qe_MsgSender) qe_MsgSender->SendKindA3(11, std::string());
  } else {
    man.RidePoint = man.RideHeight = man.RideSpeed = 0;
    man.RideTogether = man.RideDescending = man.RideShowHeart = 0;
  }
  if (own && qe_Cursor) qe_Cursor->Cancel();
}

// ---- reach test ----

bool Tqe_ManManager::ReachSearch(int kind, TCell a, TCell b, int32_t shift) {
  if (a == b) return true;
  const int32_t dx = std::abs(a.Column - b.Column), dy = std::abs(a.Row - b.Row);
  if (dx > 43 || dy > 32) return false;
  const int32_t c0 = std::min(a.Column, b.Column) - (43 - dx) / 2 - shift;
  const int32_t r0 = std::min(a.Row, b.Row) - (32 - dy) / 2 - shift;
  const TCell wa{a.Column - c0, a.Row - r0}, wb{b.Column - c0, b.Row - r0};
  auto inner = [](TCell c) { return c.Column > 0 && c.Row > 0 && c.Column < kReachColumns - 1 && c.Row < kReachRows - 1; };
  // A cell that falls on the window's border cannot be searched from: the answer there is "not reachable".
  if (!inner(wa) || !inner(wb)) return false;
  auto at = [this](TCell c) -> uint8_t& { return reach_[static_cast<size_t>(c.Column * kReachRows + c.Row)]; };
  for (int32_t i = 0; i < kReachRows; ++i)
    for (int32_t j = 0; j < kReachColumns; ++j) {
      const TCell w{j, i};
      uint8_t v;
      if (i == 0 || i == kReachRows - 1 || j == 0 || j == kReachColumns - 1) v = 255;
      else if (w == wa) v = 1;
      else if (w == wb) v = 2;
      else v = IsWalkCellBlocked(kind, {c0 + j, r0 + i}) ? 255 : 0;
      at(w) = v;
    }
  static constexpr int32_t kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  std::vector<TCell> front[2] = {{wa}, {wb}};
  std::vector<TCell> next;
  for (;;) {
    for (int k = 1; k <= 2; ++k) {
      next.clear();
      for (const TCell& c : front[k - 1])
        for (const auto& s : kSteps) {
          const TCell n{c.Column + s[0], c.Row + s[1]};
          if (n.Column < 0 || n.Row < 0 || n.Column >= kReachColumns || n.Row >= kReachRows) continue;
          uint8_t& v = at(n);
          if (v == 3 - k) return true;
          if (v == 0) {
            v = static_cast<uint8_t>(k);
            next.push_back(n);
          }
        }
      if (next.empty()) return false;
      front[k - 1].swap(next);
    }
  }
}

namespace {

bool ReachCells(int kind, const Tqe_Man& own, const Tqe_Man& other, TCell& a, TCell& b) {
  const int32_t size = WalkCellSize(kind);
  if (size == 0) return false;
  a = CellOfPoint(own.GetX(), own.GetY(), size);
  b = CellOfPoint(other.GetX(), other.GetY(), size);
  return true;
}

}  // namespace

bool Tqe_ManManager::CanReachMan(int32_t id) { return CanReach(GetMan(IndexOfId(id)), 0); }

bool Tqe_ManManager::CanReachManObj(const Tqe_Man* man) { return CanReach(man, 1); }

bool Tqe_ManManager::CanReach(const Tqe_Man* man, int32_t shift) {
  if (!man || !MyRole || man->NowMap != MyRole->NowMap) return false;
  const int kind = CurrentSceneKind();
  if (kind == 6 || kind == 8) {
    const TDiamondGrid* grid = DiamondGridOf(kind);
    if (!grid || !qe_MapCtrl) return false;
    return qe_MapCtrl->CanReachOnGrid(grid->WorldToCell(MyRole->GetX(), MyRole->GetY()),
                                      grid->WorldToCell(man->GetX(), man->GetY()));
  }
  TCell a, b;
  if (!ReachCells(kind, *MyRole, *man, a, b)) return false;  // fight, mini-game and the unhandled kinds
  return ReachSearch(kind, a, b, shift);
}

void Tqe_ManManager::GetNearbyManIds(uint8_t& count, std::vector<int32_t>& ids) const {
  ids.clear();
  const int kind = CurrentSceneKind();
  if (kind == 2 || kind == 3 || kind == 5) {
    if (MyRole) {
      const Tqe_Man& own = *MyRole;
      for (int32_t i = 0; i < UsedCount && ids.size() < 250; ++i) {
        const Tqe_Man* m = GetMan(i);
        if (!m || m == MyRole || m->NowMap != own.NowMap || m->CartId != 0) continue;
        if (m->X < own.X - 400 || m->X >= own.X + 400 || m->Y < own.Y - 300 || m->Y >= own.Y + 300) continue;
        ids.push_back(m->Id);
      }
    }
  } else if (qe_MapCtrl) {
    for (int32_t i = 0; i < qe_MapCtrl->DrawCount && ids.size() < kMaxNearby; ++i) {
      const TDrawEntry& e = qe_MapCtrl->DrawList[static_cast<size_t>(i)];
      if (e.Kind != TDrawKind::Man) continue;
      const auto* m = static_cast<const Tqe_Man*>(e.Object);
      if (m == MyRole || m->CartId != 0) continue;
      ids.push_back(m->Id);
    }
  }
  count = static_cast<uint8_t>(ids.size());
}

void Tqe_ManManager::AddMenToDrawList(int32_t vx, int32_t vy) {
  if (!qe_MapCtrl || !MyRole) return;
  const int kind = CurrentSceneKind();
  const int32_t left = kind == 0 ? vx - 45 : vx - 60, right = kind == 0 ? vx + 845 : vx + 860;
  const int32_t bottom = kind == 0 ? vy + 630 : vy + 660;
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tqe_Man* m = GetMan(i);
    if (!m || m->NowMap != MyRole->NowMap || !m->ReadyFlag) continue;
    if (m->X < left || m->X >= right || m->Y < vy || m->Y >= bottom) continue;
    if (m->Aboard && m->AtSea != static_cast<uint32_t>(m->Id)) continue;
    qe_MapCtrl->AddToDrawList(m, TDrawKind::Man, m->X, ListY(*m, m->Y));
    TManHooks& hooks = ManHooks();
    if (!hooks.ApproachDone() && m->Id == hooks.EmoteTargetId()) {
      const int32_t ax = kind == 0 ? 130 : 100, ay = kind == 0 ? 115 : 75;
      const Tqe_Man& own = *MyRole;
      if (m->X >= own.X - ax && m->X < own.X + ax && m->Y >= own.Y - ay && m->Y < own.Y + ay) hooks.FireApproachEmote(*m);
    }
    if (m->Cart1 || m->Cart2 || m->Cart3 || m->Cart4 || m->Pet || m->Horse) ManHooks().AddFollowersToDrawList(*m);
  }
}

namespace {

int32_t ListY(const Tqe_Man& m, int32_t y) {
  if (!(m.EffectBits & 2)) return y;
  return (m.RideShowHeart == 1 && m.RideHeight < 10) ? y - 30 : y + m.RideHeight;
}

}  // namespace

void Tqe_ManManager::AddCartMenToDrawList(int32_t vx, int32_t vy) {
  std::array<int32_t, 20> riders{};
  int32_t vehicle = 0;
  if (!qe_MapCtrl || !ManHooks().CartRiders(riders, vehicle)) return;
  // The men of the vehicles up to 500 hold screen positions.
  const bool screen = vehicle <= 500;
  const int32_t left = screen ? 0 : vx - 60, top = screen ? 0 : vy;
  const int32_t right = screen ? 800 : vx + 860, bottom = screen ? 540 : vy + 660;
  for (int32_t id : riders) {
    if (id == 0) continue;
    Tqe_Man* m = GetMan(IndexOfId(id));
    if (!m) continue;
    if (m->X >= left && m->X < right && m->Y >= top && m->Y < bottom && m->ReadyFlag)
      qe_MapCtrl->AddToDrawList(m, TDrawKind::Man, m->X, m->Y);
    if (m->HasChild) ManHooks().AddChildToDrawList(m->Id);
  }
}

void Tqe_ManManager::AddDeckMenToDrawList(int32_t vx, int32_t vy) {
  std::array<int32_t, 7> crew{};
  if (!qe_MapCtrl || !ManHooks().ShipCrew(crew)) return;
  for (int32_t id : crew) {
    if (id == 0) continue;
    Tqe_Man* m = GetMan(IndexOfId(id));
    if (!m) continue;
    if (m->SeaX < vx - 60 || m->SeaX >= vx + 860 || m->SeaY < vy || m->SeaY >= vy + 660 || !m->ReadyFlag) continue;
    qe_MapCtrl->AddToDrawList(m, TDrawKind::Man, m->SeaX, ListY(*m, m->SeaY));
    if (m->HasChild) ManHooks().AddChildToDrawList(m->Id);
  }
}
