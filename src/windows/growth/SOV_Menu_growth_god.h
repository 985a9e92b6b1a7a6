// The guardian-god windows of the growth windows: the god window shows the god of the selected slot (its
// six effects, experience, piety and animated figure) and offers its services (offerings, flowers, follow,
// stop following, possession, release, points); the point window distributes the god's free points.
// The gods live in the stage controller's two slots (1 and 2), refreshed by the events message.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "role/qe_rolerecords.h"
#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;
class Tqe_AddButton;

using GuardianGodEntry = Tqe_RoleRecords::GuardianGodEntry;

// A god kind (1..6): its name, its figure code and its statue item; nullptr names for other kinds.
const char* GuardianGodName(int kind);
int GuardianGodFigure(int kind);
// The six effect names (1..6) and how the window shows effect i's byte.
const char* GuardianGodEffectName(int effect);
std::string GuardianGodEffectText(int effect, uint8_t value);
// The two entries of the events message (slot 1 first, 24 bytes each); a body shorter than 48 bytes ends
// with the range error before either slot changes.
void ReadGuardianGodEntries(Tqe_RoleRecords& stage, std::span<const uint8_t> body);
// The selected slot's entry when it holds a god (slot 1..2, kind not 249..254), else nullptr.
GuardianGodEntry* SelectedGuardianGod();
// The statue opener (item use): selects slot 1 or 2, creates and registers the god window when none
// exists and shows it. Other slots are refused.
void OpenGuardianGodWindow(int slot);
// Makes the item use reach the growth windows (the statue and the martial-art point items) and read the
// guardian-god slots; an earlier window hook keeps every other call.
void InstallGrowthWindowHooks();

class TSov_God_Angel : public Tqe_Form {
 public:
  TSov_God_Angel();
  ~TSov_God_Angel() override;

  int BarPicture = -1;
  int Frame = 0;
  uint32_t LastStepTime = 0;
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button *OfferButton = nullptr, *FlowersButton = nullptr, *FollowButton = nullptr, *UnfollowButton = nullptr,
             *PossessButton = nullptr, *ReleaseButton = nullptr, *PointsButton = nullptr;

  void Show();
  void Close();
  void Offer();
  void OfferFlowers();
  void Follow();
  void Unfollow();
  void Possess();
  void Release();
  void OpenPoints();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TSov_God_Angel_Point : public Tqe_Form {
 public:
  TSov_God_Angel_Point();
  ~TSov_God_Angel_Point() override;

  int SeparatorPicture = -1;
  std::array<int32_t, 7> Pending{};  // effects 1..6
  int32_t FreePoints = 0;
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* OkButton = nullptr;
  std::array<Tqe_AddButton*, 7> AddButtons{};
  std::array<Tqe_AddButton*, 7> RemoveButtons{};

  void Show();
  void Close();
  void AddPoint(int effect);
  void RemovePoint(int effect);
  // The points request: 0x31 0x93, the slot and the six pending counts.
  std::string BuildRequest() const;
  void Confirm();
  void Submit(bool ok, const std::string& request);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TSov_God_Angel* qe_SovGodAngel;
extern TSov_God_Angel_Point* qe_SovGodAngelPoint;
