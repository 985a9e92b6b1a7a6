// The game master's attribute view: lines about players (the men of the map, one player's record, the
// combat-count summary) in the shared list frame. A click on a line picks the man at that position on the
// current map and offers the selection form (jump to him, or watch his fight).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/assist/ZQW_ListFrame.h"

class ZQW_ShowAtrForm : public ZQW_ListFrame {
 public:
  ZQW_ShowAtrForm();
  ~ZQW_ShowAtrForm() override;
  void Show() { ShowList(); }

 protected:
  void Choose(int index) override;
};

// The selection form: "1.跳到玩家身边" and "2.观战" for the man chosen in the attribute view.
class TSOV_SelForm : public Tqe_Form {
 public:
  TSOV_SelForm();
  ~TSOV_SelForm() override;
  // The rectangle of choice i (0, 1) in screen pixels.
  plat::Rect ChoiceRect(int i) const;
  void ShowModal();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern ZQW_ShowAtrForm* qe_ShowAtrForm;
extern TSOV_SelForm* qe_SelForm;
// The attribute view, created and registered with the window manager on first use.
ZQW_ShowAtrForm& ShowAtrForm();
// The ids of the men on the own man's map, in slot order.
std::vector<int32_t> MenOnOwnMap();
