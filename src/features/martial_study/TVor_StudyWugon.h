// The study window: the character spends study points to learn basic skills, reading and martial arts. The
// left list is what the teacher offers (name and the highest level learnable there), the right list what
// the character has learned (name, level, experience). A double click on an offered entry learns one
// point's worth; a right click asks how many points to spend. The server answers each request with the
// entry's new level and experience (kind 104), which the window applies to its lists and to the role.
//
// Modes: 0 a teacher NPC ('^' requests), 1 a master (0x99 0x12), 2 the recorded-arts copy (0xA3 2). List
// ids are the basic skills' ids with 8014 and 8015 exchanged; every request exchanges them back.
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
// 8014 and 8015 exchanged, any other id unchanged.
uint16_t ExchangeBasic1415(uint16_t id);
// The essence one study point costs: 20 - 悟性 div 2, at least 2.
int StudyPointCost(int comprehension);
// Whether the essence can pay one point.
bool EssencePaysPoint(int essence, int comprehension);
// How many points an essence pays of those asked (the copy of the essence pays the first, then as long as
// it can); asking -1 or less counts as one point.
int PointsPaid(int essence, int comprehension, int asked);
// The combat experience a level needs: level^4 div 300 (64-bit).
int64_t ExperienceForLevel(int64_t level);
}  // namespace martial_study

// One entry a teacher offers.
struct TStudyOffer {
  uint16_t Id = 0;
  uint16_t HighestLevel = 0;
  std::string Name;
};

class TVor_StudyWugon : public Tqe_Form {
 public:
  static constexpr int kRows = 8;
  static constexpr uint32_t kCloseWaitMs = 5000;
  static constexpr uint32_t kRequestPaceMs = 500;

  TVor_StudyWugon();
  ~TVor_StudyWugon() override;

  int32_t OwnX = 0, OwnY = 0, Map = 0;
  int32_t LeftCount = 0, RightCount = 0;
  int16_t LeftShown = 0, LeftSelection = -1, RightShown = 0, RightSelection = -1;
  int32_t LeftTop = 0, RightTop = 0;
  int16_t PointsCounter = 0;
  std::vector<std::string> RightNames;
  std::vector<uint16_t> RightIds;
  std::vector<uint16_t> RightLevels;
  std::vector<uint32_t> RightExperiences;
  uint8_t LeftActive = 0, RightActive = 0, LeftArea = 0;
  uint32_t LastRequestTime = 0;
  uint32_t TimedStudyStart = 0;
  std::string SectName;
  int32_t Points = 0;
  int32_t FastWait = 0;  // ms after the server's acceptance before a fast request goes out
  uint16_t SkillToSend = 0;
  uint8_t FastPending = 0;
  int32_t TeachPicture = -1;
  uint8_t Mode = 0;
  int32_t TeacherId = 0;
  uint8_t Idle = 1;
  std::string MasterName;
  std::vector<uint16_t> LeftIds;
  std::vector<uint16_t> LeftLevels;
  std::vector<std::string> LeftNames;
  bool Closed = false;

  Tqe_Button *LeftUp = nullptr, *LeftDown = nullptr, *RightUp = nullptr, *RightDown = nullptr;
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_ScrollButton *LeftThumb = nullptr, *RightThumb = nullptr;

  // The openers: the window is made (when there is none), added to the window manager, filled, told the
  // teacher and the master, the server told the window opened (24 05 02), and opened. Mode 2 refuses an
  // empty list with "未记录武功无法开启抄本". False when nothing opened.
  static bool OpenFor(uint8_t mode, int32_t teacherId, const std::string& masterName,
                      const std::vector<TStudyOffer>& offers);
  // The teacher NPC of a map event (the reading teacher 39032 offers only "读书识字").
  static bool OpenForTeacher(int32_t npcId, const std::vector<TStudyOffer>& offers);

  void Open(int mode);
  // Refused for 5 seconds while a request waits for its answer (unless forced: a team joined, a map left).
  void Close(bool force = false);
  void ApplyStudyResult(const std::string& text);
  void LearnPoints(bool ok, int points);
  void RunPending();
  // The row of a list under the screen point, -1 for none.
  int LeftRowAt(int x, int y, int right = 296) const;
  int RightRowAt(int x, int y) const;
  void ScrollList(bool left, int delta);
  // A thumb dragged: its list's first shown row follows; a thumb let go (or a list scrolled): the thumb
  // goes to the place of its list's first shown row.
  void ThumbMoved(bool left);
  void PlaceThumb(bool left);

  void MouseDown(uint8_t shift, int x, int y) override;
  void DblClick() override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

  // The command bar's fast-spending switch (set by the fast-spending pills, ended by the server or, for the
  // timed pill, after 8 minutes).
  static bool FastSpending();
  static constexpr uint32_t kFastSpendingLifeMs = 480000;

  // The main form's timed-study switch (no setter: off).
  static inline bool TimedStudySwitch = false;
  // The command bar's master id for master study requests; absent or 0: the teacher id.
  static inline std::function<int32_t()> MasterIdHook;

 private:
  void FillRight();
  bool StandsAtOpenPlace() const;
  int IndexInRight(uint16_t listId) const;
  void SendRequest(uint16_t id, int points);
  // The master id of a master study request: the command bar's, else the teacher's.
  int32_t MasterId() const;
};

extern TVor_StudyWugon* qe_StudyWugon;
