// The ship control panel (`TVor_CtrlBoat`, global `qe_CtrlBoat`, nil while no panel exists): the bottom band
// shown instead of the control panel while the player sails. It holds the crew and their stations, the sail
// heading of the mast crew, the wind and the propulsion power, the gunners' reload, aim and ammunition, the
// captain's eight commands and the ship's supplies; the sea message feeds it, its buttons and keys send the
// ship requests (kind 0x9C).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/sea/Vor_SeaChat.h"
#include "ui/Vor_Editor.h"
#include "ui/qe_widget.h"

class Tqe_Button;

// A progress bar on the millisecond clock (the gunner's reload): the part of a picture that has grown from
// the source rectangle's left edge, drawn at the destination.
class TVor_TimeBar {
 public:
  void Start(int style, const plat::Rect& source, const plat::Rect& target, uint16_t colour2, uint16_t colour, uint32_t seconds);
  // Advances the bar; sets Full when it reaches its width.
  void Update();
  void Draw(int panelLeft, int panelTop) const;
  int Style = 0;
  plat::Rect Source{}, Target{};
  uint32_t StartMs = 0, DurationMs = 0;
  int Filled = 0;
  uint8_t Full = 0;
};

struct TVor_Sailor {
  int32_t Id = 0;
  std::string Name;
  uint8_t Duty = 0;  // crew: the duty; mast list: the heading sector; other lists: the duty
};
struct TVor_MastRecord {
  int32_t CrewId = 0;
  uint16_t Angle = 0;
  int32_t Power = 0;
};

// The supply names by index 1..8.
extern const std::array<const char*, 9> SeaSupplyNames;
// The heading sector (1..16) of a sail angle in degrees.
int AngleToSector(int degrees);
// The power table's sine of whole degrees (-1..1).
double TableSine(int degrees);

class TVor_CtrlBoat : public Tqe_Form {
 public:
  TVor_CtrlBoat();
  ~TVor_CtrlBoat() override;

  // ---- crew (slots 1..7; slot 1 the captain)
  std::array<TVor_Sailor, 8> Crew{};
  std::array<TVor_Sailor, 5> MastList{};
  std::array<TVor_Sailor, 8> GunList{}, RepairList{}, StandbyList{};
  uint8_t OwnAtMast = 0, OwnAtGun = 0, OwnAtRepair = 0, OwnMayWalk = 0;
  uint8_t OwnMast = 0, OwnGunDuty = 0, OwnRepairDuty = 0;

  // ---- sailing
  uint8_t ShipClass = 0;
  uint8_t AnchorToggle = 1, SailsFurled = 1, Rowing = 0;
  uint8_t HeadingSetting = 5, PendingHeading = 5, ConfirmedHeading = 5, HeadingPending = 0;
  static constexpr std::array<uint16_t, 17> SectorStart{0, 90, 113, 135, 158, 180, 203, 225, 248, 270, 293, 315, 338, 0, 23, 45, 68};
  uint16_t WindAngle = 0xFFFF;
  uint8_t WindSector = 0;
  uint8_t MastFrame = 1;
  std::array<TVor_MastRecord, 6> MastRecords{};
  uint8_t MastCount = 0, GunCount = 0, RepairRoomCount = 0;
  std::array<int32_t, 4> MastPower{};
  int32_t EquipmentBonus = 0;
  uint32_t FoodCapacity = 0, SailorCapacity = 0, AmmunitionCapacity = 0;
  int32_t Power = 0, MaxPower = 0;
  int32_t AnchorX = 0, AnchorY = 0;
  uint8_t LeaveRequested = 0;

  // ---- supplies and durability
  std::array<uint16_t, 9> Supplies{};  // 1 food, 2 sailors, 3..8 ammunition kinds 1..6
  int32_t ShownFood = 0, ShownAmmunition = 0, ShownSailors = 0, ShownFourth = 0;
  uint16_t Durability = 0, MaxDurability = 0;
  int32_t ShownDurability = 0;
  uint8_t SelectedAmmunition = 1, HasAmmunition = 0;
  plat::Rect AmmunitionIcon{70, 0, 96, 26};

  // ---- cannon
  std::unique_ptr<TVor_TimeBar> ReloadBar;
  uint8_t Loading = 0;
  uint8_t AimAngle = 45;
  uint8_t ShotKind = 1;
  // The gun's elevation, typed as digits (15..85; the aim takes 45 for anything else), or stepped by W and S.
  TVor_Editor* ElevationEditor = nullptr;

  // ---- parts
  std::vector<std::string> PartIds;  // decimal ids of masts, gun decks and repair rooms, sorted
  std::vector<int> GunParts;

  // ---- buttons
  std::array<Tqe_Button*, 9> Commands{};  // 1..8
  std::array<std::string, 9> CommandHints{};
  Tqe_Button* ConfirmButton = nullptr;
  Tqe_Button *LoadButton = nullptr, *AimButton = nullptr, *PrevButton = nullptr, *NextButton = nullptr;

  // ---- chat strip and crew pop-up
  TVor_SeaChat Chat;
  TVor_WorkerPop* CrewPop = nullptr;
  uint8_t StationHover = 0;
  uint32_t StationHoverStart = 0;
  void SendChatLine() { Chat.SendChatLine(); }
  void RecallPreviousChat() { Chat.RecallPreviousChat(); }
  void RecallNextChat() { Chat.RecallNextChat(); }
  void OpenChannelPopup() { Chat.OpenChannelPopup(); }
  void SetChannel(int index) { Chat.SetChannel(index); }
  void SelectChannel(int index) { Chat.SelectChannel(index); }
  // The station label 1..5 ("桅杆", "炮台", "修复室", "待命人员", "位置") under its icon.
  void DrawStationLabel(int station);

  // ---- animation
  uint32_t StepStamp = 0, FlashStamp = 0, BlinkStamp = 0;
  uint8_t CompassFrame = 1, WindFrame = 1;
  uint8_t Flashing = 0, FlashFrame = 0;
  uint16_t FlashStep = 100;
  uint8_t BlinkPhase = 0;

  // ---- look-ups
  int FindCrewSlot(int32_t id) const;
  int FindFreeCrewSlot() const;
  int PartCapacity(int id) const;
  std::string PartName(int id) const;
  int PartEffect(int id) const;
  bool OwnIsCaptain() const;
  int32_t CaptainId() const;
  bool Voyage() const;

  // ---- the model
  void LoadEquipment(std::string_view body);
  void HandleShipMessage(std::string_view body);
  void RebuildStations();
  void PlaceCrewOnDeck();
  // The own man's crew slot holds a duty (mast, gun or repair): he is not standing by.
  bool OwnOnDuty() const;
  void RemoveFromStations(int32_t id);
  void RefreshSupplies();
  void SelectFirstAmmunition();
  void UpdateAmmunitionIcon();
  void UseAmmunition(int kind);
  void MarkCrewAboard(bool on);
  void RememberAnchorPoint();
  std::string CaptainDutyList() const;
  void SendCaptainDuties();
  void UpdateWindSector();
  int EffectiveHeading(int h) const;
  void EstimatePower();
  void ComputePower();
  void ComputeMaxPower();
  int BasePower() const;

  // ---- commands and keys
  void Command(int n);
  void TurnLeft();
  void TurnRight();
  void ConfirmHeading();
  void CancelHeading();
  void LoadCannon();
  void BeginAim();
  void PreviousAmmunition();
  void NextAmmunition();
  void MeleeClick(int x, int y);
  void AssistClick(int x, int y);
  void LandClick(int x, int y);
  void RepairAnswer(bool ok, int value);
  void BeginBoardingFight(int32_t ownId, int32_t targetOwnerId);
  void StartMuzzleFlash();
  // The whisper target: the control panel keeps it, the panel's chat says so.
  void SetTalkTargetById(int32_t playerId) { Chat.SetTalkTargetById(playerId); }
  void SetTalkTargetByName(const std::string& name) { Chat.SetTalkTargetByName(name); }
  // A boarding fight stopped the ship: the anchor is down again.
  void EndSailing();
  void KeyDown(uint16_t& key, uint8_t shift) override;

  // ---- drawing
  void Animate();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void SetHint(int n, const std::string& text);
  void ShowCannonButtons(bool on);
  bool RequireVoyageAtMast(bool pending);
};

extern TVor_CtrlBoat* qe_CtrlBoat;

// Creates the panel (registered, hidden) when absent; the ship's class is kept.
TVor_CtrlBoat& CreateCtrlBoat(int shipClass);
// Shows the panel and hides the control panel, or the other way round.
void ShowCtrlBoat(bool shown);
// Removes and frees the panel, clears the crew's and the own ship ids and shows the control panel again.
void CloseCtrlBoat();
// The crew ids of slots 1..7; false without a panel.
bool ShipCrewIds(std::array<int32_t, 7>& ids);
// A fight hides the shown panel (entering) and brings it back (leaving).
void SwapShipPanelForFight(bool entering);
// The harbour map of a sea map (0 when it has none).
int32_t HarbourOfSeaMap(int32_t seaMap);
