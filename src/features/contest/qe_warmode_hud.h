// The war-mode battle HUD: the window at the bottom of the screen (0, 444; 800 x 156) that takes the control
// panel's place on the war maps and in war battles. It shows the viewed seat (the own one, or another one
// while the view is locked on him): hero name and level, damage, armour, attributes, gold, the experience,
// life and force bars, the six item slots, the four command buttons and the four skill slots with their
// cool-downs; it arms the own hero's commands, takes the war keys and carries a chat line of its own.
// The seat table and the hero tables are the war-mode message's; the HUD only reads them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fight/sov_Warkind19Form.h"
#include "ui/qe_widget.h"

class Tqe_Editor;
class Tqe_Button;
class Tqe_DlgButton;
class TRV_Fight;

// One of the four skill slots (keys S, D, F, G).
struct THudSkillSlot {
  int32_t Code = 0;
  std::string Name;
  uint8_t Kind = 0;  // 1 passive, 2 active
  uint16_t Cost = 0;
  uint8_t Carried = 0;
  uint8_t Reach = 0;
  uint16_t CooldownSeconds = 0;
  uint8_t LevelNeeded = 0;
  uint8_t TargetKind = 0;
  uint8_t Learned = 0;
  int Icon = -1;
  uint32_t LastUseMs = 0;  // 0 never
};

// A player's marker on the mini-map (markers 1..7): his id (0 free), the two cell coordinates the move data
// gives, the map, and the mini-map point worked out from them.
struct THudTeamMarker {
  int32_t Id = 0;
  int32_t A = 0, B = 0;
  int32_t Map = 0;
  int32_t Y = 0, X = 0;
};

class Tsov_WarHud : public Tqe_Form {
 public:
  static constexpr int kLeft = 0, kTop = 444, kWidth = 800, kHeight = 156;

  Tsov_WarHud();
  ~Tsov_WarHud() override;

  // The state the fight rules read (sov_Warkind19Form points at it while the HUD exists).
  Tsov_Warkind_19_Form State;
  uint8_t LearningFlag = 0;
  std::array<THudSkillSlot, 5> Slots{};  // 1..4
  uint8_t PendingItemSlot = 0;
  std::array<THudTeamMarker, 8> Markers{};  // 1..7
  std::array<int32_t, 13> StatusValues{};   // 1..12, 0 none
  Tqe_Editor* ChatEditor = nullptr;
  Tqe_Button* ChannelPopButton = nullptr;
  Tqe_DlgButton* ChannelButton = nullptr;

  // ---- chat line
  uint8_t Channel = 0;  // 0..8
  int32_t WhisperTarget = 0;
  uint32_t LastChatMs = 0;
  std::array<std::string, 20> History{};
  int HistoryIndex = 0;
  std::string LastChatText;  // the all channel's repeat test
  int ChatRepeats = 0;

  // The viewed seat's record (nullptr when none).
  const WarSeatRecord* Viewed() const;
  bool OwnView() const;
  void LoadHeroSkills();
  void SetSkillLevel(int slot, int level);
  void SkillUsed(uint16_t code);
  void PlaceTeamMarker(int k);
  void RefreshStatusIcons(int seat);
  bool HasPowerFor(int slot) const;
  bool IsSkillReady(int slot) const;
  void ClearCellMarks();
  void CancelLearnMode();
  void HandleKey(uint16_t key);
  void SendChatLine();
  void SetChannel(int index);
  // The channel pop-up's choice: the whisper channel opens the whisper-target prompt.
  void SelectChannel(int index);
  void SetTalkTargetByName(bool ok, const std::string& name);
  void SetTalkTargetById(int32_t id);
  void HistoryStep(int step);

  // The scene pictures of a structure (NPC slot n) by its damage; kind 1..7 names the structure when the
  // NPC's code does not.
  void ShowStructureDamage(int n, int32_t life, int kind);
  // The drop question's answer: the remembered item leaves the bag onto the own cell or a free cell beside.
  void DropItemAnswer(bool ok, int code);
  // The item tooltip of an item slot 1..6 (not again for the slot it already shows).
  void ShowItemTip(int slot);
  void DrawHints(int mx, int my);
  int16_t ItemUnderMouse = -1;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;

 private:
  void ArmAttack(TRV_Fight& f);
  void ReArm();
  void CommandButton(int i);
  void MouseCommand(int i);
  void SelectSkill(int i);
  void LearnSlot(int s);
  void TakeAttribute(bool byMouse);
  void EnterLearning();
  void UseItemSlot(int slot);
  uint8_t dropCount_ = 0;  // the count of the item a drop question was asked for
  int roomMap_ = -1;
  std::array<int, 12> rooms_{};  // 1..11
  int background_ = -1;
  std::array<int, 4> commandPictures_{-1, -1, -1, -1};
  int attributePicture_[4] = {-1, -1, -1, -1};
  int expBar_ = -1, lifeBar_ = -1, forceBar_ = -1, cooldown_ = -1, ready_ = -1, learnButton_ = -1,
      cancelButton_ = -1, damage_ = -1, armour_ = -1, minimapFrame_ = -1, minimap_ = -1, markerStrip_ = -1;
};

extern Tsov_WarHud* qe_WarHud;

// The war maps the HUD shows on (the hero rooms, lobbies and battlefields).
bool IsWarHudMap(int32_t map);
// Creates the HUD when there is none and shows it (the control panel gives way).
void ShowWarModeHud();
// The own cell of a war battle lies on a safe spot of its map: the click test refuses commands there, the
// key test the war keys.
bool IsWarSafeSpot(int32_t map, int x, int y, bool keys);
// Frees the HUD and clears the seat table (another map was entered).
void DropWarModeHud();
// The war keys of the fight screen.
void WarModeHudKey(uint16_t key);
// A team's (seat's) ability entry 0..11 as the fight's figures read it: its kind byte (1: an item the
// player holds) and its 16-bit code. False, both 0, for a team outside 1..14 or an entry outside 0..11.
bool WarTeamAbilitySlot(int team, int slot, uint8_t& held, uint16_t& code);
// The HUD's footprint flag: while set the own path footprints of the war battle are not drawn.
bool WarFootprintsHidden();
// Installs (or takes away) what the running client reaches the HUD through: the fight screen's war keys and
// the fight rules' HUD-mode service.
void InstallWarModeServices(bool on);
