// The child visit window (`TVor_ViewChild`): the player's minor children from the server's list, one at a
// time, with a small figure playing in a pen and the child's details; in the take-back mode it hands the
// adult children to the shared list window instead of showing itself. It exists at most once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;

struct ChildVisitRecord {
  static constexpr size_t kSize = 63;
  uint16_t Id = 0;
  uint8_t GuardianFlag = 0, Sex = 0, Stage = 0, TakeBack = 0;
  uint32_t Birthday = 0;
  std::string Name, FatherName, MotherName;
  uint8_t FatherIntimacy = 0, MotherIntimacy = 0;
};

struct ChildVisitTime {
  static constexpr size_t kSize = 18;
  int16_t Id = 0;
  double Father = 0, Mother = 0;
};

class TVor_ViewChild : public Tqe_Form {
 public:
  static constexpr int kLeft = 180, kTop = 70, kWidth = 500, kHeight = 399;
  TVor_ViewChild();

  std::vector<ChildVisitRecord> Children;
  uint16_t Shown = 0;
  std::vector<ChildVisitTime> VisitTimes;
  std::string SexText, BirthdayText, GuardianText, FatherIntimacyText, MotherIntimacyText, FatherVisitText,
      MotherVisitText, BubbleText;
  Tqe_Button* PreviousButton = nullptr;
  Tqe_Button* NextButton = nullptr;
  // The playing figure (window coordinates).
  int32_t Figure = 0, X = 0, Y = 0, StartX = 0, StartY = 0, TargetX = 0, TargetY = 0;
  uint8_t Direction = 0, Frame = 0, Action = 1, State = 0;
  uint16_t Speed = 100;
  uint32_t FrameTime = 0, SpinTime = 0, WalkTime = 0, AskTime = 0, GoneTime = 0, BubbleTime = 0;
  std::array<std::array<int32_t, 2>, 10> Points{};  // 1..6 play points, 7..9 the run path
  uint8_t TurnsDone = 0, TurnsWanted = 0;
  bool SpinDone = false;
  uint8_t PlayWalks = 0, WanderWalks = 0, RunStep = 0;
  bool Running = false, Hidden = false, BubbleShown = false;
  uint8_t LastPlayPoint = 0;

  // Mode 1 visits the minors, mode 2 takes the adults back (the shared list); false when it closed.
  bool Open(int mode, std::string_view body);
  void SetVisitTimes(std::string_view body);
  std::string GetVisitTime(int which, uint16_t childId, const std::string& previous) const;
  void ShowChild(uint8_t stage, uint8_t sex);
  void ChooseRunPath();
  void NextTarget();
  void StartAsking();
  void Animate(uint32_t now);
  void PreviousChild();
  void NextChild();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

  // value / 16 x 100, rounded half to even, with " %".
  static std::string IntimacyText(uint8_t sixteenths);
  // The take-back list's text of the adult children: "@#@" + flag + "@#@" + id + "@#@" + name for each; a
  // name's own "@#@" loses its '#' (a blank) so that it cannot split the list.
  static std::string TakeBackList(const std::vector<ChildVisitRecord>& records);

 private:
  void FillTexts();
};

extern TVor_ViewChild* qe_ViewChild;
// Message 191/67: makes the window and opens it in the mode the last NPC choice left (1 visit, 2 take back).
void OpenViewChild(int mode, std::string_view body);
void FreeViewChild();
