#include "features/contest/qe_warmode_hud.h"

#include <algorithm>
#include <cstring>

#include "core/qe_notice.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "features/contest/qe_warmode_heroes.h"
#include "features/contest/qe_warmode_shop.h"
#include "fight/RV_Commands.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Grid.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Screen.h"
#include "fight/RV_WarMode.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "windows/chat/qe_channelpop.h"
#include "windows/chat/qe_dlgbutton.h"
#include "windows/hud/qe_hud.h"
#include "windows/charwin/qe_itemform.h"
#include "core/qe_gameset.h"
#include "core/qe_session.h"
#include "role/qe_rolerecords.h"
#include "platform/textcase.h"
#include "windows/chat/qe_chathooks.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "ui/qe_dialogs.h"

Tsov_WarHud* qe_WarHud = nullptr;

namespace {

constexpr uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kGreen = 0x07E0, kRed = 0xF800;
constexpr int kBar = 185;

int HudMap() { return qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->NowMap : 0; }
bool HudIn(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool Lobby() { return HudIn(HudMap(), 17011, 17090); }

// The map family: 1..4, 0 outside the war maps.
int Family() {
  const int m = HudMap();
  if (HudIn(m, 17001, 17003)) return 1;
  if (HudIn(m, 17011, 17090)) return 2;
  if (m == 17128 || m == 17129 || HudIn(m, 17164, 17172) || m == 17174 || m == 17175 || HudIn(m, 17316, 17333)) return 3;
  if (HudIn(m, 17339, 17341)) return 4;
  return 0;
}

int32_t FamilyBase() {
  static constexpr int32_t kBases[5] = {0, 4078, 4130, 4146, 4246};
  return kBases[Family()];
}

int StatusIcon(int32_t v) {
  std::string name;
  switch (Family()) {
    case 1: name = "Dota" + std::to_string(v + 63); break;
    case 2: name = "Dota2_" + std::to_string(v); break;
    case 3: name = v == 100 ? "Dota4_00" : "Dota4_" + std::to_string(v); break;
    case 4: name = "Dota6_" + std::to_string(v); break;
    default: return -1;
  }
  return UiPictures().IndexOfPicture(name);
}

int SkillIcon(int32_t code) {
  std::string name;
  switch (Family()) {
    case 1: name = "Dota" + std::to_string(code - 4078); break;
    case 2: name = "Dota_" + std::to_string(code - 4130); break;
    case 3: name = code == 4246 ? "Dota3_00" : "Dota3_" + std::to_string(code - 4146); break;
    case 4: name = "Dota5_" + std::to_string(code - 4246); break;
    default: return -1;
  }
  return UiPictures().IndexOfPicture(name);
}

void HudText(int x, int y, const std::string& s, uint16_t fore, int style = 0) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 0, x, y, true, s, 16, 600, 0, fore, style);
}

bool HudInside(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

int32_t HudLong(const std::array<uint8_t, 48>& b, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
int32_t HudLong(const std::array<uint8_t, 16>& b, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
int HudWord(const std::array<uint8_t, 48>& b, size_t at) { return b[at] | b[at + 1] << 8; }
int HudSignedWord(const std::array<uint8_t, 48>& b, size_t at) { return static_cast<int16_t>(HudWord(b, at)); }

void QueueRequest(const std::string& m) {
  if (qe_Commute) qe_Commute->QueueMessage(m);
}

int BarWidth(int64_t value, int64_t max, bool capped) {
  if (max <= 0) return 0;
  if (capped && value > max) return kBar;
  return static_cast<int>(std::clamp<int64_t>(value * kBar / max, 0, kBar));
}

TRV_Fight* WarFight() { return ActiveFight && ActiveFight->FightKind == 19 ? ActiveFight : nullptr; }

void Cancel(int x, int y) {
  if (ActiveFight) HandleFightCellClick(*ActiveFight, x, y, 1);
}

}  // namespace

bool IsWarHudMap(int32_t map) {
  return HudIn(map, 17001, 17005) || HudIn(map, 17011, 17090) || map == 17128 || map == 17129 || HudIn(map, 17164, 17172) ||
         map == 17174 || map == 17175 || HudIn(map, 17316, 17333) || HudIn(map, 17339, 17341);
}

bool IsWarSafeSpot(int32_t map, int x, int y, bool keys) {
  if (map == 17128) return x == 27 && HudIn(y, 59, 63);
  if (map == 17129) return x == 88 && HudIn(y, 54, 58);
  if (map != 17339) return false;
  if (!keys) return x >= 98;
  return (x == 112 && HudIn(y, 63, 69)) || (HudIn(x, 106, 112) && HudIn(y, 57, 75));
}

namespace {

// The own cell of the war battle on a safe spot (no war battle: never).
bool OnSafeSpot(bool keys) {
  const TRV_Fight* f = WarFight();
  return f && IsWarSafeSpot(HudMap(), f->Players[0].CellX, f->Players[0].CellY, keys);
}

// The index-th scene element of a layer (nullptr when the scene has none such).
ZQW_SceneHandle::TElement* SceneElement(int layer, int index) {
  if (!qe_SceneHandle) return nullptr;
  int seen = 0;
  for (ZQW_SceneHandle::TElement& e : qe_SceneHandle->Elements)
    if (e.Layer == layer && seen++ == index) return &e;
  return nullptr;
}

void SetElementPicture(int layer, int index, const std::string& name) {
  if (ZQW_SceneHandle::TElement* e = SceneElement(layer, index)) {
    e->Name = name.substr(0, 50);
  }
}

}  // namespace

void Tsov_WarHud::ShowStructureDamage(int n, int32_t life, int kind) {
  const TRV_Fight* f = ActiveFight;
  if (!f || !HudIn(n, 0, 249)) return;
  const int32_t code = f->Npcs[n].Code, full = f->Npcs[n].MaxLife;
  const bool low = life < full / 3, high = life >= int64_t{2} * full / 3;
  const auto pick = [&](const char* lowName, const char* highName, const char* midName) {
    return std::string(low ? lowName : high ? highName : midName);
  };
  if (code == 60880 || kind == 6) SetElementPicture(3, 0, life == 0 ? "1734028" : pick("1734028", "1734026", "1734027"));
  if (code == 60881 || kind == 7) SetElementPicture(3, 8, life == 0 ? "1734031" : pick("1734031", "1734029", "1734030"));
  if (code == 60328 || kind == 1) {
    SetElementPicture(3, 0, pick("1700103", "1700101", "1700102"));
    return;
  }
  static constexpr int kElements[4][10] = {{2, 1, 5, 4, 0, 6, 5, 7, 8, 9},
                                           {7, 6, 9, 8, 3, 15, 16, 19, 18, 20},
                                           {2, 3, 5, 4, 0, 19, 14, 9, 7, 8},
                                           {6, 7, 9, 8, 1, 31, 27, 23, 18, 22}};
  int row = -1;
  for (int k = 2; k <= 5 && row < 0; ++k)
    if (code == 60327 + k || kind == k) row = k - 2;
  if (row < 0) return;
  for (int e = 1; e <= 10; ++e) {
    const int layer = e <= 5 ? 2 : 3, index = kElements[row][e - 1];
    if (life == 0) {
      if (ZQW_SceneHandle::TElement* el = SceneElement(layer, index)) el->State = 5;
      continue;
    }
    SetElementPicture(layer, index, std::to_string((low ? 1700225 : high ? 1700205 : 1700215) + e));
  }
}

void Tsov_WarHud::RightMouseDown(uint8_t, int x, int y) {
  const WarSeatRecord* v = Viewed();
  if (!v || !OwnView() || !WarFight() || !HudInside(x, y, 516, 484, 621, 559)) return;
  for (int slot = 1; slot <= 6; ++slot) {
    const int j = slot <= 3 ? slot : slot - 3, top = slot <= 3 ? 486 : 532;
    if (!HudInside(x, y, 481 + 36 * j, top, 517 + 36 * j, top + 36)) continue;
    const size_t at = 3 * static_cast<size_t>(slot - 1);
    const int code = v->ItemBlock[at] | v->ItemBlock[at + 1] << 8;
    if (code == 0) return;
    dropCount_ = v->ItemBlock[at + 2];
    std::string name;
    UiItems().ItemNameOfCode(static_cast<uint16_t>(code), name);
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(code, "确定丢弃『" + name + "』？", [](bool ok, int value) {
        if (qe_WarHud) qe_WarHud->DropItemAnswer(ok, value);
      });
    return;
  }
}

void Tsov_WarHud::DropItemAnswer(bool ok, int code) {
  TRV_Fight* f = WarFight();
  const WarSeatRecord* v = Viewed();
  if (!ok || !f || !v || !OwnView()) return;
  int slot = 0;
  for (int s = 1; s <= 6 && slot == 0; ++s) {
    const size_t at = 3 * static_cast<size_t>(s - 1);
    if ((v->ItemBlock[at] | v->ItemBlock[at + 1] << 8) == code && v->ItemBlock[at + 2] == dropCount_) slot = s;
  }
  int x = f->Players[0].CellX, y = f->Players[0].CellY;
  if (f->Cell(y, x).GroundItemCode != 0) {
    bool found = false;
    for (int i = 1; i <= 5 && !found; ++i) {
      const int cx = x - i, cy = y - i;
      if (!HudIn(cx, 0, 250) || !HudIn(cy, 0, 250)) continue;
      if (f->StartZones[cy][cx].InField != 0 && f->Cell(cy, cx).GroundItemCode == 0) {
        x = cx, y = cy;
        found = true;
      }
    }
    if (!found) return;
  }
  std::string m("\xD1\x05", 2);
  m += static_cast<char>(slot);
  m += static_cast<char>(code & 0xFF);
  m += static_cast<char>((code >> 8) & 0xFF);
  m += static_cast<char>(x & 0xFF);
  m += static_cast<char>(x >> 8);
  m += static_cast<char>(y & 0xFF);
  m += static_cast<char>(y >> 8);
  QueueRequest(m);
}

Tsov_WarHud::Tsov_WarHud() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(0);
  background_ = UiPictures().IndexOfPicture("war19_01");
  Picture = background_;
  static const char* const kCommands[4] = {"Dota50", "Dota114", "Dota53", "Dota51"};
  for (int i = 0; i < 4; ++i) commandPictures_[static_cast<size_t>(i)] = UiPictures().IndexOfPicture(kCommands[i]);
  attributePicture_[1] = UiPictures().IndexOfPicture("Dota54");
  attributePicture_[2] = UiPictures().IndexOfPicture("Dota55");
  attributePicture_[3] = UiPictures().IndexOfPicture("Dota56");
  damage_ = UiPictures().IndexOfPicture("Dota57");
  armour_ = UiPictures().IndexOfPicture("Dota58");
  expBar_ = UiPictures().IndexOfPicture("war19_02");
  lifeBar_ = UiPictures().IndexOfPicture("war19_04");
  forceBar_ = UiPictures().IndexOfPicture("war19_03");
  cooldown_ = UiPictures().IndexOfPicture("Dota49");
  ready_ = UiPictures().IndexOfPicture("Dota116");
  learnButton_ = UiPictures().IndexOfPicture("Dota52");
  cancelButton_ = UiPictures().IndexOfPicture("Dota113");
  minimapFrame_ = UiPictures().IndexOfPicture("war19_05");
  minimap_ = UiPictures().IndexOfPicture("Dota112");
  markerStrip_ = UiPictures().IndexOfPicture("DotaGroup");
  roomMap_ = UiPictures().IndexOfPicture("Dota_Jm");
  for (int k = 1; k <= 11; ++k) rooms_[static_cast<size_t>(k)] = UiPictures().IndexOfPicture("Dota_J" + std::to_string(k));
  // The chat line: editor, channel pop-up button.
  ChatEditor = new Tqe_Editor(this);
  ChatEditor->SetBounds(606, 136, 186, 20);
  ChatEditor->SetMaxLength(84);
  ChatEditor->Visible = 1;
  ChatEditor->Enabled = 1;
  ChatEditor->OnEnter = [this](uint16_t&, uint8_t) { SendChatLine(); };
  ChatEditor->OnPageUp = [this](uint16_t&, uint8_t) { HistoryStep(-1); };
  ChatEditor->OnPageDown = [this](uint16_t&, uint8_t) { HistoryStep(1); };
  ChannelButton = new Tqe_DlgButton(this);
  ChannelButton->SetBounds(528, 136, 76, 20);
  ChannelButton->Visible = 1;
  ChannelButton->SetIndex(0);
  ChannelPopButton = PlacePictured(new Tqe_Button(this), 510, 136, 18, 18, "yu026");
  ChannelPopButton->OnClick = [] {
    if (qe_ChannelPop && qe_MenuHandler) qe_MenuHandler->QueueShow(qe_ChannelPop);
  };
  LastChatMs = CurrentTimeMs;
  State.WarHudMode = 2;
  Visible = 0;
  Enabled = 1;
  sov_Warkind19Form = &State;
}

Tsov_WarHud::~Tsov_WarHud() {
  if (sov_Warkind19Form == &State) sov_Warkind19Form = nullptr;
  if (qe_WarHud == this) qe_WarHud = nullptr;
}

const WarSeatRecord* Tsov_WarHud::Viewed() const {
  const int s = State.SelectedSeat;
  return HudIn(s, 1, 14) ? &WarSeats[static_cast<size_t>(s)] : nullptr;
}

bool Tsov_WarHud::OwnView() const {
  const WarSeatRecord* v = Viewed();
  return v && v->PlayerId != 0 && v->PlayerId == OwnManIdForFight();
}

// ---- skill slots

void Tsov_WarHud::LoadHeroSkills() {
  const WarSeatRecord* v = Viewed();
  if (!v) return;
  for (int s = 1; s <= 4; ++s) {
    const uint32_t last = Slots[static_cast<size_t>(s)].LastUseMs;
    SetSkillLevel(s, 1);
    Slots[static_cast<size_t>(s)].Learned = v->HeroBlock[41 + static_cast<size_t>(s)];
    Slots[static_cast<size_t>(s)].LastUseMs = last;
  }
  State.BaseReach[std::min<size_t>(v->HeroNumber, Tsov_Warkind_19_Form::kHeroClasses - 1)] = HeroBaseReach(v->HeroNumber);
}

void Tsov_WarHud::SetSkillLevel(int slot, int level) {
  const WarSeatRecord* v = Viewed();
  if (!v || !HudIn(slot, 1, 4) || !HudIn(level, 1, 5)) return;
  const THeroSkillLevel b = HeroSkill(v->HeroNumber, slot, level);
  THudSkillSlot& s = Slots[static_cast<size_t>(slot)];
  s.Code = b.Code;
  s.Name = b.Name;
  s.Kind = b.UseKind;
  s.Cost = b.ForceCost;
  s.Carried = b.Carried;
  s.Reach = b.Reach;
  s.CooldownSeconds = b.CooldownSeconds;
  s.LevelNeeded = b.LevelNeeded;
  s.TargetKind = b.ActionKind;
  s.Icon = SkillIcon(HeroSkill(v->HeroNumber, slot, 1).Code == 4246 ? 4246 : b.Code);
  // The fight rules' copy of the slot.
  TWarSkillSlot& r = State.Skills[static_cast<size_t>(slot)];
  r.SkillId = b.Code;
  r.Reach = b.Reach;
  r.UseKind = b.ActionKind;
  r.SubKind = b.Carried;
  r.CooldownSeconds = b.CooldownSeconds;
}

void Tsov_WarHud::SkillUsed(uint16_t code) {
  const int own = State.OwnSeat;
  if (!HudIn(own, 1, 14)) return;
  const int hero = WarSeats[static_cast<size_t>(own)].HeroNumber;
  for (int s = 1; s <= 4; ++s)
    if (HeroSkill(hero, s, 1).Code == code) {
      Slots[static_cast<size_t>(s)].LastUseMs = CurrentTimeMs;
      State.Skills[static_cast<size_t>(s)].LastUseMs = CurrentTimeMs;
      break;
    }
  if (HudMap() < 17011) {
    ClearCellMarks();
    SetWarHudMode(2);
    Cancel(0, 0);
    SetWarHudMode(1);
  }
  if (code == 4132) {
    ClearCellMarks();
    HandleKey('D');
  }
}

void Tsov_WarHud::PlaceTeamMarker(int k) {
  if (!HudIn(k, 1, 7)) return;
  THudTeamMarker& m = Markers[static_cast<size_t>(k)];
  const int a = m.A, b = m.B;
  switch (HudMap()) {
    case 17001:
      m.X = (b - 43) * 60 / 40 + 719;
      m.Y = (a - 19) * 40 / 68 + 119;
      break;
    case 17002:
      m.X = (b - 47) * 60 / 39 + 729;
      m.Y = (a - 16) * 50 / 81 + 69;
      break;
    case 17003:
      m.X = (b - 47) * 60 / 32 + 729;
      m.Y = (a - 16) * 50 / 86 + 19;
      break;
    default: break;
  }
}

void Tsov_WarHud::RefreshStatusIcons(int seat) {
  StatusValues.fill(0);
  if (!HudIn(seat, 1, 14)) return;
  const auto& a = WarSeats[static_cast<size_t>(seat)].AbilityBlock;
  TRV_Fight* f = ActiveFight;
  if (f) std::fill(std::begin(f->Players[0].WarStates), std::end(f->Players[0].WarStates), uint8_t{0});
  bool lobbyFlag = false;
  for (int i = 1; i <= 12; ++i) {
    const size_t at = 6 * static_cast<size_t>(i - 1);
    const uint8_t kind = a[at], param = a[at + 3];
    const int32_t code = a[at + 1] | a[at + 2] << 8;
    if (code != 0 && kind == 1 && Family() != 0) StatusValues[static_cast<size_t>(i)] = code - FamilyBase();
    if (f && kind == 2 && code != 32300 && code != 32301 && code != 32308 && code != 32309 && HudIn(param, 1, 74))
      f->Players[0].WarStates[param] = 1;
    if (!lobbyFlag && kind == 3 && param == 8) lobbyFlag = true;
  }
  if (f && lobbyFlag && Lobby()) f->Players[0].WarStates[8] = 1;
}

bool Tsov_WarHud::HasPowerFor(int slot) const {
  const WarSeatRecord* v = Viewed();
  if (!v || !HudIn(slot, 1, 4)) return false;
  if (HudLong(v->StatBlock, 8) >= Slots[static_cast<size_t>(slot)].Cost) return true;
  GameNotice("内力不足,无法使用", 0);
  return false;
}

bool Tsov_WarHud::IsSkillReady(int slot) const {
  if (!HudIn(slot, 1, 4)) return false;
  const THudSkillSlot& s = Slots[static_cast<size_t>(slot)];
  if (s.LastUseMs != 0 && CurrentTimeMs - s.LastUseMs < uint32_t{s.CooldownSeconds} * 1000u) return false;
  const TRV_Fight* f = WarFight();
  return f && IsRealTimeBattle() && f->Players[0].ActionPermit == 1;
}

void Tsov_WarHud::ClearCellMarks() {
  TRV_Fight* f = ActiveFight;
  if (!f) return;
  for (int y = 0; y <= f->GridExtent && y <= kGridMax; ++y)
    for (int x = 0; x <= f->GridExtent && x <= kGridMax; ++x) {
      BattleCell& c = f->Cell(y, x);
      c.MoveMark = c.AttackMark = c.AreaMark = 0;
    }
}

void Tsov_WarHud::CancelLearnMode() {
  if (OwnView() && LearningFlag == 1) LearningFlag = 0;
}

// ---- commands

void Tsov_WarHud::ArmAttack(TRV_Fight& f) {
  const WarSeatRecord* v = Viewed();
  Human& own = f.Players[0];
  f.PressedCommand = 3;
  own.ActionId = 801201;
  own.AreaShape = 8;
  own.Reach = v ? HeroBaseReach(v->HeroNumber) : 0;
  own.Spread = 1;
}

void Tsov_WarHud::ReArm() {
  TRV_Fight* f = ActiveFight;
  if (!f) return;
  switch (State.WarHudMode) {
    case 0:
      f->PressedCommand = 1;
      ExecuteFightCommand(*f, 1);
      break;
    case 1:
      if (f->ContinuousAction != 0) break;
      f->ContinuousArmed = 1;
      ArmAttack(*f);
      ExecuteFightCommand(*f, 1);
      break;
    case 3: {
      const int s = State.SelectedSkill;
      if (!HudIn(s, 1, 4) || f->ContinuousAction != 0) break;
      const THudSkillSlot& slot = Slots[static_cast<size_t>(s)];
      Human& own = f->Players[0];
      f->ContinuousArmed = 1;
      f->PressedCommand = 3;
      own.ActionId = slot.Code * 100 + 1;
      if (slot.TargetKind <= 1) own.AreaShape = 4;
      else if (slot.TargetKind == 2) own.AreaShape = 1;
      else if (slot.TargetKind == 3) own.AreaShape = 8;
      own.Reach = slot.Reach;
      const WarSeatRecord* v = Viewed();
      const bool noArea = slot.Code == 4110 || slot.Code == 4126 || slot.Code == 4089 || slot.Code == 4091 || slot.Code == 4062;
      own.Spread = noArea || !v ? 0 : static_cast<uint8_t>(HeroSkill(v->HeroNumber, s, std::max<int>(1, slot.Learned)).EffectArea);
      ExecuteFightCommand(*f, 1);
      break;
    }
    default: break;
  }
}

void Tsov_WarHud::CommandButton(int i) {
  TRV_Fight* f = ActiveFight;
  if (!f) return;
  switch (i) {
    case 1:
      if (State.WarHudMode == 1 || Lobby()) return;
      ClearCellMarks();
      Cancel(0, 0);
      ArmAttack(*f);
      SetWarHudMode(1);
      ExecuteFightCommand(*f, 1);
      break;
    case 2:
      ClearCellMarks();
      SetWarHudMode(2);
      Cancel(0, 0);
      SetWarHudMode(0);
      break;
    case 3:
      if (State.WarHudMode == 2) return;
      ClearCellMarks();
      Cancel(0, 0);
      SetWarHudMode(2);
      break;
    case 4: EnterLearning(); break;
    default: break;
  }
}

// A command button clicked: the safe spots refuse the attack; the hero rooms' spots open the learning at once.
void Tsov_WarHud::MouseCommand(int i) {
  const WarSeatRecord* v = Viewed();
  const int map = HudMap();
  if (i == 1 && State.WarHudMode != 1 && !Lobby() && OnSafeSpot(false)) {
    if (map == 17339) GameNotice("安全区域范围攻击无效", 0);
    return;
  }
  if (i == 4 && v && v->HeroBlock[47] != 0 && OnSafeSpot(false)) {
    if (map == 17128 || map == 17129) LearningFlag = 1;
    return;
  }
  CommandButton(i);
}

void Tsov_WarHud::EnterLearning() {
  const WarSeatRecord* v = Viewed();
  if (!v || v->HeroBlock[47] == 0) return;
  for (int s = 1; s <= 4; ++s) SetSkillLevel(s, std::max<int>(1, v->HeroBlock[41 + static_cast<size_t>(s)]));
  LearningFlag = 1;
}

void Tsov_WarHud::SelectSkill(int i) {
  const THudSkillSlot& s = Slots[static_cast<size_t>(i)];
  if (s.Kind != 2 || s.Learned == 0 || !HasPowerFor(i) || !IsSkillReady(i)) return;
  ClearCellMarks();
  State.SelectedSkill = static_cast<uint8_t>(i);
  SetWarHudMode(2);
  if (ActiveFight && ActiveFight->PressedCommand != 0) Cancel(0, 0);
  SetWarHudMode(3);
}

void Tsov_WarHud::LearnSlot(int s) {
  const WarSeatRecord* v = Viewed();
  const THudSkillSlot& slot = Slots[static_cast<size_t>(s)];
  if (!v || slot.LevelNeeded == 0 || v->HeroBlock[0] < slot.LevelNeeded || v->HeroBlock[47] == 0) return;
  QueueRequest(std::string("\xD1\x0B", 2) + static_cast<char>(s));
  LearningFlag = 0;
}

void Tsov_WarHud::TakeAttribute(bool byMouse) {
  const WarSeatRecord* v = Viewed();
  if (!v || v->HeroBlock[47] == 0) return;
  if (byMouse && Lobby() && v->HeroBlock[0] < 2) {
    LearningFlag = 0;
    return;
  }
  if (v->HeroBlock[46] >= 15) {
    GameNotice("「全能力」投点已达上限！", 0);
    LearningFlag = 0;
    return;
  }
  QueueRequest(std::string("\xD1\x0B\x05", 3));
  LearningFlag = 0;
}

void Tsov_WarHud::UseItemSlot(int slot) {
  const WarSeatRecord* v = Viewed();
  if (!v) return;
  const size_t at = 3 * static_cast<size_t>(slot - 1);
  const uint16_t code = static_cast<uint16_t>(v->ItemBlock[at] | v->ItemBlock[at + 1] << 8);
  const uint8_t count = v->ItemBlock[at + 2];
  if (code == 0 || count >= 199) return;
  if (code == 32229) {
    ClearCellMarks();
    Cancel(0, 0);
    SetWarHudMode(2);
    PendingItemSlot = static_cast<uint8_t>(slot);
    GameNotice("请点选「小地图」", 0);
    return;
  }
  const uint32_t own = static_cast<uint32_t>(OwnManIdForFight());
  std::string m("\xD1\x06", 2);
  m += static_cast<char>(slot);
  m += static_cast<char>(code & 0xFF);
  m += static_cast<char>(code >> 8);
  for (int k = 0; k < 4; ++k) m += static_cast<char>((own >> (8 * k)) & 0xFF);
  QueueRequest(m);
}

void Tsov_WarHud::HandleKey(uint16_t key) {
  if (!OwnView()) return;
  if ((key == 'A' || key == 'D' || key == 'F' || key == 'G' || key == 'O' || key == 'S') && OnSafeSpot(true)) return;
  if (LearningFlag == 0) {
    switch (key) {
      case 'A':
        if (State.WarHudMode != 1 && !Lobby()) CommandButton(1);
        break;
      case 'B': CommandButton(3); break;
      case 'W': CommandButton(2); break;
      case 'O': EnterLearning(); break;
      case 'S': SelectSkill(1); break;
      case 'D': SelectSkill(2); break;
      case 'F': SelectSkill(3); break;
      case 'G': SelectSkill(4); break;
      default: break;
    }
    return;
  }
  switch (key) {
    case 'S': LearnSlot(1); break;
    case 'D': LearnSlot(2); break;
    case 'F': LearnSlot(3); break;
    case 'G': LearnSlot(4); break;
    case 'I': TakeAttribute(false); break;
    default: break;
  }
}

// ---- chat line

void Tsov_WarHud::SetChannel(int index) {
  if (HudIn(index, 0, 8)) {
    Channel = static_cast<uint8_t>(index);
    if (ChannelButton) ChannelButton->SetIndex(index);
  }
  if (qe_MenuHandler && ChatEditor) qe_MenuHandler->SetFocus(ChatEditor);
}

void Tsov_WarHud::SelectChannel(int index) {
  SetChannel(index);
  if (index == 1 && qe_SelectTalkerForm && !(qe_Commute && qe_Commute->UseAlternateServer)) qe_SelectTalkerForm->ResetInput();
}

void Tsov_WarHud::SetTalkTargetByName(bool ok, const std::string& name) {
  if (!ok) return;
  const int32_t at = qe_PlayerManager ? qe_PlayerManager->IndexOfName(name) : -1;
  const Tqe_Player* p = at >= 0 ? qe_PlayerManager->GetPlayer(at) : nullptr;
  if (!p) return GameNotice(name + " 不在游戏中", 0);
  WhisperTarget = p->id;
  GameChatLine("交谈对象设为 " + name, 2);
  SetChannel(1);
}

void Tsov_WarHud::HistoryStep(int step) {
  HistoryIndex = (HistoryIndex + step + 20) % 20;
  if (ChatEditor) ChatEditor->SetText(History[static_cast<size_t>(HistoryIndex)]);
}

namespace {

// The role keeps its drink full (no drink is needed nor taken).
bool DrinkExempt() { return qe_Role && (qe_Role->keepSustenanceFull || qe_Role->keepBothFull); }

// Takes a channel's drink cost (not while exempt or riding).
void TakeDrink(uint8_t cost) {
  if (!qe_Role || DrinkExempt() || qe_Role->vehicleCode != 0) return;
  qe_Role->sustenance = static_cast<uint8_t>(qe_Role->sustenance < cost ? 0 : qe_Role->sustenance - cost);
}

bool ChannelChatAllowed() { return !qe_Session || qe_Session->SpeakPermissionFlags[1]; }

}  // namespace

void Tsov_WarHud::SendChatLine() {
  if (!ChatEditor || !qe_Role) return;
  if (CurrentTimeMs - LastChatMs < Tqe_ControlForm::kChatPaceMs) {
    if (!ChatEditor->RawText.empty()) GameNotice(Tqe_ControlForm::kChatPaceNotice, 0);
    return;
  }
  if (qe_RoleRecords && qe_RoleRecords->HasDirtyWord(ChatEditor->RawText))
    ChatEditor->SetText(Tqe_ControlForm::FilterBadWords(ChatEditor->RawText, plat::GbkUpper(ChatEditor->RawText)));
  if (qe_Role->status[9] > 70) return GameNotice("昏迷中......", 0);
  const std::string text = ChatEditor->RawText;
  if (text.empty()) return;
  LastChatMs = CurrentTimeMs;
  if (ChannelButton) Channel = static_cast<uint8_t>(ChannelButton->Index);
  if (Channel != 7 && qe_Session && !qe_Session->SpeakPermissionFlags[0]) return;
  const std::string sent = Tqe_ControlForm::FilterBadWords(text, plat::GbkUpper(text));
  const std::string name = qe_Role->GetName();
  // A channel whose check fails sends nothing and keeps the line; a note still stores and clears it.
  const auto note = [](const char* t) { GameNotice(t, 0); };
  switch (Channel) {
    case 0: {
      if (!ChannelChatAllowed()) return;
      const bool costs = qe_Role->GetCombatExperience64() > 100;
      if (costs && qe_Role->sustenance < 5 && !DrinkExempt()) {
        note("饮水度不足");
        break;
      }
      std::string trimmed = text;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(0, 1);
      if (trimmed == LastChatText) {
        if (ChatRepeats >= 2) return note("换个话题吧");
        ++ChatRepeats;
      } else {
        LastChatText = text;
        ChatRepeats = 0;
      }
      if (qe_MsgSender) qe_MsgSender->SendChannelChat(1, sent);
      GameChatLine("<全>" + name + ": " + text, 1, true, -1);
      if (costs) TakeDrink(5);
      break;
    }
    case 1: {
      const int32_t at = WhisperTarget && qe_PlayerManager ? qe_PlayerManager->IndexOfId(WhisperTarget) : -1;
      if (WhisperTarget == 0) {
        note("未选定交谈对象");
      } else if (at < 0) {
        note("此人不在线上");
      } else {
        if (qe_MsgSender) qe_MsgSender->SendWhisper(static_cast<uint32_t>(WhisperTarget), sent);
        const Tqe_Player* p = qe_PlayerManager->GetPlayer(at);
        GameChatLine("<密>" + name + "->" + (p ? p->GetName() : std::string()) + ": " + text, 3, true, -1);
        if (qe_GameSet && qe_GameSet->Options[17] == 0) note("你的密频没有打开喔！");
      }
      break;
    }
    case 2: {
      // Riding a line cart: the fellow passengers hear it; else the men in view. No item links.
      QueueRequest(std::string(1, '\x04') + Tqe_ControlForm::QuietListeners(std::string(1, '\0')) + sent);
      GameChatLine("<轻>" + name + ": " + text, 7, true, -1);
      if (qe_ManManager && qe_ManManager->MyRole) qe_ManManager->MyRole->ShowChatBubble(text, 1);
      break;
    }
    case 3: case 4: case 5: {
      if (!ChannelChatAllowed()) return;
      const bool member = Channel == 3 ? qe_Role->GetSectId() != 0
                          : Channel == 4 ? qe_Role->GetOrganizationId() != 0
                                         : qe_Role->GetPartyId() != 0;
      if (!member) return;
      const uint8_t cost = Channel == 5 ? 1 : 2;
      if (qe_Role->sustenance < cost && !DrinkExempt()) {
        note("饮水度不足");
        break;
      }
      static const char* const kTags[3] = {"<门>", "<组>", "<队>"};
      if (qe_MsgSender) qe_MsgSender->SendChannelChat(Channel + 1, sent);
      GameChatLine(kTags[Channel - 3] + name + ": " + text, static_cast<uint8_t>(Channel + 1), true, -1);
      TakeDrink(cost);
      break;
    }
    case 6: {
      bool marked = false;
      if (qe_GameSet)
        for (const std::string& tag : qe_GameSet->FriendTags)
          if (tag == "“") marked = true;
      if (!marked) {
        note("请在好友名单设定交谈的朋友");
        break;
      }
      if (qe_MsgSender) qe_MsgSender->SendChatList(sent);
      GameChatLine("<友>" + name + ": " + text, 13, true, -1);
      break;
    }
    case 7:
      if (qe_MsgSender) qe_MsgSender->SendKindC704(sent);
      GameChatLine("<客>" + name + ": " + text, 7, true, -1);
      break;
    case 8:
      if (!ChannelChatAllowed()) return;
      if (qe_MsgSender) qe_MsgSender->SendChannelChat(2, sent);
      GameChatLine("<仙>" + name + ": " + text, 0, true, -1);
      break;
    default: return;
  }
  History[static_cast<size_t>(HistoryIndex)] = text;
  HistoryIndex = (HistoryIndex + 1) % 20;
  ChatEditor->SetText("");
}

// ---- drawing and the mouse

void Tsov_WarHud::Paint() {
  UiDrawPicture(background_, Left, Top, true);
  const WarSeatRecord* v = Viewed();
  if (!v) return;
  const auto& h = v->HeroBlock;
  if (Family() == 1) {
    UiDrawPicture(minimapFrame_, 718, 0, true);
    UiDrawPicture(minimap_, 729, 19, true);
    for (int k = 1; k <= 7; ++k) {
      const THudTeamMarker& m = Markers[static_cast<size_t>(k)];
      if (m.Id > 0) UiDrawPicturePart(markerStrip_, m.X, m.Y, plat::Rect{12 * (k - 1), 0, 12 * k, 12}, true);
    }
  }
  if (WarFight()) {
    struct Room {
      int32_t map;
      int picture, x, y;
    };
    static constexpr Room kRooms[11] = {{17164, 1, 630, 9},  {17165, 2, 669, 9},  {17166, 3, 708, 9},
                                        {17167, 4, 747, 9},  {17129, 5, 615, 47}, {17168, 6, 688, 47},
                                        {17128, 7, 763, 47}, {17169, 8, 630, 86}, {17170, 9, 669, 86},
                                        {17171, 10, 708, 86}, {17172, 11, 747, 86}};
    for (const Room& r : kRooms)
      if (r.map == HudMap()) {
        UiDrawPicture(roomMap_, 607, 0, true);
        UiDrawPicture(rooms_[static_cast<size_t>(r.picture)], r.x, r.y, true);
      }
  }
  if (!OwnView()) HudText(250, 466, "(锁定观看)", kRed);
  HudText(328, 466, CutGbkText(std::string(HeroName(v->HeroNumber)) + "  Lv:", 13) + std::to_string(h[0]), kWhite, 1);
  UiDrawPicture(damage_, 256, 488, true);
  HudText(291, 490, "伤害:", kYellow);
  const std::string dmg = std::to_string(HudWord(h, 8)) + "~" + std::to_string(HudWord(h, 10));
  HudText(296, 506, dmg, kWhite);
  if (HudSignedWord(h, 20) > 0) HudText(276 + 12 * static_cast<int>(dmg.size()), 506, "+" + std::to_string(HudSignedWord(h, 20)), kGreen);
  UiDrawPicture(armour_, 256, 528, true);
  HudText(291, 530, "装甲:", kYellow);
  const std::string arm = std::to_string(HudWord(h, 12));
  HudText(296, 546, arm, kWhite);
  if (HudWord(h, 12) != 0) HudText(296 + 12 * static_cast<int>(arm.size()), 546, "+" + std::to_string(HudSignedWord(h, 22)), kGreen);
  const int cls = HeroClass(v->HeroNumber);
  if (HudIn(cls, 1, 3)) UiDrawPicture(attributePicture_[cls], 392, 506, true);
  // The three attributes, each a label over its value, 16 px apart like the damage and the armour, with a blank
  // row before the next label: at 14 px, with lines 15 px high, a value ran into the label under it.
  static const char* const kAttr[3] = {"力量:", "灵活:", "智慧:"};
  for (int a = 0; a < 3; ++a) {
    const int labelY = 490 + 32 * a, valueY = labelY + 16;
    HudText(428, labelY, kAttr[a], kYellow);
    const std::string value = std::to_string(HudWord(h, 14 + 2 * static_cast<size_t>(a)));
    HudText(433, valueY, value, kWhite);
    const int bonus = HudSignedWord(h, 24 + 2 * static_cast<size_t>(a));
    if (bonus > 0) HudText(433 + 12 * static_cast<int>(value.size()), valueY, "+" + std::to_string(bonus), kGreen);
  }
  HudText(266, 572, "状态:", kWhite);
  for (int i = 1; i <= 12; ++i)
    if (StatusValues[static_cast<size_t>(i)] != 0) UiDrawPicture(StatusIcon(StatusValues[static_cast<size_t>(i)]), 275 + 14 * i, 554, true);
  HudText(58, 485, std::to_string(HudLong(h, 38)), kYellow);
  const int wExp = BarWidth(HudLong(h, 30), static_cast<uint32_t>(HudLong(h, 34)), false);
  const int wLife = BarWidth(HudLong(v->StatBlock, 0), static_cast<uint32_t>(HudLong(v->StatBlock, 4)), true);
  const int wForce = BarWidth(HudLong(v->StatBlock, 8), static_cast<uint32_t>(HudLong(v->StatBlock, 12)), true);
  UiDrawPicturePart(expBar_, 18, 512, plat::Rect{kBar - wExp, 0, kBar, 17}, true);
  UiDrawPicturePart(lifeBar_, 18, 540, plat::Rect{kBar - wLife, 0, kBar, 17}, true);
  UiDrawPicturePart(forceBar_, 18, 566, plat::Rect{kBar - wForce, 0, kBar, 17}, true);
  for (int i = 1; i <= 6; ++i) {
    const size_t at = 3 * static_cast<size_t>(i - 1);
    const int code = v->ItemBlock[at] | v->ItemBlock[at + 1] << 8;
    if (code == 0) continue;
    const int x = i <= 3 ? 481 + 36 * i : 373 + 36 * i, y = i <= 3 ? 486 : 532;
    const plat::SurfaceView view = UiBackSurface();
    if (view.pixels) UiItems().DrawIcon(view, x, y, code, 0, true);
    if (v->ItemBlock[at + 2] != 0) HudText(x + 22, y + (i <= 3 ? 15 : 16), std::to_string(v->ItemBlock[at + 2]), kYellow);
  }
  if (!OwnView()) return;
  ReArm();
  if (LearningFlag == 0) {
    for (int i = Lobby() ? 1 : 0; i < 4; ++i) UiDrawPicture(commandPictures_[static_cast<size_t>(i)], 643 + 38 * i, 482, true);
    if (h[47] != 0) HudText(781, 502, std::to_string(h[47]), kWhite);
    for (int s = 1; s <= 4; ++s) {
      const THudSkillSlot& slot = Slots[static_cast<size_t>(s)];
      if (slot.Learned == 0 || slot.Icon < 0) continue;
      const int x = 643 + 38 * (s - 1);
      UiDrawPicture(slot.Icon, x, 530, true);
      if (slot.Kind != 2 && slot.CooldownSeconds == 0) continue;
      const uint32_t cd = uint32_t{slot.CooldownSeconds} * 1000u;
      const uint32_t since = CurrentTimeMs - slot.LastUseMs;
      if (slot.LastUseMs != 0 && since < cd) {
        const int frame = static_cast<int>(since / std::max<uint32_t>(1, cd / 16));
        UiDrawPicturePart(cooldown_, 645 + 38 * (s - 1), 528, plat::Rect{32 * frame, 0, 32 * frame + 36, 36}, true);
      } else {
        UiDrawPicture(ready_, 643 + 38 * (s - 1), 529, true);
      }
    }
  } else {
    UiDrawPicture(learnButton_, 643, 530, true);
    UiDrawPicture(cancelButton_, 757, 530, true);
    for (int s = 1; s <= 4; ++s) {
      const THudSkillSlot& slot = Slots[static_cast<size_t>(s)];
      if (slot.Icon < 0) continue;
      UiDrawPicture(slot.Icon, 643 + 38 * (s - 1), 482, true);
      if (h[0] < slot.LevelNeeded) UiDrawPicturePart(cooldown_, 643 + 38 * (s - 1), 480, plat::Rect{0, 0, 36, 36}, true);
    }
  }
}

void Tsov_WarHud::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int mx = manager.MouseX, my = manager.MouseY;
  if (ScreenRect().Contains(mx, my) && UiPictures().IsPictureOpaqueAt(background_, mx - Left, my - Top))
    manager.SetHover(this);
  // The minimap drawn in the top right corner is the HUD's too: a click on it must not reach the controls it
  // covers there (the money buttons' place).
  if (Family() == 1 && Viewed() && mx >= 718 && my >= 0 && UiPictures().IsPictureOpaqueAt(minimapFrame_, mx - 718, my))
    manager.SetHover(this);
  DrawHints(mx, my);
  // The item slots' tooltip (not while the war shop is open); it goes when the mouse leaves the slots.
  if (const WarSeatRecord* v = Viewed(); v && !qe_DotaStore)
    for (int slot = 1; slot <= 6; ++slot) {
      const int j = slot <= 3 ? slot : slot - 3, top = slot <= 3 ? 486 : 532;
      const size_t at = 3 * static_cast<size_t>(slot - 1);
      const int code = v->ItemBlock[at] | v->ItemBlock[at + 1] << 8;
      if (code == 0 || !HudInside(mx, my, 481 + 36 * j, top, 517 + 36 * j, top + 36)) continue;
      ShowItemTip(slot);
      ItemUnderMouse = static_cast<int16_t>(slot);
    }
  if (!HudInside(mx, my, 516, 484, 621, 559) && qe_ItemInfoForm && qe_ItemInfoForm->Visible && ItemUnderMouse >= 0) {
    qe_ItemInfoForm->SetVisible(false);
    if (manager.Popup == qe_ItemInfoForm) manager.SetPopup(nullptr);
    ItemUnderMouse = -1;
  }
  UpdateChildren(manager);
}

namespace {

constexpr uint16_t kHintBack = 0x0540, kHintTitle = 0x001F;

void HintText(int x, int y, const std::string& text, uint16_t fore) {
  const plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, x, y, false, text, 15, 160, kHintBack, fore, 0);
}

// A title "name( )" with its key letter in yellow inside the brackets.
void HintTitle(int y, const std::string& title, const std::string& key) {
  HintText(640, y, title, kHintTitle);
  const size_t open = title.rfind('(');
  if (open != std::string::npos) HintText(640 + 8 * static_cast<int>(open + 1), y, key, kYellow);
}

// The first line of a description k lines high starts at y0 = 464 - 15k (k = its bytes div 20).
int HintTop(const std::string& description) { return 464 - 15 * static_cast<int>(description.size() / 20); }

}  // namespace

// The hint boxes over the command buttons and skill slots of the own view.
void Tsov_WarHud::DrawHints(int mx, int my) {
  const WarSeatRecord* v = Viewed();
  if (!v || !OwnView()) return;
  static const char* const kKeys[5] = {"", "S", "D", "F", "G"};
  if (LearningFlag == 0) {
    static const char* const kNames[5] = {"", "攻击", "移动", "停止", "英雄能力"};
    static const char* const kCommandKeys[5] = {"", "A", "W", "B", "O"};
    static const char* const kTexts[5] = {
        "", "普攻。如果你指定攻击一个部队，你的部队会忽视其他敌方部队，并攻击指定部队直到目标摧毁为止。",
        "号令你的部队前往指定地区，并忽略敌方部队与攻击。",
        "停止目前的命令。不管你的部队先前得到什么命令，都可以让它们停下来。",
        "打开能力选单，让你分派尚未使用的点数，到英雄们的能力上面。"};
    for (int j = 1; j <= 4; ++j) {
      if (j == 1 && Lobby()) continue;
      if (!HudInside(mx, my, 605 + 38 * j, 482, 643 + 38 * j, 520)) continue;
      const int y0 = HintTop(kTexts[j]);
      HintTitle(y0 - 18, std::string(kNames[j]) + "( )", kCommandKeys[j]);
      HintText(640, y0, kTexts[j], kWhite);
      return;
    }
    for (int j = 1; j <= 4; ++j) {
      const THudSkillSlot& slot = Slots[static_cast<size_t>(j)];
      if (slot.Learned == 0 || !HudIn(j, 1, 4) || !HudInside(mx, my, 605 + 38 * j, 530, 643 + 38 * j, 568)) continue;
      const std::string title = CutGbkText(HeroSkill(v->HeroNumber, j, 1).Name + "( )", 21);
      const std::string text = WarSkillText(Family(), slot.Code - FamilyBase());
      const std::string description =
          slot.Kind == 1 ? "(被动技) " + text : "范围" + std::to_string(slot.Reach) + " " + text;
      const int y0 = HintTop(description);
      HintTitle(title.size() > 20 ? y0 - 48 : y0 - 33, title, kKeys[j]);
      HintText(640, y0 - 18, "内力:" + std::to_string(slot.Cost) + "  等级:" + std::to_string(slot.Learned), kYellow);
      HintText(640, y0, description, kWhite);
      return;
    }
    return;
  }
  for (int j = 1; j <= 4; ++j) {
    const THudSkillSlot& slot = Slots[static_cast<size_t>(j)];
    if (slot.Icon < 0 || !HudInside(mx, my, 605 + 38 * j, 482, 643 + 38 * j, 520)) continue;
    const std::string title = CutGbkText("学习 " + CutGbkText(HeroSkill(v->HeroNumber, j, 1).Name, 23) + "( )", 26);
    const std::string note = HeroSkillNote(v->HeroNumber, j, std::max<int>(1, slot.Learned));
    const int y0 = HintTop(note);
    const bool needs = v->HeroBlock[0] < slot.LevelNeeded;
    const int d = needs ? 30 : 0;
    HintTitle(title.size() > 20 ? y0 - 33 - d : y0 - 18 - d, title, kKeys[j]);
    if (needs) {
      HintText(640, y0 - 33, "需求:", kYellow);
      HintText(640, y0 - 18, " - 英雄等级: " + std::to_string(slot.LevelNeeded), kYellow);
    }
    HintText(640, y0, note, kWhite);
    return;
  }
  if (HudInside(mx, my, 643, 530, 681, 568) && v->HeroBlock[47] != 0) {
    HintText(640, 446, "学习 属性加成( )", kHintTitle);
    HintText(752, 446, "I", kYellow);
    HintText(640, 464, "永久的全能力+2", kWhite);
  } else if (HudInside(mx, my, 757, 530, 795, 568)) {
    HintText(640, 416, "取消(   )", kHintTitle);
    HintText(680, 416, "ESC", kYellow);
    HintText(640, 434, "放弃目前尚未执行的命令，并让你选择不同的命令。", kWhite);
  }
}

void Tsov_WarHud::ShowItemTip(int slot) {
  const WarSeatRecord* v = Viewed();
  if (!v || !qe_ItemInfoForm || !HudIn(slot, 1, 6)) return;
  if (qe_ItemInfoForm->Visible && slot == ItemUnderMouse) return;
  const size_t at = 3 * static_cast<size_t>(slot - 1);
  qe_ItemInfoForm->ShowItem(v->ItemBlock[at] | v->ItemBlock[at + 1] << 8, 0, v->ItemBlock[at + 2], 310, 740, -1);
}

void Tsov_WarHud::MouseDown(uint8_t, int x, int y) {
  if (!OwnView()) return;
  const bool noFight = ActiveFight == nullptr;
  if (LearningFlag == 0) {
    if (!(Lobby() && noFight) && !noFight)
      for (int i = 1; i <= 4; ++i) {
        if (HudInside(x, y, 643 + 38 * (i - 1), 482, 681 + 38 * (i - 1), 520)) MouseCommand(i);
        if (HudInside(x, y, 643 + 38 * (i - 1), 530, 681 + 38 * (i - 1), 568) && !OnSafeSpot(false)) SelectSkill(i);
      }
  } else if (!(Lobby() && noFight) && !OnSafeSpot(false)) {
    for (int s = 1; s <= 4; ++s)
      if (HudInside(x, y, 643 + 38 * (s - 1), 482, 681 + 38 * (s - 1), 520)) return LearnSlot(s);
    if (HudInside(x, y, 643, 530, 681, 568)) TakeAttribute(true);
    else if (HudInside(x, y, 757, 530, 795, 568)) LearningFlag = 0;
  }
  for (int j = 1; j <= 3; ++j) {
    if (HudInside(x, y, 481 + 36 * j, 486, 517 + 36 * j, 522)) return UseItemSlot(j);
    if (HudInside(x, y, 481 + 36 * j, 532, 517 + 36 * j, 568)) return UseItemSlot(j + 3);
  }
}

// ---- lifecycle

void ShowWarModeHud() {
  if (!qe_WarHud) {
    qe_WarHud = new Tsov_WarHud();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_WarHud);
  }
  // The own seat, when the seat table holds it.
  const int own = WarSeatOfId(OwnManIdForFight());
  if (own != 0 && qe_WarHud->State.OwnSeat == 0) {
    qe_WarHud->State.OwnSeat = static_cast<uint8_t>(own);
    qe_WarHud->State.SelectSeat(own);
    qe_WarHud->LoadHeroSkills();
  }
  if (qe_MenuHandler) qe_MenuHandler->QueueShow(qe_WarHud);
  else qe_WarHud->SetVisible(true);
}

void DropWarModeHud() {
  ClearWarSeats();
  FreeWarShop();
  if (!qe_WarHud) return;
  Tsov_WarHud* hud = qe_WarHud;
  qe_WarHud = nullptr;
  if (sov_Warkind19Form == &hud->State) sov_Warkind19Form = nullptr;
  DropWindowLater(hud);
}

void WarModeHudKey(uint16_t key) {
  if (qe_WarHud) qe_WarHud->HandleKey(key);
}

void Tsov_WarHud::SetTalkTargetById(int32_t id) {
  const int32_t at = qe_PlayerManager ? qe_PlayerManager->IndexOfId(id) : -1;
  const Tqe_Player* p = at >= 0 ? qe_PlayerManager->GetPlayer(at) : nullptr;
  if (!p) return;
  WhisperTarget = id;
  GameChatLine("交谈对象设为 " + p->GetName(), 3);
  SetChannel(1);
}

namespace {

bool HudTakesChat() { return qe_WarHud && qe_WarHud->Visible; }

}  // namespace

bool WarTeamAbilitySlot(int team, int slot, uint8_t& held, uint16_t& code) {
  held = 0;
  code = 0;
  if (!HudIn(team, 1, 14) || !HudIn(slot, 0, 11)) return false;
  const auto& a = WarSeats[static_cast<size_t>(team)].AbilityBlock;
  const size_t at = 6 * static_cast<size_t>(slot);
  held = a[at];
  code = static_cast<uint16_t>(a[at + 1] | a[at + 2] << 8);
  return true;
}

bool WarFootprintsHidden() { return sov_Warkind19Form && sov_Warkind19Form->HideFootprints != 0; }

void InstallWarModeServices(bool on) {
  qe_FightScreenHooks.WarModeKey = on ? WarModeHudKey : nullptr;
  qe_FightFigureHooks.WarTeamSlot = on ? WarTeamAbilitySlot : nullptr;
  qe_FightFigureHooks.HideWarFootprints = on ? WarFootprintsHidden : nullptr;
  ChatHooks().warTalkTarget = on ? std::function<bool(int32_t)>([](int32_t id) {
    if (!HudTakesChat()) return false;
    qe_WarHud->SetTalkTargetById(id);
    return true;
  })
                                 : nullptr;
  ChatHooks().warSelectChannel = on ? std::function<bool(int)>([](int channel) {
    if (!HudTakesChat()) return false;
    qe_WarHud->SelectChannel(channel);
    return true;
  })
                                    : nullptr;
  ChatHooks().warTalkTargetByName = on ? std::function<bool(bool, const std::string&)>([](bool ok, const std::string& name) {
    if (!HudTakesChat()) return false;
    qe_WarHud->SetTalkTargetByName(ok, name);
    return true;
  })
                                       : nullptr;
  ChatHooks().warFocusChatEditor = on ? std::function<bool()>([] {
    if (!HudTakesChat()) return false;
    qe_WarHud->SetChannel(qe_WarHud->Channel);
    return true;
  })
                                      : nullptr;
}
