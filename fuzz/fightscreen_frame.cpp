// Frames of the fight screen drawn from random state: the input fills combatant records of both tables and
// a few fight fields (kind, scene, view, grid size, marks); three frames are drawn with elements in place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Setup.h"
#include "foundation/qe_graph.h"
#include "platform/bytes.h"
#include "testsupport/fight_state_builder.h"

namespace fuzz_fightscreen_frame {

// Keeps the timers and images the fight object owns (the record's pointers) and bounds the pixel values.
void Sanitize(Human& h, const Human& owned) {
  h.FirearmTimer = owned.FirearmTimer;
  h.SectSkillTimer = owned.SectSkillTimer;
  h.StatusImage = owned.StatusImage;
  h.GaugeTimer = owned.GaugeTimer;
  h.PixelOffsetX %= 100000;
  h.PixelOffsetY %= 100000;
  h.LeapHeight %= 100000;
}

}  // namespace fuzz_fightscreen_frame

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_fightscreen_frame;
  static TRV* rv = [] {
    auto* r = new TRV();
    RV = r;
    qe_ScreenPic.SetSize(800, 600);
    for (const char* name : {"Chip2", "T010", "Obj0", "003", "Bar1"})
      testkit::AddElement(*r, name, testkit::CellPicture(10, 2, 96, 49));
    return r;
  }();
  RV = rv;
  if (size < 12) return 0;
  plat::ByteReader r(std::span<const uint8_t>(data, size));
  // One fight object for the whole run (making it is the slow part); its tables are reset per input.
  rv->FightKind = r.U8() % 34;
  if (!ActiveFight && !rv->EnterFight()) return 0;
  TRV_Fight& f = *ActiveFight;
  for (int i = 0; i < 8; ++i) {
    for (Human* h : {&f.Players[i], &f.Npcs[i]}) {
      const Human owned = *h;
      ClearHuman(*h);
      Sanitize(*h, owned);
    }
  }
  f.FightKind = rv->FightKind;
  f.SceneId = r.I32();
  testkit::LayOutOpenGrid(f, 400 + (r.U8() % 64) * 16, 400 + (r.U8() % 64) * 16);
  f.MapOriginX = -(r.U16() % 4000);
  f.MapOriginY = -(r.U16() % 4000);
  f.PendingCommand = r.U8();
  rv->CtrlHeld = r.U8() & 1;
  rv->SubMode = r.U8();
  f.PlayerCount = r.U8() % 8;
  f.NpcCount = r.U8() % 8;
  for (int i = 0; i < f.PlayerCount + f.NpcCount; ++i) {
    Human& h = i < f.PlayerCount ? f.Players[i] : f.Npcs[i - f.PlayerCount];
    const Human owned = h;
    uint8_t raw[sizeof(Human)] = {};
    const size_t n = std::min<size_t>(r.Remaining(), 96);
    r.Bytes(raw, n);
    std::memcpy(static_cast<void*>(&h), raw, sizeof(Human));
    h.PixelOffsetX = r.I16();
    h.PixelOffsetY = r.I16();
    h.CellX = r.U8();
    h.CellY = r.U8();
    h.TargetCellX = r.U8();
    h.TargetCellY = r.U8();
    h.ActionState = r.U8();
    h.ActionStep = r.U8() % 5;
    h.MoveKind = r.U8();
    h.Down = r.U8() & 1;
    h.Hidden = r.U8() & 1;
    h.BodyLook = r.I16();
    h.LeapHeight = r.I16();
    h.LinkedNpcIndex = r.I16();
    for (int s = 0; s < 28; ++s) h.StatusValues[s] = static_cast<int16_t>(r.U8() & 1);
    // Hit stacks, titles and marks of the overlays.
    h.DamageShowCounter = r.U8();
    for (int k = 0; k < 4; ++k) h.DamageHistory[k] = r.I32();
    h.StateCodes[3] = r.U8();
    h.HeroRole = r.U8();
    h.EventMark = r.U8();
    h.EventCounter = r.U8();
    h.OwnerIndex = r.I16();
    h.Code = r.I32();
    h.Id = r.I32();
    h.Name.Length = r.U8();
    h.LabelCounter = r.U8();
    h.ActionLabel.Length = r.U8();
    // The figures' looks and states: stealth, mount, war mode, the sea monster's last frame.
    h.Stealth = r.U8() % 3;
    h.Stealth2 = r.U8() % 2;
    h.StealthBlink = r.U8();
    h.MountCode = r.U16();
    h.MountShown = r.U8() & 1;
    h.ManMountShown = r.U8() & 1;
    h.MountLife = r.I32();
    h.InCombo = r.U8() & 1;
    h.ComboLightPending = r.U8() & 1;
    h.Concealed = r.U8() % 2;
    h.WarTeam = r.U8();
    h.WarStates[r.U8() % 75] = 1;
    h.EventFlagA = r.U8() & 1;
    h.EventCounterA = r.U16();
    h.EventFlagB = r.U8() & 1;
    h.EventCounterB = r.U16();
    h.EventCounterC = r.U16();
    h.LastFrame = r.U8();
    Sanitize(h, owned);
  }
  // The screen's own fields: end code, talk line, titles, watched id, token cell and cell effects.
  f.EndCode = r.U16();
  f.ParticipantMode = r.U8() % 9;
  f.DialogueEntry = r.U8();
  f.Dialogue[r.U8() % 63] = {r.U16(), r.I32(), {}};
  rv->DialogueShown = r.U8() & 1;
  qe_FightScreen.BattleTitle = r.U8();
  qe_FightScreen.ClosingCountdown = r.U8() & 1;
  qe_FightScreen.ShowResult = r.U8() & 1;
  qe_FightScreen.TargetIdState = r.I32();
  qe_FightScreen.TokenCellX = r.U8();
  qe_FightScreen.TokenCellY = r.U8();
  qe_FightScreen.MoveConfirmStep = r.U8() % 5;
  f.CursorCellX = r.U8();
  f.CursorCellY = r.U8();
  f.Kind15Show = r.U8() % 4;
  f.Kind15ShowOn = r.U8() & 1;
  f.Kind15ShowStep = r.I32();
  for (uint8_t& s : f.NpcPictureStates) s = r.U8() % 6;
  f.SleepTextShown = r.U8() & 1;
  for (int k = 1; k <= 8; ++k) f.FlagCellsA[k][0] = r.U8(), f.FlagCellsA[k][1] = r.U8();
  qe_FightScreen.SeeStealth = r.U8() % 3;
  qe_FightScreen.RevealConcealed = r.U8() & 1;
  StartFightCellEffect(r.U8(), r.U8(), r.U8());
  f.PanelOpen = 1;
  f.PanelStage = 1 + (r.U8() & 1);
  f.PendingCommand = r.U8();
  for (int b = 1; b <= 34; ++b) {
    f.CommandButtons[b].Enabled = r.U8() & 1;
    f.CommandButtons[b].X = r.I16();
    f.CommandButtons[b].Y = r.I16();
    f.CommandButtons[b].SkillCount = r.U8();
  }
  BattleCell* marked[3] = {};
  for (int k = 0; k < 3 && r.Remaining() >= 2; ++k) {
    BattleCell& c = f.Cell(r.U8() % (f.GridExtent + 1), r.U8() % (f.GridExtent + 1));
    c.ObjectKind = 2;
    c.MoveMark = 1;
    c.PathMark = c.EffectMark = 1;
    c.FormationMarkCount[k] = 1 + k;
    marked[k] = &c;
  }
  f.ScanCount = static_cast<uint8_t>(f.PlayerCount + f.NpcCount);
  BuildMergedCombatantList(f);
  for (int k = 0; k < 2; ++k) {
    rv->DrawFightFrame();
    rv->DrawHudAndCommands();
    rv->DrawFightTalkPanel();
  }
  for (BattleCell* c : marked)
    if (c) {
      c->ObjectKind = c->MoveMark = c->PathMark = c->EffectMark = 0;
      std::fill(std::begin(c->FormationMarkCount), std::end(c->FormationMarkCount), 0);
    }
  return 0;
}
