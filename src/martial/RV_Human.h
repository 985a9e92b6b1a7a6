// The combatant record Human (one player or NPC of a fight, and the merged copies that scans visit) with the
// plain-data pieces it is made of. A Human is trivially copyable: its texts are fixed short strings and the
// timers and images it names are owned by the fight object, which frees them (copies only refer to them).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

class TGTime;
class KTime;
class TKImage;

// A length byte and up to N bytes of GBK text.
template <size_t N>
struct TShortText {
  uint8_t Length = 0;
  char Bytes[N] = {};

  std::string_view View() const { return {Bytes, Length <= N ? Length : N}; }
  std::string Str() const { return std::string(View()); }
  bool Empty() const { return Length == 0; }
  // Keeps at most N bytes, never splitting a double-byte character.
  void Set(std::string_view s) {
    size_t n = 0;
    while (n < s.size()) {
      const size_t step = static_cast<uint8_t>(s[n]) >= 0x81 && n + 1 < s.size() ? 2 : 1;
      if (n + step > N) break;
      n += step;
    }
    if (n) std::memcpy(Bytes, s.data(), n);
    std::memset(Bytes + n, 0, N - n);
    Length = static_cast<uint8_t>(n);
  }
  void Clear() { Set({}); }
};

// The text shown over a figure, with its drawing point.
struct FloatingLabel {
  TShortText<30> Text;
  int32_t X = 0;
  int32_t Y = 0;
};

// The behaviour block of one NPC slot (filled by the NPC behaviour set-up).
struct CombatantAiBlock {
  std::array<uint8_t, 32> Bytes{};
};
static_assert(sizeof(CombatantAiBlock) == 32);

struct FormationCellEntry {
  uint8_t X = 0;
  uint8_t Y = 0;
  int32_t Value = 0;
};

struct Waypoint {
  uint8_t X = 0;
  uint8_t Y = 0;
  uint8_t Extra = 0;
};

// Entries of StatusValues with a name of their own.
enum TStatusEntry : int {
  InternalInjury = 2,
  Paralysis = 3,
  QiDeviation = 4,
  SealedPoints = 6,
  Bleeding = 8,
  Coma = 9,
  Confusion = 10,
  Fracture = 23,
};
// Entries of FormationClassSlots with a name of their own.
enum TFormationSlot : int {
  FormationCounter = 0,
  FormationArg1 = 2,
  FormationArg2 = 3,
  FormationArg3 = 4,
  FormationArg4 = 11,
};

struct Human {
  uint8_t ActionPermit;
  uint8_t InUse;
  int32_t Code;
  int32_t Id;
  int32_t Life;
  int32_t MaxLife;
  int32_t OwnerId;
  int32_t OwnerIndex;
  TShortText<20> Name;
  uint8_t Side;
  uint8_t SavedSide;
  uint16_t OrganizationId;
  int32_t LinkedNpcIndex;
  int32_t VehicleNpcIndex;
  FloatingLabel MissLabel;
  uint8_t DamageShowCounter;
  uint8_t WasHit;
  uint8_t WasHealed;
  uint8_t LabelCounter;
  uint8_t MissLabelShown;
  FloatingLabel PowerLabel;
  uint8_t PowerLabelShown;
  FloatingLabel DualHandLabel;
  FloatingLabel ArtLabel;
  uint8_t DualHandLabelShown;
  uint8_t ArtLabelShown;
  FloatingLabel HitLabel;
  uint8_t HitLabelShown;
  uint8_t Down;
  int32_t LifeLoss;
  int32_t DamageHistory[31];
  TShortText<30> ActionLabel;
  int32_t LabelActionId;
  int32_t LabelX;
  int32_t LabelY;
  uint8_t StateCodes[14];  // slot k (1..14) is entry k - 1
  int32_t TickEffects[4];
  int32_t TickEffectLosses[4];
  int32_t SavedGaugeSpeed;
  uint8_t ActionState;
  uint8_t StanceCommand;
  int32_t FormationHold;
  int32_t FormationArt;
  uint8_t FormationActive;
  uint8_t FormationMemberCount;
  uint16_t FormationClassSlots[12];
  uint16_t MapObjectIndex;
  uint8_t MergedSourceIndex;
  uint8_t MergedSourceTable;
  int32_t PixelOffsetX;
  int32_t PixelOffsetY;
  uint8_t DrawFrame;
  uint8_t Facing;
  uint8_t TargetCellX;
  uint8_t TargetCellY;
  uint8_t AimCellX;
  uint8_t AimCellY;
  uint8_t SpreadCellX;
  uint8_t SpreadCellY;
  int32_t NpcRecordIndex;
  uint8_t ArrivalOrder;
  uint8_t Placed;
  uint8_t CellX;
  uint8_t CellY;
  int32_t TargetPixelX;
  int32_t TargetPixelY;
  uint8_t MaskedTargetX;
  uint8_t MaskedTargetY;
  uint8_t MaskedCellX;
  uint8_t MaskedCellY;
  int32_t StepOriginX;
  int32_t StepOriginY;
  uint8_t MoveKind;
  int32_t LeapHeight;
  int32_t MoveDistance;
  uint8_t AtRest;
  uint8_t Gauge;
  uint8_t OnCursorCell;
  uint8_t InAttackArea;
  int32_t FrameTime;
  int32_t TargetIndex;
  uint8_t AiIntent;
  uint8_t MoveRange;
  uint8_t LightnessRange;
  uint8_t ActionStep;
  int32_t ActionId;
  uint16_t ActionLevel;
  uint16_t Level;
  uint8_t ArtSlotTried;
  uint8_t Behaviour;
  CombatantAiBlock AiBlockCopy;
  KTime* FirearmTimer;  // owned by the fight object
  uint8_t FirearmReady;
  uint8_t EffectMark;
  uint8_t EffectMark2;
  uint8_t Hidden;
  uint16_t WeaponCode;
  int32_t CooperationSkill;
  TShortText<40> CooperationSkillName;
  uint8_t SectPoints;
  KTime* SectSkillTimer;  // owned by the fight object
  uint8_t SectCharging;
  TKImage* StatusImage;  // owned by the fight object
  TGTime* GaugeTimer;    // owned by the fight object
  uint8_t ArtClass;
  uint8_t ArtVariant;
  int32_t AreaShape;
  uint8_t Reach;
  uint8_t Spread;
  int32_t InnerForce;
  int32_t EventSlowness;
  int16_t StatusValues[28];
  uint8_t WarStateA;
  uint8_t WarStateB;
  uint8_t WarStateC;
  int32_t GaugeSpeed;
  int32_t GaugeRemainder;
  int16_t LargeBattleMark;
  int32_t AttackCount;
  uint8_t StateToggle;
  uint8_t FacingAdopted;
  int16_t ActivityMark;
  int32_t ActivityAmount;
  uint8_t ActivityCounter;
  int32_t ActivityValue;
  uint8_t ActivityCounter2;
  int32_t ActivityValue2;
  uint8_t HqWarRole;
  int32_t FormationSkill;
  uint8_t FormationState;
  uint8_t FormationValue;
  uint8_t FormationEstablished;
  FormationCellEntry FormationCells[5];
  uint8_t LastFormation;
  uint8_t EventMark;
  int32_t EventCounter;
  uint32_t MoneySeen;
  uint8_t FootprintShape;
  uint8_t NpcSizeCode;
  uint8_t NpcSizeUnits;
  uint8_t BossBodyRows;
  uint8_t BossBodyCols;
  uint8_t Captured;
  uint8_t CaptureStage;
  int32_t ExitCellY;
  int32_t ExitCellX;
  int16_t BodyLook;
  int16_t HeadLook;
  uint16_t AttackItemCode;
  uint16_t PendingItemCode;
  uint8_t PendingItemKind;
  uint16_t PendingItemIndex;
  uint16_t PendingItemAmount;
  uint8_t PendingItemVariant;
  uint8_t PendingItemCount;
  Waypoint Waypoints[8];
  uint8_t WaypointCount;
  uint8_t CurrentWaypoint;
  int32_t WaypointPixelX;
  int32_t WaypointPixelY;
  uint8_t TigerToken;
  uint8_t TeamMember;
  int32_t ContestScore;
  uint8_t BossPartState;
  uint8_t BehaviourOff;
  uint8_t HeroRole;
  // The footprint this record has laid on the grid, so that it comes off exactly before the record is
  // placed again (LayCombatantFootprint).
  uint8_t FootprintLaid;
  uint8_t FootprintMode;
  uint8_t FootprintY;
  uint8_t FootprintX;
  uint8_t FootprintSide;
  uint8_t FootprintShapeLaid;
  // ---- kept by the fight screen's drawing from frame to frame (written into the player or NPC table,
  // never into the merged copy), and the effect frames the fight messages start
  uint32_t EventTick;
  uint16_t EventCounterA, EventCounterB, EventCounterC;
  uint8_t EventFlagA, EventFlagB;
  uint8_t FadeAlpha;      // a fallen sea monster fades from 250
  uint8_t EffectFrame1;   // hit effect ("092", or "048" in condition 7); 0 none
  uint8_t EffectFrame2;   // second effect ("110"); 0 none
  uint8_t ComboAura;      // the combo ring ("217") shows while in a combo
  uint8_t InCombo;
  // ---- the martial-arts rules' fields (TKFCombatant, martial/qe_kf_fight.h): the State3 flag of
  // the man-state list and the bytes of the four timed effect slots, whose two values are TickEffects and
  // TickEffectLosses
  uint8_t State3;  // 0 off, 1 on, 2 advanced
  uint8_t EffectSlotMarker[4];
  uint8_t EffectSlotKind[4];
  uint8_t EffectSlotActive[4];
  // ---- the figure drawing's looks and states: stealth, mount, special look, war mode, sea monster frame
  // (the fight messages set them; the values kept from frame to frame live in the player or NPC table)
  uint8_t Stealth;            // 0 seen; 1 hidden; 2 hidden, shown as a bare figure
  uint8_t Stealth2;
  uint8_t StealthBlink;       // player table: a blink runs 1..4 (drawn fully at 2..4), 0 none
  uint16_t MountCode;         // 1..65534 the NPC code of the mount, 65535 a man mount, 0 none
  uint8_t MountShown;
  uint8_t ManMountShown;
  int32_t MountLife;
  uint8_t SpecialLook;        // a worn look code is in the item table of the special looks
  uint8_t ComboLightPending;  // player table: the cooperation light is still to be placed
  uint8_t Concealed;          // fight kind 19: concealed from the other side
  uint8_t WarTeam;            // fight kind 19: war team 1..14, 0 none
  uint8_t WarStates[75];      // fight kind 19: state n (1..74) is set when its byte is exactly 1
  uint8_t LastFrame;          // NPC table: a sea monster's frame at its last drawing
  // ---- the fight screen's overlays and notices: the mount's and the counter-attack's rising figures, gains
  // 3 and 4 (gains 1 and 2 are ActivityCounter/ActivityValue and ActivityCounter2/ActivityValue2, so
  // entries 0 and 1 stay unused), the fallen marker's kind, the charge of a charged art and its burst, the
  // own man's timed state, the kills still to reach in fight kind 13 and the kind-28 token
  uint8_t MountHitStep;       // 1..29 while the mount's damage rises; 0 off
  int32_t MountHit;
  uint8_t CounterStep;        // 1..29 while the counter-attack text rises; 0 off
  int32_t CounterHit;         // 1 or more: the counter-attack's damage; else "反击"
  uint8_t GainSteps[4];       // gain k at entry k - 1 (k = 3, 4 here)
  int32_t GainValues[4];
  uint8_t FallenKind;         // 0..8, the marker a fallen combatant leaves; 2 none
  uint8_t DrawnTopKnown;      // 1 when the figure was drawn this frame through the figure store: DrawnTop holds
  int32_t DrawnTop;           // the screen row of its highest frame's top, and the box of its frames
  int32_t DrawnLeft, DrawnRight, DrawnBottom;  // (columns DrawnLeft..DrawnRight - 1, rows down to DrawnBottom - 1)
  int32_t ChargeArt;          // the charged art (art id; div 100 is 4127..4130), 0 none
  uint8_t ChargeLevel;        // 0..4
  uint8_t ChargeDone;
  uint8_t BurstEffect;        // 1..4 while a burst shows; cleared by the screen's animation step
  uint16_t TimedStateCode;    // the own man's timed state 14901..14911
  double TimedStateStart;     // its start as a date-time in days; 0 no record
  uint16_t KillsLeft;         // fight kind 13: kills still to reach
  uint8_t Kind28Token;        // fight kind 28: carries the token
  // ---- what the server's fight-state rows set: the attribute effects on the combatant (effect numbers
  // 1..kEffectSlots - 1; 1 = active) with the values of an active effect 3 or 4, the counter's last drop
  // (CounterShown 0 until the fight screen has shown it), the marks and the state byte
  static constexpr int kEffectSlots = 16;
  uint8_t EffectFlags[kEffectSlots];
  int16_t EffectValueA;
  int32_t EffectCounter;
  int16_t EffectValueB;
  uint8_t CounterShown;
  int32_t CounterDrop;
  uint8_t Marked;
  int32_t MarkValue;
  uint8_t StateByte;
  uint8_t Spectator;          // the own player watches the war battle he fell out of
};
static_assert(std::is_trivially_copyable_v<Human>);
static_assert(std::is_standard_layout_v<Human>);

// The ability codes the ability show reads and clears: kind 239 writes the special-ability codes A
// (17, 19, 21..33, 59..62) into state slot 1 and B (18) into slot 2, the inner-art code C (34..46, 73) into
// slot 11.
inline uint8_t& AbilityCodeA(Human& h) { return h.StateCodes[0]; }
inline uint8_t& AbilityCodeB(Human& h) { return h.StateCodes[1]; }
inline uint8_t& InnerArtCodeC(Human& h) { return h.StateCodes[10]; }

// A record with every field zero.
inline void ClearHuman(Human& h) { std::memset(static_cast<void*>(&h), 0, sizeof(Human)); }
