// The reward bag: the handler keeps the bag's used slots (at most 50, 16 bytes each as the server sends
// them: key, a carried value, item code, amount), asks for a refill at most once a minute while the bag holds
// at most 30 items, and takes items out one by one; its window lists the slots.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/qe_msgbody.h"
#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class ZQW_BackHandle {
 public:
  static constexpr size_t kRecordBytes = 16;
  static constexpr size_t kSlots = 50;
  static constexpr int kRefreshLimit = 30;       // most items the bag may hold for a refresh
  static constexpr uint32_t kRefreshMs = 60000;  // the refresh cool-down
  using TBagRecord = std::array<uint8_t, kRecordBytes>;

  // The used slots in slot order (slot number = index + 1).
  std::vector<TBagRecord> Bag;
  // The reward bag window's refresh; empty while the window does not exist.
  std::function<void()> OnRefresh;
  uint32_t RefreshMark = 0;
  bool Refreshed = false;  // a refresh was sent (the mark is valid)
  bool FirstOpen = true;

  // Continues reading the reward bag list: a u8 flag (0 changes no slot), a u16 count and that many 16-byte
  // slots; a slot is used when its key and its item code are not 0 (unused ones and those beyond 50 are
  // dropped). A body that ends inside a slot keeps the whole slots read before it and is logged; one that
  // ends before the flag or the count ends with the range error. With no
  // used slot afterwards "您没有任何物品" is shown. The window refreshes.
  void ReadList(TMsgBody& reader);
  // Continues reading a taken reward: a key (i32) and a byte (a body without both ends with the range error).
  // A key of 0 or below, or one that no used
  // entry holds, is ignored. Otherwise, when the item of the entry's code is in the item table, every used
  // entry with that key leaves the list (the others keep their order), "恭喜您领取了<name>*<amount>" is
  // shown with the first one's amount, and the window refreshes.
  void ReadClaim(TMsgBody& reader);
  // Asks for a refill at `now`: refused with "背包已有物品,暂时无法刷新" while more than 30 items lie in the
  // bag, with "还未到刷新时间" within a minute of the last refresh; else the refresh request with the free
  // slots.
  void Refresh(uint32_t now);
  // The take request for slot index i (0-based); nothing for an index outside the used slots.
  void Take(int index);
  // The key, item code and amount of a 16-byte record (key at 0, code at 8, amount at 12).
  static int32_t KeyOf(const TBagRecord& r);
  static int32_t CodeOf(const TBagRecord& r);
  static int32_t AmountOf(const TBagRecord& r);
  static bool Used(const TBagRecord& r) { return KeyOf(r) != 0 && CodeOf(r) != 0; }
};

// The reward bag window: the slots as lines ("<name> X <amount>"), scroll buttons, refresh, leave and close.
class ZQW_BackFormReciveObj : public Tqe_Form {
 public:
  ZQW_BackFormReciveObj();
  ~ZQW_BackFormReciveObj() override;
  static constexpr int kLeft = 230, kTop = 80, kWidth = 232, kHeight = 278;
  static constexpr int kListX = 38, kListY = 44, kListWidth = 320, kLineHeight = 18, kLines = 18;
  int TopLine = 0;
  std::vector<std::string> Lines;
  uint32_t LastTake = 0, LastRefreshPress = 0;
  bool Took = false, Pressed = false;
  Tqe_Button* RefreshButton = nullptr;
  Tqe_Button* LeaveButton = nullptr;
  Tqe_Button* CloseButton = nullptr;

  // The lines from the handler's slots ("您没有任何物品" when there is none).
  void FillList();
  // The line under a screen point (0-based), -1 on no line.
  int LineAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void PressRefresh(uint32_t now);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern ZQW_BackHandle* qe_BackHandle;
extern ZQW_BackFormReciveObj* qe_BackForm;

// Command 8022: the window (made and registered on first use), shown and modal; the first open asks for a
// refresh, later ones only fill the list.
void OpenRewardBag();
// Hides the window (leave, close, a fight).
void CloseRewardBag();
