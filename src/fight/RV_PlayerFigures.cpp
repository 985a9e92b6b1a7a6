// Player figures of the fight scene: the man figure with its look record, the stealth rules and the blink,
// the mount, the special-look glow, the event effects and the cooperation light; the summoned guards that
// look like their owner; and the war-mode figure of fight kind 19 with its item layers.
#include <algorithm>

#include "martial/SOV_CooperateLight.h"
#include "martial/SOV_SkillEffect.h"
#include "martial/ZQW_KF_Unit.h"
#include "fight/RV_Bounds.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Setup.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_npcdb.h"
#include "platform/clock.h"
#include "world/qe_man.h"
#include "world/qe_players.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"

const TFigureCall* qe_FightFigureCall = nullptr;
TFightFigureHooks qe_FightFigureHooks;

bool CombatantShowsManEffects(int32_t mergedIndex) {
  if (!ActiveFight || mergedIndex < 0 || mergedIndex >= 500) return false;
  const Human& h = ActiveFight->MergedCombatants[mergedIndex];
  if (h.Down) return false;
  return h.Code == FightRoleAccess::OwnManId() || h.Hidden || h.Stealth != 1;
}

void DrawFightManEffects(int32_t manId, int32_t x, int32_t y) {
  Tqe_Man* m = FightManOfId(manId);
  if (!m || !m->SkillEffectShown) return;
  // The man's timed skill effect plays over his fight figure as it would over his map figure, and ends
  // when its time is over.
  DrawWorldSkillEffect(m->SkillEffectId, x + m->SkillEffectDx, y + m->SkillEffectDy, m->SkillEffectVariant != 0);
  m->SkillEffectShown = CurrentTimeMs - m->SkillEffectStart < m->SkillEffectDuration ? 1 : 0;
}

void DrawFightFigure(const TFigureCall& call, const Human& h) {
  if (!TRV::FigureDrawer) return;
  const TFigureCall* outer = qe_FightFigureCall;
  qe_FightFigureCall = &call;
  TRV::FigureDrawer(static_cast<int>(call.Kind), call.X, call.Y, call.Figure, call.Action, call.Direction,
                    call.Frame, call.Tint, h);
  qe_FightFigureCall = outer;
}

namespace {

TFigureCall Call(TFigureCall::TKind kind, int32_t x, int32_t y, int32_t figure, int32_t tint, int32_t frame,
                 int32_t direction, int32_t action) {
  TFigureCall c;
  c.Kind = kind;
  c.X = x;
  c.Y = y;
  c.Figure = figure;
  c.Tint = tint;
  c.Frame = frame;
  c.Direction = direction;
  c.Action = action;
  return c;
}

TFigureCall ManCall(int32_t x, int32_t y, int32_t bodyKind, const int16_t (&look)[3], int32_t tint, int32_t frame,
                    int32_t direction, int32_t action) {
  TFigureCall c = Call(TFigureCall::Man, x, y, bodyKind, tint, frame, direction, action);
  std::copy(std::begin(look), std::end(look), std::begin(c.Look));
  return c;
}

constexpr int16_t kBareLook[3] = {-2, 0, 0};

uint16_t PlayerFigure(const Human& h) { return static_cast<uint16_t>(h.BodyLook); }
bool Jumping(const Human& h) { return h.LeapHeight > 0; }

// A part of a man-manager picture added onto the scene picture, the source rectangle clipped to the picture.
void AddPicturePart(const Tqe_Mem8bit& pic, std::string_view name, int32_t x, int32_t y, plat::Rect src,
                    bool useKey) {
  TraceFightScreen('p', x, y, name, src.left, src.top);
  if (!pic.Pixels() || !qe_ScreenPic.Loaded()) return;
  if (src.left < 0) x -= src.left, src.left = 0;
  if (src.top < 0) y -= src.top, src.top = 0;
  src.right = std::min(src.right, pic.Width());
  src.bottom = std::min(src.bottom, pic.Height());
  if (src.right <= src.left || src.bottom <= src.top) return;
  qe_ScreenPic.DrawPartAdditive(x, y, pic, src, useKey);
}

const TManPictures* PlayerManPictures() { return qe_ManManager ? qe_ManManager->Pictures.get() : nullptr; }

void DrawCycleText(int32_t x, int32_t y, std::string_view text) {
  FightScreenText(1, x - 30, y, text, 15, FightCycleColour());
}

// The first of the fight's player records with the id (nullptr when none).
Human* PlayerRecordWithId(TRV_Fight& f, int32_t id) {
  const int n = std::min<int>(f.ScanCount, 250);
  for (int i = 0; i < n; ++i)
    if (f.Players[i].Id == id) return &f.Players[i];
  return nullptr;
}

int32_t MountFigure(uint16_t code) {
  const int32_t i = NpcRecordIndexOfCode(code);
  return i > 0 && i < static_cast<int32_t>(kNpcSlots) ? NpcTable[static_cast<size_t>(i)].Figure : 0;
}

}  // namespace

void DrawOwnArtName(const Human& r, int32_t x, int32_t y) {
  const int32_t art = qe_FightFigureHooks.CurrentArtId ? qe_FightFigureHooks.CurrentArtId() : r.ActionId / 100;
  // One buffer for the name, so that drawing it from frame to frame allocates nothing.
  static std::string name;
  name.clear();
  if (KFManager) KFManager->GetSkillName(art, 0, name);
  else if (qe_FightServices.SkillName) name = qe_FightServices.SkillName(art);
  DrawCycleText(x, y, name);
}

void DrawManFlat(const Human& h, int32_t x, int32_t y, int32_t bodyKind, const int16_t (&look)[3], int32_t tint,
                 int32_t frame, int32_t direction, int32_t action) {
  DrawFightFigure(ManCall(x, y, bodyKind, look, tint, frame, direction, action), h);
}

void DrawManLifted(const Human& h, int32_t x, int32_t y, int32_t bodyKind, const int16_t (&look)[3], int32_t tint,
                   int32_t frame, int32_t direction, int32_t action, uint8_t shadowKind) {
  TFigureCall shadow = ManCall(x, y + 10, bodyKind, look, tint, frame, direction, action);
  shadow.ShadowKind = shadowKind;
  shadow.Body = false;
  shadow.ThirdFlag = 1;
  DrawFightFigure(shadow, h);
  TFigureCall body = ManCall(x, y - h.LeapHeight, bodyKind, look, tint, frame, direction, action);
  body.Shadow = false;
  DrawFightFigure(body, h);
}

void DrawFigureFlat(const Human& h, int32_t x, int32_t y, int32_t figure, int32_t tint, int32_t frame,
                    int32_t direction, int32_t action) {
  DrawFightFigure(Call(TFigureCall::Whole, x, y, figure, tint, frame, direction, action), h);
}

void DrawFigureLifted(const Human& h, int32_t x, int32_t y, int32_t figure, int32_t tint, int32_t frame,
                      int32_t direction, int32_t action) {
  TFigureCall shadow = Call(TFigureCall::Whole, x, y + 10, figure, tint, frame, direction, action);
  shadow.ShadowKind = 1;
  shadow.Body = false;
  DrawFightFigure(shadow, h);
  TFigureCall body = Call(TFigureCall::Whole, x, y - h.LeapHeight, figure, tint, frame, direction, action);
  body.Shadow = false;
  DrawFightFigure(body, h);
}

void FightLookRecord(const Tqe_Man* man, int16_t (&look)[3]) {
  if (!man) {
    std::copy(std::begin(kBareLook), std::end(kBareLook), std::begin(look));
    return;
  }
  man->LookTriple(look);
}

Tqe_Man* FightManOfId(int32_t id) {
  if (!qe_ManManager || id == 0) return nullptr;
  const int32_t slot = qe_ManManager->IndexOfId(id);
  return slot >= 0 ? qe_ManManager->GetMan(slot) : nullptr;
}

Human* PlayerRecordOf(TRV_Fight& f, int32_t mergedIndex) {
  if (mergedIndex < 0 || mergedIndex >= 500) return nullptr;
  const Human& r = f.MergedCombatants[mergedIndex];
  if (r.MergedSourceTable != 1 || r.MergedSourceIndex >= 250) return nullptr;
  return &f.Players[r.MergedSourceIndex];
}

void DrawFigureEventEffects(Human& p, int32_t x, int32_t y) {
  const TManPictures* pics = PlayerManPictures();
  static const Tqe_Mem8bit kNone;
  const Tqe_Mem8bit& p238 = pics ? pics->KungFuPictures[1] : kNone;
  const Tqe_Mem8bit& p217 = pics ? pics->KungFuPictures[0] : kNone;
  const Tqe_Mem8bit& p218 = pics ? pics->KungFuPictures[3] : kNone;
  if (p.EventFlagA) {
    const int32_t a = p.EventCounterA;
    AddPicturePart(p238, "238", x - 150, y - 200, plat::Rect{0, 350 * a, 350, 350 * a + 350}, false);
    if (a > 29) p.EventFlagA = 0;
  }
  if (p.EventFlagB) {
    const int32_t b = p.EventCounterB, c = p.EventCounterC;
    AddPicturePart(p217, "217", x - 100, y - 150, plat::Rect{0, 200 * b, 200, 200 * b + 200}, false);
    AddPicturePart(p218, "218", x - 100, y - 150, plat::Rect{0, 200 * c, 200, 200 * c + 200}, false);
    if (b >= 28 || c >= 21) p.EventFlagB = 0;
  }
}

void DrawSpecialLookGlow(int32_t x, int32_t y) {
  const int32_t map = FightRoleAccess::OwnMapNumber();
  if ((map >= 17001 && map <= 17090) || !RV) return;
  const TManPictures* pics = PlayerManPictures();
  static const Tqe_Mem8bit kNone;
  const int32_t a = RV->Frame80, b = RV->Frame80Long;
  AddPicturePart(pics ? pics->KungFuPicture076 : kNone, "076", x - 75, y - 120,
                 plat::Rect{0, 150 * a, 150, 150 * a + 150}, false);
  AddPicturePart(pics ? pics->KungFuPictures[0] : kNone, "217", x - 100, y - 150,
                 plat::Rect{0, 200 * b, 200, 200 * b + 200}, false);
}

void CheckWeaponLook(TRV_Fight& f, Human* p, const Tqe_Man* man) {
  if (!p || !man) return;
  const uint16_t weapon = static_cast<uint16_t>(man->StateSlots[2].Code);
  if (p->WeaponCode != weapon) f.PlayersChanged = 1;
  p->WeaponCode = weapon;
}

bool IsTransformedTitleHolder(const Human& r) {
  const int32_t holder = FightRoleAccess::TitleHolderId();
  return holder != 0 && r.Code == holder && holder == FightRoleAccess::TransformedId();
}

int32_t TitleBodyKind(const TRV_Fight& f, const Human& r) {
  const int32_t holder = FightRoleAccess::TitleHolderId();
  const int32_t saved = qe_PlayerManager ? qe_PlayerManager->SpecialFigureSavedLook : 0;
  if (holder != 0 && r.Code == holder && f.FightKind != 19 && saved != 0) return saved >= 128 ? 131 : 5;
  if (r.Code == FightRoleAccess::OwnManId()) return PlayerFigure(r);
  // A listed title holder missing from the list has no body kind (0).
  return FightRoleAccess::PlayerLookKindHook ? FightRoleAccess::PlayerLookKindHook(r.Code) : 0;
}

namespace {

// The figure of a seen player standing: the war-figure states of fight kind 5, the transformed title
// holder, the war mode, else the man with the test texts.
void DrawStandingPlayer(TRV& rv, TRV_Fight& f, Human& r, int32_t index, const int16_t (&look)[3], int32_t x,
                        int32_t y, int32_t frame, int32_t direction, int32_t action) {
  const int32_t war = FightRoleAccess::WarFigureState(r);
  if (f.FightKind == 5 && (war == 1 || war == 2)) {
    DrawFigureFlat(r, x, y, 42014 + war, 0, frame, direction, FigureAction(action, index));
  } else if (IsTransformedTitleHolder(r) && f.FightKind != 19) {
    DrawManFlat(r, x, y, TitleBodyKind(f, r), look, FigureTint(0, index), frame, direction,
                FigureAction(action, index));
  } else if (f.FightKind == 19) {
    DrawWarModeFigure(rv, x, y, index, action, direction, frame);
  } else {
    DrawManFlat(r, x, y, PlayerFigure(r), look, FigureTint(0, index), frame, direction, FigureAction(action, index));
    if (IsSpecialTestMan(0)) {
      TFightLine side, cell;
      side << "阵营:" << int64_t{r.Side};
      cell << int64_t{r.CellX} << "," << int64_t{r.CellY};
      FightScreenText(1, x - 30, y - 160, side.View(), 15, 0xFFFF);
      FightScreenText(1, x - 30, y - 180, cell.View(), 15, 0xFFFF);
    }
  }
}

void DrawMountFlat(Human& r, int32_t index, const int16_t (&look)[3], int32_t x, int32_t y, int32_t frame,
                   int32_t direction, int32_t action) {
  if (r.MountCode >= 1 && r.MountCode <= 65534 && r.MountShown && r.MountLife > 0) {
    DrawFigureFlat(r, x + 10, y + 25, MountFigure(r.MountCode), 8, frame, direction, 1);
  } else if (r.MountCode == 65535 && r.ManMountShown) {
    DrawManFlat(r, x + 10, y + 25, PlayerFigure(r), look, 8, frame, direction, FigureAction(action == 1 ? 1 : 7, index));
  }
}

void DrawMountLifted(Human& r, int32_t index, const int16_t (&look)[3], int32_t x, int32_t y, int32_t frame,
                     int32_t direction, int32_t action) {
  const int32_t u = FigureAction(action == 1 ? 1 : 2, index);
  if (r.MountCode >= 1 && r.MountCode <= 65534 && r.MountShown && r.MountLife > 0) {
    DrawFigureLifted(r, x + 10, y + 25, MountFigure(r.MountCode), 8, frame, direction, u);
  } else if (r.MountCode == 65535 && r.ManMountShown) {
    DrawManLifted(r, x + 10, y + 25, PlayerFigure(r), look, 8, frame, direction, u);
  }
}

}  // namespace

// A player in the fight kinds where players wear their man figure.
void DrawPlayerFigure(TRV& rv, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction) {
  TRV_Fight& f = *ActiveFight;
  Human& r = f.MergedCombatants[index];
  Human* p = PlayerRecordOf(f, index);
  int32_t action = 7;
  PlayerPoseAction(r, action, frame);
  const int32_t ownId = FightRoleAccess::OwnManId();
  const Tqe_Man* man = r.Id == ownId && qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole
                                                                                : FightManOfId(r.Id);
  if (!man && r.Id != ownId) return;
  int16_t look[3];
  FightLookRecord(man, look);
  CheckWeaponLook(f, p, man);
  if (PlayerFigure(r) == 0) return;
  // The cooperation light is placed once over the figure.
  if (r.InCombo == 1 && r.ComboLightPending == 1) {
    TSOV_CooperateLight& light = EnsureCooperateLight();
    light.LoadPicture(1);
    light.X = x - 40;
    light.Y = y - 100;
    if (Human* q = PlayerRecordWithId(f, r.Id)) q->ComboLightPending = 0;
  }
  r.SpecialLook = qe_FightFigureHooks.AnyCodeInItemTable &&
                          qe_FightFigureHooks.AnyCodeInItemTable(look[0], look[1], look[2])
                      ? 1
                      : 0;
  const bool own = r.Code == ownId;
  const uint8_t see = qe_FightScreen.SeeStealth;
  static Human kNoRecord{};
  Human& events = p ? *p : kNoRecord;
  if (Jumping(r)) {
    const bool seen = own ? (r.Stealth == 0 && r.Stealth2 != 1) || see != 0
                          : (r.Stealth == 0 && r.Stealth2 == 0) || see == 1;
    if (seen) {
      const int32_t body = IsTransformedTitleHolder(r) ? TitleBodyKind(f, r) : PlayerFigure(r);
      DrawManLifted(r, x, y, body, look, FigureTint(0, index), frame, direction, FigureAction(action, index));
      if (own) DrawOwnArtName(r, x, y - r.LeapHeight - 60);
      else DrawCycleText(x, y - r.LeapHeight - 60, "轻功跳跃");
      if (r.SpecialLook) DrawSpecialLookGlow(x, y - r.LeapHeight);
      DrawFigureEventEffects(events, x, y);
    } else if (r.Stealth == 2) {
      TFigureCall bare = ManCall(x, y, PlayerFigure(r), kBareLook, 0, frame, direction, FigureAction(action, index));
      bare.ThirdFlag = 1;
      DrawFightFigure(bare, r);
    }
    DrawMountLifted(r, index, look, x, y, frame, direction, action);
  } else if (own) {
    DrawStandingPlayer(rv, f, r, index, look, x, y, frame, direction, action);
    DrawMountFlat(r, index, look, x, y, frame, direction, action);
    if (r.SpecialLook) DrawSpecialLookGlow(x, y);
    DrawFigureEventEffects(events, x, y);
  } else {
    uint8_t blink = 0;
    if (Human* q = PlayerRecordWithId(f, r.Id); q && q->StealthBlink != 0) {
      if (++q->StealthBlink > 4) q->StealthBlink = 0;
      blink = q->StealthBlink;
    }
    if ((r.Stealth == 0 && r.Stealth2 == 0) || see == 1 || (blink >= 2 && blink <= 4)) {
      DrawStandingPlayer(rv, f, r, index, look, x, y, frame, direction, action);
      if (r.SpecialLook) DrawSpecialLookGlow(x, y);
      DrawFigureEventEffects(events, x, y);
    } else if (r.Stealth == 2) {
      TFigureCall bare = ManCall(x, y, PlayerFigure(r), kBareLook, 0, frame, direction, FigureAction(action, index));
      bare.ThirdFlag = 1;
      DrawFightFigure(bare, r);
    }
    DrawMountFlat(r, index, look, x, y, frame, direction, action);
  }
  // The timed map effects of the man over the figure.
  if (qe_FightFigureHooks.ShowsManEffects && qe_FightFigureHooks.DrawManEffects &&
      qe_FightFigureHooks.ShowsManEffects(index) && FightManOfId(r.Id))
    qe_FightFigureHooks.DrawManEffects(r.Id, x, Jumping(r) ? y - r.LeapHeight : y);
}

void TRV::DrawGuardFigure(int32_t linked, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction) {
  TRV_Fight& f = *ActiveFight;
  const Human& r = f.MergedCombatants[index];
  static TIndexSite guardOwner{"guard's owner index"};
  if (r.Hidden || !IndexInRange(linked, 0, 499, guardOwner)) return;
  const Human& owner = f.MergedCombatants[linked];
  int32_t action = 7;
  PlayerPoseAction(r, action, frame);
  const int32_t act = FigureAction(action, index);
  const bool own = r.OwnerId == FightRoleAccess::OwnManId();
  const Tqe_Man* man = own && qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole
                                                                      : FightManOfId(r.OwnerId);
  if (!man && !own) return;
  int16_t look[3];
  FightLookRecord(man, look);
  const int32_t body = PlayerFigure(owner);
  if (body == 0) return;
  if (Jumping(r)) {
    const int32_t tint = own ? FigureTint(2, index) : FigureTint(0, index);
    DrawManLifted(r, x, y, body, look, tint, frame, direction, act, 1);
    if (own) DrawOwnArtName(f.Players[0], x, y - r.LeapHeight - 60);
    else DrawCycleText(x, y - r.LeapHeight - 60, "轻功跳跃");
    return;
  }
  const int32_t tint = own && r.Code == 38179 ? FigureTint(2, index) : 7;
  DrawManFlat(r, x, y, body, look, tint, frame, direction, act);
}

void DrawWarModeFigure(TRV& rv, int32_t x, int32_t y, int32_t index, int32_t action, int32_t direction,
                       int32_t frame) {
  TRV_Fight& f = *ActiveFight;
  const Human& r = f.MergedCombatants[index];
  const int32_t act = FigureAction(action, index);
  bool drawn = true, replaced = false, heroGlow = false;
  auto glow = [&](int picture) {
    const Tqe_Mem8bit* pic = rv.WarPictures[static_cast<size_t>(picture)].get();
    const int32_t e = rv.WarFrames[4];
    static const Tqe_Mem8bit kNone;
    AddPicturePart(pic ? *pic : kNone, picture == 51 ? "51" : picture == 52 ? "52" : "53", x - 150, y - 190,
                   plat::Rect{290 * e, 0, 290 * e + 290, 290}, true);
  };
  for (int slot = 0; slot < 12 && r.WarTeam >= 1 && r.WarTeam <= 14 && qe_FightFigureHooks.WarTeamSlot; ++slot) {
    uint8_t held = 0;
    uint16_t code = 0;
    if (!qe_FightFigureHooks.WarTeamSlot(r.WarTeam, slot, held, code) || held != 1) continue;
    switch (code) {
      case 4082: case 4102: case 4111: case 4213: case 4228: glow(52); break;
      case 4087: case 4104: glow(53); break;
      case 4121: case 4123: glow(51); break;
      case 4110: case 4126:
        drawn = false;
        replaced = true;
        DrawFigureFlat(r, x, y, code == 4110 ? 10686 : 10681, 0, frame, direction, act);
        break;
      case 4167: case 4222: drawn = false; break;
      case 4153: case 4159: case 4164: case 4171: case 4176: case 4177: case 4192: case 4201: case 4220:
      case 4221: case 4245: heroGlow = true; break;
      default: break;
    }
  }
  const int32_t map = FightRoleAccess::OwnMapNumber();
  if (map >= 17011 && map <= 17090) {
    if (drawn) DrawFigureFlat(r, x, y, PlayerFigure(r), FigureTint(0, index), frame, direction, act);
  } else if (drawn) {
    DrawFigureFlat(r, x, y, PlayerFigure(r), 0, frame, direction, act);
    if (heroGlow) {
      TraceFightScreen('p', x - 162, y - 240, "hero", 0, 0);
      if (const Tqe_Mem8bit* hero = rv.HeroPictures[1].get(); hero && hero->Pixels() && qe_ScreenPic.Loaded())
        qe_ScreenPic.DrawAdditiveFrom(x - 162, y - 240, *hero, true);
    }
  } else if (!replaced && r.Code == FightRoleAccess::OwnManId()) {
    // Hidden from the others, the own player sees himself dimmed.
    DrawFigureFlat(r, x, y, PlayerFigure(r), 10, frame, direction, act);
    FightScreenText(1, x - 20, y - 35, "隐身中", 15, 0x001F);
  }
  // The full-screen and own layers of the war mode's counters.
  const int32_t c = rv.WarFrames[2], g = rv.WarFrames[6], d = rv.WarFrames[3];
  if (c > 0) {
    TraceFightScreen('p', 0, 0, "war8", c - 1, 0);
    if (const Tqe_Mem8bit* pic = rv.WarSmallPictures[8].get(); pic && pic->Pixels() && qe_ScreenPic.Loaded())
      qe_ScreenPic.DrawPartFrom(0, 0, *pic, plat::Rect{640 * (c - 1), 0, 640 * c, 480}, true);
  }
  static const Tqe_Mem8bit kNone;
  if (g > 0) {
    const Tqe_Mem8bit* pic = rv.WarPictures[62].get();
    AddPicturePart(pic ? *pic : kNone, "62", 210, 50, plat::Rect{500 * (g - 1), 0, 500 * g, 400}, true);
  }
  if (d > 0 && r.Code == FightRoleAccess::OwnManId()) {
    const Tqe_Mem8bit* pic = rv.WarSmallPictures[9].get();
    AddPicturePart(pic ? *pic : kNone, "war9", x - 130, y - 330, plat::Rect{250 * (d - 1), 0, 250 * d, 390}, true);
  }
}
