// The ship-building panel (`TVor_BuildStock`, global `qe_BuildStock`): the band across the bottom of the
// building scene with the finish button, the arrows that scroll the stock's places, the part entries and the
// two scrolling hull rows, the builders' progress bars and names, the bin and the part tool tips. Building
// rules are the dock's (`TVor_BuildShip`); the panel passes clicks on and reads its state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/Vor_SeaChat.h"
#include "ui/qe_widget.h"

class Tqe_Button;

class TVor_BuildStock : public Tqe_Form {
 public:
  TVor_BuildStock();
  ~TVor_BuildStock() override;

  enum TButton { kFinish, kCatLeft, kCatRight, kRowABack, kRowAOn, kRowBBack, kRowBOn, kEntryUp, kEntryDown, kButtons };
  std::array<Tqe_Button*, kButtons> Buttons{};
  std::array<TVor_TimeBar, 5> Bars{};
  std::array<uint8_t, 5> BarOn{};
  static const std::array<plat::Rect, 5> kBarRects;
  uint8_t ShownEntry = 1;
  TVor_SeaChat Chat;

  void SendChatLine() { Chat.SendChatLine(); }
  void RecallPreviousChat() { Chat.RecallPreviousChat(); }
  void RecallNextChat() { Chat.RecallNextChat(); }
  void OpenChannelPopup() { Chat.OpenChannelPopup(); }
  void SetChannel(int index) { Chat.SetChannel(index); }
  void SelectChannel(int index) { Chat.SelectChannel(index); }
  // The whisper-target prompt's answer while the panel exists.
  void SetTalkTargetByName(const std::string& name) { Chat.SetTalkTargetByName(name); }
  void FocusChat() { Chat.FocusLine(); }

  void ScrollCategoriesLeft();
  void ScrollCategoriesRight();
  void PreviousEntry();
  void NextEntry();
  void ScrollListALeft();
  void ScrollListARight();
  void ScrollListBLeft();
  void ScrollListBRight();
  void FinishClick();
  void SendPartDone(int slot);
  void UpdateBuilderBars();
  void StartBar(int slot);
  void FreeBar(int slot);
  void ShowButton(TButton b, bool shown);
  // The tool tip lines of a part (stock place or hull slot), from the part table.
  std::vector<std::string> TipLines(int partId, const std::string& name, uint8_t durability) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Close();
};

extern TVor_BuildStock* qe_BuildStock;

void OpenBuildStock();
void CloseBuildStock();
void BuildStockStartBar(int slot);
void BuildStockFreeBar(int slot);
// The model selected a stock entry: the entry arrows show and the tip names the entry.
void BuildStockShowEntry(int entry);
// The arrow keys in the building scene: 1 up, 2 down, 3 left, 4 right.
void BuildStockArrow(int direction);
// The part-making window hides (false) or shows again (true) the panel's row-on buttons.
void BuildStockItemWindow(bool closed);
