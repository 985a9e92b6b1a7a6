// The stunt-point window: the five resistance stunts of the character with their points, raised one point
// at a time for study points after a confirmation; the portrait, the name, a small state panel in which a
// tiny figure wanders, and the remaining stunt points against the cap. The map event 130 opens it; the
// activity message's sub-codes 43 and 44 keep the role's numbers (and so the window) current.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "windows/charwin/qe_randompath.h"
#include "ui/qe_widget.h"

class Tqe_CloseButton;
class Tqe_FixedLabel;
class Tqe_AddButton;
class Tqe_Role;

// The stunt names, stunts 1..5 (also the confirmation dialog's).
extern const std::array<const char*, 5> StuntNames;
// The name of stunt 1..5; empty for any other number.
std::string StuntName(int stunt);
// The sum of the five stunt points.
int SumStuntPoints(const Tqe_Role& role);
// The stunt-point cap: 250 with the rebirth-art flag, else 210.
int StuntPointCap(const Tqe_Role& role);

// The state panel and figure strip the role's status words choose.
struct TStuntStatePictures {
  const char* Panel;
  const char* Strip;
};
TStuntStatePictures StuntStatePictures(const Tqe_Role& role);
// The portrait's style and part for a head kind and the role's head look (style 4: a merchant's look).
struct TStuntPortrait {
  int Style = 1;
  int Part = 0;
};
TStuntPortrait StuntPortrait(uint8_t headKind, uint8_t headLook);

class Tsov_ExchangePoint : public Tqe_Form {
 public:
  static constexpr int kStudyPointsNeeded = 16300;
  static constexpr int kStuntMax = 80;

  Tsov_ExchangePoint();
  ~Tsov_ExchangePoint() override;

  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_FixedLabel* NameLabel = nullptr;
  std::array<Tqe_AddButton*, 5> AddButtons{};
  Tqe_RandomPath Path;
  int Background = -1, AddPicture = -1;
  std::array<int, 9> StatePictures{};  // "inf001".."inf006", "inf008", "inf009" in that order

  // Focus and modal, unless the confirmation dialog is open.
  void Show();
  // An add button (stunt 1..5): the checks, then the confirmation dialog.
  void AddPointClicked(int stunt);
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int PictureOf(const char* name) const;
};

extern Tsov_ExchangePoint* qe_SovExchangePoint;

// The map event 130: "无剩余绝技点数" at the cap, otherwise the window (made when none exists). True: the
// effect ends at once.
bool OpenStuntPointWindow();
// The activity message's stunt sub-codes: 43 (five bytes, the stunt points) and 44 (u16, the points left).
// The body starts with the sub-code. True when the sub-code was one of them.
bool HandleStuntActivity(const std::string& body);
