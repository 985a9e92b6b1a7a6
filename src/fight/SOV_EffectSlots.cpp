// The manager's effect slots: the key table of up to 2,000 keys (skill id, caster key, group key), one effect
// player per slot, the target-area shape of an effect, the speed factor of a combatant, and the definitions
// of self-created arts built from their four lights and their sound.
#include <cstdio>

#include "martial/SOV_CooperateLight.h"
#include "martial/SOV_PureShow.h"
#include "martial/SOV_SkillEffect.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_rules.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "foundation/qe_file.h"
#include "martial/qe_martialrecords.h"

int32_t ZQW_KFManager::RemapEffectId(int32_t id) {
  if (id >= 999999) return id;
  if (id >= 110800 && id <= 110810) return 110705;
  if (id >= 360900 && id <= 360910) return 360800;
  if ((id >= 190500 && id <= 190510) || (id >= 382900 && id <= 382910)) return 801001;
  if (id >= 151105 && id <= 151106) return 151107;
  if (id >= 330700 && id <= 330710) return 800901;
  return id;
}

int32_t ZQW_KFManager::FindOrAddEffectKey(int32_t skillId, int32_t casterKey, int32_t groupKey) {
  int32_t addedAt = -1;
  return FindOrAddEffectKey(skillId, casterKey, groupKey, addedAt);
}

int32_t ZQW_KFManager::FindOrAddEffectKey(int32_t skillId, int32_t casterKey, int32_t groupKey, int32_t& addedAt) {
  addedAt = -1;
  // After the fill wrapped, the entries in use are those with a player.
  const int32_t searched = std::max<int32_t>(EffectKeyFill, static_cast<int32_t>(EffectPlayers.size()));
  const bool byId = searched > 250 && skillId != 801401;
  for (int32_t i = 0; i < searched && i < kEffectKeys; ++i) {
    const EffectSlotKey& k = EffectKeys[static_cast<size_t>(i)];
    if (k.SkillId != skillId) continue;
    if (byId || (k.CasterKey == casterKey && k.GroupKey == groupKey)) return i;
  }
  EffectSlotKey& k = EffectKeys[static_cast<size_t>(EffectKeyFill)];
  k.SkillId = skillId;
  k.CasterKey = casterKey;
  k.GroupKey = groupKey;
  addedAt = EffectKeyFill;
  ++EffectKeyFill;
  if (EffectKeyFill >= kEffectKeyWrap) EffectKeyFill = 0;
  return -1;
}

namespace {

int32_t ShapeOfMotion(int32_t k, int32_t shape) {
  switch (k) {
    case 0: return 4;
    case 1:
    case 2: return 1;
    case 3:
    case 4: return 2;
    case 5: return 3;
    case 6:
    case 9:
    case 98: return 5;
    case 7: return 6;
    case 8: return 0;
    case 10: return 9;
    case 11: return 10;
    case 12: return 11;
    case 13: return 12;
    case 99: return 8;
    default: return shape;
  }
}

}  // namespace

int32_t ZQW_KFManager::AdjustAreaShape(int32_t skillId, int32_t shape) {
  const int32_t art = skillId / 100;
  switch (art) {
    case 1334: case 1337: case 1338: case 1339: case 2129: case 2130: case 2212: case 2727: return 10;
    case 1511: return 5;
    case 2230: case 3937: return 4;
    case 3942: return 1;
    case 5527:
    case 5528: {
      const int32_t l = KFManager ? KFManager->GetOwnSkillLevel(art) : 0;
      if (l >= 1 && l <= 179) return 9;
      if (l >= 180 && l <= 199) return 10;
      if (l >= 200) return 0;
      return shape;
    }
    default: return shape;
  }
}

int32_t ZQW_KFManager::StartSkillEffect(int32_t skillId, int32_t& areaShape, int32_t casterKey, int32_t group) {
  const int32_t id = skillId == 132101 ? 102703 : skillId;
  const std::string name = std::to_string(RemapEffectId(id));
  int32_t addedAt = -1;
  int32_t slot = FindOrAddEffectKey(id, casterKey, group, addedAt);
  if (!PureShow) PureShow = new TSOV_PureShow();
  if (slot == -1) {
    // A slot is the index of its key entry; once the fill wraps, the entry's old player gives way to one
    // built for the new key.
    const int32_t s = addedAt;
    auto player = std::make_unique<ZQW_KFHandle>(this);
    if (id >= 1000000) {
      BuildSelfArtEffect(*player, id / 100, group >= 1 && group <= 200 ? group : 0);
    } else {
      int32_t entry = -1;
      KFCurrentEffectArchive = 1;
      for (int a = kEffectArchives; a >= 1; --a) {
        Tqe_MrgFile* mrg = KFEffectArchives[static_cast<size_t>(a - 1)].get();
        if (!mrg) continue;
        const int32_t e = mrg->IndexOf(name);
        if (e >= 0) {
          entry = e;
          KFCurrentEffectArchive = a;
          break;
        }
      }
      if (entry < 0) entry = 0;  // the first definition of dat\KKF.dat stands in
      player->LoadDefinition(entry, name);
    }
    EffectKeys[static_cast<size_t>(s)].MotionKind = player->Def.MotionKind;
    if (static_cast<size_t>(s) < EffectPlayers.size()) {
      EffectPlayers[static_cast<size_t>(s)] = std::move(player);
    } else {
      EffectPlayers.resize(static_cast<size_t>(s));
      EffectPlayers.push_back(std::move(player));
    }
    RunningEffectCount = static_cast<int32_t>(EffectPlayers.size()) + 1;
    slot = s;
  }
  const int32_t k = EffectKeys[static_cast<size_t>(slot)].MotionKind;
  areaShape = ShapeOfMotion(k, areaShape);
  if (SkillEffectFightExists()) {
    const int32_t level = OwnFightActionLevel();
    const int32_t art = EffectKeys[static_cast<size_t>(slot)].SkillId / 100;
    if (level > 49 && (art == 1915 || art == 3314) && k == 10) areaShape = 10;
    if (level > 199 && art == 5507 && k == 4) areaShape = 0;
  }
  areaShape = AdjustAreaShape(id, areaShape);
  return slot;
}

int32_t ZQW_KFManager::GetOwnSkillLevel(int32_t artId) const {
  return RoleSkillLevel(artId);
}

ZQW_KFHandle* ZQW_KFManager::EffectPlayer(int32_t slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= EffectPlayers.size()) return nullptr;
  return EffectPlayers[static_cast<size_t>(slot)].get();
}

bool ZQW_KFManager::DrawSkillEffect(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t slot) {
  ZQW_KFHandle* p = EffectPlayer(slot);
  if (!p) return false;
  const bool ended = p->DrawStep(x, y, targetX, targetY);
  if (ended) p->Rewind();
  return ended;
}

bool ZQW_KFManager::DrawSkillEffectKeyed(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t slot) {
  ZQW_KFHandle* p = EffectPlayer(slot);
  if (!p) return false;
  const bool ended = p->DrawStepKeyed(x, y, targetX, targetY);
  if (ended) p->Rewind();
  return ended;
}

void ZQW_KFManager::SetEffectSpeedFor(int32_t combatantId) {
  if (combatantId == CurrentCombatantId && combatantId > 0) {
    const size_t n = std::min<size_t>(FightSkillLevelCount, FightSkillLevels.size());
    for (size_t i = 0; i < n; ++i) {
      const FightSkillLevel& e = FightSkillLevels[i];
      if (e.CombatantId != static_cast<uint32_t>(combatantId) || static_cast<int16_t>(e.SkillId) != 3004) continue;
      const int32_t v = e.Level;
      if (v <= 19) EffectSpeedFactor = 10;
      else if (v <= 39) EffectSpeedFactor = 9;
      else if (v <= 59) EffectSpeedFactor = 8;
      else if (v <= 79) EffectSpeedFactor = 6;
      else if (v <= 99) EffectSpeedFactor = 4;
      else if (v <= 299) EffectSpeedFactor = 2;
      else if (v <= 600) EffectSpeedFactor = 0;
      return;
    }
  }
  EffectSpeedFactor = 10;
}

void ZQW_KFManager::FreeAllEffects() {
  for (EffectSlotKey& k : EffectKeys) {
    k.SkillId = -1;
    k.CasterKey = 0;
    k.MotionKind = -1;
    k.GroupKey = 0;
  }
  EffectKeyFill = 0;
  EffectPlayers.clear();
  RunningEffectCount = 1;
  if (qe_CachePictures) qe_CachePictures->Clear();
}

void ZQW_KFManager::GetSelfArtLights(int32_t artId, int32_t group, std::string& light1, std::string& light2,
                                     std::string& light3, std::string& light4) const {
  light1.clear();
  light2.clear();
  light3.clear();
  light4.clear();
  const SelfArtRecord* rec = nullptr;
  if (group == 0) {
    rec = OwnSelfArt(artId);
  } else if (group >= 1 && group <= 200 && qe_MartialRecords) {
    rec = qe_MartialRecords->SelfArtGroupTable.Find(group, artId);
    if (rec && rec->ArtId() != artId) rec = nullptr;
  }
  if (!rec) return;
  std::string* out[4] = {&light1, &light2, &light3, &light4};
  for (int i = 0; i < 4; ++i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "1%.3d", rec->Light(i));
    *out[i] = buf;
  }
}

void ZQW_KFManager::BuildSelfArtEffect(ZQW_KFHandle& player, int32_t artId, int32_t group) {
  player.ReservedHeader = {};
  std::string lights[4];
  GetSelfArtLights(artId, group, lights[0], lights[1], lights[2], lights[3]);
  player.Def.MotionKind = GetOwnSkillLevel(artId) >= 50 ? 99 : 98;
  // A light outside 1001..1208 adds no pages.
  int counts[4] = {};
  int total = 0;
  for (int i = 0; i < 4; ++i) {
    int32_t v = 0;
    PictureNumberOf(lights[i], v);
    counts[i] = v >= 1001 && v <= 1080 ? 6 : (v >= 1081 && v <= 1208 ? 12 : 0);
    total += counts[i];
  }
  player.TotalPages = total;
  player.Def.LeadInLast = static_cast<uint8_t>(total);
  player.Def.LastPage = static_cast<uint8_t>(total > 0 ? total - 1 : 0);
  player.Def.Pages.clear();
  for (int i = 0; i < 4; ++i) {
    const int32_t s = lights[i] == "1016" ? 348 : 350;
    for (int m = 0; m < counts[i]; ++m) {
      TPageData page;
      EffectFrameRecord f;
      f.OffsetX = -1;
      f.OffsetY = 9;
      f.HasPicture = 1;
      f.PictureName = lights[i];
      f.PictureIndex = 0;
      f.Reserved = 1;
      f.Left = 0;
      f.Top = m * s;
      f.Right = s;
      f.Bottom = m * s + s - 1;
      page.Frames.push_back(f);
      page.FrameCount = 1;
      player.Def.Pages.push_back(std::move(page));
    }
  }
  if (player.Def.Pages.empty()) player.Def.Pages.resize(1);
  player.Def.Pace = 25;
  // The sound of the art; a number outside 1..120 names none.
  const SelfArtRecord* rec = nullptr;
  if (group == 0) {
    rec = OwnSelfArt(artId);
  } else if (qe_MartialRecords) {
    rec = qe_MartialRecords->SelfArtGroupTable.Find(group, artId);
    if (rec && rec->ArtId() != artId) rec = nullptr;
  }
  if (rec && rec->Sound() >= 1 && rec->Sound() <= 120) {
    player.Def.Sound1 = SelfArtSoundNames[rec->Sound() - 1u];
    player.Def.Sound2 = player.Def.Sound1;
  }
  player.AlwaysResolve = 0;
  player.ResolvePictures();
}

bool ZQW_KFManager::IsSkillNameTaken(std::string_view name) const {
  for (const SkillNameRecord& r : Names)
    if (r.Name == name) return true;
  const size_t n = OwnSelfArtCount();
  for (size_t i = 0; i < n; ++i)
    if (SelfArts[i].Name() == name) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------------------
// the fight screen's action effects, start-up and shut-down

int32_t FightFigureEffect(int32_t actionSkill, int32_t owner, uint8_t pose) {
  if (KFManager) {
    const int32_t i = KFManager->IndexOfSkill(actionSkill);
    if (i >= 0 && static_cast<size_t>(i) < KFManager->Attributes.size()) {
      const uint8_t kind = KFManager->Attributes[static_cast<size_t>(i)].BasicKinds[0];
      if (kind == 10) return 801001;
      if (kind == 15) return 801401;
    }
  }
  if (owner >= 0 && owner < 250) {
    if (pose >= 171 && pose <= 173) return 801001;
    if (pose == 4) return 801401;
  }
  return actionSkill;
}

namespace {

// Motion kinds 7 and 12 and above draw nothing once their lead-in is over and never end a run there: a fight
// effect of theirs is over with the lead-in, and the player starts its next run from the beginning.
bool EndsWithLeadIn(ZQW_KFHandle& p) {
  const int32_t k = p.Def.MotionKind;
  if (p.InLeadIn || !(k == 7 || k >= 12)) return false;
  p.Rewind();
  p.InLeadIn = 1;
  return true;
}

}  // namespace

bool PlayFightSkillEffect(int32_t effect, int32_t owner, TFightPoint figure, TFightPoint target) {
  if (!KFManager) return true;
  ZQW_KFManager& kf = *KFManager;
  const Human* h = nullptr;
  if (ActiveFight) {
    if (owner >= 0 && owner < 250) h = &ActiveFight->Players[owner];
    else if (owner >= 1000 && owner < 1250) h = &ActiveFight->Npcs[owner - 1000];
  }
  if (h && h->Id != 0) kf.CurrentCombatantId = h->Id;
  // A combatant's action plays the effect its skill's attack class (or, for a player, its pose) calls for.
  if (h) effect = FightFigureEffect(effect, owner, h->ActionState);
  int32_t shape = 0;
  const int32_t slot = kf.StartSkillEffect(effect, shape, owner, 0);
  if (h && h->Id != 0) kf.SetEffectSpeedFor(h->Id);
  if (h && IsSpecialSkillId(h->ActionId)) kf.SpeedFactor = 0;
  // A slot without a player has nothing to show: its action goes on at once rather than waiting forever.
  ZQW_KFHandle* p = kf.EffectPlayer(slot);
  if (!p) return true;
  if (kf.DrawSkillEffect(figure.X, figure.Y, target.X, target.Y, slot)) return true;
  // The own man's turn in a real-time fight does not wait for the effect: the run is cut short, ready to
  // start again from its beginning.
  if (h && owner < 250 && h->ActionPermit && h->Id == FightRoleAccess::OwnManId() && IsRealTimeBattle()) {
    p->Rewind();
    p->InLeadIn = 1;
    return true;
  }
  return EndsWithLeadIn(*p);
}

bool PlayShownSkillEffect(int32_t skill, int32_t owner, TFightPoint point) {
  if (!KFManager) return true;
  int32_t shape = 0;
  const int32_t slot = KFManager->StartSkillEffect(skill, shape, owner, 0);
  ZQW_KFHandle* p = KFManager->EffectPlayer(slot);
  if (!p) return true;
  if (KFManager->DrawSkillEffect(point.X, point.Y, point.X, point.Y, slot)) return true;
  return EndsWithLeadIn(*p);
}

void InstallSkillEffectHooks() {
  TRV::SkillEffectPlayer = PlayFightSkillEffect;
  TRV::ShownSkillPlayer = PlayShownSkillEffect;
  qe_PureShowCombatant = FightPureShowCombatant;
}

void FreeSkillEffectGlobals() {
  if (TRV::SkillEffectPlayer == PlayFightSkillEffect) TRV::SkillEffectPlayer = nullptr;
  if (TRV::ShownSkillPlayer == PlayShownSkillEffect) TRV::ShownSkillPlayer = nullptr;
  qe_PureShowCombatant = nullptr;
  TSOV_PureShow::Release();
  FreeCooperateLight();
  if (KFManager) KFManager->FreeAllEffects();
}

bool DrawWorldSkillEffect(int32_t effectId, int32_t x, int32_t y, bool keyed) {
  if (!KFManager) return false;
  int32_t shape = 0;
  const int32_t slot = KFManager->StartSkillEffect(effectId, shape, 0, 0);
  KFManager->SpeedFactor = 10;
  return keyed ? KFManager->DrawSkillEffectKeyed(x, y, x, y, slot) : KFManager->DrawSkillEffect(x, y, x, y, slot);
}
