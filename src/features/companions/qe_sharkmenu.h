// The pet shark: its record (the 74 bytes the server sends), the shark family of the player-information
// message (kind 172) that keeps it, the shark menu (`TBix_SharkMenu`: values, train, feed, play, points,
// rename, abandon and the shark items used by a right click) and the attribute window (`TBix_SharkPoint`).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/qe_bix.h"
#include "ui/qe_button.h"
#include "ui/qe_widget.h"

struct TSharkRecord {
  static constexpr size_t kSize = 74;
  std::string Name;  // at most 16 bytes
  uint32_t Id = 0;   // 0: no shark
  uint8_t Strength = 0, Speed = 0, Stamina = 0, Burst = 0, Fullness = 0, Kind = 0;
  uint16_t Training = 0;
  uint8_t Points = 0, ResetPills = 0, SharkPills = 0, TrainingsToday = 0, PlaysToday = 0;
  double Value38 = 0, Value46 = 0, Value54 = 0;
  std::array<uint16_t, 3> After{};  // the three values after the record

  // The 74 bytes as received; false (nothing changed) for a shorter body.
  bool Read(std::string_view bytes);
  void Clear() { *this = TSharkRecord{}; }
};
TSharkRecord& SharkRecord();

struct TSharkItem {
  uint16_t Code = 0;
  int16_t Amount = 0;
  uint8_t Variant = 0;
  uint8_t State = 0;  // 23 while in use
  int32_t BagIndex = 0;
};

class TBix_SharkMenu;

class TBix_SharkCell : public Tqe_GrBasic {
 public:
  TBix_SharkCell(TBix_SharkMenu* menu, int number);
  TBix_SharkMenu* Menu = nullptr;
  int Number = 1;  // 1..12
  // Resting the mouse on an item shows its information once per rest.
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
};

class TBix_SharkPoint : public Tqe_Form {
 public:
  TBix_SharkPoint();
  uint8_t Mode = 0;  // 0 adjust, 1 shark pill, 2 reset pill
  uint8_t PillValue = 0;
  int32_t Pool = 0;
  std::array<uint8_t, 5> Start{}, Current{};  // strength, speed, stamina, burst, free points
  std::string ItemText;
  bool Sent = false;

  void Open(uint8_t mode, uint8_t pillValue, const std::string& itemText);
  void Raise(int i);
  void Lower(int i);
  bool PillAllows() const;
  void Confirm();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TBix_SharkMenu : public Tqe_Form {
 public:
  static constexpr int kMaxItems = 100;
  TBix_SharkMenu();
  ~TBix_SharkMenu() override;

  std::vector<TSharkItem> Items;
  int Selected = -1;
  // The item grid's rows: two buttons and a thumb; the position is the first shown row.
  std::unique_ptr<TBix_Scroll> Scroller;
  int ScrollRow() const { return Scroller ? Scroller->Position : 0; }
  int PictureIndex = -1;
  uint32_t FeedStart = 0;  // the feeding animation's start (0: not running)
  TBix_SharkPoint* PointWindow = nullptr;

  void Open();
  void Close();
  void FillItems();
  void Train();
  void AskFeed();
  void Play();
  void OpenPoints();
  void AskRename();
  void AskAbandon();
  void UseItem(int cell);
  void HandleItemResult(uint8_t subCode, std::string_view body);
  // The item in use goes back to the grid (a refusal, or the attribute window closed without sending).
  void ReleaseSelected();
  // The item entry a cell shows (nullptr for an empty cell).
  const TSharkItem* CellItem(int cell) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  TBix_SharkPoint& Points();
};

extern TBix_SharkMenu* qe_SharkMenu;

// The shark keeper's menu: refused without a shark.
void OpenSharkMenu();
// The value of sub-code 50, kept for its readers.
int32_t& SharkStoredValue();
// Kind 172 by sub-code: true for the shark sub-codes taken here.
bool HandleSharkMessage(const std::string& body);
void FreeSharkWindows();
