// The sect window (three tabs of sect commands), the founding dialogs and the sect messages that belong to
// a window (191/6 rules, 7 status, 18/20 features, 27 notes, 48 the member names of a pending action).
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class TVor_MyFactionForm : public Tqe_Form {
 public:
  TVor_MyFactionForm();
  int Tab = 1;
  bool MergeFlag = false;
  int PictureButtons = -1, PictureTabs = -1;
  static constexpr int kButtonRows[13] = {100, 100, 135, 135, 170, 170, 205, 205, 240, 240, 275, 275, 310};
  static int ButtonCount(int tab);
  static std::string Caption(int code);
  void Open();
  void CloseWindow();
  // The command code under the screen point (tab x 100 + button), 0 when none.
  int HitCommand(int x, int y) const;
  void RunCommand(int code);
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_MyFactionForm* qe_MyFactionForm;

// The permission refusal of a sect command ("" when it may run), in the window's order of checks.
std::string SectCommandRefusal(int code, bool onJailMap);
// No command of the command table opens it yet (README, "What it does not do yet").
void OpenSectWindow();
std::string SectDutyCaption(int duty);      // 1..4
std::string SectConditionLabel(int row);    // 1..5
void OpenSectFeatures(uint8_t tmpl);
void OpenSectRules(const std::string& body);
void OnSectStatus(const std::string& body);
void OnSectFeatureMessage(uint8_t sub, const std::string& body);
void OpenSectNotes(const std::string& body);
void OnSectMemberNames(const std::string& body);
void AskSectName();
void FreeSectWindows();
