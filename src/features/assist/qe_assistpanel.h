// The assist panel's window: 572 x 482, centred above the game windows, titled "内挂", with the tabs of its
// visible pages. The first page ("自动加药") is drawn and edited here: the detection interval, the automatic
// rest, the five threshold rows and the two timed rows. A click on a check box flips it, a click on a list
// takes its next entry, the edit boxes take digits only. The window shows and edits Form3's state.
#pragma once

#include <array>

#include "ui/qe_widget.h"

class Tqe_Editor;

class TAssistPanel : public Tqe_Form {
 public:
  TAssistPanel();
  ~TAssistPanel() override;

  static constexpr int kWidth = 572, kHeight = 482;
  std::array<Tqe_Editor*, 12> Editors{};  // Edit1..Edit11 (index 0 unused)
  // Page 3's edit boxes: the compose interval, the donated amount and the money amount.
  Tqe_Editor* ComposeIntervalEditor = nullptr;
  Tqe_Editor* DonateEditor = nullptr;
  Tqe_Editor* MoneyEditor = nullptr;
  // 0 "自动加药", 1 "移动地图", 2 "自动合成"; the tabs of 3 "战斗一", 4 "热键一" and 5 "小游戏/自修/猜谜" are
  // hidden.
  int Page = 0;
  static constexpr int kVisibleTabs = 3;
  // The main menu "指令" and its drop-down with the item "批量冲卡".
  bool MenuOpen = false;
  plat::Rect MenuRect() const;
  plat::Rect BatchItemRect() const;
  // Page 5's hot-key boxes Edit17..Edit31 (index 0 = Edit17).
  std::array<Tqe_GrBasic*, 15> HotKeyBoxes{};
  // Page 4's check boxes CheckBox10..CheckBox33 and "清除设定"; page 6's ComboBox16 and CheckBox51.
  plat::Rect Page4CheckRect(int box) const;
  plat::Rect ClearButtonRect() const;
  plat::Rect SkillListRect() const;
  plat::Rect SelfStudyRect() const;
  void SelectPage(int page);
  // The page control's keys while the panel holds the focus: Ctrl+Tab steps to the next page and
  // Ctrl+Shift+Tab to the previous one, through all six pages (pages 4 to 6 have no tab, so this is their
  // way in); a key while a hot-key box of page 5 holds the focus is recorded there. True: the key is taken.
  bool TakeKey(uint16_t key, uint8_t shift);
  bool HoldsFocus() const;
  uint32_t ShownVersion = 0xFFFFFFFFu;

  // Screen rectangles of the controls a player clicks.
  plat::Rect CheckRect(int box) const;
  plat::Rect ListRect(int list) const;
  plat::Rect CloseRect() const;
  plat::Rect UseButtonRect(int list) const;
  plat::Rect TabRect(int page) const;
  // Page 2: the tree row at a point (-1 none); page 3's controls.
  int TreeRowAt(int x, int y) const;
  plat::Rect Page3Rect(int control) const;  // 0 chk1, 1 cbb1, 2 cbb2, 3 "捐", 4 "捐钱", 5 "领钱"
  void DblClick() override;

  // Showing the panel shows its children; the boxes of the pages not shown stay hidden.
  void SetVisible(bool on) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void SyncEditors();
  void PaintPage1();
  void PaintPage2();
  void PaintPage3();
  void PaintPage4();
  void PaintPage5();
  void PaintPage6();
  void ShowPageEditors();
};

extern TAssistPanel* qe_AssistPanel;

// F12 and the command bar's command: the permission check, the settings and the panel window's showing.
void AssistToggleShow(bool show);
// The panel's tick: Form3's checks (the batch top-up steps stay the caller's).
void AssistTick();
// The enter state's permission: stored (2 and above also mark the client a game master's), then the panel
// re-evaluated without showing.
void AssistPermissionGranted(int32_t permission);
// Every key of the game window first: the fight hot keys of page 5, then the panel's own keys while it
// holds the focus (true: the key is consumed).
bool AssistHotKey(uint16_t key, uint8_t shift);
// Leaving the game: the settings are saved and the window is dropped by the caller.
void AssistLeaveGame();
