// The own child's management panel (`TVor_ChildMenu`). One class serves nine pages; the page is chosen when
// the panel is made and never changes. This unit holds the frame shared by the pages and the two status
// pages (1: portrait, names, birthday, load, refill minimums; 2: skills, resources to keep, items to pick
// up). The panel exists at most once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qe_widget.h"
#include "windows/charwin/qe_randompath.h"

class Tqe_Button;

class TVor_ChildMenu : public Tqe_Form {
 public:
  explicit TVor_ChildMenu(int page);
  ~TVor_ChildMenu() override;

  uint8_t Page = 1;
  uint16_t SubPage = 1;
  int PortraitPicture = -1, GroundPicture = -1, FigurePicture = -1;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* LeftArrow = nullptr;
  Tqe_Button* RightArrow = nullptr;
  Tqe_RandomPath Figure;
  std::string SexText, BirthdayText, GuardianText, CountText, LoadText;
  std::vector<std::string> KeepNames, PickNames;

  // The child's weight limit by the carrying bags it holds (300, 200 or 50) and its room for items.
  static int32_t WeightLimit();
  static int32_t GetChildSpace() { return WeightLimit() + 8; }

  void RefreshPage();
  void Close();
  void PreviousSubPage();
  void NextSubPage();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void DrawPageTexts();
};

extern TVor_ChildMenu* qe_ChildMenu;
// Makes the panel on a status page (1 or 2), registers it and fills it; nothing while a panel exists. The item
// and list pages are not built: asking for one writes a warning line.
void OpenChildPanel(int page);
void FreeChildPanel();

// The child windows' picture buttons (shown and enabled) and their texts (16-pixel font, line height 30, wrap
// width 250, transparent; an empty text draws nothing).
Tqe_Button* MakeChildButton(Tqe_Form* owner, int x, int y, int w, int h, const char* picture, std::function<void()> click);
void ChildWindowText(int x, int y, const std::string& text, uint16_t colour);
