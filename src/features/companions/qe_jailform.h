// The jail keepers' list window (`Tzu_PureListForm`): who sits in a jail and when they come out; in rescue
// mode a click on a name asks whether to pay 100,000 taels for the prisoner. The jail message (kind 175)
// fills it, reports a rescue, and changes a man's look.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_ScrollButton;

struct TJailRecord {
  int32_t Id = 0;
  std::string Name;  // at most 16 bytes
  uint32_t ReleaseTime = 0;
};

class Tzu_PureListForm : public Tqe_Form {
 public:
  static constexpr int kVisibleRows = 10;
  explicit Tzu_PureListForm(const std::string& title);
  ~Tzu_PureListForm() override;

  uint8_t Mode = 0;  // 0 rescue, 2 view
  std::vector<TJailRecord> Records;
  std::vector<std::string> Names, Times;
  int32_t RowCount = 0, VisibleRows = kVisibleRows, DrawnRows = 0, Scroll = 0, Selected = -1;
  std::string Title, AskedName;
  uint32_t JailMap = 0;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;

  void ShowList(uint8_t mode);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // The drawn row under a screen point (-1 none).
  int RowAt(int x, int y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

  // The jail's map number of a town code (0 unknown; -1 for the towns without a jail of their own).
  static int32_t JailOfTown(int townCode);
  // Game-calendar ticks as " 1月 1日子时0刻".
  static std::string FormatReleaseTime(uint32_t ticks);
};

extern Tzu_PureListForm* qe_JailListForm;

// The list window (created when missing, titled "狱中玩家名单").
Tzu_PureListForm& JailListForm();
// Kind 175 by sub-code: true for the sub-codes taken here.
bool HandleJailMessage(const std::string& body);
void FreeJailWindows();
