// The practice window "练习武功": lists the character's martial arts with level and experience; a click on
// an art checks on the client whether it may be practised now and sends the practice request ('c'). The
// server answers with the art's new level (kind 112); the window then goes on by itself, one request every
// 5 seconds, until the player stops it or the window closes. Its switch "自动补精" refills the essence from
// the essence items on the shortcut pages while the practice runs.
//
// One global instance, made by its opener (the command bar's practice command, the use of a practice item,
// a resumed practice after a reconnection) and freed through the window manager's free queue when it closes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;
class Tqe_ScrollButton;

namespace martial_study {
// The arts the window lists on the drill map 10718.
bool IsDrillMapArt(int artId);
// The stone-wall copy row of a sect: its item and the four arts it covers; false for a sect without a row.
bool StoneCopyOfSect(int sectId, uint16_t& item, const uint16_t*& arts);
// The chosen basic skill (1..15) of the basic-skill match for the art's basic-skill list and the weapon
// code in hand (0 bare-handed); 0 with the refusal text when no skill matches.
int MatchBasicSkill(const std::vector<int>& kinds, uint16_t weaponCode, std::string& refusal);
// The weapon kind (1..5, or 8) of a weapon code by its item record's class and the fixed weapon codes.
int WeaponKindOf(uint16_t weaponCode);
}  // namespace martial_study

class TVor_DrillWugon : public Tqe_Form {
 public:
  static constexpr int kRows = 9;
  static constexpr uint32_t kRequestPaceMs = 5000;

  TVor_DrillWugon();
  ~TVor_DrillWugon() override;

  int32_t TrackPicture = -1;
  int32_t ArtCount = 0;
  int32_t Selection = -1;
  int32_t FirstShownRow = 0;
  int32_t ShownRows = 0;
  int32_t TopRow = 0;
  std::vector<std::string> Names;
  uint32_t LastRequestTime = 0;
  std::string RefillCaption = "自动补精";
  uint16_t CurrentArt = 0;
  std::vector<uint16_t> Ids;
  std::vector<uint16_t> Levels;
  std::vector<uint32_t> Experiences;
  int32_t ClickX = 0, ClickY = 0;
  uint8_t Ready = 1;       // 1 while no practice cycle runs
  uint8_t AutoRefill = 0;  // 1 while the essence refill is on
  uint16_t PracticeItem = 0;
  bool Closed = false;

  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;

  // The opener: makes the window when there is none, adds it to the window manager and opens it; a practice
  // item's code is kept for the request.
  static void OpenWindow(uint16_t practiceItem = 0);
  // Fills the lists from the role's learned arts (on the drill map only the listed arts of level 200 and
  // more; none there closes the window with "『修练等级不符』！").
  void Open();
  // Stops the practice, forgets the lists and queues the window for freeing.
  void Close();
  void Resume(uint8_t autoRefill, int32_t top, int32_t clickX, int32_t clickY);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // The list row (of the shown rows) under the screen point, -1 for none.
  int RowAt(int x, int y) const;
  // The kind-112 answer: the row of the art takes its new level and experience.
  void UpdateRow(uint16_t artId, uint16_t level, uint32_t experience);
  // The arts the command bar keeps as the reborn character's three insight arts are drawn marked.
  static bool IsInsightArt(uint16_t artId);

  bool CheckStoneCopy(uint16_t artId);
  bool CheckArtRequirements(int category, uint16_t artId);
  bool CheckLevelCap(uint16_t artId, uint16_t level);

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

  // The practice resume record the stage controller keeps (auto-refill, top, click x and y, refill
  // running); absent: nothing is remembered.
  static inline std::function<void(uint8_t autoRefill, int32_t top, int32_t x, int32_t y, uint8_t running)>
      ResumeRecordHook;
  // The stage controller's resume kind back to 0 (the window closed).
  static inline std::function<void()> ClearResumeHook;
  // The hours the player has been online (the stage controller's online time units x 75 div 3600); absent:
  // 0, so art 3972 is refused.
  static inline std::function<int64_t()> OnlineHoursHook;
  // The partner last asked to practise art 2501 together (0 none).
  static inline int32_t PairPartnerId = 0;
  // The click after the pair practice's prompt: a man of the online player list other than the own figure
  // gets the partner request.
  static void PickPairPartner();

 private:
  void SendPractice(uint16_t artId, int basicIndex);
  void ToggleRefill();
  void PracticeRow(int p);
  void StartPairPractice();
};

extern TVor_DrillWugon* qe_DrillWugon;
